/*
 * A modal dialog that browses an archives folder. setFolder watches the folder and lists its
 * sub-folders; choosing one lists its PDFs, and choosing a PDF loads it into the one QPdfDocument
 * the page view shows. readFolders feeds readFiles, which goes through FILES_PointePremier and
 * showPdf, so each refresh ends with one PDF loaded or none. When editing of the search box
 * finishes, the folder names go to archivesSearch and the dialog jumps to the row it returns. The
 * placement comes from the form's Form_ARCHIVES settings on show and is saved to the user settings
 * file on hide.
 */
#include "ui/unit_archives.h"

#include "form/unit1.h"
#include "pdf/archives.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"
#include "ui/pdfpageview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QSplitter>
#include <QVBoxLayout>

namespace velmora {

namespace {

QListWidget *listBox(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

// The texts are in row order, so an index into the result is a row of the list.
QStringList entriesOf(const QListWidget *list)
{
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return entries;
}

} // namespace

TForm_ARCHIVES::TForm_ARCHIVES(TForm1 &form, QWidget *parent)
    : QDialog(parent), m_form(form), m_mask(new QLineEdit(this)),
      m_folders(listBox(QStringLiteral("JvDirectoryListBox_ARCHIVES"), this)),
      m_files(listBox(QStringLiteral("JvFileListBox_ARCHIVES"), this)), m_document(new QPdfDocument(this)),
      m_viewer(new PdfPageView(this)), m_watcher(new QFileSystemWatcher(this))
{
    setObjectName(QStringLiteral("Form_ARCHIVES"));
    setWindowTitle(tr("Archives PDF"));
    setModal(true);

    m_mask->setObjectName(QStringLiteral("Edit_MASK"));
    m_mask->setPlaceholderText(tr("Début du nom du patient"));
    m_mask->setClearButtonEnabled(true);
    m_folders->setToolTip(tr("Dossiers des patients"));
    m_files->setToolTip(tr("PDF du dossier (double clic : ouvrir)"));
    m_viewer->setObjectName(QStringLiteral("AcroPDF1"));
    m_viewer->setDocument(m_document);
    m_viewer->hide();

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_mask);
    leftLayout->addWidget(m_folders, 2);
    leftLayout->addWidget(new QLabel(tr("PDF du dossier"), left));
    leftLayout->addWidget(m_files, 1);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(m_viewer);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({340, 560});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);

    connect(m_mask, &QLineEdit::editingFinished, this, &TForm_ARCHIVES::DIR_SearchItem);
    connect(m_folders, &QListWidget::itemClicked, this, &TForm_ARCHIVES::folderChosen);
    connect(m_files, &QListWidget::itemClicked, this, &TForm_ARCHIVES::pdfChosen);
    // A double click opens the PDF through the shell, using the folder the file list was filled
    // from.
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        Shell_Ouvrir(m_form.shell(), m_filesFolder + item->text());
    });
    // A patient folder filed meanwhile shows up.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &TForm_ARCHIVES::readFolders);
    // Escape anywhere in the window goes back to the search.
    qApp->installEventFilter(this);
}

TForm_ARCHIVES::~TForm_ARCHIVES()
{
    qApp->removeEventFilter(this);
    // The view is detached from the document before the children are deleted.
    m_viewer->setDocument(nullptr);
}

// The previous folder stops being watched first. A folder that is not a directory is still stored
// but not watched, and then lists nothing.
void TForm_ARCHIVES::setFolder(const QString &folder)
{
    if (!m_folder.isEmpty())
        m_watcher->removePath(m_folder);
    m_folder = withSeparator(folder);
    if (QFileInfo(m_folder).isDir())
        m_watcher->addPath(m_folder);
    readFolders();
}

QString TForm_ARCHIVES::patientFolder() const
{
    const QListWidgetItem *item = m_folders->currentItem();
    // With m_folder "/arch/" and the item "DUPONT", the result is "/arch/DUPONT/".
    return item ? m_folder + item->text() + u'/' : QString();
}

