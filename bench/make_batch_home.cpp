// Velmora — writes a home for `velmora batch`: settings, a working folder of N one-page letters
// (every other one with its PDF twin) and an HPRIM folder.
//   make_batch_home HOME N ; velmora --home HOME batch
#include "letters.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args[2].toInt() <= 0) {
        std::fprintf(stderr, "Usage : make_batch_home DOSSIER NOMBRE\n");
        return 2;
    }
    const QString home = QDir(args[1]).absolutePath() + u'/';
    // The settings of the user who runs the batch.
    velmora::bench::writeHome(home, args[2].toInt(), velmora::currentUserName());
    std::printf("%d courriers dans %scourrier/\n", args[2].toInt(), qPrintable(home));
    return 0;
}
