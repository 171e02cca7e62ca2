#include "support/tk32_win.h"

#include "support/regex.h"
#include "support/text.h"

namespace velmora {

QString Str_COUPE(const QString &textIn, const QString &pattern, bool keepMatch)
{
    const RegexMatch m = Regex(pattern, Regex::Case::Insensitive).match(textIn);
    if (!m.hasMatch())
        return textIn;
    const QString matched = m.captured();
    // The position is that of the matched characters' first occurrence, which may come before
    // the match itself when the same letters appear earlier in another case.
    const qsizetype at = matched.isEmpty() ? 0 : textIn.indexOf(matched);
    if (keepMatch)
        return text::trim(textIn.mid(at));
    return text::trim(textIn.mid(at + matched.size() + 1));
}

} // namespace velmora
