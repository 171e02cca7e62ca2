// Velmora — the search of the archives window: typing the start of a patient folder's name finds
// it among the folders of the archives.
#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

struct ArchivesSearch
{
    bool ran = false;  // more than one character was typed
    QString matched;   // from the first word that begins with the typed text to the end of its line
    int row = -1;      // the first folder named exactly as matched (letter case included), or -1
    QString error;     // a French text when the typed text is not a valid pattern; nothing changes
};

// `DIR_SearchItem` on the folders of the list: the typed text is a pattern (letter case ignored)
// that must begin a word; the match runs to the last word of that line.
ArchivesSearch archivesSearch(const QStringList &folders, const QString &typed);

} // namespace velmora
