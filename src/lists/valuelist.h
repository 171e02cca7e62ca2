// Velmora — a table of "key=value" lines (the long title = short title table), one line per row.
#pragma once

#include "lists/liste.h"

namespace velmora {

// Each entry is one line of the table; the first "=" separates the key from the value, so a key
// never holds "=" and a value may. A line without "=" is a key with an empty value.
class ValueList : public Liste
{
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 10, ValueRole };

    using Liste::Liste;

    static QString keyOf(const QString &line);
    static QString valueOf(const QString &line);

    QString keyAt(qsizetype row) const { return keyOf(at(row)); }
    QString valueAt(qsizetype row) const { return valueOf(at(row)); }
    // The first row whose key equals `key`, letter case ignored; -1 when none.
    qsizetype findKey(const QString &key) const;
    // Sets the value of the row of that key, or appends a row.
    void setValue(const QString &key, const QString &value);
    // Every line followed by CR LF: empty exactly when the table has no row.
    QString text() const;
    // Drops the rows whose key is empty (a line "=X" or an empty line).
    void removeEmptyKeys();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace velmora
