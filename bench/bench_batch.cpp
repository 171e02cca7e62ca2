// Velmora — filing speed of `velmora batch`: 500 generated letters, half with a PDF twin.
// fileLetters: the batch loop of the core with every filing step real (HPRIM files, patient
// folders, copies, trash, journals, ledgers, statistics); only the recognition is a stand-in that
// reads the identity the generator put in each letter. batchBinary: the real binary, recognition
// included, on the same folder; its "filed" counter says how many letters it found complete.
#include "silent_dialogs.h"
#include "app/settings.h"
#include "form/unit1.h"
#include "intake/batch.h"
#include "support/clock.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_ini.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

constexpr int kLetters = 500;

// As the batch command's: the trash, but no window opened.
class BatchShell : public SystemShell
{
public:
    int openWithAssociatedProgram(const QString &) override { return kShellOk; }
    int startProgram(const QString &, const QStringList &) override { return kShellOk; }
    bool moveToTrash(const QString &path) override { return moveToTrashOrStay(path); }
};

const char *const kSurnames[] = {"DUPONT", "MARTIN", "BERNARD", "THOMAS", "PETIT", "ROBERT", "RICHARD", "DURAND",
                                 "LEROY", "MOREAU", "SIMON", "LAURENT", "LEFEBVRE", "MICHEL", "GARCIA", "DAVID"};
const char *const kFirstNames[] = {"Marie", "Jean", "Hélène", "Pierre", "Anne", "Louis", "Élodie", "Paul",
                                   "Claire", "Michel", "Sophie", "André", "Julie", "François"};

// A home with settings pointing at its working and HPRIM folders, and the letters. Each letter
// carries its identity on its last line for the stand-in recognition.
void generateHome(const QString &home)
{
    QDir().mkpath(home + "courrier");
    QDir().mkpath(home + "hprim");
    Ini_WriteString("FICHIERS", "CHEMIN_RTF", home + "courrier/", home + "velmora@bench.INI");
    Ini_WriteString("FICHIERS", "CHEMIN_HPRIM", home + "hprim/", home + "velmora@bench.INI");
    for (int i = 0; i < kLetters; ++i) {
        const QString nom = QString::fromLatin1(kSurnames[i % 16]) + QString::number(i / 16);
        const QString prenom = QString::fromUtf8(kFirstNames[i % 14]);
        const QString ddn = QStringLiteral("%1/%2/19%3").arg(1 + i % 28, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0')).arg(40 + i % 60);
        const QString name = QStringLiteral("2020_09_%1_courrier").arg(i, 3, 10, QChar('0'));
        QFile rtf(home + "courrier/" + name + ".rtf");
        rtf.open(QIODevice::WriteOnly);
        // The identity as a letter writes it, for the real recognition of batchBinary.
        const QString civilite = i % 2 ? QStringLiteral("Monsieur") : QStringLiteral("Madame");
        QByteArray body = "{\\rtf1\\ansi\\ansicpg1252 Rennes, le 23/09/2020\\par\\par Compte rendu d'\\'e9chographie pelvienne"
                          "\\par\\par "
                          + text::toWindows1252(civilite + u' ' + QString::fromLatin1(kSurnames[i % 16]) + u' ' + prenom
                                                + QStringLiteral(", n\u00e9(e) le ") + ddn)
                          + "\\par\\par ";
        for (int line = 0; line < 40; ++line)
            body += "Examen r\\'e9alis\\'e9 dans de bonnes conditions, sans particularit\\'e9.\\par ";
        body += "}\n" + (nom + '|' + prenom + '|' + ddn + "|23/09/2020").toUtf8();
        rtf.write(body);
        if (i % 2 == 0) {
            QFile pdf(home + "courrier/" + name + ".pdf");
            pdf.open(QIODevice::WriteOnly);
            pdf.write(QByteArray(30000, 'p'));
        }
    }
}

void fileLetters(benchmark::State &state)
{
    qint64 filed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString home = dir.path() + '/';
        QDir().mkpath(home + "data");
        qputenv("XDG_DATA_HOME", (home + "data").toUtf8());
        ProgramIdentity identity;
        identity.executablePath = home + "velmora";
        identity.folder = home;
        identity.userName = QStringLiteral("bench");
        setProgramIdentity(identity);
        generateHome(home);
        SilentDialogs dialogs;
        BatchShell shell;
        SystemClock clock;
        TForm1 form(dialogs, shell, clock);
        form.chk_OpenPATIENT.setChecked(false);
        INI_GET(form);
        state.ResumeTiming();

        runBatch(form, home + "courrier/", [&filed](const BatchDocument &d) { filed += d.filed ? 1 : 0; });

        state.PauseTiming();
        if (filed % kLetters != 0)
            state.SkipWithError("a letter was not filed");
        state.ResumeTiming();
    }
    state.counters["docs/s"] = benchmark::Counter(static_cast<double>(filed), benchmark::Counter::kIsRate);
}

void batchBinary(benchmark::State &state)
{
    qint64 documents = 0;
    qint64 filed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString home = dir.path() + '/';
        generateHome(home);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        QDir().mkpath(home + "data");
        env.insert("XDG_DATA_HOME", home + "data");
        env.insert("USER", "bench");
        process.setProcessEnvironment(env);
        state.ResumeTiming();

        process.start(QStringLiteral(VELMORA_BINARY), {"--home", home, "batch"});
        process.waitForFinished(600000);

        state.PauseTiming();
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (process.exitCode() != 0 || lines.size() != kLetters + 1)
            state.SkipWithError("velmora batch did not report every letter");
        documents += kLetters;
        filed += lines.filter(QStringLiteral("\"action\":\"filed\"")).size();
        state.ResumeTiming();
    }
    state.counters["docs/s"] = benchmark::Counter(static_cast<double>(documents), benchmark::Counter::kIsRate);
    // Letters the real recognition found complete and filed, per run.
    state.counters["filed"] = benchmark::Counter(static_cast<double>(filed) / static_cast<double>(state.iterations()));
}

} // namespace

BENCHMARK(fileLetters)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(batchBinary)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
