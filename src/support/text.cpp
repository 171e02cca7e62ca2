/*
 * Converts between bytes and QString for Windows-1252 and for the three Unicode forms that carry a
 * byte-order mark, and adds line splitting, CR LF joining, A–Z-only case folding and trims. decode
 * picks the encoding from a leading mark and falls back to 1252. encode writes the same mark back,
 * so a decode followed by an encode keeps the file's form. Both 1252 directions share one 32-entry
 * table: fromWindows1252 indexes it by byte, and encode1252 searches it by value.
 */
#include "support/text.h"

#include <array>

namespace velmora::text {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the table is Latin-1.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

int encode1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Linear search of the table: a code unit found at index i comes back as byte 0x80 + i, so
    // index 3 gives 0x83.
    for (int i = 0; i < 32; ++i) {
        if (kHigh1252[i] == u)
            return 0x80 + i;
    }
    // The -1 makes toWindows1252 write '?' and makes isWindows1252Encodable answer false.
    return -1;
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

} // namespace

QString fromWindows1252(const QByteArray &bytes)
{
    QString out;
    // Sized up front because each byte yields exactly one QChar; the loop then writes through
    // data() instead of appending.
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Only bytes 0x80..0x9F go through the table; every other byte is its own code point, so
        // 0xE9 becomes U+00E9.
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh1252[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const int b = encode1252(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

bool isWindows1252Encodable(QChar c)
{
    return encode1252(c.unicode()) >= 0;
}

DecodedText decode(const QByteArray &bytes)
{
    // The UTF-8 mark's three bytes are cut off before conversion, so the text does not start with
    // U+FEFF.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.mid(3)), Encoding::Utf8Bom};
    if (bytes.startsWith("\xFF\xFE")) {
        const QByteArray body = bytes.mid(2);
        return {QString::fromUtf16(reinterpret_cast<const char16_t *>(body.constData()), body.size() / 2),
                Encoding::Utf16LeBom};
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QString s;
        s.reserve((bytes.size() - 2) / 2);
        // Big-endian units are built by hand, high byte first: bytes 0x00 0x41 give U+0041. The i
        // + 1 bound leaves an odd trailing byte unread.
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            s.append(QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]))));
        return {s, Encoding::Utf16BeBom};
    }
    // Anything without a mark is read as 1252, UTF-8 without a mark included, whose multi-byte
    // sequences become several 1252 characters.
    return {fromWindows1252(bytes), Encoding::Windows1252};
}

QByteArray encode(const QString &text, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16LeBom: {
        QByteArray out("\xFF\xFE");
        for (const QChar c : text) {
            // Low byte first; each QChar is written as its own 16-bit unit, so a surrogate pair
            // stays two units.
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
        return out;
    }
    case Encoding::Utf16BeBom: {
        QByteArray out("\xFE\xFF");
        for (const QChar c : text) {
            out.append(char(c.unicode() >> 8));
            out.append(char(c.unicode() & 0xFF));
        }
        return out;
    }
    case Encoding::Windows1252:
        break;
    }
    // Windows1252 breaks out of the switch to reach this shared return.
    return toWindows1252(text);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // Skipping the LF makes CR LF a single break, so "a\r\nb" gives no empty line between
            // "a" and "b".
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // "a\nb\n" gives {"a","b"}, while "a\n\nb" gives {"a","","b"}.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString joinCrLf(const QStringList &lines)
{
    QString out;
    for (const QString &line : lines) {
        out += line;
        out += u"\r\n";
    }
    return out;
}

QString upperAZ(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        // Only ASCII letters move by 32; every other code unit is copied as it is.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return out;
}

QString lowerAZ(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return out;
}

bool equalsNoCaseAZ(const QString &a, const QString &b)
{
    // The length test rejects early, before both strings are copied and folded.
    return a.size() == b.size() && upperAZ(a) == upperAZ(b);
}

QString trimLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlankOrControl(s[i]))
        ++i;
    return s.mid(i);
}

QString trimRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlankOrControl(s[n - 1]))
        --n;
    return s.left(n);
}

QString trim(const QString &s)
{
    return trimLeft(trimRight(s));
}

} // namespace velmora::text
