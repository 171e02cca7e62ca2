/*
 * Tests Document: line splitting and position lookup, UTF-16 selection clamping, find and
 * replaceAll with case and whole-word options, highlight ranges that move and split as text is
 * edited, RTF round trips and file loading, and view-option signals. Each test builds its own
 * Document and sets its text with setText. QSignalSpy is used where the number of notifications
 * matters. The two formats below let an equality check on a range show which format the range
 * carries.
 */
#include "support/document.h"

#include "support/errors.h"
#include "support/rtf_reader.h"
#include "testsupport/temphome.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// The two formats differ in every field, so a split range can only equal one of them; kMagic has
// the same values as the format the RTF reader test expects from its Tahoma run.
const HighlightFormat kMagic{u"Tahoma"_qs, 14, 0x800000, true, false, false, 0x00FFFF};
const HighlightFormat kOther{u"Arial"_qs, 10, kAutoColor, false, true, true, 0xC0C0C0};

} // namespace

TEST(Document, splitsLinesAtLineBreaksOfAnyKind)
{
    Document doc;
    // \r\n, a lone \r and \n each count as one break; the trailing \n leaves an empty fourth line.
    doc.setText(u"Madame DURAND\r\nMarie\rnée le 12/05/1987\n"_qs);
    EXPECT_EQ(doc.text(), u"Madame DURAND\nMarie\nnée le 12/05/1987\n"_qs);
    EXPECT_EQ(doc.lines(), (QStringList{u"Madame DURAND"_qs, u"Marie"_qs, u"née le 12/05/1987"_qs, QString()}));
    EXPECT_EQ(doc.lineCount(), 4);
    EXPECT_EQ(doc.line(2), u"née le 12/05/1987"_qs);
    EXPECT_EQ(doc.line(4), QString());
    EXPECT_EQ(doc.line(-1), QString());
    EXPECT_EQ(doc.lineStart(1), 14);
    EXPECT_EQ(doc.lineLength(1), 5);

    struct Row
    {
        qsizetype position;
        qsizetype line;
    };
    for (const Row row : {Row{0, 0}, Row{13, 0}, Row{14, 1}, Row{19, 1}, Row{20, 2}, Row{38, 3}, Row{99, 3}}) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(doc.lineOfPosition(row.position), row.line);
    }

    doc.setText(QString());
    EXPECT_EQ(doc.lineCount(), 0);
    EXPECT_EQ(doc.lineOfPosition(0), 0);
}

TEST(Document, selectionIsClampedAndCountsUtf16Units)
{
    Document doc;
    doc.setText(u"Montant : 25 € 😀 x"_qs);
    // "Montant : 25 " is 13 units, so € sits at 13 and takes one unit; the caret lands at the
    // selection end, 14.
    doc.select(13, 1);
    EXPECT_EQ(doc.selectedText(), u"€"_qs);
    EXPECT_EQ(doc.selectedText().at(0).unicode(), 8364);
    EXPECT_EQ(doc.caret(), 14);
    // The emoji is a surrogate pair, the two units at 15 and 16.
    doc.select(15, 2);
    EXPECT_EQ(doc.selectedText(), u"😀"_qs);
    // A length running past the end is cut to the text size, 19.
    doc.select(17, 100);
    EXPECT_EQ(doc.selectionEnd(), doc.text().size());
    // A negative caret clamps to 0 and collapses the selection.
    doc.setCaret(-4);
    EXPECT_EQ(doc.caret(), 0);
    EXPECT_FALSE(doc.hasSelection());
}

