// Selecting and copying text in the PDF window with the mouse and the keys, on real PDFs: the demo
// twin, two pages of text, and a scan with no text at all. Words are found through the document's
// own text and bounds, then mapped to the screen by the view, so no pixel position is assumed.
#include "desktopfixture.h"

#include "ui/pdfpageview.h"
#include "ui/unit_pdf.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace velmora;
using namespace velmora::test;

namespace {

// Path to the demo letter's PDF in the source tree; the tests on it rely on its first page holding
// identityLine and the words they click.
QString demoTwin()
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/courrier/2020-09-23 echo DUPONT.pdf");
}

// Joins a file name onto the PDF fixtures folder; the name must carry its own extension.
QString fixture(const QString &name)
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/pdf/") + name;
}

// One whole line of the demo PDF's first page, with its comma and blanks; the triple click and the
// two-line drag compare against it exactly.
const QString identityLine = QStringLiteral("Madame DUPONT Marie, née le 12/05/1980");

// Where a text lies on a page of the view's document, and the mouse gestures over it.
class PdfGestures
{
public:
    // Keeps a reference to the view, so the view must outlive this object; in PdfSelectionTest it
    // is declared after the view and therefore built after it.
    explicit PdfGestures(PdfPageView &view) : m_view(view) {}

    // The bounds of the first occurrence of `text` on the page, in page points.
    QRectF bounds(int page, const QString &text) const
    {
        QPdfDocument *document = m_view.document();
        // Finds the text by its character index in the page's whole text, so only its first
        // occurrence is ever measured.
        const int at = document->getAllText(page).text().indexOf(text);
        // An absent text records a failure here but does not stop the test.
        EXPECT_GE(at, 0) << text.toStdString();
        // Asks the document for the selection covering exactly text.size() characters from that
        // index and keeps only its bounding box, still in page points.
        return document->getSelectionAtIndex(page, at, int(text.size())).boundingRectangle();
    }
    // A point just inside the start or the end of the text, on its middle line.
    QPoint startOf(int page, const QString &text, qreal outside = -1) const
    {
        // With the default outside of -1, the x is box.left() + 1, one point inside the first
        // letter; a positive value such as 20 puts the point 20 points left of it, in the margin.
        const QRectF box = bounds(page, text);
        return m_view.mapToViewport(page, QPointF(box.left() - outside, box.center().y())).toPoint();
    }
    QPoint endOf(int page, const QString &text, qreal outside = -1) const
    {
        // Mirrors startOf: right + outside, so -1 lands one point inside the last letter and 30
        // lands 30 points beyond it.
        const QRectF box = bounds(page, text);
        return m_view.mapToViewport(page, QPointF(box.right() + outside, box.center().y())).toPoint();
    }
    QPoint middleOf(int page, const QString &text) const
    {
        // The centre of the text's box, so a click lands on the word itself rather than at an
        // edge.
        return m_view.mapToViewport(page, bounds(page, text).center()).toPoint();
    }

    // Coordinates are viewport coordinates, which is what mapToViewport returns, so events go to
    // the viewport rather than the scroll area.
    void press(QPoint at) { QTest::mousePress(m_view.viewport(), Qt::LeftButton, {}, at); }
    void moveAndRelease(QPoint to)
    {
        QTest::mouseMove(m_view.viewport(), to);
        QTest::mouseRelease(m_view.viewport(), Qt::LeftButton, {}, to);
    }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        // A move halfway between gives the view a motion event before the final one; when from
        // equals to, every event lands on one point, which is a plain click.
        QTest::mouseMove(m_view.viewport(), (from + to) / 2);
        moveAndRelease(to);
    }

private:
    PdfPageView &m_view;
};

class PdfSelectionTest : public ::testing::Test
{
protected:
    // Declaration order matters: the document is built before the view and the gestures after it,
    // and they are destroyed in reverse.
    QPdfDocument document;
    PdfPageView view;
    PdfGestures gestures{view};

    // The clipboard is shared by the whole process, so clearing it lets each test's clipboard
    // check see only what that test copied.
    void SetUp() override { QGuiApplication::clipboard()->clear(); }

