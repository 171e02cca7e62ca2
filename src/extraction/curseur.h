// Velmora — the identity taken at the caret or from a selection of the document, the Ctrl+click
// extraction and the commands of the identity boxes.
#pragma once

#include <QString>

namespace velmora {

class DateField;
class Liste;
class TForm1;

// The surname around the caret: the rules EDIT_REGEXNomDEB (the part before the caret) and
// EDIT_REGEXNomFIN (the rest of the word). `column` is the number of characters before the caret
// on `line`. Empty when the rules find nothing; failures are reported.
QString NOM_SousCurseur(TForm1 &form, const QString &line, qsizetype column);
// The number group around the caret with the blank before it (« 12/05/1987»). Empty, after a
// warning, when the caret is not on a date.
QString DATE_SousCurseur(TForm1 &form, const QString &line, qsizetype column);

void TRAITEMENT(TForm1 &form);
void TRAITE_Nom_SousCURSEUR(TForm1 &form);
void TRAITE_Prenom_DDN(TForm1 &form);
void TRAITE_DATE(TForm1 &form);

void InsNOM(TForm1 &form);
void InsPRENOM(TForm1 &form);
void insDDN(TForm1 &form);
void InsDATE(TForm1 &form);

// "Calculer la DDN d'après l'âge": the age is the first number of the document's selection.
void CalculerlaDDNdaprslge1(TForm1 &form);
// "Date calculée d'après l'âge du patient": the age is typed by the user.
void Datecalculedaprslgedupatient1(TForm1 &form);

// The Ctrl key in the document view: pressed (true) or any key released (false).
void JvRichEdit1CtrlKey(TForm1 &form, bool pressed);
// A click in the document view: runs TRAITEMENT while Ctrl is held.
void JvRichEdit1Click(TForm1 &form);

// --- Shared with the other identity commands

// A date box takes a date found in the text without the blanks around it: a date box whose text
// began with a blank would read as empty everywhere.
void setDateBox(DateField &box, const QString &text);
// 1 January of (this year − `age`) into DDN; false, DDN unchanged, when that is no valid year.
bool setDdnFromAge(TForm1 &form, qint64 age);
// Today as the date boxes show it.
QString todayText(const TForm1 &form);
// The word list of the magic line that has the focus (MAGIC_LINE, MAGIC_CEIL, MAGIC_FLOOR), or null.
Liste *focusedWordList(TForm1 &form);

void registerCursorActions(TForm1 &form);

} // namespace velmora
