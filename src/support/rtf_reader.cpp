#include "support/rtf_reader.h"

#include "support/codepages.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

namespace {

// Where the characters of a group go.
enum class Dest : std::uint8_t {
    Text,       // the body: shown
    Skip,       // not shown, not parsed beyond \bin
    FontTable,  // font numbers, charsets and names
    ColorTable, // \red \green \blue entries
    Upr,        // {\upr{ANSI version}{\*\ud{Unicode version}}}: only the \ud part counts
    Object,     // an embedded object: only its {\result} is shown
    Shape,      // a drawing shape: only its text box {\shptxt} is shown
    NestProps,  // {\*\nesttableprops}: no text, but \nestrow ends a nested row
};

// The meaning of a known control word. One Kw may stand for several words: \row and \nestrow both
// give Row, \cell and \nestcell give Cell, and \column gives Page.
enum class Kw : std::uint8_t {
    // destinations
    SkipDest, FontTable, ColorTable, Upr, Ud, Object, Result, Shape, ShapeInst, ShapeText, NestProps,
    // text
    Par, Line, Sect, Page, Tab, Cell, Row, Char, U, Uc,
    // code pages and fonts
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, F, FCharset, Cpg,
    // colour table
    Red, Green, Blue,
    // character format
    Plain, Bold, Italic, Underline, UnderlineNone, Hidden, FontSize, Color, Highlight, CbPat, Cb,
    // Checked in controlWord before everything else, including the fallback count, because its
    // bytes must be jumped over in every destination.
    Bin,
};

struct KwInfo
{
    Kw kw;
    char16_t ch = 0; // Kw::Char: the character it stands for
};

// Built once, on the first call, as a function-local static. Keys view string literals, which live
// for the whole program. A word missing from the table is ignored in the body and in the font
// table; it skips its group only after \*.
const std::unordered_map<std::string_view, KwInfo> &keywords()
{
    static const std::unordered_map<std::string_view, KwInfo> table = [] {
        std::unordered_map<std::string_view, KwInfo> t;
        // Groups whose text is not part of the body as a word processor shows it.
        for (const char *name :
             {"aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atndate", "atnicn", "atnid",
              "atnparent", "atnref", "atntime", "atrfend", "atrfstart", "author", "bkmkend", "bkmkstart",
              "blipuid", "buptim", "category", "colorschememapping", "comment", "company", "creatim",
              "datafield", "datastore", "defchp", "defpap", "do", "docvar", "doccomm", "falt", "fchars",
              "ffdeftext", "ffentrymcr", "ffexitmcr", "ffformat", "ffhelptext", "ffl", "ffname",
              "ffstattext", "file", "filetbl", "fldinst", "fname", "footer", "footerf", "footerl", "footerr",
              "footnote", "formfield", "ftncn", "ftnsep", "ftnsepc", "generator", "header", "headerf",
              "headerl", "headerr", "hlinkbase", "htmltag", "info", "keywords", "latentstyles", "lchars",
              "listoverridetable", "listpicture", "listtable", "manager", "mhtmltag", "mmathPr",
              "nonesttables", "nonshppict", "objalias", "objclass", "objdata", "objname", "objsect",
              "objtime", "oldcprops", "oldpprops", "oldsprops", "oldtprops", "operator", "panose",
              "passwordhash", "pgdsctbl", "pgptbl", "pict", "picprop", "pn", "pnseclvl", "pntxta", "pntxtb",
              "printim", "private", "protusertbl", "revtbl", "revtim", "rsidtbl", "rxe", "shppict",
              "shprslt", "sp", "stylesheet", "subject", "tc", "tcn", "template", "themedata", "title",
              "txe", "userprops", "wgrffmtfilter", "windowcaption", "writereservation",
              "writereservhash", "xe", "xform", "xmlattrname", "xmlattrvalue", "xmlclose", "xmlname",
              "xmlnstbl", "xmlopen"})
            t.emplace(name, KwInfo{Kw::SkipDest});
        const std::pair<const char *, Kw> plain[] = {
            {"fonttbl", Kw::FontTable}, {"colortbl", Kw::ColorTable}, {"upr", Kw::Upr}, {"ud", Kw::Ud},
            {"object", Kw::Object}, {"result", Kw::Result}, {"shp", Kw::Shape}, {"shpinst", Kw::ShapeInst},
            {"shptxt", Kw::ShapeText},
            {"nesttableprops", Kw::NestProps},
            {"par", Kw::Par}, {"line", Kw::Line}, {"sect", Kw::Sect}, {"page", Kw::Page},
            {"column", Kw::Page}, {"tab", Kw::Tab}, {"cell", Kw::Cell}, {"nestcell", Kw::Cell},
            {"row", Kw::Row}, {"nestrow", Kw::Row}, {"u", Kw::U}, {"uc", Kw::Uc},
            {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca},
            {"ansicpg", Kw::AnsiCpg}, {"deff", Kw::Deff}, {"f", Kw::F}, {"fcharset", Kw::FCharset},
            {"cpg", Kw::Cpg}, {"red", Kw::Red}, {"green", Kw::Green}, {"blue", Kw::Blue},
            {"plain", Kw::Plain}, {"b", Kw::Bold}, {"i", Kw::Italic}, {"ulnone", Kw::UnderlineNone},
            {"v", Kw::Hidden}, {"fs", Kw::FontSize}, {"cf", Kw::Color}, {"highlight", Kw::Highlight},
            {"chcbpat", Kw::CbPat}, {"cb", Kw::Cb}, {"bin", Kw::Bin},
        };
        for (const auto &[name, kw] : plain)
            t.emplace(name, KwInfo{kw});
        for (const char *name : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                                 "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                                 "ululdbwave", "ulw", "ulwave"})
            t.emplace(name, KwInfo{Kw::Underline});
        const std::pair<const char *, char16_t> chars[] = {
            {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},
            {"qmspace", 0x2005}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D}, {"zwnj", 0x200C},
        };
        for (const auto &[name, ch] : chars)
            t.emplace(name, KwInfo{Kw::Char, ch});
        return t;
    }();
    return table;
}

// The character formatting of a group. It is copied into each new group and into each FormatRun.
struct CharState
{
    int font = -1; // -1: the default font (\deff)
    // The font size in half-points, as \fs gives it. 24 is the default, and \plain or an \fs
    // without a positive parameter restores it.
    int halfPoints = 24;
    int color = 0; // colour table indices; 0 is "auto"
    int highlight = 0;
    int cbpat = 0;
    int cb = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Set by \v. Hidden text is not shown, and \par, \line, \tab and named characters are dropped
    // while it is set.
    bool hidden = false;

