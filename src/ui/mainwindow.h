// Velmora — the main window (object "Form1"): the identity, title and file panels on the left,
// the document in the middle, the assistant on the right, the menus, the status bar. It shows
// the TForm1 module and runs its commands; it holds no recognition or filing logic.
#pragma once

#include "ui/commands.h"
#include "ui/unit_pdf.h"
#include "ui/windowparts.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;
class QSplitter;

namespace velmora {

class AssistantPanel;
class CommandRunner;
class ComponentBinder;
class DocumentPanel;
class FilePanel;
class IdentityPanel;
class KeyRouter;
class TForm1;
class TextField;
class TitlePanel;
class WindowPlacer;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    MainWindow(TForm1 &form, CommandRunner &runner, ComponentBinder &binder, QWidget *parent = nullptr);
    ~MainWindow() override;

    CommandTable &commands() { return m_commands; }
    KeyRouter &keys() { return *m_keys; }
    IdentityPanel *identityPanel() const { return m_identity; }
    FilePanel *filePanel() const { return m_files; }
    DocumentPanel *documentPanel() const { return m_document; }
    AssistantPanel *assistantPanel() const { return m_assistant; }
    QLabel *statusPanel(int index) const;

    // The PDF window whose placement follows the settings with this one.
    void setPdfWindow(TForm_PDF *window) { m_pdf = window; }
    // Both windows where the settings model places them (after a load, a half-screen layout).
    void applyPlacement();
    // A file dropped on the window: an RTF changes the working folder, a list file (LISTE_…,
    // VALEUR_…) replaces the list of that name once the user agrees.
    void dropFile(const QString &path);

Q_SIGNALS:
    // The close sequence has run: the program may end.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildStatusBar();
    void registerWindowCommands();
    void startUp();
    // The splitter's three panels in the window's width: the document takes what is left once
    // the left panel and the assistant have theirs; a narrow window narrows the assistant first.
    void fitPanels();
    void trackActiveControl(QWidget *now);
    void focusControl(const QString &name);
    void showCharacterCode();
    void clipboard(const char *operation);

    TForm1 &m_form;
    CommandRunner &m_runner;
    ComponentBinder &m_binder;
    CommandTable m_commands;
    KeyRouter *m_keys;
    WindowParts m_parts;
    QProgressBar *m_gauge = nullptr;
    QSplitter *m_split = nullptr;
    IdentityPanel *m_identity = nullptr;
    TitlePanel *m_title = nullptr;
    FilePanel *m_files = nullptr;
    DocumentPanel *m_document = nullptr;
    AssistantPanel *m_assistant = nullptr;
    QList<QLabel *> m_status;
    TextField *m_activeControl = nullptr;
    QMetaObject::Connection m_focusTracking;
    QPointer<TForm_PDF> m_pdf;
    // The start, deactivation and close sequences of the core.
    std::function<void()> m_show;
    std::function<void()> m_deactivate;
    std::function<void()> m_close;
    WindowPlacer *m_placer = nullptr;
    int m_assistantWidth = 230;
    bool m_started = false;
};

} // namespace velmora
