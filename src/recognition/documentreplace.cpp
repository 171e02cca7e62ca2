/*
 * Replaces whole-word occurrences in a plain text, and wraps that in a DocumentReplace bound to
 * the text by reference.
 */
#include "recognition/documentreplace.h"

namespace velmora {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

void replaceWholeWords(QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return;
    const bool checkBefore = isWordChar(find.front());
    const bool checkAfter = isWordChar(find.back());
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            return;
        const qsizetype end = at + find.size();
        // Example: replacing "dr" in "Dr drive" changes "Dr", then skips the "dr" of "drive"
        // because "i" follows it.
        const bool wholeWord = (!checkBefore || at == 0 || !isWordChar(text[at - 1]))
                               && (!checkAfter || end == text.size() || !isWordChar(text[end]));
        if (!wholeWord) {
            // A rejected occurrence moves the search on by one character, so an overlapping
            // occurrence that starts inside it is still found.
            from = at + 1;
            continue;
        }
        text.replace(at, find.size(), replacement);
        from = at + replacement.size();
    }
}

DocumentReplace replacingIn(QString &text)
{
    return [&text](const QString &find, const QString &replacement) { replaceWholeWords(text, find, replacement); };
}

} // namespace velmora
