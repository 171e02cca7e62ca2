// Velmora — writing files so that a full disk, a read-only folder or a kill never leaves half a
// file where a person or another program looks: the bytes go to a hidden staging file of the
// target's folder, are written, flushed and synced with every error checked, and only then is the
// staging file renamed into place.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmora {

// The steps a write is made of, as the fault seam below names them.
enum class DiskStep { Write, Sync, Rename, Remove };

// The seam through which tests make any step fail as a full disk or a read-only folder would:
// called before each step with the path it acts on, it gives the errno the step fails with, or 0
// to let it run. Nothing sets it outside the tests.
using DiskFaultHook = std::function<int(DiskStep step, const QString &path)>;
void setDiskFaultHook(DiskFaultHook hook);

// The French text of a file system error ("plus de place sur le disque").
QString diskErrorText(int error);

// The hidden file a target is staged in: ".velmora-<16 hex digits>.tmp" in the target's folder,
// short whatever the target's name, and the same for the same target.
QString stagingPathFor(const QString &target);
bool isStagingName(const QString &fileName);
// Removes the staging files a killed run left in a folder (not in its sub-folders); gives how
// many. Only the holder of the home's lock may call it: another Velmora could be writing them.
int removeStagingFiles(const QString &folder);

// Writes `bytes` to the staging file of `target` and syncs it. Gives the staging path. Throws
// VelmoraError with a French message, the staging file removed, when any step fails.
QString stageBytes(const QString &target, const QByteArray &bytes);
// The same with the bytes of another file, read in pieces.
QString stageCopy(const QString &target, const QString &source);

// How a staged file meets a file already at its target.
enum class ExistingTarget { Replace, Keep };
// Renames a staged file into place and syncs the folder. With Keep, a target that exists is never
// replaced: the result is false and the staged file stays. Throws VelmoraError on failure.
bool publishStaged(const QString &staged, const QString &target, ExistingTarget existing);

// Adds `bytes` at the end of a file (created when missing), flushed and synced. Throws
// VelmoraError on failure: a kill or a failure may leave part of the bytes, which the reader of
// such a file must ignore.
void appendDurably(const QString &path, const QByteArray &bytes);

// Removes a file; true when it is gone (or was never there).
bool removeFileChecked(const QString &path);

// Whether new files can be made in `folder`: it exists, is a folder, and neither its rights nor
// a read-only mount refuse writing. `why` receives the French reason when not.
bool folderAcceptsFiles(const QString &folder, QString *why = nullptr);

} // namespace velmora