TEST(Document, findHonoursCaseAndWholeWord)
{
    Document doc;
    // "NÉE" starts at 21 and the date after it at 28; inside "112.05.19870" the same date starts
    // at 8 with a digit on each side; "Madame_X" sits before the lone "Madame" at 56.
    doc.setText(u"Née le 112.05.19870, NÉE le 12.05.1987 ; né_e, Madame_X Madame"_qs);
    using F = Document::FindOption;
    struct Row
    {
        const char *name;
        QString needle;
        qsizetype from;
        Document::FindOptions options;
        qsizetype found;
    };
    // With NoOptions "née" matches "NÉE", so case and accents are both ignored; with MatchCase
    // "née" matches nothing, because "Née" and "NÉE" are capitalised and "né_e" has an underscore.
    const Row rows[] = {
        {"case ignored, accents folded too", u"née"_qs, 1, F::NoOptions, 21},
        {"match case", u"née"_qs, 0, F::MatchCase, -1},
        {"match case found", u"NÉE"_qs, 0, F::MatchCase, 21},
        {"whole word refuses digits around", u"12.05.1987"_qs, 0, F::WholeWord, 28},
        {"plain search takes the inner digits", u"12.05.1987"_qs, 0, F::NoOptions, 8},
        {"underscore belongs to the word", u"Madame"_qs, 0, F::WholeWord, 56},
        {"a needle ending in a blank asks nothing of what follows", u"le "_qs, 0, F::WholeWord, 4},
        {"start past the end", u"Madame"_qs, 200, F::NoOptions, -1},
        {"empty needle", QString(), 0, F::NoOptions, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(doc.find(row.needle, row.from, row.options), row.found);
    }
}

TEST(Document, replaceAllNeverSearchesItsOwnReplacement)
{
    Document doc;
    doc.setText(u"a-a a"_qs);
    QSignalSpy text(&doc, &Document::textChanged);
    // busyChanged goes true and then false once around the whole replacement, while textChanged
    // fires only once.
    QSignalSpy busy(&doc, &Document::busyChanged);
    // Each "a" of the original is replaced once, 3 in all, and the inserted "aa" is never searched
    // again.
    EXPECT_EQ(doc.replaceAll(u"a"_qs, u"aa"_qs), 3);
    EXPECT_EQ(doc.text(), u"aa-aa aa"_qs);
    EXPECT_EQ(text.count(), 1);
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    // The caret ends after the last replacement; "aa-aa aa" is 8 units long.
    EXPECT_EQ(doc.caret(), 8);

    // The end of a replacement is what precedes the next occurrence for the whole-word test.
    doc.setText(u"b b "_qs);
    // After the first "b " becomes "xa", the second "b " follows "a", a word character, so it is
    // left.
    EXPECT_EQ(doc.replaceAll(u"b "_qs, u"xa"_qs, Document::WholeWord), 1);
    EXPECT_EQ(doc.text(), u"xab "_qs);
    // Cleared so the following check sees only what the empty and absent needles emit.
    text.clear();

    EXPECT_EQ(doc.replaceAll(QString(), u"x"_qs), 0);
    EXPECT_EQ(doc.replaceAll(u"zz"_qs, u"x"_qs), 0);
    EXPECT_EQ(text.count(), 0); // nothing replaced, nothing announced
}

TEST(Document, replaceAllPutsCivilitiesAtLineStartsWithCaseIgnored)
{
    Document doc;
    doc.setText(u"Objet : madame DURAND, Madame"_qs);
    // "madame" matches because case is ignored by default, and the \r\n in the replacement is
    // stored as \n, which gives 3 lines.
    EXPECT_EQ(doc.replaceAll(u"Madame"_qs, u"\r\nMadame"_qs, Document::WholeWord), 2);
    EXPECT_EQ(doc.text(), u"Objet : \nMadame DURAND, \nMadame"_qs);
    EXPECT_EQ(doc.lineCount(), 3);
}

TEST(Document, highlightsFollowTheTextAndReplacementsTakeTheirFormat)
{
    Document doc;
    doc.setText(u"Concerne : Madame DURAND Marie\nSuite"_qs);
    // "Concerne : " is 11 units, so the highlight starts at 11.
    doc.select(11, 19); // "Madame DURAND Marie"
    QSignalSpy spy(&doc, &Document::highlightsChanged);
    doc.highlightSelection(kMagic);
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(doc.highlights().size(), 1);

    doc.replaceAll(u" :"_qs, u":"_qs); // before the highlight: it moves back by one
    EXPECT_EQ(doc.highlights()[0].start, 10);
    doc.replaceAll(u"DURAND"_qs, u"DURAND-LE GALL"_qs); // inside: it grows
    // "DURAND-LE GALL" is 8 units longer than "DURAND", so 19 + 8 gives 27.
    EXPECT_EQ(doc.highlights()[0].length, 27);
    EXPECT_EQ(doc.text().mid(doc.highlights()[0].start, doc.highlights()[0].length), u"Madame DURAND-LE GALL Marie"_qs);

    doc.select(17, 6); // "DURAND": a second format over part of the first splits it
    doc.highlightSelection(kOther);
    ASSERT_EQ(doc.highlights().size(), 3);
    EXPECT_EQ(doc.highlights()[0], (HighlightRange{10, 7, kMagic}));
    EXPECT_EQ(doc.highlights()[1], (HighlightRange{17, 6, kOther}));
    // 10 + 7 is 17 and 17 + 6 is 23; the rest of the original 27 units is 27 - 7 - 6 = 14.
    EXPECT_EQ(doc.highlights()[2], (HighlightRange{23, 14, kMagic}));

    doc.select(10, 13); // replacing "Madame DURAND" takes the format of its first character
    // The 13 units from 10 to 23 become 5, all in kMagic; the kMagic tail moves from 23 back to
    // 15.
    doc.replaceSelection(u"Mme X"_qs);
    // The two kMagic ranges touch but stay separate ranges.
    ASSERT_EQ(doc.highlights().size(), 2);
    EXPECT_EQ(doc.highlights()[0], (HighlightRange{10, 5, kMagic}));
    EXPECT_EQ(doc.highlights()[1], (HighlightRange{15, 14, kMagic}));

    doc.setText(u"autre"_qs);
    // setText drops every highlight.
    EXPECT_TRUE(doc.highlights().isEmpty());
}

TEST(Document, roundTripsTextAndHighlightThroughRtf)
{
    Document doc;
    // The text mixes RTF specials (braces, backslash, tab), characters of code page 1252,
    // characters outside it, an astral emoji and a no-break space.
    doc.setText(u"Brest, le 8 décembre 2020\n\tNom : {DUPONT} \\ Prénom : Marie\n"
                u"Œuvre 25 € – NGUYỄN Thị Ánh 中文 😀 ŁUKASZ\u00A0x\n\nfin\n"_qs);
    doc.select(doc.find(u"NGUYỄN"_qs, 0), 16);
    doc.highlightSelection(kMagic);
    doc.select(0, 5);
    doc.highlightSelection(kOther);

    const QByteArray rtf = doc.toRtf();
    // Every byte is below 0x80 because characters outside ASCII are escaped.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit text";
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("d\\'e9cembre"));
    EXPECT_TRUE(rtf.contains("\\u20013?"));
    EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?"));

    Document back;
    back.loadRtf(rtf);
    EXPECT_EQ(back.text(), doc.text());
    EXPECT_EQ(back.highlights(), doc.highlights());
}

