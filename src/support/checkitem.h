// Velmora — a check menu item or check box of a window, as a model the windows bind to.
#pragma once

#include <QObject>
#include <QString>

namespace velmora {

class CheckItem : public QObject
{
    Q_OBJECT
public:
    CheckItem(const QString &name, const QString &caption, bool initiallyChecked, QObject *parent = nullptr)
        : QObject(parent), m_caption(caption), m_checked(initiallyChecked), m_initial(initiallyChecked)
    {
        setObjectName(name);
    }

    QString name() const { return objectName(); }
    const QString &caption() const { return m_caption; }
    bool isChecked() const { return m_checked; }
    bool initialState() const { return m_initial; }
    void setChecked(bool checked)
    {
        if (checked == m_checked)
            return;
        m_checked = checked;
        Q_EMIT toggled(checked);
    }
    void toggle() { setChecked(!m_checked); }

Q_SIGNALS:
    void toggled(bool checked);

private:
    QString m_caption;
    bool m_checked;
    bool m_initial;
};

} // namespace velmora
