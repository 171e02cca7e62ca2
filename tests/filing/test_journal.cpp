/*
 * Tests the ledgers written by a successful filing: the yearly journal, the patient ledger and the
 * correspondent ledger under the archives, plus first-name statistics and occurrences in the home
 * folder. Each test files letters through fileLetter, which adds a letter, shows the working
 * folder, opens the letter and requires file_SAVE to succeed. The tests then read the files back
 * as text and compare them exactly. The clock can be moved between filings to control the dates
 * and years that land in the files.
 */
#include "filing/filing_fixture.h"
#include "filing/journal.h"
#include "filing/save.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class JournalTest : public FilingTest
{
protected:
    // Files a letter of the given short title and identity on the clock's day.
    void fileLetter(const QString &file, const QString &shortTitle, const QString &prenom = QStringLiteral("Marie"))
    {
        Letter letter = dupont(file);
        letter.titreCourt = shortTitle;
        letter.prenom = prenom;
        addLetter(letter);
        showWorkingFolder();
        open(file);
        // An ASSERT inside a void helper ends only the helper, so the calling test carries on
        // after a failed filing and reports the later mismatches too.
        ASSERT_TRUE(file_SAVE(*form).filed);
    }
    // log reads a file under courrier/ARCHIVES and appLog one at the home root; both decode the
    // bytes as Latin-1.
    QString log(const QString &name) const { return QString::fromLatin1(home.read("courrier/ARCHIVES/" + name)); }
    QString appLog(const QString &name) const { return QString::fromLatin1(home.read(name)); }
};

} // namespace

TEST_F(JournalTest, oneFilingWritesEveryFile)
{
    fileLetter("a.rtf", "ECHO");
    // The journal opens one section per day. The first section header is followed by a blank line,
    // and each entry reads patient (birth date with dashes) = short title.
    EXPECT_EQ(log("JOURNAL_2020.LOG"), QStringLiteral("[2020-09-23]\r\n\r\nDUPONT Marie 12-05-1980=ECHO\r\n"));
    // The patient ledger has one section per patient, keyed by the letter date with slashes.
    EXPECT_EQ(log("LIVRE_PATIENTS.LOG"), QStringLiteral("[DUPONT Marie]\r\n23/09/2020=ECHO\r\n"));
    EXPECT_EQ(log("LIVRE_CORRESPONDANTS.LOG"), QStringLiteral("[ECHO]\r\nDUPONT Marie 12-05-1980=23/09/2020\r\n"));
    // The statistics keep, per first name, the first and last filing dates and a count.
    EXPECT_EQ(appLog("STATISTIQUE_PRENOMS.LOG"),
              QStringLiteral("[Marie]\r\nPREMIER=23/09/2020\r\nDERNIER=23/09/2020\r\nNOMBRE=1\r\n"));
    // The occurrences map a count to a name inside a single section, NOMBRE.
    EXPECT_EQ(appLog("OCCURENCE_PRENOMS.LOG"), QStringLiteral("[NOMBRE]\r\n1=Marie\r\n"));
}

// A second filing for the same patient on the same day rewrites the journal and patient ledger key
// with the new short title. The correspondent ledger instead gains a second section, one per short
// title.
TEST_F(JournalTest, sameDaySamePatientKeepsTheLastShortTitle)
{
    fileLetter("a.rtf", "ECHO");
    fileLetter("b.rtf", "BIO");
    EXPECT_EQ(log("JOURNAL_2020.LOG"), QStringLiteral("[2020-09-23]\r\n\r\nDUPONT Marie 12-05-1980=BIO\r\n"));
    EXPECT_EQ(log("LIVRE_PATIENTS.LOG"), QStringLiteral("[DUPONT Marie]\r\n23/09/2020=BIO\r\n"));
    const QString correspondents = log("LIVRE_CORRESPONDANTS.LOG");
    EXPECT_TRUE(correspondents.contains("[ECHO]\r\nDUPONT Marie 12-05-1980=23/09/2020\r\n"));
    EXPECT_TRUE(correspondents.contains("[BIO]\r\nDUPONT Marie 12-05-1980=23/09/2020\r\n"));
}

