// Velmora — a folder field with its chooser button; in automatic drag mode a folder dropped on
// it is taken as if typed.
#pragma once

#include <QLineEdit>

namespace velmora {

class FolderEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit FolderEdit(const QString &name, QWidget *parent = nullptr);

    bool dropsAccepted() const { return m_dropsAccepted; }
    void setDropsAccepted(bool accepted);

Q_SIGNALS:
    void browseRequested();
    void folderDropped(const QString &folder);
    // A press of a mouse button other than the left one.
    void otherButtonPressed();
    // The user is done with the field: Enter, or the focus went elsewhere.
    void left();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_dropsAccepted = true;
};

} // namespace velmora
