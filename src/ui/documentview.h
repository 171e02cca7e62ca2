// Velmora — the document view JvRichEdit1: a read-only display of the document's plain text with
// its highlighted stretches (the magic line). Ctrl pressed and released and a click run the
// commands of the cursor mode ("JvRichEdit1CtrlDown", "JvRichEdit1KeyUp", "JvRichEdit1Click").
#pragma once

#include "support/document.h"
#include "support/text_format.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>

namespace velmora {

class CommandRunner;
class Document;
class TForm1;

// A colour kept as the settings keep it (red in bits 0-7, green 8-15, blue 16-23); any other
// value is the view's own colour, given as `fallback`.
QColor windowsColor(int value, const QColor &fallback);
// How a highlighted stretch is drawn; what the format leaves unset is the view's.
QTextCharFormat charFormat(const HighlightFormat &format);

class DocumentView : public QTextEdit
{
    Q_OBJECT
public:
    DocumentView(TForm1 &form, CommandRunner &runner, QWidget *parent = nullptr);

    // Shows the text without highlight.
    void showText(const QString &text);
    void showHighlights(const HighlightRanges &highlights);
    // The character format shown at a position of the text.
    QTextCharFormat formatAt(int position) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TForm1 &m_form;
    // Ctrl pressed, a key released, a click: the cursor mode's events.
    std::function<void()> m_ctrlDown;
    std::function<void()> m_keyUp;
    std::function<void()> m_click;
};

// Keeps the view and the document text model in step: the view shows the model's text,
// highlights, word wrap and alignment, takes the focus or shows the caret when the model asks,
// and gives back where the user puts the caret and the selection.
class DocumentBinding : public QObject
{
    Q_OBJECT
public:
    explicit DocumentBinding(DocumentView &view);

    // False (and the view stays as it is) when `model` is not a document text model.
    bool bind(QObject *model);
    Document *document() const { return m_document; }

private:
    void showText();
    void showSelection();
    void writeBack();

    DocumentView &m_view;
    QPointer<Document> m_document;
    bool m_showing = false;
};

} // namespace velmora
