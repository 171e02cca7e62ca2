// Velmora — the PDF window TForm_PDF: the PDF of the current document beside the main window,
// the patient's name along its left edge. Being the active window or not is what the PDF
// select-and-copy mode listens to.
#pragma once

#include <QMainWindow>

#include <functional>

class QLabel;
class QPdfDocument;
class QStackedWidget;

namespace velmora {

class CommandRunner;
class ComponentBinder;
class PdfPageView;
class TForm1;
class VerticalLabel;
class WindowPlacer;

class TForm_PDF : public QMainWindow
{
    Q_OBJECT
public:
    TForm_PDF(TForm1 &form, CommandRunner &runner, ComponentBinder &binder, QWidget *parent = nullptr);
    ~TForm_PDF() override;

    QPdfDocument *document() const { return m_document; }
    // The pages, where the user selects and copies text.
    PdfPageView *viewer() const { return m_viewer; }
    VerticalLabel *patientLabel() const { return m_patient; }
    // The file the viewer holds open, empty when it shows nothing.
    QString shownFile() const { return m_shownFile; }
    // What the viewer says instead of a PDF it cannot show, empty otherwise.
    QString failureText() const;

    // The window's geometry, kept in the settings model.
    void applyPlacement();

Q_SIGNALS:
    void activated();
    void deactivated();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showPath(const QString &path);

    TForm1 &m_form;
    CommandRunner &m_runner;
    // The PDF mode's activation hooks and the save that Ctrl+Enter runs.
    std::function<void()> m_activate;
    std::function<void()> m_deactivate;
    std::function<void()> m_save;
    QPdfDocument *m_document;
    PdfPageView *m_viewer;
    VerticalLabel *m_patient;
    QStackedWidget *m_pages;
    QLabel *m_failure;
    QString m_shownFile;
    WindowPlacer *m_placer;
};

} // namespace velmora
