// Velmora — the file panel PANEL_FICHIERS: the working and archives folders, the filter, the
// RTF/PDF tabs, the document list with its buttons and count, and the list of filed PDFs.
#pragma once

#include "ui/captionpanel.h"

class QListView;
class QTabBar;

namespace velmora {

class FolderEdit;
class WindowParts;

class FilePanel : public CaptionPanel
{
    Q_OBJECT
public:
    FilePanel(WindowParts &parts, QWidget *parent = nullptr);

    QListView *documentList() const { return m_list; }
    FolderEdit *workingFolder() const { return m_workingFolder; }
    FolderEdit *archivesFolder() const { return m_archivesFolder; }
    QTabBar *tabs() const { return m_tabs; }

private:
    WindowParts &m_parts;
    QListView *m_list;
    FolderEdit *m_workingFolder;
    FolderEdit *m_archivesFolder;
    QTabBar *m_tabs;
};

} // namespace velmora
