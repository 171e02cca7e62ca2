// Velmora — the document view JvRichEdit1: a read-only display of the document's plain text with
// the magic line highlighted in the settings' font and colours. Ctrl held down in the view arms
// the cursor mode (a balloon says so); a click while it is armed runs TRAITEMENT.
#pragma once

#include <QColor>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QTextEdit>

namespace velmora {

class CommandRunner;
class TForm1;

// A colour kept as the settings keep it: red in bits 0-7, green 8-15, blue 16-23.
QColor windowsColor(int value, const QColor &fallback);

class DocumentView : public QTextEdit
{
    Q_OBJECT
public:
    DocumentView(TForm1 &form, CommandRunner &runner, QWidget *parent = nullptr);

    // Shows the text and drops the highlight; the caret goes to the start.
    void showText(const QString &text);
    // Characters [start, start + length) of the text; a length of 0 removes the highlight.
    void setHighlight(int start, int length);
    int highlightStart() const { return m_highlightStart; }
    int highlightLength() const { return m_highlightLength; }
    // Re-reads the font and colours of the highlight from the settings.
    void applyHighlightStyle();
    QTextCharFormat highlightFormat() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    TForm1 &m_form;
    CommandRunner &m_runner;
    int m_highlightStart = 0;
    int m_highlightLength = 0;
};

// The seam between the view and the document text model. The view shows what the model holds
// and gives back where the user put the caret and the selection. The model is found by its
// component name and read through its Qt properties:
//   text (QString), highlightStart, highlightLength (int)        shown, followed through NOTIFY
//   caret, selectionStart, selectionLength (int)                  written when they are writable
class DocumentBinding : public QObject
{
    Q_OBJECT
public:
    explicit DocumentBinding(DocumentView &view);

    // False when `document` is null or has no "text" property; the view then stays empty.
    bool bind(QObject *document);
    QObject *document() const { return m_document; }

private Q_SLOTS:
    void showDocument();
    void showHighlight();

private:
    void writeBack();

    DocumentView &m_view;
    QPointer<QObject> m_document;
    QMetaProperty m_text;
    QMetaProperty m_highlightStart;
    QMetaProperty m_highlightLength;
    QMetaProperty m_caret;
    QMetaProperty m_selectionStart;
    QMetaProperty m_selectionLength;
    bool m_showing = false;
};

} // namespace velmora
