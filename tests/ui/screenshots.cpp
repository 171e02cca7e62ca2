// Velmora — takes the screenshots of the README: the real windows on a copy of the demo home.
// Run under a virtual display of 1280x800:
//   xvfb-run -s "-screen 0 1280x800x24" build/tests/ui/velmora_screenshots [--home DIR] docs/screenshots [--all]
// The copy lives in a folder with a plain name, since the windows show its paths: by default
// /home/cabinet/velmora (--home DIR for another). The tool makes it and removes it at the end; it
// never writes into a folder that holds anything but a copy of its own. --all adds the
// configuration pages and the input window.
#include "form/unit1.h"
#include "support/clock.h"
#include "support/tk32_ini.h"
#include "ui/desktopshell.h"
#include "ui/desktopwindows.h"
#include "ui/mainwindow.h"
#include "ui/pdfpageview.h"
#include "ui/qtdialogs.h"
#include "ui/unit_archives.h"
#include "ui/unit_pdf.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

using namespace velmora;

namespace {

// Left in each copy of the demo home, so that a later run knows the folder is its own.
const QString kMarker = QStringLiteral(".velmora-screenshots");

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
    }
}

bool save(QWidget &window, const QString &path)
{
    QTest::qWait(300);
    const bool ok = window.grab().save(path);
    QTextStream(stdout) << (ok ? "écrit " : "échec ") << path << Qt::endl;
    return ok;
}

