// The PDF workflow in the real windows on the demo letter and its PDF twin: what is copied in the
// active PDF window reaches the identity fields, the PDF filed alone from the "PDF" button, the
// identity read from a PDF that comes alone, and the archives window.
#include "desktopfixture.h"

#include "support/tk32_ini.h"
#include "ui/pdfpageview.h"
#include "ui/unit_archives.h"
#include "ui/unit_pdf.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Tests drive the program's real windows through DesktopFixture and check what they do. The
// fixture supplies `dialogs` (queued answers and recorded messages), `shell` (recorded calls) and
// `home` (the working folder). PdfModeWindowTest copies the demo files into `home` before
// `start()`. It then finds words on the PDF's first page so that it can send mouse drags and
// clicks to real screen points. ArchivesWindowTest builds three patient folders from copies of the
// demo PDF before the archives window opens, then steers it through its search box. Several checks
// wait on timers with `QTest::qWaitFor` rather than stepping them directly.
const QString kLetter = QStringLiteral("2020-09-23 echo DUPONT.rtf");
const QString kTwin = QStringLiteral("2020-09-23 echo DUPONT.pdf");

// The path is joined at compile time from the VELMORA_SOURCE_DIR macro. This source-tree file is
// both what the tests copy into `home` and the reference for the byte comparison after filing.
QString demoPdf()
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/courrier/2020-09-23 echo DUPONT.pdf");
}

class PdfModeWindowTest : public ::testing::Test, public DesktopFixture
{
protected:
    TForm_PDF &pdf() { return windows->pdf(); }
    // An ASSERT inside a void helper only returns from the helper, so a failed command is reported
    // with its text but the calling test carries on.
    void run(const char *command) { ASSERT_TRUE(form->runAction(QString::fromLatin1(command))) << command; }

    // The demo letter and its twin in the working folder; nothing opens a file browser.
    void startOnDemoLetter()
    {
        copyDemoLetter(kLetter);
        copyDemoLetter(kTwin);
        // The settings file is written before `start()` so that this value is already in place
        // when the program reads its settings.
        home.write("velmora@tester.INI", "[CASES_A_COCHER]\r\nchk_OpenPATIENT=0\r\n");
        start();
        ASSERT_TRUE(pdf().isVisible());
        pdf().resize(700, 900);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pdf()));
    }
    void activatePdfWindow()
    {
        QApplication::setActiveWindow(&pdf());
        // Activating the window must start the clipboard polling within 2000 ms; `qWaitFor`
        // returns false on timeout and fails the assertion.
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->Timer1.isActive(); }, 2000));
    }
    // Where `text` lies on the first page of the window's PDF, in the viewer's coordinates.
    QRectF bounds(const QString &text)
    {
        QPdfDocument *document = pdf().document();
        // Only the first occurrence on page 0 is used. EXPECT rather than ASSERT lets the helper
        // still return a rectangle, so the test goes on after reporting a missing text.
        const int at = int(document->getAllText(0).text().indexOf(text));
        EXPECT_GE(at, 0) << text.toStdString();
        return document->getSelectionAtIndex(0, at, int(text.size())).boundingRectangle();
    }
    // Page coordinates become viewport coordinates, because mouse events go to the viewport widget
    // while key clicks go to the viewer itself.
    QPoint point(QPointF onPage) { return pdf().viewer()->mapToViewport(0, onPage).toPoint(); }
    void copySelection() { QTest::keyClick(pdf().viewer(), Qt::Key_C, Qt::ControlModifier); }
};

TEST_F(PdfModeWindowTest, aSurnameCopiedInTheActivePdfWindowFillsTheEmptySurnameBox)
{
    startOnDemoLetter();
    run("RAZ");
    auto *bar = widget<QProgressBar>("JvGradientProgressBar1");
    EXPECT_FALSE(bar->isVisible());
    // This text is placed before activation, and the check after activation expects the clipboard
    // empty. Text copied earlier must not be taken for a new copy.
    QGuiApplication::clipboard()->setText("copié avant");
    activatePdfWindow();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    PdfPageView *viewer = pdf().viewer();
    const QRectF box = bounds("DUPONT");
    // The drag starts one page unit left of the word and ends one unit right of it, at its
    // vertical middle, so the whole word is selected and nothing more.
    const QPoint from = point(QPointF(box.left() - 1, box.center().y()));
    const QPoint to = point(QPointF(box.right() + 1, box.center().y()));
    QTest::mousePress(viewer->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(viewer->viewport(), to);
    QTest::mouseRelease(viewer->viewport(), Qt::LeftButton, {}, to);
    copySelection();
    ASSERT_EQ(QGuiApplication::clipboard()->text(), "DUPONT");

    // The next tick of the polling takes it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form->COMBONOM.text().isEmpty(); }, 3000));
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "DUPONT");
    EXPECT_TRUE(form->COMBO_PRENOM.text().isEmpty());
    EXPECT_EQ(widget<QLabel>("StatusBar1.Panels[3]")->text(), "DUPONT");
    // Once a surname has been taken, the timer is expected to stop, even while the PDF window
    // stays active.
    EXPECT_FALSE(form->Timer1.isActive());

    // Back in the main window, the polling has stopped and the bar is gone.
    QApplication::setActiveWindow(&main());
    EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->isVisible(); }, 2000));
}

