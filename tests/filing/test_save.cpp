/*
 * End-to-end tests of file_SAVE and saveAndNext. They check the HPRIM file, the copies put in the
 * patient's archive folder, the trash calls, the ledgers and the move to the next document. They
 * also cover every way a filing is refused or stopped while the document stays in the working
 * folder. The constants give the expected names for the Dupont fixture letter: the patient folder,
 * the base name shared by the RTF copy and the HPRIM file, and the date-first base name of the PDF
 * copy. The fakes record dialogs and shell calls, and the tests assert on those records and on the
 * files on disk.
 */
#include "filing/filing_fixture.h"
#include "filing/save.h"
#include "intake/cycle.h"
#include "support/errors.h"

#include <QFile>

using namespace velmora;
using namespace velmora::test;

namespace {

const QString kPatient = QStringLiteral("DUPONT Marie 12-05-1980");
const QString kFilename = QStringLiteral("DUPONT Marie (12-05-1980) ECHO [23-09-2020]");
const QString kPdf = QStringLiteral("2020-09-23 ECHO [DUPONT Marie 12-05-1980]");

// A second letter, so that the working folder still holds a next document after the first one is
// filed.
Letter martin()
{
    Letter l;
    l.file = QStringLiteral("lettre_martin.rtf");
    l.nom = QStringLiteral("MARTIN");
    l.prenom = QStringLiteral("Paul");
    l.ddn = QStringLiteral("01/02/1970");
    l.date = QStringLiteral("22/09/2020");
    l.titreCourt = QStringLiteral("BIO");
    return l;
}

// An error report is a dialog of kind "Erreur".
bool hasErrorReport(const FakeDialogs &dialogs)
{
    return dialogs.kinds().contains(QStringLiteral("Erreur"));
}

} // namespace

TEST_F(FilingTest, saveFilesTheDocumentAndBringsUpTheNext)
{
    Letter letter = dupont();
    letter.pdf = true;
    addLetter(letter);
    addLetter(martin());
    showWorkingFolder();
    open(letter.file);
    // The original bytes are kept so that the archived RTF can be compared byte for byte.
    const QByteArray rtf = home.read("courrier/" + letter.file);

    const SaveResult result = saveAndNext(*form);

    EXPECT_TRUE(result.filed);
    EXPECT_EQ(result.hprimPath, hprim() + kFilename + ".HPR");
    EXPECT_TRUE(QFileInfo::exists(result.hprimPath));
    const QString patient = archives() + kPatient + '/';
    EXPECT_EQ(filesIn(patient), QStringList({kPdf + ".PDF", kFilename + ".RTF"}));
    EXPECT_EQ(home.read("courrier/ARCHIVES/" + kPatient + '/' + kFilename + ".RTF"), rtf);
    // Only the unfiled letter is left in the working folder.
    EXPECT_EQ(filesIn(working()), QStringList({"lettre_martin.rtf"}));
    // Both leave once their copies are on disk, the letter first: a PDF the trash refuses then
    // stays beside its copy, the letter filed.
    EXPECT_EQ(shell.calls, QStringList({"trash " + working() + "lettre_dupont.rtf",
                                        "trash " + working() + "lettre_dupont.pdf", "beep"}));
    // The first entry of the PDF list is the archived PDF's full path.
    EXPECT_EQ(form->ListBox_PDF.entries().value(0), patient + kPdf + ".PDF");
    EXPECT_TRUE(QFileInfo::exists(archives() + "JOURNAL_2020.LOG"));
    // The refresh brought up the next document and ran its step.
    EXPECT_EQ(form->JvFileListBox1.currentName(), QStringLiteral("lettre_martin.rtf"));
    EXPECT_EQ(loads.last(), QStringLiteral("lettre_martin.rtf"));
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("MARTIN"));
    // The filed identity was learnt and entered in the history.
    EXPECT_TRUE(form->LISTE_NOMS.entries().contains(QStringLiteral("DUPONT")));
    EXPECT_TRUE(form->COMBONOM.items().entries().contains(QStringLiteral("DUPONT")));
    EXPECT_EQ(form->ComboHistorique.items().count(), 1);
    // On failure the stream prints every dialog text, so the unexpected report can be read.
    EXPECT_FALSE(hasErrorReport(dialogs)) << dialogs.texts().join('\n').toStdString();
}

