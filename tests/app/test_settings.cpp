/*
 * Checks how the form loads and saves its per-user settings file. The cases are: defaults on an
 * empty home, the order and content of a save, hand-written sections surviving a save, and folder
 * fallbacks. Also covered are error reports from the loading components and from closing, the
 * files each window reads its geometry from, and the notes file. Each test builds forms over fake
 * dialogs, a fake shell and a clock fixed at a known date in a temporary home.
 */
#include "app/lifecycle.h"
#include "app/settings.h"
#include "form/unit1.h"
#include "support/errors.h"
#include "support/tk32_ini.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    // Fixed at 23/09/2020 10:15, so dates written by the form, such as the first-use date, are
    // known in advance.
    FixedClock clock{QDateTime(QDate(2020, 9, 23), QTime(10, 15))};

    // The per-user file; velmora.INI in the same home is the default file, read before a user is
    // known.
    QString userIni() const { return home.file("velmora@tester.INI"); }
};

} // namespace

TEST_F(SettingsTest, firstStartOnAnEmptyHome)
{
    TForm1 form(dialogs, shell, clock);
    // The work area sets the first-use split: 1600 wide gives two windows of 800 side by side,
    // both 900 high.
    form.workArea = QRect(0, 0, 1600, 900);
    Form1_Show(form);

    EXPECT_EQ(form.FICHIER_INI, userIni());
    EXPECT_FALSE(home.exists("velmora@tester.INI")); // nothing written before a save
    EXPECT_TRUE(QFileInfo(home.file("LISTES")).isDir());
    EXPECT_TRUE(QFileInfo(home.file("ARCHIVES")).isDir());
    // With no setting, the working and HPRIM folders are the home itself; archives and lists are
    // subfolders ending in a separator.
    EXPECT_EQ(form.DOSSIER.RTF, home.path());
    EXPECT_EQ(form.DOSSIER.Hprim, home.path());
    EXPECT_EQ(form.DOSSIER.Archives, home.file("ARCHIVES/"));
    EXPECT_EQ(form.DOSSIER.Listes, home.file("LISTES/"));
    EXPECT_EQ(form.DIR_RTF.text(), home.path());
    EXPECT_EQ(form.DIR_DATA.text(), home.file("ARCHIVES/"));
    EXPECT_EQ(form.ENTETE.Ext, QStringLiteral("HPR"));
    EXPECT_EQ(form.ENTETE.CORRES, QStringLiteral("VELMORA 2"));
    EXPECT_EQ(form.btn_DATE.text(), QStringLiteral("23/09/2020"));
    // Moite-Moite on first use.
    EXPECT_EQ(form.Form1.geometry, QRect(0, 0, 800, 900));
    EXPECT_EQ(form.Form_PDF.geometry, QRect(800, 0, 800, 900));
    const HighlightFont &font = form.highlight;
    EXPECT_EQ(font.name, QStringLiteral("Tahoma"));
    EXPECT_EQ(font.size, 14);
    // Colours are compared as the raw integers the form holds.
    EXPECT_EQ(font.color, 8388608);
    EXPECT_TRUE(font.bold);
    EXPECT_FALSE(font.italic || font.underline);
    EXPECT_EQ(font.backColor, 65535);
    EXPECT_FALSE(form.debugWindowVisible.value());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(SettingsTest, saveWritesEveryKeyAndASecondLoadReadsThemBack)
{
    {
        TForm1 form(dialogs, shell, clock);
        INI_GET(form);
        form.chk_ModeDebug.setChecked(true);
        form.chk_AffDir.setChecked(false);
        form.chk_PDF_AffBtn.setChecked(false);
        form.PANEL_LEFT.setValue(412);
        form.ListBox_CIV_Height.setValue(77);
        form.Edit_MASK.setText("CR*");
        form.ENTETE.Ext = "TXT";
        form.Form1.geometry = QRect(5, 6, 700, 500);
        // The first form goes out of scope before the file is read back and a second form loads
        // it.
        INI_SAVE(form);
    }
    const QString text = QString::fromLatin1(home.read("velmora@tester.INI"));
    // Every key of the table, in the order the save writes them.
    const QStringList expectedOrder = {
        "[velmora]", "Form1=5:6:700:500", "Form_PDF=", "PREMIERE UTILISATION=23/09/2020", "[CASES_A_COCHER]",
        "chk_PDF_AffBtn=0", "chk_AffDir=0", "chk_ModeDebug=1", "chk_OpenHPRIM=0", "[VIEW]", "PANEL_LEFT=412",
        "PANEL_ENTETEHPRIM=", "LISTBOX_DDN=", "ListBox_CIV=77", "ListBox_PDF=", "[FICHIERS]", "CHEMIN_HPRIM=",
        "CHEMIN_RTF=", "CHEMIN_ARCHIVES=", "HPRIM_EXT=TXT", "RTF_MASQUE=CR*"};
    qsizetype at = 0;
    for (const QString &piece : expectedOrder) {
        // Each piece is searched from where the previous one was found, so a key written before
        // its predecessor is not found. A missing piece leaves the position unchanged, so the
        // later checks still run.
        const qsizetype found = text.indexOf(piece, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << piece.toStdString();
        if (found >= 0)
            at = found;
    }
    // The section holds 22 keys, more than the four checked for order above.
    EXPECT_EQ(Ini_ReadSection("CASES_A_COCHER", userIni()).size(), 22);
    // Every line ends in CR LF, so two LF characters in a row can only come from a line ended with
    // a bare LF.
    EXPECT_FALSE(text.contains("\n\n")) << "CR LF only";

    TForm1 again(dialogs, shell, clock);
    Form1_Show(again);
    EXPECT_TRUE(again.chk_ModeDebug.isChecked());
    EXPECT_FALSE(again.chk_AffDir.isChecked());
    // The unchecked chk_AffDir hides panel_dir on load, and the checked chk_ModeDebug shows the
    // debug window.
    EXPECT_FALSE(again.panel_dir.value());
    EXPECT_TRUE(again.debugWindowVisible.value());
    EXPECT_FALSE(again.chk_PDF_AffBtn.isChecked());
    EXPECT_EQ(again.PANEL_LEFT.value(), 412);
    EXPECT_EQ(again.ListBox_CIV_Height.value(), 77);
    EXPECT_EQ(again.Edit_MASK.text(), QStringLiteral("CR*"));
    EXPECT_EQ(again.ENTETE.Ext, QStringLiteral("TXT"));
    EXPECT_EQ(again.Form1.geometry, QRect(5, 6, 700, 500)); // no Moite-Moite once used
}

TEST_F(SettingsTest, handEditedFileKeepsItsUnknownSections)
{
    // An unknown section, a blank line, an unknown key in a known section, an empty HPRIM_EXT and
    // a SIZE that is not a number, all present before any load.
    home.write("velmora@tester.INI", "[MES NOTES]\r\nrappel=sauvegarder le vendredi\r\n\r\n[FICHIERS]\r\nHPRIM_EXT=\r\n"
                                     "LIGNE12=CABINET DU PARC\r\n[FONT]\r\nSIZE=douze\r\nNAME=Arial\r\nITALIC=1\r\n");
    TForm1 form(dialogs, shell, clock);
    INI_GET(form);
    EXPECT_EQ(form.ENTETE.Ext, QStringLiteral("HPR")); // present but empty
    EXPECT_EQ(form.ENTETE.CORRES, QStringLiteral("CABINET DU PARC"));
    EXPECT_EQ(form.highlight.size, 14); // not a number: the default
    EXPECT_EQ(form.highlight.name, QStringLiteral("Arial"));
    EXPECT_TRUE(form.highlight.italic);
    INI_SAVE(form);
    const QByteArray after = home.read("velmora@tester.INI");
    // The hand-written opening comes back byte for byte, except that the empty HPRIM_EXT now holds
    // the default.
    EXPECT_TRUE(after.startsWith("[MES NOTES]\r\nrappel=sauvegarder le vendredi\r\n\r\n[FICHIERS]\r\nHPRIM_EXT=HPR\r\n"));
    // SIZE keeps its text although the form used 14.
    EXPECT_TRUE(after.contains("[FONT]\r\nSIZE=douze\r\nNAME=Arial\r\nITALIC=1\r\n"));
}

TEST_F(SettingsTest, folderResolution)
{
    struct Row
    {
        const char *name;
        QString rtf;      // CHEMIN_RTF, "" = missing key
        QString archives; // CHEMIN_ARCHIVES, "-" = missing key
        QString expectedRtf;
        QString expectedArchives;
    };
    const Row rows[] = {
        {"storedWorkingFolder", "courrier/", "-", "courrier/", "courrier/ARCHIVES/"},
        // Run together with "ARCHIVES" the first candidate does not exist; the fallback adds the separator.
        {"workingFolderWithoutSeparator", "courrier", "-", "courrier", "courrier/ARCHIVES/"},
        {"missingWorkingFolderFallsBack", "absent/", "-", "", "ARCHIVES/"},
        {"emptyArchivesIsMissing", "courrier/", "", "courrier/", "courrier/ARCHIVES/"},
        {"existingArchivesKept", "courrier/", "arch", "courrier/", "arch/"},
        {"missingArchivesFallsBack", "courrier/", "absent/", "courrier/", "courrier/ARCHIVES/"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh home for each row: "courrier" and "arch" exist, and every "absent" path does
        // not.
        TempHome h;
        QDir().mkpath(h.file("courrier"));
        QDir().mkpath(h.file("arch"));
        // Stored paths are absolute, made inside this row's home.
        if (!row.rtf.isEmpty())
            Ini_WriteString("FICHIERS", "CHEMIN_RTF", h.file(row.rtf), h.file("velmora@tester.INI"));
        if (row.archives != "-")
            Ini_WriteString("FICHIERS", "CHEMIN_ARCHIVES", row.archives.isEmpty() ? QString() : h.file(row.archives),
                            h.file("velmora@tester.INI"));
        TForm1 form(dialogs, shell, clock);
        INI_GET(form);
        EXPECT_EQ(form.DOSSIER.RTF, h.file(row.expectedRtf));
        EXPECT_EQ(form.DOSSIER.Archives, h.file(row.expectedArchives));
        // Whichever fallback is taken, the archives folder exists after the load.
        EXPECT_TRUE(QFileInfo(form.DOSSIER.Archives).isDir());
    }
}

TEST_F(SettingsTest, componentPassFailureIsReportedAndStep13StillRuns)
{
    TForm1 form(dialogs, shell, clock);
    QStringList ran;
    // Placed at positions 0 to 2, so A, B and C run in that order before the other components.
    form.settingsComponents.prepend({"LISTE_A", [&](TForm1 &) { ran << "A"; }, {}});
    form.settingsComponents.insert(1, {"LISTE_B", [](TForm1 &) { throw VelmoraError("fichier illisible"); }, {}});
    form.settingsComponents.insert(2, {"LISTE_C", [&](TForm1 &) { ran << "C"; }, {}});
    form.afterSettingsComponents = [&](TForm1 &) { ran << "13"; };
    INI_GET(form);
    // B's exception stops C from running but not the step set in afterSettingsComponents.
    EXPECT_EQ(ran, (QStringList{"A", "13"}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("Avertissement"));
    // One warning, whose text holds a source tag, a blank line and then the exception's message.
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("INI_GETExecute : 1578 : Components\r\n\r\nfichier illisible"));
}

TEST_F(SettingsTest, closeFailureIsANonBlockingReport)
{
    TForm1 form(dialogs, shell, clock);
    INI_GET(form);
    // Set after INI_GET, so only the close runs it.
    form.backupRules = [](TForm1 &) { throw VelmoraError("disque plein"); };
    Form1_Close(form);
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The exception becomes one non-blocking report that carries a line and a procedure name.
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("*** Détection d'une erreur non bloquante ***")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("LIGNE:2997")));
    EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("PROCEDURE: unit1")));
}

