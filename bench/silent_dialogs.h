// Velmora benchmarks — nobody answers: reports are ignored, questions get their cancel answer.
#pragma once

#include "support/tk32_dialogs.h"

namespace velmora {

// A Dialogs that answers every window without showing it, so a benchmark can run the form's work
// with nobody at the screen. Inputs, confirmations and choosers come back empty or false.
class SilentDialogs : public Dialogs
{
protected:
    ReportChoice showErrorReport(const QString &) override { return ReportChoice::Ignorer; }
    // Only a message offering Ok alone is answered true; a question with other buttons gets false,
    // its refusal.
    bool showMessage(const QString &, MsgKind, Buttons buttons) override { return buttons == Buttons::Ok; }
    void showPlainMessage(const QString &, const QString &) override {}
    bool showInputBox(const QString &, const QString &, QString &) override { return false; }
    bool showInputWindow(const QString &, const QString &, QString &) override { return false; }
    bool showConfirmWindow(const QString &, const QString &) override { return false; }
    void showBalloon(const QString &, const QString &, MsgKind, int) override {}
    QString showOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString showFolderChooser(const QString &, const QString &) override { return {}; }
};

} // namespace velmora
