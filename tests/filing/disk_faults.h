// Velmora tests — a disk that fills, turns read-only or loses its program at a chosen step of the
// writes, through the write seam; and a picture of every file of a folder tree.
#pragma once

#include "support/durable_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QStringList>

#include <functional>

#include <unistd.h>

namespace velmora::test {

class DiskFaults
{
public:
    int steps = 0;       // steps seen since the last reset
    int failAt = 0;      // this step (from 1) fails with `error`; 0: none
    int killAt = 0;      // the process ends at once before this step (in a forked child)
    int error = ENOSPC;
    QStringList log;     // "Write /path", "Rename /path", ... in order
    // Every step it holds true for fails with `error`.
    std::function<bool(DiskStep, const QString &)> failWhen;

    DiskFaults()
    {
        setDiskFaultHook([this](DiskStep step, const QString &path) { return onStep(step, path); });
    }
    ~DiskFaults() { setDiskFaultHook({}); }
    DiskFaults(const DiskFaults &) = delete;
    DiskFaults &operator=(const DiskFaults &) = delete;

    void reset()
    {
        steps = 0;
        failAt = 0;
        killAt = 0;
        log.clear();
        failWhen = nullptr;
    }

    // A step outside the disk (the trash) counts as one too.
    int onStep(DiskStep step, const QString &path)
    {
        static const char *names[] = {"Write", "Sync", "Rename", "Remove"};
        return onNamedStep(QString::fromLatin1(names[int(step)]), path, step);
    }
    int onNamedStep(const QString &name, const QString &path, DiskStep step = DiskStep::Write)
    {
        ++steps;
        log.append(name + u' ' + path);
        if (killAt == steps)
            ::_exit(0);
        if (failAt == steps || (failWhen && failWhen(step, path)))
            return error;
        return 0;
    }
};

// Every file under `root`, hidden ones included, by relative path.
inline QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.insert(QDir(root).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return files;
}

// The files that differ between two pictures ("+name": only in `after`, "-name": only in
// `before`, "*name": other bytes), for a readable failure.
inline QStringList changes(const QMap<QString, QByteArray> &before, const QMap<QString, QByteArray> &after)
{
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!before.contains(it.key()))
            out.append(u'+' + it.key());
        else if (before.value(it.key()) != it.value())
            out.append(u'*' + it.key());
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            out.append(u'-' + it.key());
    }
    return out;
}

// The staging files left anywhere under `root`.
inline QStringList stagingFilesUnder(const QString &root)
{
    QStringList found;
    for (const QString &path : snapshot(root).keys()) {
        if (isStagingName(QFileInfo(path).fileName()))
            found.append(path);
    }
    return found;
}

} // namespace velmora::test
