// Velmora — a free-text area kept in a list file (the notes beside the rule testers, the HPRIM text).
#pragma once

#include "support/fields.h"
#include "support/text.h"

#include <QStringList>

#include <algorithm>

namespace velmora {

// The text holds every line followed by CR LF, as a memo control gives it, so that lines() gives
// back exactly the lines that setLines() was given, empty last lines included.
//
// The selection is counted as the area shows its text: the lines joined by one line break each
// (shownText()), so that the window's positions need no conversion.
class TextArea : public TextField
{
    Q_OBJECT
public:
    using TextField::TextField;

    QStringList lines() const { return text::splitLines(text()); }
    void setLines(const QStringList &lines) { setText(text::joinCrLf(lines)); }

    text::Encoding encoding() const { return m_encoding; }
    void setEncoding(text::Encoding encoding) { m_encoding = encoding; }

    QString shownText() const { return lines().join(u'\n'); }
    qsizetype selectionStart() const { return m_selectionStart; }
    qsizetype selectionLength() const { return m_selectionLength; }
    QString selectedText() const { return shownText().mid(m_selectionStart, m_selectionLength); }
    void select(qsizetype start, qsizetype length)
    {
        const qsizetype size = shownText().size();
        start = std::clamp<qsizetype>(start, 0, size);
        length = std::clamp<qsizetype>(length, 0, size - start);
        if (start == m_selectionStart && length == m_selectionLength)
            return;
        m_selectionStart = start;
        m_selectionLength = length;
        Q_EMIT selectionChanged();
    }
    // The selection replaced by `replacement`, which is then selected.
    void replaceSelection(const QString &replacement)
    {
        const qsizetype start = m_selectionStart;
        setLines(text::splitLines(shownText().replace(start, m_selectionLength, replacement)));
        select(start, replacement.size());
    }

Q_SIGNALS:
    void selectionChanged();

private:
    text::Encoding m_encoding = text::Encoding::Windows1252;
    qsizetype m_selectionStart = 0;
    qsizetype m_selectionLength = 0;
};

} // namespace velmora
