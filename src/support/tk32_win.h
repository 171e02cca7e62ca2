// Velmora — text cut at a pattern, used by the magic line analysis.
#pragma once

#include <QString>

namespace velmora {

// Matches `pattern` (caseless) in `text`; no match gives `text`. Otherwise, from the first
// occurrence in `text` of the matched characters: with keepMatch, the text from there to the end;
// without, the text from one character after the end of that occurrence. Trimmed either way.
// Throws VelmoraError when the pattern does not compile.
QString Str_COUPE(const QString &text, const QString &pattern, bool keepMatch);

} // namespace velmora