    void open(const QString &path, QSize size = QSize(640, 900))
    {
        // An ASSERT in this helper ends only the helper; the caller goes on after a failed load.
        ASSERT_EQ(document.load(path), QPdfDocument::Error::None) << path.toStdString();
        view.setDocument(&document);
        view.resize(size);
        view.show();
        // Waiting for exposure gives the view its real size before any page is mapped to the
        // screen or painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
};

TEST_F(PdfSelectionTest, doubleClickSelectsAWordAndTripleClickItsLine)
{
    open(demoTwin());
    struct Row
    {
        const char *name;
        QString clicked;
        int clicks;
        QString selected;
    };
    // Each row: the word clicked at its centre, the click count and the text expected; three
    // clicks are sent as a double click followed by one click on the same point.
    const Row rows[] = {
        {"surname", "DUPONT", 2, "DUPONT"},
        {"first name without its comma", "Marie", 2, "Marie"},
        {"date with its slashes", "12/05/1980", 2, "12/05/1980"},
        {"apostrophe inside a word", "l'hypocondre", 2, "l'hypocondre"},
        {"hyphen between blanks", "-", 2, "-"},
        {"line", "DUPONT", 3, identityLine},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for every row so the previous row's selection cannot satisfy this one.
        view.clearSelection();
        const QPoint at = gestures.middleOf(0, row.clicked);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
        if (row.clicks == 3)
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(view.selectedText(), row.selected);
    }
}

TEST_F(PdfSelectionTest, dragSelectsFromCaretToCaretAcrossLinesInEitherDirection)
{
    open(demoTwin());
    // Lines of a selection come back joined by "\r\n".
    const QString twoLines = "ECHOGRAPHIE ABDOMINALE\r\n" + identityLine;
    struct Row
    {
        const char *name;
        QPoint from;
        QPoint to;
        QString selected;
    };
    // Left of a line's first letter is its start; right of its last, its end.
    const Row rows[] = {
        {"inside a word's ends", gestures.startOf(0, "DUPONT"), gestures.endOf(0, "DUPONT"), "DUPONT"},
        {"two lines from the margins", gestures.startOf(0, "ECHOGRAPHIE", 20), gestures.endOf(0, "12/05/1980", 30),
         twoLines},
        {"two lines backwards", gestures.endOf(0, "12/05/1980", 30), gestures.startOf(0, "ECHOGRAPHIE", 20), twoLines},
        {"a click without a drag", gestures.middleOf(0, "DUPONT"), gestures.middleOf(0, "DUPONT"), ""},
    };
    // No clearing between rows: each press starts a new selection, and the click row expecting ""
    // shows that a press without motion leaves nothing selected.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        gestures.drag(row.from, row.to);
        EXPECT_EQ(view.selectedText(), row.selected);
        // hasSelection must agree with whether the text is empty, including after the click.
        EXPECT_EQ(view.hasSelection(), !row.selected.isEmpty());
    }
}

TEST_F(PdfSelectionTest, dragGoesOnIntoTheNextPageAfterScrolling)
{
    open(fixture("deux-pages.pdf"), QSize(400, 500));
    // The press is held on the first page while the pages are scrolled under it.
    gestures.press(gestures.startOf(0, "Fin"));
    // The wheel or the bar moves the pages under the held button.
    view.verticalScrollBar()->setValue(view.pageRect(1).top() + view.verticalScrollBar()->value() - 40);
    // pageRect is in viewport coordinates, so the scroll above puts page 1's top 40 pixels below
    // the viewport's top; e.g. value 0 and top 620 give value 580. The end of the second page's
    // word must then be on screen for the release to land on it.
    ASSERT_TRUE(view.viewport()->rect().contains(gestures.endOf(1, "Début")));
    gestures.moveAndRelease(gestures.endOf(1, "Début"));
    // The selection runs from the press on page 0 across the page break to the release on page 1.
    EXPECT_EQ(view.selectedText(), "Fin de la première page\r\nDébut");

    // Select all covers every line of both pages, still joined by "\r\n".
    view.selectAll();
    EXPECT_EQ(view.selectedText(), "Compte rendu de consultation\r\nMadame MARTIN Claire\r\nFin de la première page\r\n"
                                   "Début de la seconde page\r\nDocteur Alain MERCIER");
}

