/*
 * Tests the file and folder helpers: unique names, short names, copying and deleting by pattern,
 * folder creation, case-insensitive path lookup with its folder index, atomic writes through
 * staging files, and the shell openers. Each test works in its own TempHome, writes its fixtures
 * with home.write and checks results with home.read and home.exists. The durable-write tests
 * install a disk fault hook that is called at the write, sync and rename steps and returns an
 * errno to fail a step; they clear it with an empty function before checking the files.
 */
#include "support/durable_file.h"
#include "support/errors.h"
#include "support/folder_index.h"
#include "support/shell.h"
#include "support/tk32_file.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::FakeDialogs;
using velmora::test::FakeShell;
using velmora::test::TempHome;

TEST(FichierNomUnique, counterGoesBeforeTheExtensionOnly)
{
    struct Row
    {
        const char *name;
        QString path;
        QStringList existing;
        QString expected;
    };
    // Traced from the rows: the counter goes just before the last dot of the file name and takes
    // the first free number from 1; existing names are compared without case, so a(1).HPR blocks
    // A(1).hpr. Brackets already in the folder or the name stay and the counter is added after
    // them, and a dot in a folder name is not an extension.
    const Row rows[] = {
        {"noneTaken", "out/A.hpr", {}, "out/A(1).hpr"},
        {"twoTaken", "out/A.hpr", {"out/A(1).hpr", "out/A(2).hpr"}, "out/A(3).hpr"},
        {"takenInAnotherCase", "out/A.hpr", {"out/a(1).HPR"}, "out/A(2).hpr"},
        {"folderBracketsUntouched", "Courriers (2020)/lettre.rtf", {"Courriers (2020)/lettre(1).rtf"},
         "Courriers (2020)/lettre(2).rtf"},
        {"nameBracketsUntouched", "out/lettre(7).rtf", {"out/lettre(7)(1).rtf"}, "out/lettre(7)(2).rtf"},
        {"noExtension", "out/NOTES", {}, "out/NOTES(1)"},
        {"dotInFolderOnly", "d.x/NOTES", {}, "d.x/NOTES(1)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new home for each row, so files from one row do not block names in the next.
        TempHome home;
        for (const QString &f : row.existing)
            home.write(f, "x");
        EXPECT_EQ(Fichier_NomUnique(home.file(row.path)), home.file(row.expected));
    }
}

TEST(FichierNomCourt, upperCasedBaseName)
{
    // The folder and only the last extension are removed and the rest is upper-cased; é is left as
    // it is.
    EXPECT_EQ(Fichier_NomCourt("C:\\travail\\Lettre du 3.rtf"), QStringLiteral("LETTRE DU 3"));
    EXPECT_EQ(Fichier_NomCourt("/travail/écho.compte.rtf"), QStringLiteral("éCHO.COMPTE"));
}

TEST(DossierFichiers, copyCountsAndReplacesDeleteIsFinal)
{
    TempHome home;
    home.write("a/x.txt", "new");
    home.write("a/Y.TXT", "y");
    home.write("a/z.rtf", "z");
    home.write("a/sub/w.txt", "w");
    home.write("b/x.txt", "old");
    // The pattern matches without case, so Y.TXT is copied; sub is not entered, an existing x.txt
    // is replaced, and the count is the files copied, 2 here. A trailing slash on the target is
    // accepted.
    EXPECT_EQ(Dossier_CopierFichiers("*.txt", home.file("a"), home.file("b/")), 2);
    EXPECT_EQ(home.read("b/x.txt"), QByteArray("new"));
    EXPECT_TRUE(home.exists("b/Y.TXT"));
    EXPECT_FALSE(home.exists("b/z.rtf"));
    EXPECT_FALSE(home.exists("b/w.txt"));
    // A missing source folder copies nothing and gives 0 instead of failing.
    EXPECT_EQ(Dossier_CopierFichiers("*.txt", home.file("absent"), home.file("b")), 0);

    // Deletion stays at the top of the folder too, so sub/w.txt survives.
    Dossier_SupprimerFichiers(home.file("a"), "*.txt");
    EXPECT_FALSE(home.exists("a/x.txt"));
    EXPECT_TRUE(home.exists("a/z.rtf"));
    EXPECT_TRUE(home.exists("a/sub/w.txt"));
    Dossier_SupprimerFichiers(home.file("absent"), "*"); // no failure
}

TEST(DossierCreer, createsParentsAndReportsFailure)
{
    TempHome home;
    FakeDialogs dialogs;
    home.write("a/keep", "");
    // The missing a/b is created on the way; asking again for an existing folder still gives true
    // and shows nothing.
    EXPECT_TRUE(Dossier_Creer(dialogs, home.file("a/b/c")));
    EXPECT_TRUE(QFileInfo(home.file("a/b/c")).isDir());
    EXPECT_TRUE(Dossier_Creer(dialogs, home.file("a/b/c")));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    home.write("file", "x");
    // A regular file named file blocks the path, so creation fails and one message shows the path
    // with native separators.
    EXPECT_FALSE(Dossier_Creer(dialogs, home.file("file/sub")));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("Echec de création du dossier \r\n\r\n") + QDir::toNativeSeparators(home.file("file/sub")));
}