TEST_F(PdfModeWindowTest, aCopiedIdentityLineIsAnalysed)
{
    startOnDemoLetter();
    run("RAZ");
    activatePdfWindow();
    // A triple click takes the whole line.
    const QPoint at = point(bounds("DUPONT").center());
    // A double click followed by a single click at the same spot makes the triple click that
    // selects the whole line.
    QTest::mouseDClick(pdf().viewer()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(pdf().viewer()->viewport(), Qt::LeftButton, {}, at);
    copySelection();
    ASSERT_EQ(QGuiApplication::clipboard()->text(), "Madame DUPONT Marie, née le 12/05/1980");

    // The date is waited for; the surname and first name are then checked without waiting.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->DDN.hasDate(); }, 3000));
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "DUPONT");
    EXPECT_EQ(widget<QComboBox>("COMBO_PRENOM")->currentText(), "Marie");
    EXPECT_EQ(form->DDN.text(), "12/05/1980");
}

TEST_F(PdfModeWindowTest, thePdfButtonFilesThePdfAloneAndSendsItsSourceToTheTrash)
{
    startOnDemoLetter();
    // The typed "Dupont" and "marie" appear in the filed path as "DUPONT Marie", and the date
    // 12/05/1980 as 12-05-1980.
    dialogs.inputAnswers = {"Dupont", "marie", "12/05/1980", "ECHO"};
    dialogs.confirmAnswers = {true};
    QTest::mouseClick(widget<QPushButton>("JvXPButton1"), Qt::LeftButton);

    const QString filed = "ARCHIVES/DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) [ECHO] 23-09-2020.PDF";
    // On failure, the texts of every dialog shown are printed, joined by " | ".
    ASSERT_TRUE(home.exists(filed)) << dialogs.texts().join(" | ").toStdString();
    QFile demo(demoPdf());
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // The filed copy must match the source-tree demo PDF byte for byte.
    EXPECT_EQ(home.read(filed), demo.readAll());
    EXPECT_FALSE(home.exists(kTwin));
    // The shell fake records the call as "trash " followed by the full path.
    EXPECT_TRUE(shell.calls.contains("trash " + home.file(kTwin)));
    // The letter waits in the working folder; the viewer let go of the moved file.
    EXPECT_TRUE(home.exists(kLetter));
    EXPECT_TRUE(pdf().shownFile().isEmpty());
}

TEST_F(PdfModeWindowTest, aPdfThatComesAloneHasItsIdentityProposed)
{
    // A copy under a new name, with no RTF letter beside it, is the only file in the working
    // folder.
    QFile::copy(demoPdf(), home.file("echo seul.pdf"));
    start();
    widget<QTabBar>("TabSet1")->setCurrentIndex(1);
    auto *list = widget<QListView>("JvFileListBox1");
    ASSERT_EQ(list->model()->rowCount(), 1);
    const QRect row = list->visualRect(list->model()->index(0, 0));
    // Clicking the single row alone must fill all three identity fields from the PDF.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());

    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "DUPONT");
    EXPECT_EQ(widget<QComboBox>("COMBO_PRENOM")->currentText(), "Marie");
    EXPECT_EQ(form->DDN.text(), "12/05/1980");
    EXPECT_EQ(pdf().shownFile(), home.file("echo seul.pdf"));
    EXPECT_TRUE(home.exists("echo seul.pdf"));
}

class ArchivesWindowTest : public ::testing::Test, public DesktopFixture
{
protected:
    void SetUp() override
    {
        // The BERNARD folder stays empty, DUPONT gets two PDFs, and DURAND gets one with a
        // lower-case extension.
        QDir().mkpath(home.file("ARCHIVES/BERNARD Luc 01-02-1950"));
        for (const char *file : {"ARCHIVES/DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) [ECHO] 23-09-2020.PDF",
                                 "ARCHIVES/DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) [BIO] 01-10-2020.PDF",
                                 "ARCHIVES/DURAND Paul 03-04-1960/DURAND Paul (03-04-1960) [RADIO] 02-02-2021.pdf"}) {
            QDir().mkpath(QFileInfo(home.file(file)).absolutePath());
            QFile::copy(demoPdf(), home.file(file));
        }
        start();
        // The trailing slash matters here: the window title is this path, in native separators,
        // followed directly by the folder name.
        archives().setFolder(home.file("ARCHIVES/"));
        archives().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&archives()));
    }
    TForm_ARCHIVES &archives() { return windows->archives(); }
    QString currentFolder() { return archives().folderList()->currentItem()->text(); }
    // Clearing the box before typing keeps each search independent of the one before, and Return
    // starts the search.
    void search(const QString &typed)
    {
        QLineEdit *mask = archives().searchEdit();
        mask->setFocus();
        mask->clear();
        QTest::keyClicks(mask, typed);
        QTest::keyClick(mask, Qt::Key_Return);
    }
};

