/*
 * A main window showing the current document's PDF, driven by the form's PdfWindow model. The
 * model's caption, patient label and viewer path fields update the title, the vertical label and
 * the loaded document, and its visible field shows the window after reapplying the placement. A
 * stacked widget switches between the page view and a failure message. Activation runs the
 * activate command, and deactivation saves the placement and runs the deactivate command, each
 * emitting a signal. An application-wide event filter turns Ctrl+Enter in this window into the
 * save command.
 */
#include "ui/unit_pdf.h"

#include "form/unit1.h"
#include "support/guard.h"
#include "support/tk32_ini.h"
#include "ui/binder.h"
#include "ui/commandrunner.h"
#include "ui/pdfpageview.h"
#include "ui/placement.h"
#include "ui/verticallabel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPdfDocument>
#include <QStackedWidget>
#include <QStatusBar>

namespace velmora {

// The three commands are looked up once by name and kept as callables for the whole life of the
// window.
TForm_PDF::TForm_PDF(TForm1 &form, CommandRunner &runner, ComponentBinder &binder, QWidget *parent)
    : QMainWindow(parent)
    , m_form(form)
    , m_runner(runner)
    , m_activate(runner.command(QStringLiteral("Form_PDF.FormActivate")))
    , m_deactivate(runner.command(QStringLiteral("Form_PDF.FormDeactivate")))
    , m_save(runner.command(QStringLiteral("file_SAVE")))
    , m_document(new QPdfDocument(this))
    , m_viewer(new PdfPageView(this))
    , m_patient(new VerticalLabel(QStringLiteral("Lbl_PAT"), QString(), this))
    , m_pages(new QStackedWidget(this))
    , m_failure(new QLabel(this))
    , m_placer(new WindowPlacer(*this, form.Form_PDF.geometry))
{
    setObjectName(QStringLiteral("Form_PDF"));
    setWindowTitle(tr("PDF"));

    QMenu *file = menuBar()->addMenu(tr("Fichier"));
    auto *buttons = file->addAction(tr("Afficher les boutons"));
    buttons->setObjectName(QStringLiteral("chk_PDF_AffBtn"));
    binder.bindCheck(buttons);
    // The identity that the PDF's own text carries, proposed in the fields of the main window.
    auto *readIdentity = file->addAction(tr("Lire l'identité dans le PDF"));
    readIdentity->setObjectName(QStringLiteral("LireIdentitePDF1"));
    readIdentity->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(readIdentity, &QAction::triggered, this, m_runner.command(QStringLiteral("LireIdentitePDF1")));
    auto *close = file->addAction(tr("Fermer"));
    close->setObjectName(QStringLiteral("Fermer1"));
    connect(close, &QAction::triggered, this, &QWidget::close);

    m_viewer->setObjectName(QStringLiteral("WebBrowser1"));
    m_viewer->setDocument(m_document);
    // Why nothing can be selected (a scanned PDF) is said here, for a few seconds.
    statusBar()->setObjectName(QStringLiteral("StatusBar_PDF"));
    connect(m_viewer, &PdfPageView::notice, this, [this](const QString &text) { statusBar()->showMessage(text, 8000); });
    m_failure->setObjectName(QStringLiteral("pdfFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->setTextFormat(Qt::PlainText);
    m_pages->addWidget(m_viewer);
    m_pages->addWidget(m_failure);

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_patient);
    layout->addWidget(m_pages, 1);
    setCentralWidget(central);

    PdfWindow &model = m_form.pdfWindow;
    const auto showCaption = [this, &model] { setWindowTitle(model.Caption.text()); };
    const auto showLabel = [this, &model] { m_patient->setText(model.Lbl_PAT.text()); };
    showCaption();
    showLabel();
    connect(&model.Caption, &TextField::changed, this, showCaption);
    connect(&model.Lbl_PAT, &TextField::changed, this, showLabel);
    connect(&model.viewerPath, &TextField::changed, this, [this, &model] { showPath(model.viewerPath.text()); });
    // The core reloads the placement on each show before this runs (it connected first).
    connect(&model.visible, &BoolField::changed, this, [this](bool shown) {
        if (shown) {
            applyPlacement();
            show();
        } else {
            hide();
        }
    });
    // Shrinking by one pixel and growing back forces a new layout and a repaint at the same size.
    connect(&model, &PdfWindow::nudgeRequested, this, [this] {
        resize(width() - 1, height());
        resize(width() + 1, height());
        repaint();
    });
    // The current path and placement are applied once here, since the connections only catch later
    // changes.
    showPath(model.viewerPath.text());
    applyPlacement();

    // Ctrl+Enter saves from this window as from the main window.
    qApp->installEventFilter(this);
}

TForm_PDF::~TForm_PDF()
{
    qApp->removeEventFilter(this);
    // The document goes first among the children; the view must not hear its last signals.
    m_viewer->setDocument(nullptr);
}

QString TForm_PDF::failureText() const
{
    // Empty while the page view is the current page, even if a failure was shown earlier.
    return m_pages->currentWidget() == m_failure ? m_failure->text() : QString();
}

void TForm_PDF::showPath(const QString &path)
{
    // Closing the document lets go of the file, so that the filing can move it.
    m_document->close();
    m_shownFile.clear();
    m_pages->setCurrentWidget(m_viewer);
    // An empty path or the model's blank page leaves the viewer with no document.
    if (path.isEmpty() || path == PdfWindow::blankPage())
        return;
    const QPdfDocument::Error error = m_document->load(path);
    if (error == QPdfDocument::Error::None) {
        m_shownFile = path;
        return;
    }
    // On a load error the document is closed again. The failure page shows the message with the
    // path in native separators, such as backslashes on Windows.
    m_document->close();
    m_failure->setText(tr("Ce fichier PDF ne peut pas être affiché :") + QStringLiteral("\n")
                       + QDir::toNativeSeparators(path));
    m_pages->setCurrentWidget(m_failure);
}

void TForm_PDF::applyPlacement()
{
    m_placer->apply();
}

bool TForm_PDF::event(QEvent *event)
{
    // Activation runs the PDF mode's hook before telling listeners. Deactivation keeps and saves
    // the placement first, only logging a failed save, then runs its hook and the signal.
    if (event->type() == QEvent::WindowActivate) {
        m_activate();
        Q_EMIT activated();
    } else if (event->type() == QEvent::WindowDeactivate) {
        m_placer->keep();
        if (const auto failure = guarded([&] { Form_SavePos(m_form.Form_PDF, m_form.FICHIER_INI); }))
            qWarning("velmora: %s", qUtf8Printable(*failure));
        m_deactivate();
        Q_EMIT deactivated();
    }
    return QMainWindow::event(event);
}

bool TForm_PDF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The keypad modifier is masked out, so Ctrl with the keypad's Enter saves too; with Shift or
    // Alt added, it does not.
    if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        // Returning true consumes the key, so the focused widget never receives it.
        m_save();
        return true;
    }
    return false;
}

void TForm_PDF::closeEvent(QCloseEvent *event)
{
    // The geometry is kept before the model is told, so the placement it saves is the current one.
    // The close is reported only while the model still counts the window as visible.
    m_placer->keep();
    // The model saves the placement and the check item, then hides the window; the next letters
    // leave it closed until the user asks for it.
    if (m_form.pdfWindow.visible.value())
        m_form.pdfWindow.closedByUser();
    event->accept();
}

} // namespace velmora
