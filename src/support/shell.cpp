#include "support/shell.h"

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

} // namespace

int SystemShell::openWithAssociatedProgram(const QString &pathOrAddress)
{
    return startDetached(QStringLiteral("xdg-open"), {pathOrAddress});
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

void SystemShell::openTrash()
{
    startDetached(QStringLiteral("xdg-open"), {QStringLiteral("trash:///")});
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

void Shell_Corbeille(Shell &shell)
{
    shell.openTrash();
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

} // namespace velmora
