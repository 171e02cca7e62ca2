/*
 * Runs the "text" command of runCli with its output and error streams captured in strings, then
 * checks the exit status, the text printed for RTF fixtures and the messages for bad input. run
 * wraps each QString in a QTextStream and flushes both streams before copying the strings into a
 * CliRun, since text still buffered in a stream has not yet reached its string. fixture joins the
 * VELMORA_FIXTURES directory, "/rtf/" and a file name.
 */
#include "cli/cli.h"

#include <QTextStream>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

struct CliRun
{
    int status;
    QString out;
    QString err;
};

CliRun run(const QStringList &arguments)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status = runCli(u"/nowhere/velmora"_qs, arguments, o, e);
    o.flush();
    e.flush();
    return {status, out, err};
}

QString fixture(const char *name)
{
    return QStringLiteral(VELMORA_FIXTURES "/rtf/") + QLatin1String(name);
}

} // namespace

TEST(TextCommand, printsTheTextOfEachFileWithLineFeeds)
{
    const CliRun r = run({u"text"_qs, fixture("word-unicode-table.rtf"), fixture("wordpad-accents.rtf")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(u"Brest, le 8 décembre 2020\nNom : DUPONT\tPrénom : Marie\n"_qs));
    EXPECT_TRUE(r.out.contains(u"Signature : Dr MaëLLE\nQuimper, le 3 février 2021\n"_qs));
    EXPECT_TRUE(r.out.endsWith(u"25\u00A0€\n"_qs));
    // Line ends in the output are line feeds only.
    EXPECT_FALSE(r.out.contains(u'\r'));
}

TEST(TextCommand, reportsUnreadableFilesAndBadArguments)
{
    const CliRun missing = run({u"text"_qs, fixture("absent.rtf"), fixture("wordpad-accents.rtf")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(u"absent.rtf"_qs));
    EXPECT_TRUE(missing.out.startsWith(u"Quimper"_qs)); // the readable file is still printed

    const CliRun notRtf = run({u"text"_qs, QStringLiteral(VELMORA_FIXTURES "/../CMakeLists.txt")});
    EXPECT_EQ(notRtf.status, 1);
    EXPECT_TRUE(notRtf.err.contains(u" : Fichier RTF vide ou non conforme"_qs));

    // Status 2 means a missing file argument or an unknown option, against 1 for a file that
    // cannot be read.
    EXPECT_EQ(run({u"text"_qs}).status, 2);
    EXPECT_EQ(run({u"text"_qs, u"--brut"_qs, fixture("wordpad-accents.rtf")}).status, 2);
}
