// Velmora — file and folder helpers: copies, deletions, trash, unique names, atomic writes.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace velmora {

class Dialogs;
class Shell;

// Paths inside the program use '/'. A folder path with a trailing '/' or without is accepted.
QString withSeparator(const QString &folder);

// File names are compared without regard to case. On a case-sensitive file system the file is
// looked up case-insensitively in its folder (and each parent): "liste_villes.txt" is found for
// "LISTE_Villes.TXT". The path is returned as it exists on disk, or unchanged when nothing matches.
QString resolvePathNoCase(const QString &path);

// Writes to a hidden staging file of the same folder, synced, and renames it into place, so that a
// crash or a full disk never leaves a half-written file for another program (or the user) to read.
// Throws VelmoraError with a French message when the file cannot be written; the file is then as
// it was.
void writeFileAtomic(const QString &path, const QByteArray &bytes);

bool Fichier_Copier(const QString &source, const QString &target);
int Dossier_CopierFichiers(const QString &mask, const QString &sourceFolder, const QString &targetFolder);
void Dossier_SupprimerFichiers(const QString &folder, const QString &mask);
bool Fichier_Corbeille(Shell &shell, const QString &path);
bool Dossier_Creer(Dialogs &dialogs, const QString &folder);
QString Fichier_NomUnique(const QString &path);
QString Fichier_NomCourt(const QString &path);
// Last-write time of the first file matching `path` (wildcards allowed in the file name);
// an invalid QDateTime when none matches.
QDateTime Fichier_DateHeure(const QString &path);

} // namespace velmora
