/*
 * Draws a round light in a fixed 16 by 16 box and emits clicked on a left release inside it.
 * setLit repaints only when the state actually changes.
 */
#include "ui/led.h"

#include <QMouseEvent>
#include <QPainter>

namespace velmora {

Led::Led(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setFixedSize(16, 16);
}

void Led::setLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

void Led::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor on(0, 200, 0);
    const QColor off(150, 0, 0);
    // The highlight centre sits up and to the left at 35% of the size: for 16 pixels that is (5.6,
    // 5.6), with a radius of 9.6.
    QRadialGradient fill(QPointF(width() * 0.35, height() * 0.35), width() * 0.6);
    fill.setColorAt(0, (m_lit ? on : off).lighter(170));
    fill.setColorAt(1, m_lit ? on : off);
    p.setBrush(fill);
    p.setPen(QPen(palette().color(QPalette::Dark), 1));
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

void Led::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

} // namespace velmora
