/*
 * Assembles the main window. It builds the command table and key router, the menus, a splitter
 * holding the left panels, the document and the assistant, a hidden gauge and five status panels.
 * Core commands fetched by name handle show, deactivate and close, and window-level commands for
 * the clipboard, the character code and exit are registered with the runner. Focus and the form's
 * ActiveControl text follow each other both ways: each focus change writes the nearest named
 * widget's name, and a name set by the core moves the focus. The panel widths come from the
 * PANEL_LEFT setting and are refitted on each resize and each change of that setting.
 */
#include "ui/mainwindow.h"

#include "app/lifecycle.h"
#include "form/unit1.h"
#include "intake/document_commands.h"
#include "support/tk32_dialogs.h"
#include "ui/appicon.h"
#include "ui/assistantpanel.h"
#include "ui/binder.h"
#include "ui/captionpanel.h"
#include "ui/commandrunner.h"
#include "ui/dateedit.h"
#include "ui/documentpanel.h"
#include "ui/documentview.h"
#include "ui/filepanel.h"
#include "ui/identitypanel.h"
#include "ui/keyrouter.h"
#include "ui/placement.h"
#include "ui/unit_pdf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// Only the first URL counts, and only when it is local; a folder is not told apart from a file
// here.
QString firstDroppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return {};
    const QUrl url = mime->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

MainWindow::MainWindow(TForm1 &form, CommandRunner &runner, ComponentBinder &binder, QWidget *parent)
    : QMainWindow(parent)
    , m_form(form)
    , m_runner(runner)
    , m_binder(binder)
    , m_commands(runner, binder, this)
    , m_keys(new KeyRouter(this, m_commands, runner, form))
    , m_parts(form, runner, binder, m_commands, *m_keys, this)
    , m_show(runner.command(QStringLiteral("FormShow")))
    , m_deactivate(runner.command(QStringLiteral("FormDeactivate")))
    , m_close(runner.command(QStringLiteral("FormClose")))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(programIcon());
    // The placer works from the form's Form1.geometry value; applyPlacement and closeEvent both go
    // through it.
    m_placer = new WindowPlacer(*this, m_form.Form1.geometry);
    setAcceptDrops(true);

    m_commands.buildActionList(this);
    m_commands.buildMainMenu(menuBar());
    // From here on, a key press also searches the menu bar's menus once the pop-ups of the focused
    // controls have been tried.
    m_keys->setMainMenu(menuBar());

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    m_gauge = new QProgressBar(central);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setMaximumHeight(10);
    m_gauge->setTextVisible(false);
    // Shown only while all the lists are sorted.
    m_gauge->hide();
    layout->addWidget(m_gauge);

    m_split = new QSplitter(Qt::Horizontal, central);
    m_split->setObjectName(QStringLiteral("mainSplitter"));
    // Dragging cannot collapse a panel to zero; fitPanels shrinks panels only down to their
    // minimum size hints.
    m_split->setChildrenCollapsible(false);
    auto *left = new QWidget(m_split);
    left->setObjectName(QStringLiteral("PANEL_LEFT"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(2);
    m_identity = new IdentityPanel(m_parts, left);
    m_title = new TitlePanel(m_parts, left);
    m_files = new FilePanel(m_parts, left);
    leftLayout->addWidget(m_identity);
    leftLayout->addWidget(m_title);
    leftLayout->addWidget(m_files, 1);
    m_document = new DocumentPanel(m_parts, m_split);
    m_assistant = new AssistantPanel(m_parts, m_split);
    m_split->addWidget(left);
    m_split->addWidget(m_document);
    m_split->addWidget(m_assistant);
    // Only the document stretches when the splitter grows.
    m_split->setStretchFactor(0, 0);
    m_split->setStretchFactor(1, 1);
    m_split->setStretchFactor(2, 0);
    layout->addWidget(m_split, 1);
    setCentralWidget(central);
    buildStatusBar();

    // The left panel's width is kept in the settings; the user sets it and the assistant's with
    // the splitter. The document takes what the window gains or loses.
    SizeValue &width = m_form.PANEL_LEFT;
    // The 700 for the document is only a start: fitPanels recomputes all three widths on each
    // resize and on each change of the setting.
    m_split->setSizes({width.value(), 700, m_assistantWidth});
    connect(&width, &SizeValue::changed, this, &MainWindow::fitPanels);
    // A drag writes the left width back to the setting. It remembers the assistant's width only
    // when it is above zero, so a hidden assistant comes back at its last size.
    connect(m_split, &QSplitter::splitterMoved, this, [this, &width] {
        const QList<int> sizes = m_split->sizes();
        if (sizes.value(2) > 0)
            m_assistantWidth = sizes.value(2);
        width.setValue(sizes.value(0));
    });

    m_binder.bind(this, QStringLiteral("Caption"));
    m_binder.bind(m_gauge);

    if (!(m_activeControl = m_form.componentAs<TextField>(QStringLiteral("ActiveControl")))) {
        // The focused control, which the list commands act on. Owned by the form: the core may
        // still read it after this window is gone.
        m_activeControl = new TextField(QStringLiteral("ActiveControl"), &m_form);
        m_form.registerComponent(m_activeControl);
    }
    // The connection is kept so that the destructor can cut it before the children are hidden.
    m_focusTracking = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget *, QWidget *now) { trackActiveControl(now); });
    // The core gives the focus to a control by naming it.
    connect(m_activeControl, &TextField::changed, this, [this] { focusControl(m_activeControl->text()); });

    registerWindowCommands();

    // Commands that change the settings may move the windows (a load, the half-screen layouts).
    m_runner.setHooks({}, [this] { applyPlacement(); });
}

