// The identity of a PDF that carries text: proposed in the fields, from the same recognition as a
// letter, and never filed without the user.
#include "pdf_fixture.h"

#include "intake/cycle.h"

#include <QFileInfo>

using namespace velmora;
using namespace velmora::test;

namespace {

// The text the fake reader returns as the only page. Its lines are joined by CR LF and hold the
// identity line, the date line and the title that the recognition reads.
const QString kEcho = QStringLiteral("Cabinet de radiologie des Lices\r\n12 place des Lices - 35000 Rennes\r\n\r\n"
                                     "Rennes, le 23 septembre 2020\r\n\r\nECHOGRAPHIE ABDOMINALE\r\n\r\n"
                                     "Madame DUPONT Marie, née le 12/05/1980\r\n\r\n"
                                     "Indication : douleurs de l'hypocondre droit depuis trois semaines.\r\n"
                                     "Conclusion : échographie abdominale normale.\r\n\r\nDocteur Alain MERCIER");

class PdfIdentityTest : public PdfTest
{
protected:
    QString alone() const { return working() + "echo DUPONT.pdf"; }

    void SetUp() override
    {
        PdfTest::SetUp();
        // The file needs only a PDF header; its text comes from pdfReader, keyed by the full path,
        // so the key must equal alone().
        home.write("courrier/echo DUPONT.pdf", "%PDF-1.4");
        pdfReader.pages.insert(alone(), {kEcho});
        // The PDF tab of the document list.
        TabSet1Change(*form, 1);
    }

    void expectIdentity(const QString &nom, const QString &prenom, const QString &ddn)
    {
        EXPECT_EQ(form->COMBONOM.text(), nom);
        EXPECT_EQ(form->COMBO_PRENOM.text(), prenom);
        EXPECT_EQ(form->DDN.value(), ddn);
    }
};

// Both automatic options are on, so the checks below show that a PDF alone is still never filed.
TEST_F(PdfIdentityTest, aPdfAloneHasItsIdentityProposedButNeverFiledAutomatically)
{
    form->chk_FullAuto.setChecked(true);
    form->chk_AutoSave.setChecked(true);
    select("echo DUPONT.pdf");
    run("JvFileListBox1Click");

    expectIdentity("DUPONT", "Marie", "12/05/1980");
    EXPECT_EQ(form->DATE.value(), "23/09/2020");
    // The recognition score this text must reach.
    EXPECT_EQ(form->SCORE, 15);
    EXPECT_EQ(form->FILE_PDF, alone());
    EXPECT_TRUE(form->led_PDF.isLit());
    EXPECT_EQ(form->pdfWindow.viewerPath.text(), alone());
    EXPECT_TRUE(form->JvRichEdit1.text().contains("Madame DUPONT Marie"));
    EXPECT_EQ(form->ComboTITRE.text(), "ECHOGRAPHIE");

    // Saving the view's text (Ctrl+S) never writes over the PDF.
    run("DOC_Save");
    // The bytes on disk are the same after DOC_Save, so the view's text did not overwrite the PDF.
    EXPECT_EQ(home.read("courrier/echo DUPONT.pdf"), "%PDF-1.4");

    // Neither the step nor a later refresh of the list files it: no question, nothing written.
    FileListBox_UPDATE(*form);
    EXPECT_FALSE(dialogs.kinds().contains("Confirmer"));
    EXPECT_TRUE(QFileInfo::exists(alone()));
    EXPECT_TRUE(QDir(home.file("hprim/")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(archives() + "DUPONT Marie 12-05-1980"));
}

TEST_F(PdfIdentityTest, aScanAloneLeavesNothingOfThePreviousLetter)
{
    // Two pages that hold nothing but blanks count as a scan without text, and the identity set
    // just below must be cleared.
    pdfReader.pages.insert(alone(), {"", "  \r\n"});
    form->COMBONOM.setText("MARTIN");
    form->COMBO_PRENOM.setText("Paul");
    form->JvRichEdit1.setText("Monsieur MARTIN Paul");
    select("echo DUPONT.pdf");
    run("JvFileListBox1Click");

    expectIdentity("", "", "");
    EXPECT_EQ(form->SCORE, 0);
    EXPECT_TRUE(form->JvRichEdit1.text().isEmpty());
    EXPECT_TRUE(form->StatusBar1_Panel3.text().startsWith("Ce PDF ne contient pas de texte"));
    EXPECT_FALSE(dialogs.kinds().contains("Informations"));
}

TEST_F(PdfIdentityTest, aPdfWithItsLetterIsReadOnlyWhenTheUserAsks)
{
    // An RTF twin with the same base name; clearing FILE_PDF lets the click decide, and the fields
    // stay empty.
    home.write("courrier/echo DUPONT.rtf", "{\\rtf1 Lettre illisible\\par}");
    select("echo DUPONT.pdf");
    form->FILE_PDF.clear();
    run("JvFileListBox1Click");
    // The PDF tab shows the twin and reads nothing by itself.
    EXPECT_EQ(form->pdfWindow.viewerPath.text(), alone());
    expectIdentity("", "", "");

    // Asked, even with the automatic extraction off.
    form->chk_LMAuto.setChecked(false);
    form->FILE_PDF = alone();
    run("LireIdentitePDF1");
    expectIdentity("DUPONT", "Marie", "12/05/1980");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(PdfIdentityTest, askingWithoutAReadablePdfSaysWhyAndChangesNothing)
{
    form->COMBONOM.setText("MARTIN");
    struct Row
    {
        const char *name;
        QString pdf;
        QString message;
    };
    // A file without a PDF header and not known to the reader is the unreadable case; "scan.pdf"
    // has a single empty page.
    home.write("courrier/abime.pdf", "pas un PDF");
    home.write("courrier/scan.pdf", "%PDF-1.4");
    pdfReader.pages.insert(working() + "scan.pdf", {""});
    const Row rows[] = {
        {"no PDF", "", "Pas de PDF disponible pour ce document"},
        {"unreadable", working() + "abime.pdf", "Ce PDF ne peut pas être lu :\r\n\r\n" + working() + "abime.pdf"},
        {"scanned", working() + "scan.pdf", "Ce PDF ne contient pas de texte (document numérisé) : copiez l'identité "
                                             "depuis la fenêtre PDF ou saisissez-la."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The dialogs are cleared for each row, so each row must show exactly its one message, and
        // "MARTIN" must remain.
        dialogs.clear();
        form->FILE_PDF = row.pdf;
        run("LireIdentitePDF1");
        EXPECT_EQ(dialogs.texts(), QStringList{row.message});
        EXPECT_EQ(form->COMBONOM.text(), "MARTIN");
    }
}

} // namespace