TEST_F(PdfSelectionTest, rightClickOffersCopierWhichCopiesTheSelection)
{
    open(demoTwin());
    // Runs the menu that a right click opens, then closes it.
    const auto rightClick = [this](const std::function<void(QMenu &)> &inMenu) {
        bool shown = false;
        QTimer::singleShot(0, &view, [&] {
            QMenu *menu = view.findChild<QMenu *>();
            ASSERT_NE(menu, nullptr);
            shown = true;
            inMenu(*menu);
            menu->close();
        });
        const QPoint at = gestures.middleOf(0, "DUPONT");
        // The event carries the viewport position and its global equivalent, as a real right click
        // does.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &event);
        EXPECT_TRUE(shown);
    };
    // Looks the action up by its exact visible text; nullptr when absent, hence the ASSERT before
    // each use.
    const auto copier = [](QMenu &menu) {
        const QList<QAction *> actions = menu.actions();
        const auto found = std::find_if(actions.begin(), actions.end(), [](QAction *a) { return a->text() == "Copier"; });
        return found == actions.end() ? nullptr : *found;
    };

    rightClick([&](QMenu &menu) {
        // With nothing selected the entry is still listed, only disabled.
        ASSERT_NE(copier(menu), nullptr);
        EXPECT_FALSE(copier(menu)->isEnabled());
    });
    gestures.drag(gestures.startOf(0, "Marie"), gestures.endOf(0, "Marie"));
    rightClick([&](QMenu &menu) {
        ASSERT_NE(copier(menu), nullptr);
        EXPECT_TRUE(copier(menu)->isEnabled());
        // Triggering the entry copies the selection; the clipboard was cleared in SetUp, so the
        // check below proves this copy.
        copier(menu)->trigger();
    });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Marie");
    // The right click kept the selection.
    EXPECT_EQ(view.selectedText(), "Marie");
}

TEST_F(PdfSelectionTest, pageKeysScrollAndPagesFollowTheWidth)
{
    // A 500-wide window fits a tall page to the width, so the scroll range exceeds two windows;
    // the assert below guards that room.
    open(fixture("deux-pages.pdf"), QSize(500, 400));
    QScrollBar *bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 2 * bar->pageStep());
    // How far each key moves the pages: a line, about a window, to an end.
    enum class Move { Line, Window, ToTop, ToBottom };
    struct Row
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int sign;
        Move move;
    };
    const Row rows[] = {
        {"Down", Qt::Key_Down, {}, 1, Move::Line},
        {"PageDown", Qt::Key_PageDown, {}, 1, Move::Window},
        {"Up", Qt::Key_Up, {}, -1, Move::Line},
        {"PageUp", Qt::Key_PageUp, {}, -1, Move::Window},
        {"End", Qt::Key_End, {}, 1, Move::ToBottom},
        {"Home", Qt::Key_Home, {}, -1, Move::ToTop},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1, Move::ToBottom},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, -1, Move::ToTop},
    };
    // Starting one window down leaves room for Up and PageUp; the rows then go down a line, down a
    // window, back up a line and a window, before End and Home.
    bar->setValue(bar->pageStep());
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int before = bar->value();
        QTest::keyClick(&view, row.key, row.modifiers);
        // Distance in the key's own direction; e.g. Up from 850 to 830 gives (830 - 850) * -1 =
        // 20.
        const int moved = (bar->value() - before) * row.sign;
        switch (row.move) {
        case Move::Line:
            EXPECT_GT(moved, 0);
            // A line step is under a quarter of a window; with a page step of 400, a window step
            // must be between 300 and 400.
            EXPECT_LT(moved, bar->pageStep() / 4);
            break;
        case Move::Window:
            EXPECT_GE(moved, bar->pageStep() * 3 / 4);
            EXPECT_LE(moved, bar->pageStep());
            break;
        case Move::ToTop:
            EXPECT_EQ(bar->value(), 0);
            break;
        case Move::ToBottom:
            EXPECT_EQ(bar->value(), bar->maximum());
            break;
        }
    }

    // Fitted to the width, at any width; the page at the top keeps its place in the window.
    for (const int width : {300, 900}) {
        SCOPED_TRACE(width);
        // Scrolls until page 0's top sits half a page above the viewport top; e.g. top -100 and
        // height 700 add 250, leaving the top at -350.
        bar->setValue(bar->value() + view.pageRect(0).top() + view.pageRect(0).height() / 2);
        // After the resize the page is fitted to the new width, and the same point of it, its
        // middle, must stay at the window's top.
        view.resize(width, 400);
        const QRect page = view.pageRect(0);
        EXPECT_GT(page.width(), view.viewport()->width() * 9 / 10);
        EXPECT_LE(page.width(), view.viewport()->width());
        // Two pixels of slack for rounding after the page is scaled.
        EXPECT_NEAR(page.top(), -page.height() / 2, 2);
    }
}

