/*
 * Liste is a flat Qt list model of strings that holds three parallel arrays, the entries and their
 * selected and checked flags, which every insert, removal and move changes together so that a row
 * number names the same row in all three, plus a current index that is -1 or a valid row. Each
 * change goes through the model's begin and end notifications, and currentIndexChanged or
 * selectionChanged follow when the current row or the selection changes. A sorted list orders its
 * entries with a French collator that ignores letter case: setEntries sorts the whole list and
 * append inserts at the matching position. Check states are reported and set only for the
 * CheckList kind.
 */
#include "lists/liste.h"

#include <QLocale>

#include <algorithm>

namespace velmora {

QCollator listeCollator()
{
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    // With letter case ignored, "dupont" and "DUPONT" compare equal.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

Liste::Liste(const QString &name, QObject *parent, Kind kind) : QAbstractListModel(parent), m_kind(kind)
{
    setObjectName(name);
}

void Liste::sortEntries(QStringList &entries) const
{
    const QCollator collator = listeCollator();
    // A stable sort keeps entries that compare equal, such as "Dupont" and "DUPONT", in the order
    // they were given.
    std::stable_sort(entries.begin(), entries.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

qsizetype Liste::sortedPosition(const QString &entry) const
{
    const QCollator collator = listeCollator();
    // Assumes the entries are already in collator order; the upper bound puts a new entry after
    // any equal ones. Example: inserting "B" into a, b, b, c gives position 3.
    const auto it = std::upper_bound(m_entries.cbegin(), m_entries.cend(), entry,
                                     [&collator](const QString &a, const QString &b) {
                                         return collator.compare(a, b) < 0;
                                     });
    return it - m_entries.cbegin();
}

void Liste::setEntries(const QStringList &entries)
{
    beginResetModel();
    m_entries = entries;
    if (m_sorted)
        sortEntries(m_entries);
    // Replacing the entries clears every selection, check mark and the current row;
    // currentIndexChanged fires only when there was a current row.
    m_selected = QList<bool>(m_entries.size(), false);
    m_checked = QList<bool>(m_entries.size(), false);
    const bool hadCurrent = m_current != -1;
    m_current = -1;
    endResetModel();
    if (hadCurrent)
        Q_EMIT currentIndexChanged(-1);
}

qsizetype Liste::append(const QString &entry)
{
    const qsizetype at = m_sorted ? sortedPosition(entry) : m_entries.size();
    insert(at, entry);
    return at;
}

void Liste::insert(qsizetype index, const QString &entry)
{
    // An index out of range is clamped: -5 inserts first and any index past the end appends.
    index = std::clamp<qsizetype>(index, 0, m_entries.size());
    beginInsertRows(QModelIndex(), int(index), int(index));
    m_entries.insert(index, entry);
    m_selected.insert(index, false);
    m_checked.insert(index, false);
    endInsertRows();
    // The current row keeps pointing at the same entry. Example: current 2 and an insert at 2 make
    // it 3.
    if (m_current >= index) {
        ++m_current;
        Q_EMIT currentIndexChanged(m_current);
    }
}

void Liste::replace(qsizetype index, const QString &entry)
{
    // Setting the same text emits no change.
    if (index < 0 || index >= m_entries.size() || m_entries[index] == entry)
        return;
    m_entries[index] = entry;
    const QModelIndex changed = createIndex(int(index), 0);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void Liste::removeAt(qsizetype index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // The flag is read before the removal so that selectionChanged can still be emitted
    // afterwards.
    const bool wasSelected = m_selected[index];
    beginRemoveRows(QModelIndex(), int(index), int(index));
    m_entries.removeAt(index);
    m_selected.removeAt(index);
    m_checked.removeAt(index);
    endRemoveRows();
    if (m_current == index) {
        m_current = -1;
        Q_EMIT currentIndexChanged(-1);
    } else if (m_current > index) {
        --m_current;
        Q_EMIT currentIndexChanged(m_current);
    }
    if (wasSelected)
        Q_EMIT selectionChanged();
}

void Liste::move(qsizetype from, qsizetype to)
{
    if (from < 0 || from >= m_entries.size() || to < 0 || to >= m_entries.size() || from == to)
        return;
    // Qt wants the destination row as it is before the move: one past `to` when moving down.
    beginMoveRows(QModelIndex(), int(from), int(from), QModelIndex(), int(to > from ? to + 1 : to));
    m_entries.move(from, to);
    m_selected.move(from, to);
    m_checked.move(from, to);
    endMoveRows();
    // The current row follows its entry. Example: moving 1 to 4 turns current 3 into 2, and moving
    // 4 to 1 turns current 2 into 3.
    if (m_current != -1) {
        int current = m_current;
        if (current == from)
            current = int(to);
        else if (from < current && current <= to)
            --current;
        else if (to <= current && current < from)
            ++current;
        if (current != m_current) {
            m_current = current;
            Q_EMIT currentIndexChanged(m_current);
        }
    }
}

void Liste::clear()
{
    setEntries({});
}

void Liste::setCurrentIndex(int index)
{
    // Any index out of range means no current row rather than an error.
    if (index < -1 || index >= m_entries.size())
        index = -1;
    if (index == m_current)
        return;
    m_current = index;
    Q_EMIT currentIndexChanged(index);
}

QString Liste::currentText() const
{
    return m_current < 0 ? QString() : m_entries.at(m_current);
}

bool Liste::isSelected(qsizetype index) const
{
    return index >= 0 && index < m_selected.size() && m_selected[index];
}

void Liste::setSelected(qsizetype index, bool selected)
{
    if (index < 0 || index >= m_selected.size() || m_selected[index] == selected)
        return;
    m_selected[index] = selected;
    const QModelIndex changed = createIndex(int(index), 0);
    Q_EMIT dataChanged(changed, changed, {SelectedRole});
    Q_EMIT selectionChanged();
}

bool Liste::isChecked(qsizetype index) const
{
    return index >= 0 && index < m_checked.size() && m_checked[index];
}

void Liste::setChecked(qsizetype index, bool checked)
{
    if (index < 0 || index >= m_checked.size() || m_checked[index] == checked)
        return;
    m_checked[index] = checked;
    const QModelIndex changed = createIndex(int(index), 0);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

QList<qsizetype> Liste::selectedIndexes() const
{
    QList<qsizetype> out;
    for (qsizetype i = 0; i < m_selected.size(); ++i) {
        if (m_selected[i])
            out.append(i);
    }
    return out;
}

void Liste::clearSelection()
{
    const QList<qsizetype> selected = selectedIndexes();
    for (const qsizetype i : selected)
        setSelected(i, false);
}

void Liste::removeSelected()
{
    const QList<qsizetype> selected = selectedIndexes();
    // Removing from the highest index down keeps the remaining indexes valid.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        removeAt(*it);
}

void Liste::setSorted(bool sorted)
{
    if (sorted == m_sorted)
        return;
    m_sorted = sorted;
    // Turning sorting on sorts through setEntries, which also clears the selection, the check
    // marks and the current row; turning it off keeps the present order.
    if (sorted)
        setEntries(m_entries);
    Q_EMIT sortedChanged(sorted);
}

int Liste::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows, which keeps the model flat.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant Liste::data(const QModelIndex &index, int role) const
{
    // A drop-down with no current entry asks for the text (and the icon) of no entry: no answer,
    // and nothing printed.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_entries.at(index.row());
    case SelectedRole:
        return bool(m_selected.at(index.row()));
    case Qt::CheckStateRole:
        // A view draws a check box wherever this role has an answer.
        if (m_kind != CheckList)
            return {};
        return m_checked.at(index.row()) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool Liste::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    if (role == Qt::EditRole) {
        replace(index.row(), value.toString());
        return true;
    }
    if (role == SelectedRole) {
        setSelected(index.row(), value.toBool());
        return true;
    }
    if (role == Qt::CheckStateRole && m_kind == CheckList) {
        setChecked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags Liste::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> Liste::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    // The selected flag is exposed under the role name "selected", next to Qt's default role
    // names.
    names.insert(SelectedRole, QByteArrayLiteral("selected"));
    return names;
}

} // namespace velmora
