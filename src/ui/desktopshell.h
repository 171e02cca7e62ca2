// Velmora — the desktop's shell for the windows: files and addresses open through xdg-open (Qt's
// desktop services when it is missing), the beep is the window system's, keystrokes go to the
// focused widget.
#pragma once

#include "support/shell.h"

namespace velmora {

class DesktopShell : public SystemShell
{
public:
    int openWithAssociatedProgram(const QString &pathOrAddress) override;
    void beep() override;
    // Only this program's own focused widget can receive them: the desktop gives no portable way
    // to type into another program's window.
    void sendKeys(const QList<KeyStroke> &strokes, bool wait) override;
};

} // namespace velmora
