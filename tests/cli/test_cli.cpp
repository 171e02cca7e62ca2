#include "testsupport/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProcessResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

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
    letter.write("{\\rtf1 x}");
    letter.close();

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
    EXPECT_TRUE(fromEnv.out.contains(QStringLiteral("Dossier de travail : ") + home.path() + "/"));

    EXPECT_EQ(runVelmora({"--home"}).exitCode, 2);
    const ProcessResult unknown = runVelmora({"--home", home.path(), "frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("Commande inconnue"));
}
