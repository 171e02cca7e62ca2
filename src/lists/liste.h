// Velmora — one named list of the main window: a reference list, a candidate list of the
// displayed document or the entries of a drop-down, as a model the windows show directly.
#pragma once

#include "support/text.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The alphabetical order of the lists: French collation, letter case ignored ("élodie" and
// "Élodie" are equal, "elodie" is not).
QCollator listeCollator();

class Liste : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1 };
    // A check list shows a check mark beside each entry; the other lists show their text alone.
    enum Kind { Plain, CheckList };

    explicit Liste(const QString &name, QObject *parent = nullptr, Kind kind = Plain);

    QString name() const { return objectName(); }

    const QStringList &entries() const { return m_entries; }
    qsizetype count() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QString &at(qsizetype index) const { return m_entries.at(index); }

    // Replaces every entry (a list kept in alphabetical order sorts them); the current entry and
    // the selection are cleared.
    void setEntries(const QStringList &entries);
    // Adds at the end, or at its alphabetical place when the list is kept sorted. Gives the index.
    qsizetype append(const QString &entry);
    void insert(qsizetype index, const QString &entry);
    void replace(qsizetype index, const QString &entry);
    void removeAt(qsizetype index);
    void move(qsizetype from, qsizetype to);
    void clear();

    // The entry the commands act on; -1 when none.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QString currentText() const;

    // Several entries may be selected at once (the list's "Supprimer" removes them all).
    bool isSelected(qsizetype index) const;
    void setSelected(qsizetype index, bool selected);
    QList<qsizetype> selectedIndexes() const;
    // Check marks of the check lists (the magic line's word lists); cleared with the entries.
    bool isChecked(qsizetype index) const;
    void setChecked(qsizetype index, bool checked);
    void clearSelection();
    void removeSelected();

    // "Trier A-Z": while on, the entries are kept in alphabetical order, new ones taking their place.
    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // How the list file was encoded when the list was read from it; a list never read from a file
    // is Windows-1252.
    text::Encoding encoding() const { return m_encoding; }
    void setEncoding(text::Encoding encoding) { m_encoding = encoding; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void currentIndexChanged(int index);
    void selectionChanged();
    void sortedChanged(bool sorted);

private:
    qsizetype sortedPosition(const QString &entry) const;
    void sortEntries(QStringList &entries) const;

    QStringList m_entries;
    QList<bool> m_selected; // parallel to m_entries
    QList<bool> m_checked;  // parallel to m_entries
    int m_current = -1;
    Kind m_kind = Plain;
    bool m_sorted = false;
    text::Encoding m_encoding = text::Encoding::Windows1252;
};

} // namespace velmora