// A fresh copy of the demo home in `path`: an empty or missing folder, or a copy this tool left.
bool makeDemoHome(const QString &path)
{
    QDir dir(path);
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!QFileInfo::exists(dir.filePath(kMarker))) {
            QTextStream(stderr) << "Le dossier " << path
                                << " n'est pas une copie de démonstration de cet outil : il n'est pas modifié "
                                   "(--home DOSSIER pour un autre)."
                                << Qt::endl;
            return false;
        }
        dir.removeRecursively();
    }
    QFile marker(dir.filePath(kMarker));
    if (!QDir().mkpath(path) || !marker.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "Impossible de créer le dossier " << path << " (--home DOSSIER pour un autre)."
                            << Qt::endl;
        return false;
    }
    marker.close();
    copyTree(QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo"), path);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QString homeFolder = QStringLiteral("/home/cabinet/velmora");
    QStringList positional;
    bool all = false;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--home") && i + 1 < args.size())
            homeFolder = QDir::cleanPath(QDir(args[++i]).absolutePath());
        else if (args[i] == QStringLiteral("--all"))
            all = true;
        else
            positional << args[i];
    }
    const QString out = !positional.isEmpty() ? positional.first() : QStringLiteral("docs/screenshots");
    all = all || positional.size() > 1; // a second word asks for them too
    QDir().mkpath(out);

    const bool existed = QFileInfo::exists(homeFolder);
    const bool parentExisted = QFileInfo(homeFolder).dir().exists();
    if (!makeDemoHome(homeFolder))
        return 2;
    const QString home = homeFolder + u'/';
    QDir().mkpath(home + QStringLiteral("hprim"));
    ProgramIdentity identity;
    identity.executablePath = home + QStringLiteral("velmora");
    identity.folder = home;
    identity.userName = QStringLiteral("demo");
    identity.versionMajor = 2;
    identity.versionMinor = 20;
    setProgramIdentity(identity);
    // The settings of scripts/run.sh: the demo folders, and the windows placed as at a first start,
    // side by side.
    const QString ini = Ini_UserFile();
    Ini_WriteString(QStringLiteral("FICHIERS"), QStringLiteral("CHEMIN_RTF"), home + QStringLiteral("courrier/"), ini);
    Ini_WriteString(QStringLiteral("FICHIERS"), QStringLiteral("CHEMIN_HPRIM"), home + QStringLiteral("hprim/"), ini);

    QtDialogs dialogs;
    DesktopShell shell;
    SystemClock clock;
    TForm1 form(dialogs, shell, clock);
    DesktopWindows windows(form, &dialogs);
    windows.main().show();
    // The PDF of the first demo letter, as its loading shows it.
    if (!form.pdfWindow.visible.value())
        form.pdfWindow.showPdf(home + QStringLiteral("courrier/2020-09-23 echo DUPONT.pdf"));
    // Both windows as the screen shows them: the first demo letter and its PDF.
    QTest::qWait(300);
    const QString screenShot = out + QStringLiteral("/side-by-side.png");
    bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(screenShot);
    QTextStream(stdout) << (ok ? "écrit " : "échec ") << screenShot << Qt::endl;

    // The identity line selected with the mouse, from the surname to the birth date.
    PdfPageView &view = *windows.pdf().viewer();
    const QString text = view.document()->getAllText(0).text();
    const int from = int(text.indexOf(QStringLiteral("DUPONT")));
    const int to = int(text.indexOf(QStringLiteral("12/05/1980"))) + 10;
    if (from >= 0 && to > from) {
        const QRectF line = view.document()->getSelectionAtIndex(0, from, to - from).boundingRectangle();
        const QPoint start = view.mapToViewport(0, QPointF(line.left() + 1, line.center().y())).toPoint();
        const QPoint end = view.mapToViewport(0, QPointF(line.right() - 1, line.center().y())).toPoint();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(view.viewport(), end);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, end);
    }
    ok = save(windows.pdf(), out + QStringLiteral("/pdf-selection.png")) && ok;

    if (args.size() > 1) {
        // The line copied while the PDF window is active: the next tick fills the fields.
        form.runAction(QStringLiteral("RAZ"));
        QApplication::setActiveWindow(&windows.pdf());
        ok = QTest::qWaitFor([&] { return form.Timer1.isActive(); }, 2000) && ok;
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.mapToViewport(0, QPointF(80, 80)).toPoint());
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.mapToViewport(0, QPointF(80, 80)).toPoint());
        if (from >= 0 && to > from) {
            const QRectF line = view.document()->getSelectionAtIndex(0, from, to - from).boundingRectangle();
            const QPoint at = view.mapToViewport(0, line.center()).toPoint();
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        }
        view.copy();
        ok = QTest::qWaitFor([&] { return form.DDN.hasDate(); }, 3000) && ok;
        // Both windows as the screen shows them once they have repainted.
        QTest::qWait(500);
        const QString copyShot = out + QStringLiteral("/pdf-copy.png");
        ok = QGuiApplication::primaryScreen()->grabWindow(0).save(copyShot) && ok;
        QTextStream(stdout) << "écrit " << copyShot << Qt::endl;
    }

    // The archives window after the search of a patient by the start of the name.
    const QString demo = QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/courrier/");
    const struct
    {
        const char *filed;
        const char *source;
    } filings[] = {
        {"DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) [ECHO] 23-09-2020.PDF", "2020-09-23 echo DUPONT.pdf"},
        {"DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) [ECHO] 14-10-2020.PDF", "2020-09-23 echo DUPONT.pdf"},
        {"LE GALL Yann 07-11-1956/LE GALL Yann (07-11-1956) [CARDIO] 03-03-2021.PDF", "consultation cardio LE GALL.pdf"},
    };
    for (const auto &filing : filings) {
        const QString target = form.DOSSIER.Archives + QString::fromUtf8(filing.filed);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(demo + QString::fromUtf8(filing.source), target);
    }
    QDir().mkpath(form.DOSSIER.Archives + QStringLiteral("BERNARD Luc 02-06-1948"));
    TForm_ARCHIVES &archives = windows.archives();
    archives.setFolder(form.DOSSIER.Archives);
    archives.resize(1000, 700);
    archives.show();
    ok = QTest::qWaitForWindowExposed(&archives) && ok;
    archives.searchEdit()->setFocus();
    QTest::keyClicks(archives.searchEdit(), QStringLiteral("du"));
    QTest::keyClick(archives.searchEdit(), Qt::Key_Return);
    ok = save(archives, out + QStringLiteral("/archives.png")) && ok;
    archives.hide();

    dialogs.setRunner([&](QDialog &dialog) {
        dialog.show();
        ok = save(dialog, out + QStringLiteral("/dialog.png")) && ok;
        dialog.accept();
        return int(QDialog::Accepted);
    });
    dialogs.Confirme_Fenetre(QStringLiteral("Confirmer l'enregistrement 1/5"),
                             QStringLiteral("DUPONT Marie 12-05-1980 ECHO 23-09-2020.HPR"));
    if (all) {
        // The configuration pages and the input window too, for a look at their layout.
        auto *pages = windows.main().findChild<QTabWidget *>(QStringLiteral("PageControl_MAIN"));
        auto *config = windows.main().findChild<QTabWidget *>(QStringLiteral("PageControl_config"));
        pages->setCurrentIndex(1);
        for (int page = 0; page < config->count(); ++page) {
            config->setCurrentIndex(page);
            save(windows.main(), out + QStringLiteral("/configuration-%1.png").arg(page));
        }
        pages->setCurrentIndex(0);
        QString name = QStringLiteral("Marie");
        dialogs.setRunner([&](QDialog &dialog) {
            dialog.show();
            save(dialog, out + QStringLiteral("/input.png"));
            dialog.accept();
            return int(QDialog::Accepted);
        });
        dialogs.Saisie_Texte(QStringLiteral("AJOUTER UN PRENOM (2) expressions régulières"),
                             QStringLiteral("Ce prénom doit également être ajouté à la liste des Règles de Prénoms "
                                            "Usuels\r\n\r\nVous pouvez si vous le désirez\r\nPRENOM : "),
                             name);
    }
    windows.setEndHandler({});
    QDir(homeFolder).removeRecursively();
    if (existed)
        QDir().mkpath(homeFolder);
    else if (!parentExisted)
        QDir().rmdir(QFileInfo(homeFolder).absolutePath());
    return ok ? 0 : 1;
}
