#include "support/folder_index.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <deque>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

// Few folders are looked into again and again (the working folder, the application folder, the
// lists); a patient's folder is looked into once or twice. The oldest one leaves.
constexpr qsizetype kFolders = 16;
// Changes kept for the readers that follow a folder; a reader further behind reads it whole.
constexpr std::size_t kLogLength = 4096;
// Without change notices, a folder whose modification time is this close to the time it was read
// may have changed again within the same tick of a coarse clock: it is read again.
constexpr qint64 kRacyMs = 2000;

// Whether the system reports every change of a folder on this file system. On a network share
// (the scanner of the practice writing to a NAS) changes made by another machine are never
// reported, and its modification times may lag: such a folder is read at each look-up.
bool changesAreReported(const QString &folder)
{
#ifdef Q_OS_LINUX
    struct statfs info;
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0x01021994UL: // tmpfs
    case 0xF2F52010UL: // f2fs
    case 0x794C7630UL: // overlayfs
    case 0x2FC12FC1UL: // zfs
    case 0x4D44UL:     // vfat
    case 0x2011BAB0UL: // exfat
    case 0x5346544EUL: // ntfs
    case 0x7366746EUL: // ntfs3
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(folder);
    return false;
#endif
}

struct Index
{
    QString folder; // absolute, clean
    int watch = -1; // the change notices of the system, or -1: the modification time is checked
    QDateTime modified;
    bool trusted = false; // modification time old enough to stand for the content
    QHash<QString, bool> entries; // name -> is a folder
    QHash<QString, QStringList> byFolded;
    quint64 generation = 0;
    quint64 base = 0; // changes after this generation are in the log
    std::deque<std::pair<quint64, FolderChange>> log;
    quint64 lastUse = 0;

    void add(const QString &name, bool isDir, quint64 generationNow)
    {
        const auto it = entries.constFind(name);
        if (it != entries.constEnd() && it.value() == isDir)
            return;
        if (it == entries.constEnd())
            byFolded[name.toCaseFolded()].append(name);
        entries.insert(name, isDir);
        record(FolderChange{name, true, isDir}, generationNow);
    }

    void remove(const QString &name, quint64 generationNow)
    {
        const auto it = entries.constFind(name);
        if (it == entries.constEnd())
            return;
        const bool isDir = it.value();
        entries.erase(it);
        const QString folded = name.toCaseFolded();
        QStringList &same = byFolded[folded];
        same.removeOne(name);
        if (same.isEmpty())
            byFolded.remove(folded);
        record(FolderChange{name, false, isDir}, generationNow);
    }

    void record(FolderChange change, quint64 generationNow)
    {
        generation = generationNow;
        log.emplace_back(generationNow, std::move(change));
        if (log.size() > kLogLength) {
            base = log.front().first;
            log.pop_front();
        }
    }
};

struct Registry
{
    int notices = -1;
    QHash<QString, std::shared_ptr<Index>> byFolder;
    QHash<int, std::shared_ptr<Index>> byWatch;
    quint64 generations = 0;
    quint64 uses = 0;
    quint64 reads = 0;

    Registry()
    {
#ifdef Q_OS_LINUX
        notices = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
#endif
    }
    ~Registry()
    {
#ifdef Q_OS_LINUX
        if (notices >= 0)
            ::close(notices);
#endif
    }
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    void forget(Index &index)
    {
#ifdef Q_OS_LINUX
        if (index.watch >= 0) {
            inotify_rm_watch(notices, index.watch);
            byWatch.remove(index.watch);
            index.watch = -1;
        }
#endif
        byFolder.remove(index.folder);
    }

    void forgetAll()
    {
        const auto all = byFolder.values();
        for (const auto &index : all)
            forget(*index);
    }

    // Applies the changes the system reported since the last look.
    void drain()
    {
#ifdef Q_OS_LINUX
        if (notices < 0)
            return;
        alignas(inotify_event) char buffer[64 * 1024];
        while (true) {
            const ssize_t n = ::read(notices, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    // Changes were lost: every folder is read again.
                    forgetAll();
                    continue;
                }
                const auto found = byWatch.constFind(event->wd);
                if (found == byWatch.constEnd())
                    continue;
                const std::shared_ptr<Index> index = found.value();
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
                    if (event->mask & IN_IGNORED) {
                        byWatch.remove(index->watch);
                        index->watch = -1;
                    }
                    forget(*index);
                    continue;
                }
                if (event->len == 0)
                    continue;
                const QString name = QFile::decodeName(event->name);
                if (event->mask & (IN_CREATE | IN_MOVED_TO))
                    index->add(name, event->mask & IN_ISDIR, ++generations);
                if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                    index->remove(name, ++generations);
            }
        }
