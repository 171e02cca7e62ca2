// Velmora — where the application folder is, the identity of this run, and the one Velmora that
// works in it at a time.
#pragma once

#include <QLockFile>
#include <QString>

namespace velmora {

class Shell;

// `--home DIR`, else $VELMORA_HOME, else the executable's folder when it is writable, else the
// user's data folder. Returned with a trailing '/', in the case in which it is written.
QString resolveApplicationFolder(const QString &homeArgument, const QString &executableFolder);

// Sets the program identity for the executable at `executablePath` working in `home`.
void initProgramIdentity(const QString &executablePath, const QString &home);

// One Velmora per application folder: the desktop program and `velmora batch` hold this lock for
// their whole run, so that two of them never file the same letters. A lock whose holder died (a
// kill, a power cut) is taken over.
class HomeLock
{
public:
    explicit HomeLock(const QString &applicationFolder);
    // False when another Velmora holds the folder; `message` then says in French which one.
    bool acquire(QString *message);

private:
    QString m_folder;
    QLockFile m_lock;
};

// What the holder of the lock does before any work: the filing a kill interrupted is completed or
// rolled back, then the staging files that killed writes left in the application folder and its
// lists are removed. False when the interrupted filing could not be settled (nothing may be
// filed then); `message` receives what the user is told, empty when there was nothing to do.
bool settleApplicationFolder(Shell &shell, QString *message);

} // namespace velmora