TEST_F(SettingsTest, reloadClearsStopAutoAndSavingTidiesStatistics)
{
    TForm1 form(dialogs, shell, clock);
    form.STOP_AUTO = true;
    // runAction returns true for a known action; reloading the settings clears STOP_AUTO.
    ASSERT_TRUE(form.runAction("INI_GET"));
    EXPECT_FALSE(form.STOP_AUTO);
    home.write("STATISTIQUE_PRENOMS.LOG", "[2020]\r\nMarie=1\r\n[2021]\r\nPaul=2\r\n");
    ASSERT_TRUE(form.runAction("INI_SAVE"));
    // A statistics file made only of sections is written back unchanged.
    EXPECT_EQ(home.read("STATISTIQUE_PRENOMS.LOG"), QByteArray("[2020]\r\nMarie=1\r\n[2021]\r\nPaul=2\r\n"));
    home.write("STATISTIQUE_PRENOMS.LOG", "x=1\r\n[2020]\r\nMarie=1\r\n");
    form.runAction("INI_SAVE");
    // A key before the first section gets a blank line between it and that section.
    EXPECT_EQ(home.read("STATISTIQUE_PRENOMS.LOG"), QByteArray("x=1\r\n\r\n[2020]\r\nMarie=1\r\n"));
    EXPECT_FALSE(form.runAction("PAS_UNE_ACTION"));
}

