/*
 * Runs the built velmora program as a child process and checks its output, exit codes and the
 * files it makes. The cases are the status on a fresh home, the home from an argument or
 * VELMORA_HOME, and bad arguments. The program must link only QtCore among the Qt libraries
 * tested. Also checked are the handover to a desktop program beside it, and the analyse command.
 * analyse prints one JSON object per line, one for each file, in argument order.
 */
#include "testsupport/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProcessResult
{
    // Stays -1 when the process did not end normally.
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits up to 60 seconds for the process. A crash reports -1, and both output streams are decoded
// as UTF-8.
ProcessResult runVelmora(const QStringList &arguments, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_BINARY), arguments);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(VelmoraBinary, statusOnAnEmptyHomeCreatesItsFolders)
{
    QTemporaryDir home;
    QFile letter(home.filePath("lettre.RTF"));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    // One minimal RTF file in the home, which the status counts as one pending document.
    letter.write("{\\rtf1 x}");
    letter.close();

    // Given only --home, the program prints its status and creates LISTES and ARCHIVES.
    const ProcessResult r = runVelmora({"--home", home.path()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("VELMORA 2.20 | Tessaly ***{:- 2020 | ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Documents en attente : 1"));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Dossier archives : ") + home.path() + "/ARCHIVES/"));
    EXPECT_TRUE(QFileInfo(home.filePath("LISTES")).isDir());
    EXPECT_TRUE(QFileInfo(home.filePath("ARCHIVES")).isDir());
}

TEST(VelmoraBinary, homeFromTheEnvironmentAndBadArguments)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMORA_HOME", home.path());
    const ProcessResult fromEnv = runVelmora({}, env);
    EXPECT_EQ(fromEnv.exitCode, 0);
    // The working folder comes from VELMORA_HOME, printed with a trailing separator.
    EXPECT_TRUE(fromEnv.out.contains(QStringLiteral("Dossier de travail : ") + home.path() + "/"));

    // --home without a value and an unknown command both exit with 2.
    EXPECT_EQ(runVelmora({"--home"}).exitCode, 2);
    const ProcessResult unknown = runVelmora({"--home", home.path(), "frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("Commande inconnue"));
}

// `velmora` runs its commands on the core alone: no window library is loaded for them. Asked for
// the windows where a person can see them, it hands the process over to the desktop program
// beside it, with the arguments it was given; without that program it says so.
TEST(VelmoraBinary, loadsNoWindowLibraryAndHandsTheDesktopToItsNeighbour)
{
    QProcess ldd;
    // ldd lists the shared libraries the binary would load.
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(VELMORA_BINARY)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains("libQt6Core")) << libraries.toStdString();
    // Gui, Widgets, Pdf and DBus must all be absent.
    for (const char *library : {"libQt6Gui", "libQt6Widgets", "libQt6Pdf", "libQt6DBus"})
        EXPECT_FALSE(libraries.contains(library)) << library;

#ifdef VELMORA_WITH_DESKTOP
    QTemporaryDir bin;
    const QString program = bin.filePath("velmora");
    // A copy in a fresh folder, with a shell script named velmora-desktop beside it that echoes
    // its arguments, so the handover can be seen.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_BINARY), program));
    QFile desktop(bin.filePath("velmora-desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("#!/bin/sh\necho \"bureau $*\"\n");
    desktop.close();
    desktop.setPermissions(desktop.permissions() | QFileDevice::ExeOwner);
    QProcessEnvironment screen = QProcessEnvironment::systemEnvironment();
    // Without a platform override and with DISPLAY set, the environment looks like one with a
    // screen.
    screen.remove("QT_QPA_PLATFORM");
    screen.insert("DISPLAY", ":0");
    const auto run = [&](const QStringList &arguments) {
        QProcess p;
        p.setProcessEnvironment(screen);
        p.start(program, arguments);
        p.waitForFinished(30000);
        return ProcessResult{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                             QString::fromUtf8(p.readAllStandardError())};
    };

    const ProcessResult windows = run({"--home", bin.path()});
    EXPECT_EQ(windows.exitCode, 0) << windows.err.toStdString();
    // The script receives the same arguments, and its exit code of 0 comes back.
    EXPECT_EQ(windows.out, QStringLiteral("bureau --home ") + bin.path() + "\n");
    const ProcessResult command = run({"text"});
    // A command runs in place and is not handed over.
    EXPECT_FALSE(command.out.contains("bureau"));

    ASSERT_TRUE(desktop.remove());
    const ProcessResult missing = run({});
    // Without the script: exit code 1 and a message naming the path it tried.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("Le programme de bureau ") + bin.filePath("velmora-desktop")
                                       + QStringLiteral(" n'a pas pu être lancé : ")))
        << missing.err.toStdString();
#endif
}

namespace {

QJsonObject parseLine(const QString &line)
{
    // Invalid JSON gives an empty object, so a bad line shows up as failing field checks.
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first. A failed open fails the test from inside the helper.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(VelmoraAnalyse, demoLettersGiveTheirIdentity)
{
    QTemporaryDir home;
    const QString demo = QStringLiteral(VELMORA_SOURCE_DIR) + "/resources/demo/courrier/";
    // Three demo letters from the source tree in one call; the output lines follow argument order.
    const ProcessResult r = runVelmora({"analyse", "--home", home.path(), demo + "2020-09-23 echo DUPONT.rtf",
                                        demo + "consultation cardio LE GALL.rtf", demo + "CR operatoire BERNARD.rtf"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    struct Expected
    {
        const char *file, *nom, *prenom, *ddn, *date;
        bool pdf;
    };
    const Expected expected[] = {
        {"2020-09-23 echo DUPONT.rtf", "DUPONT", "Marie", "12/05/1980", "23/09/2020", true},
        {"consultation cardio LE GALL.rtf", "LE GALL", "Yann", "07/11/1956", "03/03/2021", true},
        {"CR operatoire BERNARD.rtf", "BERNARD", "Élodie", "21/02/1990", "15/01/2022", false},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].file);
        const QJsonObject o = parseLine(lines[i]);
        // Exactly 12 keys in each object.
        EXPECT_EQ(o.keys().size(), 12);
        EXPECT_EQ(o.value("file").toString(), QString::fromUtf8(expected[i].file));
        EXPECT_EQ(o.value("NOM").toString(), QString::fromUtf8(expected[i].nom));
        EXPECT_EQ(o.value("PRENOM").toString(), QString::fromUtf8(expected[i].prenom));
        EXPECT_EQ(o.value("DDN").toString(), QString::fromUtf8(expected[i].ddn));
        EXPECT_EQ(o.value("DATE").toString(), QString::fromUtf8(expected[i].date));
        EXPECT_EQ(o.value("PDF").toBool(), expected[i].pdf);
        EXPECT_EQ(o.value("SCORE").toInt(), 15); // all four items are in these letters
        EXPECT_TRUE(o.value("CONTROLES").isArray());
        EXPECT_TRUE(o.value("CONTROLES").toArray().isEmpty()); // and every check passes
        EXPECT_TRUE(o.value("HPRIM").isBool());
    }
    // Nothing written into the home.
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(VelmoraAnalyse, brokenInputsGiveReportsAndEmptyFields)
{
    QTemporaryDir home;
    QTemporaryDir docs;
    writeFile(docs.filePath("vide.rtf"), "");
    writeFile(docs.filePath("texte.rtf"), "Madame DUPONT Marie née le 12/05/1980\r\n");
    // An empty file, plain text in a file named .rtf, and an RTF cut off inside an open group.
    // absent.rtf is never created.
    writeFile(docs.filePath("tronque.rtf"), "{\\rtf1\\ansi Madame DUPONT Marie n\\'e9e le 12/05/1980\\par {\\b Ren");
    const ProcessResult r = runVelmora({"analyse", "--home", home.path(), docs.filePath("vide.rtf"),
                                        docs.filePath("texte.rtf"), docs.filePath("tronque.rtf"),
                                        docs.filePath("absent.rtf")});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    for (int i : {0, 1, 3}) {
        const QJsonObject o = parseLine(lines[i]);
        EXPECT_EQ(o.value("NOM").toString(), QString()) << lines[i].toStdString();
        EXPECT_EQ(o.value("DDN").toString(), QString());
        EXPECT_EQ(o.value("SCORE").toInt(), 0);
    }
    // The repair offer, answered with its cancel button, for the two files that are not RTF.
    EXPECT_EQ(r.err.count("Fichier RTF vide ou non conforme"), 2) << r.err.toStdString();
    // A truncated file still gives what text it can.
    EXPECT_EQ(parseLine(lines[2]).value("NOM").toString(), QStringLiteral("DUPONT"));
    // analyse with no file is a usage error, exit 2.
    EXPECT_EQ(runVelmora({"analyse", "--home", home.path()}).exitCode, 2);
}

TEST(VelmoraAnalyse, invalidRuleIsReportedNotFatal)
{
    QTemporaryDir home;
    // A rule whose pattern has an unclosed bracket.
    writeFile(home.filePath("EXPRESSIONS_REGULIERES.INI"), "[REGLES]\r\nEDIT_REGEXDATE=([0-9\r\n");
    const QString demo = QStringLiteral(VELMORA_SOURCE_DIR) + "/resources/demo/courrier/";
    const ProcessResult r = runVelmora({"analyse", "--home", home.path(), demo + "2020-09-23 echo DUPONT.rtf"});
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.out.split('\n', Qt::SkipEmptyParts).size(), 1);
    // The regular-expression error text goes to standard error, and the letter is still analysed.
    EXPECT_TRUE(r.err.contains("missing terminating ] for character class")) << r.err.toStdString();
}
