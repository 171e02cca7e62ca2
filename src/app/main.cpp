// Velmora — composition root: the desktop program when a person can see it, otherwise the
// headless commands, which never need a display.
#include "cli/cli.h"

#ifdef VELMORA_WITH_GUI
#include "ui/desktopprogram.h"

#include <QApplication>
#endif

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
#ifdef VELMORA_WITH_GUI
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    QString home;
    if (velmora::desktopRequested(given, &home) && velmora::desktopAvailable()) {
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("velmora"));
        return velmora::runDesktop(QCoreApplication::applicationFilePath(), home);
    }
#endif
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return velmora::runCli(QCoreApplication::applicationFilePath(), arguments, out, err);
}
