// The "?" menu's help pages, the programs of the "Applications" menu, and the commands that hand
// a file or a folder to the desktop: what is handed over, and what the user is told when it fails.
#include "app/applis.h"
#include "form/unit1.h"
#include "support/shell.h"
#include "support/tk32_ini.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Each test gets a temporary home, fake dialogs and a fake shell that record what is shown and
// launched, and a fixed clock. It also gets a form built over them. SetUp points the form's
// settings file at the per-user file in that home.
class HelpProgramsTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock;
    TForm1 form{dialogs, shell, clock};

    void SetUp() override { form.FICHIER_INI = home.file("velmora@tester.INI"); }

    // The program as installed: <home>/bin/velmora, its pages in <home>/share/velmora/help (the
    // pages of this checkout).
    void installHelp()
    {
        // Only the executable path changes; every other field of the identity is kept as it was.
        ProgramIdentity identity = programIdentity();
        identity.executablePath = home.file("bin/velmora");
        setProgramIdentity(identity);
        QDir().mkpath(home.file("bin"));
        QDir().mkpath(home.file("share/velmora"));
        // A symbolic link rather than a copy, so the checkout's pages are read in place. The test
        // fails if the link cannot be created.
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMORA_SOURCE_DIR "/resources/help"), home.file("share/velmora/help")));
    }
    // runAction returns false for a name it does not know (see the settings tests), so a missing
    // action fails here with its name.
    void run(const QString &name) { ASSERT_TRUE(form.runAction(name)) << name.toStdString(); }
    QString opened() const
    {
        // Gives the target of the single recorded shell call if it is an open request, with the
        // five-character "open " prefix removed. No call, several calls or another kind of call
        // give an empty string, so extra launches also fail the comparison.
        return shell.calls.size() == 1 && shell.calls.first().startsWith("open ") ? shell.calls.first().mid(5)
                                                                                  : QString();
    }
};

} // namespace

TEST_F(HelpProgramsTest, eachHelpItemOpensItsInstalledPage)
{
    // Each help item must open the index page of its topic folder. Rows with an empty topic expect
    // the folder named with the bare "velmora-2-" prefix.
    installHelp();
    const struct
    {
        const char *item;
        const char *topic;
    } rows[] = {
        {"Principedefonctionnement1", "principe"},
        {"Matrieletlogicielsutiliss1", "materiel"},
        {"Algorithmedanalyse1", "algorithme"},
        {"Lefonctonnementenmodeautomatique1", "auto"},
        {"LefonctionnementenmodeRTFCurseur1", "mode-curseur"},
        {"LefonctionnementenmodePDFSlectionnerCopier1", "pdf"},
        {"Lefonctionnementmanuel1", "mode-manuel"},
        {"LAprriodedapprendtissage1", "apprentissage"},
        {"Pasdereconnaissancequefaire1", "echec"},
        {"Lesdiffrentsdossies1", "dossiers"},
        {"Exempledutilisationentempsrel1", ""},
        {"Bugouplantage1", ""},
        {"lesdiffrentstypesdefichiersL1", ""},
        {"lesdiffrentsfichiersdeconfiguration1", ""},
        {"unmotsurleprincipedesexpressionsrguliresutilises1", ""},
        {"lesdiffrentsmodesdesauvegarde1", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        // Cleared for each row so that opened() sees only this item's launch.
        shell.calls.clear();
        run(QString::fromLatin1(row.item));
        const QString page = home.file("share/velmora/help/mesprogrammes/velmora-2-") + QString::fromLatin1(row.topic)
                             + "/index.html";
        // Both sides are compared fully encoded, so characters in the temporary home path that
        // need escaping appear the same way in each.
        EXPECT_EQ(opened(), QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded));
        // The page must also exist on disk, through the link made by installHelp.
        EXPECT_TRUE(QFileInfo(QUrl(opened()).toLocalFile()).isFile());
        // The joined dialog texts are printed if any dialog appeared.
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join("|").toStdString();
    }
}