TEST_F(PdfSelectionTest, onlyThePagesInViewAreRendered)
{
    open(fixture("deux-pages.pdf"), QSize(500, 300));
    // Repaint paints at once, so the cache holds the pages drawn for the first window.
    view.viewport()->repaint();
    EXPECT_EQ(view.cachedPageCount(), 1);
    QTest::keyClick(&view, Qt::Key_End);
    view.viewport()->repaint();
    // The last page is added and the first stays cached, giving two.
    EXPECT_EQ(view.cachedPageCount(), 2);
}

TEST_F(PdfSelectionTest, aNewDocumentDropsTheSelection)
{
    open(demoTwin());
    view.selectAll();
    ASSERT_TRUE(view.hasSelection());
    // Closing the document empties the view: no selection and no page geometry.
    document.close();
    EXPECT_FALSE(view.hasSelection());
    EXPECT_EQ(view.pageRect(0), QRect());
    // Reloading the same document object gives the view new pages without a second setDocument,
    // and no selection comes back.
    ASSERT_EQ(document.load(fixture("deux-pages.pdf")), QPdfDocument::Error::None);
    EXPECT_FALSE(view.hasSelection());
    EXPECT_FALSE(view.pageRect(1).isEmpty());
}

// The same gestures in the PDF window itself, as the user copies a name from it.
class PdfWindowSelectionTest : public ::testing::Test, public DesktopFixture
{
protected:
    TForm_PDF &showPdf(const QString &path)
    {
        start();
        TForm_PDF &pdf = windows->pdf();
        form->pdfWindow.showPdf(path);
        pdf.resize(700, 900);
        // EXPECT rather than ASSERT because this helper returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&pdf));
        return pdf;
    }
};

TEST_F(PdfWindowSelectionTest, aDragOverTheSurnameAndCtrlCPutExactlyItOnTheClipboard)
{
    // The letter is copied into the test home and opened from there, not from the source tree.
    copyDemoLetter("2020-09-23 echo DUPONT.pdf");
    TForm_PDF &pdf = showPdf(home.file("2020-09-23 echo DUPONT.pdf"));
    // Cleared after the window opens, so the empty check below concerns the drag alone.
    QGuiApplication::clipboard()->clear();
    PdfPageView &view = *pdf.viewer();
    // The gestures read text from the view's document, which must be the one the window shows.
    ASSERT_EQ(view.document(), pdf.document());
    PdfGestures gestures(view);

    gestures.drag(gestures.startOf(0, "DUPONT"), gestures.endOf(0, "DUPONT"));
    // A drag alone copies nothing; only Ctrl+C does.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "DUPONT");
    // A PDF with text raises no status notice.
    EXPECT_TRUE(pdf.statusBar()->currentMessage().isEmpty());
}

TEST_F(PdfWindowSelectionTest, aScanSaysItsTextCannotBeSelected)
{
    TForm_PDF &pdf = showPdf(fixture("scan.pdf"));
    PdfPageView &view = *pdf.viewer();
    ASSERT_EQ(pdf.document()->pageCount(), 1);
    const QString notice = "Ce PDF ne contient pas de texte sélectionnable (document numérisé)";

    // The page's centre in viewport coordinates; the drag goes 80 right and 40 down from it.
    const QPoint middle = view.pageRect(0).center();
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, middle);
    QTest::mouseMove(view.viewport(), middle + QPoint(80, 40));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, middle + QPoint(80, 40));
    EXPECT_EQ(pdf.statusBar()->currentMessage(), notice);
    EXPECT_FALSE(view.hasSelection());

    // Cleared so the check after Ctrl+A proves that key raises the notice again.
    pdf.statusBar()->clearMessage();
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pdf.statusBar()->currentMessage(), notice);
    EXPECT_FALSE(view.hasSelection());
}

} // namespace
