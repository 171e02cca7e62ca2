/*
 * Tests the RTF_ helpers on a Document: going to a line, reading the caret's line and column,
 * selecting a line, searching and replacing. QSignalSpy counts the focus and caret-visibility
 * requests that the helpers emit.
 */
#include "support/tk32_rtf.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Three lines; "DURAND" twice.
const QString kLetter = u"Ploemeur, le 12/04/2020\nMadame DURAND Marie née le 12/05/1987\nCopie : DURAND"_qs;

} // namespace

TEST(Tk32Rtf, linesCaretAndColumn)
{
    Document doc;
    doc.setText(kLetter);
    QSignalSpy focus(&doc, &Document::focusRequested);
    QSignalSpy visible(&doc, &Document::caretVisibleRequested);

    // The first line is 23 characters plus its line feed, so the second line starts at 24 and the
    // caret lands at 25. Lines count from 0 and columns from 1, so the column is 25 − 24 + 1 = 2.
    RTF_AllerLigne(doc, 2); // one character after the start of the second line
    EXPECT_EQ(doc.caret(), 25);
    EXPECT_EQ(RTF_LigneCaret(doc), 1);
    EXPECT_EQ(RTF_ColonneCaret(doc), 2);
    EXPECT_EQ(RTF_LigneCourante(doc, -1), u"Madame DURAND Marie née le 12/05/1987"_qs);
    EXPECT_EQ(RTF_LigneCourante(doc, 2), u"Copie : DURAND"_qs);
    // An index past the last line gives an empty string, while -1 gives the caret's line.
    EXPECT_EQ(RTF_LigneCourante(doc, 3), QString());
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(visible.count(), 1);

    RTF_SelectLigne(doc);
    EXPECT_EQ(doc.selectedText(), u"Madame DURAND Marie née le 12/05/1987"_qs);
    EXPECT_EQ(RTF_LigneCaret(doc), 1); // the caret at the end of the selection is still on it

    RTF_Debut(doc);
    EXPECT_EQ(doc.caret(), 0);
    EXPECT_FALSE(doc.hasSelection());
    EXPECT_EQ(RTF_ColonneCaret(doc), 1);

    RTF_AllerLigne(doc, 9);
    EXPECT_EQ(doc.caret(), doc.text().size());
}

TEST(Tk32Rtf, chercheWalksThroughOccurrencesAndStartsAgainAfterAFailure)
{
    Document doc;
    doc.setText(kLetter);
    QSignalSpy focus(&doc, &Document::focusRequested);

    EXPECT_TRUE(RTF_Cherche(doc, u"durand"_qs, false, {}));
    // The second line starts at 24 and "Madame " is 7 characters, so the match is at 31. The
    // search position moves to its end, 31 + 6 = 37, and the lowercase pattern matched because
    // MatchCase was not set.
    EXPECT_EQ(doc.selectionStart(), 31);
    EXPECT_EQ(doc.selectedText(), u"DURAND"_qs);
    EXPECT_EQ(doc.searchPosition(), 37);
    EXPECT_EQ(focus.count(), 1);

    EXPECT_TRUE(RTF_Cherche(doc, u"durand"_qs, true, {}));
    EXPECT_EQ(doc.selectionStart(), 70);
    // Nothing follows 70, so the search position goes back to 0 and the next search starts again
    // from the top.
    EXPECT_FALSE(RTF_Cherche(doc, u"durand"_qs, true, {}));
    EXPECT_EQ(doc.searchPosition(), 0);
    EXPECT_EQ(doc.selectionStart(), 70); // a failed search leaves the selection alone
    EXPECT_TRUE(RTF_Cherche(doc, u"durand"_qs, true, {}));
    EXPECT_EQ(doc.selectionStart(), 31);

    EXPECT_FALSE(RTF_Cherche(doc, u"durand"_qs, false, Document::MatchCase));
    EXPECT_FALSE(RTF_Cherche(doc, QString(), false, {}));
    // Only the three successful searches asked for focus.
    EXPECT_EQ(focus.count(), 3);
}

TEST(Tk32Rtf, remplaceHonoursWholeWordAndNeverLoops)
{
    Document doc;
    doc.setText(u"nés le 12.05.1987, 112.05.19870 et 12.05.1987"_qs);
    EXPECT_EQ(RTF_Remplace(doc, u"12.05.1987"_qs, u"12/05/1987"_qs, Document::WholeWord), 0);
    EXPECT_EQ(doc.text(), u"nés le 12/05/1987, 112.05.19870 et 12/05/1987"_qs);

    doc.setText(u"Dr Jean DUPONT : Dr"_qs);
    // The lowercase pattern also matches "Dr", and the inserted "Dr Dr" is not searched again, so
    // each original word is doubled once.
    RTF_Remplace(doc, u"dr"_qs, u"Dr Dr"_qs, Document::WholeWord);
    EXPECT_EQ(doc.text(), u"Dr Dr Jean DUPONT : Dr Dr"_qs);
    RTF_Remplace(doc, u" :"_qs, u":"_qs, {});
    EXPECT_EQ(doc.text(), u"Dr Dr Jean DUPONT: Dr Dr"_qs);
}
