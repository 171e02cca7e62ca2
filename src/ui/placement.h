// Velmora — a top-level window kept where the settings place it, and the settings kept where the
// user puts the window.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace velmora {

// The settings hold a window's outer rectangle, frame and title bar included, so that two
// windows given the two halves of the screen meet without covering each other.
class WindowPlacer : public QObject
{
public:
    // `placement` (the settings model's geometry) outlives the window.
    WindowPlacer(QWidget &window, QRect &placement);

    // The window takes the stored rectangle (an empty one leaves it where it is).
    void apply();
    // The stored rectangle takes the window's, while the window is on screen.
    void keep();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMargins frameMargins() const;

    QWidget &m_window;
    QRect &m_placement;
    // The frame the last placement allowed for: a window manager adds its frame only once the
    // window is on screen, and the window is placed again then.
    QMargins m_placedMargins;
    bool m_applying = false;
};

} // namespace velmora
