/*
 * Reads and writes list files, one entry per line, and runs the list commands: look-ups, additions
 * with their messages, case and punctuation changes, de-duplication, and ordering by size, key or
 * value. Each command changes a Liste, the items of a ComboField or a ValueList through its own
 * methods. The commands that rebuild whole contents go through setEntries, which also clears the
 * current entry and the selection. Commands given a Dialogs report counts or failures through it,
 * and the Str_ helpers only compute text.
 */
#include "lists/tk32_listes.h"

#include "lists/combofield.h"
#include "lists/liste.h"
#include "lists/valuelist.h"
#include "support/errors.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace velmora {

namespace {

const QString kDejaDansLaListe = QStringLiteral("\"%s\" est déjà dans la liste");
const QString kAjouteALaListe = QStringLiteral("\"%s\" ajouté à la liste");
const QString kEntreesTraitees = QStringLiteral("%d entrées traitées dans %s");

// The failures of the entry-by-entry operations: a fixed text, two carriage returns, the failure.
// The list keeps the entries changed before it.
template <typename Step>
void reportingPlain(Dialogs &dialogs, const QString &fixedText, Step &&step)
{
    if (const auto failure = guarded(std::forward<Step>(step)))
        dialogs.Msg_Plain(fixedText + QStringLiteral("\r\r") + *failure);
}

void reportCount(Dialogs &dialogs, qsizetype count, const QString &name)
{
    dialogs.Msg_InfoFmt(kEntreesTraitees, {QString::number(count), name});
}

// Trims each entry and skips any that the French collator finds equal to one already kept,
// inserting by binary search so the result comes out in alphabetical order whatever the list's
// order was. Example: {"b", " A", "a"} gives {"A", "b"}: "A" lands before "b", then "a" compares
// equal to "A" and is skipped.
QStringList dedoublonne(const QStringList &entries)
{
    const QCollator collator = listeCollator();
    const auto less = [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; };
    QStringList out;
    for (const QString &entry : entries) {
        const QString trimmed = text::trim(entry);
        const auto it = std::lower_bound(out.begin(), out.end(), trimmed, less);
        if (it != out.end() && collator.compare(*it, trimmed) == 0)
            continue; // the first spelling met stays
        out.insert(it, trimmed);
    }
    return out;
}

// stable_sort keeps lines whose keys collate equal in their table order; setEntries then applies
// its own alphabetical sorting if the table is kept sorted.
void sortLines(ValueList &table, QString (*sortKey)(const QString &))
{
    QStringList lines = table.entries();
    const QCollator collator = listeCollator();
    std::stable_sort(lines.begin(), lines.end(), [&](const QString &a, const QString &b) {
        return collator.compare(sortKey(a), sortKey(b)) < 0;
    });
    table.setEntries(lines);
}

QString wholeLine(const QString &line)
{
    return line;
}

} // namespace

// --- List files

QString listFilePath(const QString &folder, const QString &name)
{
    return resolvePathNoCase(withSeparator(folder) + name + QStringLiteral(".TXT"));
}

// Existence is checked before opening, so a missing list gives nullopt instead of the throw below,
// and callers can keep what they have.
std::optional<ListFile> readListFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        throw VelmoraError(QStringLiteral("Impossible de lire le fichier %1 : %2")
                               .arg(QDir::toNativeSeparators(path),
                                    info.isDir() ? QStringLiteral("c'est un dossier") : file.errorString()));
    }
    const text::DecodedText decoded = text::decode(file.readAll());
    return ListFile{text::splitLines(decoded.text), decoded.encoding};
}

// encoding is read and written back: Windows-1252 may become UTF-8 with a mark, and nothing else
// is changed. Because SaveListe stores the result on the list, a list once saved as UTF-8 stays
// UTF-8 on every later save.
QByteArray listFileBytes(const QStringList &lines, text::Encoding &encoding)
{
    const QString content = text::joinCrLf(lines);
    if (encoding == text::Encoding::Windows1252
        && !std::all_of(content.cbegin(), content.cend(), text::isWindows1252Encodable))
        encoding = text::Encoding::Utf8Bom;
    QByteArray bytes = text::encode(content, encoding);
    // A first entry whose Windows-1252 bytes look like a byte-order mark ("ï»¿", "ÿþ", "þÿ")
    // would be read back as one: such a file is written as UTF-8 with its mark.
    if (encoding == text::Encoding::Windows1252
        && (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))) {
        // The whole content is encoded again, because the Windows-1252 bytes already produced are
        // not valid UTF-8.
        encoding = text::Encoding::Utf8Bom;
        bytes = text::encode(content, encoding);
    }
    return bytes;
}

