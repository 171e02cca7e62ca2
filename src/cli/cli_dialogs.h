// Velmora — Dialogs for the command line: reports go to standard error, questions get their
// cancel answer, nobody waits.
#pragma once

#include "support/tk32_dialogs.h"

#include <QTextStream>

namespace velmora {

// Dialogs for runs without a window. The object holds only a reference to the error stream, so
// that stream must outlive it.
class CliDialogs : public Dialogs
{
public:
    explicit CliDialogs(QTextStream &err) : m_err(err) {}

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

private:
    // Normalises the line ends of `text` and writes one line «title: text», flushed by Qt::endl,
    // for each call.
    void print(const QString &title, const QString &text);
    // Every report of this object goes to this stream, which is never owned or closed here.
    QTextStream &m_err;
};

} // namespace velmora
