// The reader against whole letters written for this project (tests/fixtures/corpus) and
// LibreOffice's plain-text export of them; the corpus's README.md says how it was made.
#include "corpus_compare.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

using namespace velmora::test;

namespace {

const CorpusFolder kLetters{QStringLiteral(VELMORA_FIXTURES "/corpus/rtf"),
                            QStringLiteral(VELMORA_FIXTURES "/corpus/rtf-reference")};

// Letters where the reference is not what a word processor shows, and why.
const std::map<QString, const char *> kExpectedDifferences = {
    {u"letter-header-footnote"_qs, "footnote numbers stuck to the text (\"depuis 20151\"); we leave footnotes out"},
    {u"letter-mergefields"_qs, "DATE field recalculated at conversion, hidden text kept; we keep the stored result"},
    {u"letter-ocr"_qs, "only the first positioned frame written, the body lost; we keep every frame in order"},
    {u"letter-textedit"_qs, "list labels redrawn as \"•\"; we keep the label the file stores (\"⁃\")"},
};

} // namespace

TEST(RtfCorpus, ourLettersAgreeWithTheReferenceExceptWhereItIsWrong)
{
    QStringList files;
    for (const QFileInfo &file : QDir(kLetters.rtf).entryInfoList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        files << file.completeBaseName();
    ASSERT_EQ(files.size(), 10) << "letters not found in " << qPrintable(kLetters.rtf);

    const Comparison result = compareWithReferences(kLetters, files, kExpectedDifferences);
    EXPECT_EQ(result.compared, 10);
    std::cout << "[ letters  ] " << result.identical << " of " << result.compared
              << " letters agree with the LibreOffice reference; " << kExpectedDifferences.size()
              << " differ on purpose" << std::endl;
}

TEST(RtfCorpus, ourLettersGiveTheTextWeChoseWhereTheReferenceDiffers)
{
    const std::vector<Probe> probes = {
        {"letter-mergefields", u"Morlaix, le 30 juin 2021\n"_qs, true},
        {"letter-mergefields", u"NE PAS ENVOYER"_qs, false}, // hidden
        {"letter-header-footnote", u"depuis 2015. "_qs, true},
        {"letter-header-footnote", u"Cabinet"_qs, false}, // running header
        {"letter-ocr", u"\nConcerne : Madame DURAND Éloïse née le 12/05/1987\n"_qs, true},
        {"letter-ocr", u"ostéosynthèse"_qs, true},
        {"letter-bin-picture", u"PIEGE"_qs, false}, // inside the \bin bytes
    };
    expectProbes(kLetters.rtf, probes);
}
