// Velmora — what the core asks of the desktop: open, start, trash, well-known folders, keys.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Dialogs;

// One step of a keystroke sequence, for the front end to deliver to the focused window.
struct KeyStroke
{
    enum class Kind { Press, Release, ToggleNumLock };
    Kind kind = Kind::Press;
    int key = 0;   // a Qt::Key value (QtCore's enum): modifiers are Qt::Key_Shift/Control/Alt
    QString text;  // the character typed by a Press, empty for named and modifier keys
    bool operator==(const KeyStroke &) const = default;
};

// Results follow the shell's convention: a value of 32 or less means the program could not be
// started; implementations give kShellOk on success.
class Shell
{
public:
    static constexpr int kShellOk = 42;
    static constexpr int kShellFailed = 2;

    virtual ~Shell() = default;
    // Opens a file, a folder or a web address with its associated program.
    virtual int openWithAssociatedProgram(const QString &pathOrAddress) = 0;
    // Starts a program with arguments, its window shown.
    virtual int startProgram(const QString &program, const QStringList &arguments) = 0;
    // The plain text editor (where the original started "NOTEPAD.EXE").
    virtual int openInTextEditor(const QString &path) = 0;
    // The word processor (where the original started "WRITE.EXE").
    virtual int openInWordProcessor(const QString &path) = 0;
    virtual bool moveToTrash(const QString &path) = 0;
    virtual int openTrash() = 0;
    // With a trailing '/'; empty when there is none.
    virtual QString desktopFolder() = 0;
    virtual QString programFilesFolder() = 0;
    virtual void beep() = 0;
    virtual void sendKeys(const QList<KeyStroke> &strokes, bool wait) = 0;
};

// The desktop of a freedesktop system, with QtCore only: xdg-open, the configured text editor,
// QFile::moveToTrash. Keystrokes and the beep need a window system: the desktop program
// replaces those two; here they do nothing. xdg-open ends with a failure status when no program
// takes the target: the opener is waited for a moment so that such a failure is known.
class SystemShell : public Shell
{
public:
    int openWithAssociatedProgram(const QString &pathOrAddress) override;
    int startProgram(const QString &program, const QStringList &arguments) override;
    int openInTextEditor(const QString &path) override;
    int openInWordProcessor(const QString &path) override;
    bool moveToTrash(const QString &path) override;
    int openTrash() override;
    QString desktopFolder() override;
    QString programFilesFolder() override;
    void beep() override;
    void sendKeys(const QList<KeyStroke> &strokes, bool wait) override;
};

// Moves a file to the desktop's trash (freedesktop: the user's own, or the one at the top of the
// file's disk). A trash that cannot be made, is full or read-only, or is on another disk, leaves
// the file where it was and gives false, at once: it never searches for a free name forever, and
// a document never ends up in a folder nobody looks at.
bool moveToTrashOrStay(const QString &path);

// Runs an opener (xdg-open and the like) on `arguments`: kShellOk when it ended well or is still
// at work after a short wait (some desktops keep it until the program it started ends),
// kShellFailed when it cannot be started or ends with a failure status.
int runOpener(const QString &program, const QStringList &arguments);

// What the desktop was asked to open, for the message that says it could not.
enum class LaunchTarget { Folder, TextFile, Document, Trash, HelpPage };
// The French message for a launch that failed: what could not be opened, and why when it can be
// told (the file or folder is not there, no program takes it).
QString launchFailureText(LaunchTarget kind, const QString &target);
// Shows that message as a warning when `result` is a failure (32 or less); true when it was one.
bool reportLaunchFailure(Dialogs &dialogs, int result, LaunchTarget kind, const QString &target);

int Shell_Ouvrir(Shell &shell, const QString &path);
int Shell_BlocNotes(Shell &shell, const QString &path);
int Shell_Corbeille(Shell &shell);
int Shell_OuvrirDossier(Shell &shell, const QString &folderOrAddress);
QString Dossier_Bureau(Shell &shell);
// Where external programs are installed. There is no registry here: the shell says where
// programs live on this system ("/opt/" on Linux) instead of reading "ProgramFilesDir".
QString Dossier_ProgrammeFiles(Shell &shell);

} // namespace velmora
