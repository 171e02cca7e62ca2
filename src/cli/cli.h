// Velmora — the headless commands of the velmora executable.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace velmora {

// Runs `velmora [SUBCOMMAND] [--home DIR] ...` without a window. `arguments` excludes the program
// name; `executablePath` is the running binary. Returns the process exit status.
int runCli(const QString &executablePath, const QStringList &arguments, QTextStream &out, QTextStream &err);

// `velmora text FILE.rtf...`: for each file, the text the document view holds right after reading
// it, then a line feed. Files that cannot be read or hold no text are reported on `err` (status 1);
// no file or an option gives the usage (status 2).
int runText(const QStringList &files, QTextStream &out, QTextStream &err);

// `velmora` with no subcommand while there is no desktop window: loads the home's settings and
// prints what it loaded.
int runStatus(const QString &executablePath, const QString &home, QTextStream &out, QTextStream &err);

} // namespace velmora
