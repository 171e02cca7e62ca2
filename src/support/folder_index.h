// Velmora — the names of the folders the program looks into, kept in memory while the folders
// do not change: a file looked up without regard to case, or the list of waiting letters, costs
// what changed in the folder, not what the folder holds. The system's change notices keep them
// current on a local disk (its modification time where there are none); a folder on a network
// share, whose changes by other machines are never reported, is read at each look-up.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

// One change of a folder's names, in the order it happened.
struct FolderChange
{
    QString name;
    bool added = false; // false: the name left the folder
    bool isDir = false;
};

// What a reader of a folder's files needs to follow it: the files (no folders, no hidden names)
// and the generation of that content. A reader that holds generation g asks `changesSince(g)` for
// what happened since, instead of the whole list.
struct FolderFiles
{
    QStringList names; // unsorted
    quint64 generation = 0;
};

namespace folderindex {

// The entry of `folder` (file or folder) whose name equals `name` without regard to case;
// empty when there is none or the folder cannot be read. When several entries differ only by
// case, the first in case-sensitive order is given.
QString findNoCase(const QString &folder, const QString &name);

// The files of `folder` now. The generation is 0 when the folder cannot be read.
FolderFiles files(const QString &folder);

// The changes of `folder` after `generation`, in order, when they are still known; false when
// the reader must take the whole list again (the folder was read again meanwhile, or too much
// changed).
bool changesSince(const QString &folder, quint64 generation, std::vector<FolderChange> *changes, quint64 *now);

// Forgets every folder: the next look-up reads the folders again.
void clear();

// How many times a folder was read from the disk since the program started (for tests and
// benchmarks: a look-up in an unchanged folder reads nothing).
quint64 readCount();

} // namespace folderindex

} // namespace velmora
