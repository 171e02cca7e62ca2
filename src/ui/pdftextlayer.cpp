/*
 * Maps points of a PDF page to places in the page's extracted text, and caches every answer
 * QPdfDocument gives. reset sizes one Page slot per page. page() reads a page's text once. lines()
 * splits that text at line breaks and asks for one box per non-blank line. edge() fills in the
 * right edges of line prefixes only when they are needed. caretAt, characterAt and isOverText
 * first find the line near or under a point, and countReaching then binary-searches that line's
 * edges. wordAt and lineAt use only the text. Until reset is given a document, m_pages is empty
 * and every page index is out of range.
 */
#include "ui/pdftextlayer.h"

#include <QPdfDocument>
#include <QPdfSelection>

#include <cmath>
#include <limits>

namespace velmora {

namespace {

// A point this close to a line (in points) is still on it: glyph boxes are tight around the ink.
constexpr qreal kHitTolerance = 2.0;

// Letters and digits of any script count; punctuation and blanks do not.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

bool isJoiner(QChar c)
{
    // A joiner joins only when word characters stand on both sides of it, as wordAt checks, so a
    // trailing period still ends a word.
    return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'/' || c == u'.';
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

void PdfTextLayer::reset(QPdfDocument *document)
{
    m_document = document;
    // Clearing before resizing drops every cached text, line and edge, even when the new document
    // has the same page count.
    m_pages.clear();
    // With a null document m_pages stays empty, and a negative page count gives zero pages.
    if (m_document)
        m_pages.resize(std::size_t(std::max(0, m_document->pageCount())));
}

PdfTextLayer::Page &PdfTextLayer::page(int index)
{
    // at() throws on a bad index, so text() and the point methods check the range before calling
    // this.
    Page &p = m_pages.at(std::size_t(index));
    if (!p.textRead) {
        // An empty page still sets textRead, so its empty text is never asked for again.
        p.text = m_document->getAllText(index).text();
        p.textRead = true;
    }
    return p;
}

QString PdfTextLayer::text(int index)
{
    if (index < 0 || std::size_t(index) >= m_pages.size())
        return {};
    return page(index).text;
}

bool PdfTextLayer::hasText(int index)
{
    return !text(index).trimmed().isEmpty();
}

bool PdfTextLayer::documentHasText()
{
    // The loop stops at the first page with text, so later pages are not read.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (hasText(int(i)))
            return true;
    }
    return false;
}

QList<PdfTextLayer::Line> &PdfTextLayer::lines(int index)
{
    Page &p = page(index);
    if (p.linesRead)
        return p.lines;
    // The flag is set before the scan, so a page whose lines all lack a box keeps an empty list
    // and is not scanned again.
    p.linesRead = true;
    const QString &text = p.text;
    int start = 0;
    // The <= lets the loop visit the empty tail after a final break. For "ab\r\ncd" it yields
    // [0,2), folds the CR LF, yields [4,6), then stops at start 7.
    while (start <= text.size()) {
        int end = start;
        while (end < text.size() && !isLineBreak(text.at(end)))
            ++end;
        if (!text.mid(start, end - start).trimmed().isEmpty()) {
            const QRectF box = m_document->getSelectionAtIndex(index, start, end - start).boundingRectangle();
            // A null rectangle drops the line, so no point can ever land on its characters.
            if (!box.isNull()) {
                Line line;
                line.start = start;
                line.length = end - start;
                line.box = box;
                // There are length + 1 slots, from the empty prefix to the whole line. Both ends
                // come from the box, and the rest stay NaN until edge() asks for them.
                line.edges.assign(std::size_t(line.length) + 1, std::numeric_limits<qreal>::quiet_NaN());
                line.edges.front() = box.left();
                line.edges.back() = box.right();
                p.lines.append(line);
            }
        }
        // CR LF is one break.
        if (end + 1 < text.size() && text.at(end) == u'\r' && text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    return p.lines;
}

qreal PdfTextLayer::edge(int page, Line &line, int count)
{
    qreal &known = line.edges.at(std::size_t(count));
    if (std::isnan(known))
        known = m_document->getSelectionAtIndex(page, line.start, count).boundingRectangle().right();
    return known;
}

int PdfTextLayer::countReaching(int page, Line &line, qreal x)
{
    // The prefixes' right edges grow with their length; the whole line reaches x.
    int low = 1;
    // Count 0, the left edge, is handled by the callers. For 8 characters with x between edges[3]
    // and edges[4], the middles 4, 2 and 3 narrow the search to 4.
    int high = line.length;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (edge(page, line, middle) >= x)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int PdfTextLayer::caretAt(int page, QPointF point)
{
    if (page < 0 || std::size_t(page) >= m_pages.size())
        return 0;
    QList<Line> &all = lines(page);
    if (all.isEmpty())
        return 0;
    // top and bottom span all the boxes, so a point above or below the text clamps to the text's
    // start or end.
    qreal top = std::numeric_limits<qreal>::max();
    qreal bottom = std::numeric_limits<qreal>::lowest();
    for (const Line &line : all) {
        top = std::min(top, line.box.top());
        bottom = std::max(bottom, line.box.bottom());
    }
    if (point.y() < top)
        return 0;
    if (point.y() > bottom)
        return int(text(page).size());

    // The nearest line: first by height, then, for lines side by side (columns), by width.
    Line *nearest = nullptr;
    qreal bestDy = 0;
    qreal bestDx = 0;
    for (Line &line : all) {
        // The distance is zero inside the box, otherwise it is the gap to the nearer side: y 100
        // against a box spanning 110 to 120 gives dy 10.
        const qreal dy = std::max({0.0, line.box.top() - point.y(), point.y() - line.box.bottom()});
        const qreal dx = std::max({0.0, line.box.left() - point.x(), point.x() - line.box.right()});
        // Strict < keeps the earlier line on a tie.
        if (!nearest || dy < bestDy || (dy == bestDy && dx < bestDx)) {
            nearest = &line;
            bestDy = dy;
            bestDx = dx;
        }
    }
    Line &line = *nearest;
    if (point.x() <= line.box.left())
        return line.start;
    if (point.x() >= line.box.right())
        return line.start + line.length;
    // x lies past the left edge here, so count is at least 1 and count - 1 is a valid slot.
    const int count = countReaching(page, line, point.x());
    const qreal left = edge(page, line, count - 1);
    const qreal right = edge(page, line, count);
    // The caret goes to the nearer side of the character under the point.
    return line.start + (point.x() < (left + right) / 2 ? count - 1 : count);
}

PdfTextLayer::Line *PdfTextLayer::lineUnder(int page, QPointF point)
{
    if (page < 0 || std::size_t(page) >= m_pages.size())
        return nullptr;
    for (Line &line : lines(page)) {
        // The first widened box that contains the point wins; unlike caretAt, there is no
        // nearest-line fallback.
        if (line.box.adjusted(-kHitTolerance, -kHitTolerance, kHitTolerance, kHitTolerance).contains(point))
            return &line;
    }
    return nullptr;
}

int PdfTextLayer::characterAt(int page, QPointF point)
{
    Line *line = lineUnder(page, point);
    if (!line)
        return -1;
    if (point.x() <= line->box.left())
        return line->start;
    if (point.x() >= line->box.right())
        return line->start + line->length - 1;
    // countReaching returns one past the character under x.
    return line->start + countReaching(page, *line, point.x()) - 1;
}

bool PdfTextLayer::isOverText(int page, QPointF point)
{
    return lineUnder(page, point) != nullptr;
}

PdfTextLayer::Range PdfTextLayer::wordAt(int page, int index)
{
    const QString t = text(page);
    if (index < 0 || index >= t.size() || t.at(index).isSpace())
        return {};
    const auto word = [&t](int i) { return i >= 0 && i < t.size() && isWordCharacter(t.at(i)); };
    const auto joined = [&](int i) { return i >= 0 && i < t.size() && isJoiner(t.at(i)) && word(i - 1) && word(i + 1); };
    // A lone sign, or a joiner that is not between two word characters, is a one-character word.
    if (!word(index) && !joined(index))
        return {index, index + 1};
    int start = index;
    int end = index + 1;
    // In "l'été." starting from the é, start walks back over the ' to the l; end stops before the
    // period because no word character follows it.
    while (word(start - 1) || joined(start - 1))
        --start;
    while (word(end) || joined(end))
        ++end;
    return {start, end};
}

PdfTextLayer::Range PdfTextLayer::lineAt(int page, int index)
{
    const QString t = text(page);
    // The index may equal the text's size (the caret at the end), which wordAt refuses.
    if (index < 0 || index > t.size())
        return {};
    int start = index;
    // The breaks are excluded, and a caret just after a break belongs to the next line.
    while (start > 0 && !isLineBreak(t.at(start - 1)))
        --start;
    int end = index;
    while (end < t.size() && !isLineBreak(t.at(end)))
        ++end;
    return {start, end};
}

} // namespace velmora