TEST(FichierCopier, replacesTargetAndNeverCreatesFolders)
{
    TempHome home;
    home.write("s.rtf", "source");
    home.write("t.rtf", "target");
    // The target is replaced; a target whose folder does not exist, or a missing source, gives
    // false.
    EXPECT_TRUE(Fichier_Copier(home.file("s.rtf"), home.file("t.rtf")));
    EXPECT_EQ(home.read("t.rtf"), QByteArray("source"));
    EXPECT_FALSE(Fichier_Copier(home.file("s.rtf"), home.file("no/t.rtf")));
    EXPECT_FALSE(Fichier_Copier(home.file("absent.rtf"), home.file("u.rtf")));
}

TEST(Paths, fileNamesAreFoundWithoutRegardToCase)
{
    TempHome home;
    home.write("LISTES/liste_villes.txt", "x");
    // Every part of the path is matched without case, the folder as well as the file name, and the
    // names as they are on disk come back.
    EXPECT_EQ(resolvePathNoCase(home.file("LISTES/LISTE_Villes.TXT")), home.file("LISTES/liste_villes.txt"));
    EXPECT_EQ(resolvePathNoCase(home.file("listes/LISTE_Villes.TXT")), home.file("LISTES/liste_villes.txt"));
    // Nothing matches: the path comes back as asked, never lower-cased.
    EXPECT_EQ(resolvePathNoCase(home.file("LISTES/Absent.TXT")), home.file("LISTES/Absent.TXT"));
    EXPECT_EQ(Fichier_DateHeure(home.file("LISTES/LISTE_VILLES.TXT")).isValid(), true);
    // Fichier_DateHeure takes a wildcard: the result is valid when some file matches and invalid
    // when none does.
    EXPECT_TRUE(Fichier_DateHeure(home.file("LISTES/*.txt")).isValid());
    EXPECT_FALSE(Fichier_DateHeure(home.file("LISTES/*.rtf")).isValid());
}