TEST(Document, savesAndLoadsRtfFiles)
{
    test::TempHome home;
    Document doc;
    doc.setText(u"Madame DURAND Éloïse"_qs);
    doc.saveRtfFile(home.file(u"lettre.rtf"_qs));
    Document back;
    QSignalSpy spy(&back, &Document::textChanged);
    // A successful load announces the new text exactly once.
    back.loadRtfFile(home.file(u"lettre.rtf"_qs));
    EXPECT_EQ(back.text(), doc.text());
    EXPECT_EQ(spy.count(), 1);

    try {
        // A missing file throws VelmoraError, whose message begins with the French text checked
        // below.
        back.loadRtfFile(home.file(u"absent.rtf"_qs));
        FAIL() << "no failure for a missing file";
    } catch (const VelmoraError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Impossible de lire le fichier "_qs)) << e.what();
    }
    EXPECT_EQ(back.text(), doc.text()); // a failed load leaves the view as it was
}

TEST(Document, viewOptionsNotifyOnlyOnChange)
{
    Document doc;
    QSignalSpy wrap(&doc, &Document::wordWrapChanged);
    QSignalSpy align(&doc, &Document::alignLeftChanged);
    doc.setWordWrap(true);
    // Setting the same value again emits nothing.
    doc.setWordWrap(true);
    doc.setAlignLeft(true);
    EXPECT_EQ(wrap.count(), 1);
    EXPECT_EQ(align.count(), 1);
    EXPECT_TRUE(doc.wordWrap());
    // Left alignment appears in the RTF as \ql on each \pard.
    EXPECT_TRUE(doc.toRtf().contains("\\pard\\ql"));
}
