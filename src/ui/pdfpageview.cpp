/*
 * Shows a PDF as a scroll area with its pages stacked top to bottom. Every page is scaled by one
 * factor, so that the widest page fills the viewport width less the margins. documentChanged
 * resets the view whenever the document loads or its page count changes. relayout then builds the
 * page rectangles from m_pointSizes and m_scale, and pageRect, both mapping methods and the
 * highlight painting all read those rectangles. A selection is an anchor and a focus TextPosition,
 * and every change to it goes through setSelection, which drops the cached highlight polygons so
 * that the next paint rebuilds them. Presses, moves, releases and double clicks drive the
 * selection, and a timer scrolls the view while a drag is held above or below it.
 */
#include "ui/pdfpageview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScrollBar>

#include <algorithm>
#include <memory>

namespace velmora {

namespace {

// Around and between the pages, in pixels.
constexpr int kMargin = 8;
constexpr int kSpacing = 8;
// Rendered pages kept: a page fitted to a full-HD width is about 9 MB, so this holds a few.
constexpr qsizetype kCacheBytes = qsizetype(64) * 1024 * 1024;
// Glyph boxes are tight around the ink; the highlight reaches a little above and below.
constexpr qreal kHighlightPad = 1.5;

} // namespace

PdfPageView::PdfPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Fitted to the width: never wider than the window. The vertical bar stays, so that showing it
    // does not narrow the pages, which would shorten them and hide it again.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    // Each tick of the auto-scroll fires every 30 ms and moves the view by at least 4 pixels.
    m_scrollTimer.setInterval(30);
    connect(&m_scrollTimer, &QTimer::timeout, this, &PdfPageView::autoScroll);
}

PdfPageView::~PdfPageView() = default;

// Disconnecting every signal of the previous document stops a replaced document's reloads from
// resetting this view. documentChanged runs even for null, so the view then empties.
void PdfPageView::setDocument(QPdfDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        connect(m_document, &QPdfDocument::statusChanged, this, &PdfPageView::documentChanged);
        connect(m_document, &QPdfDocument::pageCountChanged, this, &PdfPageView::documentChanged);
    }
    documentChanged();
}

void PdfPageView::documentChanged()
{
    // Only a Ready document contributes pages and text. While a document is loading or has failed,
    // m_pages stays empty, so every method that checks for pages does nothing.
    const bool ready = m_document && m_document->status() == QPdfDocument::Status::Ready;
    m_text.reset(ready ? m_document.data() : nullptr);
    m_pointSizes.clear();
    if (ready) {
        for (int page = 0; page < m_document->pageCount(); ++page)
            m_pointSizes.push_back(m_document->pagePointSize(page));
    }
    // The cache, the selection and the highlights all index pages of the previous state, so they
    // are cleared before the layout is rebuilt.
    m_rendered.clear();
    m_anchor = m_focus = {};
    m_highlights.clear();
    m_dragging = false;
    m_scrollTimer.stop();
    // keepPlace is false here, so a new document opens at its top rather than at the old scroll
    // position.
    relayout(false);
    verticalScrollBar()->setValue(0);
    Q_EMIT selectionChanged();
}

void PdfPageView::relayout(bool keepPlace)
{
    // The page at the top of the window stays there, at the same fraction of its height.
    int topPage = -1;
    qreal fraction = 0;
    const int offset = verticalScrollBar()->value();
    // The top page is the first one whose bottom plus the gap below it reaches the scroll offset.
    // Example: a page with top 1000 and height 800 at offset 1200 gives fraction 0.25; if the page
    // becomes 400 high with top 500, the bar is set to 600.
    for (std::size_t i = 0; keepPlace && i < m_pages.size(); ++i) {
        if (m_pages[i].bottom() + kSpacing >= offset) {
            topPage = int(i);
            fraction = qreal(offset - m_pages[i].top()) / m_pages[i].height();
            break;
        }
    }

    m_pages.clear();
    const int width = viewport()->width();
    qreal widest = 0;
    for (const QSizeF &size : m_pointSizes)
        widest = std::max(widest, size.width());
    int contentHeight = 0;
    if (widest > 0) {
        // The 16-pixel floor keeps the scale positive in a tiny viewport. Example: a viewport 616
        // wide with the widest page at 600 points gives scale (616 - 16) / 600 = 1.0. Narrower
        // pages are centred.
        m_scale = std::max(width - 2 * kMargin, 16) / widest;
        int y = kMargin;
        for (const QSizeF &points : m_pointSizes) {
            // The 1-pixel minimum keeps every rectangle non-empty, so the fraction computed above
            // never divides by zero.
            const QSize size(std::max(1, qRound(points.width() * m_scale)), std::max(1, qRound(points.height() * m_scale)));
            m_pages.emplace_back(QPoint((width - size.width()) / 2, y), size);
            y += size.height() + kSpacing;
        }
        // The spacing added after the last page is swapped for the bottom margin. Example: two
        // pages 800 high give 8 + 808 + 808 - 8 + 8 = 1624.
        contentHeight = y - kSpacing + kMargin;
    }
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(16, viewport()->height() / 16));
    // When the content is shorter than the viewport, the range is 0 to 0 and the view does not
    // scroll.
    bar->setRange(0, std::max(0, contentHeight - viewport()->height()));
    if (topPage >= 0 && std::size_t(topPage) < m_pages.size())
        bar->setValue(m_pages[std::size_t(topPage)].top() + qRound(fraction * m_pages[std::size_t(topPage)].height()));
    viewport()->update();
}

