/*
 * Gives each test its own temporary folder, which is removed when the object is destroyed, and
 * points the program identity at it. The helpers resolve relative names against path(). write
 * creates missing parent folders. read returns an empty array when the file cannot be opened,
 * which cannot be told apart from an empty file.
 */
#include "testsupport/temphome.h"

#include "support/tk32_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora::test {

TempHome::TempHome()
{
    ProgramIdentity identity;
    identity.executablePath = path() + QStringLiteral("velmora");
    identity.folder = path();
    identity.userName = QStringLiteral("tester");
    identity.versionMajor = 2;
    identity.versionMinor = 20;
    // m_dir is already built here, so path() is valid, and code that reads the identity finds the
    // executable and the folder inside the temporary home.
    setProgramIdentity(identity);
}

QString TempHome::path() const
{
    return m_dir.path() + u'/';
}

QString TempHome::file(const QString &relative) const
{
    return path() + relative;
}

void TempHome::write(const QString &relative, const QByteArray &bytes) const
{
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    // A file that cannot be opened is silently left unwritten.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempHome::read(const QString &relative) const
{
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempHome::exists(const QString &relative) const
{
    return QFileInfo::exists(file(relative));
}

void TempHome::copyFixture(const QString &fixture, const QString &relative) const
{
    QFile source(QStringLiteral(VELMORA_FIXTURES) + u'/' + fixture);
    // A missing fixture writes nothing, so a later read returns an empty array.
    if (source.open(QIODevice::ReadOnly))
        write(relative, source.readAll());
}

} // namespace velmora::test
