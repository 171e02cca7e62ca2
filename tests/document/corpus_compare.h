// Velmora tests — whole RTF files read against LibreOffice's plain-text export of them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace velmora::test {

QByteArray readFileBytes(const QString &path);

// The reference puts each table cell on a line of its own and writes a run of blanks as a blank
// and U+2006 (six-per-em space): line breaks, tabs and runs of blanks count as one blank. A
// non-breaking hyphen is "-" for us on purpose (patterns look for "-"), U+2011 for LibreOffice.
QString normalisedForReference(QString s);

struct CorpusFolder
{
    QString rtf;       // FILE.rtf
    QString reference; // FILE.txt, missing where LibreOffice could not read the file
};

struct Comparison
{
    int compared = 0;
    int identical = 0;
};

// Reads each of `files` (base names) and expects its text to be the reference's, except for the
// files of `expectedDifferences` (base name -> why), which must still differ.
Comparison compareWithReferences(const CorpusFolder &folder, const QStringList &files,
                                 const std::map<QString, const char *> &expectedDifferences);

// What we give where we differ from the reference, or where it has none.
struct Probe
{
    const char *file;
    QString text;
    bool present;
};

void expectProbes(const QString &rtfFolder, const std::vector<Probe> &probes);

} // namespace velmora::test
