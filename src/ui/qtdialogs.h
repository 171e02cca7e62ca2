// Velmora — the questions and notices of the core shown in real windows: the report, message,
// input and confirmation windows, the file and folder choosers, the tray balloons.
#pragma once

#include "support/tk32_dialogs.h"
#include "ui/unit_confirm.h"
#include "ui/unit_input.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

namespace velmora {

class QtDialogs : public Dialogs
{
public:
    // Shows a prepared window modally and gives its result code. The default runs exec();
    // tests answer the real window instead, so that no modal loop ever waits.
    using Runner = std::function<int(QDialog &)>;
    using Notifier = std::function<void(const QString &title, const QString &text, MsgKind kind, int timeoutMs)>;

    QtDialogs();

    void setRunner(Runner runner) { m_runner = std::move(runner); }
    // The windows are created after the services; until then the windows have no owner.
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    void setInputWindow(TForm_INPUT *window) { m_input = window; }
    void setConfirmWindow(Tform_confirm *window) { m_confirm = window; }
    void setNotifier(Notifier notifier) { m_notifier = std::move(notifier); }

    // A warning with "Oui", "Annuler" and "Ignorer" (the save's short-title question); Escape
    // and the close box answer "Annuler".
    enum class Answer { Yes, Cancel, Ignore };
    Answer askYesCancelIgnore(const QString &text);

    // "Fichiers RTF|*.rtf|Tous|*.*" as a Qt filter ("Fichiers RTF (*.rtf);;Tous (*.*)").
    static QString qtFilter(const QString &filter);
    // Line breaks as the windows show them: CR LF, LF CR and lone CR become one line break.
    static QString displayText(const QString &text);

protected:
    ReportChoice showErrorReport(const QString &text) override;
    bool showMessage(const QString &text, MsgKind kind, Buttons buttons) override;
    void showPlainMessage(const QString &title, const QString &text) override;
    bool showInputBox(const QString &title, const QString &prompt, QString &value) override;
    bool showInputWindow(const QString &title, const QString &prompt, QString &value) override;
    bool showConfirmWindow(const QString &prompt, const QString &message) override;
    void showBalloon(const QString &title, const QString &text, MsgKind kind, int timeoutMs) override;
    QString showOpenFile(const QString &title, const QString &folder, const QString &filter) override;
    QString showSaveFile(const QString &title, const QString &path, const QString &filter) override;
    QString showFolderChooser(const QString &title, const QString &folder) override;
    QString showProgramChooser(const QString &title, const QString &proposedPath) override;
    bool showFontChooser(const QString &title, HighlightFormat &font) override;
    bool showColorChooser(const QString &title, int &color) override;

private:
    int run(QDialog &dialog);
    QWidget *owner() const;

    Runner m_runner;
    Notifier m_notifier;
    QPointer<QWidget> m_mainWindow;
    QPointer<TForm_INPUT> m_input;
    QPointer<Tform_confirm> m_confirm;
};

} // namespace velmora
