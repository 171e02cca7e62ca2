/*
 * Tests readRtf on short inline RTF and on two fixture files, checking the plain text it gives
 * and, in one test, its highlight ranges. Most cases are rows of name, RTF bytes and expected text
 * passed to expectRows, which traces each row by name. The groups cover code pages, Unicode
 * escapes and their fallback, breaks and special characters, table cells, destinations that are
 * not body text, malformed input, deep nesting and background-coloured runs.
 */
#include "support/rtf_reader.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

struct Row
{
    const char *name;
    // A QByteArray so rows can carry raw 8-bit bytes and, with an explicit length, NUL bytes.
    QByteArray rtf;
    QString text;
};

void expectRows(const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // EXPECT rather than ASSERT, so every row runs even after one fails.
        EXPECT_EQ(readRtf(row.rtf).text, row.text);
    }
}

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(VELMORA_FIXTURES "/rtf/") + QLatin1String(name));
    // A missing fixture is reported by name, and readAll then gives an empty array, which reads as
    // empty text.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

} // namespace

TEST(RtfReader, decodesTheCodePageOfTheDocumentAndOfEachFont)
{
    // Each \'hh byte is decoded in the code page in force: \ansicpg, \pc, \pca or \mac for the
    // document, or the \fcharset or \cpg of the selected font, with \cpg winning over \fcharset;
    // \ansicpg0 falls back to 1252. In the font-charset row the final \'e6 is back in \f0 after
    // the groups close, so it is æ again. \deff1 picks the font for text before any \f and after
    // \plain.
    expectRows({
        {"ansi 1252", R"({\rtf1\ansi\ansicpg1252 DURAND \'c9lo\'efse, \'9cuvre, 10\'80})",
         u"DURAND Éloïse, œuvre, 10€"_qs},
        {"ansicpg 1250", R"({\rtf1\ansi\ansicpg1250 za\'bf\'f3\'b3\'e6 g\'ea\'9cl\'b9})", u"zażółć gęślą"_qs},
        {"ansicpg 1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", u"Привет"_qs},
        {"ansicpg 1253", R"({\rtf1\ansi\ansicpg1253 \'e1\'e2\'e3})", u"αβγ"_qs},
        {"ansicpg 1254", R"({\rtf1\ansi\ansicpg1254 \'fe\'f0\'dd})", u"şğİ"_qs},
        {"ansicpg 1255", R"({\rtf1\ansi\ansicpg1255 \'f9\'ec\'e5\'ed})", u"שלום"_qs},
        {"ansicpg 1256", R"({\rtf1\ansi\ansicpg1256 \'d3\'e1\'c7\'e3})", u"سلام"_qs},
        {"ansicpg 1257", R"({\rtf1\ansi\ansicpg1257 \'e0\'e8\'e6})", u"ąčę"_qs},
        {"ansicpg 1258", R"({\rtf1\ansi\ansicpg1258 Vi\'eat \'d0\'f4ng})", u"Viêt Đông"_qs},
        {"pc (437)", R"({\rtf1\pc \'82t\'82 \'f1\'f2})", u"été ±≥"_qs},
        {"pca (850)", R"({\rtf1\pca \'82t\'82 \'d2\'d3})", u"été ÊË"_qs},
        {"mac (10000)", R"({\rtf1\mac \'8et\'8e \'d2\'d3})", u"été “”"_qs},
        {"ansicpg 10000", R"({\rtf1\ansi\ansicpg10000 \'87})", u"á"_qs},
        {"unknown ansicpg keeps 1252", R"({\rtf1\ansi\ansicpg0 \'e9})", u"é"_qs},
        {"font charset overrides the document",
         R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}{\f2\fcharset204 Arial Cyr;}}\f0 \'e9{\f1 \'e6}{\f2 \'e6}\'e6})",
         u"éćжæ"_qs},
        {"font cpg overrides its charset", R"({\rtf1\ansi{\fonttbl{\f0\fcharset0\cpg1251 Arial;}}\f0 \'e6})", u"ж"_qs},
        {"default font", R"({\rtf1\ansi\deff1{\fonttbl{\f0 A;}{\f1\fcharset161 B;}}\'e1{\plain \'e1}})", u"αα"_qs},
        {"shift-jis font, trail byte written as a letter",
         R"({\rtf1\ansi{\fonttbl{\f0 A;}{\f1\fcharset128 MS Gothic;}}\f1 \'94\'4e\'83\\ \'94N})", u"年ソ 年"_qs},
        {"gb2312 font", R"({\rtf1\ansi{\fonttbl{\f1\fcharset134 SimSun;}}\f1 \'d6\'d0\'ce\'c4})", u"中文"_qs},
        {"utf-8 document", R"({\rtf1\ansi\ansicpg65001 \'c3\'a9t\'c3\'a9})", u"été"_qs},
        {"raw 8-bit bytes in the document's code page", QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\xe9 \xe0 8h}"),
         u"café à 8h"_qs},
        {"symbol font", R"({\rtf1{\fonttbl{\f3\fcharset2 Symbol;}}{\f3 \'61\'6d\'b3\'b1\'b7}})", u"αμ≥±•"_qs},
        {"symbol font as private use", R"({\rtf1{\fonttbl{\f3\fcharset2 Symbol;}}{\f3 \u-3913?}})", u"•"_qs},
    });
}

