// Velmora — RTF reading speed: the whole shared corpus (MB/s) and a one-page letter.
#include "support/document.h"
#include "support/rtf_reader.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> corpus()
{
    static const QList<QByteArray> files = [] {
        QList<QByteArray> out;
        const QDir dir(QStringLiteral(VELMORA_SHARED_DIR "/corpus/rtf"));
        for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
            out.append(readFile(dir.filePath(name)));
        return out;
    }();
    return files;
}

void readCorpus(benchmark::State &state)
{
    const QList<QByteArray> files = corpus();
    qint64 bytes = 0;
    for (const QByteArray &f : files)
        bytes += f.size();
    if (files.isEmpty()) {
        state.SkipWithError("corpus not found");
        return;
    }
    for (auto _ : state) {
        for (const QByteArray &f : files)
            benchmark::DoNotOptimize(velmora::readRtf(f).text.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// A one-page letter as Word writes it: styles, fonts, a letterhead table, accents, a list.
void readOnePageLetter(benchmark::State &state)
{
    const QByteArray letter = readFile(QStringLiteral(VELMORA_SHARED_DIR "/corpus/rtf/letter-word2003.rtf"));
    if (letter.isEmpty()) {
        state.SkipWithError("letter not found");
        return;
    }
    for (auto _ : state) {
        velmora::Document doc;
        doc.loadRtf(letter);
        benchmark::DoNotOptimize(doc.lineCount());
    }
    state.SetBytesProcessed(state.iterations() * letter.size());
}

} // namespace

BENCHMARK(readCorpus)->Unit(benchmark::kMillisecond);
BENCHMARK(readOnePageLetter)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
