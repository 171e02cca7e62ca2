// Velmora — list files (one entry per line) and the operations on lists and their entries.
#pragma once

#include "support/text.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class ComboField;
class Dialogs;
class Liste;
class ValueList;

// --- List files

struct ListFile
{
    QStringList lines;
    text::Encoding encoding = text::Encoding::Windows1252;
};

// `folder` + `name` + ".TXT", or the file of that name in another letter case when one exists.
QString listFilePath(const QString &folder, const QString &name);
// Lines end at CR LF, LF or CR; a byte-order mark decides the encoding, Windows-1252 otherwise.
// nullopt when the file does not exist; throws VelmoraError when it exists but cannot be read.
std::optional<ListFile> readListFile(const QString &path);
// Every line followed by CR LF, written atomically in `encoding`. A Windows-1252 file that could not
// hold some character is written as UTF-8 with a byte-order mark instead, and `encoding` says so:
// the entry comes back as typed instead of as "?".
void writeListFile(const QString &path, const QStringList &lines, text::Encoding &encoding);
// The bytes writeListFile writes (and the encoding it chose).
QByteArray listFileBytes(const QStringList &lines, text::Encoding &encoding);

// The content of a list before any file was read: resources/lists/<fileName>.
QStringList builtinEntries(const QString &fileName);

// Writes the list to `folder` + its name as written + ".TXT", empty or not.
void SaveListe(const QString &folder, Liste &list);
// Replaces the entries by the lines of that file when it exists (a sorted list places them in
// order); gives false and changes nothing when it does not.
bool ReloadListe(const QString &folder, Liste &list);

// --- Operations (A–Z folding: only a–z and A–Z are matched to each other)

bool Liste_CONTAINS(const QStringList &entries, const QString &text);
bool Liste_CONTAINS(const Liste &list, const QString &text);
bool Liste_CONTAINS(const ComboField &combo, const QString &text);
int Liste_FINDPREFIX(const Liste &list, const QString &text);
void AddToListe(Dialogs &dialogs, Liste &list, const QString &text, bool notify);
bool AddToCombo(Dialogs &dialogs, ComboField &combo, const QString &text, bool notify);
bool AddToJvCombo(Dialogs &dialogs, ComboField &combo, const QString &text, bool upper, int notify);
void Liste_UPPERCASE(Dialogs &dialogs, Liste &list);
void Liste_CAPITALIZE(Dialogs &dialogs, Liste &list, bool report);
void Combo_CAPITALIZE(Dialogs &dialogs, ComboField &combo, bool report);
void Liste_KillDOT(Dialogs &dialogs, Liste &list);
void Liste_SORTSIZE(Liste &list);
void Liste_DEDOUBLONNE(Dialogs &dialogs, Liste &list, bool report);
void Combo_DEDOUBLONNE(Dialogs &dialogs, ComboField &combo, bool report);
void Liste_ORGANIZE(Liste &list);
void Valeurs_SORTKEYS(ValueList &table);
void Valeurs_SORTVALUES(ValueList &table);

// The entries in decreasing length, equal lengths in reverse order, each trimmed.
QStringList sortedBySize(const QStringList &entries);

// Every occurrence of `search` (exact, letter case significant, plain text) replaced by
// `replacement` in every entry. An empty `search` changes nothing.
QStringList replacedInEntries(const QStringList &entries, const QString &search, const QString &replacement);

// --- The lists' backup

// The sub-folder that holds a backup of the lists.
extern const QString kBackupFolderName; // "VELMORA SAUVEGARDE LISTES"
// The folder the chosen one stands for: itself when its path already names the backup
// sub-folder, otherwise that sub-folder inside it, so that a backup never nests a second one.
QString listsBackupFolder(const QString &chosen);

// --- Text helpers

QString Str_CAPITALIZE(const QString &text);
QString Str_FLATTEN_ACCENT(const QString &text);
// The PDF mode switches its clipboard timer on after each call; this function only computes.
QString Str_KILLPUNCT(const QString &text);
// `result` is left unchanged when `word` does not occur in `text`.
void Str_WORDBEFORE(const QString &text, const QString &word, QString &result);
// The first and the last character kept; between them every blank, "-" and "_" dropped. A text
// of one or two characters is given back as it is («D U P-O_N T» gives «DUPONT»).
QString withoutInnerBlanks(const QString &text);

} // namespace velmora
