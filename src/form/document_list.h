// Velmora — JvFileListBox1: the documents waiting in the working folder.
#pragma once

#include "support/folder_index.h"

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

namespace velmora {

// The names (without folder) of the files of one folder that match a mask, in alphabetical
// order without regard to case. Several entries may be selected; the current entry is the
// current document. The list changes only when its folder or mask changes and when a command
// says so; it then follows what changed in the folder since it last looked (the folder's names
// are kept in memory, see folder_index.h), not the whole folder.
class DocumentList : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { SelectedRole = Qt::UserRole + 1 };

    explicit DocumentList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QString &folder() const { return m_folder; }
    void setFolder(const QString &folder);
    const QString &mask() const { return m_mask; }
    void setMask(const QString &mask);
    // Reads the folder again. The current entry stays current when its file is still there.
    void reread();
    // The list of one file of `folder`, when it is there and fits the mask, without reading the
    // folder: what a command on given files needs.
    void showOnly(const QString &folder, const QString &name);
    // Takes one entry out of the list without reading the folder (a document that left it); an
    // entry after the current one keeps the current entry, the current one leaves none current.
    void remove(const QString &name);

    int count() const { return static_cast<int>(m_names.size()); }
    QString name(int row) const;
    QString path(int row) const;
    const QStringList &names() const { return m_names; }

    // -1 when no entry is current. Making an entry current also selects it.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int row);
    QString currentName() const { return name(m_current); }
    // Empty when no entry is current: never the folder itself.
    QString currentPath() const { return path(m_current); }

    bool isSelected(int row) const;
    void setSelected(int row, bool selected);

    // The remembered position (the list's tag): what makes a refresh land on the next document.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Windows-style mask: '*' and '?', letter case ignored.
    static bool matchesMask(const QString &mask, const QString &name);

Q_SIGNALS:
    void currentIndexChanged(int row);

private:
    void follow(const FolderChange &change);
    // The model's names become `names`, the entry named `previous` (if still there) current.
    void resetNames(const QStringList &names, const QString &previous);

    QString m_folder;
    // The folder, mask and generation of the last reading (see folderindex::changesSince).
    QString m_readFolder;
    QString m_readMask;
    quint64 m_generation = 0;
    QString m_mask = QStringLiteral("*.rtf");
    QStringList m_names;
    QList<bool> m_selected;
    int m_current = -1;
    int m_tag = 0;
};

} // namespace velmora
