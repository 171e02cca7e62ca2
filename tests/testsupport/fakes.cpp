/*
 * Implements the scripted fakes. Every FakeDialogs window first appends a Shown record of kind,
 * title and text, then takes its answer from the matching queue, and an empty queue gives the
 * cancel value. FakeShell logs each request as a line in calls and returns the shared result. It
 * removes the file for real on a move to the trash and keeps every stroke list it is asked to
 * send.
 */
#include "testsupport/fakes.h"

#include <QFile>
#include <QFileInfo>

namespace velmora::test {

QStringList FakeDialogs::texts() const
{
    QStringList out;
    for (const Shown &s : shown)
        out.append(s.text);
    return out;
}

QStringList FakeDialogs::kinds() const
{
    QStringList out;
    for (const Shown &s : shown)
        out.append(s.kind);
    return out;
}

ReportChoice FakeDialogs::showErrorReport(const QString &text)
{
    // Both kind and title are "Erreur". With no scripted answer the report is ignored.
    shown.append({QStringLiteral("Erreur"), QStringLiteral("Erreur"), text});
    return reportAnswers.isEmpty() ? ReportChoice::Ignorer : reportAnswers.dequeue();
}

bool FakeDialogs::showMessage(const QString &text, MsgKind kind, Buttons buttons)
{
    // titleOf(kind) fills both kind and title, so kinds() and the recorded titles agree.
    shown.append({titleOf(kind), titleOf(kind), text});
    // Runs before the answer is chosen, while the code under test waits on the window, as a timer
    // would.
    if (whileShown)
        whileShown();
    // An OK-only message consumes no scripted confirmation, so confirmAnswers stays lined up for
    // the real questions.
    if (buttons == Buttons::Ok)
        return true;
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

void FakeDialogs::showPlainMessage(const QString &title, const QString &text)
{
    shown.append({QStringLiteral("Plain"), title, text});
}

bool FakeDialogs::nextInput(QString &value)
{
    // The starting value is recorded even when the window is cancelled.
    inputStarts.append(value);
    if (inputAnswers.isEmpty())
        return false;
    const QString answer = inputAnswers.dequeue();
    // A null string cancels and leaves value untouched, but an empty non-null string is accepted
    // as the answer.
    if (answer.isNull())
        return false;
    value = answer;
    return true;
}

bool FakeDialogs::showInputBox(const QString &title, const QString &prompt, QString &value)
{
    shown.append({QStringLiteral("InputBox"), title, prompt});
    return nextInput(value);
}

bool FakeDialogs::showInputWindow(const QString &title, const QString &prompt, QString &value)
{
    shown.append({QStringLiteral("Input"), title, prompt});
    return nextInput(value);
}

bool FakeDialogs::showConfirmWindow(const QString &prompt, const QString &message)
{
    // The prompt is recorded as the title and the message as the text.
    shown.append({QStringLiteral("Confirm"), prompt, message});
    return confirmAnswers.isEmpty() ? false : confirmAnswers.dequeue();
}

void FakeDialogs::showBalloon(const QString &title, const QString &text, MsgKind, int)
{
    shown.append({QStringLiteral("Balloon"), title, text});
}

QString FakeDialogs::showOpenFile(const QString &title, const QString &, const QString &)
{
    shown.append({QStringLiteral("OpenFile"), title, {}});
    // An empty queue returns a null string, which the caller takes as a cancel. The same holds for
    // the other choosers below.
    return chooserAnswers.isEmpty() ? QString() : chooserAnswers.dequeue();
}

QString FakeDialogs::showSaveFile(const QString &title, const QString &path, const QString &)
{
    shown.append({QStringLiteral("SaveFile"), title, path});
    return chooserAnswers.isEmpty() ? QString() : chooserAnswers.dequeue();
}

QString FakeDialogs::showFolderChooser(const QString &title, const QString &)
{
    shown.append({QStringLiteral("Folder"), title, {}});
    return chooserAnswers.isEmpty() ? QString() : chooserAnswers.dequeue();
}

QString FakeDialogs::showProgramChooser(const QString &title, const QString &proposedPath)
{
    shown.append({QStringLiteral("Program"), title, proposedPath});
    return chooserAnswers.isEmpty() ? QString() : chooserAnswers.dequeue();
}

bool FakeDialogs::showFontChooser(const QString &title, HighlightFormat &font)
{
    shown.append({QStringLiteral("Font"), title, font.fontName});
    if (fontAnswers.isEmpty())
        return false;
    // The whole format is replaced by the scripted one, not only its font name.
    font = fontAnswers.dequeue();
    return true;
}

bool FakeDialogs::showColorChooser(const QString &title, int &color)
{
    // The colour is recorded as a decimal number.
    shown.append({QStringLiteral("Color"), title, QString::number(color)});
    if (colorAnswers.isEmpty())
        return false;
    color = colorAnswers.dequeue();
    return true;
}

int FakeShell::openWithAssociatedProgram(const QString &pathOrAddress)
{
    calls.append(QStringLiteral("open ") + pathOrAddress);
    return result;
}

int FakeShell::startProgram(const QString &program, const QStringList &arguments)
{
    calls.append(QStringLiteral("start ") + program + u' ' + arguments.join(u' '));
    return result;
}

int FakeShell::openInTextEditor(const QString &path)
{
    calls.append(QStringLiteral("editor ") + path);
    return result;
}

int FakeShell::openInWordProcessor(const QString &path)
{
    calls.append(QStringLiteral("wordprocessor ") + path);
    return result;
}

bool FakeShell::moveToTrash(const QString &path)
{
    calls.append(QStringLiteral("trash ") + path);
    // A refusal from beforeTrash returns false before any file is touched.
    if (beforeTrash && !beforeTrash(path))
        return false;
    // The file really leaves the folder, as it does when the desktop's trash takes it.
    return trashSucceeds && QFileInfo::exists(path) && QFile::remove(path);
}

int FakeShell::openTrash()
{
    calls.append(QStringLiteral("opentrash"));
    return result;
}

void FakeShell::sendKeys(const QList<KeyStroke> &strokes, bool)
{
    // The wait flag is ignored, and each call adds its whole list, so a test can tell the separate
    // sends apart.
    keySequences.append(strokes);
}

} // namespace velmora::test
