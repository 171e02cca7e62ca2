#include "ui/documentview.h"

#include "app/unit1.h"
#include "support/tk32_dialogs.h"
#include "ui/commandrunner.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace velmora {

QColor windowsColor(int value, const QColor &fallback)
{
    // Values outside 0..0xFFFFFF name system colours in the settings' world: not ours to guess.
    if (value < 0 || value > 0xFFFFFF)
        return fallback;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

DocumentView::DocumentView(TForm1 &form, CommandRunner &runner, QWidget *parent)
    : QTextEdit(parent), m_form(form), m_runner(runner)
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
    m_highlightStart = 0;
    m_highlightLength = 0;
    setPlainText(text);
    setExtraSelections({});
    moveCursor(QTextCursor::Start);
}

QTextCharFormat DocumentView::highlightFormat() const
{
    const HighlightFont &style = m_form.highlight;
    QTextCharFormat format;
    format.setFontFamilies({style.name});
    format.setFontPointSize(style.size > 0 ? style.size : 14);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setForeground(windowsColor(style.color, QColor(0, 0, 128)));
    format.setBackground(windowsColor(style.backColor, QColor(255, 255, 0)));
    return format;
}

void DocumentView::setHighlight(int start, int length)
{
    const int size = document()->characterCount() - 1;
    start = qBound(0, start, size);
    length = qBound(0, length, size - start);
    m_highlightStart = start;
    m_highlightLength = length;
    if (length == 0) {
        setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document());
    selection.cursor.setPosition(start);
    selection.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    selection.format = highlightFormat();
    setExtraSelections({selection});
}

void DocumentView::applyHighlightStyle()
{
    setHighlight(m_highlightStart, m_highlightLength);
}

void DocumentView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control && !m_form.CTRL_APPUYE) {
        m_form.CTRL_APPUYE = true;
        m_form.dialogs().Notice_Tray(tr("TOUCHE \"CTRL\" PRESSEE !"),
                                     tr("Veuillez cliquer n'importe ou sur le NOM du patient"));
    }
    QTextEdit::keyPressEvent(event);
}

void DocumentView::keyReleaseEvent(QKeyEvent *event)
{
    m_form.CTRL_APPUYE = false;
    QTextEdit::keyReleaseEvent(event);
}

void DocumentView::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_form.CTRL_APPUYE)
        m_runner.run(QStringLiteral("TRAITEMENT"));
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

bool DocumentBinding::bind(QObject *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (!document)
        return false;
    const QMetaObject *meta = document->metaObject();
    const auto property = [meta](const char *name) {
        const int index = meta->indexOfProperty(name);
        return index >= 0 ? meta->property(index) : QMetaProperty();
    };
    m_text = property("text");
    m_highlightStart = property("highlightStart");
    m_highlightLength = property("highlightLength");
    m_caret = property("caret");
    m_selectionStart = property("selectionStart");
    m_selectionLength = property("selectionLength");
    if (!m_text.isValid()) {
        m_document = nullptr;
        return false;
    }
    const auto follow = [this, document](const QMetaProperty &p, const char *slot) {
        if (p.isValid() && p.hasNotifySignal())
            connect(document, p.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot(slot)));
    };
    follow(m_text, "showDocument()");
    follow(m_highlightStart, "showHighlight()");
    follow(m_highlightLength, "showHighlight()");
    showDocument();
    return true;
}

void DocumentBinding::showDocument()
{
    if (!m_document)
        return;
    const QString text = m_text.read(m_document).toString();
    if (text != m_view.toPlainText()) {
        m_showing = true;
        m_view.showText(text);
        m_showing = false;
    }
    showHighlight();
}

void DocumentBinding::showHighlight()
{
    if (!m_document || !m_highlightStart.isValid() || !m_highlightLength.isValid())
        return;
    m_view.setHighlight(m_highlightStart.read(m_document).toInt(), m_highlightLength.read(m_document).toInt());
}

void DocumentBinding::writeBack()
{
    if (!m_document || m_showing)
        return;
    const QTextCursor cursor = m_view.textCursor();
    if (m_caret.isWritable())
        m_caret.write(m_document, cursor.position());
    if (m_selectionStart.isWritable())
        m_selectionStart.write(m_document, cursor.selectionStart());
    if (m_selectionLength.isWritable())
        m_selectionLength.write(m_document, cursor.selectionEnd() - cursor.selectionStart());
}

} // namespace velmora
