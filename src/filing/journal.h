// Velmora — the journal, the two ledgers and the first-name statistics a filing leaves behind.
#pragma once

#include <QString>

namespace velmora {

class TForm1;

QString journalFile(const TForm1 &form);
QString patientLedgerFile(const TForm1 &form);
QString correspondentLedgerFile(const TForm1 &form);
QString statisticsFile();
QString occurrencesFile();

// The journal step of the filing sequence: journal, ledger of patients, ledger of
// correspondents, statistics, in this order. No guard: a failure reaches the caller before the
// document leaves the working folder.
void Journal_Ecrire(TForm1 &form);
void Stat_Prenoms(TForm1 &form, const QString &prenom);

// The five viewers of the menu "Fichiers", in the plain text editor.
void ConsulterleJournal1(TForm1 &form);
void Consulterlegrandlivre1(TForm1 &form);
void Consulterlegrandlivredescorrespondants1(TForm1 &form);
void StatistiquesdesPrnoms1(TForm1 &form);
void OccurencesdesPrnoms1(TForm1 &form);

} // namespace velmora
