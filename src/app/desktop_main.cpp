// Velmora — the desktop program, which `velmora` starts when a person can see its windows. It is
// the same program under the name people know: its settings, title and application folder are
// those of `velmora` beside it. Started by hand without a display, or with a command, it answers
// as `velmora` does.
#include "cli/cli.h"
#include "ui/desktopprogram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// `velmora` beside this program: the name everything the user sees is derived from.
QString programPath()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QStringLiteral("/velmora");
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    QString home;
    if (velmora::desktopRequested(given, &home) && velmora::desktopAvailable()) {
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("velmora"));
        return velmora::runDesktop(programPath(), home);
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return velmora::runCli(programPath(), arguments, out, err);
}
