// Velmora — the pages of a PDF one under the other, fitted to the window's width, on which the
// reader selects text with the mouse and copies it.
#pragma once

#include "ui/pdftextlayer.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPdfDocument>
#include <QPointer>
#include <QPolygonF>
#include <QTimer>

#include <vector>

class QMenu;

namespace velmora {

// Our own view over QPdfDocument rather than a subclass of QPdfView: Qt 6.4's QPdfView keeps its
// page layout private (no page rectangles, no mapping between the viewport and a page), so a
// subclass would have to redo that layout by guess, and break when Qt changes it. Here the layout
// is ours: the mouse maps exactly to page points, and selection and painting share one mapping.
//
// Pages are rendered when they come into view, at the current width, and kept in a small cache
// bounded in bytes; the text and its geometry are read from the document only for pages the user
// points at (PdfTextLayer).
class PdfPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // A place in the document: a page and a point of it in page points (1/72 inch, origin at the
    // page's top left corner). page is -1 when there is no page.
    struct PagePoint
    {
        int page = -1;
        QPointF point;
    };

    explicit PdfPageView(QWidget *parent = nullptr);
    ~PdfPageView() override;

    // The document is not owned; the view follows its loads and closes.
    void setDocument(QPdfDocument *document);
    QPdfDocument *document() const { return m_document; }

    // Between viewport coordinates and page points. A position off every page maps to the nearest
    // page, as a drag that leaves a page goes on selecting in it.
    QPointF mapToViewport(int page, QPointF point) const;
    PagePoint mapFromViewport(QPointF position) const;
    // Where a page is drawn, in viewport coordinates; empty for no such page.
    QRect pageRect(int page) const;

    bool hasSelection() const;
    // The selected text, lines and pages separated by CR LF as in the document's text.
    QString selectedText() const;
    void selectAll();
    void clearSelection();
    // Puts the selection on the clipboard; does nothing without a selection.
    void copy() const;

    // The right click's menu; the caller owns it.
    QMenu *createContextMenu(QWidget *parent);

    // How many rendered pages are kept.
    int cachedPageCount() const { return int(m_rendered.size()); }

Q_SIGNALS:
    void selectionChanged();
    // A French text for the window's status bar.
    void notice(const QString &text);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // A caret position: before the character `index` of the page's text.
    struct TextPosition
    {
        int page = -1;
        int index = 0;
        friend bool operator==(const TextPosition &, const TextPosition &) = default;
        friend auto operator<=>(const TextPosition &, const TextPosition &) = default;
    };
    struct Rendered
    {
        int page = -1;
        QImage image;
    };

    void documentChanged();
    void relayout(bool keepPlace);
    QImage pageImage(int page);
    bool isOnPage(QPointF position) const;
    // Says why nothing can be selected when the page has no text; true when it has.
    bool checkText(int page);
    void setSelection(TextPosition anchor, TextPosition focus);
    PdfTextLayer::Range selectionOn(int page) const;
    const QList<QPolygonF> &highlightOn(int page);
    void dragTo(QPointF position);
    void autoScroll();

    QPointer<QPdfDocument> m_document;
    // mutable: asking for text reads it from the document the first time, a cache not a change.
    mutable PdfTextLayer m_text;
    std::vector<QSizeF> m_pointSizes;
    // Page rectangles in content coordinates (the viewport's at scroll position 0).
    std::vector<QRect> m_pages;
    qreal m_scale = 1.0;
    // Most recently painted first.
    std::vector<Rendered> m_rendered;

    TextPosition m_anchor;
    TextPosition m_focus;
    QHash<int, QList<QPolygonF>> m_highlights;
    bool m_dragging = false;
    QPointF m_dragPosition;
    QTimer m_scrollTimer;
    // A press soon after a double click at the same place is a triple click.
    QElapsedTimer m_doubleClicked;
    QPointF m_doubleClickPosition;
};

} // namespace velmora
