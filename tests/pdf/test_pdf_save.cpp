// Filing a PDF alone under a typed identity: the four questions, the names it builds (which never
// leave the archives), the confirmation, the copy and the source sent to the trash.
#include "pdf_fixture.h"

#include "pdf/pdf_save.h"

#include <QFileInfo>

using namespace velmora;
using namespace velmora::test;

namespace {

// Each row gives the four typed answers and the expected folder and file name for the filing day
// "23-09-2020". The folder joins surname, first name and birth date. The file adds the birth date
// in parentheses and the examination in brackets, and keeps them empty when nothing was typed.
// Slashes, backslashes, tabs and newlines become "_", so "../../ETC" turns into ".._.._ETC" and
// stays one name.
TEST(PdfSaveNamesTest, foldersAndFilesFromTheTypedIdentity)
{
    struct Row
    {
        const char *name;
        QString nom, prenom, ddn, examen;
        QString folder, file;
    };
    const Row rows[] = {
        {"complete", "DUPONT", "Marie", "12-05-1980", "ECHO", "DUPONT Marie 12-05-1980",
         "DUPONT Marie (12-05-1980) [ECHO] 23-09-2020.PDF"},
        {"no birth date: the HPRIM filing's folder", "DUPONT", "Marie", "", "ECHO", "DUPONT Marie",
         "DUPONT Marie () [ECHO] 23-09-2020.PDF"},
        {"no examination", "DUPONT", "Marie", "12-05-1980", "", "DUPONT Marie 12-05-1980",
         "DUPONT Marie (12-05-1980) [] 23-09-2020.PDF"},
        {"separators stay inside the name", "../../ETC", "Marie", "12-05-1980", "A/B", ".._.._ETC Marie 12-05-1980",
         ".._.._ETC Marie (12-05-1980) [A_B] 23-09-2020.PDF"},
        {"a birth date typed with a backslash", "DUPONT", "Marie", "12\\05\\1980", "ECHO", "DUPONT Marie 12_05_1980",
         "DUPONT Marie (12_05_1980) [ECHO] 23-09-2020.PDF"},
        {"control characters", QString("DU\tPONT"), "Marie", "", "EC\nHO", "DU_PONT Marie",
         "DU_PONT Marie () [EC_HO] 23-09-2020.PDF"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The filing day is passed in, so the names depend on the arguments alone and not on the
        // clock.
        const PdfSaveNames names = pdfSaveNames(row.nom, row.prenom, row.ddn, row.examen, "23-09-2020");
        EXPECT_EQ(names.folder, row.folder);
        EXPECT_EQ(names.file, row.file);
    }
}

// Each test starts with a letter and a PDF of the same base name in the working folder, and the
// letter selected. source() is that PDF, which the tests expect PDF_SAVE to file.
class PdfSaveTest : public PdfTest
{
protected:
    // These bytes are later compared with the filed copy, which shows that the content is copied
    // unchanged.
    const QByteArray pdfBytes = "%PDF-1.4 echo DUPONT";

    void SetUp() override
    {
        PdfTest::SetUp();
        // The letter is written so that the test can check it survives the filing.
        home.write("courrier/2020-09-23 echo DUPONT.rtf", "{\\rtf1 Madame DUPONT}");
        home.write("courrier/2020-09-23 echo DUPONT.PDF", pdfBytes);
        select("2020-09-23 echo DUPONT.rtf");
    }
    QString source() const { return working() + "2020-09-23 echo DUPONT.PDF"; }
};

TEST_F(PdfSaveTest, answeredQuestionsFileThePdfAndSendTheSourceToTheTrash)
{
    // The user asked for the patient's folder at the end.
    form->chk_OpenPATIENT.setChecked(true);
    // Answers are normalised before use: "dupont" becomes "DUPONT", "marie CLAIRE" becomes "Marie
    // Claire" and "12 05.1980" becomes "12-05-1980", which gives the folder and file checked
    // below.
    dialogs.inputAnswers = {"dupont", "marie CLAIRE", "12 05.1980", "ECHO"};
    dialogs.confirmAnswers = {true};
    run("PDF_SAVE");

    const QString folder = archives() + "DUPONT Marie Claire 12-05-1980/";
    const QString target = folder + "DUPONT Marie Claire (12-05-1980) [ECHO] 23-09-2020.PDF";
    // The four questions and one confirmation make five windows; this is an ASSERT so that index 4
    // below is valid. On failure it prints every window's text.
    ASSERT_EQ(dialogs.shown.size(), 5) << dialogs.texts().join(" / ").toStdString();
    const QStringList titles{dialogs.shown[0].title, dialogs.shown[1].title, dialogs.shown[2].title,
                             dialogs.shown[3].title};
    // The second title quotes the surname already typed, so the questions are asked in this order.
    EXPECT_EQ(titles, (QStringList{"NOM DU PATIENT", "PRENOM DU PATIENT \"DUPONT\"",
                                   "Connaissez vous sa Date de Naissance ?", "De quel type d'examen s'agit il ?"}));
    EXPECT_EQ(dialogs.shown[4].kind, "Confirmer");
    // The confirmation names both full paths, separated by CRLF pairs.
    EXPECT_EQ(dialogs.shown[4].text,
              "ENREGISTRER LE PDF :\r\n\r\n" + source() + "\r\n\r\nDANS :\r\n\r\n" + target);
    EXPECT_EQ(home.read("courrier/ARCHIVES/DUPONT Marie Claire 12-05-1980/"
                        "DUPONT Marie Claire (12-05-1980) [ECHO] 23-09-2020.PDF"),
              pdfBytes);
    EXPECT_FALSE(QFileInfo::exists(source()));
    // The source is trashed before the folder opens. The folder opens only because chk_OpenPATIENT
    // was checked, and the form then remembers that folder as the patient's.
    EXPECT_EQ(shell.calls, (QStringList{"trash " + source(), "open " + folder}));
    EXPECT_EQ(form->DOSSIER.Patient, folder);
    // The letter stays, and nothing else is written.
    EXPECT_TRUE(home.exists("courrier/2020-09-23 echo DUPONT.rtf"));
    // Filing writes only the copy: no HPRIM file and no patient log.
    EXPECT_TRUE(QDir(home.file("hprim/")).isEmpty());
    EXPECT_FALSE(home.exists("courrier/ARCHIVES/LIVRE_PATIENTS.LOG"));
}

// The rows show when the run stops and what is left behind. A null answer cancels its question:
// for the surname or first name this ends the run, while for the birth date or examination it
// counts as empty. A blank first name ends with the warning. A refused confirmation files nothing,
// and a trash failure keeps both the copy and the source.
TEST_F(PdfSaveTest, whatStopsOrSpoilsTheFiling)
{
    struct Row
    {
        const char *name;
        QStringList answers; // a null entry cancels that question
        QList<bool> confirm;
        bool trashSucceeds;
        int questions;       // input boxes shown
        QString message;     // the last window's text, when it is not a question
        bool filed;
        bool sourceStays;
    };
    const QString warning = "Le NOM et le PRENOM doivent ***obligatoirement*** être renseignés";
    const Row rows[] = {
        {"cancelled surname", {QString()}, {}, true, 1, "", false, true},
        {"cancelled first name", {"DUPONT", QString()}, {}, true, 2, "", false, true},
        {"no first name typed", {"DUPONT", "  "}, {}, true, 2, warning, false, true},
        {"refused confirmation", {"DUPONT", "Marie", "", ""}, {false}, true, 4, "", false, true},
        {"cancelled birth date and examination go on", {"DUPONT", "Marie", QString(), QString()}, {true}, true, 4, "",
         true, false},
        {"a source the trash refuses stays beside its copy", {"DUPONT", "Marie", "", ""}, {true}, false, 4,
         "Erreur recycle", true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // SetUp runs again for every row to restore the letter and the PDF. The archives are
        // removed so that a copy filed by an earlier row cannot count.
        SetUp();
        QDir(archives()).removeRecursively();
        shell.calls.clear();
        shell.trashSucceeds = row.trashSucceeds;
        dialogs.inputAnswers.clear();
        for (const QString &answer : row.answers)
            dialogs.inputAnswers.enqueue(answer);
        dialogs.confirmAnswers.clear();
        for (const bool answer : row.confirm)
            dialogs.confirmAnswers.enqueue(answer);
        // This stays unchecked so that shell.calls holds only what the filing itself did.
        form->chk_OpenPATIENT.setChecked(false);

        run("PDF_SAVE");
        EXPECT_EQ(dialogs.kinds().count("InputBox"), row.questions);
        if (!row.message.isEmpty()) {
            EXPECT_EQ(dialogs.texts().last(), row.message);
        }
        // Every row answers "DUPONT" and "Marie" with an empty birth date and examination, so one
        // path checks each row that files.
        const QString filed = archives() + "DUPONT Marie/DUPONT Marie () [] 23-09-2020.PDF";
        EXPECT_EQ(QFileInfo::exists(filed), row.filed);
        EXPECT_EQ(QFileInfo::exists(source()), row.sourceStays);
        // When nothing is filed the patient folder must not exist either, so the folder is made
        // only after confirmation.
        if (!row.filed) {
            EXPECT_FALSE(QFileInfo::exists(archives() + "DUPONT Marie"));
        }
    }
}

// A plain file named like the patient folder makes both the folder and the copy fail. The error
// quotes the source and target, the source stays, and no trash is asked for.
TEST_F(PdfSaveTest, aFailedCopyLeavesTheSourceAndSaysSo)
{
    // A file where the patient folder should be: the folder cannot be made, nor the copy.
    home.write("courrier/ARCHIVES/DUPONT Marie", "not a folder");
    dialogs.inputAnswers = {"DUPONT", "Marie", "", "ECHO"};
    dialogs.confirmAnswers = {true};
    form->chk_OpenPATIENT.setChecked(false);
    run("PDF_SAVE");
    const QString target = archives() + "DUPONT Marie/DUPONT Marie () [ECHO] 23-09-2020.PDF";
    EXPECT_EQ(dialogs.texts().last(),
              "TForm1.PDF_SAVEExecute 2150 : Erreur de copie du PDF\r\n\r\n" + source() + "\r\n" + target);
    EXPECT_TRUE(QFileInfo::exists(source()));
    EXPECT_FALSE(shell.calls.contains("trash " + source()));
}

// With the PDF removed there is no confirmation and no trash call. The only shell call opens the
// folder already held in DOSSIER.Patient, not a DUPONT folder.
TEST_F(PdfSaveTest, withoutAPdfNothingIsAskedToConfirmButTheLastPatientFolderOpens)
{
    QFile::remove(source());
    form->DOSSIER.Patient = archives() + "MARTIN Paul/";
    form->chk_OpenPATIENT.setChecked(true);
    dialogs.inputAnswers = {"DUPONT", "Marie", "", ""};
    run("PDF_SAVE");
    EXPECT_FALSE(dialogs.kinds().contains("Confirmer"));
    EXPECT_EQ(shell.calls, QStringList{"open " + archives() + "MARTIN Paul/"});
}

} // namespace