    // \highlight wins over \chcbpat, which wins over \cb. For example, highlight 0, cbpat 3 and cb
    // 5 give 3. The result is a colour-table index, and 0 means no background.
    int background() const { return highlight ? highlight : cbpat ? cbpat : cb; }
    // Compares only the fields that highlights() copies into a HighlightFormat, and compares the
    // resolved background rather than its three sources.
    bool sameLook(const CharState &o) const
    {
        return font == o.font && halfPoints == o.halfPoints && color == o.color && background() == o.background()
            && bold == o.bold && italic == o.italic && underline == o.underline;
    }
};

struct GroupState
{
    Dest dest = Dest::Text;
    Dest resume = Dest::Text; // where {\*\ud}, {\result} and {\shptxt} send their text
    bool star = false;        // "\*": skip this group unless its next word is a destination we read
    int uc = 1;               // characters of fallback after \uN
    CharState chr;
};

struct FontEntry
{
    QString name;
    // -1 means no \fcharset was given.
    int charset = -1;
    // 0 means no \cpg; only a positive, supported value overrides the charset.
    int cpg = 0;
};

// A span [start, end) of m_text written under one CharState that has a background; highlights()
// turns these runs into ranges.
struct FormatRun
{
    qsizetype start;
    qsizetype end;
    CharState chr;
};

// Deep enough for any real document; a file of nothing but "{" must not eat the memory.
constexpr std::size_t kMaxDepth = 1000;
// A longer control word is cut to this many letters for the lookup, though all its letters are
// consumed. No keyword in the table is this long, so such a word is unknown.
constexpr int kMaxWord = 32;

// For one use: it is built on the bytes from the first "{" and read() is called once. m_stack
// always holds at least the outermost state.
class Reader
{
public:
    // `start`: the offset of the document's first "{".
    Reader(const QByteArray &rtf, qsizetype start)
        : m_p(rtf.constData() + start), m_end(rtf.constData() + rtf.size())
    {
    }

    RtfContent read();

private:
    GroupState &state() { return m_stack.back(); }
    // Text reaches the output only in the body destination and outside \v. Bytes and symbols check
    // this before they are buffered.
    bool showing() { return state().dest == Dest::Text && !state().chr.hidden; }

