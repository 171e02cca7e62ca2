/*
 * Holds the view's text as one QString with '\n' breaks and keeps state derived from it in step: a
 * line-start table rebuilt on demand, the anchor and caret, and the highlight ranges. Every text
 * change bumps m_revision and marks the line table stale. Edits move the highlights through
 * moveHighlights, while setText and loadRtf reset everything through resetState. Signals go out
 * only once the state is final, so a view reading back on textChanged sees the new lines, caret
 * and highlights. Reading and writing RTF are handed to readRtf and writeRtf.
 */
#include "support/document.h"

#include "support/errors.h"
#include "support/rtf_reader.h"
#include "support/rtf_writer.h"
#include "support/tk32_file.h"

#include <QDir>
#include <QFile>

namespace velmora {

namespace {

bool isWordChar(QChar c)
{
    // QChar's letter and number tests cover every script, so accented letters and non-Latin digits
    // are word characters too.
    return c.isLetterOrNumber() || c == u'_';
}

// `before` and `after`: the characters around an occurrence of `needle`, QChar() at the ends.
bool isWholeWord(const QString &needle, QChar before, QChar after)
{
    // Only an end of the needle that is itself a word character needs a non-word neighbour: "-x"
    // in "a-x" is a whole word, since '-' is no word character, but "x" in "ax" is not.
    return !(isWordChar(needle.front()) && isWordChar(before)) && !(isWordChar(needle.back()) && isWordChar(after));
}

QChar charAt(const QString &s, qsizetype i)
{
    // An index outside the string gives a null QChar, which is no word character, so the text's
    // ends act as word boundaries.
    return i >= 0 && i < s.size() ? s[i] : QChar();
}

// Where a position lands after [start, start + removed) became `inserted` characters.
qsizetype shifted(qsizetype position, qsizetype start, qsizetype removed, qsizetype inserted)
{
    // With start 5, removed 3 and inserted 1, position 4 stays 4, position 8 becomes 6, and
    // position 6, inside the replaced text, goes to 6, the end of the new text.
    if (position <= start)
        return position;
    if (position >= start + removed)
        return position + inserted - removed;
    return start + inserted;
}

} // namespace

QString normalizeLineBreaks(const QString &text)
{
    if (!text.contains(u'\r'))
        return text;
    QString out = text;
    // CR LF has to go first: turning lone CRs into '\n' first would make each CR LF two line
    // breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

Document::Document(QObject *parent)
    : QObject(parent)
{
}

void Document::resetState()
{
    // A whole-text replacement counts as a text change, so anything kept against the old
    // revision() is dropped.
    ++m_revision;
    m_lineStartsValid = false;
    m_anchor = m_caret = 0;
    m_searchPosition = 0;
    m_highlights.clear();
}

void Document::setText(const QString &text)
{
    m_text = normalizeLineBreaks(text);
    resetState();
    // All three signals go out even when nothing changed, because the whole state was replaced.
    Q_EMIT textChanged();
    Q_EMIT highlightsChanged();
    Q_EMIT selectionChanged();
}

const std::vector<qsizetype> &Document::lineStarts() const
{
    // Rebuilt on first use after a change: a start at 0, then one after each '\n'. "ab\ncd" gives
    // {0, 3}; "ab\n" also gives {0, 3}, the second entry being its empty last line; an empty text
    // gives none, so lineCount() is 0.
    if (!m_lineStartsValid) {
        m_lineStarts.clear();
        if (!m_text.isEmpty()) {
            m_lineStarts.push_back(0);
            for (qsizetype i = 0; i < m_text.size(); ++i) {
                if (m_text[i] == u'\n')
                    m_lineStarts.push_back(i + 1);
            }
        }
        m_lineStartsValid = true;
    }
    return m_lineStarts;
}

QStringList Document::lines() const
{
    QStringList out;
    const qsizetype n = lineCount();
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        out.append(line(i));
    return out;
}

qsizetype Document::lineCount() const
{
    return qsizetype(lineStarts().size());
}

qsizetype Document::lineStart(qsizetype index) const
{
    const auto &starts = lineStarts();
    // A negative index maps to 0 and an index past the last line to the end of the text.
    if (index < 0)
        return 0;
    if (index >= qsizetype(starts.size()))
        return m_text.size();
    return starts[std::size_t(index)];
}

qsizetype Document::lineLength(qsizetype index) const
{
    const auto &starts = lineStarts();
    if (index < 0 || index >= qsizetype(starts.size()))
        return 0;
    const qsizetype start = starts[std::size_t(index)];
    const qsizetype next = index + 1 < qsizetype(starts.size()) ? starts[std::size_t(index + 1)] - 1 : m_text.size();
    return next - start;
}

QString Document::line(qsizetype index) const
{
    return m_text.mid(lineStart(index), lineLength(index));
}

qsizetype Document::lineOfPosition(qsizetype position) const
{
    const auto &starts = lineStarts();
    if (starts.empty())
        return 0;
    const auto it = std::upper_bound(starts.begin(), starts.end(), std::clamp<qsizetype>(position, 0, m_text.size()));
    return qsizetype(it - starts.begin()) - 1;
}

QString Document::selectedText() const
{
    return m_text.mid(selectionStart(), selectionLength());
}

void Document::setSelectionInternal(qsizetype anchor, qsizetype caret)
{
    anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    caret = std::clamp<qsizetype>(caret, 0, m_text.size());
    // Setting the same anchor and caret again sends no signal.
    if (anchor == m_anchor && caret == m_caret)
        return;
    m_anchor = anchor;
    m_caret = caret;
    Q_EMIT selectionChanged();
}

void Document::setCaret(qsizetype position)
{
    setSelectionInternal(position, position);
}

void Document::select(qsizetype start, qsizetype length)
{
    const qsizetype s = std::clamp<qsizetype>(start, 0, m_text.size());
    // The anchor is the clamped start and the caret is start plus length, which
    // setSelectionInternal clamps in turn; a negative length gives an empty selection.
    setSelectionInternal(s, s + std::max<qsizetype>(0, length));
}

// The text changed at one place: [start, start + removed) became `inserted` characters. A
// highlight that held the first replaced character holds the whole new text.
void Document::moveHighlights(qsizetype start, qsizetype removed, qsizetype inserted)
{
    // A highlight over [4, 10), when [5, 8) becomes one character, keeps 4 and ends at 8. A
    // highlight lying wholly inside the replaced text without holding its first character ends
    // with e equal to s and is dropped.
    HighlightRanges moved;
    for (const HighlightRange &r : std::as_const(m_highlights)) {
        // With removed 0, a pure insertion, this is false, and shifted() keeps the highlight's
        // start and moves its end. Text inserted inside a highlight or at its start therefore
        // joins it, and text inserted at its end does not.
        const bool takesReplacement = removed > 0 && r.start <= start && start < r.end();
        qsizetype s = shifted(r.start, start, removed, inserted);
        qsizetype e = shifted(r.end(), start, removed, inserted);
        if (takesReplacement)
            e = std::max(e, start + inserted);
        else if (r.start > start && r.start < start + removed)
            s = start + inserted; // the replaced text it began in now belongs to another highlight
        if (e > s)
            moved.append(HighlightRange{s, e - s, r.format});
    }
    m_highlights = moved;
}

void Document::replaceRange(qsizetype start, qsizetype length, const QString &replacement)
{
    m_text.replace(start, length, replacement);
    ++m_revision;
    m_lineStartsValid = false;
    // Of the signals, only highlightsChanged goes out here, and only when moveHighlights actually
    // changed a range; textChanged and selectionChanged are left to replaceSelection.
    const HighlightRanges before = m_highlights;
    moveHighlights(start, length, replacement.size());
    // The caret moves silently here; replaceSelection sends selectionChanged after textChanged.
    m_anchor = m_caret = start + replacement.size();
    if (m_highlights != before)
        Q_EMIT highlightsChanged();
}

void Document::replaceSelection(const QString &replacement)
{
    // The new text is normalised before positions are worked out, so the caret lands right after
    // the text as it is stored.
    replaceRange(selectionStart(), selectionLength(), normalizeLineBreaks(replacement));
    Q_EMIT textChanged();
    Q_EMIT selectionChanged();
}

qsizetype Document::find(const QString &needle, qsizetype from, FindOptions options) const
{
    if (needle.isEmpty() || from < 0 || from >= m_text.size())
        return -1;
    const Qt::CaseSensitivity cs = options.testFlag(MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A rejected whole-word candidate moves the search on by a single character. For needle "ab"
    // in "xab ab", the candidate at 1 follows 'x' and is rejected, and the next one, at 4, is
    // returned.
    for (qsizetype p = m_text.indexOf(needle, from, cs); p >= 0; p = m_text.indexOf(needle, p + 1, cs)) {
        if (!options.testFlag(WholeWord) || isWholeWord(needle, charAt(m_text, p - 1), charAt(m_text, p + needle.size())))
            return p;
    }
    return -1;
}

// One pass that builds the new text: the same result as replacing each occurrence in place and
// searching again after the inserted text, without moving the rest of the text at each one.
int Document::replaceAll(const QString &needle, const QString &replacement, FindOptions options)
{
    if (needle.isEmpty())
        return 0;
    const QString inserted = normalizeLineBreaks(replacement);
    const Qt::CaseSensitivity cs = options.testFlag(MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // busyChanged(true) and busyChanged(false) bracket the scan; the text signals come only after
    // the second one.
    Q_EMIT busyChanged(true);

    QString out;
    qsizetype done = 0; // m_text before `done` is in `out`, replaced
    qsizetype caret = 0;
    int count = 0;
    const HighlightRanges before = m_highlights;
    // The search always runs over the old m_text. Part way through, out followed by m_text from
    // done on is the current text, so once the slice before a match is appended, out.size() is the
    // match's position in that text, which is what moveHighlights is given.
    for (qsizetype p = m_text.indexOf(needle, 0, cs); p >= 0; p = m_text.indexOf(needle, p + 1, cs)) {
        // The character before may be the end of the previous replacement.
        const QChar before = p > done ? m_text[p - 1] : out.isEmpty() ? QChar() : out.back();
        if (options.testFlag(WholeWord) && !isWholeWord(needle, before, charAt(m_text, p + needle.size())))
            continue;
        if (out.isEmpty())
            out.reserve(m_text.size() + 16);
        out.append(QStringView(m_text).sliced(done, p - done));
        moveHighlights(out.size(), needle.size(), inserted.size());
        out.append(inserted);
        caret = out.size();
        done = p + needle.size();
        ++count;
        // The next search starts at done, right after the occurrence in the old text, so inserted
        // text is never searched: replacing "a" by "aa" in "aXa" gives "aaXaa" and a count of 2.
        p = done - 1;
    }
    // Only a run with at least one replacement changes the text and the revision; with a count of
    // 0, no text signal goes out.
    if (count > 0) {
        out.append(QStringView(m_text).sliced(done));
        m_text = out;
        ++m_revision;
        m_lineStartsValid = false;
        m_anchor = m_caret = caret;
    }
    Q_EMIT busyChanged(false);
    if (count > 0) {
        if (m_highlights != before)
            Q_EMIT highlightsChanged();
        Q_EMIT textChanged();
        Q_EMIT selectionChanged();
    }
    return count;
}

void Document::highlightSelection(const HighlightFormat &format)
{
    const qsizetype s = selectionStart();
    const qsizetype e = selectionEnd();
    if (s == e)
        return;
    // The new range goes in before the first old range starting at or after it, or before the tail
    // of an old range that runs past its end, so ranges that came in order of their starts stay in
    // that order. Old [0, 10) A under a selection [3, 6) B gives [0, 3) A, [3, 6) B, [6, 10) A.
    HighlightRanges out;
    bool placed = false;
    for (const HighlightRange &r : std::as_const(m_highlights)) {
        if (!placed && r.start >= s) {
            out.append(HighlightRange{s, e - s, format});
            placed = true;
        }
        if (r.end() <= s || r.start >= e) {
            out.append(r);
            continue;
        }
        // The part of an older highlight outside the new one stays.
        if (r.start < s)
            out.append(HighlightRange{r.start, s - r.start, r.format});
        if (r.end() > e) {
            if (!placed) {
                out.append(HighlightRange{s, e - s, format});
                placed = true;
            }
            out.append(HighlightRange{e, r.end() - e, r.format});
        }
    }
    // No old range starts at or after the selection and none runs past its end, so the new range
    // goes last.
    if (!placed)
        out.append(HighlightRange{s, e - s, format});
    m_highlights = out;
    Q_EMIT highlightsChanged();
}

void Document::clearHighlights()
{
    if (m_highlights.isEmpty())
        return;
    m_highlights.clear();
    Q_EMIT highlightsChanged();
}

void Document::setWordWrap(bool on)
{
    // Emitted only on a real change, as in setAlignLeft and clearHighlights.
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    Q_EMIT wordWrapChanged(on);
}

void Document::setAlignLeft(bool on)
{
    if (on == m_alignLeft)
        return;
    m_alignLeft = on;
    Q_EMIT alignLeftChanged(on);
}

void Document::loadRtf(const QByteArray &rtf)
{
    // The text readRtf gives is stored as it comes, without going through normalizeLineBreaks.
    RtfContent content = readRtf(rtf);
    m_text = content.text;
    // resetState empties the highlights, so the RTF ones have to be set after it.
    resetState();
    m_highlights = content.highlights;
    Q_EMIT textChanged();
    Q_EMIT highlightsChanged();
    Q_EMIT selectionChanged();
}

void Document::loadRtfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VelmoraError(QStringLiteral("Impossible de lire le fichier %1 : %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    // Opening can succeed and the read still fail; readAll reports that only through error(),
    // hence this second check.
    if (file.error() != QFileDevice::NoError)
        throw VelmoraError(QStringLiteral("Impossible de lire le fichier %1 : %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    loadRtf(bytes);
}

QByteArray Document::toRtf() const
{
    // Only alignLeft is passed on to the writer; word wrap is not part of the RTF produced here.
    RtfWriteOptions options;
    options.alignLeft = m_alignLeft;
    return writeRtf(m_text, m_highlights, options);
}

void Document::saveRtfFile(const QString &path) const
{
    writeFileAtomic(path, toRtf());
}

} // namespace velmora
