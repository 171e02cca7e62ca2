// Velmora — the whole document step (reset, load, pre-treatment, title, candidates, dates, magic
// line, analysis, score) on the demo letters and the RTF corpus, with the pattern cache on and off.
// One benchmark per letter; the median over letters is what to compare with the target.
#include "app/settings.h"
#include "form/unit1.h"
#include "cli/cli_dialogs.h"
#include "intake/chargement.h"
#include "support/clock.h"
#include "support/regex.h"
#include "support/shell.h"
#include "support/tk32_ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace velmora;

namespace {

// Each override reports kShellOk and does nothing else, and sendKeys ignores its keystrokes, so
// loading a letter starts no program and types nothing while it is timed.
class QuietShell : public SystemShell
{
public:
    int openWithAssociatedProgram(const QString &) override { return kShellOk; }
    int openInWordProcessor(const QString &) override { return kShellOk; }
    void sendKeys(const QList<KeyStroke> &, bool) override {}
};

// Fixture shared by every benchmark of the run: a temporary home, dialogs that write to the sink
// string, and the form. Members are built in declaration order, and err is built on sink and
// dialogs on err, so these three must stay declared in this order.
struct Bench
{
    QTemporaryDir home;
    QString sink;
    QTextStream err{&sink};
    CliDialogs dialogs{err};
    QuietShell shell;
    SystemClock clock;
    std::unique_ptr<TForm1> form;

    // The program identity is set first, with the executable path and folder inside the temporary
    // home. The form is then built on the members above and reads its settings with INI_GET.
    Bench()
    {
        ProgramIdentity id;
        id.executablePath = home.filePath(QStringLiteral("velmora"));
        id.folder = home.path();
        id.userName = QStringLiteral("bench");
        setProgramIdentity(id);
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        form->createFolders = false;
        INI_GET(*form);
    }
};

// Built on its first call, which comes from inside a benchmark before its timed loop, so building
// the fixture is never timed.
Bench &bench()
{
    static Bench b;
    return b;
}

// Each iteration resets the form with RAZ before loading, so no letter starts from the previous
// one's results. The cache is not cleared here, so a cached run reuses patterns compiled by
// earlier benchmarks. The sink is cleared so dialog output does not pile up across iterations, and
// the cache is switched back on at the end for the benchmarks that follow.
void documentStep(benchmark::State &state, const QString &path, bool cache)
{
    Regex::setCacheEnabled(cache);
    TForm1 &form = *bench().form;
    for (auto _ : state) {
        form.runAction(QStringLiteral("RAZ"));
        ChargeFichier(form, path);
        benchmark::DoNotOptimize(form.SCORE);
        bench().sink.clear();
    }
    Regex::setCacheEnabled(true);
}

// Every letter of the quality set in one run: the figure to compare with and without the cache.
void qualitySet(benchmark::State &state, bool cache)
{
    const QString folder = QStringLiteral(VELMORA_SOURCE_DIR "/tests/quality/letters");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    // Clearing first makes the cached run's first iteration pay for compiling every pattern.
    Regex::clearCache();
    Regex::setCacheEnabled(cache);
    TForm1 &form = *bench().form;
    for (auto _ : state) {
        for (const QString &file : files) {
            form.runAction(QStringLiteral("RAZ"));
            ChargeFichier(form, folder + u'/' + file);
            benchmark::DoNotOptimize(form.SCORE);
            bench().sink.clear();
        }
    }
    Regex::setCacheEnabled(true);
    state.counters["letters"] = double(files.size());
    // Letters times iterations over the elapsed time, inverted, is the time per letter: 20 letters
    // in 3 iterations over 1.2 s give 1.2 / 60 = 0.02 s.
    state.counters["ms/letter"] = benchmark::Counter(double(files.size()) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Registers one benchmark per RTF file for each cache mode, named label/cache/file or
// label/nocache/file, with every cached run registered before the uncached ones. The lambda
// captures path and cache by value because these locals are gone when the benchmark runs.
void registerFolder(const QString &label, const QString &folder)
{
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    for (const bool cache : {true, false}) {
        for (const QString &file : files) {
            const QString path = folder + u'/' + file;
            const std::string name = (label + (cache ? QStringLiteral("/cache/") : QStringLiteral("/nocache/")) + file)
                                         .toStdString();
            benchmark::RegisterBenchmark(name.c_str(), [path, cache](benchmark::State &s) { documentStep(s, path, cache); })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The Qt application exists before any benchmark runs, and so before the fixture is built.
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("quality/cache", [](benchmark::State &s) { qualitySet(s, true); })
        ->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("quality/nocache", [](benchmark::State &s) { qualitySet(s, false); })
        ->Unit(benchmark::kMillisecond)->Iterations(1);
    registerFolder(QStringLiteral("demo"), QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/courrier"));
    registerFolder(QStringLiteral("letters"), QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/corpus/rtf"));
    // The third-party files beside the checkout, when they are there.
    if (QDir(QStringLiteral(VELMORA_SHARED_DIR "/corpus/rtf")).exists())
        registerFolder(QStringLiteral("corpus"), QStringLiteral(VELMORA_SHARED_DIR "/corpus/rtf"));
    else
        std::fprintf(stderr, "bench_document_step: third-party RTF files not found in %s: skipped\n",
                     VELMORA_SHARED_DIR "/corpus/rtf");
    // Initialize reads the benchmark flags only after every benchmark is registered, so a filter
    // can pick among the per-letter benchmarks too.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
