// Velmora — where the text of a PDF's pages lies: the caret, word and line under a point of a page.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPdfDocument;

namespace velmora {

// A page's text as QPdfDocument reads it (lines separated by CR LF) and its geometry in page
// points (1/72 inch, origin at the page's top left corner).
//
// QtPdf gives the bounds of any run of characters (getSelectionAtIndex) but no per-character
// layout, and each call reloads the page. So geometry is asked for lazily and kept: one call per
// line the first time a page is touched, then a binary search over prefixes of the line under the
// mouse (right edge of its first k characters), about log2(line length) calls, each kept.
class PdfTextLayer
{
public:
    struct Range
    {
        int start = 0;
        int end = 0;
        bool isEmpty() const { return end <= start; }
    };

    // Forgets everything known of the previous document.
    void reset(QPdfDocument *document);

    QString text(int page);
    bool hasText(int page);
    bool documentHasText();

    // The caret position (0 to the text's length) nearest to a point of the page: before the first
    // line's start above the text, after the last line's end below it.
    int caretAt(int page, QPointF point);
    // The index of the character under a point, or -1 when the point is off the text.
    int characterAt(int page, QPointF point);
    bool isOverText(int page, QPointF point);

    // The word around a character: letters and digits, joined by - ' ’ / . between two of them
    // (a compound first name, «D'ARC», a date). A punctuation sign alone is its own word; a blank
    // is none.
    Range wordAt(int page, int index);
    // The line holding a character, without its line break.
    Range lineAt(int page, int index);

private:
    struct Line
    {
        int start = 0;
        int length = 0;
        QRectF box;
        // edges[k]: the right edge of the line's first k characters; NaN until asked.
        std::vector<qreal> edges;
    };
    struct Page
    {
        bool textRead = false;
        bool linesRead = false;
        QString text;
        QList<Line> lines;
    };

    Page &page(int index);
    QList<Line> &lines(int page);
    qreal edge(int page, Line &line, int count);
    // The smallest count of the line's first characters whose right edge reaches x.
    int countReaching(int page, Line &line, qreal x);
    Line *lineUnder(int page, QPointF point);

    QPdfDocument *m_document = nullptr;
    std::vector<Page> m_pages;
};

} // namespace velmora