TEST(RtfReader, readsUnicodeAndSkipsItsFallback)
{
    expectRows({
        {"uc1 default", R"({\rtf1 caf\u233\'e9 \u8364?})", u"café €"_qs},
        {"uc2", R"({\rtf1\uc2 \u24180\'94\'4e x})", u"年 x"_qs},
        {"uc0", R"({\rtf1\uc0\u8220 oui\u8221})", u"“oui”"_qs},
        {"negative value", R"({\rtf1\u-4064?})", QString(QChar(0xF020))},
        {"surrogate pair", R"({\rtf1\u-10179?\u-8704?})", QString::fromUcs4(U"\U0001F600", 1)},
        {"lone surrogates become U+FFFD",
         R"({\rtf1 a\u-10179? b\u-8704? c})", u"a\uFFFD b\uFFFD c"_qs},
        // Back in the outer group one character of fallback applies again: "x" is skipped.
        {"uc is scoped to the group", R"({\rtf1{\uc0\u233}\u233 x})", u"éé"_qs},
        {"fallback skip ends at a group", R"({\rtf1\uc3\u233{b}c})", u"ébc"_qs},
        {"control word counts as one fallback character", R"({\rtf1\u8217\rquote s})", u"’s"_qs},
        {"invalid hex in the fallback", R"({\rtf1 x\u345\'3?x})", u"xřx"_qs},
    });
}

TEST(RtfReader, givesParagraphsTabsAndSpecialCharactersAsTheEditorShowsThem)
{
    // \par and \line both give \n, but the last paragraph mark opens no line: "a\par\par" gives
    // "a\n". Raw CR and LF in the source are dropped, and a backslash before a line end is a
    // paragraph. \_ gives a plain "-", as Document expects. \- and the \'ad byte are dropped.
    // \page and \sect after a \par add no second break. List labels from \listtext and \pntext are
    // kept, while the \*\pn definition is not.
    expectRows({
        {"par and line", R"({\rtf1 a\par b\line c\par})", u"a\nb\nc"_qs},
        {"last paragraph mark opens no line", R"({\rtf1 a\par\par})", u"a\n"_qs},
        {"tab and literal tab", "{\\rtf1 a\\tab b\tc}", u"a\tb\tc"_qs},
        {"source line ends are not text", "{\\rtf1 Ma\r\ndame\r\n\\par}", u"Madame"_qs},
        {"escaped braces and backslash", R"({\rtf1 \{x\}\\})", u"{x}\\"_qs},
        {"quotes and dashes",
         R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote  \endash  \emdash  \bullet})", u"‘a’ “b” – — •"_qs},
        {"non-breaking space and hyphen", R"({\rtf1 8\~h JEAN\_PIERRE})", u"8\u00A0h JEAN-PIERRE"_qs},
        {"optional hyphens are dropped", R"({\rtf1 ost\'e9o\-syn\'adth\'e8se})", u"ostéosynthèse"_qs},
        {"backslash before a line end is a paragraph", "{\\rtf1 a\\\nb}", u"a\nb"_qs},
        {"page and section breaks end the line once", R"({\rtf1 a\page b\par\sect c\par\page})", u"a\nb\nc"_qs},
        {"list label kept", R"({\rtf1{\listtext\pard\plain \u8226\'95\tab}item\par})", u"•\titem"_qs},
        {"old list label kept", R"({\rtf1{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}item})", u"·\titem"_qs},
    });
}