#endif
    }

    std::shared_ptr<Index> read(const QString &folder)
    {
        const QFileInfo info(folder);
        if (!info.isDir())
            return {};
        auto index = std::make_shared<Index>();
        index->folder = folder;
        const bool reported = changesAreReported(folder);
#ifdef Q_OS_LINUX
        // Watched before it is read: a change made meanwhile is reported, and applying it again
        // to a list that already shows it changes nothing.
        if (notices >= 0 && reported) {
            const int watch = inotify_add_watch(notices, QFile::encodeName(folder).constData(),
                                                IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF
                                                    | IN_MOVE_SELF | IN_ONLYDIR);
            // The same folder under another name is already watched: that watch is not ours.
            if (watch >= 0 && !byWatch.contains(watch))
                index->watch = watch;
        }
#endif
        index->modified = info.lastModified();
        const QDir dir(folder);
        const QDir::Filters all = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        const QStringList names = dir.entryList(QDir::AllEntries | all, QDir::NoSort);
        const QStringList folders = dir.entryList(QDir::Dirs | all, QDir::NoSort);
        ++reads;
        index->entries.reserve(names.size());
        for (const QString &name : names) {
            index->entries.insert(name, false);
            index->byFolded[name.toCaseFolded()].append(name);
        }
        for (const QString &name : folders)
            index->entries.insert(name, true);
        index->trusted = reported && index->modified.msecsTo(QDateTime::currentDateTime()) > kRacyMs;
        index->generation = index->base = ++generations;
        if (index->watch >= 0)
            byWatch.insert(index->watch, index);
        return index;
    }

    std::shared_ptr<Index> indexOf(const QString &folderIn)
    {
        if (folderIn.isEmpty())
            return {};
        const QString folder = QDir::cleanPath(QFileInfo(folderIn).absoluteFilePath());
        drain();
        std::shared_ptr<Index> index = byFolder.value(folder);
        if (index && index->watch < 0) {
            // No change notices: the modification time says whether the folder changed.
            const QFileInfo info(folder);
            if (!index->trusted || !info.isDir() || info.lastModified() != index->modified) {
                forget(*index);
                index.reset();
            }
        }
        if (!index) {
            index = read(folder);
            if (!index)
                return {};
            byFolder.insert(folder, index);
            if (byFolder.size() > kFolders) {
                std::shared_ptr<Index> oldest;
                for (const auto &candidate : std::as_const(byFolder)) {
                    if (candidate != index && (!oldest || candidate->lastUse < oldest->lastUse))
                        oldest = candidate;
                }
                if (oldest)
                    forget(*oldest);
            }
        }
        index->lastUse = ++uses;
        return index;
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

namespace folderindex {

QString findNoCase(const QString &folder, const QString &name)
{
    const std::shared_ptr<Index> index = registry().indexOf(folder);
    if (!index)
        return {};
    const QStringList same = index->byFolded.value(name.toCaseFolded());
    if (same.isEmpty())
        return {};
    return *std::min_element(same.begin(), same.end());
}

FolderFiles files(const QString &folder)
{
    FolderFiles out;
    const std::shared_ptr<Index> index = registry().indexOf(folder);
    if (!index)
        return out;
    out.names.reserve(index->entries.size());
    for (auto it = index->entries.constBegin(); it != index->entries.constEnd(); ++it) {
        if (!it.value() && !it.key().startsWith(u'.'))
            out.names.append(it.key());
    }
    out.generation = index->generation;
    return out;
}

bool changesSince(const QString &folder, quint64 generation, std::vector<FolderChange> *changes, quint64 *now)
{
    const std::shared_ptr<Index> index = registry().indexOf(folder);
    if (!index || generation < index->base)
        return false;
    changes->clear();
    for (const auto &[at, change] : index->log) {
        if (at > generation && !change.isDir && !change.name.startsWith(u'.'))
            changes->push_back(change);
    }
    *now = index->generation;
    return true;
}

void clear()
{
    registry().forgetAll();
}

quint64 readCount()
{
    return registry().reads;
}

} // namespace folderindex

} // namespace velmora