    void openGroup();
    void closeGroup();
    void controlWord(std::string_view word, bool hasParam, int param);
    void controlSymbol(char c);
    void hexByte(int byte);
    void plainBytes();
    void textWord(const KwInfo &info, bool hasParam, int param);
    void enterDestination(Dest dest, Dest resume);

    int codePage();
    codepages::Decoder &decoder(int codePage);
    void addByte(char byte);
    void flushBytes();
    void emit(QStringView s);
    void emitChar(char32_t c);
    void newline();
    void softBreak();
    // False on an empty text or right after a '\n', which lets softBreak avoid writing blank
    // lines.
    bool lineHasContent() const { return !m_text.isEmpty() && m_text.back() != u'\n'; }
    void noteFormat(qsizetype from, qsizetype to);
    HighlightRanges highlights() const;
    int colorRef(int index) const;
    void appendColor();

    const char *m_p;
    // One past the last byte of the whole array, not of the RTF group, so bytes after the final
    // "}" are still read.
    const char *m_end;
    // Starts with one state for text outside any group; closeGroup never pops that last element.
    std::vector<GroupState> m_stack{GroupState{}};
    // Groups beyond the limit are counted, not pushed, and their closing braces only lower the
    // count. The state of the group at the limit therefore applies to all of them.
    std::size_t m_overflow = 0; // groups opened beyond kMaxDepth

    // Set by \ansi, \mac, \pc, \pca or a supported \ansicpg. It is used when the current font has
    // no table entry, and as the fallback for the font's charset.
    int m_docCodePage = 1252;
    // The \deff value, used when the group has set no \f.
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontEntry = -1; // the entry the font table is describing
    QList<int> m_colors; // entry 0 is "auto" by convention, whatever the table says
    // Components of the colour-table entry being read; each one left unset stays 0.
    int m_red = 0, m_green = 0, m_blue = 0;
    // Tells an entry with any \red, \green or \blue apart from an empty one, which appendColor
    // stores as kAutoColor.
    bool m_colorGiven = false;

    int m_fallbackLeft = 0; // characters of \uN fallback still to skip
    int m_pendingCells = 0; // cell ends not yet written: a tab each, unless the row ends first
    // Set when emit last wrote a '\r', so that a '\n' that follows, even in the next call, is
    // dropped and CRLF gives one line break.
    bool m_lastWasCr = false;

