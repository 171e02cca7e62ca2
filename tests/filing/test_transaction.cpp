// A letter is filed completely or not at all, and once: a disk that fills or turns read-only at
// any step, a trash that refuses, a kill at any moment, a letter that comes back.
#include "app/home.h"
#include "filing/disk_faults.h"
#include "filing/filing_fixture.h"
#include "filing/journal.h"
#include "filing/save.h"
#include "filing/transaction.h"
#include "intake/cycle.h"

#include <QCryptographicHash>

#include <sys/wait.h>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kPatient = QStringLiteral("DUPONT Marie 12-05-1980");

class TransactionTest : public FilingTest
{
protected:
    DiskFaults faults;
    int next = 0;

    void SetUp() override
    {
        FilingTest::SetUp();
        // The trash is a step of the filing too.
        shell.beforeTrash = [this](const QString &path) { return faults.onNamedStep("Trash", path) == 0; };
    }

    // A new letter (with a PDF twin), loaded: its marker is in its text, so in its HPRIM file.
    Letter newLetter()
    {
        Letter letter = dupont(QStringLiteral("lettre_%1.rtf").arg(++next, 3, 10, QLatin1Char('0')));
        letter.body = QStringLiteral("Votre patiente va bien.\r\nREF-%1\r\n").arg(next, 3, 10, QLatin1Char('0'));
        letter.pdf = true;
        addLetter(letter);
        showWorkingFolder();
        open(letter.file);
        return letter;
    }
    QByteArray marker(const Letter &letter) const
    {
        return "REF-" + QFileInfo(letter.file).completeBaseName().right(3).toLatin1();
    }
    QString pdfOf(const Letter &letter) const { return QFileInfo(letter.file).completeBaseName() + ".pdf"; }

    // The letter is filed, once: it left the working folder, one HPRIM file holds it, one copy of
    // it and of its PDF are in the patient folder, the ledger knows it, nothing is half done.
    void expectFiledOnce(const Letter &letter, const QByteArray &rtf, const QByteArray &pdf)
    {
        EXPECT_FALSE(home.exists("courrier/" + letter.file));
        EXPECT_FALSE(home.exists("courrier/" + pdfOf(letter)));
        int hprimFiles = 0;
        for (const QString &name : filesIn(hprim())) {
            const QByteArray bytes = home.read("hprim/" + name);
            if (!bytes.contains(marker(letter)))
                continue;
            ++hprimFiles;
            EXPECT_TRUE(bytes.startsWith("ECHO\r\nDUPONT\r\nMarie\r\n")) << name.toStdString();
            EXPECT_TRUE(bytes.endsWith(marker(letter) + "\r\n")) << name.toStdString();
        }
        EXPECT_EQ(hprimFiles, 1) << letter.file.toStdString();
        const QString patient = archives() + kPatient + '/';
        int rtfCopies = 0;
        int pdfCopies = 0;
        for (const QString &name : filesIn(patient)) {
            const QByteArray bytes = home.read("courrier/ARCHIVES/" + kPatient + '/' + name);
            rtfCopies += bytes == rtf;
            pdfCopies += bytes == pdf;
        }
        EXPECT_EQ(rtfCopies, 1);
        EXPECT_EQ(pdfCopies, 1);
        EXPECT_TRUE(filedLetter(QCryptographicHash::hash(rtf, QCryptographicHash::Sha256).toHex()).has_value());
        EXPECT_FALSE(QFileInfo::exists(intentRecordFile()));
        EXPECT_EQ(stagingFilesUnder(home.path()), QStringList());
    }
};

} // namespace

