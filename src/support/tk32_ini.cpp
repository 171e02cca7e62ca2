/*
 * Reads and edits INI settings files as lists of lines kept in memory, and holds the process-wide
 * program identity from which the default settings file names are built. Each Ini_* accessor loads
 * the file through IniText::load, looks up or changes one key, and for a write saves the whole
 * text back through writeFileAtomic, so that lines it does not touch and the file's encoding
 * survive. Sections and keys are matched case-insensitively on trimmed names. setProgramIdentity
 * must run before any accessor is given an empty file name, since the default file is built from
 * the stored folder and executable path. The rest formats dates with French names, stores and
 * restores window geometry and check states, and checks a settings file line by line.
 */
#include "support/tk32_ini.h"

#include "support/checkitem.h"
#include "support/errors.h"
#include "support/regex.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <limits>

#if __has_include(<pwd.h>)
#include <pwd.h>
#include <unistd.h>
#endif

namespace velmora {

namespace {

// A function-local static, so the identity exists on first use whatever the order of static
// initialisation; it stays default-constructed (empty paths, version 0.0) until setProgramIdentity
// runs.
ProgramIdentity &identityStorage()
{
    static ProgramIdentity identity;
    return identity;
}

// An empty file name selects the program's default settings file; every Ini_* accessor routes its
// file argument through here.
QString fileOrDefault(const QString &file)
{
    return file.isEmpty() ? Ini_DefaultFile() : file;
}

} // namespace

// The resolved name is kept as the document's path, so a later save writes the file as it exists
// on disk rather than under the spelling given. A failed open gives empty bytes, hence an empty
// document.
IniText IniText::load(const QString &path)
{
    const QString resolved = resolvePathNoCase(path);
    QFile file(resolved);
    return fromBytes(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), resolved);
}

// The detected encoding is kept so that bytes() encodes with it again; lines are split without
// their line ends, which bytes() restores as CR LF.
IniText IniText::fromBytes(const QByteArray &bytes, const QString &path)
{
    IniText doc;
    doc.m_path = path;
    const text::DecodedText decoded = text::decode(bytes);
    doc.m_encoding = decoded.encoding;
    doc.m_lines = text::splitLines(decoded.text);
    return doc;
}

// On success begin is the first line after the header and end is the next header line or the line
// count, so [begin, end) is the section's body; with duplicate sections only the first counts.
// Example: lines "[A]", "x=1", "", "[B]" give, for "a", begin 1 and end 3.
bool IniText::findSection(const QString &section, qsizetype &begin, qsizetype &end) const
{
    // Names are read trimmed, so they are looked up trimmed: a section written as "[ ]" is found
    // again for " ".
    const QString wanted = text::trim(section);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (sectionName(m_lines[i], name) && name.compare(wanted, Qt::CaseInsensitive) == 0) {
            begin = i + 1;
            end = begin;
            while (end < m_lines.size() && !sectionName(m_lines[end], name))
                ++end;
            return true;
        }
    }
    return false;
}

