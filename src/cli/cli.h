// Velmora — the headless commands of the velmora executable.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace velmora {

// Runs `velmora [SUBCOMMAND] [--home DIR] ...` without a window. `arguments` excludes the program
// name; `executablePath` is the running binary. Returns the process exit status.
int runCli(const QString &executablePath, const QStringList &arguments, QTextStream &out, QTextStream &err);

// True when the arguments ask for the program itself (no subcommand, nothing else but
// `--home DIR`); `home` receives the folder given, if any.
bool desktopRequested(const QStringList &arguments, QString *home);

// True when a window can be shown to a person: a display, and a platform that is not one of Qt's
// invisible ones (offscreen, minimal).
bool desktopAvailable();

// `velmora` with no subcommand while there is no desktop window: loads the home's settings and
// prints what it loaded.
int runStatus(const QString &executablePath, const QString &home, QTextStream &out, QTextStream &err);

} // namespace velmora
