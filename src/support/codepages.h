// Velmora — legacy code pages for reading RTF: our own single-byte tables, glibc's iconv for the
// double-byte East Asian pages, Qt for UTF-8.
#pragma once

#include <QString>

#include <memory>

namespace velmora::codepages {

// Windows code page numbers with a special meaning here.
constexpr int kUtf8 = 65001;
// Not Windows code pages: text in a symbol font (\fcharset2). In "Symbol" the bytes stand for
// Greek letters and mathematical signs; in the dingbat fonts (Wingdings...) for pictograms, of
// which the list bullets are mapped and the rest kept in the private use area (U+F0xx), as
// Windows does.
constexpr int kSymbol = 42;
constexpr int kDingbats = 43;

// True when bytes in this code page can be decoded: the single-byte tables (DOS, Windows
// 1250-1258, Mac, KOI8, ISO 8859), 932, 936, 949, 950, 1361, the Mac East Asian pages, UTF-8 and
// kSymbol.
bool isSupported(int codePage);

// The code page of an RTF font charset (\fcharsetN). 0 (ANSI) and 1 (default) give
// `documentCodePage`, as does a charset we do not know; 2 (symbol) gives kSymbol for a font named
// "Symbol" and kDingbats for the others.
int codePageForCharset(int charset, int documentCodePage, const QString &fontName = QString());

// Decodes bytes of one code page into UTF-16. Invalid or incomplete byte sequences become U+FFFD:
// nothing is dropped silently and nothing throws. An unsupported page decodes as Windows-1252.
class Decoder
{
public:
    explicit Decoder(int codePage);
    ~Decoder();
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    int codePage() const { return m_codePage; }
    // One byte is one character: the caller may use decodeByte() instead of decode().
    bool isSingleByte() const { return m_high != nullptr; }
    char16_t decodeByte(unsigned char byte) const { return byte < 0x80 ? byte : m_high[byte - 0x80]; }
    // Appends the characters of `size` bytes to `out`. The bytes are one complete run: a
    // character cut at the end is not continued by the next call.
    void decode(const char *bytes, qsizetype size, QString &out);

private:
    struct Iconv;
    int m_codePage;
    const char16_t *m_high = nullptr; // single-byte pages: bytes 0x80..0xFF
    std::unique_ptr<Iconv> m_iconv;   // double-byte pages
};

QString decode(const QByteArray &bytes, int codePage);

} // namespace velmora::codepages
