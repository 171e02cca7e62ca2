/*
 * Finds the folder this run works in, records who and what is running, and keeps a second instance
 * out of that folder with a lock file inside it. HomeLock holds a QLockFile named ".velmora.lock"
 * in the folder; when the lock is held elsewhere, acquire builds a French message from the
 * holder's lock info, and describeHolder reads /proc for its command line. settleApplicationFolder
 * then finishes or rolls back an interrupted filing and clears staging files from the folder and
 * its LISTES/ subfolder.
 */
#include "app/home.h"

#include "filing/transaction.h"
#include "support/durable_file.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"
#include "velmora_version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>

namespace velmora {

// Relative arguments are made absolute against the current directory and cleaned, so `--home
// ../data` started from /tmp/x gives "/tmp/data/".
QString resolveApplicationFolder(const QString &homeArgument, const QString &executableFolder)
{
    if (!homeArgument.isEmpty())
        return withSeparator(QDir::cleanPath(QDir(homeArgument).absolutePath()));
    const QString fromEnvironment = qEnvironmentVariable("VELMORA_HOME");
    if (!fromEnvironment.isEmpty())
        return withSeparator(QDir::cleanPath(QDir(fromEnvironment).absolutePath()));
    const QFileInfo exeFolder(executableFolder);
    // The executable's folder is chosen only when it exists as a directory and can be written.
    // Otherwise the per-user AppDataLocation is used, taken as Qt returns it, with no cleaning.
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
    // The version numbers come from build-time macros, not from anything read at run time.
    identity.versionMajor = VELMORA_VERSION_MAJOR;
    identity.versionMinor = VELMORA_VERSION_MINOR;
    setProgramIdentity(identity);
}

namespace {

// What a running Velmora was started as, from its command line when it runs on this machine.
QString describeHolder(qint64 pid, const QString &host, const QString &application)
{
    // When the lock info carries no application name, "velmora" is shown.
    QString program = application.isEmpty() ? QStringLiteral("velmora") : application;
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    // /proc is read only when the holder's host is this machine, because a pid from another host
    // would name an unrelated local process. Where /proc is absent, open fails and the fallback
    // name stays.
    if (host == QSysInfo::machineHostName() && commandLine.open(QIODevice::ReadOnly)) {
        QList<QByteArray> words = commandLine.readAll().split('\0');
        // cmdline ends with a NUL, so splitting it leaves empty trailing words; these are dropped.
        while (!words.isEmpty() && words.last().isEmpty())
            words.removeLast();
        if (!words.isEmpty()) {
            // Only the program's file name is kept, so "/usr/bin/velmora batch" reads "velmora
            // batch".
            words.first() = QFileInfo(QString::fromLocal8Bit(words.first())).fileName().toLocal8Bit();
            program = QString::fromLocal8Bit(words.join(' '));
        }
    }
    return QStringLiteral("« %1 », processus %2 sur l'ordinateur %3").arg(program).arg(pid).arg(host);
}

} // namespace

HomeLock::HomeLock(const QString &applicationFolder)
    : m_folder(applicationFolder), m_lock(withSeparator(applicationFolder) + QStringLiteral(".velmora.lock"))
{
    // Only a lock whose process is gone is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

bool HomeLock::acquire(QString *message)
{
    // A timeout of 0 tries once and returns at once, without waiting for the holder to finish.
    if (m_lock.tryLock(0))
        return true;
    if (!message)
        return false;
    const QString folder = QDir::toNativeSeparators(m_folder);
    qint64 pid = 0;
    QString host;
    QString application;
    // Naming the holder needs both a lock held by someone else and readable lock info. A
    // permission error, an unknown error or unreadable info falls to the generic message, which
    // gives the EACCES text only for PermissionError.
    if (m_lock.error() == QLockFile::LockFailedError && m_lock.getLockInfo(&pid, &host, &application)) {
        *message = QStringLiteral("Velmora travaille déjà dans le dossier %1 : %2.\r\n\r\nUn seul Velmora à la "
                                  "fois peut classer les documents d'un même dossier. Fermez l'autre, ou attendez "
                                  "qu'il ait fini, avant de recommencer.")
                       .arg(folder, describeHolder(pid, host, application));
    } else {
        *message = QStringLiteral("Le dossier %1 ne peut pas être réservé pour Velmora : %2.")
                       .arg(folder, m_lock.error() == QLockFile::PermissionError ? diskErrorText(EACCES)
                                                                                 : QStringLiteral("erreur inconnue"));
    }
    return false;
}

bool settleApplicationFolder(Shell &shell, QString *message)
{
    // Cleared first, so an empty message after the call means there was nothing to report.
    if (message)
        message->clear();
    if (const auto recovery = recoverInterruptedFiling(shell)) {
        if (message)
            *message = recovery->text;
        // Its staging files, some in the application folder, are still needed.
        if (recovery->pending)
            return false;
    }
    // This is reached when no recovery was needed or when it settled nothing pending. The list
    // files in LISTES/ are also written with staging files.
    removeStagingFiles(Prog_Folder());
    removeStagingFiles(Prog_Folder() + QStringLiteral("LISTES/"));
    return true;
}

} // namespace velmora
