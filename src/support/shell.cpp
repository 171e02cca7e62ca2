/*
 * Carries out the Shell requests on a freedesktop system with QProcess and POSIX file calls, and
 * supplies the French failure messages. Programs are started detached, tried from a list of
 * candidates, or run as an opener that is waited on briefly so that its exit status counts.
 * Trashing follows the freedesktop trash layout: it picks the home trash or one at the top of the
 * file's disk, claims a free name with its .trashinfo file, then renames the file into place. The
 * French-named wrappers forward to a Shell, with paths resolved case-insensitively, and every
 * result is read as a failure at 32 or less.
 */
#include "support/shell.h"

#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDateTime>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// Checks first that the program can be found, in PATH or as an executable path, so a missing
// program gives kShellFailed without trying it; the program is not waited for, so only a failure
// to start is seen.
int startDetached(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty() && !QFileInfo(program).isExecutable())
        return Shell::kShellFailed;
    return QProcess::startDetached(program, arguments) ? Shell::kShellOk : Shell::kShellFailed;
}

// Tries the candidates in order and starts the first whose program is found in PATH, with path
// added after its own arguments: "code -w" runs code -w <path>. That start's result is final, so a
// later candidate is not tried when it fails. Empty entries, such as an unset $VISUAL, are
// skipped.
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
    // Allocated on the heap because a process still running after the wait must outlive this call.
    auto *process = new QProcess;
    // Nobody reads its output: a full pipe must never stop the program it starts.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    // waitForStarted uses Qt's default timeout; a process that never starts is deleted here and
    // reported as failed.
    if (!process->waitForStarted()) {
        delete process;
        return Shell::kShellFailed;
    }
    if (process->waitForFinished(kOpenerWaitMs)) {
        // Only exit code 0 from a normal exit counts as success; a crash or a non-zero code is a
        // failure.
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
    // $VISUAL comes first and xdg-open last, so a desktop with none of the listed editors still
    // gets its default opener.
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

namespace {

// The device of a path, or of its nearest folder that exists.
bool deviceOf(QString path, dev_t &device)
{
    struct stat info {};
    // Climbs parent by parent until stat succeeds; at the root, QFileInfo::path() gives the path
    // back unchanged and the search gives up.
    while (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return false;
        path = parent;
    }
    device = info.st_dev;
    return true;
}

// The trash a file goes to (freedesktop): the user's own when the file is on the disk of the
// user's data folder; otherwise the trash at the top of the file's own disk, ".Trash/<uid>" when
// the administrator made a ".Trash" there, else ".Trash-<uid>". `top` receives that top folder
// (empty for the user's trash).
QString trashFolderFor(const QString &file, QString &top)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    struct stat fileInfo {};
    dev_t dataDevice = 0;
    // No trash when the file cannot be stat'ed or the data folder is unknown; top is then left as
    // the caller set it.
    if (::stat(QFile::encodeName(file).constData(), &fileInfo) != 0 || data.isEmpty() || !deviceOf(data, dataDevice))
        return {};
    top.clear();
    // Same device as the data folder: the home trash, which a rename can reach.
    if (fileInfo.st_dev == dataDevice)
        return data + QStringLiteral("/Trash");
    QString dir = QFileInfo(file).absolutePath();
    // Climbs while the parent lies on the file's device, so dir ends at the topmost folder of that
    // device.
    while (true) {
        const QString parent = QFileInfo(dir).path();
        struct stat info {};
        if (parent == dir || ::stat(QFile::encodeName(parent).constData(), &info) != 0 || info.st_dev != fileInfo.st_dev)
            break;
        dir = parent;
    }
    top = dir;
    const QString uid = QString::number(::getuid());
    const QString shared = withSeparator(dir) + QStringLiteral(".Trash");
    struct stat sharedInfo {};
    // lstat, not stat, so a symlink named .Trash is not followed; only a real directory with the
    // sticky bit counts as the shared trash.
    if (::lstat(QFile::encodeName(shared).constData(), &sharedInfo) == 0 && S_ISDIR(sharedInfo.st_mode)
        && (sharedInfo.st_mode & S_ISVTX))
        return shared + u'/' + uid;
    return shared + u'-' + uid;
}

// An existing folder is accepted as it is; a newly made one is limited to its owner (0700). Only
// the last folder of the path gets that mode, and the chmod result is not checked.
bool makePrivateFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    return true;
}

} // namespace

