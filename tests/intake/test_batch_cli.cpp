// The real binary: `velmora batch` on a temporary home. Filing needs the recognition, which
// is not in this program yet: here the letters are listed, reported and left untouched.
#include "testsupport/printers.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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

ProcessResult velmora(const QStringList &arguments, const QString &sandbox)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The desktop's trash and data folders of a throwaway user.
    env.insert("HOME", sandbox);
    env.insert("XDG_DATA_HOME", sandbox + "/data");
    env.remove("VELMORA_HOME");
    env.insert("USER", "tester");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMORA_BINARY), arguments);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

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
        const ProcessResult r = velmora(row.arguments, sandbox.path());
        EXPECT_EQ(r.exitCode, row.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(row.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(BatchBinary, reportsEveryDocumentInListOrderAndLeavesTheSettingsAlone)
{
    QTemporaryDir sandbox;
    const QString home = sandbox.filePath("home");
    write(home + "/courrier/b.rtf", "{\\rtf1\\ansi Madame MARTIN Julie}");
    write(home + "/courrier/A.RTF", "{\\rtf1\\ansi Monsieur DUPONT Pierre}");
    write(home + "/courrier/a.pdf", "%PDF-1.4");
    write(home + "/velmora@tester.INI", "[FICHIERS]\r\nCHEMIN_RTF=" + home.toUtf8() + "/courrier/\r\n");
    const QByteArray before = read(home + "/velmora@tester.INI");

    const ProcessResult r = velmora({"--home", home, "batch", "--dir", home + "/courrier"}, sandbox.path());

    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    QStringList files;
    for (const QString &line : lines.mid(0, 2)) {
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(line.startsWith("{\"file\":")) << "the file first";
        files.append(o.value("file").toString());
        EXPECT_EQ(o.value("action").toString(), QStringLiteral("left"));
        EXPECT_EQ(o.value("hprim").toString(), QString());
        for (const char *key : {"NOM", "PRENOM", "DDN", "DATE", "TITRE", "TITRE_COURT", "SCORE"})
            EXPECT_TRUE(o.contains(QString::fromLatin1(key))) << key;
    }
    EXPECT_EQ(files, QStringList({"A.RTF", "b.rtf"}));
    EXPECT_EQ(lines.last(), QStringLiteral("0 filed, 2 left"));
    EXPECT_EQ(read(home + "/courrier/A.RTF"), QByteArray("{\\rtf1\\ansi Monsieur DUPONT Pierre}"));
    EXPECT_TRUE(QFileInfo::exists(home + "/courrier/a.pdf"));
    EXPECT_EQ(QDir(home).entryList(QDir::Files), QStringList({"velmora@tester.INI"}))
        << "no settings, statistics or notes file written";
    EXPECT_EQ(read(home + "/velmora@tester.INI"), before);
}
