/*
 * Checks the text helpers: Windows-1252 conversion, decoding guided by a byte order mark and
 * encoding back, splitting on any line end, ASCII-only case folding and trimming of blanks and
 * control characters.
 */
#include "support/text.h"
#include "testsupport/printers.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(Text, windows1252RoundTripsEveryDefinedByte)
{
    QByteArray all;
    // All 256 byte values, so that the round trip below covers the whole table.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = text::fromWindows1252(all);
    EXPECT_EQ(decoded[0x80], QChar(0x20AC));  // €
    EXPECT_EQ(decoded[0x9C], QChar(0x0153));  // œ
    EXPECT_EQ(decoded[0xE9], QChar(0x00E9));  // é
    EXPECT_EQ(text::toWindows1252(decoded), all);
}

TEST(Text, windows1252ReplacesWhatItCannotHold)
{
    // A character Windows-1252 cannot hold becomes '?', while œ maps to 0x9C as in the decode test
    // above.
    EXPECT_EQ(text::toWindows1252(QStringLiteral("a\u4E2Db\u0153")), QByteArray("a?b\x9C"));
}

TEST(Text, decodeFollowsByteOrderMarks)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
        text::Encoding encoding;
    };
    const QString expected = QStringLiteral("Zoé");
    // The same text is stored four ways. decode must find the encoding from the leading marks, or
    // use Windows-1252 when there are none, and encode with that encoding must give back the exact
    // bytes, mark included.
    const Row rows[] = {
        {"ansi", QByteArray("Zo\xE9"), text::Encoding::Windows1252},
        {"utf8", QByteArray("\xEF\xBB\xBFZo\xC3\xA9"), text::Encoding::Utf8Bom},
        {"utf16le", QByteArray("\xFF\xFEZ\0o\0\xE9\0", 8), text::Encoding::Utf16LeBom},
        {"utf16be", QByteArray("\xFE\xFF\0Z\0o\0\xE9", 8), text::Encoding::Utf16BeBom},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const text::DecodedText d = text::decode(row.bytes);
        EXPECT_EQ(d.text, expected);
        EXPECT_EQ(d.encoding, row.encoding);
        EXPECT_EQ(text::encode(d.text, d.encoding), row.bytes);
    }
}

TEST(Text, splitLinesAcceptsEveryLineEnd)
{
    EXPECT_EQ(text::splitLines(QStringLiteral("a\r\nb\rc\nd")), (QStringList{"a", "b", "c", "d"}));
    // A final line end adds no empty line, so "a\r\n\r\n" gives "a" and one empty line, and
    // joinCrLf ends every line with CRLF to restore it.
    EXPECT_EQ(text::splitLines(QStringLiteral("a\r\n\r\n")), (QStringList{"a", ""}));
    EXPECT_EQ(text::splitLines(QString()), QStringList());
    EXPECT_EQ(text::joinCrLf({"a", ""}), QStringLiteral("a\r\n\r\n"));
}

TEST(Text, caseFoldingTouchesOnlyAtoZ)
{
    // Only the letters a to z change case, so the é stays as it is.
    EXPECT_EQ(text::upperAZ(QStringLiteral("léa dupont-é")), QStringLiteral("LéA DUPONT-é"));
    EXPECT_EQ(text::lowerAZ(QStringLiteral("ÉLODIE")), QStringLiteral("Élodie"));
    EXPECT_TRUE(text::equalsNoCaseAZ(QStringLiteral("Liste_Villes"), QStringLiteral("LISTE_VILLES")));
    EXPECT_FALSE(text::equalsNoCaseAZ(QStringLiteral("é"), QStringLiteral("É")));
}

TEST(Text, trimsRemoveBlanksAndControls)
{
    const QString s = QStringLiteral("\t\x01 Nom : DUPONT \r\n");
    EXPECT_EQ(text::trim(s), QStringLiteral("Nom : DUPONT"));
    EXPECT_EQ(text::trimLeft(s), QStringLiteral("Nom : DUPONT \r\n"));
    EXPECT_EQ(text::trimRight(s), QStringLiteral("\t\x01 Nom : DUPONT"));
    // A non-breaking space is not a blank for these trims.
    EXPECT_EQ(text::trim(QStringLiteral("\u00A0x")), QStringLiteral("\u00A0x"));
}