// Returns the index of the first matching key in [begin, end), or -1; a key repeated in the
// section is read and replaced only at its first line.
qsizetype IniText::findKey(qsizetype begin, qsizetype end, const QString &key) const
{
    const QString wanted = text::trim(key);
    for (qsizetype i = begin; i < end; ++i) {
        QString k;
        QString v;
        if (keyValue(m_lines[i], k, v) && k.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// False when either the section or the key is missing, leaving out untouched; a key present with
// an empty value returns true with out empty.
bool IniText::value(const QString &section, const QString &key, QString &out) const
{
    qsizetype begin = 0;
    qsizetype end = 0;
    if (!findSection(section, begin, end))
        return false;
    const qsizetype line = findKey(begin, end, key);
    if (line < 0)
        return false;
    QString k;
    // keyValue succeeds here since findKey already accepted this line; it also strips matching
    // quotes for out.
    keyValue(m_lines[line], k, out);
    return true;
}

QString IniText::readString(const QString &section, const QString &key, const QString &def) const
{
    QString out;
    return value(section, key, out) ? out : def;
}

int IniText::readInteger(const QString &section, const QString &key, int def) const
{
    QString out;
    // A value that is present but not a number falls back to def, as a missing one does.
    return value(section, key, out) ? parseIniInteger(out, def) : def;
}

// Keys come in line order, trimmed and spelled as in the file, duplicates included; lines without
// '=' are skipped.
QStringList IniText::keys(const QString &section) const
{
    QStringList out;
    qsizetype begin = 0;
    qsizetype end = 0;
    if (!findSection(section, begin, end))
        return out;
    for (qsizetype i = begin; i < end; ++i) {
        QString k;
        QString v;
        if (keyValue(m_lines[i], k, v))
            out.append(k);
    }
    return out;
}

bool IniText::hasSection(const QString &section) const
{
    qsizetype b = 0;
    qsizetype e = 0;
    return findSection(section, b, e);
}

void IniText::setValue(const QString &section, const QString &key, const QString &value)
{
    // Key and value are written as given, untrimmed; lookups trim, so a line written for " K " is
    // found again for "K".
    const QString line = key + u'=' + value;
    qsizetype begin = 0;
    qsizetype end = 0;
    // A missing section is appended at the very end with its key, with no blank line before it;
    // formate can add the spacing.
    if (!findSection(section, begin, end)) {
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        return;
    }
    const qsizetype existing = findKey(begin, end, key);
    if (existing >= 0) {
        m_lines[existing] = line;
        return;
    }
    // A new key goes after the last non-blank line of its section, before the blank lines
    // that separate it from the next section.
    qsizetype at = end;
    // Example: with begin 1, end 4 and body lines "x=1", "", "", at steps back from 4 to 2, so the
    // key lands after "x=1" and both blank lines stay before the next section.
    while (at > begin && text::trim(m_lines[at - 1]).isEmpty())
        --at;
    m_lines.insert(at, line);
}

void IniText::formate(int blankAfter)
{
    // The same text transform as Inifile_Formate, through a CR LF join and a new split; the
    // leading empty lines it puts before the first section are then dropped.
    m_lines = text::splitLines(formatIniText(text::joinCrLf(m_lines), blankAfter));
    while (!m_lines.isEmpty() && m_lines.first().isEmpty())
        m_lines.removeFirst();
}

QByteArray IniText::bytes() const
{
    return text::encode(text::joinCrLf(m_lines), m_encoding);
}

void IniText::save() const
{
    writeFileAtomic(m_path, bytes());
}

bool IniText::sectionName(const QString &line, QString &name)
{
    // Any trimmed line starting with '[' is a header, even without a closing ']', in which case
    // the rest of the line is the name; text after ']' is ignored. Example: "[ Villes ] ; x" gives
    // "Villes".
    const QString t = text::trim(line);
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    name = text::trim(close < 0 ? t.mid(1) : t.mid(1, close - 1));
    return true;
}

bool IniText::keyValue(const QString &line, QString &key, QString &value)
{
    // The key is everything before the first '=', so a value may itself contain '='. Lines
    // starting with ';' are not excluded: "; a=b" reads as key "; a".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    key = text::trim(line.left(eq));
    if (key.startsWith(u'['))
        return false;
    value = text::trim(line.mid(eq + 1));
    // Matching quotes around a value are not part of it.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return true;
}

void setProgramIdentity(const ProgramIdentity &identity)
{
    identityStorage() = identity;
    // The folder is stored with a trailing separator, so Prog_Folder can be joined directly to a
    // file name.
    identityStorage().folder = withSeparator(identity.folder);
}

const ProgramIdentity &programIdentity()
{
    return identityStorage();
}

QString currentUserName()
{
    // The first non-empty variable wins, in this order.
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
#if __has_include(<pwd.h>)
    // A session without a login environment (a service, a cron job) still has an account.
    if (const passwd *account = getpwuid(geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
#endif
    return {};
}

QString Prog_Name(bool upperCase)
{
    // completeBaseName drops only the last suffix: "velmora.exe" gives "velmora".
    const QString name = QFileInfo(programIdentity().executablePath).completeBaseName();
    return upperCase ? text::upperAZ(name) : name;
}

QString Prog_Folder()
{
    return programIdentity().folder;
}

QDateTime Prog_DateTime()
{
    const QFileInfo info(programIdentity().executablePath);
    // A missing executable, or an empty path before setProgramIdentity, gives an invalid
    // QDateTime, which Prog_Date turns into an empty string.
    return info.exists() ? info.lastModified() : QDateTime();
}

QString Prog_Date(const QString &delphiFormat)
{
    const QDateTime dt = Prog_DateTime();
    return dt.isValid() ? formatDelphiDateTime(dt, delphiFormat) : QString();
}

QString Prog_Version()
{
    // Example: major 3 and minor 7 give "3.7"; the minor is not padded, so minor 10 gives "3.10".
    return QStringLiteral("%1.%2").arg(programIdentity().versionMajor).arg(programIdentity().versionMinor);
}

QString Prog_Title(const QString &yearText, const QString &delphiFormat)
{
    return QStringLiteral("%1 %2 | Tessaly ***{:- %3 | %4")
        .arg(Prog_Name(true), Prog_Version(), yearText, Prog_Date(delphiFormat));
}

QString Ini_DefaultFile()
{
    // Prog_Folder already ends with '/', so no separator is added: folder "/opt/velmora/" and
    // executable "velmora" give "/opt/velmora/velmora.INI".
    return Prog_Folder() + Prog_Name(false) + QStringLiteral(".INI");
}

QString Ini_UserFile()
{
    // When the stored user name is empty the name ends in "@.INI".
    return Prog_Folder() + Prog_Name(false) + u'@' + programIdentity().userName + QStringLiteral(".INI");
}

QString formatDelphiDateTime(const QDateTime &dt, const QString &format)
{
    // Delphi's letters: d dd ddd dddd, m mm mmm mmmm (minutes after h), yy yyyy, h hh, n nn, s ss.
    // Everything else is copied; text between quotes is literal.
    const QLocale french(QLocale::French, QLocale::France);
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    // Tells whether the previous token was an hour run, so that a following m or mm is read as
    // minutes; any other letter token clears it, while copied separators and quoted text leave it
    // unchanged.
    bool lastWasHour = false;
    qsizetype i = 0;
    // Counts how many characters from i repeat c, ignoring case; the token then consumes exactly
    // that many.
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < format.size() && format[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < format.size()) {
        const QChar c = format[i].toLower();
        if (format[i] == u'"' || format[i] == u'\'') {
            const QChar quote = format[i];
            // An unclosed quote copies the rest of the format. Example: "'le' d" gives "le 5" on
            // the fifth of a month.
            const qsizetype close = format.indexOf(quote, i + 1);
            const qsizetype end = close < 0 ? format.size() : close;
            out += format.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        qsizetype n = 0;
        if (c == u'd') {
            n = run(c);
            // Four or more d's all give the long day name.
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else if (n == 3)
                out += french.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += french.dayName(date.dayOfWeek(), QLocale::LongFormat);
        } else if (c == u'm') {
            n = run(c);
            // Only runs of one or two m's become minutes after an hour; in "hh:mmm" the three m's
            // still give the short month name.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(time.minute())
                              : QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0'));
            } else if (n == 1) {
                out += QString::number(date.month());
            } else if (n == 2) {
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            } else if (n == 3) {
                out += french.monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += french.monthName(date.month(), QLocale::LongFormat);
            }
        } else if (c == u'y') {
            n = run(c);
            // Two or fewer y's give the year modulo 100, zero-padded, so 2024 gives "24"; three or
            // more give the full year.
            out += n <= 2 ? QStringLiteral("%1").arg(date.year() % 100, 2, 10, QLatin1Char('0'))
                          : QString::number(date.year());
        } else if (c == u'h' || c == u'n' || c == u's') {
            n = run(c);
            const int v = c == u'h' ? time.hour() : c == u'n' ? time.minute() : time.second();
            // Any run longer than one gives two padded digits, so "hhh" prints like "hh".
            out += n == 1 ? QString::number(v) : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
        } else {
            // Separators between the hour and "mm" keep "mm" meaning minutes.
            out += format[i];
            i += 1;
            continue;
        }
        // For "hh:mm": "hh" sets the flag, ":" is copied without clearing it, and "mm" then prints
        // the minutes.
        lastWasHour = (c == u'h');
        i += n;
    }
    return out;
}

QString Ini_ReadString(const QString &section, const QString &key, const QString &def, const QString &file)
{
    QString value;
    // Loads and parses the whole file on every call; reading many keys of one file is cheaper
    // through a single IniText.
    if (IniText::load(fileOrDefault(file)).value(section, key, value))
        return value;
    return def;
}

void Ini_WriteString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    // The whole file is loaded, one line replaced or inserted, and the whole text written back.
    IniText doc = IniText::load(fileOrDefault(file));
    doc.setValue(section, key, value);
    doc.save();
}

int parseIniInteger(const QString &raw, int def, bool *ok)
{
    const QString t = text::trim(raw);
    qsizetype i = 0;
    bool negative = false;
    // The sign comes before any hex prefix, so "-0x10" gives -16.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    if (t.mid(i, 2).compare(QStringLiteral("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    } else if (i < t.size() && t[i] == u'$') {
        base = 16;
        i += 1;
    }
    bool converted = false;
    // An empty digit part fails the conversion, so a bare "0x" or "$" returns def.
    const qlonglong magnitude = t.mid(i).toLongLong(&converted, base);
    const qlonglong v = negative ? -magnitude : magnitude;
    // A hexadecimal value is a 32-bit pattern ("0xFFFFFFFF" is -1), a decimal one must fit.
    const bool fits = base == 16 ? (magnitude >= 0 && magnitude <= 0xFFFFFFFFLL)
                                 : (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max());
    // i < t.size() rejects a text that is only a sign or prefix, and the sign test rejects "--5"
    // or "0x-5", whose digit part toLongLong would accept.
    const bool good = converted && i < t.size() && t[i] != u'+' && t[i] != u'-' && fits;
    if (ok)
        *ok = good;
    if (!good)
        return def;
    // A hex value is cut to 32 bits: "$FFFFFFFF" is 4294967295, which fits the pattern test and
    // returns -1; "-0x1" also gives -1.
    return base == 16 ? static_cast<int>(static_cast<quint32>(v)) : static_cast<int>(v);
}

int Ini_ReadInteger(const QString &section, const QString &key, int def, const QString &file)
{
    QString value;
    if (!IniText::load(fileOrDefault(file)).value(section, key, value))
        return def;
    return parseIniInteger(value, def);
}

void Ini_WriteInteger(const QString &section, const QString &key, int value, const QString &file)
{
    Ini_WriteString(section, key, QString::number(value), file);
}

bool Ini_ReadBool(const QString &section, const QString &key, bool def, const QString &file)
{
    // Any non-zero integer reads as true; a value that is not a number gives def.
    return Ini_ReadInteger(section, key, def ? 1 : 0, file) != 0;
}

void Ini_WriteBool(const QString &section, const QString &key, bool value, const QString &file)
{
    Ini_WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), file);
}

void Ini_WriteDate(const QString &section, const QString &key, const QDate &date, const QString &file)
{
    // Day and month are zero-padded and the year has four digits.
    Ini_WriteString(section, key, date.toString(QStringLiteral("dd/MM/yyyy")), file);
}

QStringList Ini_ReadSection(const QString &section, const QString &file)
{
    return IniText::load(fileOrDefault(file)).keys(section);
}

bool Ini_SectionExists(const QString &section, const QString &file)
{
    qsizetype b = 0;
    qsizetype e = 0;
    // The same lookup as IniText::hasSection, on a freshly loaded file.
    return IniText::load(fileOrDefault(file)).findSection(section, b, e);
}

QString geometryValue(const QRect &r)
{
    // Example: a rectangle at (10, 20) of size 800 by 600 gives "10:20:800:600".
    return QStringLiteral("%1:%2:%3:%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

void Form_SavePos(const WindowPlacement &window, const QString &file)
{
    // Positions go in a section named after the program, one key per window name.
    Ini_WriteString(Prog_Name(false), window.name, geometryValue(window.geometry), file);
}

QRect restoreGeometry(const QString &value, const QRect &current, const QRect &workArea)
{
    // Str_Split drops a trailing empty piece, so "1:2:3:" gives three pieces and is rejected.
    const QStringList pieces = Str_Split(value, QStringLiteral(":"));
    if (pieces.size() != 4)
        return current;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parseIniInteger(pieces[i], 0, &ok);
        if (!ok)
            return current;
    }
    // Example: with a work area 1920 wide, a stored left of 2500 and a current width of 800, left
    // becomes 1120.
    int left = v[0];
    // The left edge is checked against the width the window had before the stored one applies.
    if (left > workArea.width())
        left = workArea.width() - current.width();
    // Only a negative top is clamped; width and height are capped at the work area, with no lower
    // bound.
    const int top = std::max(0, v[1]);
    const int width = std::min(v[2], workArea.width());
    const int height = std::min(v[3], workArea.height());
    return QRect(left, top, width, height);
}

void Form_LoadPos(WindowPlacement &window, const QRect &workArea, const QString &file)
{
    // The current geometry is the default, so a missing key passes it through restoreGeometry just
    // as a stored value would be.
    const QString value = Ini_ReadString(Prog_Name(false), window.name, geometryValue(window.geometry), file);
    window.geometry = restoreGeometry(value, window.geometry, workArea);
}

namespace {
bool isKeptCheck(const CheckItem *item)
{
    // Case-insensitive and anywhere in the name: "MonChk_Test" counts as well as "chk_x".
    return item->name().toLower().contains(QStringLiteral("chk_"));
}
} // namespace

void Checks_Load(const WindowPlacement &window, const QString &file)
{
    for (CheckItem *item : window.checkItems) {
        if (isKeptCheck(item))
            item->setChecked(Ini_ReadBool(QStringLiteral("CASES_A_COCHER"), item->name(), item->isChecked(), file));
    }
}

void Checks_Save(const WindowPlacement &window, const QString &file)
{
    for (const CheckItem *item : window.checkItems) {
        if (isKeptCheck(item))
            Ini_WriteBool(QStringLiteral("CASES_A_COCHER"), item->name(), item->isChecked(), file);
    }
}

// Pieces between separators are kept even when empty, but a trailing empty piece is not: "a::b:"
// gives "a", "", "b". An empty separator gives the whole text as one piece, or nothing for an
// empty text.
QStringList Str_Split(const QString &textIn, const QString &separator)
{
    QStringList out;
    QString rest = textIn;
    if (separator.isEmpty())
        return rest.isEmpty() ? out : QStringList{rest};
    qsizetype at;
    while ((at = rest.indexOf(separator)) >= 0) {
        out.append(rest.left(at));
        rest = rest.mid(at + separator.size());
    }
    if (!rest.isEmpty())
        out.append(rest);
    return out;
}

QString formatIniText(const QString &contentIn, int blankAfter)
{
    QString content = contentIn;
    const QString crlf = QStringLiteral("\r\n");
    // Only the first section line found is treated; the others stay as the profile writes left them.
    const RegexMatch m = Regex(QStringLiteral("[[].+[]]")).match(content);
    if (m.hasMatch()) {
        const QString section = m.captured();
        content.replace(section, crlf + section);
        if (blankAfter == 1)
            content.replace(section, section + crlf);
    }
    // One left-to-right pass: a run of three CR LF becomes two, and a run of four becomes three.
    content.replace(crlf + crlf + crlf, crlf + crlf);
    return content;
}

void Inifile_Formate(Dialogs &dialogs, const QString &fileIn, int blankAfter)
{
    const QString file = resolvePathNoCase(fileOrDefault(fileIn));
    // A missing file only shows a message, while a file that cannot be opened throws; the text is
    // written back in its detected encoding.
    if (!QFileInfo(file).isFile()) {
        dialogs.Msg_Plain(QStringLiteral("ERREUR tk32_INI :  Inifile_Formate\r\n=> Ce fichier n'existe pas !\r\n")
                          + QDir::toNativeSeparators(file));
        return;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw VelmoraError(QStringLiteral("Impossible de lire le fichier %1 : %2")
                               .arg(QDir::toNativeSeparators(file), in.errorString()));
    const text::DecodedText decoded = text::decode(in.readAll());
    in.close();
    // Read as lines and joined again with CR LF, whatever line ends the file had.
    QStringList lines = text::splitLines(formatIniText(text::joinCrLf(text::splitLines(decoded.text)), blankAfter));
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    writeFileAtomic(file, text::encode(text::joinCrLf(lines), decoded.encoding));
}

QString Ini_CheckFile(const QString &fileIn)
{
    // Problems are tested in order: existence, folder or open failure, read error, NUL characters
    // after decoding, then line syntax; the first one found is returned.
    const QString file = resolvePathNoCase(fileOrDefault(fileIn));
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    const QString name = QDir::toNativeSeparators(file);
    QFile in(file);
    if (info.isDir() || !in.open(QIODevice::ReadOnly))
        return QStringLiteral("Le fichier de configuration %1 ne peut pas être lu : %2")
            .arg(name, info.isDir() ? QStringLiteral("c'est un dossier") : QStringLiteral("accès refusé"));
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return QStringLiteral("Le fichier de configuration %1 ne peut pas être lu : erreur de lecture").arg(name);
    const QString content = text::decode(bytes).text;
    if (content.contains(QChar(0)))
        return QStringLiteral("Le fichier de configuration %1 n'est pas un fichier texte.").arg(name);
    const QString problem = Ini_CheckText(content);
    if (problem.isEmpty())
        return {};
    return QStringLiteral("Le fichier de configuration %1 est illisible à la %2").arg(name, problem);
}

QString Ini_CheckText(const QString &content)
{
    const QStringList lines = text::splitLines(content);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = text::trim(lines[i]);
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        // A header must end with ']' and hold something between the brackets, so "[]" fails and
        // "[A]x" fails too.
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2)
            continue;
        // A key line needs a non-empty part before '=', so "=x" is reported.
        if (line.indexOf(u'=') > 0 && !line.startsWith(u'['))
            continue;
        // Line numbers count from 1, and the quoted line is its raw text cut to 80 characters.
        return QStringLiteral("ligne %1 : « %2 »").arg(i + 1).arg(lines[i].left(80));
    }
    return {};
}

} // namespace velmora
