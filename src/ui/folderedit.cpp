/*
 * Gives a folder path field a trailing browse action and signals for a non-left mouse press, for
 * the user finishing with the field, and for a dropped folder. Drops go through droppedFolder
 * twice: once when the drag enters and again when it lands. A drop is taken only when its first
 * URL is an existing local directory and m_dropsAccepted is set.
 */
#include "ui/folderedit.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStyle>

namespace velmora {

namespace {

// Reads the first URL only and ignores the rest. Returns its absolute path with a slash added, so
// a dropped folder /home/u/docs gives "/home/u/docs/". Returns an empty string when there are no
// URLs, when the first URL is not local, or when it is not a directory.
QString droppedFolder(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    const QFileInfo info(urls.first().toLocalFile());
    if (info.isDir())
        return info.absoluteFilePath() + u'/';
    return {};
}

} // namespace

FolderEdit::FolderEdit(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    // The other mouse buttons switch the drag mode: no context menu comes in their way.
    setContextMenuPolicy(Qt::NoContextMenu);
    QAction *browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(name + QStringLiteral("_browse"));
    browse->setToolTip(tr("Choisir un dossier"));
    connect(browse, &QAction::triggered, this, &FolderEdit::browseRequested);
}

void FolderEdit::setDropsAccepted(bool accepted)
{
    m_dropsAccepted = accepted;
}

void FolderEdit::mousePressEvent(QMouseEvent *event)
{
    // A non-left press is reported and not passed on, so the line edit neither moves its cursor
    // nor starts a selection for it.
    if (event->button() != Qt::LeftButton) {
        Q_EMIT otherButtonPressed();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void FolderEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or a window switch is not leaving the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT left();
}

void FolderEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    // The base handler runs first, so the text is final by the time left() is emitted on Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Q_EMIT left();
}

void FolderEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_dropsAccepted && !droppedFolder(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderEdit::dropEvent(QDropEvent *event)
{
    const QString folder = droppedFolder(event->mimeData());
    // The flag is checked again here because it may change between the drag entering and the drop.
    if (!m_dropsAccepted || folder.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT folderDropped(folder);
}

} // namespace velmora