// The disk fills up, or turns read-only, at each step of a filing in turn, whichever folder that
// step writes into (HPRIM folder, patient folder, archives, application folder): the letter stays
// with nothing of it written, the user is told, and once the disk is back it is filed once.
TEST_F(TransactionTest, aDiskThatFailsAtAnyStepLeavesTheLetterWholeOrFilesItOnce)
{
    for (const int error : {ENOSPC, EROFS}) {
        SCOPED_TRACE(error == ENOSPC ? "disk full" : "read-only");
        Letter letter = newLetter();
        QByteArray rtf = home.read("courrier/" + letter.file);
        QByteArray pdf = home.read("courrier/" + pdfOf(letter));
        int failuresBeforeLeaving = 0;
        for (int step = 1;; ++step) {
            ASSERT_LT(step, 200) << "a filing of a bounded number of steps";
            const auto before = snapshot(home.path());
            dialogs.clear();
            faults.reset();
            faults.failAt = step;
            faults.error = error;
            const SaveResult result = file_SAVE(*form);
            const bool failed = faults.steps >= step;
            const QString where = faults.log.value(step - 1);
            faults.reset();
            SCOPED_TRACE(where.toStdString());
            if (!failed) {
                // Past the last step: nothing failed, the filing went through.
                EXPECT_TRUE(result.filed);
                expectFiledOnce(letter, rtf, pdf);
                break;
            }
            ASSERT_FALSE(dialogs.shown.isEmpty());
            if (result.filed) {
                // Only the PDF twin's trash may fail once the letter has left: the letter is
                // filed, its PDF stays beside its copy.
                EXPECT_TRUE(where.startsWith("Trash ") && where.endsWith(".pdf")) << where.toStdString();
                EXPECT_TRUE(QFile::remove(working() + pdfOf(letter)));
                expectFiledOnce(letter, rtf, pdf);
                letter = newLetter();
                rtf = home.read("courrier/" + letter.file);
                pdf = home.read("courrier/" + pdfOf(letter));
                continue;
            }
            EXPECT_FALSE(result.failure.isEmpty());
            if (home.exists("courrier/" + letter.file)) {
                // Before the letter left: not one byte of the filing anywhere.
                ++failuresBeforeLeaving;
                EXPECT_TRUE(dialogs.shown.last().text.endsWith(
                    "Classement interrompu : le document reste dans le dossier de travail."));
                EXPECT_EQ(changes(before, snapshot(home.path())), QStringList());
                open(letter.file);
                continue;
            }
            // After it left (a rename or the ledger failed): the next start completes it.
            QString message;
            EXPECT_TRUE(settleApplicationFolder(shell, &message));
            EXPECT_TRUE(message.contains("a été terminé")) << message.toStdString();
            expectFiledOnce(letter, rtf, pdf);
            letter = newLetter();
            rtf = home.read("courrier/" + letter.file);
            pdf = home.read("courrier/" + pdfOf(letter));
        }
        // Record, HPRIM file, RTF and PDF copies, five journals: every one of them was a step.
        EXPECT_GE(failuresBeforeLeaving, 18);
    }
}

// Killed at each moment of a filing in turn (SIGKILL, power cut): the next start either completes
// the filing or rolls it back; a normal run then files what stayed, and every letter is filed once.
TEST_F(TransactionTest, killedAtAnyMomentTheNextStartCompletesOrRollsBackNeverTwice)
{
    int completed = 0;
    int rolledBack = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 200);
        const Letter letter = newLetter();
        const QByteArray rtf = home.read("courrier/" + letter.file);
        const QByteArray pdf = home.read("courrier/" + pdfOf(letter));
        const auto before = snapshot(home.path());
        faults.reset();
        faults.killAt = step;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            file_SAVE(*form);
            ::_exit(7); // the filing ran to its end before the step
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        faults.reset();
        ASSERT_TRUE(WIFEXITED(status));
        SCOPED_TRACE(step);

        // The next start on the same folder.
        start();
        QString message;
        ASSERT_TRUE(settleApplicationFolder(shell, &message)) << message.toStdString();
        EXPECT_EQ(stagingFilesUnder(home.path()), QStringList());
        if (home.exists("courrier/" + letter.file)) {
            ++rolledBack;
            EXPECT_EQ(changes(before, snapshot(home.path())), QStringList());
            showWorkingFolder();
            open(letter.file);
            ASSERT_TRUE(file_SAVE(*form).filed);
        } else {
            ++completed;
        }
        expectFiledOnce(letter, rtf, pdf);
        if (WEXITSTATUS(status) == 7)
            break;
    }
    EXPECT_GE(rolledBack, 18);
    EXPECT_GE(completed, 8);
}

// The trash refuses the letter: nothing of the filing stays, the user is told, and the letter is
// filed once when the trash takes it again. A PDF twin the trash refuses stays beside its copy.
TEST_F(TransactionTest, aTrashThatRefusesLeavesTheLetterUnfiled)
{
    Letter letter = newLetter();
    const QByteArray rtf = home.read("courrier/" + letter.file);
    const QByteArray pdf = home.read("courrier/" + pdfOf(letter));
    const auto before = snapshot(home.path());
    shell.trashSucceeds = false;

    SaveResult result = file_SAVE(*form);

    EXPECT_FALSE(result.filed);
    EXPECT_TRUE(result.failure.startsWith("Echec destruction\r\n\r\n" + working() + letter.file));
    EXPECT_EQ(dialogs.shown.last().kind, QStringLiteral("Avertissement"));
    EXPECT_EQ(changes(before, snapshot(home.path())), QStringList());

    shell.trashSucceeds = true;
    ASSERT_TRUE(file_SAVE(*form).filed);
    expectFiledOnce(letter, rtf, pdf);

    letter = newLetter();
    shell.beforeTrash = [](const QString &path) { return !path.endsWith(".pdf"); };
    dialogs.clear();
    EXPECT_TRUE(file_SAVE(*form).filed);
    EXPECT_TRUE(home.exists("courrier/" + pdfOf(letter)));
    EXPECT_TRUE(dialogs.texts().contains("3064 : Erreur en destruction du PDF source\r\n\r\n" + working() + pdfOf(letter)));
}