    QString m_text;
    // Consecutive bytes are decoded together, so a multi-byte character split over a plain run and
    // a hex escape still decodes as one.
    QByteArray m_bytes; // characters as bytes, not yet decoded
    // The code page the buffered bytes were collected under; the bytes are decoded with it even if
    // the font has changed since.
    int m_bytesCodePage = 0;
    // One decoder per code page, created on first use and kept for the whole read.
    std::map<int, std::unique_ptr<codepages::Decoder>> m_decoders;
    // In text order; a run that touches the previous one and has the same look is merged into it.
    std::vector<FormatRun> m_runs;
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is not a hex digit, which the \'hh parser uses to pass over
// invalid characters.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The offset of the opening "{\rtf", after blanks and a UTF-8 byte-order mark; -1 when the
// bytes do not begin like RTF.
qsizetype rtfStart(const QByteArray &bytes)
{
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    // sliced(i) with i equal to the size gives an empty view, which fails the test, so bytes made
    // only of blanks return -1.
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf") ? i : -1;
}

// Dispatches on the next byte: braces open and close groups, a backslash starts a control word,
// hex escape or control symbol, bare CR, LF and NUL are skipped, and anything else starts a run of
// plain bytes.
RtfContent Reader::read()
{
    while (m_p < m_end) {
        const char c = *m_p;
        switch (c) {
        case '{':
            ++m_p;
            openGroup();
            break;
        case '}':
            ++m_p;
            closeGroup();
            break;
        case '\\': {
            // A lone backslash as the very last byte ends the reading.
            if (m_p + 1 >= m_end) {
                m_p = m_end;
                break;
            }
            const char next = m_p[1];
            if (isLetter(next)) {
                const char *start = m_p + 1;
                const char *q = start;
                while (q < m_end && isLetter(*q))
                    ++q;
                // The word is capped at kMaxWord letters, but q has passed all of them, so the
                // parameter is read after the full word.
                const std::string_view word(start, std::size_t(std::min<qsizetype>(q - start, kMaxWord)));
                bool negative = false;
                bool hasParam = false;
                long long value = 0;
                // A '-' counts only when a digit follows it; in "\foo-x" the '-' is left to be
                // read as text.
                if (q < m_end && *q == '-' && q + 1 < m_end && isDigit(q[1])) {
                    negative = true;
                    ++q;
                }
                while (q < m_end && isDigit(*q)) {
                    hasParam = true;
                    if (value < 100000000000LL)
                        value = value * 10 + (*q - '0');
                    ++q;
                }
                // One space ends the control word and belongs to it; further spaces are text.
                if (q < m_end && *q == ' ')
                    ++q;
                m_p = q;
                value = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
                controlWord(word, hasParam, int(value));
            } else if (next == '\'') {
                int byte = -1;
                const char *q = m_p + 2;
                // Two characters belong to the escape even when one is not a hex digit ("\'3?"):
                // what is valid of them gives the byte.
                for (int k = 0; k < 2 && q < m_end && *q != '\\' && *q != '{' && *q != '}'; ++k, ++q) {
                    const int h = hexValue(*q);
                    if (h >= 0)
                        byte = byte < 0 ? h : byte * 16 + h;
                }
                m_p = q;
                hexByte(byte);
            } else {
                // Any other character after the backslash is a one-character control symbol,
                // including CR and LF.
                m_p += 2;
                controlSymbol(next);
            }
            break;
        }
        // Bare line breaks and NUL bytes in the source are not content. Paragraph marks come from
        // \par or from a backslash in front of the break.
        case '\r':
        case '\n':
        case '\0':
            ++m_p;
            break;
        default:
            plainBytes();
            break;
        }
    }
    // Bytes still buffered when the input ends still reach the text.
    flushBytes();

    // Unpaired surrogates (a writer's mistake) would make the text invalid UTF-16 for everything
    // downstream; each becomes U+FFFD, the length unchanged.
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QChar c = m_text[i];
        if (c.isHighSurrogate() && i + 1 < m_text.size() && m_text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            m_text[i] = QChar(0xFFFD);
    }
    // The last paragraph mark ends the document, it does not open an empty last line.
    if (m_text.endsWith(u'\n'))
        m_text.chop(1);

    RtfContent content;
    // Text made only of white space, or no text at all, counts as no content: an empty RtfContent
    // without highlights is returned.
    if (std::all_of(m_text.cbegin(), m_text.cend(), [](QChar c) { return c.isSpace(); }))
        return content;
    content.text = m_text;
    content.highlights = highlights();
    return content;
}

void Reader::openGroup()
{
    // Pending bytes are decoded under the outer group's format before the new group can change it.
    flushBytes();
    m_fallbackLeft = 0;
    if (m_stack.size() >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    // The inner group inherits everything except star: a pending \* belongs to the group where it
    // was written, and an inner group opened before its word does not carry it.
    GroupState inner = state();
    inner.star = false;
    m_stack.push_back(inner);
}

void Reader::closeGroup()
{
    flushBytes();
    m_fallbackLeft = 0;
    // A brace that matches one of the uncounted groups only lowers the count; the stack is left
    // untouched.
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    // A group is the one that entered a table when its parent has another destination. For
    // {\fonttbl{\f0 Arial;}}, closing {\f0 ...} keeps FontTable because its parent is also
    // FontTable, while closing the \fonttbl group ends the table.
    const bool leavingTable = m_stack.size() > 1 && m_stack[m_stack.size() - 2].dest != state().dest;
    if (leavingTable && state().dest == Dest::FontTable)
        m_fontEntry = -1;
    if (leavingTable && state().dest == Dest::ColorTable && m_colorGiven)
        appendColor(); // a last entry without its ';'
    // A closing brace too many (or the document's own) leaves the outermost state in place: what
    // follows is still read rather than lost.
    if (m_stack.size() > 1)
        m_stack.pop_back();
}

void Reader::enterDestination(Dest dest, Dest resume)
{
    state().dest = dest;
    state().resume = resume;
}

void Reader::controlWord(std::string_view word, bool hasParam, int param)
{
    const auto &table = keywords();
    const auto it = table.find(word);

    if (it != table.end() && it->second.kw == Kw::Bin) {
        // Raw bytes follow; they are never text, whatever the destination.
        flushBytes();
        // The count is capped at the bytes left, and a missing, zero or negative parameter skips
        // nothing. For example, \bin5 with 3 bytes left moves m_p to the end.
        const qsizetype count = hasParam && param > 0 ? std::min<qsizetype>(param, m_end - m_p) : 0;
        m_p += count;
        // The whole binary block counts as one fallback character.
        if (m_fallbackLeft > 0)
            --m_fallbackLeft;
        return;
    }
    if (m_fallbackLeft > 0) {
        // A control word in the fallback of \uN counts as one character and is not obeyed.
        --m_fallbackLeft;
        return;
    }
    flushBytes();

    GroupState &st = state();
    // For an unknown word, SkipDest is only a placeholder. Every case that could act on it also
    // checks `known`, so an unknown word skips its group only after \*.
    const Kw kw = it == table.end() ? Kw::SkipDest : it->second.kw;
    const bool known = it != table.end();

    if (st.star) {
        // The star is cleared by the first control word after it, whether or not that word is a
        // destination.
        st.star = false;
        // "\*" marks a destination a reader may ignore: we read the few we know, skip the rest.
        const bool read = known
            && (kw == Kw::Ud || kw == Kw::NestProps || kw == Kw::FontTable || kw == Kw::ColorTable
                || kw == Kw::ShapeInst || kw == Kw::ShapeText || kw == Kw::Result);
        if (!read) {
            // The group's current destination is kept as resume; inside a group already skipped,
            // nothing changes.
            if (st.dest != Dest::Skip)
                enterDestination(Dest::Skip, st.dest);
            return;
        }
    }

    switch (st.dest) {
    case Dest::Skip:
        return;
    case Dest::Upr:
        if (kw == Kw::Ud && known)
            enterDestination(st.resume, st.resume);
        return;
    case Dest::Object:
        if (kw == Kw::Result && known)
            enterDestination(st.resume, st.resume);
        return;
    case Dest::Shape:
        if (kw == Kw::ShapeText && known)
            enterDestination(st.resume, st.resume);
        return;
    case Dest::NestProps:
        // \nestrow inside {\*\nesttableprops} ends a nested row: a line break is written and
        // pending cell tabs are dropped, even though the group itself shows no text.
        if (kw == Kw::Row && known) {
            m_pendingCells = 0;
            newline();
        }
        return;
    case Dest::FontTable:
        if (!known)
            return;
        switch (kw) {
        case Kw::F:
            // \fN starts a new entry and replaces any earlier entry with the same number.
            m_fontEntry = param;
            m_fonts[param] = FontEntry{};
            break;
        case Kw::FCharset:
            if (m_fontEntry >= 0)
                m_fonts[m_fontEntry].charset = param;
            break;
        case Kw::Cpg:
            if (m_fontEntry >= 0)
                m_fonts[m_fontEntry].cpg = param;
            break;
        case Kw::U:
            if (m_fontEntry >= 0 && param != 0)
                m_fonts[m_fontEntry].name.append(QChar(char16_t(param < 0 ? param + 65536 : param)));
            m_fallbackLeft = st.uc;
            break;
        case Kw::Uc:
            st.uc = std::max(0, param);
            break;
        case Kw::SkipDest:
            // A known skippable group inside the table, such as {\falt ...}, is skipped together
            // with its text.
            enterDestination(Dest::Skip, st.dest);
            break;
        default:
            break;
        }
        return;
    case Dest::ColorTable:
        if (kw == Kw::Red || kw == Kw::Green || kw == Kw::Blue) {
            // Components outside 0..255 are clamped, and a component without a parameter gives 0.
            // The entry itself is stored at its ';' by plainBytes or by closeGroup.
            const int v = std::clamp(param, 0, 255);
            (kw == Kw::Red ? m_red : kw == Kw::Green ? m_green : m_blue) = v;
            m_colorGiven = true;
        }
        return;
    case Dest::Text:
        if (known)
            textWord(it->second, hasParam, param);
        return;
    }
}

// Handles a known word in the body. Destination words change the current group's destination,
// break and character words write text, and format words change the group's CharState, which inner
// groups inherit and the closing brace undoes.
void Reader::textWord(const KwInfo &info, bool hasParam, int param)
{
    GroupState &st = state();
    CharState &chr = st.chr;
    // A toggle without a parameter, or with a nonzero one, turns the format on; \b0 turns it off.
    const bool on = !hasParam || param != 0;
    switch (info.kw) {
    case Kw::SkipDest:
        enterDestination(Dest::Skip, st.dest);
        break;
    case Kw::FontTable:
        enterDestination(Dest::FontTable, st.dest);
        break;
    case Kw::ColorTable:
        // A new colour table replaces any earlier one.
        m_colors.clear();
        m_colorGiven = false;
        enterDestination(Dest::ColorTable, st.dest);
        break;
    case Kw::Upr:
        enterDestination(Dest::Upr, st.dest);
        break;
    case Kw::Object:
        enterDestination(Dest::Object, st.dest);
        break;
    case Kw::Shape:
    case Kw::ShapeInst:
        enterDestination(Dest::Shape, st.dest);
        break;
    case Kw::NestProps:
        enterDestination(Dest::NestProps, st.dest);
        break;
    // Found directly in the body, these words change nothing, so the text of their groups is read
    // as body text.
    case Kw::Ud:
    case Kw::Result:
    case Kw::ShapeText:
        break;
    case Kw::Par:
    case Kw::Line:
        if (!chr.hidden)
            newline();
        break;
    case Kw::Sect:
    case Kw::Page:
        // A break of section, page or column ends the line it is in, but makes no empty line after
        // a paragraph mark.
        if (!chr.hidden)
            softBreak();
        break;
    case Kw::Tab:
        if (!chr.hidden)
            emit(u"\t");
        break;
    case Kw::Cell:
        // Cell ends are only counted. emit writes that many tabs before the next shown character,
        // so "a\cell\cell b\cell\row" gives "a\t\tb\n" and trailing empty cells add no tabs.
        ++m_pendingCells;
        break;
    case Kw::Row:
        // \row writes a line break even in hidden text, and forgets any cell tabs not yet written.
        m_pendingCells = 0;
        newline();
        break;
    case Kw::Char:
        if (!chr.hidden)
            emit(QStringView(&info.ch, 1));
        break;
    case Kw::U: {
        char32_t c = char32_t(param < 0 ? param + 65536 : param);
        // Word writes the characters of a symbol font as U+F0xx, the private-use copy of its bytes.
        if (c >= 0xF000 && c <= 0xF0FF) {
            const int cp = codePage();
            if (cp == codepages::kSymbol || cp == codepages::kDingbats) {
                QString decoded;
                // The low byte of the private-use value is decoded under the font's code page; for
                // example, U+F041 decodes byte 0x41.
                const char byte = char(c - 0xF000);
                decoder(cp).decode(&byte, 1, decoded);
                c = decoded.at(0).unicode();
            }
        }
        if (!chr.hidden)
            emitChar(c);
        // The fallback is armed even for hidden text, so the substitute characters are skipped
        // either way.
        m_fallbackLeft = st.uc;
        break;
    }
    case Kw::Uc:
        st.uc = std::max(0, param);
        break;
    case Kw::Ansi:
        m_docCodePage = 1252;
        break;
    case Kw::Mac:
        m_docCodePage = 10000;
        break;
    case Kw::Pc:
        m_docCodePage = 437;
        break;
    case Kw::Pca:
        m_docCodePage = 850;
        break;
    case Kw::AnsiCpg:
        // An unsupported \ansicpg leaves the previous document code page in place.
        if (codepages::isSupported(param))
            m_docCodePage = param;
        break;
    case Kw::Deff:
        m_defaultFont = param;
        break;
    case Kw::F:
        chr.font = param;
        break;
    case Kw::Plain:
        // Resets every field, including font to -1 (the default font) and hidden to false.
        chr = CharState{};
        break;
    case Kw::Bold:
        chr.bold = on;
        break;
    case Kw::Italic:
        chr.italic = on;
        break;
    case Kw::Underline:
        chr.underline = on;
        break;
    case Kw::UnderlineNone:
        chr.underline = false;
        break;
    case Kw::Hidden:
        chr.hidden = on;
        break;
    case Kw::FontSize:
        chr.halfPoints = hasParam && param > 0 ? param : 24;
        break;
    case Kw::Color:
        // Negative indices become 0, the "auto" entry.
        chr.color = std::max(0, param);
        break;
    case Kw::Highlight:
        chr.highlight = std::max(0, param);
        break;
    case Kw::CbPat:
        chr.cbpat = std::max(0, param);
        break;
    case Kw::Cb:
        chr.cb = std::max(0, param);
        break;
    default:
        break;
    }
}

void Reader::controlSymbol(char c)
{
    if (c == '\\' || c == '{' || c == '}') {
        // Literal bytes: in a double-byte font they may be the second byte of a character.
        if (m_fallbackLeft > 0) {
            // An escaped backslash or brace counts as one fallback character, as any other
            // character does.
            --m_fallbackLeft;
            return;
        }
        if (state().dest == Dest::FontTable && m_fontEntry >= 0)
            m_fonts[m_fontEntry].name.append(QLatin1Char(c));
        else if (showing())
            addByte(c);
        return;
    }
    if (c == '*') {
        // \* is not a fallback character; it only marks the current group.
        state().star = true;
        return;
    }
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    flushBytes();
    if (!showing())
        return;
    switch (c) {
    case '~':
        emit(u"\u00A0");
        break;
    case '_':
        // A non-breaking hyphen is a hyphen to the reader, and to every pattern that looks for "-".
        emit(u"-");
        break;
    case '\r':
    case '\n':
        newline(); // "\" at the end of a line is a paragraph mark (TextEdit writes them)
        break;
    default: // "\-" (optional hyphen), "\:", "\|" and unknown symbols show nothing
        break;
    }
}

// \'hh gives one byte in the current code page. It counts as one fallback character even when no
// valid hex digit was found.
void Reader::hexByte(int byte)
{
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    if (byte < 0)
        return;
    const Dest dest = state().dest;
    if (dest == Dest::FontTable) {
        if (m_fontEntry >= 0)
            m_fonts[m_fontEntry].name.append(QChar(codepages::Decoder(1252).decodeByte(uchar(byte))));
        return;
    }
    if (showing())
        addByte(char(byte));
}

void Reader::plainBytes()
{
    const Dest dest = state().dest;
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        ++m_p;
        return;
    }
    const char *start = m_p;
    while (m_p < m_end) {
        const char c = *m_p;
        // The run stops at a tab so that the tab goes through emit, and in the font and colour
        // tables it stops at ';', which separates entries.
        if (c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0' || c == '\t')
            break;
        if (c == ';' && (dest == Dest::FontTable || dest == Dest::ColorTable))
            break;
        ++m_p;
    }
    if (m_p == start) {
        // A tab or a ';' on its own.
        const char c = *m_p++;
        if (c == ';' && dest == Dest::ColorTable) {
            // Stores the entry built so far, even an empty one; empty entries keep later indices
            // in line with \cf and \highlight numbers.
            appendColor();
        } else if (c == ';' && dest == Dest::FontTable) {
            // ';' closes the font entry, so later text is not appended to its name.
            m_fontEntry = -1;
        } else if (c == '\t' && showing()) {
            flushBytes();
            emit(u"\t");
        }
        return;
    }
    if (dest == Dest::FontTable) {
        if (m_fontEntry >= 0)
            m_fonts[m_fontEntry].name.append(QLatin1StringView(start, m_p - start));
        return;
    }
    if (!showing())
        return;
    const int cp = codePage();
    // When the code page changes within the buffer, the old bytes are decoded first, so each
    // stretch uses its own decoder.
    if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = cp;
    m_bytes.append(start, m_p - start);
}

// Resolves the code page of the current font. A supported \cpg wins; otherwise \fcharset is
// mapped, with the document code page and the font name as further inputs. A font missing from the
// table uses the document code page.
int Reader::codePage()
{
    const int font = state().chr.font >= 0 ? state().chr.font : m_defaultFont;
    const auto it = m_fonts.constFind(font);
    if (it == m_fonts.constEnd())
        return m_docCodePage;
    if (it->cpg > 0 && codepages::isSupported(it->cpg))
        return it->cpg;
    return codepages::codePageForCharset(it->charset, m_docCodePage, it->name);
}

codepages::Decoder &Reader::decoder(int codePage)
{
    auto &slot = m_decoders[codePage];
    if (!slot)
        slot = std::make_unique<codepages::Decoder>(codePage);
    return *slot;
}

void Reader::addByte(char byte)
{
    const int cp = codePage();
    if (!m_bytes.isEmpty() && cp != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = cp;
    m_bytes.append(byte);
}

// Decodes the whole buffer in one call. It runs before groups open or close and before control
// words act, so the buffered bytes are recorded under the format they were written with.
void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    QString decoded;
    decoder(m_bytesCodePage).decode(m_bytes.constData(), m_bytes.size(), decoded);
    m_bytes.resize(0);
    emit(decoded);
}

// Code points beyond the BMP become a surrogate pair through fromUcs4; anything above U+10FFFF is
// written as U+FFFD.
void Reader::emitChar(char32_t c)
{
    if (c <= 0xFFFF) {
        const char16_t u = char16_t(c);
        emit(QStringView(&u, 1));
    } else if (c <= 0x10FFFF) {
        const char32_t v = c;
        emit(QString::fromUcs4(&v, 1));
    } else {
        emit(u"\uFFFD");
    }
}

// Appends '\n' directly, bypassing emit's filter, and clears pending cell tabs and the CR state.
// noteFormat extends a highlighted run over the break.
void Reader::newline()
{
    m_pendingCells = 0;
    m_lastWasCr = false;
    const qsizetype at = m_text.size();
    m_text.append(u'\n');
    noteFormat(at, m_text.size());
}

void Reader::softBreak()
{
    if (lineHasContent())
        newline();
}

// Every character that reaches the text passes here: line breaks of any kind become '\n',
// soft hyphens and control characters are left out, and the tabs of the cells ended before
// are written in front of the first character of the next cell.
void Reader::emit(QStringView s)
{
    const qsizetype at = m_text.size();
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        // Together with the '\r' branch below, this turns "\r\n" into a single '\n': the '\r'
        // writes it and the '\n' is skipped.
        if (c == u'\n' && m_lastWasCr) {
            m_lastWasCr = false;
            continue;
        }
        m_lastWasCr = c == u'\r';
        if (c == u'\r' || c == u'\n' || c == 0x0B || c == 0x0C || c == 0x2028 || c == 0x2029) {
            // Any line break also drops cell tabs not yet written.
            m_pendingCells = 0;
            m_text.append(u'\n');
            continue;
        }
        // Soft hyphens, C0 controls other than tab, and DEL are left out.
        if (c == 0x00AD || (c < 0x20 && c != u'\t') || c == 0x7F)
            continue;
        // For example, with two cells pending, "\t\t" is written before this character.
        if (m_pendingCells > 0) {
            m_text.append(QString(m_pendingCells, u'\t'));
            m_pendingCells = 0;
        }
        m_text.append(ch);
    }
    // The whole stretch written by this call, tabs included, takes the current group's format.
    noteFormat(at, m_text.size());
}

// Records only text that has a background. A stretch that touches the previous run with the same
// look extends it, so [0,5) and [5,9) of one format become [0,9).
void Reader::noteFormat(qsizetype from, qsizetype to)
{
    if (to <= from)
        return;
    const CharState &chr = state().chr;
    if (chr.background() == 0)
        return;
    if (!m_runs.empty() && m_runs.back().end == from && m_runs.back().chr.sameLook(chr)) {
        m_runs.back().end = to;
        return;
    }
    m_runs.push_back({from, to, chr});
}

void Reader::appendColor()
{
    // Packs the colour as blue<<16 | green<<8 | red, so \red255\green128\blue0 gives 0x0080FF. An
    // entry with no component becomes kAutoColor.
    m_colors.append(m_colorGiven ? (m_blue << 16 | m_green << 8 | m_red) : kAutoColor);
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

int Reader::colorRef(int index) const
{
    // Index 0 and out-of-range indices give kAutoColor, so entry 0 is never looked up.
    return index > 0 && index < m_colors.size() ? m_colors[index] : kAutoColor;
}

HighlightRanges Reader::highlights() const
{
    HighlightRanges ranges;
    for (const FormatRun &run : m_runs) {
        // Runs are cut to the text length, because read() may have chopped a final '\n' after they
        // were recorded.
        const qsizetype end = std::min(run.end, m_text.size());
        if (end <= run.start)
            continue;
        const int background = colorRef(run.chr.background());
        // A background index that resolves to something isRgbColor rejects, such as kAutoColor for
        // index 0 or a missing entry, produces no range.
        if (!isRgbColor(background))
            continue; // an "auto" background is no highlight
        HighlightFormat f;
        const int font = run.chr.font >= 0 ? run.chr.font : m_defaultFont;
        f.fontName = m_fonts.value(font).name.trimmed();
        // Half-points become points, rounding down: \fs23 gives 11.
        f.size = run.chr.halfPoints / 2;
        f.color = colorRef(run.chr.color);
        f.bold = run.chr.bold;
        f.italic = run.chr.italic;
        f.underline = run.chr.underline;
        f.backColor = background;
        // Touching runs whose resolved formats are equal are merged again, for example when two
        // colour indices hold the same RGB value.
        if (!ranges.isEmpty() && ranges.back().end() == run.start && ranges.back().format == f)
            ranges.back().length = end - ranges.back().start;
        else
            ranges.append(HighlightRange{run.start, end - run.start, f});
    }
    return ranges;
}

} // namespace

RtfContent readRtf(const QByteArray &rtf)
{
    // Input that does not begin with "{\rtf", after an optional BOM and white space, gives an
    // empty RtfContent.
    const qsizetype start = rtfStart(rtf);
    if (start < 0)
        return {};
    return Reader(rtf, start).read();
}

} // namespace velmora
