// Velmora — the document view's text model: plain text, lines, caret, selection, finds,
// replacements and highlighted stretches, with change signals for the view.
#pragma once

#include "support/text_format.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace velmora {

// The text a recognition step works on, as the document view shows it.
//
// * Positions are QString indices (UTF-16 code units), from 0. A line break is one '\n'; text
//   given with CR LF or a lone CR is stored with '\n', so positions, lines and text() agree.
// * A line is a paragraph: the text between two line breaks. Word wrap changes only how the view
//   draws it. An empty text has no line; a text ending with '\n' has an empty last line.
// * The selection runs from an anchor to the caret; the caret is at its end after select().
// * Highlights are stretches of text drawn with a character format and a background (the magic
//   line). Edits move them with the text; setText() drops them.
// * Nothing here touches a widget: the view listens to the signals and asks for the state.
class Document : public QObject
{
    Q_OBJECT
public:
    // The find options: whole word (value 1) and match case (value 2). Without MatchCase the
    // search ignores letter case, accented letters included ("É" finds "é"). With WholeWord an
    // occurrence must not continue a word: when it begins (ends) with a letter, digit or '_',
    // the character before (after) it must not be one.
    enum FindOption { NoOptions = 0, WholeWord = 1, MatchCase = 2 };
    Q_DECLARE_FLAGS(FindOptions, FindOption)

    explicit Document(QObject *parent = nullptr);

    // --- Text and lines
    const QString &text() const { return m_text; }
    // Changes with every change of the text (never with the caret, selection or highlights), so
    // that what was worked out from one text can be kept until the text changes.
    quint64 revision() const { return m_revision; }
    // Replaces the whole text: caret at 0, no selection, no highlight, search position 0.
    void setText(const QString &text);
    QStringList lines() const;
    qsizetype lineCount() const;
    // Empty for an index outside the text.
    QString line(qsizetype index) const;
    // Position of the first character of a line; the text's length for an index past the end.
    qsizetype lineStart(qsizetype index) const;
    // Length of a line, its line break excluded.
    qsizetype lineLength(qsizetype index) const;
    // The line that holds a position; a position on a '\n' belongs to the line it ends.
    qsizetype lineOfPosition(qsizetype position) const;

    // --- Caret and selection (positions are clamped to the text)
    qsizetype caret() const { return m_caret; }
    qsizetype selectionStart() const { return std::min(m_anchor, m_caret); }
    qsizetype selectionEnd() const { return std::max(m_anchor, m_caret); }
    qsizetype selectionLength() const { return selectionEnd() - selectionStart(); }
    bool hasSelection() const { return m_anchor != m_caret; }
    QString selectedText() const;
    void setCaret(qsizetype position); // collapses the selection
    void select(qsizetype start, qsizetype length);
    // Replaces the selection (or inserts at the caret) and leaves the caret after the new text.
    // The new text takes the highlight of the first character it replaces.
    void replaceSelection(const QString &replacement);

    // --- Finding and replacing
    // First occurrence of `needle` at or after `from`; -1 when none (or `needle` is empty).
    qsizetype find(const QString &needle, qsizetype from, FindOptions options = NoOptions) const;
    // Replaces every occurrence from the start of the text. After each replacement the search
    // goes on after the inserted text, which is never searched again, so a replacement that holds
    // `needle` cannot loop. An empty `needle` replaces nothing. One textChanged() at the end;
    // the caret ends after the last replacement. Returns the number of replacements.
    int replaceAll(const QString &needle, const QString &replacement, FindOptions options = NoOptions);
    // The position a continued search starts from (kept after each successful find).
    qsizetype searchPosition() const { return m_searchPosition; }
    void setSearchPosition(qsizetype position) { m_searchPosition = std::max<qsizetype>(0, position); }

    // --- Highlights
    const HighlightRanges &highlights() const { return m_highlights; }
    // Gives the selected text this format; it replaces the highlight of those characters.
    void highlightSelection(const HighlightFormat &format);
    void clearHighlights();

    // --- How the view shows the text
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    // Every paragraph left-aligned; off, the view aligns as it does by default.
    bool alignLeft() const { return m_alignLeft; }
    void setAlignLeft(bool on);

    // --- What the view is asked to do
    void requestFocus() { Q_EMIT focusRequested(); }
    void requestCaretVisible() { Q_EMIT caretVisibleRequested(); }

    // --- RTF
    // The text and highlights of an RTF document (see rtf_reader.h); an empty text when the bytes
    // are not RTF. Resets as setText() does.
    void loadRtf(const QByteArray &rtf);
    // Reads an RTF file; throws VelmoraError with a French message when it cannot be read.
    void loadRtfFile(const QString &path);
    // The text and highlights as RTF (see rtf_writer.h).
    QByteArray toRtf() const;
    // Writes toRtf() to a temporary file beside `path` and renames it into place; throws
    // VelmoraError with a French message on failure, leaving any existing file as it was.
    void saveRtfFile(const QString &path) const;

Q_SIGNALS:
    void textChanged();
    void selectionChanged();
    void highlightsChanged();
    void wordWrapChanged(bool on);
    void alignLeftChanged(bool on);
    void focusRequested();
    void caretVisibleRequested();
    // A long operation (a replacement through the whole text) starts (true) or ends (false):
    // the view shows the busy pointer meanwhile.
    void busyChanged(bool busy);

private:
    void resetState();
    void replaceRange(qsizetype start, qsizetype length, const QString &replacement);
    void moveHighlights(qsizetype start, qsizetype removed, qsizetype inserted);
    const std::vector<qsizetype> &lineStarts() const;
    void setSelectionInternal(qsizetype anchor, qsizetype caret);

    QString m_text;
    quint64 m_revision = 0;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    qsizetype m_searchPosition = 0;
    HighlightRanges m_highlights;
    bool m_wordWrap = false;
    bool m_alignLeft = false;
    mutable std::vector<qsizetype> m_lineStarts; // cache; empty when stale
    mutable bool m_lineStartsValid = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Document::FindOptions)

// Line ends CR LF and lone CR become '\n'.
QString normalizeLineBreaks(const QString &text);

} // namespace velmora