// A folder looked into once is kept in memory and followed as it changes: a twin that arrives,
// changes its case or leaves is seen at once, without the folder being read again; a folder taken
// away and made again is read again.
TEST(Paths, aFolderLookedIntoIsFollowedAsItChanges)
{
    TempHome home;
    home.write("courrier/lettre.rtf", "x");
    // The PDF does not exist yet, so the first lookup gives the path as asked and loads courrier
    // into the index; readCount must not grow after this.
    const QString asked = home.file("courrier/LETTRE.PDF");
    EXPECT_EQ(resolvePathNoCase(asked), asked);
    const quint64 reads = folderindex::readCount();

    struct Step
    {
        const char *what;
        std::function<void()> change;
        const char *expected; // in courrier/, nullptr: as asked
    };
    // Each step changes courrier on disk and the lookup must follow: a matching file is found, a
    // renamed one is found under its new case, a removed one falls back to the asked path, and a
    // folder with a matching name counts as a match too.
    const Step steps[] = {
        {"a twin arrives", [&] { home.write("courrier/Lettre.pdf", "p"); }, "Lettre.pdf"},
        {"it changes case", [&] { QFile::rename(home.file("courrier/Lettre.pdf"), home.file("courrier/lettre.Pdf")); },
         "lettre.Pdf"},
        {"it leaves", [&] { QFile::remove(home.file("courrier/lettre.Pdf")); }, nullptr},
        {"a folder of that name", [&] { QDir().mkpath(home.file("courrier/Lettre.PDF")); }, "Lettre.PDF"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(resolvePathNoCase(asked), step.expected ? home.file("courrier/") + step.expected : asked);
    }
    EXPECT_EQ(folderindex::readCount(), reads) << "the folder was read again";

    // Removing courrier and making it again makes the index read it afresh, so the new LETTRE.pdf
    // is found.
    QDir(home.file("courrier")).removeRecursively();
    home.write("courrier/LETTRE.pdf", "p");
    EXPECT_EQ(resolvePathNoCase(home.file("courrier/lettre.PDF")), home.file("courrier/LETTRE.pdf"));
}

TEST(WriteFileAtomic, failureLeavesTheOldFileWhole)
{
    TempHome home;
    home.write("d/A.HPR", "ancien");
    // Write permission is taken off d so nothing new can be created in it.
    QFile::setPermissions(home.file("d"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A user who can still write despite the permissions cannot make the write fail here, so
    // permissions are restored and the test is skipped.
    if (QFileInfo(home.file("d")).isWritable()) {
        QFile::setPermissions(home.file("d"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "running as a user who can write anywhere (root)";
    }
    EXPECT_THROW(writeFileAtomic(home.file("d/A.HPR"), "nouveau"), VelmoraError);
    // Write permission is given back before reading, and the old content must be whole.
    QFile::setPermissions(home.file("d"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(home.read("d/A.HPR"), QByteArray("ancien"));
}

// A write or a copy that fails at any of its steps (the disk full at the write or at the sync, a
// rename refused) leaves the file it would replace as it was, and no staging file behind; the
// old copy used to delete its target first.
TEST(DurableWrites, aFailedWriteOrCopyLeavesTheOldFileWholeAtEveryStep)
{
    TempHome home;
    // 3 << 20 bytes is 3 MiB.
    home.write("source.pdf", QByteArray(3 << 20, 'n')); // copied in several pieces
    struct Row
    {
        const char *name;
        std::function<bool()> run;
    };
    const Row rows[] = {
        {"write", [&] {
             try {
                 writeFileAtomic(home.file("d/cible"), "nouveau");
                 return true;
             } catch (const VelmoraError &e) {
                 EXPECT_TRUE(e.message().startsWith("Impossible d'écrire le fichier")) << e.what();
                 return false;
             }
         }},
        {"copy", [&] { return Fichier_Copier(home.file("source.pdf"), home.file("d/cible")); }},
    };
    for (const Row &row : rows) {
        // Each operation runs once for each step, with the hook failing only the chosen step with
        // ENOSPC and letting the others through with 0.
        for (const DiskStep failing : {DiskStep::Write, DiskStep::Sync, DiskStep::Rename}) {
            SCOPED_TRACE(std::string(row.name) + " failing at step " + std::to_string(int(failing)));
            // The target is reset to ancien before each run so every case starts from the same
            // file.
            home.write("d/cible", "ancien");
            int seen = 0;
            setDiskFaultHook([&](DiskStep step, const QString &path) {
                ++seen;
                // The target, or the staging file that a failure takes away.
                EXPECT_TRUE(path == home.file("d/cible") || path == stagingPathFor(home.file("d/cible")))
                    << path.toStdString();
                return step == failing ? ENOSPC : 0;
            });
            const bool written = row.run();
            // The hook is cleared before the checks so no later file operation is failed by it.
            setDiskFaultHook({});
            EXPECT_FALSE(written);
            EXPECT_GE(seen, 1);
            EXPECT_EQ(home.read("d/cible"), QByteArray("ancien"));
            // Hidden files are listed as well, so a staging file left behind would show up beside
            // cible.
            EXPECT_EQ(QDir(home.file("d")).entryList(QDir::Files | QDir::Hidden), QStringList({"cible"}));
        }
        // Without a hook the same operation succeeds, replaces ancien and leaves no staging file.
        EXPECT_TRUE(row.run());
        EXPECT_NE(home.read("d/cible"), QByteArray("ancien"));
        EXPECT_EQ(QDir(home.file("d")).entryList(QDir::Files | QDir::Hidden), QStringList({"cible"}));
    }
    // The copy row runs last, so the final content is the copied source.
    EXPECT_EQ(home.read("d/cible"), home.read("source.pdf"));
}

// A staged file put in place without replacing: a name taken meanwhile is left alone.
TEST(DurableWrites, keepingPublishNeverReplacesAndStagingFilesAreFoundAgain)
{
    TempHome home;
    home.write("a.HPR", "premier");
    // stageBytes writes the bytes into a staging file in the target's folder and returns its path;
    // a.HPR is not touched.
    const QString staged = stageBytes(home.file("a.HPR"), "second");
    EXPECT_TRUE(isStagingName(QFileInfo(staged).fileName()));
    EXPECT_EQ(QFileInfo(staged).path() + '/', home.path());
    // With Keep, a name already taken is refused with false and the file there stays; a free name
    // is taken.
    EXPECT_FALSE(publishStaged(staged, home.file("a.HPR"), ExistingTarget::Keep));
    EXPECT_EQ(home.read("a.HPR"), QByteArray("premier"));
    EXPECT_TRUE(publishStaged(staged, home.file("b.HPR"), ExistingTarget::Keep));
    EXPECT_EQ(home.read("b.HPR"), QByteArray("second"));

    // What a killed write leaves is recognised and removed; nothing else is.
    stageBytes(home.file("c.INI"), "x");
    home.write(".velmora-notes.tmp", "mien");
    EXPECT_EQ(removeStagingFiles(home.path()), 1);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({".velmora-notes.tmp", "a.HPR", "b.HPR"}));
    // A name longer than the folder takes fails before anything is written.
    EXPECT_THROW(stageBytes(home.file(QString(300, 'A') + ".HPR"), "x"), VelmoraError);
}

TEST(ShellHelpers, openOnlyExistingFilesAndTrash)
{
    TempHome home;
    FakeShell shell;
    home.write("a.rtf", "x");
    // A missing file gives -1; an existing one is found without case and opened under its name on
    // disk, as the recorded call shows.
    EXPECT_EQ(Shell_Ouvrir(shell, home.file("absent.pdf")), -1);
    EXPECT_EQ(Shell_Ouvrir(shell, home.file("A.RTF")), Shell::kShellOk);
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("open ") + home.file("a.rtf")});
    // After Fichier_Corbeille the file is no longer in the folder.
    EXPECT_TRUE(Fichier_Corbeille(shell, home.file("a.rtf")));
    EXPECT_FALSE(home.exists("a.rtf"));
    // With no desktop set on the fake shell, Dossier_Bureau gives an empty string.
    shell.desktop.clear();
    EXPECT_EQ(Dossier_Bureau(shell), QString());
}

// An opener (xdg-open) tells whether a program took the target by its exit status; one still at
// work after a moment is taken as a success (it waits for the program it started).
TEST(ShellHelpers, anOpenerThatFailsIsAFailure)
{
    TempHome home;
    const struct
    {
        const char *script; // empty: no such program
        int result;
    } rows[] = {
        {"exit 0", Shell::kShellOk},
        {"exit 4", Shell::kShellFailed},
        {"", Shell::kShellFailed},
        {"sleep 3", Shell::kShellOk},
    };
    // Each row gets its own script name, opener1, opener2 and so on, so no row runs an earlier
    // row's script.
    int n = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.script);
        const QString opener = home.file(QStringLiteral("opener%1").arg(++n));
        // An empty script writes no file, so runOpener is given a path with no program behind it.
        if (*row.script) {
            home.write(QStringLiteral("opener%1").arg(n), QByteArray("#!/bin/sh\n") + row.script + "\n");
            // The script is made executable by its owner so it can be run.
            QFile::setPermissions(opener, QFile::permissions(opener) | QFileDevice::ExeOwner);
        }
        // The home folder is passed as the target; exit 0 is a success, exit 4 or no program is a
        // failure, and sleep 3 is still running when runOpener stops waiting.
        EXPECT_EQ(runOpener(opener, {home.path()}), row.result);
    }
}