MainWindow::~MainWindow()
{
    // QWidget's destructor hides the children, which moves the focus: by then this window is
    // no longer a MainWindow to tell.
    disconnect(m_focusTracking);
    m_runner.setHooks({}, {});
}

QLabel *MainWindow::statusPanel(int index) const
{
    // Returns nullptr for an index outside 0 to 4.
    return m_status.value(index);
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The width is a minimum. A panel with stretch 0 may grow to twice that width, so the first
    // panel stays between 50 and 100 pixels, and only the fourth panel, with stretch 1, takes the
    // remaining room.
    const struct
    {
        int width;
        Qt::Alignment alignment;
        QFrame::Shadow shadow;
        int stretch;
    } panels[] = {{50, Qt::AlignCenter, QFrame::Sunken, 0},
                  {50, Qt::AlignCenter, QFrame::Sunken, 0},
                  {200, Qt::AlignLeft | Qt::AlignVCenter, QFrame::Raised, 0},
                  {200, Qt::AlignLeft | Qt::AlignVCenter, QFrame::Sunken, 1},
                  {50, Qt::AlignLeft | Qt::AlignVCenter, QFrame::Sunken, 0}};
    for (int i = 0; i < 5; ++i) {
        // The wide panel (the magic line) gives way in a narrow window; its text shortens.
        auto *panel = panels[i].stretch == 0 ? new QLabel(bar) : new ElidedLabel(QString(), bar);
        panel->setObjectName(QStringLiteral("StatusBar1.Panels[%1]").arg(i));
        if (panels[i].stretch == 0) {
            panel->setMinimumWidth(panels[i].width);
            panel->setMaximumWidth(panels[i].width * 2);
        }
        panel->setAlignment(panels[i].alignment);
        panel->setFrameStyle(QFrame::Panel | panels[i].shadow);
        panel->setTextFormat(Qt::PlainText);
        bar->addWidget(panel, panels[i].stretch);
        // The fifth panel shows nothing.
        if (i < 4)
            m_binder.bind(panel);
        m_status.append(panel);
    }
}

void MainWindow::registerWindowCommands()
{
    const auto add = [this](const char *name, std::function<void()> command) {
        m_runner.addWindowCommand(QString::fromLatin1(name), this, std::move(command));
    };
    add("mnu_CodeANSI", [this] { showCharacterCode(); });
    add("EditionEditCopy1", [this] { clipboard("copy"); });
    add("EditionEditCut1", [this] { clipboard("cut"); });
    add("EditionEditPaste1", [this] { clipboard("paste"); });
    add("FichierFileExit1", [this] { close(); });

    // Whatever its new state, the item shows the PDF window with the document's PDF.
    for (QAction *action : menuBar()->findChildren<QAction *>(QStringLiteral("chk_AffPDF"))) {
        connect(action, &QAction::triggered, this, [this] { m_form.pdfWindow.showPdf(m_form.FILE_PDF); });
    }
}

void MainWindow::clipboard(const char *operation)
{
    // Uses the application's focus widget when it belongs to this window; otherwise uses the
    // window's own last focus widget, for example while a menu holds the focus.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        focus = focusWidget();
    // An editable combo keeps its text in the inner line edit, which is where the clipboard slots
    // are.
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    // Only the text controls have a clipboard; a list or a button ignores the keys.
    const QByteArray slot = QByteArray(operation) + "()";
    if (focus && focus->metaObject()->indexOfMethod(slot.constData()) >= 0)
        QMetaObject::invokeMethod(focus, operation);
}

void MainWindow::showCharacterCode()
{
    const QString selected = m_document->documentView()->textCursor().selectedText();
    if (selected.isEmpty()) {
        m_form.dialogs().Msg_Avertissement(tr("Selectionnez le caractère à décoder avant"));
        return;
    }
    // Only the first selected character is decoded, as its UTF-16 code unit: selecting "é" shows
    // code 233.
    const QChar c = selected.at(0);
    m_form.dialogs().Msg_Plain(tr("Caractère \"%1\" => Code #%2").arg(c).arg(c.unicode()));
}

