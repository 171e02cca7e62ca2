/*
 * Turns plain text plus highlight ranges into an RTF document. writeRtf walks the sorted ranges
 * once. It writes the plain text between them, and each highlight as a brace group with its own
 * font, size, colour and style control words. Writer collects the fonts and colours those groups
 * use, and only after the whole body is written does header() put the font and colour tables in
 * front of it, so every index used in the body has its table entry. All text goes through
 * Writer::text, which escapes RTF's special characters and encodes anything outside ASCII.
 */
#include "support/rtf_writer.h"

#include "support/document.h"
#include "support/text.h"

#include <algorithm>

namespace velmora {

namespace {

class Writer
{
public:
    explicit Writer(const RtfWriteOptions &options)
        : m_options(options)
    {
    }

    // Index into the colour table, whose entry 0 is the empty "auto" entry that header() writes
    // first, so the first distinct colour gets 1. A repeated colour reuses its index, and 0 means
    // no colour, in which case the callers write no control word.
    int colorIndex(int color)
    {
        if (!isRgbColor(color))
            return 0;
        const auto at = m_colors.indexOf(color);
        if (at >= 0)
            return int(at) + 1;
        m_colors.append(color);
        return int(m_colors.size());
    }

    // Index into the font table, counted from 0; writeRtf registers its default font first, so
    // that font is \f0, the one \deff0 and \f0 in header() refer to.
    int fontIndex(const QString &name)
    {
        if (name.isEmpty())
            return 0;
        const auto at = m_fonts.indexOf(name);
        if (at >= 0)
            return int(at);
        m_fonts.append(name);
        return int(m_fonts.size()) - 1;
    }

    // Text characters, escaped. Line breaks end paragraphs.
    void text(QStringView s, QByteArray &out) const
    {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t c = s[i].unicode();
            switch (c) {
            case u'\\':
                out += "\\\\";
                continue;
            case u'{':
                out += "\\{";
                continue;
            case u'}':
                out += "\\}";
                continue;
            case u'\n':
                out += "\\par\r\n";
                continue;
            case u'\t':
                out += "\\tab ";
                continue;
            case 0x00A0:
                out += "\\~";
                continue;
            default:
                break;
            }
            // Printable ASCII passes through as is; \'xx always takes two hex digits, hence the
            // zero padding for small values.
            if (c >= 0x20 && c < 0x7F) {
                out += char(c);
            } else if (c < 0x20 || c == 0x7F) {
                continue; // no other control character has a place in a paragraph
            } else if (text::isWindows1252Encodable(QChar(c))) {
                out += "\\'";
                out += QByteArray::number(uchar(text::toWindows1252(QString(QChar(c))).at(0)), 16)
                           .rightJustified(2, '0');
            } else {
                // Signed 16-bit, as the format wants it; a surrogate pair is two of them.
                out += "\\u";
                out += QByteArray::number(int(qint16(c)));
                out += '?';
            }
        }
    }

    QByteArray header(const QByteArray &body) const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
            QString name = m_fonts[i];
            // A ';' ends an entry in the font table, so it cannot stay inside the name.
            name.remove(u';');
            text(name, out);
            out += ";}";
        }
        out += "}\r\n{\\colortbl;";
        for (const int c : m_colors) {
            // The colour int keeps red in the low byte, then green, then blue: 0x0000FF gives
            // \red255\green0\blue0.
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
                + "\\blue" + QByteArray::number((c >> 16) & 0xFF) + ';';
        }
        out += "}\r\n\\viewkind4\\pard";
        if (m_options.alignLeft)
            out += "\\ql";
        // \fs counts half-points, so the default 10 points is \fs20; a size below 1 is written as
        // 1 point (\fs2).
        out += "\\plain\\f0\\fs" + QByteArray::number(std::max(1, m_options.fontSize) * 2) + ' ';
        out += body;
        // The closing \par ends the last line, which has no '\n' of its own in the text.
        out += "\\par\r\n}\r\n";
        return out;
    }

    QStringList m_fonts;
    QList<int> m_colors;

private:
    const RtfWriteOptions &m_options;
};

} // namespace

QByteArray writeRtf(const QString &plainText, const HighlightRanges &highlights, const RtfWriteOptions &options)
{
    const QString text = normalizeLineBreaks(plainText);
    Writer w(options);
    // Registered first so that it is font 0; highlight fonts get the indexes after it.
    w.fontIndex(options.fontName.isEmpty() ? QStringLiteral("Arial") : options.fontName);

    HighlightRanges ranges = highlights;
    std::sort(ranges.begin(), ranges.end(),
              [](const HighlightRange &a, const HighlightRange &b) { return a.start < b.start; });

    QByteArray body;
    body.reserve(text.size() + text.size() / 8 + 64);
    qsizetype at = 0;
    for (const HighlightRange &r : std::as_const(ranges)) {
        // at is where the written text ends, and a range starting before it is cut to start there,
        // so overlapping ranges never repeat text: with ranges over 2–5 and 4–8, the second covers
        // only 5–8. A range wholly behind at, or outside the text, becomes empty and is skipped.
        const qsizetype start = std::clamp<qsizetype>(std::max(r.start, at), 0, text.size());
        const qsizetype end = std::clamp<qsizetype>(r.end(), 0, text.size());
        if (end <= start)
            continue;
        w.text(QStringView(text).sliced(at, start - at), body);
        const HighlightFormat &f = r.format;
        body += '{';
        if (!f.fontName.isEmpty())
            body += "\\f" + QByteArray::number(w.fontIndex(f.fontName));
        if (f.size > 0)
            body += "\\fs" + QByteArray::number(f.size * 2);
        // An index of 0 (no RGB colour) skips the control word.
        if (const int fg = w.colorIndex(f.color))
            body += "\\cf" + QByteArray::number(fg);
        if (f.bold)
            body += "\\b";
        if (f.italic)
            body += "\\i";
        if (f.underline)
            body += "\\ul";
        // \highlight for WordPad and LibreOffice, the shading for Word, which keeps \highlight to
        // its sixteen marker colours.
        if (const int bg = w.colorIndex(f.backColor)) {
            // One colour index serves both words, since both read the same colour table.
            const QByteArray n = QByteArray::number(bg);
            body += "\\highlight" + n + "\\chshdng0\\chcfpat0\\chcbpat" + n;
        }
        // The space ends the last control word, so the text that follows cannot be read as part of
        // it.
        body += ' ';
        w.text(QStringView(text).sliced(start, end - start), body);
        body += '}';
        at = end;
    }
    // The rest after the last range, or the whole text when no range applied.
    w.text(QStringView(text).sliced(at), body);
    // Called last because the tables must hold every font and colour the body registered.
    return w.header(body);
}

} // namespace velmora