TEST(RtfReader, putsTheCellsOfARowOnOneLine)
{
    // Cells end in a tab, except that the last cell of a row ends in the row's line break, and
    // empty cells still add their tab. \par inside a cell gives \n. Nested cells join the outer
    // row with tabs, while \nonesttables is dropped. In the last row, the text at each nesting
    // level comes out on its own line even where levels are skipped.
    expectRows({
        {"two cells",
         R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl Nom : DUPONT\cell Pr\'e9nom : Marie\cell\row\pard Suite\par})",
         u"Nom : DUPONT\tPrénom : Marie\nSuite"_qs},
        {"empty cells keep their column",
         R"({\rtf1\trowd\pard\intbl\cell b\cell\cell\row\trowd\pard\intbl c\cell\cell d\cell\row})", u"\tb\nc\t\td"_qs},
        {"paragraph inside a cell", R"({\rtf1\pard\intbl a\par b\cell c\cell\row})", u"a\nb\tc"_qs},
        {"nested table rows end inside the outer cell",
         R"({\rtf1\pard\intbl x\cell\pard\intbl\itap2 i1\nestcell i2\nestcell{\*\nesttableprops\trowd\nestrow}{\nonesttables\par}\pard\intbl y\cell\row})",
         u"x\ti1\ti2\ny"_qs},
        {"skipped nesting levels keep their text",
         R"({\rtf1\trowd\cellx5000\pard\intbl\itap2 Before\par\pard\intbl\itap5 Child\nestcell{\*\nesttableprops\trowd\nestrow}\pard\intbl\itap2 After\nestcell{\*\nesttableprops\trowd\nestrow}\pard\intbl\itap1 Outer\cell\row})",
         u"Before\nChild\nAfter\nOuter"_qs},
    });
}

TEST(RtfReader, showsTheBodyOnly)
{
    expectRows({
        {"field result, not instruction",
         R"({\rtf1 le {\field{\*\fldinst { DATE \\@ "d MMMM yyyy" }}{\fldrslt 30 juin 2021}} !})",
         u"le 30 juin 2021 !"_qs},
        {"old field instruction", R"({\rtf1{\field{\fldinst PAGE}{\fldrslt 3}}})", u"3"_qs},
        {"field inside a field result",
         R"({\rtf1 a {\field{\*\fldinst HYPERLINK "#t"}{\fldrslt {\field{\*\fldinst PAGEREF t}{\fldrslt 42}}}} b})",
         u"a 42 b"_qs},
        {"paragraph inside a field result", R"({\rtf1 a {\field{\*\fldinst HYPERLINK "#t"}{\fldrslt x\par y}} b})",
         u"a x\ny b"_qs},
        {"hidden text", R"({\rtf1 a{\v cach\'e9\par}b\v c\v0 d})", u"abd"_qs},
        {"plain ends hidden text", R"({\rtf1\v x\plain y})", u"y"_qs},
        {"headers, footers, footnotes, comments",
         R"({\rtf1{\header H}{\footerl F}a{\super\chftn}{\footnote\pard N}b{\*\atnid X}{\*\annotation{\*\atnref 1}C}c})",
         u"abc"_qs},
        {"info, styles, tables of fonts and colours",
         R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\colortbl;\red1\green2\blue3;}{\fonttbl{\f0 Arial;}}x})",
         u"x"_qs},
        {"unknown starred destination", R"({\rtf1 a{\*\unknownthing b{c}}d})", u"ad"_qs},
        {"unknown plain destination is text", R"({\rtf1 a{\unknownthing b}})", u"ab"_qs},
        {"picture with hex", R"({\rtf1 a{\pict\pngblip 89504e470d0a}b})", u"ab"_qs},
        {"binary data skipped by count", R"({\rtf1 a{\pict\bin6 }{x\}b}c})", u"ac"_qs},
        {"binary count past the end", QByteArray("{\\rtf1 a{\\pict\\bin999 xyz"), u"a"_qs},
        {"binary without a count, then hex", R"({\rtf1 a{\pict\jpegblip\bin ffd8ffe000104a46}b})", u"ab"_qs},
        {"binary bytes and braces in an object's picture",
         QByteArray("{\\rtf1 a{\\object{\\*\\objclass PBrush}{\\result{\\pict\\bin6 \xff\xff}\xff\xff\xff}}}b}"),
         u"ab"_qs},
        {"object shows its result only", R"({\rtf1{\object\objemb{\*\objclass Paint}{\*\objdata 0102}{\result R}}})",
         u"R"_qs},
        {"text box text kept, its fallback drawing not",
         R"({\rtf1 a{\shp{\*\shpinst{\sp{\sn shapeType}{\sv 202}}{\shptxt Boite\par}}{\shprslt{\*\do{\dptxbxtext Boite\par}}}}b})",
         u"aBoite\nb"_qs},
        {"upr keeps the unicode part",
         R"({\rtf1{\upr{\fonttbl{\f0 A;}}{\*\ud{\fonttbl{\f0 A;}}}}{\upr{ansi}{\*\ud{unicode}}}})", u"unicode"_qs},
        {"frames kept in order",
         R"({\rtf1\pard\pvpg\phpg\posx850\posy620\absw5160 Clinique\par\pard\posx6520\posy2960 Brest, le 5\par\pard Corps\par})",
         u"Clinique\nBrest, le 5\nCorps"_qs},
    });
}

