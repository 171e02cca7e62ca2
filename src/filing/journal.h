// Velmora — the journal, the two ledgers and the first-name statistics a filing leaves behind.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace velmora {

class TForm1;

QString journalFile(const TForm1 &form);
QString patientLedgerFile(const TForm1 &form);
QString correspondentLedgerFile(const TForm1 &form);
QString statisticsFile();
QString occurrencesFile();

// One file of the journal step and the bytes a filing leaves in it.
struct JournalUpdate
{
    QString path;
    QByteArray bytes;
};
// The journal step of the filing sequence, computed without writing: the journal, the ledger of
// patients, the ledger of correspondents, the statistics and the occurrences, in this order, each
// with all its keys set and tidied once, as the key-by-key writes would have left it. The filing
// writes them with everything else of the letter.
QList<JournalUpdate> journalUpdates(TForm1 &form);
// The statistics update for one first name, written at once.
void Stat_Prenoms(TForm1 &form, const QString &prenom);

// The five viewers of the menu "Fichiers", in the plain text editor.
void ConsulterleJournal1(TForm1 &form);
void Consulterlegrandlivre1(TForm1 &form);
void Consulterlegrandlivredescorrespondants1(TForm1 &form);
void StatistiquesdesPrnoms1(TForm1 &form);
void OccurencesdesPrnoms1(TForm1 &form);

} // namespace velmora
