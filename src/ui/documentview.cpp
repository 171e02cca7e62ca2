/*
 * Shows a document text model in a read-only text edit and carries the user's caret and selection
 * back to the model. DocumentView draws plain text, lays highlight formats over it, and turns
 * Ctrl, key releases and left clicks into the cursor-mode commands it fetches from the runner when
 * it is built. DocumentBinding follows one Document at a time: the model's signals for text,
 * highlights, selection, wrap, alignment, focus and busy state drive the view, and the view's
 * cursor and selection signals go back through writeBack. The m_showing flag is set in both
 * directions, so a change pushed one way is not echoed back the other way.
 */
#include "ui/documentview.h"

#include "form/unit1.h"
#include "support/document.h"
#include "support/tk32_dialogs.h"
#include "ui/commandrunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextOption>
#include <QTextCursor>

#include <algorithm>

namespace velmora {

// Any value that isRgbColor rejects returns the fallback unchanged.
QColor windowsColor(int value, const QColor &fallback)
{
    if (!isRgbColor(value))
        return fallback;
    // Red is taken from the low byte. For example, 0x804020 gives red 0x20, green 0x40 and blue
    // 0x80.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QTextCharFormat charFormat(const HighlightFormat &format)
{
    // Weight, italic and underline are always set, so a stretch that is not bold resets to normal
    // weight. A size of zero or less, an empty font name and a rejected colour leave those
    // properties to the view.
    QTextCharFormat out;
    if (!format.fontName.isEmpty())
        out.setFontFamilies({format.fontName});
    if (format.size > 0)
        out.setFontPointSize(format.size);
    out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(format.italic);
    out.setFontUnderline(format.underline);
    if (isRgbColor(format.color))
        out.setForeground(windowsColor(format.color, QColor()));
    if (isRgbColor(format.backColor))
        out.setBackground(windowsColor(format.backColor, QColor()));
    return out;
}

// The three commands are looked up once, here, and then called directly from the event handlers.
DocumentView::DocumentView(TForm1 &form, CommandRunner &runner, QWidget *parent)
    : QTextEdit(parent)
    , m_form(form)
    , m_ctrlDown(runner.command(QStringLiteral("JvRichEdit1CtrlDown")))
    , m_keyUp(runner.command(QStringLiteral("JvRichEdit1KeyUp")))
    , m_click(runner.command(QStringLiteral("JvRichEdit1Click")))
{
    setObjectName(QStringLiteral("JvRichEdit1"));
    setReadOnly(true);
    setAcceptRichText(false);
    // Read-only, yet the caret moves with the keys: the cursor mode works from the caret line.
    setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    setLineWrapMode(QTextEdit::NoWrap);
}

void DocumentView::showText(const QString &text)
{
    setPlainText(text);
}

void DocumentView::showHighlights(const HighlightRanges &highlights)
{
    // The stretches are drawn into the view's own copy of the text: a selection overlay could
    // not change the font (the magic line is bold and larger).
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // Every format is cleared first, so stretches left over from the previous call do not stay
    // drawn.
    all.setCharFormat(QTextCharFormat());
    // characterCount counts the closing paragraph separator, so subtracting one gives the last
    // valid position. For the text "abc", size is 3: a range starting at 2 with length 5 clamps to
    // 2..3 and formats one character, and a range starting at 5 clamps to 3..3 and is skipped.
    const qsizetype size = document()->characterCount() - 1;
    for (const HighlightRange &range : highlights) {
        const qsizetype start = std::clamp<qsizetype>(range.start, 0, size);
        const qsizetype end = std::clamp<qsizetype>(range.end(), start, size);
        if (end == start)
            continue;
        QTextCursor stretch(document());
        stretch.setPosition(int(start));
        stretch.setPosition(int(end), QTextCursor::KeepAnchor);
        stretch.setCharFormat(charFormat(range.format));
    }
}

QTextCharFormat DocumentView::formatAt(int position) const
{
    // The cursor selects the single character after the position, and its charFormat is the format
    // of that character.
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

void DocumentView::keyPressEvent(QKeyEvent *event)
{
    // Ctrl held down arms the cursor mode (the core shows the balloon the first time).
    if (event->key() == Qt::Key_Control && !event->isAutoRepeat())
        m_ctrlDown();
    QTextEdit::keyPressEvent(event);
}

void DocumentView::keyReleaseEvent(QKeyEvent *event)
{
    // Every non-repeated release of any key, not only Ctrl, runs the key-up command.
    if (!event->isAutoRepeat())
        m_keyUp();
    QTextEdit::keyReleaseEvent(event);
}

void DocumentView::mouseReleaseEvent(QMouseEvent *event)
{
    // The caret is where the user clicked: the cursor mode works from that line.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        m_click();
}

void DocumentView::focusOutEvent(QFocusEvent *event)
{
    // The release of Ctrl is not seen once the focus has gone: the mode must not stay armed.
    m_form.CTRL_APPUYE = false;
    QTextEdit::focusOutEvent(event);
}

DocumentBinding::DocumentBinding(DocumentView &view) : QObject(&view), m_view(view)
{
    connect(&view, &QTextEdit::cursorPositionChanged, this, &DocumentBinding::writeBack);
    connect(&view, &QTextEdit::selectionChanged, this, &DocumentBinding::writeBack);
}

bool DocumentBinding::bind(QObject *model)
{
    auto *document = qobject_cast<Document *>(model);
    if (!document)
        return false;
    // Only one model drives the view: the previous model's connections to this binding are dropped
    // before the new ones are made.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    connect(document, &Document::textChanged, this, &DocumentBinding::showText);
    connect(document, &Document::highlightsChanged, this,
            [this] { m_view.showHighlights(m_document->highlights()); });
    connect(document, &Document::selectionChanged, this, &DocumentBinding::showSelection);
    connect(document, &Document::wordWrapChanged, this,
            [this](bool on) { m_view.setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); });
    connect(document, &Document::alignLeftChanged, this, [this](bool on) {
        QTextOption option = m_view.document()->defaultTextOption();
        // When the option is off, AlignLeading is used, which follows the layout direction.
        option.setAlignment(on ? Qt::AlignLeft : Qt::AlignLeading);
        m_view.document()->setDefaultTextOption(option);
    });
    connect(document, &Document::focusRequested, this, [this] { m_view.setFocus(Qt::OtherFocusReason); });
    connect(document, &Document::caretVisibleRequested, this, [this] { m_view.ensureCursorVisible(); });
    connect(document, &Document::busyChanged, this, [](bool busy) {
        // Override cursors stack, so each busy true must be matched by a false, or the wait cursor
        // stays.
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    // The signals only report later changes, so the model's current wrap mode and text are applied
    // now.
    m_view.setLineWrapMode(document->wordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    showText();
    return true;
}

void DocumentBinding::showText()
{
    m_showing = true;
    // Unchanged text is not set again, because setPlainText would move the caret back to the
    // start.
    if (m_view.toPlainText() != m_document->text())
        m_view.showText(m_document->text());
    m_view.showHighlights(m_document->highlights());
    m_showing = false;
    // This runs after the flag is cleared, because showSelection returns early while m_showing is
    // set.
    showSelection();
}

void DocumentBinding::showSelection()
{
    if (m_showing || !m_document)
        return;
    QTextCursor cursor = m_view.textCursor();
    // The anchor is the end of the selection opposite the caret. With selection 4..9, a caret at 9
    // gives anchor 4 and a caret at 4 gives anchor 9; with no selection, the anchor equals the
    // caret.
    const int anchor = int(m_document->caret() == m_document->selectionEnd() ? m_document->selectionStart()
                                                                              : m_document->selectionEnd());
    // If the view already matches, it is left alone, so no cursor signals fire.
    if (cursor.anchor() == anchor && cursor.position() == int(m_document->caret()))
        return;
    m_showing = true;
    cursor.setPosition(anchor);
    cursor.setPosition(int(m_document->caret()), QTextCursor::KeepAnchor);
    m_view.setTextCursor(cursor);
    m_showing = false;
}

void DocumentBinding::writeBack()
{
    if (!m_document || m_showing)
        return;
    const QTextCursor cursor = m_view.textCursor();
    m_showing = true;
    // A selection goes back as a start and a length: view selection 3..8 becomes select(3, 5).
    if (cursor.hasSelection())
        m_document->select(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    else
        m_document->setCaret(cursor.position());
    m_showing = false;
}

} // namespace velmora
