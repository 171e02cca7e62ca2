#include "support/codepages.h"

#include "support/codepages_p.h"

#include <QSysInfo>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace velmora::codepages {

namespace {

const char16_t *singleBytePage(int codePage)
{
    for (std::size_t i = 0; i < detail::kSingleBytePageCount; ++i) {
        if (detail::kSingleBytePages[i].number == codePage)
            return detail::kSingleBytePages[i].high;
    }
    return nullptr;
}

// The iconv name of the multi-byte pages. The Mac East Asian pages differ from their Windows
// counterparts only in a few vendor characters.
const char *iconvName(int codePage)
{
    switch (codePage) {
    case 932:
    case 10001:
        return "CP932";
    case 936:
    case 10008:
        return "CP936";
    case 949:
    case 10003:
        return "CP949";
    case 950:
    case 10002:
        return "CP950";
    case 1361:
        return "JOHAB";
    case 54936:
        return "GB18030";
    default:
        return nullptr;
    }
}

// The Symbol font's bytes 0x20..0xFF (Adobe's Symbol encoding). 0 marks a byte without a
// character of its own; those keep the private-use value U+F0xx.
constexpr std::array<char16_t, 224> kSymbolTable = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, // 0x20
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 0x30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, // 0x40
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, // 0x50
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, // 0x60
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, // 0x70
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    0, 0, 0, 0, 0, 0, 0, 0, // 0x80
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, // 0x90
    0, 0, 0, 0, 0, 0, 0, 0,
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, // 0xA0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, // 0xB0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, // 0xC0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, // 0xD0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, // 0xE0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, // 0xF0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

char16_t symbolChar(unsigned char b)
{
    if (b >= 0x20 && kSymbolTable[b - 0x20] != 0)
        return kSymbolTable[b - 0x20];
    return char16_t(0xF000 + b);
}

// The dingbat characters that word processors use as list bullets; the others stay in the
// private use area, where the font would draw them.
char16_t dingbatChar(unsigned char b)
{
    switch (b) {
    case 0x20:
        return u' ';
    case 0x6C:
        return 0x25CF; // ●
    case 0x6E:
        return 0x25A0; // ■
    case 0x71:
        return 0x2751; // ❑
    case 0x75:
        return 0x25C6; // ◆
    case 0x76:
        return 0x2756; // ❖
    case 0x9F:
        return 0x2022; // •
    case 0xA7:
        return 0x25AA; // ▪
    case 0xA8:
        return 0x25FB; // ◻
    case 0xB7:
        return 0x2022; // the Symbol font's bullet, which writers also use with fonts we cannot name
    case 0xD8:
        return 0x27A2; // ➢
    case 0xE0:
        return 0x2192; // →
    case 0xE8:
        return 0x2794; // ➔
    case 0xFC:
        return 0x2713; // ✓
    case 0xFE:
        return 0x2611; // ☑
    default:
        return char16_t(0xF000 + b);
    }
}

} // namespace

struct Decoder::Iconv
{
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    ~Iconv()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
};

bool isSupported(int codePage)
{
    return singleBytePage(codePage) != nullptr || iconvName(codePage) != nullptr || codePage == kUtf8
        || codePage == kSymbol || codePage == kDingbats;
}

int codePageForCharset(int charset, int documentCodePage, const QString &fontName)
{
    switch (charset) {
    case 2:
        return fontName.trimmed().compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0 ? kSymbol
                                                                                               : kDingbats;
    case 77: return 10000;
    case 78: return 10001;
    case 79: return 10003;
    case 80: return 10008;
    case 81: return 10002;
    case 85: return 10006;
    case 86: return 10081;
    case 88: return 10029;
    case 89: return 10007;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default:
        // 0 (ANSI), 1 (default) and the charsets we do not know follow \ansicpg: writers that do
        // not care about charsets write 0 everywhere and mean the document's page.
        return documentCodePage;
    }
}

Decoder::Decoder(int codePage)
    : m_codePage(codePage)
{
    if (codePage == kSymbol || codePage == kDingbats || codePage == kUtf8)
        return;
    if (const char *name = iconvName(codePage)) {
        auto conv = std::make_unique<Iconv>();
        conv->cd = iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", name);
        // Without the system's converter the bytes still decode, one by one, as Windows-1252:
        // the Latin text around them stays readable.
        if (conv->cd != reinterpret_cast<iconv_t>(-1)) {
            m_iconv = std::move(conv);
            return;
        }
    }
    m_high = singleBytePage(codePage);
    if (!m_high)
        m_high = singleBytePage(1252);
}

Decoder::~Decoder() = default;

void Decoder::decode(const char *bytes, qsizetype size, QString &out)
{
    if (size <= 0)
        return;
    if (m_high) {
        const qsizetype at = out.size();
        out.resize(at + size);
        QChar *d = out.data() + at;
        for (qsizetype i = 0; i < size; ++i)
            d[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
        return;
    }
    if (m_codePage == kSymbol || m_codePage == kDingbats) {
        for (qsizetype i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out.append(QChar(m_codePage == kSymbol ? symbolChar(b) : dingbatChar(b)));
        }
        return;
    }
    if (!m_iconv) { // UTF-8; Qt turns invalid sequences into U+FFFD
        out.append(QString::fromUtf8(bytes, size));
        return;
    }

    iconv(m_iconv->cd, nullptr, nullptr, nullptr, nullptr); // a fresh run: no shift state left over
    // At most one UTF-16 unit per byte for these pages (GB18030's four-byte forms give two).
    std::vector<char16_t> buffer(size_t(size) * 2 + 8);
    const size_t bufferBytes = buffer.size() * sizeof(char16_t);
    char *in = const_cast<char *>(bytes); // iconv's signature; it does not write through it
    size_t inLeft = size_t(size);
    while (inLeft > 0) {
        auto *outPtr = reinterpret_cast<char *>(buffer.data());
        size_t outLeft = bufferBytes;
        const size_t r = iconv(m_iconv->cd, &in, &inLeft, &outPtr, &outLeft);
        const auto produced = qsizetype((bufferBytes - outLeft) / sizeof(char16_t));
        out.append(QStringView(buffer.data(), produced));
        if (r != size_t(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ (a byte that starts no character) or EINVAL (a character cut at the end): one
        // replacement character for the byte, then go on with the next.
        out.append(QChar(0xFFFD));
        ++in;
        --inLeft;
        iconv(m_iconv->cd, nullptr, nullptr, nullptr, nullptr);
    }
}

QString decode(const QByteArray &bytes, int codePage)
{
    QString out;
    Decoder(codePage).decode(bytes.constData(), bytes.size(), out);
    return out;
}

} // namespace velmora::codepages
