#include "ui/desktopprogram.h"

#include "app/home.h"
#include "form/unit1.h"
#include "support/clock.h"
#include "support/tk32_ini.h"
#include "ui/appicon.h"
#include "ui/desktopshell.h"
#include "ui/desktopwindows.h"
#include "ui/mainwindow.h"
#include "ui/qtdialogs.h"
#include "ui/qttranslations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

namespace velmora {

int runDesktop(const QString &executablePath, const QString &home)
{
    installQtFrench();
    initProgramIdentity(executablePath, resolveApplicationFolder(home, QFileInfo(executablePath).absolutePath()));
    if (!QFileInfo(Prog_Folder()).isDir() && !QDir().mkpath(Prog_Folder())) {
        QMessageBox::critical(nullptr, Dialogs::titleOf(MsgKind::Error),
                              QApplication::translate("velmora", "Le dossier de l'application %1 n'existe pas et ne peut "
                                                                 "pas être créé.")
                                  .arg(QDir::toNativeSeparators(Prog_Folder())));
        return 1;
    }
    // One Velmora at a time in an application folder: the other says which one it is.
    HomeLock lock(Prog_Folder());
    QString message;
    if (!lock.acquire(&message)) {
        QMessageBox::critical(nullptr, Dialogs::titleOf(MsgKind::Error), message);
        return 1;
    }
    QApplication::setWindowIcon(programIcon());
    // Ties the windows to the installed menu entry (its icon and name) on Wayland desktops.
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    // The main window's close ends the program; the other windows never do.
    QApplication::setQuitOnLastWindowClosed(false);

    QtDialogs dialogs;
    DesktopShell shell;
    SystemClock clock;
    TForm1 form(dialogs, shell, clock);
    // The refresh timer waits while any window of the program waits for an answer.
    form.modalWindowOpen = [] { return QApplication::activeModalWidget() != nullptr; };
    // A filing a kill interrupted is settled before anything is shown or filed.
    if (!settleApplicationFolder(shell, &message))
        dialogs.Msg_Avertissement(message);
    else if (!message.isEmpty())
        dialogs.Msg_Info(message);
    DesktopWindows windows(form, &dialogs);
    // "Abandonner" ends the program once the reporting command has finished, without the
    // close sequence (no settings save).
    dialogs.setAbortHandler([] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); });
    windows.setEndHandler([] { QCoreApplication::quit(); });
    windows.main().show();
    return QApplication::exec();
}

} // namespace velmora
