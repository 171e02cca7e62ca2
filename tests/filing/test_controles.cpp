// The identity checks made before an automatic filing, one row per case.
#include "filing/controles.h"
#include "lists/liste.h"
#include "support/tk32_ini.h"
#include "testsupport/printers.h"
#include "testsupport/temphome.h"

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// Checks the identity controls made before an automatic filing against a table of cases. Each row
// starts from one correct patient, changes one or a few facts, and expects the exact list of
// failed checks in their order. The first-name list and the list of surnames that are also first
// names hold bracket patterns, so one entry matches a name with or without its accent. A second
// test reads birth dates back from the ledger of earlier filings, keyed by patient.
QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// Marie DUPONT, born 12/05/1980, on her identity line of a letter of 23/09/2020.
IdentityFacts dupont()
{
    IdentityFacts f;
    f.nom = QStringLiteral("DUPONT");
    f.prenom = QStringLiteral("Marie");
    f.ddn = d("12/05/1980");
    f.date = d("23/09/2020");
    // Today lies two days after the letter, so a birth date can fall after one and not after the
    // other.
    f.today = d("25/09/2020");
    f.line = QStringLiteral("Madame DUPONT Marie, née le 12/05/1980");
    return f;
}

} // namespace

TEST(Controles, eachCheckFailsOnItsCaseAndOnlyThere)
{
    Liste prenoms(QStringLiteral("LISTE_Prenoms"));
    prenoms.setEntries({QStringLiteral("Marie"), QStringLiteral("Beno[iî]t"), QStringLiteral("Christine"),
                        QStringLiteral("Martin"), QStringLiteral("Fernand"), QStringLiteral("Linh")});
    // Surnames that are also first names.
    Liste deuxFois(QStringLiteral("LISTE_NomPrenom"));
    // Only names in this list count as ambiguous when both words of the identity are written the
    // same way.
    deuxFois.setEntries({QStringLiteral("MARTIN"), QStringLiteral("CL[EÉ]MENT"), QStringLiteral("PAUL")});
    const struct
    {
        const char *name;
        std::function<void(IdentityFacts &)> change;
        QStringList failed;
    } rows[] = {
        {"the right patient on her own line", [](IdentityFacts &) {}, {}},
        {"born after the letter", [](IdentityFacts &f) { f.ddn = d("24/09/2020"); }, {controle::Age}},
        {"born after today, the letter undated",
         [](IdentityFacts &f) {
             // With no letter date, the age is judged against today: 26/09 is one day after 25/09.
             // The next rows place the limit at 120 years: 23/09/1900 passes, and 22/09/1899
             // fails.
             f.date = QDate();
             f.ddn = d("26/09/2020");
         },
         {controle::Age}},
        {"older than 120 years", [](IdentityFacts &f) { f.ddn = d("22/09/1899"); }, {controle::Age}},
        {"120 years old today", [](IdentityFacts &f) { f.ddn = d("23/09/1900"); }, {}},
        {"born on the letter's day", [](IdentityFacts &f) { f.ddn = f.date; }, {controle::DdnEgaleDate}},
        {"born on the file name's day",
         [](IdentityFacts &f) {
             // A date read from the file name counts like the letter's own date.
             f.fileNameDate = d("15/03/1999");
             f.ddn = d("15/03/1999");
         },
         {controle::DdnEgaleDate}},
        {"first name of the signature",
         [](IdentityFacts &f) { f.prenom = QStringLiteral("Christine"); },
         {controle::PrenomHorsLigne}},
        {"first name inside another word only",
         [](IdentityFacts &f) { f.line = QStringLiteral("Madame DUPONT Mariette, née le 12/05/1980"); },
         {controle::PrenomHorsLigne}},
        {"first name on the line below",
         [](IdentityFacts &f) {
             // The first name may stand on the line below the identity line, and there its case is
             // ignored.
             f.line = QStringLiteral("Madame DUPONT");
             f.floor = QStringLiteral("MARIE, née le 12/05/1980");
         },
         {}},
        {"surname a first name, first name unknown",
         [](IdentityFacts &f) {
             // BENOIT matches the pattern Beno[iî]t while Khady is in no list, so the two words
             // look swapped.
             f.nom = QStringLiteral("BENOIT");
             f.prenom = QStringLiteral("Khady");
             f.line = QStringLiteral("BENOIT KHADY, née le 12/05/1980");
         },
         {controle::Inverses}},
        {"both known first names, told apart by their writing",
         [](IdentityFacts &f) {
             // MARTIN is a listed first name too, yet capitals against mixed case are enough to
             // tell the surname from the first name.
             f.nom = QStringLiteral("MARTIN");
             f.line = QStringLiteral("Madame MARTIN Marie, née le 12/05/1980");
         },
         {}},
        {"both in capitals, one also a surname",
         [](IdentityFacts &f) {
             // Both words are in capitals and PAUL is in the ambiguous list, so nothing tells the
             // order and it counts as swapped.
             f.nom = QStringLiteral("HAWA");
             f.prenom = QStringLiteral("PAUL");
             f.line = QStringLiteral("Madame HAWA PAUL, née le 12/05/1980");
         },
         {controle::Inverses}},
        {"both in small letters, the surname also a first name",
         [](IdentityFacts &f) {
             // Clément matches CL[EÉ]MENT, and since it is written in small letters like Louise,
             // nothing tells the two apart.
             f.nom = QStringLiteral("CLÉMENT");
             f.prenom = QStringLiteral("Louise");
             f.line = QStringLiteral("Madame Louise Clément, née le 12/05/1980");
         },
         {controle::Inverses}},
        {"both in capitals, neither ambiguous",
         [](IdentityFacts &f) {
             f.nom = QStringLiteral("PRIGENT");
             f.prenom = QStringLiteral("MARIE");
             f.line = QStringLiteral("Mme PRIGENT MARIE");
         },
         {}},
        {"both in capitals under a labelled header row",
         [](IdentityFacts &f) {
             // A header row naming the columns settles which word is which, even though PAUL is
             // ambiguous.
             f.nom = QStringLiteral("PAUL");
             f.prenom = QStringLiteral("LINH");
             f.ceil = QStringLiteral("Nom\tPrénom\tDate de naissance");
             f.line = QStringLiteral("PAUL\tLINH\t12/05/1980");
         },
         {}},
        {"a doctor's title before the name",
         [](IdentityFacts &f) {
             // A title such as Pr before the name, a trade beside it or a telephone number marks
             // the line as a sender's.
             f.nom = QStringLiteral("MANSOURI");
             f.prenom = QStringLiteral("Christine");
             f.line = QStringLiteral("Pr Christine MANSOURI - Chef de service");
         },
         {controle::Expediteur}},
        {"a doctor named after the patient",
         [](IdentityFacts &f) { f.line = QStringLiteral("Madame DUPONT Marie, adressée par le Dr LE GALL"); },
         {}},
        {"a carer's trade beside the name",
         [](IdentityFacts &f) {
             f.nom = QStringLiteral("LE BRIS");
             f.prenom = QStringLiteral("Yann");
             f.line = QStringLiteral("M. Yann LE BRIS, masseur-kinésithérapeute");
         },
         {controle::Expediteur}},
        {"a letterhead's telephone",
         [](IdentityFacts &f) { f.line = QStringLiteral("Cabinet DUPONT Marie - Tél. 02 98 00 00 00"); },
         {controle::Expediteur}},
        {"filed before with another birth date",
         [](IdentityFacts &f) { f.knownBirthDates = {QStringLiteral("12-05-1981")}; },
         {controle::AutreDdn}},
        {"filed before with the same birth date",
         [](IdentityFacts &f) { f.knownBirthDates = {QStringLiteral("12-05-1981"), QStringLiteral("12-05-1980")}; },
         {}},
        {"no birth date: nothing to compare",
         [](IdentityFacts &f) {
             // The other-birth-date check needs a birth date; filed dates are written with dashes,
             // as in the ledger keys.
             f.ddn = QDate();
             f.knownBirthDates = {QStringLiteral("12-05-1981")};
         },
         {}},
        {"several at once, in their order",
         [](IdentityFacts &f) {
             // Failures come in the checks' fixed order, the same-date check before the first-name
             // check.
             f.ddn = f.date;
             f.prenom = QStringLiteral("Christine");
         },
         {controle::DdnEgaleDate, controle::PrenomHorsLigne}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh copy per row keeps each change from leaking into the next case.
        IdentityFacts facts = dupont();
        row.change(facts);
        EXPECT_EQ(identityChecks(facts, prenoms, deuxFois), row.failed);
    }
}

TEST(Controles, knownBirthDatesComeFromThePatientFoldersOfTheLedger)
{
    TempHome home;
    // DUPONT Marie matches in either letter case across both sections, Marie-Claire is another
    // patient, and an entry without a date adds nothing.
    home.write("LIVRE_CORRESPONDANTS.LOG", "[ECHO]\r\nDUPONT Marie 12-05-1980=23/09/2020\r\n"
                                           "DUPONT Marie-Claire 01-01-1970=23/09/2020\r\n\r\n"
                                           "[CR]\r\nDupont MARIE 12-05-1981=01/10/2020\r\nSANS DATE=\r\n");
    const QString ledger = home.file("LIVRE_CORRESPONDANTS.LOG");
    EXPECT_EQ(filedBirthDates(ledger, QStringLiteral("DUPONT Marie")),
              (QSet<QString>{QStringLiteral("12-05-1980"), QStringLiteral("12-05-1981")}));
    EXPECT_TRUE(filedBirthDates(ledger, QStringLiteral("DURAND Marie")).isEmpty());
    // A missing ledger gives an empty set, as does a name the ledger lacks.
    EXPECT_TRUE(filedBirthDates(home.file("ABSENT.LOG"), QStringLiteral("DUPONT Marie")).isEmpty());
}

} // namespace velmora::test