void MainWindow::trackActiveControl(QWidget *now)
{
    // When the focus moves to another window, or to nothing, the last recorded name stays in
    // place.
    if (!now || now->window() != this)
        return;
    // Walks up to the first ancestor whose name is neither empty nor Qt's internal qt_ prefix, so
    // an inner widget reports its nearest named container.
    for (QWidget *w = now; w && w != this; w = w->parentWidget()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) {
            m_activeControl->setText(name);
            return;
        }
    }
}

void MainWindow::focusControl(const QString &name)
{
    // Does nothing while keepUserFocus is set, so a click or shortcut that left a field keeps the
    // target the user chose.
    if (name.isEmpty() || m_parts.keepUserFocus)
        return;
    auto *target = findChild<QWidget *>(name);
    QWidget *focus = focusWidget();
    // Unknown names are ignored. Focus already on the target or inside it stays put, so the caret
    // in a combo's line edit does not jump.
    if (!target || (focus && (focus == target || target->isAncestorOf(focus))))
        return;
    target->setFocus(Qt::OtherFocusReason);
}

void MainWindow::applyPlacement()
{
    m_placer->apply();
    // The PDF window is optional here; it is placed only when it exists.
    if (m_pdf)
        m_pdf->applyPlacement();
}

void MainWindow::fitPanels()
{
    QList<int> sizes = m_split->sizes();
    if (sizes.size() != 3)
        return;
    const bool withAssistant = m_assistant->isVisibleTo(m_split);
    // One handle width is subtracted for each gap: two with the assistant shown, one without.
    const int room = m_split->width() - m_split->handleWidth() * (withAssistant ? 2 : 1);
    const int leftLeast = m_split->widget(0)->minimumSizeHint().width();
    const int documentLeast = m_document->minimumSizeHint().width();
    const int assistantLeast = withAssistant ? m_assistant->minimumSizeHint().width() : 0;
    // A document narrower than this is hard to read: the assistant gives way first.
    const int documentComfort = std::max(documentLeast, 220);
    int left = std::max(m_form.PANEL_LEFT.value(), leftLeast);
    int assistant = withAssistant ? std::max(m_assistantWidth, assistantLeast) : 0;
    // Example with the assistant shown: a splitter 900 wide with 5-pixel handles gives a room of
    // 890. With left 300, assistant 400 and a comfort of 220, the document would get only 190, so
    // the assistant becomes max(least, min(400, 370)) = 370 and the document gets 220.
    if (room - left - assistant < documentComfort)
        assistant = std::max(assistantLeast, std::min(assistant, room - left - documentComfort));
    // This branch is reached only when the assistant is already at its minimum or hidden. The left
    // panel then gives way, but never below its own hint, and the PANEL_LEFT setting itself is
    // left unchanged.
    if (room - left - assistant < documentLeast)
        left = std::max(leftLeast, room - assistant - documentLeast);
    const QList<int> fitted{left, std::max(0, room - left - assistant), assistant};
    // setSizes is called only on a real change, so a resize that already fits does nothing more.
    if (fitted != sizes)
        m_split->setSizes(fitted);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitPanels();
}

void MainWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // The Showing field is optional in the form; when it is absent, nothing is set.
    if (auto *showing = m_form.componentAs<BoolField>(QStringLiteral("Showing")))
        showing->setValue(false);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The timed refresh works only while the window is on screen.
    if (auto *showing = m_form.componentAs<BoolField>(QStringLiteral("Showing")))
        showing->setValue(true);
    // startUp runs once, on the first show, when the window already has a screen.
    if (!m_started) {
        m_started = true;
        startUp();
    }
}

void MainWindow::startUp()
{
    if (const QScreen *here = screen())
        m_form.workArea = here->availableGeometry();
    m_document->firstPages();
    m_files->documentList()->setFocus();
    // Settings load, panels, the first document: the core's start sequence.
    m_show();
}

bool MainWindow::event(QEvent *event)
{
    // The document list remembers its position when the window loses the focus.
    if (event->type() == QEvent::WindowDeactivate && m_started)
        m_deactivate();
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_placer->keep();
    // The settings save; a failure is reported there and the program ends anyway.
    m_close();
    hide();
    m_form.pdfWindow.close();
    m_form.debugWindowVisible.setValue(false);
    // The event is always accepted: nothing here refuses the close.
    event->accept();
    Q_EMIT closed();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!firstDroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = firstDroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    dropFile(path);
}

void MainWindow::dropFile(const QString &path)
{
    // The dropped path goes to the core as a one-item list, through runner.call.
    m_runner.call([this, path] { JvDragDrop1Drop(m_form, {path}); });
}

} // namespace velmora
