// Velmora — every question and notice the core asks of a person goes through Dialogs.
#pragma once

#include "support/text_format.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velmora {

enum class MsgKind { Warning, Error, Information, Confirmation };
enum class ReportChoice { Abandonner, Reessayer, Ignorer };

// The public operations carry the names the rest of the program uses and hold the text rules;
// an implementation (real windows in ui/, answers in cli/, a script in tests) only shows windows
// through the protected primitives. After "Abandonner" every later window closes at once: the
// primitives are no longer called and the cancel answer is given.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // "Erreur" with "Abandonner", "Réessayer", "Ignorer". "Abandonner" requests the end of the
    // program (without the closing settings save) once the current handler has finished.
    ReportChoice Erreur_Rapport(const QString &text);
    void Msg_Avertissement(const QString &text);
    // Warning text made of LF CR pairs (not CR LF), as the close handler shows it.
    void Erreur_NonBloquante(int line, const QString &failure, const QString &procedure);
    void Msg_Info(const QString &text);
    // "%d listes copiées" with {"12"}: %d and %s are filled in order, %% gives "%".
    void Msg_InfoFmt(const QString &format, const QStringList &arguments);
    bool Msg_Type(const QString &text, MsgKind kind);
    bool Msg_Confirme(const QString &text, MsgKind kind);
    // The plain message window titled with the program's title, used by the support operations.
    void Msg_Plain(const QString &text);
    void Msg_PlainTitled(const QString &title, const QString &text);
    bool Saisie_Simple(const QString &title, const QString &prompt, QString &value);
    bool Saisie_Texte(const QString &title, const QString &prompt, QString &value);
    bool Confirme_Fenetre(const QString &prompt, const QString &message);
    void Notice_Tray(const QString &title, const QString &text, MsgKind kind = MsgKind::Information);

    // Choosers give an empty text when the user cancels.
    QString chooseOpenFile(const QString &title, const QString &folder, const QString &filter);
    QString chooseSaveFile(const QString &title, const QString &path, const QString &filter);
    QString chooseFolder(const QString &title, const QString &folder);
    // A program to start: the chooser opens at `proposedPath` (its folder, its name proposed) and
    // shows the folders and the files that can be run ("EXECUTABLE").
    QString chooseProgram(const QString &title, const QString &proposedPath);
    // The font chooser on the font part of `font` (name, size, colour, bold, italic, underline);
    // true and `font` changed when the user confirms.
    bool chooseFont(const QString &title, HighlightFormat &font);
    // The colour chooser on a Windows colour integer; true and `color` changed on confirmation.
    bool chooseColor(const QString &title, int &color);

    bool abortRequested() const { return m_abortRequested; }
    // A window that waits for an answer is open: what runs meanwhile from a timer must wait.
    bool modalWindowOpen() const { return m_modalDepth > 0; }
    // Called once, when "Abandonner" is chosen; the front end ends the program from it.
    void setAbortHandler(std::function<void()> handler) { m_abortHandler = std::move(handler); }
    // Title of the plain message window ("Velmora 2").
    void setProgramTitle(const QString &title) { m_programTitle = title; }
    const QString &programTitle() const { return m_programTitle; }

    static QString titleOf(MsgKind kind);
    static QString formatText(const QString &format, const QStringList &arguments);

protected:
    enum class Buttons { Ok, OkCancel };

    virtual ReportChoice showErrorReport(const QString &text) = 0;
    // A message window of a kind, titled titleOf(kind); true for "OK".
    virtual bool showMessage(const QString &text, MsgKind kind, Buttons buttons) = 0;
    virtual void showPlainMessage(const QString &title, const QString &text) = 0;
    virtual bool showInputBox(const QString &title, const QString &prompt, QString &value) = 0;
    // TForm_INPUT; may throw VelmoraError, which Saisie_Texte reports.
    virtual bool showInputWindow(const QString &title, const QString &prompt, QString &value) = 0;
    virtual bool showConfirmWindow(const QString &prompt, const QString &message) = 0;
    virtual void showBalloon(const QString &title, const QString &text, MsgKind kind, int timeoutMs) = 0;
    virtual QString showOpenFile(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString showSaveFile(const QString &title, const QString &path, const QString &filter) = 0;
    virtual QString showFolderChooser(const QString &title, const QString &folder) = 0;
    // A front end with no such chooser (the command line, a benchmark) answers as a cancel.
    virtual QString showProgramChooser(const QString &title, const QString &proposedPath);
    virtual bool showFontChooser(const QString &title, HighlightFormat &font);
    virtual bool showColorChooser(const QString &title, int &color);

private:
    struct ModalScope
    {
        explicit ModalScope(int &depth) : m_depth(depth) { ++m_depth; }
        ~ModalScope() { --m_depth; }
        ModalScope(const ModalScope &) = delete;
        ModalScope &operator=(const ModalScope &) = delete;
        int &m_depth;
    };

    int m_modalDepth = 0;
    bool m_abortRequested = false;
    std::function<void()> m_abortHandler;
    QString m_programTitle = QStringLiteral("Velmora 2");
};

// The balloon a tray notice shows: title and text after the rules of the notice.
struct TrayNotice
{
    QString title;
    QString text;
};
TrayNotice composeTrayNotice(const QString &title, const QString &text);
QString composeErreurNonBloquante(int line, const QString &failure, const QString &procedure);
// The "A propos" text, from the program's name, version and the executable's date.
QString composeAPropos();
void APropos(Dialogs &dialogs);

} // namespace velmora