TEST_F(SettingsTest, windowsAreCreatedFromTheirOwnSettingsFiles)
{
    // The PDF window reads the default file (no per-user file is known yet), then moves right of
    // the main window; the other windows read the per-user file.
    Ini_WriteString("velmora", "Form_PDF", "100:20:500:600", home.file("velmora.INI"));
    Ini_WriteString("CASES_A_COCHER", "chk_PDF_AffBtn", "0", home.file("velmora.INI"));
    Ini_WriteString("velmora", "Form_PDF", "900:0:300:300", userIni());
    Ini_WriteString("velmora", "form_debug", "10:20:300:400", userIni());
    TForm1 form(dialogs, shell, clock);
    form.Form1.geometry = QRect(0, 0, 640, 800);
    Form1_Create(form);
    // Size and top come from the default file (500 by 600 at y 20), but x becomes 640, the main
    // window's right edge. The per-user 900:0:300:300 is not used at creation.
    EXPECT_EQ(form.Form_PDF.geometry, QRect(640, 20, 500, 600));
    EXPECT_FALSE(form.chk_PDF_AffBtn.isChecked());
    // The debug window reads the per-user file.
    EXPECT_EQ(form.form_debug.geometry, QRect(10, 20, 300, 400));
    EXPECT_TRUE(form.Caption.text().startsWith(QStringLiteral("VELMORA 2.20 | Tessaly ***{:- 2020 | ")));
}

