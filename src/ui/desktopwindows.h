// Velmora — the windows of the desktop program built on one TForm1, in the order the start-up
// creates them: the main window, the PDF window, the confirmation and debug windows, the input
// window, the archives window, and the tray icon.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace velmora {

class CommandRunner;
class ComponentBinder;
class MainWindow;
class QtClipboard;
class QtDialogs;
class QtPdfTextReader;
class TForm1;
class TForm_ARCHIVES;
class TForm_INPUT;
class TForm_PDF;
class Tform_confirm;
class Tform_debug;
class TrayIcon;

class DesktopWindows
{
public:
    // `dialogs` (may be null, as in tests with a scripted fake) is given the windows it shows.
    DesktopWindows(TForm1 &form, QtDialogs *dialogs);
    ~DesktopWindows();

    CommandRunner &runner() { return *m_runner; }
    ComponentBinder &binder() { return *m_binder; }
    MainWindow &main() { return *m_main; }
    TForm_PDF &pdf() { return *m_pdf; }
    Tform_confirm &confirm() { return *m_confirm; }
    Tform_debug &debug() { return *m_debug; }
    TForm_INPUT &input() { return *m_input; }
    TForm_ARCHIVES &archives() { return *m_archives; }
    TrayIcon &tray() { return *m_tray; }

    // How the program ends once the main window has closed ("Quitter" of the menu or the tray).
    void setEndHandler(std::function<void()> end);

private:
    TForm1 &m_form;
    std::unique_ptr<QtClipboard> m_clipboard;
    std::unique_ptr<QtPdfTextReader> m_pdfReader;
    std::unique_ptr<CommandRunner> m_runner;
    std::unique_ptr<ComponentBinder> m_binder;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<TForm_PDF> m_pdf;
    std::unique_ptr<Tform_confirm> m_confirm;
    std::unique_ptr<Tform_debug> m_debug;
    std::unique_ptr<TForm_INPUT> m_input;
    std::unique_ptr<TForm_ARCHIVES> m_archives;
    std::unique_ptr<TrayIcon> m_tray;
    std::function<void()> m_normalEnd;
};

} // namespace velmora
