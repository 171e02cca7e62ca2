/*
 * Draws its text turned a quarter turn so it reads upward, in a bold font 1.3 times the inherited
 * size. The size hints swap text length and line height to match. The Fixed/Expanding policy keeps
 * the width at one line while a layout stretches the widget vertically.
 */
#include "ui/verticallabel.h"

#include <QPainter>

namespace velmora {

VerticalLabel::VerticalLabel(const QString &name, const QString &text, QWidget *parent)
    : QWidget(parent), m_text(text)
{
    setObjectName(name);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    setFont(bold);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void VerticalLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

QSize VerticalLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    // Width is the line height plus 8. Height is the text's advance plus 8 at each end, the same
    // insets paintEvent takes off before eliding.
    return {fm.height() + 8, fm.horizontalAdvance(m_text) + 16};
}

QSize VerticalLabel::minimumSizeHint() const
{
    return {QFontMetrics(font()).height() + 8, 40};
}

void VerticalLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // Turned a quarter to the left: the text starts at the bottom edge and climbs.
    p.translate(0, height());
    p.rotate(-90);
    // After rotating, the painter's x axis runs up the widget, so the drawing area is as wide as
    // the widget is tall.
    const QRect area(0, 0, height(), width());
    p.drawText(area.adjusted(8, 0, -8, 0), Qt::AlignCenter,
               QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, area.width() - 16));
}

} // namespace velmora
