/*
 * Writes files through a hidden staging file beside the target, then a rename, flushing both the
 * data and the folder to disk. stageBytes and stageCopy fill the staging file through stage(),
 * which checks the name, writes, syncs and closes, and unlinks the staging file on any failure.
 * publishStaged then renames it into place, either replacing an existing target or leaving it
 * alone. appendDurably appends with the same sync and close checks. Failures become VelmoraError
 * with French text from diskErrorText, and a hook set by setDiskFaultHook can return an errno at
 * the write, sync, rename and remove steps, which is then handled as that step's failure.
 */
#include "support/durable_file.h"

#include "support/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

DiskFaultHook &faultHook()
{
    // One hook for the whole process, built on first use and empty until setDiskFaultHook stores
    // one.
    static DiskFaultHook hook;
    return hook;
}

// The error the seam asks for at this step, or 0.
int injectedFault(DiskStep step, const QString &path)
{
    const DiskFaultHook &hook = faultHook();
    // An empty hook means no injected error; a nonzero return is used as an errno.
    return hook ? hook(step, path) : 0;
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void fail(const QString &what, const QString &path, int error)
{
    // The message is the action, the path with native separators, " : " and the error text, for
    // instance "Impossible d'écrire le fichier dossier/a.rtf : plus de place sur le disque".
    throw VelmoraError(QStringLiteral("%1 %2 : %3").arg(what, QDir::toNativeSeparators(path), diskErrorText(error)));
}

[[noreturn]] void failWrite(const QString &target, int error)
{
    fail(QStringLiteral("Impossible d'écrire le fichier"), target, error);
}

// A file descriptor that closes itself; close() reports what a deferred write error left.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int close()
    {
        // The descriptor is set to -1 even when close fails, so the destructor never closes it
        // again; the errno is returned so a write error that shows only at close is not lost.
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Every byte written, or the error that stopped it.
int writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        // write may take fewer bytes than asked: the loop carries on from where it stopped and
        // retries a call interrupted by a signal.
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Zero bytes taken for a non-empty write is reported as a full disk, so the loop cannot
        // spin forever.
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

void syncFolder(const QString &folder)
{
    // Makes the rename itself survive a power cut. Some file systems cannot sync a folder: the
    // file is in place all the same, so that is no failure of the write.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the staging file of `target` with what `produce` gives, piece by piece.
template <typename Producer>
QString stage(const QString &target, Producer produce)
{
    // Steps run in order: injected error, name length, folder check, open with truncation, the
    // producer's writes, fsync, close. The first error is the one reported, and close still runs
    // after an error so the descriptor is released.
    const QString staged = stagingPathFor(target);
    if (const int injected = injectedFault(DiskStep::Write, target))
        failWrite(target, injected);
    // The staging name is short whatever the target's: a name the folder cannot hold must fail
    // here, before anything of the write is done, not at the rename.
    const QFileInfo info(target);
    // pathconf returns -1 when it fails or when there is no limit, and 255 is used then.
    const long nameMax = ::pathconf(encoded(info.path()).constData(), _PC_NAME_MAX);
    if (encoded(info.fileName()).size() > (nameMax > 0 ? nameMax : 255))
        failWrite(target, ENAMETOOLONG);
    // Nor can a rename put a file in place of a folder.
    if (info.isDir())
        failWrite(target, EISDIR);
    // The staging name depends only on the target's name, so O_TRUNC makes a leftover from an
    // earlier failed write start over rather than grow.
    const int fd = ::open(encoded(staged).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        failWrite(target, errno);
    Descriptor file(fd);
    int error = 0;
    // If the producer throws, as stageCopy does on a read error, the staging file is unlinked
    // before the exception goes on, and the Descriptor closes the file on the way out.
    try {
        // The producer gets a write function that returns 0 or an errno, and must return the first
        // error it meets, or 0.
        error = produce([&](const char *data, qsizetype size) { return writeAll(file.get(), data, size); });
        // A full disk may only show when the data reaches it: the sync is part of the write.
        if (!error)
            error = injectedFault(DiskStep::Sync, target);
        if (!error && ::fsync(file.get()) != 0)
            error = errno;
        const int closed = file.close();
        if (!error)
            error = closed;
    } catch (...) {
        ::unlink(encoded(staged).constData());
        throw;
    }
    // Any error unlinks the staging file before throwing, so the path returned always names a
    // complete file that was synced and closed.
    if (error) {
        ::unlink(encoded(staged).constData());
        failWrite(target, error);
    }
    return staged;
}

} // namespace

void setDiskFaultHook(DiskFaultHook hook)
{
    faultHook() = std::move(hook);
}

QString diskErrorText(int error)
{
    // The common errors get a short French text; any other gives its number and the system's
    // description.
    switch (error) {
    case ENOSPC:
        return QStringLiteral("plus de place sur le disque");
    case EDQUOT:
        return QStringLiteral("quota de disque dépassé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case EACCES:
    case EPERM:
        return QStringLiteral("accès refusé");
    case ENOENT:
        return QStringLiteral("dossier ou fichier introuvable");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENAMETOOLONG:
        return QStringLiteral("nom trop long");
    case EEXIST:
        return QStringLiteral("le fichier existe déjà");
    case EIO:
        return QStringLiteral("erreur d'entrée-sortie du disque");
    case EXDEV:
        return QStringLiteral("les deux dossiers ne sont pas sur le même disque");
    default:
        return QStringLiteral("erreur système %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString stagingPathFor(const QString &target)
{
    const QFileInfo info(target);
    // The name is ".velmora-", the first 16 hex digits of the SHA-1 of the target's file name,
    // then ".tmp": 9 + 16 + 4 = 29 characters whatever the target is called, which is the length
    // isStagingName checks.
    const QByteArray digest = QCryptographicHash::hash(info.fileName().toUtf8(), QCryptographicHash::Sha1).toHex();
    return info.path() + QStringLiteral("/.velmora-") + QString::fromLatin1(digest.left(16)) + QStringLiteral(".tmp");
}

bool isStagingName(const QString &fileName)
{
    return fileName.size() == 29 && fileName.startsWith(QStringLiteral(".velmora-"))
           && fileName.endsWith(QStringLiteral(".tmp"));
}

int removeStagingFiles(const QString &folder)
{
    const QDir dir(folder);
    int removed = 0;
    const QStringList names =
        dir.entryList({QStringLiteral(".velmora-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        // A file that is already gone counts as removed, since removeFileChecked returns true on
        // ENOENT.
        if (isStagingName(name) && removeFileChecked(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

QString stageBytes(const QString &target, const QByteArray &bytes)
{
    return stage(target, [&](const auto &write) { return write(bytes.constData(), bytes.size()); });
}

QString stageCopy(const QString &target, const QString &source)
{
    QFile in(source);
    // An open failure of the OpenError kind is reported as not found, and any other as an
    // input-output error.
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Impossible de lire le fichier"), source, in.error() == QFileDevice::OpenError ? ENOENT : EIO);
    return stage(target, [&](const auto &write) {
        // The source is read 1 MiB (1 << 20 bytes) at a time, so a large file is never held whole
        // in memory.
        constexpr qint64 piece = 1 << 20;
        while (true) {
            const QByteArray bytes = in.read(piece);
            // This throws from inside the producer; stage() then removes the staging file and lets
            // the exception through.
            if (in.error() != QFileDevice::NoError)
                fail(QStringLiteral("Impossible de lire le fichier"), source, EIO);
            if (bytes.isEmpty())
                return 0;
            if (const int error = write(bytes.constData(), bytes.size()))
                return error;
        }
    });
}

bool publishStaged(const QString &staged, const QString &target, ExistingTarget existing)
{
    if (const int injected = injectedFault(DiskStep::Rename, target))
        failWrite(target, injected);
    const QByteArray from = encoded(staged);
    const QByteArray to = encoded(target);
    if (existing == ExistingTarget::Replace) {
        // rename() puts the file in place in one step, replacing any file already at the target.
        if (::rename(from.constData(), to.constData()) != 0)
            failWrite(target, errno);
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // With RENAME_NOREPLACE, an existing target gives EEXIST and is left untouched.
        int error = errno;
        // A file system without the no-replace rename: a hard link refuses an existing name too.
        if (error == EINVAL || error == ENOSYS) {
            error = ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
            // After a successful link the staging name is removed, leaving the data under the
            // target's name alone.
            if (!error)
                ::unlink(from.constData());
        }
        // An existing target is not an error here: false is returned and the staging file stays
        // where it is.
        if (error == EEXIST)
            return false;
        if (error)
            failWrite(target, error);
    }
    // Reached only after a successful rename or link; the folder sync makes the new name durable.
    syncFolder(QFileInfo(target).path());
    return true;
}

void appendDurably(const QString &path, const QByteArray &bytes)
{
    if (const int injected = injectedFault(DiskStep::Write, path))
        failWrite(path, injected);
    // With O_APPEND, each write goes to the current end of the file, which is created when it is
    // missing.
    const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        failWrite(path, errno);
    Descriptor file(fd);
    int error = writeAll(file.get(), bytes.constData(), bytes.size());
    if (!error)
        error = injectedFault(DiskStep::Sync, path);
    if (!error && ::fsync(file.get()) != 0)
        error = errno;
    const int closed = file.close();
    if (!error)
        error = closed;
    if (error)
        failWrite(path, error);
}

bool removeFileChecked(const QString &path)
{
    // An injected error of any value makes the removal fail without touching the file.
    if (injectedFault(DiskStep::Remove, path))
        return false;
    if (::unlink(encoded(path).constData()) == 0)
        return true;
    // A file that is already gone counts as removed; any other unlink error is a failure.
    return errno == ENOENT;
}

bool folderAcceptsFiles(const QString &folder, QString *why)
{
    const QByteArray path = encoded(folder);
    struct stat info {};
    int error = 0;
    // The checks stop at the first failure: an empty path, then existence, being a folder, and
    // finally write and search permission, both of which are needed to create files in it.
    if (folder.isEmpty())
        error = ENOENT;
    else if (::stat(path.constData(), &info) != 0)
        error = errno;
    else if (!S_ISDIR(info.st_mode))
        error = ENOTDIR;
    else if (::access(path.constData(), W_OK | X_OK) != 0)
        error = errno;
    if (!error)
        return true;
    if (why)
        *why = diskErrorText(error);
    return false;
}

} // namespace velmora