void writeListFile(const QString &path, const QStringList &lines, text::Encoding &encoding)
{
    writeFileAtomic(path, listFileBytes(lines, encoding));
}

QStringList builtinEntries(const QString &fileName)
{
    // Reads from the Qt resources; a missing resource gives an empty list, not an error, and the
    // detected encoding is dropped.
    QFile file(QStringLiteral(":/lists/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return text::splitLines(text::decode(file.readAll()).text);
}

void SaveListe(const QString &folder, Liste &list)
{
    text::Encoding encoding = list.encoding();
    writeListFile(listFilePath(folder, list.name()), list.entries(), encoding);
    list.setEncoding(encoding);
}

bool ReloadListe(const QString &folder, Liste &list)
{
    // readListFile throws before the list is touched, so entries and encoding change together or
    // not at all.
    const std::optional<ListFile> file = readListFile(listFilePath(folder, list.name()));
    if (!file)
        return false;
    list.setEntries(file->lines);
    list.setEncoding(file->encoding);
    return true;
}

// --- Operations

bool Liste_CONTAINS(const QStringList &entries, const QString &text)
{
    // A–Z folding only: "Élodie" does not match "élodie" here, although the collator AddToListe
    // uses treats them as equal.
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&text](const QString &entry) { return text::equalsNoCaseAZ(entry, text); });
}

bool Liste_CONTAINS(const Liste &list, const QString &text)
{
    return Liste_CONTAINS(list.entries(), text);
}

bool Liste_CONTAINS(const ComboField &combo, const QString &text)
{
    return Liste_CONTAINS(combo.items().entries(), text);
}

