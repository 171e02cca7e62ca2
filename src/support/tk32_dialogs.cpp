/*
 * Builds the public Dialogs operations on top of the virtual show primitives, and adds free
 * functions that compose the tray, non-blocking error and about texts. Most operations first open
 * a ModalScope, which raises m_modalDepth while the call runs so modalWindowOpen reports a waiting
 * window. They then check m_abortRequested and return the cancel answer without calling the
 * primitive. Erreur_Rapport sets that flag when the user chooses Abandonner, and every later
 * window is then skipped.
 */
#include "support/tk32_dialogs.h"

#include "support/tk32_ini.h"
#include "support/errors.h"
#include "support/text.h"

#include <QLocale>

namespace velmora {

ReportChoice Dialogs::Erreur_Rapport(const QString &text)
{
    // The scope is opened before the abort check, and its destructor lowers the depth on every
    // exit path, a thrown exception included.
    const ModalScope modal(m_modalDepth);
    // After an abort, later reports answer Abandonner without a window and without calling the
    // handler again.
    if (m_abortRequested)
        return ReportChoice::Abandonner;
    const ReportChoice choice = showErrorReport(text);
    if (choice == ReportChoice::Abandonner) {
        // The flag is set before the handler runs, so any window the handler asks for is already
        // skipped.
        m_abortRequested = true;
        if (m_abortHandler)
            m_abortHandler();
    }
    return choice;
}

void Dialogs::Msg_Avertissement(const QString &text)
{
    const ModalScope modal(m_modalDepth);
    if (!m_abortRequested)
        showMessage(text, MsgKind::Warning, Buttons::Ok);
}

void Dialogs::Erreur_NonBloquante(int line, const QString &failure, const QString &procedure)
{
    // Goes through Msg_Avertissement, so it is suppressed after an abort like any warning.
    Msg_Avertissement(composeErreurNonBloquante(line, failure, procedure));
}

void Dialogs::Msg_Info(const QString &text)
{
    const ModalScope modal(m_modalDepth);
    if (!m_abortRequested)
        showMessage(text, MsgKind::Information, Buttons::Ok);
}

void Dialogs::Msg_InfoFmt(const QString &format, const QStringList &arguments)
{
    // "%d listes copiées" with {"12"} shows "12 listes copiées".
    Msg_Info(formatText(format, arguments));
}

bool Dialogs::Msg_Type(const QString &text, MsgKind kind)
{
    const ModalScope modal(m_modalDepth);
    if (!m_abortRequested)
        showMessage(text, kind, Buttons::Ok);
    // Answers true whether or not the window was shown, even after an abort.
    return true;
}

bool Dialogs::Msg_Confirme(const QString &text, MsgKind kind)
{
    const ModalScope modal(m_modalDepth);
    if (m_abortRequested)
        return false;
    // Both a cancel and an earlier abort give false, so callers see a refusal.
    return showMessage(text, kind, Buttons::OkCancel);
}

void Dialogs::Msg_Plain(const QString &text)
{
    Msg_PlainTitled(m_programTitle, text);
}

void Dialogs::Msg_PlainTitled(const QString &title, const QString &text)
{
    const ModalScope modal(m_modalDepth);
    if (!m_abortRequested)
        showPlainMessage(title, text);
}

bool Dialogs::Saisie_Simple(const QString &title, const QString &prompt, QString &value)
{
    const ModalScope modal(m_modalDepth);
    if (m_abortRequested)
        return false;
    // The primitive edits a copy, so `value` stays as it was when the user cancels.
    QString edited = value;
    if (!showInputBox(title, prompt, edited))
        return false;
    value = edited;
    return true;
}

bool Dialogs::Saisie_Texte(const QString &title, const QString &prompt, QString &value)
{
    const ModalScope modal(m_modalDepth);
    if (m_abortRequested)
        return false;
    try {
        QString edited = value;
        if (!showInputWindow(title, prompt, edited))
            return false;
        value = edited;
        return true;
    } catch (const VelmoraError &e) {
        // `value` still holds the caller's text here, because it is assigned only on success. The
        // report's choice is dropped and false returned, but choosing Abandonner still sets the
        // abort flag.
        Erreur_Rapport(QStringLiteral("UNIT1/InputBox:4038\r\n\r\n") + e.message()
                       + QStringLiteral("\r\n\r\nEDIT=") + value);
        return false;
    }
}

bool Dialogs::Confirme_Fenetre(const QString &prompt, const QString &message)
{
    const ModalScope modal(m_modalDepth);
    if (m_abortRequested)
        return false;
    return showConfirmWindow(prompt, message);
}

void Dialogs::Notice_Tray(const QString &title, const QString &text, MsgKind kind)
{
    // No ModalScope: the balloon does not wait for an answer, so modalWindowOpen stays false while
    // it shows.
    if (m_abortRequested)
        return;
    const TrayNotice notice = composeTrayNotice(title, text);
    // Up to 15 minutes unless the user dismisses it.
    showBalloon(notice.title, notice.text, kind, 900000);
}

QString Dialogs::chooseOpenFile(const QString &title, const QString &folder, const QString &filter)
{
    const ModalScope modal(m_modalDepth);
    return m_abortRequested ? QString() : showOpenFile(title, folder, filter);
}

QString Dialogs::chooseSaveFile(const QString &title, const QString &path, const QString &filter)
{
    const ModalScope modal(m_modalDepth);
    return m_abortRequested ? QString() : showSaveFile(title, path, filter);
}

QString Dialogs::chooseFolder(const QString &title, const QString &folder)
{
    const ModalScope modal(m_modalDepth);
    return m_abortRequested ? QString() : showFolderChooser(title, folder);
}

QString Dialogs::chooseProgram(const QString &title, const QString &proposedPath)
{
    // chooseProgram, chooseFont and chooseColor open no ModalScope, so modalWindowOpen does not
    // count their windows.
    return m_abortRequested ? QString() : showProgramChooser(title, proposedPath);
}

bool Dialogs::chooseFont(const QString &title, HighlightFormat &font)
{
    return !m_abortRequested && showFontChooser(title, font);
}

bool Dialogs::chooseColor(const QString &title, int &color)
{
    return !m_abortRequested && showColorChooser(title, color);
}

QString Dialogs::showProgramChooser(const QString &, const QString &)
{
    // Front ends without this chooser answer with an empty text, the same as a cancel.
    return {};
}

bool Dialogs::showFontChooser(const QString &, HighlightFormat &)
{
    return false;
}

bool Dialogs::showColorChooser(const QString &, int &)
{
    return false;
}

QString Dialogs::titleOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning:
        return QStringLiteral("Avertissement");
    case MsgKind::Error:
        return QStringLiteral("Erreur");
    case MsgKind::Information:
        return QStringLiteral("Informations");
    case MsgKind::Confirmation:
        return QStringLiteral("Confirmer");
    }
    // Reached only for a value outside the four enumerators; the title is then empty.
    return {};
}

