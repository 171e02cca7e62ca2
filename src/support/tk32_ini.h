// Velmora — INI files in the private-profile format, window placement, check items, and the
// program's identity (name, folder, version, title, settings files).
#pragma once

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "support/text.h"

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

// One INI file in memory, edited as the accessors edit the file: its lines as they were, so that
// unknown lines, comments and the order of everything the program does not touch survive. A
// filing sets all its keys of one file here and writes the file once.
class IniText
{
public:
    // A file that does not exist (or cannot be read) gives an empty text; the name is looked up
    // without regard to case.
    static IniText load(const QString &path);
    // The text of a file's bytes (a byte-order mark decides the encoding, as for a file).
    static IniText fromBytes(const QByteArray &bytes, const QString &path = QString());
    // The file as found on disk (or the name given when there is none).
    const QString &path() const { return m_path; }

    bool value(const QString &section, const QString &key, QString &out) const;
    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    QStringList keys(const QString &section) const;
    bool hasSection(const QString &section) const;
    // Replaces the key's value in place, adds a new key at the end of its section, a new section
    // at the end of the text.
    void setValue(const QString &section, const QString &key, const QString &value);
    // What Inifile_Formate makes of the file.
    void formate(int blankAfter);
    // The file's bytes: its own encoding (Windows-1252 for a new file), CR LF.
    QByteArray bytes() const;
    // Writes the file (see writeFileAtomic).
    void save() const;

    bool findSection(const QString &section, qsizetype &begin, qsizetype &end) const;

private:
    qsizetype findKey(qsizetype begin, qsizetype end, const QString &key) const;
    static bool sectionName(const QString &line, QString &name);
    static bool keyValue(const QString &line, QString &key, QString &value);

    QString m_path;
    QStringList m_lines;
    text::Encoding m_encoding = text::Encoding::Windows1252;
};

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
// The tidying of Inifile_Formate on a file's content (CR LF line ends), empty lines at the top
// left for the caller to remove.
QString formatIniText(const QString &content, int blankAfter);

// Why a settings file cannot be used, in French; empty when it can (a file that does not exist
// can: every key then takes its default). A file that cannot be read, holds NUL bytes or has a
// line that is neither a section, a key, a comment nor blank would silently give defaults for
// the keys it was meant to set.
QString Ini_CheckFile(const QString &file);
// The same check on a file's text: the first line that is none of those, as "ligne N : « ... »",
// empty when every line is one.
QString Ini_CheckText(const QString &content);

} // namespace velmora