// Out-of-range pages get an empty QRect, which contains no point, so isOnPage is false for them.
QRect PdfPageView::pageRect(int page) const
{
    if (page < 0 || std::size_t(page) >= m_pages.size())
        return {};
    return m_pages[std::size_t(page)].translated(0, -verticalScrollBar()->value());
}

QPointF PdfPageView::mapToViewport(int page, QPointF point) const
{
    const QRect rect = pageRect(page);
    return QPointF(rect.left() + point.x() * m_scale, rect.top() + point.y() * m_scale);
}

// Horizontal position is ignored when choosing a page; distance is 0 anywhere within a page's
// vertical span, and the strict < lets the earlier page win a tie. A point beside a page maps to x
// outside 0..width. With no pages, page stays -1.
PdfPageView::PagePoint PdfPageView::mapFromViewport(QPointF position) const
{
    PagePoint out;
    int bestDistance = 0;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const QRect rect = pageRect(int(i));
        const int y = qRound(position.y());
        const int distance = std::max({0, rect.top() - y, y - rect.bottom()});
        if (out.page < 0 || distance < bestDistance) {
            out.page = int(i);
            bestDistance = distance;
        }
    }
    if (out.page >= 0) {
        const QRect rect = pageRect(out.page);
        out.point = QPointF((position.x() - rect.left()) / m_scale, (position.y() - rect.top()) / m_scale);
    }
    return out;
}

// The position is mapped to its nearest page and then tested against that page's rectangle, so
// margins and gaps count as off the page.
bool PdfPageView::isOnPage(QPointF position) const
{
    return pageRect(mapFromViewport(position).page).contains(position.toPoint());
}

// The cache is keyed by page and by size in device pixels. A hit of the right size is rotated to
// the front. An entry with a stale size, after a resize or a change of pixel ratio, is dropped and
// the page is rendered again.
QImage PdfPageView::pageImage(int page)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize wanted = (QSizeF(m_pages[std::size_t(page)].size()) * ratio).toSize();
    const auto found = std::find_if(m_rendered.begin(), m_rendered.end(), [page](const Rendered &r) { return r.page == page; });
    if (found != m_rendered.end()) {
        if (found->image.size() == wanted) {
            std::rotate(m_rendered.begin(), found, found + 1);
            return m_rendered.front().image;
        }
        m_rendered.erase(found);
    }
    QImage image = m_document->render(page, wanted);
    image.setDevicePixelRatio(ratio);
    m_rendered.insert(m_rendered.begin(), Rendered{page, image});
    // The loop walks from the newest entry, summing bytes, and cuts at the first entry that passes
    // the limit; the first entry is always kept, however large. Example: three images of 30 MB
    // reach 90 MB at the third, so only the first two stay.
    qsizetype bytes = 0;
    std::size_t kept = 0;
    for (; kept < m_rendered.size(); ++kept) {
        bytes += m_rendered[kept].image.sizeInBytes();
        if (kept > 0 && bytes > kCacheBytes)
            break;
    }
    m_rendered.erase(m_rendered.begin() + std::ptrdiff_t(kept), m_rendered.end());
    return image;
}

void PdfPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    QColor highlight = palette().color(QPalette::Highlight);
    highlight.setAlpha(90);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const int page = int(i);
        const QRect rect = pageRect(page);
        if (!rect.intersects(event->rect()))
            continue;
        // The white fill shows under a null or transparent render.
        painter.fillRect(rect, Qt::white);
        const QImage image = pageImage(page);
        if (!image.isNull())
            painter.drawImage(rect, image);
        // Highlight polygons are in page points. Translating and scaling the painter puts them
        // exactly where mapToViewport would.
        const QList<QPolygonF> &marks = highlightOn(page);
        if (!marks.isEmpty()) {
            painter.save();
            painter.translate(rect.topLeft());
            painter.scale(m_scale, m_scale);
            painter.setPen(Qt::NoPen);
            painter.setBrush(highlight);
            for (const QPolygonF &mark : marks)
                painter.drawRect(mark.boundingRect().adjusted(0, -kHighlightPad, 0, kHighlightPad));
            painter.restore();
        }
        painter.setPen(palette().color(QPalette::Shadow));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(-1, -1, 0, 0));
    }
}

void PdfPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout(true);
}

// dx and dy are not used: pageRect depends on the scroll value, so the whole viewport is
// repainted.
void PdfPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    // Scrolling with the wheel while dragging carries the selection along.
    if (m_dragging)
        dragTo(m_dragPosition);
}

// The message depends on whether any page of the document has text at all.
bool PdfPageView::checkText(int page)
{
    if (m_text.hasText(page))
        return true;
    Q_EMIT notice(m_text.documentHasText() ? tr("Cette page ne contient pas de texte sélectionnable (page numérisée)")
                                           : tr("Ce PDF ne contient pas de texte sélectionnable (document numérisé)"));
    return false;
}

// An unchanged selection causes neither a repaint nor a signal. Any change clears the highlights
// of every page.
void PdfPageView::setSelection(TextPosition anchor, TextPosition focus)
{
    if (anchor == m_anchor && focus == m_focus)
        return;
    m_anchor = anchor;
    m_focus = focus;
    m_highlights.clear();
    viewport()->update();
    Q_EMIT selectionChanged();
}

// The defaulted <=> orders positions by page, then by index. Example: anchor {3,10} and focus
// {1,5} give page 1 → [5, length], page 2 → [0, length], page 3 → [0, 10].
PdfTextLayer::Range PdfPageView::selectionOn(int page) const
{
    if (m_anchor.page < 0 || m_focus.page < 0)
        return {};
    const auto [first, last] = std::minmax(m_anchor, m_focus);
    if (page < first.page || page > last.page)
        return {};
    return {page == first.page ? first.index : 0, page == last.page ? last.index : int(m_text.text(page).size())};
}

// Highlights are computed lazily during paint. An empty range is cached as an empty list, so it is
// not asked of the document again.
const QList<QPolygonF> &PdfPageView::highlightOn(int page)
{
    auto found = m_highlights.constFind(page);
    if (found == m_highlights.constEnd()) {
        const PdfTextLayer::Range range = selectionOn(page);
        QList<QPolygonF> marks;
        if (!range.isEmpty())
            marks = m_document->getSelectionAtIndex(page, range.start, range.end - range.start).bounds();
        found = m_highlights.insert(page, marks);
    }
    return *found;
}

bool PdfPageView::hasSelection() const
{
    if (m_anchor.page < 0 || m_focus.page < 0)
        return false;
    // When anchor equals focus every range is empty, so a plain click selects nothing.
    for (int page = std::min(m_anchor.page, m_focus.page); page <= std::max(m_anchor.page, m_focus.page); ++page) {
        if (!selectionOn(page).isEmpty())
            return true;
    }
    return false;
}

QString PdfPageView::selectedText() const
{
    QStringList parts;
    if (m_anchor.page < 0 || m_focus.page < 0)
        return {};
    // Pages with an empty range are skipped rather than joined as blank parts.
    for (int page = std::min(m_anchor.page, m_focus.page); page <= std::max(m_anchor.page, m_focus.page); ++page) {
        const PdfTextLayer::Range range = selectionOn(page);
        if (!range.isEmpty())
            parts.append(m_text.text(page).mid(range.start, range.end - range.start));
    }
    return parts.join(QStringLiteral("\r\n"));
}

void PdfPageView::selectAll()
{
    if (m_pages.empty())
        return;
    // Without text anywhere, checkText(0) only emits the document-wide notice.
    if (!m_text.documentHasText()) {
        checkText(0);
        return;
    }
    const int last = int(m_pages.size()) - 1;
    setSelection({0, 0}, {last, int(m_text.text(last).size())});
}

void PdfPageView::clearSelection()
{
    setSelection({}, {});
}

void PdfPageView::copy() const
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QMenu *PdfPageView::createContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    // The enabled states are fixed when the menu is built.
    QAction *copyAction = menu->addAction(tr("Copier"), this, &PdfPageView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(hasSelection());
    QAction *all = menu->addAction(tr("Tout sélectionner"), this, &PdfPageView::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!m_pages.empty());
    return menu;
}

void PdfPageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pages.empty()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPointF position = event->position();
    // A press within the double-click interval and the drag distance of the last double click
    // counts as a triple click.
    const bool tripleClick = m_doubleClicked.isValid() && m_doubleClicked.elapsed() < QApplication::doubleClickInterval()
        && (position - m_doubleClickPosition).manhattanLength() <= QApplication::startDragDistance();
    // The timer is invalidated on every press, so a fourth click starts over as a single click.
    m_doubleClicked.invalidate();
    if (!isOnPage(position)) {
        clearSelection();
        return;
    }
    const PagePoint at = mapFromViewport(position);
    if (!checkText(at.page)) {
        clearSelection();
        return;
    }
    const TextPosition caret{at.page, m_text.caretAt(at.page, at.point)};
    if (tripleClick) {
        const PdfTextLayer::Range line = m_text.lineAt(at.page, caret.index);
        setSelection({at.page, line.start}, {at.page, line.end});
        return;
    }
    // Shift extends the selection only when an anchor already exists; otherwise it acts as a plain
    // click.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_anchor.page >= 0;
    setSelection(extend ? m_anchor : caret, caret);
    m_dragging = true;
    m_dragPosition = position;
}

void PdfPageView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (!m_dragging) {
        const PagePoint at = mapFromViewport(position);
        // The I-beam cursor shows only over text of the page actually under the pointer.
        const bool overText = at.page >= 0 && isOnPage(position) && m_text.isOverText(at.page, at.point);
        viewport()->setCursor(overText ? Qt::IBeamCursor : Qt::ArrowCursor);
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    m_dragPosition = position;
    dragTo(position);
    // Above or below the window, the view scrolls on its own while the button is held.
    const bool outside = position.y() < 0 || position.y() > viewport()->height();
    // The timer is started only once. autoScroll reads m_dragPosition, which is updated above on
    // every move.
    if (outside && !m_scrollTimer.isActive())
        m_scrollTimer.start();
    else if (!outside)
        m_scrollTimer.stop();
}

// Only the focus moves. Through the nearest-page mapping, a position off the viewport still
// selects on the closest page.
void PdfPageView::dragTo(QPointF position)
{
    const PagePoint at = mapFromViewport(position);
    if (at.page >= 0)
        setSelection(m_anchor, {at.page, m_text.caretAt(at.page, at.point)});
}

void PdfPageView::autoScroll()
{
    const qreal y = m_dragPosition.y();
    // beyond is negative above the viewport, positive below it and 0 inside it. The step is at
    // least 4 pixels and grows with the distance. Example: y = -20 steps by -20, y = -2 steps by
    // -4, and 10 pixels below steps by +10.
    const qreal beyond = y < 0 ? y : std::max(0.0, y - viewport()->height());
    if (!m_dragging || beyond == 0) {
        m_scrollTimer.stop();
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + int(beyond < 0 ? std::min(-4.0, beyond) : std::max(4.0, beyond)));
    // When the bar is already at its end, the value does not change and scrollContentsBy is not
    // called, so this call still moves the focus.
    dragTo(m_dragPosition);
}

void PdfPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // A release after a triple click or a double click finds no drag and does nothing.
    if (!m_dragging)
        return;
    m_dragging = false;
    m_scrollTimer.stop();
    // As elsewhere on this desktop, the selection is also the text a middle click pastes.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && hasSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void PdfPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pages.empty()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    // The press before the double click has started a drag, which is ended here.
    m_dragging = false;
    m_scrollTimer.stop();
    const QPointF position = event->position();
    if (!isOnPage(position))
        return;
    const PagePoint at = mapFromViewport(position);
    // The press before it has already said so when the page has no text.
    if (!m_text.hasText(at.page))
        return;
    // The timer starts even when no word is found, so a third click can still select the line.
    m_doubleClicked.start();
    m_doubleClickPosition = position;
    const PdfTextLayer::Range word = m_text.wordAt(at.page, m_text.characterAt(at.page, at.point));
    if (word.isEmpty())
        clearSelection();
    else
        setSelection({at.page, word.start}, {at.page, word.end});
}

bool PdfPageView::event(QEvent *event)
{
    // Copy and select all belong to the view even where a window defines the same keys.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override sends the key to keyPressEvent instead of letting a window
            // shortcut take it.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void PdfPageView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    // Home and End, with or without Ctrl: the start and the end of the document.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End)
        && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
        verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                                        : QAbstractSlider::SliderToMaximum);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void PdfPageView::contextMenuEvent(QContextMenuEvent *event)
{
    // unique_ptr deletes the menu once exec returns.
    const std::unique_ptr<QMenu> menu(createContextMenu(this));
    menu->exec(event->globalPos());
}

} // namespace velmora
