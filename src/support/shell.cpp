#include "support/shell.h"

#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace velmora {

namespace {

int startDetached(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
        return Shell::kShellFailed;
    return QProcess::startDetached(program, arguments) ? Shell::kShellOk : Shell::kShellFailed;
}

int firstAvailable(const QStringList &programs, const QString &path)
{
    for (const QString &program : programs) {
        if (program.isEmpty())
            continue;
        // $VISUAL may carry arguments ("code -w"): the first word is the program.
        QStringList words = QProcess::splitCommand(program);
        if (words.isEmpty())
            continue;
        const QString executable = words.takeFirst();
        if (!QStandardPaths::findExecutable(executable).isEmpty())
            return startDetached(executable, words << path);
    }
    return Shell::kShellFailed;
}

// Long enough for an opener that hands the target over (gio, kde-open, exo-open) to say whether a
// program took it; short enough not to be felt when it waits for the program instead.
constexpr int kOpenerWaitMs = 1500;

} // namespace

int runOpener(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
        return Shell::kShellFailed;
    auto *process = new QProcess;
    // Nobody reads its output: a full pipe must never stop the program it starts.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        delete process;
        return Shell::kShellFailed;
    }
    if (process->waitForFinished(kOpenerWaitMs)) {
        const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return ok ? Shell::kShellOk : Shell::kShellFailed;
    }
    // Still at work: it is left to run (deleting it would end it) and forgotten once it ends.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return Shell::kShellOk;
}

int SystemShell::openWithAssociatedProgram(const QString &pathOrAddress)
{
    return runOpener(QStringLiteral("xdg-open"), {pathOrAddress});
}

int SystemShell::startProgram(const QString &program, const QStringList &arguments)
{
    return startDetached(program, arguments);
}

int SystemShell::openInTextEditor(const QString &path)
{
    return firstAvailable({qEnvironmentVariable("VISUAL"), QStringLiteral("mousepad"), QStringLiteral("gedit"),
                           QStringLiteral("kate"), QStringLiteral("xed"), QStringLiteral("pluma"),
                           QStringLiteral("xdg-open")},
                          path);
}

int SystemShell::openInWordProcessor(const QString &path)
{
    return firstAvailable({QStringLiteral("lowriter"), QStringLiteral("libreoffice"), QStringLiteral("abiword"),
                           QStringLiteral("xdg-open")},
                          path);
}

bool moveToTrashOrStay(const QString &path)
{
    // The home trash lives in the user's data folder, which a fresh account may not have yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    const QFileInfo moved(inTrash);
    const QDir filesFolder = moved.absoluteDir();
    QDir trash = filesFolder;
    if (trash.cdUp() && trash.dirName().startsWith(QStringLiteral(".Trash"), Qt::CaseInsensitive))
        return true;
    if (trash.dirName() == QStringLiteral("Trash"))
        return true;
    QFile::rename(moved.absoluteFilePath(), path);
    QFile::remove(trash.filePath(QStringLiteral("info/") + moved.fileName() + QStringLiteral(".trashinfo")));
    trash.rmdir(QStringLiteral("info"));
    trash.rmdir(QStringLiteral("files"));
    return false;
}

bool SystemShell::moveToTrash(const QString &path)
{
    return moveToTrashOrStay(path);
}

int SystemShell::openTrash()
{
    return runOpener(QStringLiteral("xdg-open"), {QStringLiteral("trash:///")});
}

QString SystemShell::desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir())
        return {};
    return withSeparator(desktop);
}

QString SystemShell::programFilesFolder()
{
    return QStringLiteral("/opt/");
}

void SystemShell::beep() {}

void SystemShell::sendKeys(const QList<KeyStroke> &, bool) {}

int Shell_Ouvrir(Shell &shell, const QString &path)
{
    if (!QFileInfo::exists(resolvePathNoCase(path)))
        return -1;
    return shell.openWithAssociatedProgram(resolvePathNoCase(path));
}

int Shell_BlocNotes(Shell &shell, const QString &path)
{
    return shell.openInTextEditor(resolvePathNoCase(path));
}

int Shell_Corbeille(Shell &shell)
{
    return shell.openTrash();
}

int Shell_OuvrirDossier(Shell &shell, const QString &folderOrAddress)
{
    return shell.openWithAssociatedProgram(folderOrAddress);
}

QString Dossier_Bureau(Shell &shell)
{
    return shell.desktopFolder();
}

QString Dossier_ProgrammeFiles(Shell &shell)
{
    return shell.programFilesFolder();
}

QString launchFailureText(LaunchTarget kind, const QString &target)
{
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const QString shown = QDir::toNativeSeparators(target);
    switch (kind) {
    case LaunchTarget::Folder:
        return QStringLiteral("Impossible d'ouvrir le dossier") + crlf2 + shown + crlf2
               + (QFileInfo(resolvePathNoCase(target)).isDir()
                      ? QStringLiteral("Aucun gestionnaire de fichiers n'a pu l'afficher.")
                      : QStringLiteral("Ce dossier n'existe pas."));
    case LaunchTarget::TextFile:
        return QStringLiteral("Impossible d'afficher le fichier") + crlf2 + shown + crlf2
               + QStringLiteral("Aucun éditeur de texte n'a pu être lancé.");
    case LaunchTarget::Document:
        return QStringLiteral("Impossible d'ouvrir le fichier") + crlf2 + shown + crlf2
               + (QFileInfo::exists(resolvePathNoCase(target))
                      ? QStringLiteral("Aucun programme de ce poste n'ouvre ce type de fichier.")
                      : QStringLiteral("Ce fichier n'existe pas."));
    case LaunchTarget::Trash:
        return QStringLiteral("Impossible d'ouvrir la corbeille : aucun gestionnaire de fichiers de ce poste ne "
                              "sait l'afficher.");
    case LaunchTarget::HelpPage:
        return QStringLiteral("Impossible d'ouvrir la page d'aide") + crlf2 + shown + crlf2
               + QStringLiteral("Aucun navigateur internet n'a pu être lancé.");
    }
    return {};
}

bool reportLaunchFailure(Dialogs &dialogs, int result, LaunchTarget kind, const QString &target)
{
    if (result > 32)
        return false;
    dialogs.Msg_Avertissement(launchFailureText(kind, target));
    return true;
}

} // namespace velmora
