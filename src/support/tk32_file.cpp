#include "support/tk32_file.h"

#include "support/durable_file.h"
#include "support/errors.h"
#include "support/folder_index.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

QString withSeparator(const QString &folder)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

QString resolvePathNoCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    QString parent = info.path();
    const QString name = info.fileName();
    if (name.isEmpty())
        return path;
    if (!QFileInfo(parent).isDir()) {
        const QString resolvedParent = resolvePathNoCase(parent);
        if (resolvedParent == parent || !QFileInfo(resolvedParent).isDir())
            return path;
        parent = resolvedParent;
    }
    // The folder's names are kept in memory while it does not change: a letter without its PDF
    // twin costs a look in a table, not a reading of the whole working folder.
    const QString entry = folderindex::findNoCase(parent, name);
    if (!entry.isEmpty())
        return QDir(parent).filePath(entry);
    return parent == info.path() ? path : QDir(parent).filePath(name);
}

namespace {

// Puts a staged file in place; a failure takes the staged file away with it.
void publishOrDrop(const QString &staged, const QString &path)
{
    try {
        publishStaged(staged, path, ExistingTarget::Replace);
    } catch (const VelmoraError &) {
        removeFileChecked(staged);
        throw;
    }
}

} // namespace

void writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    publishOrDrop(stageBytes(path, bytes), path);
}

bool Fichier_Copier(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        return false;
    // The target is replaced only once the whole copy is on disk: a failed copy leaves it whole.
    try {
        publishOrDrop(stageCopy(target, source), target);
    } catch (const VelmoraError &) {
        return false;
    }
    return true;
}

int Dossier_CopierFichiers(const QString &mask, const QString &sourceFolder, const QString &targetFolder)
{
    const QString source = withSeparator(sourceFolder);
    const QString target = withSeparator(targetFolder);
    const QDir dir(source);
    if (!dir.exists())
        return 0;
    int count = 0;
    const QStringList files =
        dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : files) {
        // A failed copy still counts: the caller reports how many files were found.
        Fichier_Copier(source + name, target + name);
        ++count;
    }
    return count;
}

void Dossier_SupprimerFichiers(const QString &folder, const QString &mask)
{
    const QDir dir(withSeparator(folder));
    if (!dir.exists())
        return;
    const QStringList files = dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : files)
        QFile::remove(dir.filePath(name));
}

bool Fichier_Corbeille(Shell &shell, const QString &path)
{
    return shell.moveToTrash(path);
}

bool Dossier_Creer(Dialogs &dialogs, const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    dialogs.Msg_Plain(QStringLiteral("Echec de création du dossier \r\n\r\n") + QDir::toNativeSeparators(folder));
    return false;
}

QString Fichier_NomUnique(const QString &path)
{
    // The counter goes before the extension of the file name only: brackets elsewhere in the
    // path ("Courriers (2020)") or already in the name ("lettre(7).rtf") are never touched.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const qsizetype dot = path.lastIndexOf(u'.');
    const bool hasExtension = dot > slash;
    const QString stem = hasExtension ? path.left(dot) : path;
    const QString extension = hasExtension ? path.mid(dot) : QString();
    int counter = 1;
    QString candidate;
    do {
        candidate = QStringLiteral("%1(%2)%3").arg(stem).arg(counter).arg(extension);
        ++counter;
    } while (QFileInfo::exists(candidate) || QFileInfo::exists(resolvePathNoCase(candidate)));
    return candidate;
}

QString Fichier_NomCourt(const QString &path)
{
    QString name = path;
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name = name.left(dot);
    return text::upperAZ(name);
}

QDateTime Fichier_DateHeure(const QString &path)
{
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    if (!pattern.contains(u'*') && !pattern.contains(u'?')) {
        const QFileInfo exact(resolvePathNoCase(path));
        return exact.isFile() ? exact.lastModified() : QDateTime();
    }
    const QDir dir(info.path());
    const QFileInfoList matches = dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden | QDir::System,
                                                    QDir::Name | QDir::IgnoreCase);
    return matches.isEmpty() ? QDateTime() : matches.first().lastModified();
}

} // namespace velmora