void TForm_ARCHIVES::readFolders()
{
    // The chosen name survives the refresh, so a reload from the watcher stays on the patient
    // being read. When that folder has gone, the first row is chosen instead.
    const QString kept = m_folders->currentItem() ? m_folders->currentItem()->text() : QString();
    m_folders->clear();
    if (!m_folder.isEmpty())
        m_folders->addItems(QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    const QList<QListWidgetItem *> same = kept.isEmpty() ? QList<QListWidgetItem *>()
                                                         : m_folders->findItems(kept, Qt::MatchExactly);
    if (!same.isEmpty())
        m_folders->setCurrentItem(same.first());
    else if (m_folders->count() > 0)
        m_folders->setCurrentRow(0);
    // The files are re-read each time, which clears the file selection, so the first PDF is shown
    // again.
    readFiles(patientFolder());
}

void TForm_ARCHIVES::folderChosen()
{
    readFiles(patientFolder());
}

void TForm_ARCHIVES::readFiles(const QString &folder)
{
    // m_filesFolder keeps the path the list came from, so item texts can later be joined onto it.
    m_filesFolder = folder;
    m_files->clear();
    if (!folder.isEmpty())
        m_files->addItems(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files,
                                                 QDir::Name | QDir::IgnoreCase));
    FILES_PointePremier();
    // With no PDFs, FILES_PointePremier selects nothing, so the shown document is closed here.
    if (m_files->count() == 0)
        showPdf(QString());
}

void TForm_ARCHIVES::FILES_PointePremier()
{
    // The viewer is visible only while PDFs are listed. A file already selected is left as it is.
    m_viewer->setVisible(m_files->count() > 0);
    if (m_files->count() > 0 && !m_files->currentItem()) {
        m_files->setCurrentRow(0);
        showPdf(m_filesFolder + m_files->item(0)->text());
    }
}

void TForm_ARCHIVES::pdfChosen()
{
    m_viewer->setVisible(m_files->count() > 0);
    if (const QListWidgetItem *item = m_files->currentItem())
        showPdf(m_filesFolder + item->text());
}

void TForm_ARCHIVES::showPdf(const QString &path)
{
    // Closed first: the file is never held longer than shown.
    m_document->close();
    m_shownFile.clear();
    // A PDF the viewer cannot show leaves it blank.
    if (!path.isEmpty() && m_document->load(path) == QPdfDocument::Error::None)
        m_shownFile = path;
}

// archivesSearch decides the outcome. When `ran` is false nothing changes, an error is shown as a
// warning, and an empty match changes nothing. A row of -1 sets the title without moving the
// selection.
void TForm_ARCHIVES::DIR_SearchItem()
{
    const ArchivesSearch search = archivesSearch(entriesOf(m_folders), m_mask->text());
    if (!search.ran)
        return;
    if (!search.error.isEmpty()) {
        m_form.dialogs().Msg_Avertissement(search.error);
        return;
    }
    if (search.matched.isEmpty())
        return;
    setWindowTitle(search.matched);
    if (search.row >= 0) {
        m_folders->setCurrentRow(search.row);
        folderChosen();
    }
    setWindowTitle(QDir::toNativeSeparators(m_folder) + search.matched);
}

// Escape in any widget of this window clears the search and focuses it. The key is consumed, so
// the dialog does not reject on it; keys of other windows pass through.
bool TForm_ARCHIVES::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
        return false;
    m_mask->clear();
    m_mask->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TForm_ARCHIVES::showEvent(QShowEvent *event)
{
    // An invalid saved rectangle, such as one of zero width, leaves Qt's own placement.
    const QRect placed = m_form.Form_ARCHIVES.geometry;
    if (placed.isValid()) {
        move(placed.topLeft());
        resize(placed.size());
    }
    QDialog::showEvent(event);
}

void TForm_ARCHIVES::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A failed save only logs a warning, so hiding always completes. The document is closed
    // afterwards, so no PDF stays open while the window is hidden.
    m_form.Form_ARCHIVES.geometry = QRect(pos(), size());
    if (const auto failure = guarded([&] { Form_SavePos(m_form.Form_ARCHIVES, Ini_UserFile()); }))
        qWarning("velmora: %s", qUtf8Printable(*failure));
    m_document->close();
    m_shownFile.clear();
}

} // namespace velmora