TEST_F(HelpProgramsTest, aSiteInTheSettingsReplacesTheShippedPages)
{
    installHelp();
    // An address under AIDE/ADRESSE makes the help open URLs on that site instead of local files.
    // The topic still forms the last folder, so an empty topic gives "velmora-2-/".
    Ini_WriteString("AIDE", "ADRESSE", "https://aide.example.org/", form.FICHIER_INI);
    run("Pasdereconnaissancequefaire1");
    EXPECT_EQ(opened(), "https://aide.example.org/mesprogrammes/velmora-2-echec/");
    shell.calls.clear();
    run("Bugouplantage1");
    EXPECT_EQ(opened(), "https://aide.example.org/mesprogrammes/velmora-2-/");
    // The browser could not be started: the user is told.
    shell.result = Shell::kShellFailed;
    run("Bugouplantage1");
    // One dialog whose text joins a heading, the URL and the reason, separated by blank lines with
    // CR LF ends.
    EXPECT_EQ(dialogs.texts(), QStringList{"Impossible d'ouvrir la page d'aide\r\n\r\n"
                                           "https://aide.example.org/mesprogrammes/velmora-2-/\r\n\r\n"
                                           "Aucun navigateur internet n'a pu être lancé."});
}

TEST_F(HelpProgramsTest, withoutPagesTheHelpSaysWhereToPointIt)
{
    // The home's executable has no pages beside it.
    run("Principedefonctionnement1");
    // Without installHelp the executable path is left as it is and no pages are found: nothing is
    // handed to the shell.
    EXPECT_TRUE(shell.calls.isEmpty());
    ASSERT_EQ(dialogs.kinds(), QStringList{"Avertissement"});
    EXPECT_TRUE(dialogs.texts().first().startsWith("Les pages d'aide ne sont pas installées avec le programme."));
}

// Starting a program of the practice: the path kept under "APPLIS", asked for once when it is
// not there.
TEST_F(HelpProgramsTest, externalProgramsAreAskedForOnceAndKept)
{
    // A real file: rows whose stored or default path is this file start it without asking.
    home.write("programmes/ApimailV3", "#!/bin/sh\n");
    const QString installed = home.file("programmes/ApimailV3");
    // The question names the key followed by ".EXE".
    const QString question = "Où est le programme : \"APIMAILV3.EXE\" ? ";
    const struct
    {
        const char *name;
        QString stored;      // "APPLIS"/"APIMAILV3" before, empty: none
        QString defaultPath; // given by the caller
        QString answer;      // the chooser's answer, empty: cancelled
        int shellResult;
        QStringList shown; // kind: title | text
        QString started;   // "start ..." or empty
        QString storedAfter;
    } rows[] = {
        {"default installed, no section: started without a question",
         {},
         installed,
         {},
         Shell::kShellOk,
         {},
         installed,
         {}},
        {"stored path used", installed, "/nulle/part/apimail", {}, Shell::kShellOk, {}, installed, installed},
        {"missing: asked in its folder, the answer kept",
         {},
         home.file("programmes/absent"),
         installed,
         Shell::kShellOk,
         {"Program: " + question + " | " + home.file("programmes/APIMAILV3.EXE")},
         installed,
         installed},
        {"folder missing too: asked where programs live",
         {},
         "/nulle/part/apimail",
         installed,
         Shell::kShellOk,
         {"Program: " + question + " | /opt/APIMAILV3.EXE"},
         installed,
         installed},
        {"moved since: asked again, replaced",
         home.file("programmes/parti"),
         {},
         installed,
         Shell::kShellOk,
         {"Program: " + question + " | " + home.file("programmes/APIMAILV3.EXE")},
         installed,
         installed},
        {"cancelled: reported, nothing started or kept",
         {},
         home.file("programmes/absent"),
         {},
         Shell::kShellOk,
         {"Program: " + question + " | " + home.file("programmes/APIMAILV3.EXE"),
          "Erreur: Erreur | Ouverture \"APIMAILV3\" annulée!"},
         {},
         {}},
        {"the program does not start",
         installed,
         {},
         {},
         Shell::kShellFailed,
         {"Plain: Velmora 2 |  Echec "},
         installed,
         installed},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts with no settings file, then stores its own path if it has one, so no row
        // sees another's setting.
        QFile::remove(form.FICHIER_INI);
        if (!row.stored.isEmpty())
            Ini_WriteString("APPLIS", "APIMAILV3", row.stored, form.FICHIER_INI);
        dialogs.clear();
        shell.calls.clear();
        shell.result = row.shellResult;
        dialogs.chooserAnswers = {row.answer};
        // The rows show the order: a stored path that exists, then an existing default, then the
        // chooser. The chooser proposes <key>.EXE in the default's folder, or in /opt when that
        // folder is missing too. A stored path that no longer exists is asked for again, the same
        // way.
        Programme_Lancer(form, "APIMAILV3", row.defaultPath);
        QStringList shown;
        for (const auto &s : dialogs.shown)
            shown.append(s.kind + ": " + s.title + " | " + s.text);
        EXPECT_EQ(shown, row.shown);
        // A start is recorded as "start", the path and a trailing space.
        EXPECT_EQ(shell.calls, row.started.isEmpty() ? QStringList() : QStringList{"start " + row.started + " "});
        // A cancel stores nothing. A start the shell refuses still keeps the stored path it used.
        EXPECT_EQ(Ini_ReadString("APPLIS", "APIMAILV3", {}, form.FICHIER_INI), row.storedAfter);
    }
}

