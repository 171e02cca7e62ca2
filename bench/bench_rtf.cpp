// Velmora — RTF reading speed: every letter of the test corpus, with the third-party files beside
// the checkout when they are there (../shared/corpus), in MB/s; and a one-page letter.
#include "support/document.h"
#include "support/rtf_reader.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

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
        const QDir letters(QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/corpus/rtf"));
        for (const QString &name : letters.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
            out.append(readFile(letters.filePath(name)));
        const QDir shared(QStringLiteral(VELMORA_SHARED_DIR "/corpus/rtf"));
        if (!shared.exists())
            std::fprintf(stderr, "bench_rtf: third-party RTF files not found in %s: only the project's letters\n",
                         VELMORA_SHARED_DIR "/corpus/rtf");
        for (const QString &name : shared.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
            if (!name.startsWith(QStringLiteral("letter-"))) // the same letters as ours
                out.append(readFile(shared.filePath(name)));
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
    const QByteArray letter = readFile(
        QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/corpus/rtf/letter-word2003.rtf"));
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
