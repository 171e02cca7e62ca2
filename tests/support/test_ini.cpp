/*
 * Tests the INI helpers and the identity, geometry and string helpers kept beside them. IniTest
 * gives each test its own TempHome with a t.INI path inside it; reads and writes take the file as
 * their last argument, and an empty path means the default settings file in the home. The expected
 * bytes fix the format on disk: CRLF lines, sections and keys compared without case, unknown lines
 * kept in place, and Windows-1252 text unless the file starts with a UTF-16 byte order mark.
 */
#include "support/errors.h"
#include "support/tk32_ini.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::FakeDialogs;
using velmora::test::TempHome;

namespace {
class IniTest : public ::testing::Test
{
protected:
    TempHome home;
    // Path of the test's file; it does not exist until a test writes it.
    QString file() const { return home.file(QStringLiteral("t.INI")); }
};
} // namespace

TEST_F(IniTest, missingFileOrKeyGivesDefaultsAndFirstWriteCreatesFile)
{
    EXPECT_EQ(Ini_ReadString("S", "K", "def", file()), QStringLiteral("def"));
    EXPECT_EQ(Ini_ReadInteger("S", "K", 7, file()), 7);
    Ini_WriteString("FICHIERS", "CHEMIN_RTF", "/data/courrier/", file());
    // The first write creates the file with the section line then the key, each ending in CRLF.
    EXPECT_EQ(home.read("t.INI"), QByteArray("[FICHIERS]\r\nCHEMIN_RTF=/data/courrier/\r\n"));
}

TEST_F(IniTest, namesCompareWithoutCaseAndUnknownLinesSurvive)
{
    // A comment, a line without =, blank lines and other sections are there to check they are
    // written back unchanged.
    home.write("t.INI", "; note de l'utilisateur\r\n[Perso]\r\nmaCle=1\r\n\r\n[fichiers]\r\nhprim_ext = \"TXT\"\r\n"
                        "ligne sans egal\r\n\r\n[Autre]\r\nx=2\r\n");
    EXPECT_EQ(Ini_ReadString("FICHIERS", "HPRIM_EXT", "", file()), QStringLiteral("TXT"));
    Ini_WriteString("FICHIERS", "HPRIM_EXT", "HPR", file());
    Ini_WriteString("FICHIERS", "LIGNE12", "VELMORA 2", file());
    Ini_WriteString("NOUVELLE", "A", "b", file());
    // Traced: HPRIM_EXT is found under [fichiers] without case and rewritten in place with the
    // caller's case and no quotes or spaces; the new LIGNE12 goes after the section's last line,
    // before its blank line; the new section is added at the end.
    EXPECT_EQ(home.read("t.INI"),
              QByteArray("; note de l'utilisateur\r\n[Perso]\r\nmaCle=1\r\n\r\n[fichiers]\r\nHPRIM_EXT=HPR\r\n"
                         "ligne sans egal\r\nLIGNE12=VELMORA 2\r\n\r\n[Autre]\r\nx=2\r\n[NOUVELLE]\r\nA=b\r\n"));
}

