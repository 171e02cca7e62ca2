// Velmora — INI files in the private-profile format, window placement, check items, and the
// program's identity (name, folder, version, title, settings files).
#pragma once

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace velmora {

class CheckItem;
class Dialogs;

// Who and where this program is. Set once by main() (the composition root) or by a test before
// anything reads a settings file; it is the process's identity, as the executable path is.
struct ProgramIdentity
{
    QString executablePath; // the velmora executable; its name gives Prog_Name, its date Prog_Date
    QString folder;         // the application folder (--home, VELMORA_HOME, ...), with a trailing '/'
    QString userName;       // empty when it cannot be obtained
    int versionMajor = 0;
    int versionMinor = 0;
};

void setProgramIdentity(const ProgramIdentity &identity);
const ProgramIdentity &programIdentity();
// The operating-system user: $USER, else $USERNAME, else $LOGNAME, else the account of the
// process; empty when none can be found.
QString currentUserName();

QString Prog_Name(bool upperCase);
// The application folder with a trailing '/'. Unlike the original it is never lower-cased: on a
// case-sensitive file system that would name another folder.
QString Prog_Folder();
QDateTime Prog_DateTime();
// The executable's modification time in a Delphi-style format ("dd-mm-yy hh:mm"); empty when
// the time cannot be read.
QString Prog_Date(const QString &delphiFormat);
QString Prog_Version();
QString Prog_Title(const QString &yearText, const QString &delphiFormat);
QString Ini_DefaultFile();
QString Ini_UserFile();

// Delphi date-time format ("dd-mm-yy hh:mm", "dddd d mmmm yyyy à hh:nn") to text, French names.
QString formatDelphiDateTime(const QDateTime &dt, const QString &format);

// Accessors: the file name comes last; an empty name means Ini_DefaultFile(). Each call opens,
// changes and closes the file, so a value written is visible at once to every later read.
// A missing file or key gives the default. A write that fails throws VelmoraError.
QString Ini_ReadString(const QString &section, const QString &key, const QString &def, const QString &file);
void Ini_WriteString(const QString &section, const QString &key, const QString &value, const QString &file);
int Ini_ReadInteger(const QString &section, const QString &key, int def, const QString &file);
void Ini_WriteInteger(const QString &section, const QString &key, int value, const QString &file);
bool Ini_ReadBool(const QString &section, const QString &key, bool def, const QString &file);
void Ini_WriteBool(const QString &section, const QString &key, bool value, const QString &file);
void Ini_WriteDate(const QString &section, const QString &key, const QDate &date, const QString &file);
// The keys of a section in file order (empty when the section is missing).
QStringList Ini_ReadSection(const QString &section, const QString &file);
bool Ini_SectionExists(const QString &section, const QString &file);

// A text read as an integer the way the settings always were: optional sign, decimal, or
// hexadecimal after "0x" or "$". nullopt-like: `ok` false when it is not a number.
int parseIniInteger(const QString &text, int def, bool *ok = nullptr);

// A window as the settings see it: its component name, its geometry and its check items in
// component order. The desktop windows bind to it; the core reads and writes it.
struct WindowPlacement
{
    QString name;    // "Form1", "Form_PDF", "Form_ARCHIVES", "form_confirm", "form_debug"
    QRect geometry;  // left, top, width, height
    QList<CheckItem *> checkItems;
};

QString geometryValue(const QRect &r);
void Form_SavePos(const WindowPlacement &window, const QString &file);
// Restores the stored geometry, kept inside `workArea` as the settings always did. A value that
// does not split into four integers is ignored and the window keeps its geometry.
void Form_LoadPos(WindowPlacement &window, const QRect &workArea, const QString &file);
QRect restoreGeometry(const QString &value, const QRect &current, const QRect &workArea);
void Checks_Load(const WindowPlacement &window, const QString &file);
void Checks_Save(const WindowPlacement &window, const QString &file);

QStringList Str_Split(const QString &text, const QString &separator);

// Throws VelmoraError on file errors; a missing file shows its message and returns.
void Inifile_Formate(Dialogs &dialogs, const QString &file, int blankAfter);

} // namespace velmora
