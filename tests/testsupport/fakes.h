// Velmora tests — scripted fakes at the seams: Dialogs, Shell and a fixed clock.
#pragma once

#include "support/clipboard.h"
#include "support/clock.h"
#include "testsupport/printers.h"
#include "support/shell.h"
#include "support/tk32_dialogs.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace velmora::test {

// A queue of scripted answers that a test can also set in one go: `answers = {true, false};`.
template <typename T>
class Answers : public QQueue<T>
{
public:
    Answers() = default;
    Answers &operator=(std::initializer_list<T> values)
    {
        this->clear();
        for (const T &v : values)
            this->enqueue(v);
        return *this;
    }
};

// Records every window the core asked for, in order, as "Kind: title | text", and answers from a
// script. An unscripted question gets the cancel answer; an unscripted error report gets "Ignorer".
class FakeDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString kind;   // "Erreur", "Avertissement", "Informations", "Confirmer", "Plain", "Input", ...
        QString title;
        QString text;
    };

    QList<Shown> shown;
    Answers<ReportChoice> reportAnswers;
    Answers<bool> confirmAnswers;
    Answers<QString> inputAnswers; // a null QString cancels
    QStringList inputStarts;       // the value each input window started with, in order
    Answers<QString> chooserAnswers;      // file, folder and program choosers; empty cancels
    Answers<HighlightFormat> fontAnswers; // none left cancels
    Answers<int> colorAnswers;            // none left cancels
    // Runs while a message window is up, as a timer of the program would in its event loop.
    std::function<void()> whileShown;

    QStringList texts() const;
    QStringList kinds() const;
    void clear()
    {
        shown.clear();
        inputStarts.clear();
    }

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
    // Recorded as "Program" with the proposed path as text.
    QString showProgramChooser(const QString &title, const QString &proposedPath) override;
    // Recorded as "Font" with the font name as text, "Color" with the colour's number.
    bool showFontChooser(const QString &title, HighlightFormat &font) override;
    bool showColorChooser(const QString &title, int &color) override;

private:
    bool nextInput(QString &value);
};

class FakeShell : public Shell
{
public:
    QStringList calls; // "open <path>", "start <program> <args>", "editor <path>", "trash <path>", ...
    QList<QList<KeyStroke>> keySequences;
    bool trashSucceeds = true;
    // Asked before each move to the trash; false refuses that one.
    std::function<bool(const QString &path)> beforeTrash;
    QString desktop;
    int result = kShellOk;

    int openWithAssociatedProgram(const QString &pathOrAddress) override;
    int startProgram(const QString &program, const QStringList &arguments) override;
    int openInTextEditor(const QString &path) override;
    int openInWordProcessor(const QString &path) override;
    bool moveToTrash(const QString &path) override;
    int openTrash() override;
    QString desktopFolder() override { return desktop; }
    QString programFilesFolder() override { return QStringLiteral("/opt/"); }
    void beep() override { calls.append(QStringLiteral("beep")); }
    void sendKeys(const QList<KeyStroke> &strokes, bool wait) override;
};

// A clipboard a test writes into as another program would.
class FakeClipboard : public Clipboard
{
public:
    QString content;
    int clears = 0;
    QString text() override { return content; }
    void clear() override
    {
        content.clear();
        ++clears;
    }
};

// The text layers of PDFs, by path; a path it does not hold cannot be read.
class FakePdfTextReader : public PdfTextReader
{
public:
    QMap<QString, QStringList> pages;
    std::optional<QStringList> pageTexts(const QString &path) override
    {
        const auto found = pages.constFind(path);
        return found == pages.constEnd() ? std::nullopt : std::optional<QStringList>(*found);
    }
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime at = QDateTime(QDate(2020, 9, 23), QTime(10, 15))) : m_now(std::move(at)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &at) { m_now = at; }

private:
    QDateTime m_now;
};

} // namespace velmora::test
