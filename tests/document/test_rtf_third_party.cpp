// The reader against RTF files from other projects' test suites and LibreOffice's plain-text
// export of them. Those files are not part of Velmora: they live beside the checkout
// ($VELMORA_SHARED/corpus, ../shared/corpus by default, as in CI), and without them these tests
// skip. The letters of tests/fixtures/corpus and the cases of test_rtf_reader.cpp cover the
// reader on their own.
#include "corpus_compare.h"

#include "support/rtf_reader.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

using namespace velmora;
using namespace velmora::test;

namespace {

QString corpusDir()
{
    const QString shared = qEnvironmentVariable("VELMORA_SHARED", QStringLiteral(VELMORA_SOURCE_DIR "/../shared"));
    return QDir::cleanPath(shared + QStringLiteral("/corpus"));
}

// Files where the reference is not what a word processor shows, and why.
const std::map<QString, const char *> kExpectedDifferences = {
    {u"pd-footnote"_qs, "footnote numbers stuck to the text"},
    {u"pd-formatting"_qs, "hidden text (\"secret\") kept"},
    {u"pd-list-simple"_qs, "list labels redrawn (\"◦\"); we keep the stored label"},
    {u"pd-table-itap-bad"_qs, "the whole malformed nested table dropped; we keep its text"},
    {u"pd-writer"_qs, "numbered and lettered list labels redrawn as bullets; we keep \"1.\", \"(A)\"..."},
    {u"rp-hidden-tables"_qs, "hidden text kept"},
    {u"rp-noteref"_qs, "footnote number stuck to the text"},
    {u"rp-php-footnotes"_qs, "footnote numbers stuck to the text"},
    {u"rp-web-old3"_qs, "hidden text kept, stored list numbers renumbered, Symbol-font Greek letters lost"},
    {u"tk-bad-surrogates"_qs, "unpaired surrogates written as \"?\" eating the next blank; we give U+FFFD"},
    {u"tk-list-word"_qs, "list labels redrawn as \"•\"; we keep the stored label (\"–\")"},
    {u"tk-various"_qs, "text box left out, footnote number stuck to the text; we keep the text box"},
};

class RtfThirdParty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(folder.rtf).isDir())
            GTEST_SKIP() << "third-party RTF files not found in " << qPrintable(folder.rtf)
                         << ": skipped (not part of Velmora, they come with the shared corpus beside the checkout, "
                            "../shared, as in CI)";
    }

    const CorpusFolder folder{corpusDir() + QStringLiteral("/rtf"), corpusDir() + QStringLiteral("/rtf-reference")};
};

} // namespace

TEST_F(RtfThirdParty, agreesWithTheReferenceExceptWhereItIsWrong)
{
    // The letters written for Velmora are compared from the project's own copy.
    QStringList files;
    for (const QFileInfo &file : QDir(folder.rtf).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        if (!file.fileName().startsWith(QStringLiteral("letter-")))
            files << file.completeBaseName();
    ASSERT_GE(files.size(), 50) << "third-party files missing from " << qPrintable(folder.rtf);

    const Comparison result = compareWithReferences(folder, files, kExpectedDifferences);
    EXPECT_EQ(result.compared, 55);
    std::cout << "[ corpus   ] " << result.identical << " of " << result.compared
              << " third-party files agree with the LibreOffice reference; " << kExpectedDifferences.size()
              << " differ on purpose" << std::endl;
}

TEST_F(RtfThirdParty, givesTheTextWeChoseWhereTheReferenceDiffersOrIsMissing)
{
    const std::vector<Probe> probes = {
        {"lo-bin-skip", u"MUST NOT IMPORT"_qs, false},
        {"pd-formatting", u"secret"_qs, false},
        {"tk-bad-surrogates", u"Unpaired hi \uFFFD here"_qs, true},
        {"tk-various", u"Here is a text box"_qs, true},
        {"tk-various", u"Row 1 Col 1\tRow 1 Col 2\tRow 1 Col 3\n"_qs, true},
        {"rp-truncated", u"Hello world in {RTF}…"_qs, true},
        {"rp-web-old3", u"α-D-Glucosidase"_qs, true},
        {"pd-writer", u"\t1.\t First\n"_qs, true},
    };
    expectProbes(folder.rtf, probes);
}

TEST_F(RtfThirdParty, filesWithoutTextReadAsEmpty)
{
    // An embedded picture (hex after a count-less \bin) or an object and tabs: nothing to read.
    for (const char *file : {"pd-image", "tk-bin"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = readFileBytes(folder.rtf + u'/' + QLatin1String(file) + QStringLiteral(".rtf"));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(readRtf(bytes).text, QString());
    }
}
