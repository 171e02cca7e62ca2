/*
 * Finds the first word, in the folders joined one per line, that begins with the typed pattern. A
 * text of one character or less runs nothing.
 */
#include "pdf/archives.h"

#include "support/errors.h"
#include "support/regex.h"

namespace velmora {

ArchivesSearch archivesSearch(const QStringList &folders, const QString &typed)
{
    ArchivesSearch search;
    if (typed.size() <= 1)
        return search;
    search.ran = true;
    try {
        // Typed characters keep their pattern meaning: "DU.*M" finds "DUPONT Marie".
        const Regex pattern(QStringLiteral("\\b%1.*\\b").arg(typed), Regex::Case::Insensitive);
        // Typing "mar" over "DUPONT Marie" and "MARTIN Paul" matches "Marie" first, which names no
        // folder, so row stays -1.
        search.matched = pattern.match(folders.join(u'\n')).captured();
    } catch (const VelmoraError &) {
        search.error = QStringLiteral("Recherche impossible : « %1 » contient un caractère spécial mal placé "
                                      "(parenthèse, crochet, accolade, *, + ou ?).")
                           .arg(typed);
        return search;
    }
    if (!search.matched.isEmpty())
        search.row = int(folders.indexOf(search.matched));
    return search;
}

} // namespace velmora