TEST_F(SettingsTest, notesOpenInTheTextEditorOrSayWhyNot)
{
    TForm1 form(dialogs, shell, clock);
    ASSERT_TRUE(form.runAction("Note1"));
    // Notes are handed to the text editor as NOTES_velmora.TXT in the home.
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("editor ") + home.file("NOTES_velmora.TXT")});
    EXPECT_TRUE(dialogs.shown.isEmpty());
    shell.result = Shell::kShellFailed;
    form.runAction("Note1");
    EXPECT_EQ(dialogs.texts(), QStringList{"Erreur ouverture Notes"});
    // Neither run creates the notes file: only the shell is asked to open it.
    EXPECT_FALSE(home.exists("NOTES_velmora.TXT"));
}

TEST_F(SettingsTest, pdfWindowTakesItsPerUserGeometryAtEachShowAndKeepsItAtClose)
{
    TForm1 form(dialogs, shell, clock);
    INI_GET(form);
    // Written after INI_GET, so the geometry checked below can only come from a read done when
    // showPdf runs.
    Ini_WriteString("velmora", "Form_PDF", "700:10:400:500", userIni());
    form.pdfWindow.showPdf(home.file("a.pdf"));
    EXPECT_EQ(form.Form_PDF.geometry, QRect(700, 10, 400, 500));
    EXPECT_EQ(form.pdfWindow.Caption.text(), home.file("a.pdf"));
    form.pdfWindow.noPdf();
    EXPECT_EQ(form.pdfWindow.Caption.text(), QStringLiteral("Pas de PDF"));
    // With no PDF, the caption says so and the viewer is pointed at about:blank.
    EXPECT_EQ(form.pdfWindow.viewerPath.text(), QStringLiteral("about:blank"));
    form.Form_PDF.geometry = QRect(1, 2, 3, 4);
    form.chk_PDF_AffBtn.setChecked(false);
    // Closing writes the current geometry as x:y:w:h, and the button checkbox, to the per-user
    // file.
    form.pdfWindow.close();
    EXPECT_EQ(Ini_ReadString("velmora", "Form_PDF", "", userIni()), QStringLiteral("1:2:3:4"));
    EXPECT_EQ(Ini_ReadString("CASES_A_COCHER", "chk_PDF_AffBtn", "", userIni()), QStringLiteral("0"));
}
