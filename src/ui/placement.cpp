#include "ui/placement.h"

#include <QEvent>
#include <QWidget>

namespace velmora {

WindowPlacer::WindowPlacer(QWidget &window, QRect &placement)
    : QObject(&window), m_window(window), m_placement(placement)
{
    window.installEventFilter(this);
}

QMargins WindowPlacer::frameMargins() const
{
    const QRect outer = m_window.frameGeometry();
    const QRect inner = m_window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

void WindowPlacer::apply()
{
    m_placedMargins = frameMargins();
    const QRect placed = m_placement;
    if (!placed.isValid() || placed == m_window.frameGeometry())
        return;
    m_applying = true;
    // move() places the frame; resize() sizes what lies inside it.
    m_window.move(placed.topLeft());
    m_window.resize(placed.size().shrunkBy(m_placedMargins));
    m_applying = false;
}

void WindowPlacer::keep()
{
    if (m_applying || !m_window.isVisible())
        return;
    if (frameMargins() != m_placedMargins) {
        // The frame came after the placement: the stored rectangle still says where the window
        // goes, frame included.
        apply();
        return;
    }
    m_placement = m_window.frameGeometry();
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_window)
        return false;
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        keep();
    else if (event->type() == QEvent::Show && frameMargins() != m_placedMargins)
        apply(); // placed before its frame existed

    return false;
}

} // namespace velmora