TEST_F(HelpProgramsTest, eachApplicationItemStartsItsKey)
{
    // Three real files, each stored under the key that one of the Applications items uses.
    home.write("bin/messagerie", "");
    home.write("bin/ocr", "");
    home.write("bin/dossiers", "");
    Ini_WriteString("APPLIS", "APIMAILV3", home.file("bin/messagerie"), form.FICHIER_INI);
    Ini_WriteString("APPLIS", "OCR", home.file("bin/ocr"), form.FICHIER_INI);
    Ini_WriteString("APPLIS", "MEDICAL", home.file("bin/dossiers"), form.FICHIER_INI);
    for (const char *item : {"Apimail1", "OCR1", "Mdical1"})
        run(QString::fromLatin1(item));
    // Each item starts the path under its own key, in the order the items were run.
    EXPECT_EQ(shell.calls,
              (QStringList{"start " + home.file("bin/messagerie") + " ", "start " + home.file("bin/ocr") + " ",
                           "start " + home.file("bin/dossiers") + " "}));
    // Without a setting, the places of this system are tried first.
    QFile::remove(form.FICHIER_INI);
    dialogs.clear();
    // Only checked when the system default for MEDICAL is absent. Then the chooser proposes
    // /usr/local/bin/MEDICAL.EXE, and one more dialog follows it.
    if (!QFileInfo::exists(QString::fromLatin1(kMedicalDefault))) {
        run("Mdical1");
        ASSERT_EQ(dialogs.shown.size(), 2);
        EXPECT_EQ(dialogs.shown.first().text, "/usr/local/bin/MEDICAL.EXE");
    }
}

// A launch that fails says so, in French, instead of nothing happening.
TEST_F(HelpProgramsTest, launchesThatFailAreReported)
{
    // The lists folder exists, so this launch fails because of the shell and not because the
    // folder is missing. The missing-folder text is checked through launchFailureText below.
    form.DOSSIER.Listes = home.file("LISTES/");
    QDir().mkpath(form.DOSSIER.Listes);
    // Every launch in the loop below fails.
    shell.result = Shell::kShellFailed;
    const struct
    {
        const char *command;
        QString message;
    } rows[] = {
        {"ExplorerlesListes1", "Impossible d'ouvrir le dossier\r\n\r\n" + home.file("LISTES/")
                                   + "\r\n\r\nAucun gestionnaire de fichiers n'a pu l'afficher."},
        {"Ouvrirlacorbeille1",
         "Impossible d'ouvrir la corbeille : aucun gestionnaire de fichiers de ce poste ne sait l'afficher."},
        {"StatistiquesdesPrnoms1", "Impossible d'afficher le fichier\r\n\r\n" + home.file("STATISTIQUE_PRENOMS.LOG")
                                       + "\r\n\r\nAucun éditeur de texte n'a pu être lancé."},
        {"Note1", "Erreur ouverture Notes"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        dialogs.clear();
        run(QString::fromLatin1(row.command));
        // Each failing command shows exactly one dialog, with its own text.
        EXPECT_EQ(dialogs.texts(), QStringList{row.message});
    }
    // A folder that is not there is said to be missing.
    EXPECT_EQ(launchFailureText(LaunchTarget::Folder, home.file("absent/")),
              "Impossible d'ouvrir le dossier\r\n\r\n" + home.file("absent/") + "\r\n\r\nCe dossier n'existe pas.");
    // When the desktop opens them, nothing is shown.
    shell.result = Shell::kShellOk;
    dialogs.clear();
    // The same four commands, with the shell succeeding.
    for (const auto &row : rows)
        run(QString::fromLatin1(row.command));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}
