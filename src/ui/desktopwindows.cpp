#include "ui/desktopwindows.h"

#include "ui/desktopservices.h"
#include "ui/unit_archives.h"

#include "app/lifecycle.h"
#include "form/unit1.h"
#include "ui/binder.h"
#include "support/document.h"
#include "ui/commandrunner.h"
#include "ui/documentpanel.h"
#include "ui/documentview.h"
#include "ui/mainwindow.h"
#include "ui/qtdialogs.h"
#include "ui/trayicon.h"
#include "ui/unit_confirm.h"
#include "ui/unit_debug.h"
#include "ui/unit_input.h"
#include "ui/unit_pdf.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace velmora {

DesktopWindows::DesktopWindows(TForm1 &form, QtDialogs *dialogs)
    : m_form(form), m_clipboard(std::make_unique<QtClipboard>()), m_pdfReader(std::make_unique<QtPdfTextReader>()),
      m_runner(std::make_unique<CommandRunner>(form)), m_binder(std::make_unique<ComponentBinder>(form, *m_runner))
{
    form.setDesktopServices(m_clipboard.get(), m_pdfReader.get());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        form.workArea = screen->availableGeometry();
    m_main = std::make_unique<MainWindow>(form, *m_runner, *m_binder);
    // Title and the placements of the other windows; the PDF window's comes from the default
    // settings file, the per-user one is not known yet.
    Form1_Create(form);
    m_pdf = std::make_unique<TForm_PDF>(form, *m_runner, *m_binder);
    m_main->setPdfWindow(m_pdf.get());
    m_confirm = std::make_unique<Tform_confirm>(form, m_main.get());
    m_debug = std::make_unique<Tform_debug>(form);
    m_input = std::make_unique<TForm_INPUT>(m_main.get());
    m_archives = std::make_unique<TForm_ARCHIVES>(form, m_main.get());
    MainWindow *main = m_main.get();
    // Its menu entry stays greyed; the command is there for whoever makes it available.
    m_runner->addWindowCommand(QStringLiteral("VueArchives1"), m_archives.get(), [this, &form] {
        m_archives->setFolder(form.DOSSIER.Archives);
        m_archives->exec();
    });
    const auto showMain = [main] {
        main->show();
        main->raise();
        main->activateWindow();
    };
    m_runner->addWindowCommand(QStringLiteral("Afficher1"), main, showMain);
    // The tray's "&Quitter" ends the program as "Quitter" does: what the user taught the lists
    // since the start is saved on the way out.
    m_runner->addWindowCommand(QStringLiteral("Quitter2"), main, [main] { main->close(); });
    m_tray = std::make_unique<TrayIcon>(m_main->commands());
    QObject::connect(m_tray.get(), &TrayIcon::showRequested, main, showMain);
    // The hint of the icon: the count of waiting documents.
    if (auto *hint = form.componentAs<TextField>(QStringLiteral("TrayIcon1.BalloonTitle"))) {
        QObject::connect(hint, &TextField::changed, m_tray.get(), [this, hint] { m_tray->setHint(hint->text()); });
    }
    QObject::connect(main, &MainWindow::closed, main, [this] {
        if (m_normalEnd)
            m_normalEnd();
    });

    if (!form.clearDocumentView) {
        DocumentPanel *panel = main->documentPanel();
        form.clearDocumentView = [view = QPointer<DocumentPanel>(panel)](TForm1 &) {
            if (!view)
                return;
            if (Document *document = view->documentBinding()->document())
                document->setText(QString());
            else
                view->documentView()->showText(QString());
        };
    }
    if (dialogs) {
        if (!form.shortTitleQuestion) {
            form.shortTitleQuestion = [dialogs](TForm1 &, const QString &text) {
                switch (dialogs->askYesCancelIgnore(text)) {
                case QtDialogs::Answer::Yes:
                    return TForm1::QuestionAnswer::Yes;
                case QtDialogs::Answer::Ignore:
                    return TForm1::QuestionAnswer::Ignore;
                case QtDialogs::Answer::Cancel:
                    break;
                }
                return TForm1::QuestionAnswer::Cancel;
            };
        }
        dialogs->setMainWindow(main);
        dialogs->setInputWindow(m_input.get());
        dialogs->setConfirmWindow(m_confirm.get());
        TrayIcon *tray = m_tray.get();
        dialogs->setNotifier([tray](const QString &title, const QString &text, MsgKind kind, int timeoutMs) {
            tray->showNotice(title, text, kind, timeoutMs);
        });
    }
}

DesktopWindows::~DesktopWindows()
{
    // The form may outlive the windows (tests build several on one form).
    m_form.setDesktopServices(nullptr, nullptr);
}

void DesktopWindows::setEndHandler(std::function<void()> end)
{
    m_normalEnd = std::move(end);
}

} // namespace velmora
