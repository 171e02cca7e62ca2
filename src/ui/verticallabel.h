// Velmora — a label whose text reads from bottom to top, for the PDF window's patient name.
#pragma once

#include <QWidget>

namespace velmora {

class VerticalLabel : public QWidget
{
    Q_OBJECT
public:
    VerticalLabel(const QString &name, const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace velmora
