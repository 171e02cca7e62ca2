// Velmora — how the cost grows along each axis of the practice's work: the letter's length, the
// working folder, the journals and the first-name list. For each axis: the time at each size and
// the exponent of a least-squares fit of log(time) on log(size) (1: the cost follows the size).
//
//   bench_scaling [letter] [folder] [journal] [prenoms] [batch]   (no argument: the first four)
//   VELMORA_BENCH_FOLDER_SIZES=100,1000,10000 bench_scaling folder   (also _PAGES, _JOURNAL_SIZES,
//   _PRENOMS, _BATCH_SIZES)
#include "letters.h"
#include "silent_dialogs.h"
#include "form/unit1.h"
#include "app/settings.h"
#include "intake/batch.h"
#include "intake/chargement.h"
#include "support/clock.h"
#include "support/regex.h"
#include "support/shell.h"
#include "support/tk32_file.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace velmora;

namespace {

class BatchShell : public SystemShell
{
public:
    int openWithAssociatedProgram(const QString &) override { return kShellOk; }
    int openInWordProcessor(const QString &) override { return kShellOk; }
    int startProgram(const QString &, const QStringList &) override { return kShellOk; }
    bool moveToTrash(const QString &path) override { return moveToTrashOrStay(path); }
    void sendKeys(const QList<KeyStroke> &, bool) override {}
};

// A temporary application folder with its own trash; the module reads its settings.
struct Home
{
    QTemporaryDir dir;
    QString path = dir.path() + u'/';
    SilentDialogs dialogs;
    BatchShell shell;
    SystemClock clock;
    std::unique_ptr<TForm1> form;

    explicit Home(int letters)
    {
        QDir().mkpath(path + QStringLiteral("data"));
        qputenv("XDG_DATA_HOME", (path + QStringLiteral("data")).toUtf8());
        ProgramIdentity identity;
        identity.executablePath = path + QStringLiteral("velmora");
        identity.folder = path;
        identity.userName = QStringLiteral("bench");
        setProgramIdentity(identity);
        bench::writeHome(path, letters);
    }
    TForm1 &load()
    {
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        form->chk_OpenPATIENT.setChecked(false);
        INI_GET(*form);
        return *form;
    }
};

double seconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The best of `runs` timings: the machine is shared, the least disturbed run is the measure.
double best(int runs, const std::function<void()> &work)
{
    double out = 1e300;
    for (int i = 0; i < runs; ++i)
        out = std::min(out, seconds(work));
    return out;
}

struct Axis
{
    QString name;
    QString unit;
    std::vector<std::pair<double, double>> points; // size, seconds

