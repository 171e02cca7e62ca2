// Velmora — RTF writer: the document text and its highlights as an RTF file that Word, WordPad
// and LibreOffice open.
#pragma once

#include "support/text_format.h"

#include <QByteArray>
#include <QString>

namespace velmora {

struct RtfWriteOptions
{
    // The font of the text outside the highlights.
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10; // points
    // Paragraphs written left-aligned (\ql); otherwise with no alignment of their own.
    bool alignLeft = false;
};

// `text` uses '\n' for line breaks (CR LF and CR are accepted too); each line is a paragraph.
// Characters of Windows-1252 are written as such (\'xx above 0x7F), the others as \uN with "?"
// for readers that do not know Unicode. Highlights outside the text are clipped.
QByteArray writeRtf(const QString &text, const HighlightRanges &highlights,
                    const RtfWriteOptions &options = RtfWriteOptions());

} // namespace velmora
