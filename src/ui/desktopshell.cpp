#include "ui/desktopshell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace velmora {

int DesktopShell::openWithAssociatedProgram(const QString &pathOrAddress)
{
    // xdg-open tells whether a program took the target; without it Qt's own opener is asked, which
    // only knows whether it could start something.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return SystemShell::openWithAssociatedProgram(pathOrAddress);
    const QUrl url = pathOrAddress.contains(QStringLiteral("://")) ? QUrl(pathOrAddress)
                                                                    : QUrl::fromLocalFile(pathOrAddress);
    return QDesktopServices::openUrl(url) ? kShellOk : kShellFailed;
}

void DesktopShell::beep()
{
    QApplication::beep();
}

void DesktopShell::sendKeys(const QList<KeyStroke> &strokes, bool wait)
{
    Qt::KeyboardModifiers held;
    const auto modifierOf = [](int key) -> Qt::KeyboardModifier {
        switch (key) {
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        default:
            return Qt::NoModifier;
        }
    };
    for (const KeyStroke &stroke : strokes) {
        // Num Lock has no portable switch; the sequences the program sends never use it.
        if (stroke.kind == KeyStroke::Kind::ToggleNumLock)
            continue;
        QObject *target = QApplication::focusObject();
        if (!target)
            target = QApplication::focusWidget();
        const Qt::KeyboardModifier modifier = modifierOf(stroke.key);
        const bool press = stroke.kind == KeyStroke::Kind::Press;
        if (modifier != Qt::NoModifier)
            held.setFlag(modifier, press);
        if (target) {
            // The text a keyboard gives: Shift makes a letter a capital.
            QString text = stroke.text;
            if (held.testFlag(Qt::ShiftModifier) && text.size() == 1 && text.at(0).isLower())
                text = text.toUpper();
            QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, stroke.key, held, text);
            QApplication::sendEvent(target, &event);
        }
        if (wait)
            QCoreApplication::processEvents();
    }
}

} // namespace velmora