int Liste_FINDPREFIX(const Liste &list, const QString &text)
{
    // The first entry in the list's current order that starts with text under Qt's full case
    // folding, not the A–Z folding of the other look-ups.
    for (qsizetype i = 0; i < list.count(); ++i) {
        if (list.at(i).startsWith(text, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

void AddToListe(Dialogs &dialogs, Liste &list, const QString &text, bool notify)
{
    // Duplicates are judged with the French collator, unlike AddToCombo's A–Z test; an empty text
    // is ignored silently.
    if (text.isEmpty())
        return;
    const QCollator collator = listeCollator();
    const bool present = std::any_of(list.entries().cbegin(), list.entries().cend(),
                                     [&](const QString &entry) { return collator.compare(entry, text) == 0; });
    if (present) {
        if (notify)
            dialogs.Msg_InfoFmt(kDejaDansLaListe, {text});
        return;
    }
    list.append(text);
    if (notify)
        dialogs.Msg_InfoFmt(kAjouteALaListe, {text});
}

bool AddToCombo(Dialogs &dialogs, ComboField &combo, const QString &text, bool notify)
{
    // An empty text falls back to what is typed in the combo. An empty entry, or one already
    // present under A–Z folding, gives false with no message.
    const QString entry = text.isEmpty() ? combo.text() : text;
    if (entry.isEmpty() || Liste_CONTAINS(combo, entry))
        return false;
    combo.items().append(entry);
    if (notify)
        dialogs.Msg_InfoFmt(kAjouteALaListe, {entry});
    return true;
}

bool AddToJvCombo(Dialogs &dialogs, ComboField &combo, const QString &text, bool upper, int notify)
{
    // The text is put in the combo first, so the combo shows it even when it is not added;
    // AddToCombo never gets an empty entry, so its own fallback is unused here. Only notify == 1
    // lets it show a message, and a failure inside gives false after its own message.
    bool added = false;
    const auto failure = guarded([&] {
        if (!text.isEmpty())
            combo.setText(text);
        QString entry = combo.text();
        if (entry.isEmpty())
            return;
        if (upper)
            entry = text::upperAZ(entry);
        added = AddToCombo(dialogs, combo, entry, notify == 1);
    });
    if (failure) {
        dialogs.Msg_Plain(QStringLiteral("ERR:AddToJvCombo =>") + *failure);
        return false;
    }
    return added;
}

void Liste_UPPERCASE(Dialogs &dialogs, Liste &list)
{
    reportingPlain(dialogs, QStringLiteral("tk32_listes: procedure Liste_UPPERCASE(ListBox: TListBox);"), [&] {
        for (qsizetype i = 0; i < list.count(); ++i)
            list.replace(i, text::upperAZ(list.at(i)));
    });
}

void Liste_CAPITALIZE(Dialogs &dialogs, Liste &list, bool report)
{
    reportingPlain(dialogs, QStringLiteral("Liste_CAPITALIZE"), [&] {
        for (qsizetype i = 0; i < list.count(); ++i)
            list.replace(i, Str_CAPITALIZE(list.at(i)));
        if (report)
            reportCount(dialogs, list.count(), list.name());
    });
}

void Combo_CAPITALIZE(Dialogs &dialogs, ComboField &combo, bool report)
{
    reportingPlain(dialogs, QStringLiteral("TK32_LISTES : Combo_CAPITALIZE"), [&] {
        Liste &items = combo.items();
        // Replacing in place would move entries of a sorted drop-down under the loop's feet.
        QStringList capitalized;
        capitalized.reserve(items.count());
        for (const QString &entry : items.entries())
            capitalized.append(Str_CAPITALIZE(entry));
        items.setEntries(capitalized);
        if (report)
            reportCount(dialogs, items.count(), combo.objectName());
    });
}

void Liste_KillDOT(Dialogs &dialogs, Liste &list)
{
    reportingPlain(dialogs, QStringLiteral("Liste_KillDOT"), [&] {
        // Every "." and "," anywhere in an entry is removed: "J.-P. Dupont, fils" becomes "J-P
        // Dupont fils".
        for (qsizetype i = 0; i < list.count(); ++i) {
            QString entry = list.at(i);
            entry.remove(u'.');
            entry.remove(u',');
            list.replace(i, entry);
        }
    });
}

QStringList sortedBySize(const QStringList &entries)
{
    // One round per distinct length, each round taking the longest entries from the last to the
    // first: the same as a sort on (length descending, position descending).
    std::vector<qsizetype> order(size_t(entries.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&entries](qsizetype a, qsizetype b) {
        const qsizetype la = entries[a].size();
        const qsizetype lb = entries[b].size();
        return la != lb ? la > lb : a > b;
    });
    QStringList out;
    out.reserve(entries.size());
    for (const qsizetype i : order)
        out.append(text::trim(entries[i]));
    return out;
}

QStringList replacedInEntries(const QStringList &entries, const QString &search, const QString &replacement)
{
    if (search.isEmpty())
        return entries; // an empty text would be "found" between every two characters
    QStringList out = entries;
    for (QString &entry : out)
        entry.replace(search, replacement, Qt::CaseSensitive);
    return out;
}

const QString kBackupFolderName = QStringLiteral("VELMORA SAUVEGARDE LISTES");

QString listsBackupFolder(const QString &chosen)
{
    // A case-sensitive substring test anywhere in the path: a chosen path that already contains
    // the sub-folder's name is returned unchanged.
    if (chosen.contains(kBackupFolderName))
        return chosen;
    return withSeparator(chosen) + kBackupFolderName;
}

void Liste_SORTSIZE(Liste &list)
{
    list.setEntries(sortedBySize(list.entries()));
}

void Liste_DEDOUBLONNE(Dialogs &dialogs, Liste &list, bool report)
{
    // The count reported is the number of entries left after de-duplication.
    list.setEntries(dedoublonne(list.entries()));
    if (report)
        reportCount(dialogs, list.count(), list.name());
}

void Combo_DEDOUBLONNE(Dialogs &dialogs, ComboField &combo, bool report)
{
    Liste &items = combo.items();
    items.setEntries(dedoublonne(items.entries()));
    if (report)
        reportCount(dialogs, items.count(), combo.objectName());
}

void Liste_ORGANIZE(Liste &list)
{
    // Sorting goes off first so setEntries and move keep the size order instead of placing entries
    // alphabetically. Each entry the pattern matches, such as "Jean-Pierre" or "Le Havre", is then
    // moved to the front in turn, so later matches end up before earlier ones.
    list.setSorted(false);
    Liste_SORTSIZE(list);
    const Regex compound(QStringLiteral("\\w+[- ]\\w+"));
    for (qsizetype i = 0; i < list.count(); ++i) {
        if (compound.matches(list.at(i)))
            list.move(i, 0);
    }
}

void Valeurs_SORTKEYS(ValueList &table)
{
    sortLines(table, wholeLine);
}

void Valeurs_SORTVALUES(ValueList &table)
{
    // A line without "=" has an empty value, so it collates before the others.
    sortLines(table, ValueList::valueOf);
}

// --- Text helpers

QString Str_CAPITALIZE(const QString &text)
{
    // A word starts after a space, "-", ".", LF or CR. A starting a–z letter is upper-cased and
    // every starting letter goes through Str_FLATTEN_ACCENT, while other A–Z letters are
    // lower-cased. Example: "JEAN-PIERRE dupont" gives "Jean-Pierre Dupont", and "élodie" gives
    // "elodie", its accent dropped and its case kept.
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        QChar o = c;
        if (wordStart) {
            if (c >= u'a' && c <= u'z')
                o = QChar(c.unicode() - u'a' + u'A');
            o = Str_FLATTEN_ACCENT(QString(o)).at(0);
        } else if (c >= u'A' && c <= u'Z') {
            o = QChar(c.unicode() - u'A' + u'a');
        }
        out.append(o);
        wordStart = c == u' ' || c == u'-' || c == u'.' || c == u'\n' || c == u'\r';
    }
    return out;
}

QString Str_FLATTEN_ACCENT(const QString &text)
{
    // Only the lower-case accented letters listed are replaced, one character for one, so the
    // length never changes; "É" or "œ" pass through.
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case u'à': case u'â': case u'ä':
            c = u'a';
            break;
        case u'ç':
            c = u'c';
            break;
        case u'è': case u'é': case u'ê': case u'ë':
            c = u'e';
            break;
        case u'î': case u'ï':
            c = u'i';
            break;
        case u'ô': case u'ö':
            c = u'o';
            break;
        case u'ù': case u'û': case u'ü':
            c = u'u';
            break;
        default:
            break;
        }
    }
    return out;
}

QString Str_KILLPUNCT(const QString &text)
{
    // Trimming comes before the marks are dropped, so a blank in front of a dropped mark stays: "
    // m. dupont ! " gives "M DUPONT ".
    const QString upper = text::trim(text::upperAZ(text));
    QString out;
    out.reserve(upper.size());
    for (const QChar c : upper) {
        if (!QStringView(u"!,./:;?_").contains(c))
            out.append(c);
    }
    return out;
}

void Str_WORDBEFORE(const QString &text, const QString &word, QString &result)
{
    // Takes the word between the two nearest spaces before the first occurrence. Example: "Dr Jean
    // MARTIN" with "MARTIN": at is 8, endMark 7, startMark 2, result "Jean".
    const qsizetype at = word.isEmpty() ? -1 : text.indexOf(word);
    if (at < 0)
        return;
    const qsizetype endMark = text.lastIndexOf(u' ', at);
    if (endMark < 0) {
        result.clear();
        return;
    }
    // lastIndexOf with -1 would search from the end of the text.
    const qsizetype startMark = endMark == 0 ? -1 : text.lastIndexOf(u' ', endMark - 1);
    result = text.mid(startMark + 1, endMark - startMark - 1);
}

QString withoutInnerBlanks(const QString &text)
{
    if (text.size() <= 2)
        return text;
    QString out(text.front());
    for (const QChar c : QStringView(text).mid(1, text.size() - 2)) {
        if (c != u' ' && c != u'-' && c != u'_')
            out.append(c);
    }
    out.append(text.back());
    return out;
}

} // namespace velmora
