// Velmora — the patients filed during this run, newest first, the found/not-found lights and the
// success score. The history lives in memory only.
#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

class TForm1;

// Lights, score, magic-line marks, history entry, age labels and the save button's caption.
void Historique_Build(TForm1 &form);
// SCORE := 8 surname + 4 first name + 2 birth date + 1 document date, from the lights.
void SCORE_Calcul(TForm1 &form);
void HistoriqueSave(TForm1 &form);
// Puts the identity of the history box's edit line back into the four fields.
void ComboHistoriqueClick(TForm1 &form);
void btn_HistoClick(TForm1 &form);

// Fields separated by "|", each of which may stand between double quotes (a doubled quote inside
// stands for one); blanks inside a field are kept.
QStringList splitHistoryEntry(const QString &text);

void registerHistoryActions(TForm1 &form);

} // namespace velmora