TEST(RtfReader, malformedInputGivesWhatItCanAndNeverFails)
{
    expectRows({
        {"empty", QByteArray(), QString()},
        {"not rtf", QByteArray("Madame DURAND"), QString()},
        {"html", QByteArray("<html><body>{\\rtf1 x}</body></html>"), QString()},
        {"only blanks and paragraphs", R"({\rtf1\ansi \par\tab\par})", QString()},
        {"header only", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}})", QString()},
        {"truncated in a group", R"({\rtf1 Hello {\b world)", u"Hello world"_qs},
        {"truncated in a control word", R"({\rtf1 Hello\pa)", u"Hello"_qs},
        {"truncated after a backslash", QByteArray("{\\rtf1 Hello\\"), u"Hello"_qs},
        {"truncated hex", QByteArray("{\\rtf1 a\\'e"), u"a"_qs},
        {"extra closing brace", R"({\rtf1 a}} b})", u"a b"_qs},
        {"byte order mark and blanks before", QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 x}"), u"x"_qs},
        {"nul bytes", QByteArray("{\\rtf1 a\0b}", 11), u"ab"_qs},
        {"huge parameter", R"({\rtf1\fs99999999999999999999 a\u99999999999?b})", u"a\uFFFDb"_qs},
        {"control characters dropped", QByteArray("{\\rtf1 a\\'01\\'07b\\u11?c}"), u"ab\nc"_qs},
    });
}

TEST(RtfReader, deepNestingIsReadWithoutExhaustingTheStack)
{
    // 200000 nested groups around a single word; the text of the innermost group and of the outer
    // group must both come through.
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(200000, '{');
    rtf += "deep";
    rtf += QByteArray(200000, '}');
    rtf += " end}";
    EXPECT_EQ(readRtf(rtf).text, u"deep end"_qs);
}

TEST(RtfReader, reportsBackgroundColouredTextAsHighlights)
{
    // \fs28 is in half-points and so gives size 14. The second group's first space ends
    // \highlight2, and its second space is text.
    const QByteArray rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Tahoma;}}{\colortbl;\red0\green0\blue128;\red255\green255\blue0;}
\fs20 Courrier\par {\f1\fs28\cf1\b\highlight2 Madame DURAND}{\f1\fs28\cf1\b\highlight2  \'c9lo\'efse}\par {\cb2\i x}y\par})";
    const RtfContent c = readRtf(rtf);
    EXPECT_EQ(c.text, u"Courrier\nMadame DURAND Éloïse\nxy"_qs);
    ASSERT_EQ(c.highlights.size(), 2);
    EXPECT_EQ(c.highlights[0].start, 9);
    // "Courrier\n" is 9 units and "Madame DURAND Éloïse" is 20; the two groups carry the same
    // format, so they form one range.
    EXPECT_EQ(c.highlights[0].length, 20); // both groups merged: same look
    const HighlightFormat expected{u"Tahoma"_qs, 14, 0x800000, true, false, false, 0x00FFFF};
    EXPECT_EQ(c.highlights[0].format, expected);
    // 9 + 20 + the \n gives 30, where "x" sits; \cb also counts as a background, and the run keeps
    // the default font \f0.
    EXPECT_EQ(c.highlights[1].start, 30);
    EXPECT_EQ(c.highlights[1].length, 1);
    EXPECT_TRUE(c.highlights[1].format.italic);
    EXPECT_EQ(c.highlights[1].format.fontName, u"Arial"_qs);
}

TEST(RtfReader, readsTheAccentsOfSmallLetters)
{
    // A WordPad fixture with accented letters, a no-break space and a bulleted line.
    EXPECT_EQ(readRtf(fixture("wordpad-accents.rtf")).text,
              u"Quimper, le 3 février 2021\n"
              u"Concerne : Madame DURAND Éloïse née le 12/05/1987\n"
              u"Chère Consœur, la patiente a reçu l’ordonnance à 8\u00A0h.\n"
              u"•\tcoût : 25\u00A0€"_qs);
    // A Word fixture whose table row comes out as tab-separated cells.
    EXPECT_EQ(readRtf(fixture("word-unicode-table.rtf")).text,
              u"Brest, le 8 décembre 2020\n"
              u"Nom : DUPONT\tPrénom : Marie\n"
              u"Née le 12/05/1987\n"
              u"Signature : Dr MaëLLE"_qs);
}
