/*
 * Reads corpus RTF files through readRtf and checks their text against plain-text reference
 * exports, and checks chosen substrings where the two are meant to differ. compareWithReferences
 * runs both sides through normalisedForReference before comparing, and counts the files it
 * compared and those that matched. A listed expected difference that now matches is reported as a
 * failure, so the list has to be kept current. readFileBytes gives an empty array for a file it
 * cannot open, and callers report that as a failed expectation.
 */
#include "corpus_compare.h"

#include "support/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velmora::test {

QByteArray readFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString normalisedForReference(QString s)
{
    // A leading U+FEFF would otherwise make the first word differ from ours.
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    s.replace(QChar(0x2011), u'-');
    // Static so the pattern is compiled once for all files; for example "a\r\n\tb" becomes "a b".
    static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n\\x{2006}]+"));
    s.replace(blanks, QStringLiteral(" "));
    return s.trimmed();
}

Comparison compareWithReferences(const CorpusFolder &folder, const QStringList &files,
                                 const std::map<QString, const char *> &expectedDifferences)
{
    Comparison result;
    for (const QString &base : files) {
        SCOPED_TRACE(base.toStdString());
        const QByteArray rtf = readFileBytes(folder.rtf + u'/' + base + QStringLiteral(".rtf"));
        EXPECT_FALSE(rtf.isEmpty());
        const QString refPath = folder.reference + u'/' + base + QStringLiteral(".txt");
        // A missing reference skips the file without counting it, so compared can be lower than
        // files.size().
        if (!QFileInfo::exists(refPath))
            continue; // LibreOffice could not read it; the probes say what we give
        ++result.compared;
        const QString text = normalisedForReference(readRtf(rtf).text);
        const QString reference = normalisedForReference(QString::fromUtf8(readFileBytes(refPath)));
        const bool same = text == reference;
        // Counted before the expected-difference check, so a listed file that now matches adds to
        // identical and also fails below.
        result.identical += same ? 1 : 0;
        const auto expected = expectedDifferences.find(base);
        if (expected == expectedDifferences.end())
            EXPECT_EQ(text.toStdString(), reference.toStdString());
        else
            EXPECT_FALSE(same) << "now agrees with the reference; remove it from the list (" << expected->second << ")";
    }
    return result;
}

void expectProbes(const QString &rtfFolder, const std::vector<Probe> &probes)
{
    for (const Probe &probe : probes) {
        SCOPED_TRACE(std::string(probe.file) + ": " + probe.text.toStdString());
        const QString text =
            readRtf(readFileBytes(rtfFolder + u'/' + QLatin1String(probe.file) + QStringLiteral(".rtf"))).text;
        // A fatal failure returns from this function, so the probes after an empty read are not
        // checked.
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(text.contains(probe.text), probe.present);
    }
}

} // namespace velmora::test