TEST_F(IniTest, valuesAreWindows1252AndUtf16FilesStayUtf16)
{
    Ini_WriteString("FICHIERS", "LIGNE12", "Dr Évelyne", file());
    // É is written as the single Windows-1252 byte 0xC9, and reading decodes it back.
    EXPECT_EQ(home.read("t.INI"), QByteArray("[FICHIERS]\r\nLIGNE12=Dr \xC9velyne\r\n"));
    EXPECT_EQ(Ini_ReadString("FICHIERS", "LIGNE12", "", file()), QStringLiteral("Dr Évelyne"));

    // The FF FE mark opens a UTF-16LE file holding [A]; a write keeps the mark, and section and
    // key still match without case.
    home.write("u.INI", QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0", 12));
    Ini_WriteString("A", "k", "é", home.file("u.INI"));
    EXPECT_TRUE(home.read("u.INI").startsWith("\xFF\xFE"));
    EXPECT_EQ(Ini_ReadString("a", "K", "", home.file("u.INI")), QStringLiteral("é"));
}

TEST_F(IniTest, integersAndBooleansReadAsTheyAlwaysWere)
{
    struct Row
    {
        const char *value;
        int expected;
    };
    // Hexadecimal is read with a 0x or $ prefix and spaces are trimmed; values that do not parse,
    // such as abc, an empty string, 12abc or 99999999999, give the default -1.
    const Row rows[] = {{"42", 42},   {" -3 ", -3},   {"0x1F", 31},     {"$10", 16},
                        {"abc", -1},  {"", -1},       {"12abc", -1},    {"0xFFFFFFFF", -1},
                        {"99999999999", -1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        Ini_WriteString("N", "v", QString::fromUtf8(row.value), file());
        EXPECT_EQ(Ini_ReadInteger("N", "v", -1, file()), row.expected);
    }
    // true is stored as 1; a non-zero number such as 2 reads as true, and a word that is not a
    // number gives the default.
    Ini_WriteBool("B", "on", true, file());
    Ini_WriteString("B", "two", "2", file());
    Ini_WriteString("B", "word", "vrai", file());
    EXPECT_TRUE(Ini_ReadBool("B", "on", false, file()));
    EXPECT_TRUE(Ini_ReadBool("B", "two", false, file()));
    EXPECT_FALSE(Ini_ReadBool("B", "word", false, file())); // not a number: the default
    EXPECT_EQ(Ini_ReadString("B", "on", "", file()), QStringLiteral("1"));
}

TEST_F(IniTest, emptyFileNameMeansTheDefaultSettingsFile)
{
    // An empty file name writes velmora.INI in the home, not the user file that Ini_UserFile
    // names.
    Ini_WriteString("S", "K", "v", QString());
    EXPECT_TRUE(home.exists("velmora.INI"));
    EXPECT_FALSE(home.exists("velmora@tester.INI"));
    EXPECT_EQ(Ini_ReadString("S", "K", "", QString()), QStringLiteral("v"));
    EXPECT_EQ(Ini_UserFile(), home.file("velmora@tester.INI"));
}

TEST_F(IniTest, fileIsFoundWhateverTheCaseOfItsName)
{
    // The file exists only with a different case; it is read and then rewritten under that same
    // name, and no second file appears.
    home.write("VELMORA@TESTER.ini", "[A]\r\nk=1\r\n");
    EXPECT_EQ(Ini_ReadInteger("A", "k", 0, Ini_UserFile()), 1);
    Ini_WriteInteger("A", "k", 2, Ini_UserFile());
    EXPECT_EQ(home.read("VELMORA@TESTER.ini"), QByteArray("[A]\r\nk=2\r\n"));
    EXPECT_FALSE(home.exists("velmora@tester.INI"));
}

TEST_F(IniTest, writeIntoAMissingFolderFailsWithAMessage)
{
    // The missing folder is not created, so the write throws.
    EXPECT_THROW(Ini_WriteString("A", "k", "v", home.file("absent/x.INI")), VelmoraError);
}

TEST(IniIdentity, titleAndNames)
{
    TempHome home;
    EXPECT_EQ(Prog_Name(false), QStringLiteral("velmora"));
    EXPECT_EQ(Prog_Name(true), QStringLiteral("VELMORA"));
    EXPECT_EQ(Prog_Version(), QStringLiteral("2.20"));
    EXPECT_EQ(Prog_Folder(), home.path());
    // No executable file in the temporary home: the date part stays empty.
    EXPECT_EQ(Prog_Title("2020", "dd-mm-yy hh:mm"), QStringLiteral("VELMORA 2.20 | Tessaly ***{:- 2020 | "));
    // Traced: mm after hh gives minutes (15) while mm elsewhere gives the month (09), nn also
    // gives minutes, and dddd and mmmm give French day and month names.
    const QDateTime dt(QDate(2020, 9, 23), QTime(10, 15));
    EXPECT_EQ(formatDelphiDateTime(dt, "dd-mm-yy hh:mm"), QStringLiteral("23-09-20 10:15"));
    EXPECT_EQ(formatDelphiDateTime(dt, "dddd d mmmm yyyy à hh:nn"), QStringLiteral("mercredi 23 septembre 2020 à 10:15"));
}

TEST(Geometry, restoreKeepsTheWindowReachable)
{
    struct Row
    {
        const char *name;
        QString value;
        QRect expected;
    };
    // current is what comes back when the value cannot be used; area bounds the result.
    const QRect current(10, 10, 300, 200);
    const QRect area(0, 0, 1280, 840);
    // For leftBeyondArea, x becomes 1280 − 300 = 980 using current's width, not 1280 − 640; a
    // negative top becomes 0, and a size larger than the area is cut to the area.
    const Row rows[] = {
        {"plain", "100:50:640:480", QRect(100, 50, 640, 480)},
        // Pushed back inside by the width the window had before the call.
        {"leftBeyondArea", "1500:50:640:480", QRect(980, 50, 640, 480)},
        {"negativeTop", "100:-20:640:480", QRect(100, 0, 640, 480)},
        {"tooLarge", "0:0:2000:1000", QRect(0, 0, 1280, 840)},
        // Nothing keeps the right edge inside when the size fits.
        {"rightEdgeOutside", "1000:0:640:480", QRect(1000, 0, 640, 480)},
        {"notFourPieces", "1:2:3", current},
        {"notNumbers", "a:b:c:d", current},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(restoreGeometry(row.value, current, area), row.expected);
    }
}

TEST(StrSplit, piecesAsTheyWereCut)
{
    // A trailing separator adds no empty last piece, but leading and doubled ones do; an empty
    // string gives no pieces.
    EXPECT_EQ(Str_Split("a::b:", ":"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(Str_Split("", ":"), QStringList());
    EXPECT_EQ(Str_Split(":a", ":"), (QStringList{"", "a"}));
    EXPECT_EQ(Str_Split("1:2:3:4", ":"), (QStringList{"1", "2", "3", "4"}));
}

TEST(InifileFormate, tidiesTheFirstSectionOnly)
{
    struct Row
    {
        const char *name;
        QByteArray before;
        int flag;
        QByteArray after;
    };
    // Only the first section header is tidied: it gets a blank line before it unless it opens the
    // file, and with flag 1 one blank line after it; later headers such as [2020-09-2] are left
    // alone. Runs of four line breaks become three and LF alone becomes CRLF.
    const Row rows[] = {
        {"firstLineSectionStaysFirst", "[2020-09-1]\r\na=1\r\n[2020-09-2]\r\nb=2\r\n", 0,
         "[2020-09-1]\r\na=1\r\n[2020-09-2]\r\nb=2\r\n"},
        {"sectionGetsBlankBefore", "x=0\r\n[S]\r\na=1\r\n", 0, "x=0\r\n\r\n[S]\r\na=1\r\n"},
        {"blankAfterWithFlag", "[S]\r\na=1\r\n", 1, "[S]\r\n\r\na=1\r\n"},
        {"flagTwiceKeepsOneBlank", "[S]\r\n\r\na=1\r\n", 1, "[S]\r\n\r\na=1\r\n"},
        {"fourBreaksKeepThree", "a=1\r\n\r\n\r\n\r\nb=2\r\n", 0, "a=1\r\n\r\n\r\nb=2\r\n"},
        {"lfOnlyBecomesCrLf", "[S]\nk=1\n", 0, "[S]\r\nk=1\r\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempHome home;
        FakeDialogs dialogs;
        home.write("S.LOG", row.before);
        Inifile_Formate(dialogs, home.file("S.LOG"), row.flag);
        EXPECT_EQ(home.read("S.LOG"), row.after);
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

TEST(InifileFormate, missingFileShowsItsMessage)
{
    TempHome home;
    FakeDialogs dialogs;
    // A missing file shows one Plain message starting with the fixed error text, and the file is
    // not created.
    Inifile_Formate(dialogs, home.file("ABSENT.LOG"), 0);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("Plain"));
    EXPECT_TRUE(dialogs.shown[0].text.startsWith(
        QStringLiteral("ERREUR tk32_INI :  Inifile_Formate\r\n=> Ce fichier n'existe pas !\r\n")));
    EXPECT_FALSE(home.exists("ABSENT.LOG"));
}
