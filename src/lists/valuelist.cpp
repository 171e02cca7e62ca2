/*
 * Splits each row at its first "=" whenever a key or value is asked for, storing only the row
 * text, and adds key and value roles so views can show both parts of a Liste row.
 */
#include "lists/valuelist.h"

namespace velmora {

QString ValueList::keyOf(const QString &line)
{
    // "Docteur=Dr=x" gives key "Docteur" and value "Dr=x".
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString ValueList::valueOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

qsizetype ValueList::findKey(const QString &key) const
{
    // Scans linearly with Qt's full case folding, so of two keys differing only in case the first
    // row wins.
    for (qsizetype i = 0; i < count(); ++i) {
        if (keyAt(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void ValueList::setValue(const QString &key, const QString &value)
{
    const QString line = key + u'=' + value;
    const qsizetype row = findKey(key);
    // An existing row is replaced in place; a new one goes through append, which places it
    // alphabetically on a sorted table.
    if (row < 0)
        append(line);
    else
        replace(row, line);
}

QString ValueList::text() const
{
    return text::joinCrLf(entries());
}

void ValueList::removeEmptyKeys()
{
    // Walks from the end so each removal shifts only rows already visited.
    for (qsizetype i = count() - 1; i >= 0; --i) {
        if (keyAt(i).isEmpty())
            removeAt(i);
    }
}

QVariant ValueList::data(const QModelIndex &index, int role) const
{
    if (role == KeyRole || role == ValueRole) {
        if (!index.isValid() || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return role == KeyRole ? keyAt(index.row()) : valueAt(index.row());
    }
    return Liste::data(index, role);
}

QHash<int, QByteArray> ValueList::roleNames() const
{
    QHash<int, QByteArray> names = Liste::roleNames();
    names.insert(KeyRole, QByteArrayLiteral("key"));
    names.insert(ValueRole, QByteArrayLiteral("value"));
    return names;
}

} // namespace velmora
