#include "app/home.h"

#include "support/tk32_file.h"
#include "support/tk32_ini.h"
#include "velmora_version.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace velmora {

QString resolveApplicationFolder(const QString &homeArgument, const QString &executableFolder)
{
    if (!homeArgument.isEmpty())
        return withSeparator(QDir::cleanPath(QDir(homeArgument).absolutePath()));
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_HOME");
    if (!fromEnvironment.isEmpty())
        return withSeparator(QDir::cleanPath(QDir(fromEnvironment).absolutePath()));
    const QFileInfo exeFolder(executableFolder);
    if (exeFolder.isDir() && exeFolder.isWritable())
        return withSeparator(QDir::cleanPath(exeFolder.absoluteFilePath()));
    return withSeparator(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

void initProgramIdentity(const QString &executablePath, const QString &home)
{
    ProgramIdentity identity;
    identity.executablePath = executablePath;
    identity.folder = home;
    identity.userName = currentUserName();
    identity.versionMajor = VELMORA_VERSION_MAJOR;
    identity.versionMinor = VELMORA_VERSION_MINOR;
    setProgramIdentity(identity);
}

} // namespace velmora
