/*
 * Answers the program's dialogs on a run without a window. Messages, prompts, confirmations and
 * balloons are written to the error stream as «title: body». Questions get a negative answer, and
 * the file and folder choosers return an empty path without printing anything.
 */
#include "cli/cli_dialogs.h"

namespace velmora {

void CliDialogs::print(const QString &title, const QString &text)
{
    QString body = text;
    // CRLF is replaced first, then LFCR, then any lone CR, so each line break becomes one newline:
    // «a\r\nb» gives «a\nb», where replacing '\r' first would give «a\n\nb».
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    m_err << title << QStringLiteral(": ") << body << Qt::endl;
}

ReportChoice CliDialogs::showErrorReport(const QString &text)
{
    print(titleOf(MsgKind::Error), text);
    return ReportChoice::Ignorer;
}

bool CliDialogs::showMessage(const QString &text, MsgKind kind, Buttons buttons)
{
    print(titleOf(kind), text);
    // True only when Ok is the sole button, so a question with any other buttons counts as
    // declined.
    return buttons == Buttons::Ok;
}

void CliDialogs::showPlainMessage(const QString &title, const QString &text)
{
    print(title, text);
}

bool CliDialogs::showInputBox(const QString &title, const QString &prompt, QString &)
{
    print(title, prompt);
    // `value` is left as the caller gave it; false means nothing was entered.
    return false;
}

bool CliDialogs::showInputWindow(const QString &title, const QString &prompt, QString &)
{
    print(title, prompt);
    return false;
}

bool CliDialogs::showConfirmWindow(const QString &prompt, const QString &message)
{
    print(prompt, message);
    return false;
}

void CliDialogs::showBalloon(const QString &title, const QString &text, MsgKind, int)
{
    print(title, text);
}

QString CliDialogs::showOpenFile(const QString &, const QString &, const QString &)
{
    // No file is chosen and nothing is printed.
    return {};
}

QString CliDialogs::showSaveFile(const QString &, const QString &, const QString &)
{
    return {};
}

QString CliDialogs::showFolderChooser(const QString &, const QString &)
{
    return {};
}

} // namespace velmora