bool moveToTrashOrStay(const QString &pathIn)
{
    const QString path = QFileInfo(pathIn).absoluteFilePath();
    if (!QFileInfo::exists(path))
        return false;
    // The user's trash lives in the data folder, which a fresh account may not have yet.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString top;
    const QString trash = trashFolderFor(path, top);
    if (trash.isEmpty() || !makePrivateFolder(trash) || !makePrivateFolder(trash + QStringLiteral("/files"))
        || !makePrivateFolder(trash + QStringLiteral("/info")))
        return false;
    // A name of its own in the trash, claimed by its information file; a trash that takes
    // neither the information nor the file leaves the file where it was (no endless search).
    const QString name = QFileInfo(path).fileName();
    // The Path in the .trashinfo is absolute for the home trash and relative to the disk's top
    // folder for a disk trash, percent-encoded with '/' kept.
    const QString original = top.isEmpty() ? path : QDir(top).relativeFilePath(path);
    const QByteArray information = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(original, "/")
                                   + "\nDeletionDate="
                                   + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1()
                                   + "\n";
    // Candidate names are the file name, then name.2, name.3 and so on, up to 1000 tries: a second
    // report.txt becomes report.txt.2.
    for (int n = 1; n <= 1000; ++n) {
        const QString trashed = n == 1 ? name : QStringLiteral("%1.%2").arg(name).arg(n);
        const QByteArray infoPath = QFile::encodeName(trash + QStringLiteral("/info/") + trashed + QStringLiteral(".trashinfo"));
        const QByteArray target = QFile::encodeName(trash + QStringLiteral("/files/") + trashed);
        // O_EXCL makes creating the information file an atomic claim on the name. EEXIST means
        // another entry holds it, so the next name is tried; any other error ends the attempt.
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        struct stat taken {};
        // The name may also be taken in files/ without an information file; the claim is then
        // undone and the next name tried. Data are written and synced only for a free name.
        const bool free = ::lstat(target.constData(), &taken) != 0;
        const bool written = free && ::write(fd, information.constData(), size_t(information.size())) == information.size()
                             && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        if (!free) {
            ::unlink(infoPath.constData());
            continue;
        }
        // rename() works within one file system only, which is why the trash is chosen on the
        // file's own device. On any failure the information file is removed, so no entry points at
        // nothing.
        if (!written || !closed || ::rename(QFile::encodeName(path).constData(), target.constData()) != 0) {
            ::unlink(infoPath.constData());
            return false;
        }
        return true;
    }
    // All 1000 names were taken.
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
    // A fixed answer; nothing is looked up.
    return QStringLiteral("/opt/");
}

void SystemShell::beep() {}

void SystemShell::sendKeys(const QList<KeyStroke> &, bool) {}

int Shell_Ouvrir(Shell &shell, const QString &path)
{
    // -1 is at most 32, so reportLaunchFailure treats a missing file as a failed launch. The path
    // is resolved case-insensitively both for the check and for the open.
    if (!QFileInfo::exists(resolvePathNoCase(path)))
        return -1;
    return shell.openWithAssociatedProgram(resolvePathNoCase(path));
}

int Shell_BlocNotes(Shell &shell, const QString &path)
{
    // Unlike Shell_Ouvrir, there is no existence check; the editor gets the resolved path.
    return shell.openInTextEditor(resolvePathNoCase(path));
}

int Shell_Corbeille(Shell &shell)
{
    return shell.openTrash();
}

int Shell_OuvrirDossier(Shell &shell, const QString &folderOrAddress)
{
    // Passed as given, not resolved, since it may be a web address.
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
    // Puts a blank line between the title, the target and the reason.
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const QString shown = QDir::toNativeSeparators(target);
    switch (kind) {
    case LaunchTarget::Folder:
        // The reason comes from looking at the target again: if the folder exists, no program
        // could show it.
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
    // Reached only for a value outside the enumerators.
    return {};
}

bool reportLaunchFailure(Dialogs &dialogs, int result, LaunchTarget kind, const QString &target)
{
    // kShellOk (42) is above 32 and shows nothing; kShellFailed (2) or Shell_Ouvrir's -1 shows the
    // warning.
    if (result > 32)
        return false;
    dialogs.Msg_Avertissement(launchFailureText(kind, target));
    return true;
}

} // namespace velmora
