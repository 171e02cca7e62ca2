// Velmora — the program people start. The headless commands (analyse, batch, text, status) run
// here on the core alone, QtCore and PCRE2: a `velmora text` pays for no window library, which
// the system would otherwise load before the first line of the program runs. When a person can
// see a window and asks for the program itself, the desktop program installed beside this one
// takes the process over (exec) with the same arguments.
#include "cli/cli.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#ifdef VELMORA_DESKTOP_PROGRAM
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
#ifdef VELMORA_DESKTOP_PROGRAM
    if (velmora::desktopRequested(arguments, nullptr) && velmora::desktopAvailable()) {
        const QString desktop = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + u'/'
                                + QStringLiteral(VELMORA_DESKTOP_PROGRAM);
        const QByteArray path = QFile::encodeName(desktop);
        ::execv(path.constData(), argv);
        const int error = errno;
        err << QStringLiteral("Le programme de bureau %1 n'a pas pu être lancé : %2")
                   .arg(QDir::toNativeSeparators(desktop), QString::fromLocal8Bit(std::strerror(error)))
            << Qt::endl;
        return 1;
    }
#endif
    return velmora::runCli(QCoreApplication::applicationFilePath(), arguments, out, err);
}