// A letter whose content was filed before is filed again only when a person says so; full-auto
// and the batch never file it.
TEST_F(TransactionTest, aLetterAlreadyFiledIsFiledAgainOnlyOnAPersonsAnswer)
{
    const Letter first = newLetter();
    const QByteArray rtf = home.read("courrier/" + first.file);
    ASSERT_TRUE(file_SAVE(*form).filed);

    struct Row
    {
        const char *name;
        SaveTrigger trigger;
        std::optional<bool> answer; // nullopt: nobody is asked
        bool filed;
    };
    const Row rows[] = {
        {"full-auto never asks", SaveTrigger::FullAuto, std::nullopt, false},
        {"the user declines", SaveTrigger::User, false, false},
        {"the user files it again", SaveTrigger::User, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString copy = QStringLiteral("copie_%1.rtf").arg(&row - rows);
        home.write("courrier/" + copy, rtf);
        letters.insert(copy, first);
        showWorkingFolder();
        open(copy);
        dialogs.clear();
        if (row.answer)
            dialogs.confirmAnswers = {*row.answer};
        const int hprimBefore = filesIn(hprim()).size();

        const SaveResult result = file_SAVE(*form, row.trigger);

        EXPECT_EQ(result.filed, row.filed);
        EXPECT_EQ(result.alreadyFiled, !row.filed);
        EXPECT_TRUE(result.failure.isEmpty());
        EXPECT_EQ(filesIn(hprim()).size(), hprimBefore + (row.filed ? 1 : 0));
        const bool asked = dialogs.texts().filter("Ce document a déjà été classé").size() == 1;
        EXPECT_EQ(asked, row.answer.has_value());
        EXPECT_EQ(home.exists("courrier/" + copy), !row.filed);
    }
}

// The journal step writes each of its five files once, all its keys set, in the bytes the
// key-by-key writes of the profile functions leave.
TEST_F(TransactionTest, eachJournalIsWrittenOnceAsTheKeyByKeyWritesWouldLeaveIt)
{
    struct Row
    {
        const char *name;
        QByteArray journal;
        QByteArray statistics;
    };
    const Row rows[] = {
        {"no files yet", {}, {}},
        {"an earlier day", "[2020-09-22]\r\n\r\nMARTIN Paul 01-02-1970=BIO\r\n", "[Paul]\r\nPREMIER=22/09/2020\r\nDERNIER=22/09/2020\r\nNOMBRE=1\r\n"},
        {"the same day, another patient", "[2020-09-23]\r\n\r\nMARTIN Paul 01-02-1970=BIO\r\n", "[Marie]\r\nPREMIER=01/01/2019\r\nDERNIER=01/01/2019\r\nNOMBRE=x\r\n"},
        {"hand-edited, LF ends", "; notes\n[2020-09-23]\nDUPONT Marie 12-05-1980=OLD\n\n\n\n[Z]\nk=v\n", "[Marie]\nNOMBRE=41\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        home.write("courrier/ARCHIVES/JOURNAL_2020.LOG", row.journal);
        home.write("STATISTIQUE_PRENOMS.LOG", row.statistics);
        for (const char *file : {"courrier/ARCHIVES/LIVRE_PATIENTS.LOG", "courrier/ARCHIVES/LIVRE_CORRESPONDANTS.LOG",
                                 "OCCURENCE_PRENOMS.LOG"})
            QFile::remove(home.file(file));
        if (row.journal.isEmpty())
            QFile::remove(home.file("courrier/ARCHIVES/JOURNAL_2020.LOG"));
        if (row.statistics.isEmpty())
            QFile::remove(home.file("STATISTIQUE_PRENOMS.LOG"));
        const Letter letter = newLetter();

        // The files as the writes key by key, each followed by its tidy, leave them.
        const QString copy = home.file("cle_par_cle/");
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
        const auto keyByKey = [&](const QString &file) {
            const QString original = QFileInfo(file).isAbsolute() ? file : home.file(file);
            const QString target = copy + QFileInfo(original).fileName();
            if (QFileInfo::exists(original))
                QFile::copy(original, target);
            return target;
        };
        const QString journal = keyByKey(archives() + "JOURNAL_2020.LOG");
        Ini_WriteString("2020-09-23", "DUPONT Marie 12-05-1980", "ECHO", journal);
        Inifile_Formate(dialogs, journal, 1);
        const QString patients = keyByKey(archives() + "LIVRE_PATIENTS.LOG");
        Ini_WriteString("DUPONT Marie", "23/09/2020", "ECHO", patients);
        Inifile_Formate(dialogs, patients, 0);
        const QString correspondents = keyByKey(archives() + "LIVRE_CORRESPONDANTS.LOG");
        Ini_WriteString("ECHO", "DUPONT Marie 12-05-1980", "23/09/2020", correspondents);
        Inifile_Formate(dialogs, correspondents, 0);
        const QString statistics = keyByKey(home.file("STATISTIQUE_PRENOMS.LOG"));
        const int n = Ini_ReadInteger("Marie", "NOMBRE", 0, statistics) + 1;
        if (Ini_ReadString("Marie", "PREMIER", "", statistics).isEmpty())
            Ini_WriteDate("Marie", "PREMIER", QDate(2020, 9, 23), statistics);
        Ini_WriteDate("Marie", "DERNIER", QDate(2020, 9, 23), statistics);
        Ini_WriteInteger("Marie", "NOMBRE", n, statistics);
        const QString occurrences = keyByKey(home.file("OCCURENCE_PRENOMS.LOG"));
        Ini_WriteString("NOMBRE", QString::number(n), "Marie", occurrences);

        faults.reset();
        ASSERT_TRUE(file_SAVE(*form).filed);

        for (const QString &expected : {journal, patients, correspondents, statistics, occurrences}) {
            const QString name = QFileInfo(expected).fileName();
            const QString written = name.startsWith("JOURNAL") || name.startsWith("LIVRE") ? archives() + name : home.file(name);
            QFile a(expected);
            QFile b(written);
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
            EXPECT_EQ(b.readAll(), a.readAll()) << name.toStdString();
            EXPECT_EQ(faults.log.filter("Rename " + written).size(), 1) << name.toStdString();
            EXPECT_EQ(faults.log.filter("Sync " + written).size(), 1) << name.toStdString();
        }
        (void)letter;
    }
}

// Surnames and first names stay data in the journals: nothing a letter holds opens a section or
// a key of its own, and the next filing of the same patient finds the same lines again.
TEST_F(TransactionTest, namesFromLettersCannotOpenSectionsOrKeys)
{
    struct Row
    {
        const char *name;
        QString nom;    // as the extraction found it (and in the surname box, line breaks aside)
        QString prenom; // as the extraction found it
        QString ledgerSection;
        QString statisticsSection;
        QString occurrence;
        QString journalKey;
    };
    const Row rows[] = {
        {"brackets", "DU[PONT]", "Marie", "DU_PONT_ Marie", "Marie", "Marie", "DU_PONT_ Marie 12-05-1980"},
        {"equals signs", "DUPONT=1", "Ma=rie", "DUPONT_1 Ma_rie", "Ma_rie", "Ma=rie", "DUPONT_1 Marie 12-05-1980"},
        {"line breaks", "DUPONT\n[X]", "Marie\r\nNOMBRE=9", "DUPONT__X_ Marie__NOMBRE_9", "Marie__NOMBRE_9",
         "Marie__NOMBRE=9", "DUPONT Marie 12-05-1980"},
        {"a comment mark", ";DUPONT", "Marie", "_DUPONT Marie", "Marie", "Marie", "_DUPONT Marie 12-05-1980"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(archives()).removeRecursively();
        QDir().mkpath(archives());
        QFile::remove(statisticsFile());
        QFile::remove(occurrencesFile());
        for (int time = 0; time < 2; ++time) {
            newLetter();
            if (!row.nom.contains('\n'))
                form->COMBONOM.setText(row.nom);
            form->Identite.NOM = row.nom;
            form->Identite.PRENOM = row.prenom;
            ASSERT_TRUE(file_SAVE(*form).filed);
        }
        const QString patients = archives() + "LIVRE_PATIENTS.LOG";
        EXPECT_EQ(Ini_ReadSection(row.ledgerSection, patients), QStringList({"23/09/2020"}));
        EXPECT_EQ(QString::fromLatin1(home.read("courrier/ARCHIVES/LIVRE_PATIENTS.LOG")).count('['), 1);
        EXPECT_EQ(Ini_ReadSection(row.statisticsSection, statisticsFile()), QStringList({"PREMIER", "DERNIER", "NOMBRE"}));
        EXPECT_EQ(Ini_ReadString(row.statisticsSection, "NOMBRE", "", statisticsFile()), QStringLiteral("2"));
        EXPECT_EQ(Ini_ReadSection("NOMBRE", occurrencesFile()), QStringList({"1", "2"}));
        EXPECT_EQ(Ini_ReadString("NOMBRE", "2", "", occurrencesFile()), row.occurrence);
        EXPECT_EQ(Ini_ReadSection("2020-09-23", journalFile(*form)), QStringList({row.journalKey}));
    }
}
