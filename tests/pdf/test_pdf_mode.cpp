// The PDF select-and-copy mode: what the user copies while the PDF window is active reaches the
// identity fields once, a copied line is analysed, and the commands that serve the PDF.
#include "pdf_fixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

class PdfModeTest : public PdfTest
{
protected:
    // The user comes back into the PDF window, copies `text`, and the next tick takes it.
    void copyInPdfWindow(const QString &text)
    {
        run("Form_PDF.FormActivate");
        clipboard.content = text;
        run("Timer1Timer");
    }
};

TEST_F(PdfModeTest, copiesFillTheBoxesOrAreAnalysedAsALine)
{
    struct Row
    {
        const char *name;
        QStringList copies;
        QString nom;
        QString prenom;
        QString ddn; // empty: the box shows no date
    };
    const Row rows[] = {
        {"words fill the surname, then the first name; a third is ignored", {"DUPONT", "Marie", "Jean"}, "DUPONT",
         "Marie", ""},
        {"an identity line runs the line analysis", {"Mme DUPONT Marie née le 12/05/1980"}, "DUPONT", "Marie",
         "12/05/1980"},
        {"lines ending with CR LF go whole into the surname box", {"DUPONT\r\nMarie"}, "DUPONT\r\nMarie", "", ""},
        {"blanks and line breaks around a word are not kept", {"  DUPONT\r\n"}, "DUPONT", "", ""},
        {"a line after a word fills what the line gives", {"Marie", "Mme DUPONT Marie"}, "DUPONT", "Marie", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        for (const QString &copy : row.copies) {
            copyInPdfWindow(copy);
            // One copy is treated once: the polling waits for the next activation.
            EXPECT_FALSE(form->Timer1.isActive());
            EXPECT_EQ(form->StatusBar1_Panel3.text(), copy);
        }
        EXPECT_EQ(form->COMBONOM.text(), row.nom);
        EXPECT_EQ(form->COMBO_PRENOM.text(), row.prenom);
        EXPECT_EQ(form->DDN.hasDate() ? form->DDN.text() : QString(), row.ddn);
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join(" / ").toStdString();
    }
}

TEST_F(PdfModeTest, theLineAnalysisTakesTheIdentityFromTheCopiedWords)
{
    copyInPdfWindow(QStringLiteral("Mme DUPONT Marie née le 12/05/1980"));
    EXPECT_EQ(form->Identite.NOM, "DUPONT");
    EXPECT_EQ(form->Identite.PRENOM, "Marie");
    EXPECT_EQ(form->Identite.DDN, "12/05/1980");
    EXPECT_EQ(form->MAGIC_LINE.entries(), (QStringList{"Mme", "DUPONT", "Marie", "née", "le", "12/05/1980"}));
    EXPECT_EQ(form->Magic.line, "Mme DUPONT Marie née le 12/05/1980");
    // The date box's change rebuilt the header.
    EXPECT_EQ(form->ENTETE.DDN, "12/05/1980");
    // The focus went on to the birth date, after the surname and the first name.
    EXPECT_EQ(form->ActiveControl.text(), "DDN");
    // The document date is not the analysis's business.
    EXPECT_FALSE(form->DATE.hasDate());
}

TEST_F(PdfModeTest, anInvalidRuleIsReportedAndTheAnalysisGoesOn)
{
    form->EDIT_REGEXMAJ.setText(QStringLiteral("([A-Z"));
    copyInPdfWindow(QStringLiteral("Mme DUPONT Marie née le 12/05/1980"));
    ASSERT_EQ(dialogs.kinds(), QStringList{"Erreur"});
    EXPECT_TRUE(dialogs.shown.at(0).text.startsWith("2874\r\nTregex.Match\r\n"));
    EXPECT_TRUE(form->COMBONOM.text().isEmpty());
    EXPECT_EQ(form->COMBO_PRENOM.text(), "Marie");
    EXPECT_EQ(form->DDN.text(), "12/05/1980");
}

TEST_F(PdfModeTest, onlyTheActivePdfWindowPollsAndItsActivationEmptiesTheClipboard)
{
    // Copied while the PDF window was not active: no polling runs.
    clipboard.content = QStringLiteral("DUPONT");
    EXPECT_FALSE(form->Timer1.isActive());

    run("Form_PDF.FormActivate");
    EXPECT_TRUE(form->Timer1.isActive());
    EXPECT_EQ(form->Timer1.interval(), 1000);
    EXPECT_TRUE(form->JvGradientProgressBar1_Visible.value());
    // The text copied before is gone: the next tick finds nothing to treat.
    EXPECT_TRUE(clipboard.content.isEmpty());
    run("Timer1Timer");
    EXPECT_TRUE(form->COMBONOM.text().isEmpty());
    EXPECT_TRUE(form->Timer1.isActive());

    run("Form_PDF.FormDeactivate");
    EXPECT_FALSE(form->Timer1.isActive());
    EXPECT_FALSE(form->JvGradientProgressBar1_Visible.value());
}

TEST_F(PdfModeTest, theActivityBarCountsTheTicksAndTurnsRoundWhenFull)
{
    run("Form_PDF.FormActivate");
    for (int tick = 1; tick <= 100; ++tick)
        run("Timer1Timer");
    EXPECT_EQ(form->JvGradientProgressBar1.value(), 100);
    EXPECT_FALSE(form->JvGradientProgressBar1_Inverted.value());
    run("Timer1Timer");
    EXPECT_EQ(form->JvGradientProgressBar1.value(), 1);
    EXPECT_TRUE(form->JvGradientProgressBar1_Inverted.value());
    run("Timer1Timer");
    EXPECT_EQ(form->JvGradientProgressBar1.value(), 2);
}

TEST_F(PdfModeTest, openingThePdfNeedsOne)
{
    run("PDF_Open");
    EXPECT_EQ(dialogs.texts(), QStringList{"Pas de _FILE_PDF disponible pour ce document"});
    EXPECT_TRUE(shell.calls.isEmpty());

    home.write("courrier/lettre.pdf", "%PDF-1.4");
    form->FILE_PDF = working() + "lettre.pdf";
    dialogs.clear();
    run("PDF_Open");
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(shell.calls, QStringList{"open " + working() + "lettre.pdf"});
}

TEST_F(PdfModeTest, doubleClickOnAFiledPdfShowsItThenOpensTheLastPatientFolder)
{
    form->ListBox_PDF.setEntries({"/archives/B/b.PDF", "/archives/A/a.PDF"});
    form->ListBox_PDF.setCurrentIndex(1);
    form->DOSSIER.Patient = archives() + "DUPONT Marie 12-05-1980/";
    run("ListBox_PDFDblClick");
    ASSERT_EQ(dialogs.kinds(), QStringList{"Erreur"});
    EXPECT_EQ(dialogs.shown.at(0).text, "/archives/A/a.PDF");
    EXPECT_EQ(shell.calls, QStringList{"open " + archives() + "DUPONT Marie 12-05-1980/"});
}

} // namespace
