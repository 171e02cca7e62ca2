// Velmora — how the recognition searches change the displayed document: whole-word replacement,
// letter case ignored. The document view provides it; a plain text does it with replaceWholeWords.
#pragma once

#include <QString>

#include <functional>

namespace velmora {

// Replaces every whole-word occurrence of `find` (letter case ignored) by `replacement`.
using DocumentReplace = std::function<void(const QString &find, const QString &replacement)>;

// The same on a plain text. An occurrence is a whole word when no letter, digit or "_" touches
// it on a side where `find` itself begins or ends with one. The search goes on after each
// inserted text, so a replacement that holds `find` does not loop. An empty `find` changes nothing.
void replaceWholeWords(QString &text, const QString &find, const QString &replacement);

// A DocumentReplace acting on `text`, which must outlive it.
DocumentReplace replacingIn(QString &text);

} // namespace velmora
