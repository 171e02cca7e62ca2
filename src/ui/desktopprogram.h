// Velmora — the desktop program: the composition of the services and windows, and the loop.
#pragma once

#include <QString>

namespace velmora {

// Runs `velmora` as the desktop program on the application folder `home` (empty: the default).
// Needs the QApplication. Returns the exit status.
int runDesktop(const QString &executablePath, const QString &home);

} // namespace velmora
