// Velmora — the text of the debug window, written by the recognition steps in debug mode.
#pragma once

#include <QObject>
#include <QString>

namespace velmora {

class DebugLog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const QString &text() const { return m_text; }
    // Appends line1, then each of line2..line4 that is not empty, then a line ">", and asks the
    // debug window to show itself.
    void Debug_Trace(const QString &line1, const QString &line2 = {}, const QString &line3 = {},
                     const QString &line4 = {});
    void Debug_Clear();

Q_SIGNALS:
    void textChanged();
    void showRequested();

private:
    QString m_text;
};

} // namespace velmora