// Months keep two digits but days lose the leading zero ("[2020-09-5]"), and only the first
// section header is followed by a blank line.
TEST_F(JournalTest, daysWithoutLeadingZeroAndAYearPerFile)
{
    clock.set(QDateTime(QDate(2020, 9, 5), QTime(9, 0)));
    fileLetter("a.rtf", "ECHO");
    clock.set(QDateTime(QDate(2020, 9, 6), QTime(9, 0)));
    fileLetter("b.rtf", "ECHO");
    EXPECT_EQ(log("JOURNAL_2020.LOG"),
              QStringLiteral("[2020-09-5]\r\n\r\nDUPONT Marie 12-05-1980=ECHO\r\n[2020-09-6]\r\nDUPONT Marie 12-05-1980=ECHO\r\n"));

    clock.set(QDateTime(QDate(2021, 1, 4), QTime(9, 0)));
    fileLetter("c.rtf", "ECHO");
    // A filing in 2021 starts a new file, and the journal viewer opens the current year's file.
    EXPECT_TRUE(log("JOURNAL_2021.LOG").startsWith("[2021-01-4]\r\n"));
    form->runAction("ConsulterleJournal1");
    EXPECT_EQ(shell.calls.last(), "editor " + archives() + "JOURNAL_2021.LOG");
}

// Marie keeps her first date, moves her last date and reaches 2. In the occurrences each count key
// holds one name, so Paul takes 1 and Marie moves to 2.
TEST_F(JournalTest, statisticsCountAndOccurrencesKeepTheLatestName)
{
    fileLetter("a.rtf", "ECHO", "Marie");
    clock.set(QDateTime(QDate(2020, 10, 1), QTime(9, 0)));
    fileLetter("b.rtf", "ECHO", "Marie");
    fileLetter("c.rtf", "ECHO", "Paul");
    EXPECT_EQ(appLog("STATISTIQUE_PRENOMS.LOG"),
              QStringLiteral("[Marie]\r\nPREMIER=23/09/2020\r\nDERNIER=01/10/2020\r\nNOMBRE=2\r\n"
                             "[Paul]\r\nPREMIER=01/10/2020\r\nDERNIER=01/10/2020\r\nNOMBRE=1\r\n"));
    EXPECT_EQ(appLog("OCCURENCE_PRENOMS.LOG"), QStringLiteral("[NOMBRE]\r\n1=Paul\r\n2=Marie\r\n"));

    // A count that is not a number counts as 0.
    Ini_WriteString("Paul", "NOMBRE", "beaucoup", statisticsFile());
    Stat_Prenoms(*form, "Paul");
    EXPECT_EQ(Ini_ReadString("Paul", "NOMBRE", "", statisticsFile()), QStringLiteral("1"));
}

TEST_F(JournalTest, ledgersUseTheExtractedIdentityNotTheBoxes)
{
    addLetter(dupont());
    showWorkingFolder();
    open(dupont().file);
    // Clearing Identite leaves the patient ledger without the name while keeping its date row,
    // whereas the journal line still carries the patient.
    form->Identite = TPatient{}; // typed by hand: the extraction found nothing
    ASSERT_TRUE(file_SAVE(*form).filed);
    EXPECT_FALSE(log("LIVRE_PATIENTS.LOG").contains("DUPONT"));
    EXPECT_TRUE(log("LIVRE_PATIENTS.LOG").contains("23/09/2020=ECHO"));
    EXPECT_TRUE(log("JOURNAL_2020.LOG").contains("DUPONT Marie 12-05-1980=ECHO"));
}

TEST_F(JournalTest, viewersOpenTheFilesInTheTextEditor)
{
    // Each viewer action must exist, since runAction returns true only then. Each one records one
    // editor call, in order: three files from the archives, two from the home folder.
    for (const char *action : {"ConsulterleJournal1", "Consulterlegrandlivre1", "Consulterlegrandlivredescorrespondants1",
                               "StatistiquesdesPrnoms1", "OccurencesdesPrnoms1"})
        ASSERT_TRUE(form->runAction(action)) << action;
    EXPECT_EQ(shell.calls, QStringList({"editor " + archives() + "JOURNAL_2020.LOG",
                                        "editor " + archives() + "LIVRE_PATIENTS.LOG",
                                        "editor " + archives() + "LIVRE_CORRESPONDANTS.LOG",
                                        "editor " + home.file("STATISTIQUE_PRENOMS.LOG"),
                                        "editor " + home.file("OCCURENCE_PRENOMS.LOG")}));
}