    double exponent() const
    {
        const double n = double(points.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const auto &[size, time] : points) {
            const double x = std::log(size);
            const double y = std::log(time);
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        return (n * sxy - sx * sy) / (n * sxx - sx * sx);
    }

    void add(double size, double time)
    {
        points.emplace_back(size, time);
        std::printf("  %-28s %10.0f  %10.4f s\n", qPrintable(unit), size, time);
        std::fflush(stdout);
    }

    void report() const { std::printf("%s: exponent %.2f\n\n", qPrintable(name), exponent()); }
};

std::vector<int> sizesFrom(const char *variable, std::vector<int> fallback)
{
    const QByteArray given = qgetenv(variable);
    if (given.isEmpty())
        return fallback;
    std::vector<int> sizes;
    for (const QByteArray &part : given.split(','))
        sizes.push_back(part.toInt());
    return sizes;
}

// The document step (reset, load, recognition) on one letter of 1 to 500 pages.
Axis letterLength()
{
    Axis axis{QStringLiteral("Longueur du courrier"), QStringLiteral("pages"), {}};
    std::printf("%s\n", qPrintable(axis.name));
    Home home(0);
    TForm1 &form = home.load();
    for (const int pages : sizesFrom("VELMORA_BENCH_PAGES", {1, 5, 25, 100, 500})) {
        const QString path = home.path + QStringLiteral("courrier/2020_09_23 long %1.rtf").arg(pages);
        bench::writeFile(path, bench::rtfOf(bench::letterText(7, pages)));
        const auto step = [&] {
            form.runAction(QStringLiteral("RAZ"));
            ChargeFichier(form, path);
        };
        step(); // the patterns of the lists compiled once, as after the first letter of a day
        axis.add(pages, best(pages >= 100 ? 1 : 3, step));
    }
    axis.report();
    return axis;
}

// `velmora batch`'s loop on 100 letters (every other one with its PDF twin) in a working folder of
// n files: the others are PDF files without a letter, which the batch leaves alone. The journals
// grow alike at every size: what changes is the folder alone.
Axis folder()
{
    Axis axis{QStringLiteral("Dossier de travail (100 courriers parmi n fichiers)"), QStringLiteral("fichiers"), {}};
    std::printf("%s\n", qPrintable(axis.name));
    constexpr int kLetters = 100;
    for (const int files : sizesFrom("VELMORA_BENCH_FOLDER_SIZES", {100, 1000, 10000})) {
        Home home(kLetters);
        const int present = kLetters + kLetters / 2;
        for (int i = present; i < files; ++i)
            bench::writeFile(home.path + QStringLiteral("courrier/scan %1.pdf").arg(i, 5, 10, QLatin1Char('0')), "%PDF-1.4\n");
        TForm1 &form = home.load();
        int filed = 0;
        axis.add(std::max(files, present), seconds([&] {
                     runBatch(form, home.path + QStringLiteral("courrier/"),
                              [&](const BatchDocument &d) { filed += d.filed ? 1 : 0; });
                 }));
        std::printf("    %d classés sur %d\n", filed, kLetters);
    }
    axis.report();
    return axis;
}

// `velmora batch`'s loop on a whole working folder of n letters: the folder and the journals grow
// together.
Axis wholeFolder()
{
    Axis axis{QStringLiteral("Dossier entier classé (n courriers)"), QStringLiteral("courriers"), {}};
    std::printf("%s\n", qPrintable(axis.name));
    for (const int letters : sizesFrom("VELMORA_BENCH_BATCH_SIZES", {100, 300, 1000})) {
        Home home(letters);
        TForm1 &form = home.load();
        int filed = 0;
        axis.add(letters, seconds([&] {
                     runBatch(form, home.path + QStringLiteral("courrier/"),
                              [&](const BatchDocument &d) { filed += d.filed ? 1 : 0; });
                 }));
        std::printf("    %d classés sur %d\n", filed, letters);
    }
    axis.report();
    return axis;
}

// Journals, ledgers and statistics as `filed` earlier filings left them.
void fillJournals(const QString &home, int filed)
{
    const QString archives = home + QStringLiteral("courrier/ARCHIVES/");
    const QDate today = QDate::currentDate();
    QString journal, patients, correspondents, statistics, occurrences = QStringLiteral("[NOMBRE]\r\n");
    const int perDay = 40;
    for (int i = 0; i < filed; ++i) {
        const QDate day = today.addDays(-(filed - i) / perDay - 1);
        const QString patient = QStringLiteral("PATIENT%1 Prenom%2 01-01-1950").arg(i).arg(i % 900);
        if (i % perDay == 0)
            journal += QStringLiteral("[%1]\r\n").arg(day.toString(QStringLiteral("yyyy-MM-d")));
        journal += patient + QStringLiteral("=ECHO\r\n");
        patients += QStringLiteral("[PATIENT%1 Prenom%2]\r\n%3=ECHO\r\n")
                        .arg(i)
                        .arg(i % 900)
                        .arg(day.toString(QStringLiteral("dd/MM/yyyy")));
    }
    for (int labo = 0; labo < 50; ++labo) {
        correspondents += QStringLiteral("[LABO%1]\r\n").arg(labo);
        for (int i = labo; i < filed; i += 50)
            correspondents += QStringLiteral("PATIENT%1 Prenom%2 01-01-1950=01/01/2020\r\n").arg(i).arg(i % 900);
    }
    for (int n = 0; n < std::min(filed, 900); ++n) {
        statistics += QStringLiteral("[Prenom%1]\r\nPREMIER=01/01/2020\r\nDERNIER=01/01/2020\r\nNOMBRE=%2\r\n")
                          .arg(n)
                          .arg(filed / 900 + 1);
        occurrences += QStringLiteral("%1=Prenom%2\r\n").arg(filed / 900 + 1).arg(n);
    }
    bench::writeFile(archives + QStringLiteral("JOURNAL_%1.LOG").arg(today.year()), text::toWindows1252(journal));
    bench::writeFile(archives + QStringLiteral("LIVRE_PATIENTS.LOG"), text::toWindows1252(patients));
    bench::writeFile(archives + QStringLiteral("LIVRE_CORRESPONDANTS.LOG"), text::toWindows1252(correspondents));
    bench::writeFile(home + QStringLiteral("STATISTIQUE_PRENOMS.LOG"), text::toWindows1252(statistics));
    bench::writeFile(home + QStringLiteral("OCCURENCE_PRENOMS.LOG"), text::toWindows1252(occurrences));
}

// Filing 40 letters when the journals already hold `filed` earlier filings.
Axis journal()
{
    Axis axis{QStringLiteral("Journaux (40 courriers classés après n autres)"), QStringLiteral("courriers déjà classés"), {}};
    std::printf("%s\n", qPrintable(axis.name));
    for (const int filed : sizesFrom("VELMORA_BENCH_JOURNAL_SIZES", {500, 5000, 50000})) {
        Home home(40);
        fillJournals(home.path, filed);
        TForm1 &form = home.load();
        axis.add(filed, seconds([&] { runBatch(form, home.path + QStringLiteral("courrier/"), [](const BatchDocument &) {}); }));
    }
    axis.report();
    return axis;
}

// n first names: the built-in ones, then made-up ones of the same shape.
QStringList firstNameList(int n)
{
    QStringList names = Home(0).load().LISTE_Prenoms.entries();
    static const char *const starts[] = {"Ma", "Jo", "Lu", "Ca", "Be", "Ro", "Sy", "El", "Ga", "Vi", "Ni", "Th", "Al", "Ju", "Fl", "Em"};
    static const char *const middles[] = {"ri", "la", "se", "no", "ve", "di", "ran", "lo", "mi", "tte", "bel", "ren"};
    static const char *const ends[] = {"e", "a", "ine", "o", "ette", "ien", "ic", "as", "elle", "is", "an", "y"};
    for (int i = 0; names.size() < n; ++i) {
        names.append(QString::fromLatin1(starts[i % 16]) + QString::fromLatin1(middles[(i / 16) % 12])
                     + QString::fromLatin1(ends[(i / 192) % 12]) + QString::number(i / 2304 + 2));
    }
    return names.mid(0, n);
}

// The document step on a three-page letter with n first names in the list.
Axis firstNames()
{
    Axis axis{QStringLiteral("Liste des prénoms"), QStringLiteral("prénoms"), {}};
    std::printf("%s\n", qPrintable(axis.name));
    const std::vector<int> sizes = sizesFrom("VELMORA_BENCH_PRENOMS", {1000, 5000, 20000, 50000});
    std::vector<QStringList> lists;
    for (const int n : sizes)
        lists.push_back(firstNameList(n));
    Home home(0);
    TForm1 &form = home.load();
    const QString path = home.path + QStringLiteral("courrier/2020_09_23 trois pages.rtf");
    bench::writeFile(path, bench::rtfOf(bench::letterText(3, 3)));
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        form.LISTE_Prenoms.setEntries(lists[k]);
        const auto step = [&] {
            form.runAction(QStringLiteral("RAZ"));
            ChargeFichier(form, path);
        };
        step(); // the first letter with this list compiles its patterns
        axis.add(sizes[k], best(3, step));
        std::printf("    %lld motifs en cache\n", static_cast<long long>(Regex::cacheSize()));
    }
    axis.report();
    return axis;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList axes = app.arguments().mid(1);
    if (axes.isEmpty())
        axes = {QStringLiteral("letter"), QStringLiteral("folder"), QStringLiteral("journal"), QStringLiteral("prenoms")};
    std::vector<Axis> done;
    for (const QString &axis : axes) {
        if (axis == QStringLiteral("letter"))
            done.push_back(letterLength());
        else if (axis == QStringLiteral("folder"))
            done.push_back(folder());
        else if (axis == QStringLiteral("batch"))
            done.push_back(wholeFolder());
        else if (axis == QStringLiteral("journal"))
            done.push_back(journal());
        else if (axis == QStringLiteral("prenoms"))
            done.push_back(firstNames());
        else
            std::fprintf(stderr, "axe inconnu : %s (letter, folder, journal, prenoms, batch)\n", qPrintable(axis));
    }
    std::printf("Exposants :");
    for (const Axis &axis : done)
        std::printf("  %s %.2f", qPrintable(axis.name), axis.exponent());
    std::printf("\n");
    return 0;
}