// Refusing an identity without a first name shows exactly one message. The header has already been
// built, but nothing is written, moved, learnt or added to the history.
TEST_F(FilingTest, saveRefusesAnIdentityWithoutFirstName)
{
    Letter letter = dupont();
    letter.prenom.clear();
    addLetter(letter);
    showWorkingFolder();
    open(letter.file);

    EXPECT_FALSE(file_SAVE(*form).filed);
    EXPECT_EQ(dialogs.texts(), QStringList({"Le NOM et le PRENOM doivent ***obligatoirement*** être renseignés"}));
    EXPECT_EQ(form->ENTETE.NOM, QStringLiteral("DUPONT")); // the header build ran
    EXPECT_TRUE(filesIn(hprim()).isEmpty());
    EXPECT_TRUE(QDir(archives()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(home.exists("courrier/" + letter.file));
    EXPECT_TRUE(form->LISTE_NOMS.isEmpty()) << "nothing learnt";
    EXPECT_EQ(form->ComboHistorique.items().count(), 0);
}

// Covers the answers to the short-title question. The default is "DOC" for an empty title,
// otherwise its first three letters ("ECHOGRAPHIE PELVIENNE" gives "ECH"). Cancel and an unset
// seam both file with the default. Yes sends one key sequence and files nothing; Ignore files
// nothing.
TEST_F(FilingTest, shortTitleQuestion)
{
    using Answer = TForm1::QuestionAnswer;
    struct Row
    {
        const char *name;
        QString titre;
        std::optional<Answer> answer; // nullopt: the seam is not set
        bool filed;
        QString shortTitle;
    };
    const Row rows[] = {
        {"cancel gives the default", "", Answer::Cancel, true, "DOC"},
        {"default from the title", "ECHOGRAPHIE PELVIENNE", Answer::Cancel, true, "ECH"},
        {"nobody to ask: the default", "", std::nullopt, true, "DOC"},
        {"yes opens the list", "", Answer::Yes, false, ""},
        {"ignore stops", "", Answer::Ignore, false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The file name comes from the row name with spaces turned into underscores, so each row
        // gets its own document.
        Letter letter = dupont(QString::fromLatin1(row.name).replace(' ', '_') + ".rtf");
        letter.titre = row.titre;
        letter.titreCourt.clear();
        addLetter(letter);
        showWorkingFolder();
        open(letter.file);
        QStringList asked;
        // The seam is reset on every row so that the previous row's lambda cannot answer this one.
        form->shortTitleQuestion = nullptr;
        if (row.answer) {
            // The lambda captures asked by reference and the answer by value; it records each
            // question text.
            form->shortTitleQuestion = [&asked, answer = *row.answer](TForm1 &, const QString &text) {
                asked.append(text);
                return answer;
            };
        }
        shell.keySequences.clear();

        const SaveResult result = file_SAVE(*form);

        EXPECT_EQ(result.filed, row.filed);
        // The document stays in the working folder exactly when it was not filed.
        EXPECT_EQ(home.exists("courrier/" + letter.file), !row.filed);
        if (row.answer) {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0], shortTitleQuestionText(row.titre.isEmpty() ? "DOC" : row.titre.left(3)));
            EXPECT_TRUE(asked[0].contains("POUR DONNER LE TITRE PAR DEFAUT = \"" + (row.titre.isEmpty() ? QString("DOC") : row.titre.left(3)) + '"'));
        }
        if (row.filed) {
            // The short title sits in the HPRIM path between a space and " [".
            EXPECT_TRUE(result.hprimPath.contains(" " + row.shortTitle + " ["));
        }
        // Comparing the optional with Answer::Yes is false for nullopt, so only the Yes row
        // expects a key sequence.
        EXPECT_EQ(shell.keySequences.size(), row.answer == Answer::Yes ? 1 : 0);
    }
}

TEST_F(FilingTest, cancelledHprimDialogLeavesTheDocument)
{
    Letter letter = dupont();
    letter.pdf = true;
    addLetter(letter);
    showWorkingFolder();
    open(letter.file);
    form->chk_ConfirmHprim_FileSave.setChecked(true);

    // With the HPRIM confirmation on, the fake dialog's cancel stops the filing.
    EXPECT_FALSE(file_SAVE(*form).filed);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Enregistrement Hprim Annulé"));
    EXPECT_TRUE(home.exists("courrier/" + letter.file));
    EXPECT_TRUE(home.exists("courrier/lettre_dupont.pdf"));
    // Steps 1 to 4 ran: history entry and an empty patient folder; nothing else.
    EXPECT_EQ(form->ComboHistorique.items().count(), 1);
    EXPECT_TRUE(QFileInfo(archives() + kPatient).isDir());
    EXPECT_TRUE(filesIn(archives() + kPatient).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(archives() + "JOURNAL_2020.LOG"));
    // No shell call means nothing went to the trash and there was no beep.
    EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(FilingTest, unwritableHprimFileStopsTheFiling)
{
    Letter letter = dupont();
    letter.nom = QString(300, 'A'); // past the file system's limit for a name
    letter.pdf = true;
    addLetter(letter);
    showWorkingFolder();
    open(letter.file);

    const SaveResult result = file_SAVE(*form);

    EXPECT_FALSE(result.filed);
    ASSERT_TRUE(hasErrorReport(dialogs));
    const QString report = dialogs.shown.last().text;
    // The report must begin with this fixed prefix and end by saying the document stays in the
    // working folder. Both the RTF and the PDF must remain, with no HPRIM file and no journal.
    EXPECT_TRUE(report.startsWith("2300   \"if not Sauve_HPR then\"  UNIT1 \r\nImpossible d'écrire le fichier"))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith("le document reste dans le dossier de travail."));
    EXPECT_TRUE(home.exists("courrier/" + letter.file));
    EXPECT_TRUE(home.exists("courrier/lettre_dupont.pdf"));
    EXPECT_TRUE(filesIn(hprim()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(archives() + "JOURNAL_2020.LOG"));
    EXPECT_TRUE(shell.calls.isEmpty());
}

TEST_F(FilingTest, hprimFilingOffFilesWithoutHprimFileOrDialog)
{
    Letter letter = dupont();
    letter.pdf = true;
    addLetter(letter);
    showWorkingFolder();
    open(letter.file);
    form->chk_ConfirmHprim_FileSave.setChecked(true);
    // With HPRIM off, the checked confirmation shows no save dialog and no HPRIM file is written.
    // Both copies still reach the patient folder and the document leaves.
    HPRIM_Activer(*form, false);

    const SaveResult result = file_SAVE(*form);

    EXPECT_TRUE(result.filed);
    EXPECT_TRUE(result.hprimPath.isEmpty());
    EXPECT_FALSE(dialogs.kinds().contains("SaveFile"));
    EXPECT_TRUE(filesIn(hprim()).isEmpty());
    EXPECT_EQ(filesIn(archives() + kPatient).size(), 2);
    EXPECT_FALSE(home.exists("courrier/" + letter.file));
}

// The letter has no PDF. A notice naming the missing PDF is shown unless the user agrees to file
// the RTF in its place. The question is asked only when asking is on and no RTF copy was made.
TEST_F(FilingTest, missingPdf)
{
    struct Row
    {
        const char *name;
        bool saveRtf;
        bool ask;
        std::optional<bool> answer; // nullopt: no question expected
        bool rtfInPlaceOfPdf;
    };
    const Row rows[] = {
        {"RTF already copied: a notice", true, true, std::nullopt, false},
        {"never ask: a notice", false, false, std::nullopt, false},
        {"asked, OK: the RTF under the PDF's name", false, true, true, true},
        {"asked, cancel: a notice", false, true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // left(12) still yields a distinct file name for each row.
        Letter letter = dupont(QString::fromLatin1(row.name).left(12).replace(' ', '_') + ".rtf");
        addLetter(letter);
        showWorkingFolder();
        open(letter.file);
        form->chk_SaveRTF.setChecked(row.saveRtf);
        form->chk_RTF_Demander.setChecked(row.ask);
        // Removing the patient folder makes each row start without the previous row's copies.
        QDir(archives() + kPatient).removeRecursively();
        dialogs.clear();
        if (row.answer)
            dialogs.confirmAnswers = {*row.answer};

        ASSERT_TRUE(file_SAVE(*form).filed);

        const QString question = "Le PDF n'existe pas pour ce document RTF !\r\n\r\n" + working()
                                 + QFileInfo(letter.file).completeBaseName()
                                 + ".PDF\r\n\r\nVoulez vous enregistrer le RTF à sa place ?";
        EXPECT_EQ(dialogs.texts().contains(question), row.answer.has_value());
        // The notice text is just the path of the missing PDF.
        const bool notice = dialogs.texts().contains(working() + QFileInfo(letter.file).completeBaseName() + ".PDF");
        EXPECT_EQ(notice, !row.rtfInPlaceOfPdf);
        const QString inPlace = archives() + kPatient + '/' + kPdf + ".RTF";
        // The replacement takes the PDF's date-first base name with the .RTF extension, and it is
        // what the PDF list shows; otherwise value(0) of the empty list gives an empty string.
        EXPECT_EQ(QFileInfo::exists(inPlace), row.rtfInPlaceOfPdf);
        EXPECT_EQ(form->ListBox_PDF.entries().value(0), row.rtfInPlaceOfPdf ? inPlace : QString());
    }
}

TEST_F(FilingTest, savingTheSamePatientTwice)
{
    // Without HPRIM file the RTF copy keeps its name and is replaced; the PDF copy gets a counter.
    for (const char *file : {"premier.rtf", "second.rtf"}) {
        Letter letter = dupont(file);
        letter.pdf = true;
        letter.body = QString::fromLatin1(file);
        addLetter(letter);
    }
    showWorkingFolder();
    HPRIM_Activer(*form, false);
    open("premier.rtf");
    ASSERT_TRUE(file_SAVE(*form).filed);
    open("second.rtf");
    // The switch is set off again after the second open, before the second filing.
    HPRIM_Activer(*form, false);
    ASSERT_TRUE(file_SAVE(*form).filed);
    // The listing is sorted, so "(1).PDF" comes before ".PDF".
    EXPECT_EQ(filesIn(archives() + kPatient), QStringList({kPdf + "(1).PDF", kPdf + ".PDF", kFilename + ".RTF"}));
    EXPECT_TRUE(home.read("courrier/ARCHIVES/" + kPatient + '/' + kFilename + ".RTF").contains("second"));
}

// With HPRIM on, the second filing gets "(1)" on its HPRIM file, and the same counter is applied
// to the RTF copy, so both RTF copies stay.
TEST_F(FilingTest, directModeCounterReachesTheRtfCopy)
{
    for (const char *file : {"premier.rtf", "second.rtf"})
        addLetter(dupont(file));
    showWorkingFolder();
    open("premier.rtf");
    ASSERT_TRUE(file_SAVE(*form).filed);
    open("second.rtf");
    const SaveResult second = file_SAVE(*form);
    EXPECT_EQ(second.hprimPath, hprim() + kFilename + "(1).HPR");
    EXPECT_EQ(filesIn(archives() + kPatient), QStringList({kFilename + "(1).RTF", kFilename + ".RTF"}));
}

// Without a patient the command only explains why it cannot run. After HPRIM_BuildFileName the
// first confirmation is refused and nothing is created; the second is accepted and the folder is
// made.
TEST_F(FilingTest, createThePatientFolderOnRequest)
{
    Crerledossierpatient1(*form);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Le patient n'est pas défini !\r\n\r\nImpossible de créer son dossier sans son nom"}));

    addLetter(dupont());
    showWorkingFolder();
    open(dupont().file);
    HPRIM_BuildFileName(*form);
    dialogs.clear();
    dialogs.confirmAnswers = {false, true};
    Crerledossierpatient1(*form);
    EXPECT_FALSE(QFileInfo::exists(archives() + kPatient));
    Crerledossierpatient1(*form);
    EXPECT_TRUE(QFileInfo(archives() + kPatient).isDir());
    EXPECT_EQ(dialogs.texts().first(), "Créer ce dossier ?\r\n\r\n\"" + kPatient + '"');
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Dossier créé"));
}

TEST_F(FilingTest, copySelectedDocumentsToTheDesktop)
{
    for (const char *file : {"a.rtf", "b.rtf", "c.rtf", "d.rtf"})
        addLetter(dupont(file));
    shell.desktop = home.file("Bureau/");
    home.write("Bureau/b.rtf", "mien");
    showWorkingFolder();
    DocumentList &list = form->JvFileListBox1;
    // Rows 0, 1 and 3 are a, b and d.
    for (const int row : {0, 1, 3})
        list.setSelected(row, true);

    CopiersurleBureau1(*form);

    // c, which was not selected, is not copied.
    EXPECT_EQ(filesIn(shell.desktop), QStringList({"a.rtf", "b.rtf", "d.rtf"}));
    // The file already on the desktop keeps its own content, and the other copies are byte copies.
    EXPECT_EQ(home.read("Bureau/b.rtf"), QByteArray("mien"));
    EXPECT_EQ(home.read("Bureau/d.rtf"), home.read("courrier/d.rtf"));
    // Every selection is cleared after copying.
    for (int row = 0; row < list.count(); ++row)
        EXPECT_FALSE(list.isSelected(row));
}

TEST_F(FilingTest, saveButtonCaption)
{
    form->COMBONOM.setText("DUPONT");
    form->COMBO_PRENOM.setText("Marie");
    // The caption uses the age label's text as it stands.
    form->lbl_AGe.setText("40 ans");
    form->COMBO_TitreCourt.setText("ECHO"); // a change of the box runs the caption
    EXPECT_EQ(form->btn_SAVE.text(), QStringLiteral("Enregistrer pour :\r\nDUPONT Marie\r\n40 ans => ECHO"));
    EXPECT_TRUE(form->btn_SAVE_Bold.value());
}

TEST_F(FilingTest, archivesThatCannotTakeFilesStopTheFilingBeforeAnythingIsWritten)
{
    addLetter(dupont());
    showWorkingFolder();
    open(dupont().file);
    home.write("pas_un_dossier", "x");
    // The archives path names a plain file, so no folder can be made inside it.
    form->DOSSIER.Archives = home.file("pas_un_dossier/");

    const SaveResult result = file_SAVE(*form);

    // The filing fails with a message about the archives folder before any HPRIM file is written,
    // and the document stays in the working folder.
    EXPECT_FALSE(result.filed);
    EXPECT_TRUE(result.failure.startsWith("Le dossier des archives")) << result.failure.toStdString();
    EXPECT_TRUE(home.exists("courrier/" + dupont().file));
    EXPECT_TRUE(filesIn(hprim()).isEmpty());
    EXPECT_TRUE(dialogs.shown.last().text.endsWith("le document reste dans le dossier de travail."));
}
