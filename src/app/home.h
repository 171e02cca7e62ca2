// Velmora — where the application folder is, and the identity of this run.
#pragma once

#include <QString>

namespace velmora {

// `--home DIR`, else $VELMORA_HOME, else the executable's folder when it is writable, else the
// user's data folder. Returned with a trailing '/', in the case in which it is written.
QString resolveApplicationFolder(const QString &homeArgument, const QString &executableFolder);

// Sets the program identity for the executable at `executablePath` working in `home`.
void initProgramIdentity(const QString &executablePath, const QString &home);

} // namespace velmora