QString Dialogs::formatText(const QString &format, const QStringList &arguments)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A '%' followed by anything other than '%', 'd' or 's', or a '%' at the end, is copied as
        // it is.
        if (c == u'%' && i + 1 < format.size()) {
            const QChar spec = format[i + 1];
            if (spec == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            // %d and %s are handled alike: the argument text goes in verbatim, with no number
            // formatting.
            if (spec == u'd' || spec == u's') {
                if (next < arguments.size())
                    out += arguments[next];
                // A placeholder with no argument left uses up an index and inserts nothing:
                // "%s-%s" with {"a"} gives "a-".
                ++next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

TrayNotice composeTrayNotice(const QString &title, const QString &text)
{
    const QString upperTitle = text::upperAZ(title);
    // With an empty text, the upper-cased title becomes the body: ("Envoi", "") gives the title
    // "INFORMATION !" and the text "ENVOI".
    if (text.isEmpty())
        return {QStringLiteral("INFORMATION !"), upperTitle};
    QString body = text;
    // '|' stands for a line break, so "Fin|OK" shows on two lines.
    body.replace(u'|', QStringLiteral("\r\n"));
    return {upperTitle, body};
}

QString composeErreurNonBloquante(int line, const QString &failure, const QString &procedure)
{
    // LF CR pairs, in that order: the text has always been built so.
    const QString lfcr = QStringLiteral("\n\r");
    QString out = QStringLiteral("*** Détection d'une erreur non bloquante ***") + lfcr + lfcr
                  + QStringLiteral("LIGNE:") + QString::number(line) + lfcr;
    if (!procedure.isEmpty())
        out += QStringLiteral("PROCEDURE: ") + procedure;
    out += lfcr + lfcr + failure;
    return out;
}

QString composeAPropos()
{
    QString out = QStringLiteral("%1 : %2 Version : %3")
                      .arg(Prog_Name(true), QStringLiteral("Tessaly ***{:-"), Prog_Version());
    out += QStringLiteral("\r\n\r\nDernière compilation : ");
    const QDateTime built = Prog_DateTime();
    // For an invalid date, the label ends the text with nothing after it.
    if (built.isValid()) {
        const QLocale french(QLocale::French, QLocale::France);
        // The French locale is fixed, so day and month names are French whatever the system
        // locale.
        out += french.toString(built, QStringLiteral("dddd d MMMM yyyy 'à' hh:mm"));
    }
    return out;
}

void APropos(Dialogs &dialogs)
{
    // Shown as an information window, so nothing appears after an abort.
    dialogs.Msg_Info(composeAPropos());
}

} // namespace velmora
