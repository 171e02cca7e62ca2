/*
 * Provides a list model of the files of one folder that match a mask, with a selection flag per
 * row and a current row. reread either applies the folder index's changes since the remembered
 * generation, one row at a time at its sorted place, or reads the folder afresh and resets the
 * model. showOnly builds a one-name list without reading the folder. m_names and m_selected always
 * have the same length, and m_names stays sorted by listOrder, which the binary search in follow
 * relies on.
 */
#include "form/document_list.h"

#include "support/tk32_file.h"

#include <QFileInfo>

#include <QDir>

#include <algorithm>

namespace velmora {

namespace {

// A run of '*' is collapsed and a trailing '*' matches the rest; otherwise every later position of
// the name, its end included, is tried for the rest of the mask. Example: "*.rtf" against "a.RTF"
// succeeds at k = 1, where ".rtf" matches ".RTF" by case folding.
bool matchFrom(const QString &mask, qsizetype m, const QString &name, qsizetype n)
{
    while (m < mask.size()) {
        const QChar c = mask[m];
        if (c == u'*') {
            while (m < mask.size() && mask[m] == u'*')
                ++m;
            if (m == mask.size())
                return true;
            for (qsizetype k = n; k <= name.size(); ++k) {
                if (matchFrom(mask, m, name, k))
                    return true;
            }
            return false;
        }
        if (n >= name.size())
            return false;
        if (c != u'?' && c.toCaseFolded() != name[n].toCaseFolded())
            return false;
        ++m;
        ++n;
    }
    // Once the mask is used up the name must be too, so "*.rtf" does not match "a.rtfx".
    return n == name.size();
}

// Alphabetical without regard to case; names that differ only by case in a fixed order.
bool listOrder(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Example: "b" sorts before "C"; "Abc" and "abc" fold equal and fall back to the plain
    // comparison, which puts "Abc" first.
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

DocumentList::DocumentList(QObject *parent) : QAbstractListModel(parent) {}

int DocumentList::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : count();
}

QVariant DocumentList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole)
        return m_names[index.row()];
    if (role == SelectedRole)
        return m_selected[index.row()];
    return {};
}

bool DocumentList::matchesMask(const QString &mask, const QString &name)
{
    return matchFrom(mask, 0, name, 0);
}

void DocumentList::setFolder(const QString &folder)
{
    m_folder = folder;
    reread();
}

void DocumentList::setMask(const QString &mask)
{
    m_mask = mask;
    reread();
}

void DocumentList::reread()
{
    // What changed in the folder since the last reading, when that is still known: a letter filed
    // or a letter that arrived costs one row, whatever the folder holds.
    std::vector<FolderChange> changes;
    quint64 now = 0;
    // The incremental path needs an earlier reading (generation not 0) of the same folder and
    // mask, and changesSince must succeed; otherwise the whole folder is read.
    if (m_generation != 0 && m_readFolder == m_folder && m_readMask == m_mask
        && folderindex::changesSince(m_folder, m_generation, &changes, &now)) {
        // The new generation is stored first, so the next reread asks only for later changes.
        m_generation = now;
        for (const FolderChange &change : changes)
            follow(change);
        return;
    }

    const QString previous = currentName();
    QStringList names;
    // Generation 0 marks the absence of a usable reading, which stays so when the folder path is
    // empty.
    m_generation = 0;
    if (!m_folder.isEmpty()) {
        const FolderFiles files = folderindex::files(m_folder);
        m_generation = files.generation;
        for (const QString &file : files.names) {
            if (matchesMask(m_mask, file))
                names.append(file);
        }
    }
    m_readFolder = m_folder;
    m_readMask = m_mask;
    std::sort(names.begin(), names.end(), listOrder);

    resetNames(names, previous);
}

void DocumentList::resetNames(const QStringList &names, const QString &previous)
{
    beginResetModel();
    m_names = names;
    m_selected = QList<bool>(m_names.size(), false);
    // indexOf gives -1 when the previous name is gone, which leaves no row current.
    m_current = previous.isEmpty() ? -1 : static_cast<int>(m_names.indexOf(previous));
    if (m_current >= 0)
        m_selected[m_current] = true;
    endResetModel();
    Q_EMIT currentIndexChanged(m_current);
}

void DocumentList::follow(const FolderChange &change)
{
    if (!matchesMask(m_mask, change.name))
        return;
    // Binary search on the sorted names finds where the name belongs; the exact-case comparison
    // then tells whether it is already there.
    const auto at = std::lower_bound(m_names.cbegin(), m_names.cend(), change.name, listOrder);
    const int row = static_cast<int>(at - m_names.cbegin());
    const bool present = at != m_names.cend() && *at == change.name;
    if (!change.added) {
        if (present)
            remove(change.name);
        return;
    }
    // An added name already listed is ignored, so a repeated change adds no second row.
    if (present)
        return;
    const int current = m_current;
    beginInsertRows({}, row, row);
    m_names.insert(row, change.name);
    m_selected.insert(row, false);
    // An insert at or before the current row shifts it down; e.g. current 3 with an insert at row
    // 2 gives current 4, and the signal fires.
    if (m_current >= row)
        ++m_current;
    endInsertRows();
    if (m_current != current)
        Q_EMIT currentIndexChanged(m_current);
}

void DocumentList::showOnly(const QString &folder, const QString &name)
{
    const QString previous = currentName();
    m_folder = folder;
    // Clearing the generation and the read folder makes the next reread read the whole folder.
    m_generation = 0;
    m_readFolder.clear();
    QStringList names;
    const QFileInfo file(withSeparator(folder) + name);
    // Names starting with '.' are left out, as is anything that is not a regular file.
    if (!name.startsWith(u'.') && matchesMask(m_mask, name) && file.isFile())
        names.append(name);
    resetNames(names, previous);
}

void DocumentList::remove(const QString &name)
{
    const int row = static_cast<int>(m_names.indexOf(name));
    if (row < 0)
        return;
    const int current = m_current;
    beginRemoveRows({}, row, row);
    m_names.removeAt(row);
    m_selected.removeAt(row);
    // Example: with current 5, removing row 2 gives 4, removing row 5 gives -1, and removing row 7
    // leaves 5.
    m_current = current == row ? -1 : current > row ? current - 1 : current;
    endRemoveRows();
    if (m_current != current)
        Q_EMIT currentIndexChanged(m_current);
}

QString DocumentList::name(int row) const
{
    return row >= 0 && row < count() ? m_names[row] : QString();
}

QString DocumentList::path(int row) const
{
    return row >= 0 && row < count() ? withSeparator(m_folder) + m_names[row] : QString();
}

void DocumentList::setCurrentIndex(int row)
{
    // Any out-of-range row, including below -1, becomes -1 (none current).
    if (row < -1 || row >= count())
        row = -1;
    // Selecting comes before the equality check, so setting the row that is already current still
    // selects it.
    if (row >= 0)
        setSelected(row, true);
    if (row == m_current)
        return;
    m_current = row;
    Q_EMIT currentIndexChanged(row);
}

bool DocumentList::isSelected(int row) const
{
    return row >= 0 && row < count() && m_selected[row];
}

void DocumentList::setSelected(int row, bool selected)
{
    // No signal is sent when nothing changes.
    if (row < 0 || row >= count() || m_selected[row] == selected)
        return;
    m_selected[row] = selected;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {SelectedRole});
}

} // namespace velmora