TEST_F(ArchivesWindowTest, theSearchSelectsAPatientFolderAndShowsItsFirstPdf)
{
    EXPECT_EQ(archives().windowTitle(), "Archives PDF");
    // The first folder has no PDF: no viewer.
    EXPECT_EQ(currentFolder(), "BERNARD Luc 01-02-1950");
    EXPECT_FALSE(archives().viewer()->isVisible());

    search("du");
    EXPECT_EQ(currentFolder(), "DUPONT Marie 12-05-1980");
    ASSERT_EQ(archives().fileList()->count(), 2);
    EXPECT_EQ(archives().fileList()->currentRow(), 0);
    // The [BIO] file, copied second, is row 0 and is the one shown, ahead of [ECHO].
    const QString first = home.file("ARCHIVES/DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) [BIO] 01-10-2020.PDF");
    EXPECT_EQ(archives().shownFile(), first);
    EXPECT_TRUE(archives().viewer()->isVisible());
    EXPECT_EQ(archives().viewer()->document()->pageCount(), 1);
    EXPECT_EQ(archives().windowTitle(), QDir::toNativeSeparators(home.file("ARCHIVES/")) + "DUPONT Marie 12-05-1980");

    // Typed characters keep their pattern meaning; a text inside a name only names it.
    search("du.*paul");
    EXPECT_EQ(currentFolder(), "DURAND Paul 03-04-1960");
    EXPECT_EQ(archives().fileList()->count(), 1);
    search("Paul");
    EXPECT_EQ(currentFolder(), "DURAND Paul 03-04-1960");
    EXPECT_TRUE(archives().windowTitle().endsWith("Paul 03-04-1960"));
}

TEST_F(ArchivesWindowTest, shortOrInvalidSearchesChangeNothing)
{
    search("du");
    const QString title = archives().windowTitle();
    struct Row
    {
        const char *name;
        QString typed;
        bool warned;
    };
    const Row rows[] = {{"one character", "b", false}, {"no folder", "zz", false}, {"invalid pattern", "du([", true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Dialogs are cleared for each row, so after the loop they hold only the last row's
        // dialogs. The last row is the invalid pattern, whose warning text is checked at the end.
        dialogs.clear();
        search(row.typed);
        EXPECT_EQ(currentFolder(), "DUPONT Marie 12-05-1980");
        EXPECT_EQ(archives().windowTitle(), title);
        EXPECT_EQ(dialogs.kinds(), row.warned ? QStringList{"Avertissement"} : QStringList{});
    }
    EXPECT_EQ(dialogs.texts().value(0), "Recherche impossible : « du([ » contient un caractère spécial mal placé "
                                        "(parenthèse, crochet, accolade, *, + ou ?).");
}

TEST_F(ArchivesWindowTest, escapeGoesBackToTheSearchAndADoubleClickOpensThePdf)
{
    search("du");
    QListWidget *files = archives().fileList();
    files->setFocus();
    // Escape in the file list leaves the window open, empties the search box and moves focus back
    // to it.
    QTest::keyClick(files, Qt::Key_Escape);
    EXPECT_TRUE(archives().isVisible());
    EXPECT_TRUE(archives().searchEdit()->text().isEmpty());
    EXPECT_TRUE(archives().searchEdit()->hasFocus());

    const QRect second = files->visualItemRect(files->item(1));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(archives().shownFile().endsWith("[ECHO] 23-09-2020.PDF"));
    // A single click only changes the file shown, while a double click asks the shell to open the
    // file by its full path.
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(shell.calls.contains(
        "open " + home.file("ARCHIVES/DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) [ECHO] 23-09-2020.PDF")));

    // The window keeps its place in the user's settings.
    archives().move(120, 80);
    archives().close();
    // Closing stores the window position under Form_ARCHIVES in the user settings, starting
    // "120:80:"; it also releases the shown file.
    EXPECT_TRUE(Ini_ReadString("velmora", "Form_ARCHIVES", "", Ini_UserFile()).startsWith("120:80:"));
    EXPECT_TRUE(archives().shownFile().isEmpty());
}

} // namespace
