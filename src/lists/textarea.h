// Velmora — a free-text area kept in a list file (the notes beside the rule testers, the HPRIM text).
#pragma once

#include "support/fields.h"
#include "support/text.h"

#include <QStringList>

namespace velmora {

// The text holds every line followed by CR LF, as a memo control gives it, so that lines() gives
// back exactly the lines that setLines() was given, empty last lines included.
class TextArea : public TextField
{
    Q_OBJECT
public:
    using TextField::TextField;

    QStringList lines() const { return text::splitLines(text()); }
    void setLines(const QStringList &lines) { setText(text::joinCrLf(lines)); }

    text::Encoding encoding() const { return m_encoding; }
    void setEncoding(text::Encoding encoding) { m_encoding = encoding; }

private:
    text::Encoding m_encoding = text::Encoding::Windows1252;
};

} // namespace velmora
