/*
 * Checks the HPRIM filing. This covers building three names from the header values, filling the
 * header and captions from a loaded letter, and writing the HPRIM file directly or through the
 * save dialog. It also covers the commands for the extension, line twelve and the filing light.
 * The fixture loads real letters from a temporary home and confirms their identity in the fields,
 * so these tests follow only the filing path. Direct saves never overwrite and add a counter,
 * while dialog saves follow the chosen folder and remember it in the settings.
 */
#include "filing/filing_fixture.h"
#include "filing/hprim.h"
#include "filing/safe_name.h"
#include "support/errors.h"

#include <QFile>

using namespace velmora;
using namespace velmora::test;

namespace {

// Gives empty bytes when the file cannot be opened, so a missing file fails the comparison that
// follows.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(HprimNames, fromTheHeaderValues)
{
    struct Row
    {
        const char *name;
        QString nom, prenom, ddn, date, labo;
        // The patient name joins surname, first name and birth date; the file name adds the short
        // title and the letter date in brackets; the pdf name leads with the date reversed to
        // yyyy-MM-dd.
        QString patient, filename, pdf;
    };
    // With a two-digit year the date stays in the file name but is not reversed in the pdf name.
    // Path separators and the characters : * ? " < > | become underscores one for one, and a name
    // of dots only becomes underscores in the patient name.
    const Row rows[] = {
        {"complete", "DUPONT", "Marie", "12/05/1980", "23/09/2020", "ECHO", "DUPONT Marie 12-05-1980",
         "DUPONT Marie (12-05-1980) ECHO [23-09-2020]", "2020-09-23 ECHO [DUPONT Marie 12-05-1980]"},
        {"no birth date", "DUPONT", "Marie", "", "23/09/2020", "ECHO", "DUPONT Marie",
         "DUPONT Marie () ECHO [23-09-2020]", "2020-09-23 ECHO [DUPONT Marie ]"},
        {"no document date", "DUPONT", "Marie", "12/05/1980", "", "ECHO", "DUPONT Marie 12-05-1980",
         "DUPONT Marie (12-05-1980) ECHO []", "ECHO [DUPONT Marie 12-05-1980]"},
        {"short year: no reversed date", "DUPONT", "Marie", "12/05/1980", "23/09/20", "ECHO",
         "DUPONT Marie 12-05-1980", "DUPONT Marie (12-05-1980) ECHO [23-09-20]", "ECHO [DUPONT Marie 12-05-1980]"},
        {"inner blanks kept", "LE GALL", "JEAN PIERRE", "", "", "", "LE GALL JEAN PIERRE",
         "LE GALL JEAN PIERRE ()  []", "[LE GALL JEAN PIERRE ]"},
        {"separators never leave the folder", "../../etc", "x/y", "", "", "A\\B", ".._.._etc x_y",
         ".._.._etc x_y () A_B []", "A_B [.._.._etc x_y ]"},
        {"a name of dots only", "..", "", "", "", "", "__", "..  ()  []", "[..  ]"},
        {"characters a Windows share refuses", "O'NEIL:*?", "Ana\"<>|", "", "", "", "O'NEIL___ Ana____",
         "O'NEIL___ Ana____ ()  []", "[O'NEIL___ Ana____ ]"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const HprimNames names = buildHprimNames(row.nom, row.prenom, row.ddn, row.date, row.labo);
        EXPECT_EQ(names.patient, row.patient);
        EXPECT_EQ(names.filename, row.filename);
        EXPECT_EQ(names.pdf, row.pdf);
    }
    // Control characters such as a tab and DEL are replaced too.
    EXPECT_EQ(safeFileName(QStringLiteral("a\tb\x7f")), QStringLiteral("a_b_"));
}

TEST_F(FilingTest, headerBuildFillsEnteteTheViewAndTheCaptions)
{
    Letter letter = dupont();
    // Without a birth date the file name keeps empty parentheses, and the pdf window's caption
    // shows the pdf beside the letter.
    letter.ddn.clear();
    letter.pdf = true;
    addLetter(letter);
    showWorkingFolder();
    open(letter.file);
    HPRIM_BuildFileName(*form);

    EXPECT_EQ(form->ENTETE.Filename, QStringLiteral("DUPONT Marie () ECHO [23-09-2020]"));
    EXPECT_EQ(form->ENTETE.DDN, QString()); // the field shows its blank mask
    EXPECT_EQ(form->PANEL_DOC.text(), form->ENTETE.Filename);
    EXPECT_EQ(form->pdfWindow.Lbl_PAT.text(), form->ENTETE.Filename);
    EXPECT_EQ(form->pdfWindow.Caption.text(), form->FILE_PDF);
    EXPECT_EQ(form->PANEL_ENTETEHPRIM_Caption.text(), QStringLiteral("[Entête HPRIM ] => DOSSIER : ") + hprim());
    const HprimHeader &header = form->Listbox_HPRIM;
    // The header has thirteen lines, and its seventh, the birth-date line, is empty here.
    EXPECT_EQ(header.lines(), QStringList({"ECHO", "DUPONT", "Marie", "4", "5", "6", "", "8", "9", "23/09/2020",
                                           "ECHOGRAPHIE PELVIENNE", "VELMORA 2", "3"}));
    EXPECT_TRUE(header.isChecked(2) && header.isChecked(3) && header.isChecked(10));
    EXPECT_FALSE(header.isChecked(7) || header.isChecked(1) || header.isChecked(11));
}

TEST_F(FilingTest, directModeWritesTheFileByteForByte)
{
    Letter letter = dupont();
    letter.prenom = QStringLiteral("Hélène");
    // A character the code page cannot hold, and a body ending with an empty line.
    letter.body = QStringLiteral("Échographie : utérus normal → RAS\r\n\r\n");
    addLetter(letter);
    showWorkingFolder();
    open(letter.file);
    HPRIM_BuildFileName(*form);
    QString written;
    ASSERT_TRUE(Sauve_HPR(*form, &written));

    // The written name is the header's file name with the .HPR extension, in the HPRIM folder.
    EXPECT_EQ(written, hprim() + QStringLiteral("DUPONT Hélène (12-05-1980) ECHO [23-09-2020].HPR"));
    // The header lines come first, then the view's text, with CRLF line ends and one byte per
    // accented letter; the arrow, which the code page cannot hold, becomes a question mark.
    const QByteArray expected = "ECHO\r\nDUPONT\r\nH\xe9l\xe8ne\r\n4\r\n5\r\n6\r\n12/05/1980\r\n8\r\n9\r\n23/09/2020\r\n"
                                "ECHOGRAPHIE PELVIENNE\r\nVELMORA 2\r\n3\r\n"
                                // The letter's text, as the document view holds it.
                                "ECHOGRAPHIE PELVIENNE\r\nBrest, le 23/09/2020\r\n\r\n"
                                "Madame DUPONT H\xe9l\xe8ne, n\xe9" "e le 12/05/1980\r\n\r\n"
                                "\xc9" "chographie : ut\xe9rus normal ? RAS\r\n\r\n";
    EXPECT_EQ(readAll(written), expected);
    EXPECT_EQ(filesIn(hprim()).size(), 1) << "no temporary file left beside it";
}

TEST_F(FilingTest, directModeNeverReplacesAFile)
{
    addLetter(dupont());
    showWorkingFolder();
    open(dupont().file);
    HPRIM_BuildFileName(*form);
    const QString base = form->ENTETE.Filename;
    home.write("hprim/" + base + ".HPR", "premier");
    home.write("hprim/" + base + "(1).hpr", "second"); // found whatever its letter case

    QString written;
    // Existing names count in any letter case, so the first free counter is (2), and the header's
    // file name takes that counter too.
    ASSERT_TRUE(Sauve_HPR(*form, &written));
    EXPECT_EQ(written, hprim() + base + "(2).HPR");
    EXPECT_EQ(form->ENTETE.Filename, base + "(2)");
    EXPECT_EQ(home.read("hprim/" + base + ".HPR"), QByteArray("premier"));
    EXPECT_EQ(home.read("hprim/" + base + "(1).hpr"), QByteArray("second"));
}

TEST_F(FilingTest, dialogModeProposesAFreeNameAndFollowsTheChosenFolder)
{
    addLetter(dupont());
    showWorkingFolder();
    open(dupont().file);
    form->chk_ConfirmHprim_FileSave.setChecked(true);
    HPRIM_BuildFileName(*form);
    const QString base = form->ENTETE.Filename;
    home.write("hprim/" + base + ".HPR", "ancien");
    QDir().mkpath(home.file("autre"));
    // Typed without an extension: the dialog's default extension is added.
    dialogs.chooserAnswers = {home.file("autre/choisi")};

    // The dialog opens on the first free name, (1) here, while the header keeps its name without
    // the counter. The typed name gets .HPR, and its folder becomes the HPRIM folder in both the
    // form and the settings.
    ASSERT_TRUE(Sauve_HPR(*form));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("CONFIRMEZ/MODIFIEZ LE DOSSIER HPRIM !!!"));
    EXPECT_EQ(dialogs.shown[0].text, hprim() + base + "(1).HPR");
    EXPECT_EQ(form->ENTETE.Filename, base) << "the proposal's counter stays out of the name";
    EXPECT_TRUE(home.exists("autre/choisi.HPR"));
    EXPECT_EQ(form->DOSSIER.Hprim, home.file("autre/"));
    EXPECT_EQ(Ini_ReadString("FICHIERS", "CHEMIN_HPRIM", "", form->FICHIER_INI), home.file("autre/"));

    // The next direct save writes into the new folder.
    form->chk_ConfirmHprim_FileSave.setChecked(false);
    QString written;
    ASSERT_TRUE(Sauve_HPR(*form, &written));
    EXPECT_EQ(written, home.file("autre/") + base + ".HPR");
}

TEST_F(FilingTest, dialogModeCancelledOrUnwritable)
{
    addLetter(dupont());
    showWorkingFolder();
    open(dupont().file);
    form->chk_ConfirmHprim_FileSave.setChecked(true);
    HPRIM_BuildFileName(*form);

    // With no answer queued, the dialog counts as cancelled: a warning is shown and nothing is
    // written.
    EXPECT_FALSE(Sauve_HPR(*form));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Enregistrement Hprim Annulé"));
    EXPECT_EQ(dialogs.kinds().last(), QStringLiteral("Avertissement"));
    EXPECT_TRUE(filesIn(hprim()).isEmpty());

    dialogs.chooserAnswers = {home.file("absent/dossier/x.HPR")};
    // A chosen folder that does not exist raises VelmoraError and is not created.
    EXPECT_THROW(Sauve_HPR(*form), VelmoraError);
    EXPECT_FALSE(QFileInfo::exists(home.file("absent")));
}

TEST_F(FilingTest, extensionAndLineTwelveCommands)
{
    addLetter(dupont());
    showWorkingFolder();
    open(dupont().file);
    dialogs.inputAnswers = {"TXT", "Dr MARTIN"};
    // The two commands ask in this order and store their answers in the settings, and line twelve
    // of the header changes at once.
    ChangerlextensiondesfichiersHPRIMHPR1(*form);
    SaisieMEdL12(*form);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("SAISIE"));
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("CORRESPONDANT"));
    EXPECT_EQ(Ini_ReadString("FICHIERS", "HPRIM_EXT", "", form->FICHIER_INI), QStringLiteral("TXT"));
    EXPECT_EQ(Ini_ReadString("FICHIERS", "LIGNE12", "", form->FICHIER_INI), QStringLiteral("Dr MARTIN"));
    EXPECT_EQ(form->Listbox_HPRIM.line(12), QStringLiteral("Dr MARTIN"));

    HPRIM_BuildFileName(*form);
    QString written;
    ASSERT_TRUE(Sauve_HPR(*form, &written));
    EXPECT_TRUE(written.endsWith("[23-09-2020].TXT"));
    // The typed line replaces the twelfth header line, just before the last one.
    EXPECT_TRUE(readAll(written).contains("\r\nDr MARTIN\r\n3\r\n"));

    // Cancelled: nothing changes.
    dialogs.inputAnswers = {QString()};
    // An empty answer leaves the extension as it was.
    ChangerlextensiondesfichiersHPRIMHPR1(*form);
    EXPECT_EQ(form->ENTETE.Ext, QStringLiteral("TXT"));
}

