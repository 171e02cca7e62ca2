// Velmora — code pages, line splitting, A–Z case folding and trims.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora::text {

// Windows-1252 with our own table: the files other programs read must not depend on the
// platform's idea of the "ANSI" code page. Bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D (undefined in
// 1252) map to the C1 control of the same value, as Windows' own conversion does.
QString fromWindows1252(const QByteArray &bytes);
// Characters that 1252 cannot hold become '?'.
QByteArray toWindows1252(const QString &text);
bool isWindows1252Encodable(QChar c);

enum class Encoding { Windows1252, Utf8Bom, Utf16LeBom, Utf16BeBom };

struct DecodedText
{
    QString text;
    Encoding encoding = Encoding::Windows1252;
};

// A byte-order mark decides (UTF-8, UTF-16 LE/BE); without one the bytes are Windows-1252.
DecodedText decode(const QByteArray &bytes);
// Writes with the given encoding, its byte-order mark included.
QByteArray encode(const QString &text, Encoding encoding);

// Splits at CR LF, lone CR and lone LF. A final line break gives no empty last line;
// an empty text gives no line.
QStringList splitLines(const QString &text);
// Joins with CR LF after every line, the last one included.
QString joinCrLf(const QStringList &lines);

// Upper/lower case of A–Z only: accented letters are left as they are ("é" stays "é").
QString upperAZ(const QString &s);
QString lowerAZ(const QString &s);
bool equalsNoCaseAZ(const QString &a, const QString &b);

// Trims of blanks and control characters (every code point up to U+0020).
QString trim(const QString &s);
QString trimLeft(const QString &s);
QString trimRight(const QString &s);

} // namespace velmora::text
