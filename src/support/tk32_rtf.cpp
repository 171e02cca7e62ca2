/*
 * Wraps Document calls into caret, line and search helpers for one view; the caret's line comes
 * from lineOfPosition and its start from lineStart. RTF_Cherche keeps its progress in the view's
 * search position, so repeated calls with continueSearch walk through successive occurrences and a
 * miss starts the next search from 0.
 */
#include "support/tk32_rtf.h"

namespace velmora {

QString RTF_LigneCourante(const Document &view, qsizetype index)
{
    // -1 is the only special index; any other is passed straight to view.line.
    return view.line(index == -1 ? view.lineOfPosition(view.caret()) : index);
}

void RTF_SelectLigne(Document &view)
{
    const qsizetype line = view.lineOfPosition(view.caret());
    view.select(view.lineStart(line), view.lineLength(line));
    view.requestCaretVisible();
}

void RTF_Debut(Document &view)
{
    view.requestFocus();
    view.setCaret(0);
    view.requestCaretVisible();
}

qsizetype RTF_LigneCaret(const Document &view)
{
    return view.lineOfPosition(view.caret());
}

qsizetype RTF_ColonneCaret(const Document &view)
{
    // Example: a caret at position 12 on a line starting at 10 gives column 3.
    return view.caret() - view.lineStart(RTF_LigneCaret(view)) + 1;
}

void RTF_AllerLigne(Document &view, qsizetype n)
{
    view.requestFocus();
    view.setCaret(view.lineStart(std::max<qsizetype>(0, n - 1)) + 1);
    view.requestCaretVisible();
}

bool RTF_Cherche(Document &view, const QString &text, bool continueSearch, Document::FindOptions options)
{
    if (text.isEmpty())
        return false;
    const qsizetype p = view.find(text, continueSearch ? view.searchPosition() : 0, options);
    if (p < 0) {
        view.setSearchPosition(0);
        return false;
    }
    view.select(p, text.size());
    view.requestFocus();
    view.setSearchPosition(p + text.size());
    // The result is whether the view holds a selection after select.
    return view.hasSelection();
}

int RTF_Remplace(Document &view, const QString &find, const QString &replacement, Document::FindOptions options)
{
    view.replaceAll(find, replacement, options);
    return 0;
}

} // namespace velmora