TEST_F(FilingTest, hprimFilingLightToggles)
{
    // The light starts lit; each click flips it and changes its hint.
    EXPECT_TRUE(form->LED_HPR.isLit());
    EXPECT_EQ(form->LED_HPR_Hint.text(), QStringLiteral("Active ou annule l'enregistrement HPRIM (mode APIMAIL direct)"));
    ASSERT_TRUE(form->runAction("LED_HPRClick"));
    EXPECT_FALSE(form->LED_HPR.isLit());
    EXPECT_EQ(form->LED_HPR_Hint.text(), QStringLiteral("1 = Enregistrement HPRIM désactivé !"));
    form->runAction("LED_HPRClick");
    EXPECT_EQ(form->LED_HPR_Hint.text(), QStringLiteral("0 = Enregistrement HPRIM Activé !"));
}

TEST_F(FilingTest, aDateChangeRebuildsTheHeader)
{
    // Setting the fields alone, with no build command, rebuilds the header's patient name and its
    // birth-date line.
    form->COMBONOM.setText("DUPONT");
    form->COMBO_PRENOM.setText("Marie");
    form->DDN.setText("12/05/1980");
    EXPECT_EQ(form->ENTETE.Patient, QStringLiteral("DUPONT Marie 12-05-1980"));
    EXPECT_EQ(form->Listbox_HPRIM.line(7), QStringLiteral("12/05/1980"));
}
