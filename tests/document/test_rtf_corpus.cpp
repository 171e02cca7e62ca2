// The reader against real-world RTF files and LibreOffice's plain-text export of them
// (shared/corpus: README.md says how the references were made and where they are wrong).
#include "support/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace velmora;

namespace {

QString corpusDir()
{
    const QString shared = qEnvironmentVariable("VELMORA_SHARED", QStringLiteral(VELMORA_SOURCE_DIR "/../shared"));
    return shared + QStringLiteral("/corpus");
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The reference puts each table cell on a line of its own and writes a run of blanks as a blank
// and U+2006 (six-per-em space): line breaks, tabs and runs of blanks count as one blank. A
// non-breaking hyphen is "-" for us on purpose (patterns look for "-"), U+2011 for LibreOffice.
QString normalised(QString s)
{
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    s.replace(QChar(0x2011), u'-');
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n\\x{2006}]+"));
    s.replace(blanks, QStringLiteral(" "));
    return s.trimmed();
}

// Files where the reference is not what a word processor shows, and why.
const std::map<QString, const char *> kExpectedDifferences = {
    {u"letter-header-footnote"_qs, "footnote numbers stuck to the text (\"depuis 20151\"); we leave footnotes out"},
    {u"letter-mergefields"_qs, "DATE field recalculated at conversion, hidden text kept; we keep the stored result"},
    {u"letter-ocr"_qs, "only the first positioned frame written, the body lost; we keep every frame in order"},
    {u"letter-textedit"_qs, "list labels redrawn as \"•\"; we keep the label the file stores (\"⁃\")"},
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

struct Probe
{
    const char *file;
    QString text;
    bool present;
};

// What we give where we differ from the reference, or where it has none.
const Probe kProbes[] = {
    {"letter-mergefields", u"Morlaix, le 30 juin 2021\n"_qs, true},
    {"letter-mergefields", u"NE PAS ENVOYER"_qs, false},
    {"letter-header-footnote", u"depuis 2015. "_qs, true},
    {"letter-header-footnote", u"Cabinet"_qs, false}, // running header
    {"letter-ocr", u"\nConcerne : Madame DURAND Éloïse née le 12/05/1987\n"_qs, true},
    {"letter-ocr", u"ostéosynthèse"_qs, true},
    {"letter-bin-picture", u"PIEGE"_qs, false},
    {"lo-bin-skip", u"MUST NOT IMPORT"_qs, false},
    {"pd-formatting", u"secret"_qs, false},
    {"tk-bad-surrogates", u"Unpaired hi \uFFFD here"_qs, true},
    {"tk-various", u"Here is a text box"_qs, true},
    {"tk-various", u"Row 1 Col 1\tRow 1 Col 2\tRow 1 Col 3\n"_qs, true},
    {"rp-truncated", u"Hello world in {RTF}…"_qs, true},
    {"rp-web-old3", u"α-D-Glucosidase"_qs, true},
    {"pd-writer", u"\t1.\t First\n"_qs, true},
};

} // namespace

TEST(RtfCorpus, agreesWithTheReferenceExceptWhereItIsWrong)
{
    const QDir rtfDir(corpusDir() + QStringLiteral("/rtf"));
    const QStringList files = rtfDir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 60) << "corpus not found in " << qPrintable(rtfDir.path());

    int compared = 0;
    int identical = 0;
    for (const QString &file : files) {
        const QString base = QFileInfo(file).completeBaseName();
        SCOPED_TRACE(base.toStdString());
        const QString text = readRtf(readAll(rtfDir.filePath(file))).text;
        const QString refPath = corpusDir() + QStringLiteral("/rtf-reference/") + base + QStringLiteral(".txt");
        if (!QFileInfo::exists(refPath))
            continue; // LibreOffice could not read it; the probes say what we give
        ++compared;
        const QString reference = QString::fromUtf8(readAll(refPath));
        const bool same = normalised(text) == normalised(reference);
        identical += same ? 1 : 0;
        const auto expected = kExpectedDifferences.find(base);
        if (expected == kExpectedDifferences.end())
            EXPECT_EQ(normalised(text).toStdString(), normalised(reference).toStdString());
        else
            EXPECT_FALSE(same) << "now agrees with the reference; remove it from the list (" << expected->second << ")";
    }
    EXPECT_EQ(compared, 65);
    std::cout << "[ corpus   ] " << identical << " of " << compared
              << " files agree with the LibreOffice reference; " << kExpectedDifferences.size()
              << " differ on purpose" << std::endl;
    RecordProperty("agreeing", identical);
    RecordProperty("compared", compared);
}

TEST(RtfCorpus, givesTheTextWeChoseWhereTheReferenceDiffersOrIsMissing)
{
    for (const Probe &probe : kProbes) {
        SCOPED_TRACE(std::string(probe.file) + ": " + probe.text.toStdString());
        const QString text =
            readRtf(readAll(corpusDir() + QStringLiteral("/rtf/") + QLatin1String(probe.file) + QStringLiteral(".rtf")))
                .text;
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(text.contains(probe.text), probe.present);
    }
}

TEST(RtfCorpus, filesWithoutTextReadAsEmpty)
{
    // An embedded picture (hex after a count-less \bin) or an object and tabs: nothing to read.
    for (const char *file : {"pd-image", "tk-bin"}) {
        SCOPED_TRACE(file);
        const QByteArray bytes = readAll(corpusDir() + QStringLiteral("/rtf/") + QLatin1String(file) + QStringLiteral(".rtf"));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(readRtf(bytes).text, QString());
    }
}
