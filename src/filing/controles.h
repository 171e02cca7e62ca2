// Velmora — the identity checks made before any automatic filing (full-auto, the automatic save,
// `velmora batch`). A letter that fails one stays in the working folder for a person to look at.
#pragma once

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velmora {

class Liste;
class TForm1;

// The checks' names, as the windows and the command line show them.
namespace controle {
inline const QString Age = QStringLiteral("Âge impossible");
inline const QString DdnEgaleDate = QStringLiteral("DDN = date du courrier");
inline const QString PrenomHorsLigne = QStringLiteral("Prénom hors de la ligne");
inline const QString Inverses = QStringLiteral("Nom et prénom inversés");
inline const QString Expediteur = QStringLiteral("Ligne de l'expéditeur");
inline const QString AutreDdn = QStringLiteral("Autre DDN connue");
} // namespace controle

// What the checks look at, taken from the module (or written by a test).
struct IdentityFacts
{
    QString nom;
    QString prenom;
    QDate ddn;  // invalid when the field holds no date
    QDate date; // the letter's date, invalid when none
    QDate fileNameDate;
    QDate today;
    QString ceil;  // the line above the identity line
    QString line;  // the identity line
    QString floor; // the line below it
    // Birth dates already filed under this surname and first name, as dd-mm-yyyy.
    QSet<QString> knownBirthDates;
};

// The failed checks, in the order of the names above. `firstNames` is the first-name list and
// `bothNames` the list of surnames that are also first names (their entries are patterns).
QStringList identityChecks(const IdentityFacts &facts, const Liste &firstNames, const Liste &bothNames);

// Whether the order of surname and first name is uncertain on the identity line: both written
// alike (both in capitals, or both in small letters), with no «Nom :» and «Prénom :» labels to
// tell them apart, and one of them a name that may be either.
bool nameOrderUncertain(const IdentityFacts &facts, const Liste &firstNames, const Liste &bothNames);

// Whether a line is a sender's: a doctor's title just before the name, a carer's trade, or the marks
// of an address block (telephone, e-mail, postcode with CEDEX, registration numbers).
bool isSenderLine(const QString &line, const QString &nom, const QString &prenom);
// Whether `name` is, as a whole, an entry of the first-name list.
bool isKnownFirstName(const QString &name, const Liste &firstNames);

// The birth dates (dd-mm-yyyy) filed under `patientPrefix` (the patient folder name without its
// birth date) according to the ledger of correspondents, whose keys are the patient folders.
QSet<QString> filedBirthDates(const QString &ledgerFile, const QString &patientPrefix);

// The facts of the current letter, the checks on them (none when the option is off), and whether
// an automatic filing may go on.
IdentityFacts identityFacts(TForm1 &form);
QStringList Controles_Identite(TForm1 &form);
bool controlesPasses(const TForm1 &form);

} // namespace velmora
