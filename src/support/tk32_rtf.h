// Velmora — the document-view helpers that the recognition steps call (RTF_*), on the Document
// model. Lines count from 0 except in RTF_AllerLigne; columns count from 1.
#pragma once

#include "support/document.h"

#include <QString>

namespace velmora {

// The text of line `index`; -1 means the line that holds the caret. Empty past the last line.
QString RTF_LigneCourante(const Document &view, qsizetype index);
// Selects the caret's line, its line break excluded, and brings it into view.
void RTF_SelectLigne(Document &view);
// Focus to the view, caret at the start of the text, brought into view.
void RTF_Debut(Document &view);
qsizetype RTF_LigneCaret(const Document &view);
// The number of characters before the caret on its line, plus one.
qsizetype RTF_ColonneCaret(const Document &view);
// Focus to the view and the caret one character after the start of line `n` (from 1), clamped
// to the text, brought into view.
void RTF_AllerLigne(Document &view, qsizetype n);
// Finds `text` from the kept search position (`continueSearch`) or from the start, with
// `options`, and selects it. Found: the view gets the focus, the kept position moves after the
// occurrence, true. Not found (or `text` empty): the kept position goes back to 0, false.
bool RTF_Cherche(Document &view, const QString &text, bool continueSearch, Document::FindOptions options);
// Replaces every occurrence of `find` from the start, never searching inside a replacement
// already made (see Document::replaceAll). Always 0.
int RTF_Remplace(Document &view, const QString &find, const QString &replacement, Document::FindOptions options);

} // namespace velmora
