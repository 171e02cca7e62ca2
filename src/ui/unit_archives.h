// Velmora — the archives window TForm_ARCHIVES: the patient folders of the archives on the left,
// the PDFs filed in the chosen one below them, the chosen PDF on the right, and a search box that
// jumps to a patient by the start of the folder's name. It reads the archives and changes nothing.
#pragma once

#include <QDialog>
#include <QString>

class QFileSystemWatcher;
class QLineEdit;
class QListWidget;
class QPdfDocument;

namespace velmora {

class PdfPageView;
class TForm1;

class TForm_ARCHIVES : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_ARCHIVES(TForm1 &form, QWidget *parent = nullptr);
    ~TForm_ARCHIVES() override;

    // The folder whose sub-folders the folder list shows (the archives folder).
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    // The sub-folder chosen in the folder list, as a full path with '/'; empty without one.
    QString patientFolder() const;

    // `DIR_SearchItem`: the folder whose name begins with the typed text, when it has more than
    // one character.
    void DIR_SearchItem();
    // `FILES_PointePremier`: the first PDF selected and shown when none is.
    void FILES_PointePremier();

    QLineEdit *searchEdit() const { return m_mask; }
    QListWidget *folderList() const { return m_folders; }
    QListWidget *fileList() const { return m_files; }
    PdfPageView *viewer() const { return m_viewer; }
    // The PDF the viewer shows, empty when it shows none.
    QString shownFile() const { return m_shownFile; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void readFolders();
    void folderChosen();
    void readFiles(const QString &folder);
    void pdfChosen();
    void showPdf(const QString &path);

    TForm1 &m_form;
    QLineEdit *m_mask;
    QListWidget *m_folders;
    QListWidget *m_files;
    QPdfDocument *m_document;
    PdfPageView *m_viewer;
    QFileSystemWatcher *m_watcher;
    QString m_folder;
    QString m_filesFolder;
    QString m_shownFile;
};

} // namespace velmora
