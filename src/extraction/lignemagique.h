// Velmora — the magic line: the line of the letter that carries the patient's identity, found by
// eight strategies, split into words and highlighted.
#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class TForm1;

void LigneMagic_CHERCHE(TForm1 &form);
void LigneMagic_SPLIT(TForm1 &form);
void LigneMagic_STYLE(TForm1 &form);
// The user's selection (or the caret's line) becomes the magic line and is analysed.
void LigneMagique_RTF(TForm1 &form);
// "Exclure l'expression de la  Ligne magique".
void ExlureLignemagique(TForm1 &form);

// Words of a line: commas removed, cut at blanks and control characters, a double-quoted
// stretch kept as one word without its quotes.
QStringList splitWords(const QString &line);

void registerLigneMagiqueActions(TForm1 &form);

} // namespace velmora
