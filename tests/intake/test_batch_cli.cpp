// The real binary: `velmora batch` on a temporary home, from the working folder to the records
// software's folder and the archives.
#include "app/home.h"
#include "testsupport/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Outcome of one run of the binary; exitCode stays -1 unless the process exited normally, so a
// crash never passes for a real exit status.
struct ProcessResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the binary named by VELMORA_BINARY with the given arguments, waits up to a minute, and
// returns its exit code with standard output and standard error decoded as UTF-8; every test in
// this file goes through it.
ProcessResult runVelmora(const QStringList &arguments, const QString &sandbox)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The desktop's trash and data folders of a throwaway user.
    env.insert("HOME", sandbox);
    env.insert("XDG_DATA_HOME", sandbox + "/data");
    // An inherited VELMORA_HOME cannot reach the child, so the home in use is the one each test
    // passes with --home, or none.
    env.remove("VELMORA_HOME");
    // Matches the "@tester" in the settings file names the tests write into each home.
    env.insert("USER", "tester");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_BINARY), arguments);
    p.waitForFinished(60000);
    // A process that crashed or was killed reports -1 here instead of whatever exitCode() would
    // hold.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Creates the parent folders first, so a test can write deep paths such as the patient ledger
// under ARCHIVES in one call; a failed open stops only this helper, not the calling test.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty bytes, so comparing an absent file with expected
// content fails instead of throwing.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Exit status 1 for a home or working folder that is not there, 2 for an argument the batch does
// not know; in every case standard output stays empty.
TEST(BatchBinary, exitStatusForUnusableHomeOrFolderAndBadArguments)
{
    QTemporaryDir sandbox;
    const QString home = sandbox.filePath("home");
    QDir().mkpath(home);
    struct Row
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    const Row rows[] = {
        {"no such home", {"--home", sandbox.filePath("absent"), "batch"}, 1, "n'existe pas"},
        {"no such working folder", {"--home", home, "batch", "--dir", sandbox.filePath("absent")}, 1, "n'existe pas"},
        {"unknown argument", {"--home", home, "batch", "--vite"}, 2, "Argument inattendu : --vite"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessResult r = runVelmora(row.arguments, sandbox.path());
        EXPECT_EQ(r.exitCode, row.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// The settings name only the working folder and no HPRIM folder, so neither letter is filed; both
// are reported, and the settings file must come out byte for byte as it went in.
TEST(BatchBinary, reportsEveryDocumentInListOrderAndLeavesTheSettingsAlone)
{
    QTemporaryDir sandbox;
    const QString home = sandbox.filePath("home");
    write(home + "/courrier/b.rtf", "{\\rtf1\\ansi Madame MARTIN Julie}");
    write(home + "/courrier/A.RTF", "{\\rtf1\\ansi Monsieur DUPONT Pierre}");
    write(home + "/courrier/a.pdf", "%PDF-1.4");
    write(home + "/velmora@tester.INI", "[FICHIERS]\r\nCHEMIN_RTF=" + home.toUtf8() + "/courrier/\r\n");
    const QByteArray before = read(home + "/velmora@tester.INI");

    const ProcessResult r = runVelmora({"--home", home, "batch", "--dir", home + "/courrier"}, sandbox.path());

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, so lines holds only real
    // output lines.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    QStringList files;
    // The first two lines are one JSON object per document; the last one is the plain-text
    // summary.
    for (const QString &line : lines.mid(0, 2)) {
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        // Checked on the raw text and not on the parsed object, because the parsed object does not
        // keep key order.
        EXPECT_TRUE(line.startsWith("{\"file\":")) << "the file first";
        files.append(o.value("file").toString());
        EXPECT_EQ(o.value("action").toString(), QStringLiteral("left"));
        // A letter that was left names no HPRIM file.
        EXPECT_EQ(o.value("hprim").toString(), QString());
        for (const char *key : {"NOM", "PRENOM", "DDN", "DATE", "TITRE", "TITRE_COURT", "SCORE"})
            EXPECT_TRUE(o.contains(QString::fromLatin1(key))) << key;
    }
    // Reported in the order the documents were listed, with the RTF files only: a.pdf gets no line
    // of its own.
    EXPECT_EQ(files, QStringList({"A.RTF", "b.rtf"}));
    EXPECT_EQ(lines.last(), QStringLiteral("0 filed, 2 left"));
    EXPECT_EQ(read(home + "/courrier/A.RTF"), QByteArray("{\\rtf1\\ansi Monsieur DUPONT Pierre}"));
    EXPECT_TRUE(QFileInfo::exists(home + "/courrier/a.pdf"));
    // Beyond the settings file, the home root is left without any other file.
    EXPECT_EQ(QDir(home).entryList(QDir::Files), QStringList({"velmora@tester.INI"}))
        << "no settings, statistics or notes file written";
    EXPECT_EQ(read(home + "/velmora@tester.INI"), before);
}

// Without --dir the working folder comes from CHEMIN_RTF; the first two letters carry a date, a
// name, a first name and a birth date, the third has no first name and no birth date and must stay
// untouched.
TEST(BatchBinary, filesTheTwoCompleteLettersAndLeavesTheThird)
{
    QTemporaryDir sandbox;
    const QString home = sandbox.filePath("home");
    const QString working = home + "/courrier";
    write(home + "/velmora@tester.INI",
          ("[FICHIERS]\r\nCHEMIN_RTF=" + working + "/\r\nCHEMIN_HPRIM=" + home + "/hprim/\r\n").toUtf8());
    QDir().mkpath(home + "/hprim");
    write(working + "/a.rtf", "{\\rtf1\\ansi\\ansicpg1252 Rennes, le 23/09/2020\\par\\par ECHOGRAPHIE ABDOMINALE\\par\\par "
                              "Madame DUPONT Marie, n\\'e9e le 12/05/1980\\par\\par R\\'e9sultat normal.\\par}");
    write(working + "/a.pdf", "%PDF-1.4 twin");
    write(working + "/b.rtf", "{\\rtf1\\ansi\\ansicpg1252 Lorient, le 15/01/2022\\par\\par Monsieur BERNARD \\'c9mile "
                              "n\\'e9 le 21/02/1990\\par\\par Suites simples.\\par}");
    const QByteArray third = "{\\rtf1\\ansi Vannes, le 12/02/2024\\par Madame MOREAU, toux chronique.\\par Dr GUILLOU\\par}";
    write(working + "/c.rtf", third);

    const ProcessResult r = runVelmora({"--home", home, "batch"}, sandbox.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Three document lines plus the summary; lines[2] is c.rtf, the one left.
    ASSERT_EQ(lines.size(), 4) << r.out.toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("2 filed, 1 left"));
    EXPECT_EQ(QJsonDocument::fromJson(lines[2].toUtf8()).object().value("action").toString(), QStringLiteral("left"));

    // HPRIM file name: surname, first name, birth date in parentheses, short title, letter date in
    // brackets.
    const QString hprimA = home + "/hprim/DUPONT Marie (12-05-1980) ECHO [23-09-2020].HPR";
    EXPECT_EQ(QJsonDocument::fromJson(lines[0].toUtf8()).object().value("hprim").toString(), hprimA);
    // RTF escapes such as \'e9 become single bytes (0xE9), and each \par becomes CRLF in the
    // letter text that ends the file.
    EXPECT_EQ(read(hprimA), QByteArray("ECHO\r\nDUPONT\r\nMarie\r\n4\r\n5\r\n6\r\n12/05/1980\r\n8\r\n9\r\n23/09/2020\r\n"
                                       "ECHOGRAPHIE\r\nVELMORA 2\r\n3\r\n"
                                       "Rennes, le 23/09/2020\r\n\r\nECHOGRAPHIE ABDOMINALE\r\n\r\n"
                                       "Madame DUPONT Marie, n\xE9" "e le 12/05/1980\r\n\r\nR\xE9sultat normal.\r\n"));
    // No title in the second letter: the short title is the save's default, asked with nobody to answer.
    const QStringList hprimFiles = QDir(home + "/hprim").entryList(QDir::Files);
    ASSERT_EQ(hprimFiles.size(), 2) << hprimFiles.join(" | ").toStdString();
    // The second file is found by the surname in its name because its short title is not fixed by
    // this test.
    const QString hprimB = home + "/hprim/" + hprimFiles.filter("BERNARD").value(0);
    EXPECT_TRUE(read(hprimB).contains("\r\nBERNARD\r\n\xC9mile\r\n4\r\n5\r\n6\r\n21/02/1990\r\n8\r\n9\r\n15/01/2022\r\n"));
    EXPECT_TRUE(read(hprimB).endsWith("Monsieur BERNARD \xC9mile n\xE9 le 21/02/1990\r\n\r\nSuites simples.\r\n"));

    // Patient folders: the RTF copy, the PDF moved out of the working folder.
    const QString archives = working + "/ARCHIVES/";
    // The RTF copy keeps the HPRIM-style name; the PDF twin is renamed with the letter date first
    // and the identity in brackets.
    EXPECT_TRUE(QFileInfo::exists(archives + "DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) ECHO [23-09-2020].RTF"));
    EXPECT_EQ(read(archives + "DUPONT Marie 12-05-1980/2020-09-23 ECHO [DUPONT Marie 12-05-1980].PDF"),
              QByteArray("%PDF-1.4 twin"));
    EXPECT_TRUE(QDir(archives).entryList(QDir::Dirs).filter("BERNARD").size() == 1);
    EXPECT_FALSE(QFileInfo::exists(working + "/a.rtf"));
    EXPECT_FALSE(QFileInfo::exists(working + "/a.pdf"));
    EXPECT_FALSE(QFileInfo::exists(working + "/b.rtf"));
    EXPECT_EQ(read(working + "/c.rtf"), third);

    // Journal, ledgers, statistics.
    const QDate today = QDate::currentDate();
    // The journal section is the date of the run, while the correspondents' ledger records the
    // letter's own date, 23/09/2020.
    const QByteArray day = QStringLiteral("%1-%2-%3")
                               .arg(today.year())
                               .arg(today.month(), 2, 10, QLatin1Char('0'))
                               .arg(today.day())
                               .toLatin1();
    const QByteArray shortDate = today.toString("dd/MM/yyyy").toLatin1();
    const QByteArray journal = read(archives + QStringLiteral("JOURNAL_%1.LOG").arg(today.year()));
    EXPECT_TRUE(journal.startsWith("[" + day + "]\r\n\r\nDUPONT Marie 12-05-1980=ECHO\r\nBERNARD \xC9mile 21-02-1990="))
        << journal.toStdString();
    EXPECT_TRUE(read(archives + "LIVRE_PATIENTS.LOG").contains("]\r\n" + shortDate + "=ECHO\r\n"));
    EXPECT_TRUE(read(archives + "LIVRE_CORRESPONDANTS.LOG").startsWith("[ECHO]\r\nDUPONT Marie 12-05-1980=23/09/2020\r\n"));
    EXPECT_TRUE(read(home + "/STATISTIQUE_PRENOMS.LOG").contains("\r\nNOMBRE=1\r\n"));
    // The occurrence file maps a count to a first name: Marie and then Émile are each seen once,
    // so key 1 ends up holding Émile, the later write.
    EXPECT_EQ(read(home + "/OCCURENCE_PRENOMS.LOG"), QByteArray("[NOMBRE]\r\n1=\xC9mile\r\n"));
}

// The ledger already knows DUPONT Marie with birth date 12-05-1981; a letter saying 12/05/1980 is
// left with that check named, while the run still exits 0 because nothing failed.
TEST(BatchBinary, aLetterFailingAnIdentityCheckIsLeftWithTheCheckNamed)
{
    QTemporaryDir sandbox;
    const QString home = sandbox.filePath("home");
    const QString working = home + "/courrier";
    write(home + "/velmora@tester.INI",
          ("[FICHIERS]\r\nCHEMIN_RTF=" + working + "/\r\nCHEMIN_HPRIM=" + home + "/hprim/\r\n").toUtf8());
    QDir().mkpath(home + "/hprim");
    // Marie DUPONT was filed before with another birth date: a homonym, or a birth date misread.
    write(working + "/ARCHIVES/LIVRE_CORRESPONDANTS.LOG", "[ECHO]\r\nDUPONT Marie 12-05-1981=01/02/2020\r\n");
    const QByteArray doubtful = "{\\rtf1\\ansi\\ansicpg1252 Rennes, le 23/09/2020\\par ECHOGRAPHIE ABDOMINALE\\par "
                                "Madame DUPONT Marie, n\\'e9e le 12/05/1980\\par R\\'e9sultat normal.\\par}";
    write(working + "/a.rtf", doubtful);
    write(working + "/b.rtf", "{\\rtf1\\ansi\\ansicpg1252 Lorient, le 15/01/2022\\par Monsieur BERNARD \\'c9mile "
                              "n\\'e9 le 21/02/1990\\par Suites simples.\\par}");

    const ProcessResult r = runVelmora({"--home", home, "batch"}, sandbox.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(a.value("action").toString(), QStringLiteral("left"));
    // 15 is the score of a letter carrying every field; it is the check alone that holds it back.
    EXPECT_EQ(a.value("SCORE").toInt(), 15);
    EXPECT_EQ(a.value("CONTROLES").toVariant().toStringList(), QStringList({QStringLiteral("Autre DDN connue")}));
    const QJsonObject b = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(b.value("action").toString(), QStringLiteral("filed"));
    EXPECT_TRUE(b.value("CONTROLES").toVariant().toStringList().isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("1 filed, 1 left"));
    EXPECT_EQ(read(working + "/a.rtf"), doubtful);
    EXPECT_FALSE(QFileInfo::exists(working + "/b.rtf"));
    // Nothing of the doubtful letter reaches the HPRIM folder.
    EXPECT_EQ(QDir(home + "/hprim").entryList(QDir::Files).filter("DUPONT"), QStringList());
}

namespace {

// A home whose settings name its working and HPRIM folders, with the first of the two letters
// that score 15 (the second is `bernard`).
struct BatchHome
{
    // Declared first so it is built before home, working and hprim, whose initializers call
    // sandbox.filePath().
    QTemporaryDir sandbox;
    QString home = sandbox.filePath("home");
    QString working = home + "/courrier";
    QString hprim = home + "/hprim";

    BatchHome()
    {
        write(home + "/velmora@tester.INI",
              ("[FICHIERS]\r\nCHEMIN_RTF=" + working + "/\r\nCHEMIN_HPRIM=" + hprim + "/\r\n").toUtf8());
        QDir().mkpath(hprim);
        write(working + "/a.rtf", "{\\rtf1\\ansi\\ansicpg1252 Rennes, le 23/09/2020\\par\\par ECHOGRAPHIE ABDOMINALE\\par\\par "
                                  "Madame DUPONT Marie, n\\'e9e le 12/05/1980\\par\\par R\\'e9sultat normal.\\par}");
        write(working + "/b.rtf", "{\\rtf1\\ansi\\ansicpg1252 Lorient, le 15/01/2022\\par\\par Monsieur BERNARD \\'c9mile "
                                  "n\\'e9 le 21/02/1990\\par\\par Suites simples.\\par}");
    }
    // Hidden files count as well, so a staging file left behind in the HPRIM folder would show up.
    QStringList hprimFiles() const { return QDir(hprim).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

// A letter that could not be filed (here: its RTF copy would replace a folder) stays, says why,
// and makes the run fail; the others are filed as usual.
TEST(BatchBinary, aLetterLeftBecauseSomethingFailedMakesTheRunFail)
{
    BatchHome h;
    // A folder sits where the DUPONT RTF copy must go, so copying it fails and the letter is left
    // with a failure.
    QDir().mkpath(h.working + "/ARCHIVES/DUPONT Marie 12-05-1980/DUPONT Marie (12-05-1980) ECHO [23-09-2020].RTF");

    const ProcessResult r = runVelmora({"--home", h.home, "batch"}, h.sandbox.path());

    // Unlike a letter held back by a check, a letter left by a failure makes the run exit 1.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(a.value("action").toString(), QStringLiteral("left"));
    EXPECT_TRUE(a.value("failure").toString().startsWith("1614 Erreur de copie RTF")) << lines[0].toStdString();
    EXPECT_EQ(a.value("hprim").toString(), QString());
    EXPECT_EQ(QJsonDocument::fromJson(lines[1].toUtf8()).object().value("action").toString(), QStringLiteral("filed"));
    // Failures are counted apart from the letters simply left.
    EXPECT_EQ(lines.last(), QStringLiteral("1 filed, 1 left, 1 failed"));
    EXPECT_TRUE(r.err.contains("Classement interrompu : le document reste dans le dossier de travail."));
    EXPECT_TRUE(QFileInfo::exists(h.working + "/a.rtf"));
    EXPECT_EQ(h.hprimFiles().filter("DUPONT"), QStringList());
    EXPECT_EQ(h.hprimFiles().filter("BERNARD").size(), 1);
}

// One Velmora per application folder: a second one says in French which one works there, and
// files nothing.
TEST(BatchBinary, aSecondVelmoraOnTheSameHomeStopsAndSaysWhoHoldsIt)
{
    BatchHome h;
    // The test process holds the home itself; a second lock taken in the same process is refused
    // and its message names this process id.
    velmora::HomeLock first(h.home);
    QString message;
    ASSERT_TRUE(first.acquire(&message));
    velmora::HomeLock second(h.home);
    EXPECT_FALSE(second.acquire(&message));
    EXPECT_TRUE(message.contains(QString::number(QCoreApplication::applicationPid()))) << message.toStdString();

    // The binary meets the lock held by the test and must stop before filing anything, naming the
    // holder's process id.
    const ProcessResult r = runVelmora({"--home", h.home, "batch"}, h.sandbox.path());

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith("Velmora travaille déjà dans le dossier " + h.home)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("processus %1").arg(QCoreApplication::applicationPid())));
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(h.hprimFiles().isEmpty());
}

// A configuration it cannot read, or a folder that is not there, is reported and nothing is
// filed: never the application folder in place of the folders the settings name.
TEST(BatchBinary, aConfigurationItCannotReadFilesNothing)
{
    // Each row breaks the configuration in one way; the run must exit 1, say why, and write
    // nothing anywhere.
    struct Row
    {
        const char *name;
        QByteArray settings; // empty: as BatchHome writes them
        bool withoutHprimFolder;
        const char *message;
    };
    const Row rows[] = {
        {"a line that is no key", "[FICHIERS]\r\nCHEMIN_HPRIM /tmp\r\n", false, "est illisible à la ligne 2 : « CHEMIN_HPRIM /tmp »"},
        {"not text", QByteArray("[FICHIERS]\r\n\0\0\0", 15), false, "n'est pas un fichier texte"},
        {"a working folder that is gone", "[FICHIERS]\r\nCHEMIN_RTF=/nulle/part/\r\n", false,
         "Le dossier de travail /nulle/part/ n'existe pas"},
        {"an HPRIM folder that is gone", {}, true, "Le dossier HPRIM"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BatchHome h;
        // An empty settings row keeps the file BatchHome wrote; the HPRIM row only removes that
        // folder.
        if (!row.settings.isEmpty()) {
            write(h.home + "/velmora@tester.INI", row.settings);
            // What a fallback on the application folder would file.
            write(h.home + "/a.rtf", read(h.working + "/a.rtf"));
        }
        if (row.withoutHprimFolder)
            QDir(h.hprim).removeRecursively();
        const QByteArray settings = read(h.home + "/velmora@tester.INI");

        const ProcessResult r = runVelmora({"--home", h.home, "batch"}, h.sandbox.path());

        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.message))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("Aucun document classé")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        // No HPRIM file appears in the home root either, where a run falling back on the
        // application folder would have filed the copy of a.rtf written there.
        EXPECT_EQ(QDir(h.home).entryList({"*.HPR"}, QDir::Files), QStringList());
        EXPECT_TRUE(h.hprimFiles().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(h.working + "/a.rtf"));
        // Reporting the bad configuration never rewrites the settings file.
        EXPECT_EQ(read(h.home + "/velmora@tester.INI"), settings);
    }
}
