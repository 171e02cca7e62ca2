// Velmora — RTF reader: the text a word processor shows for an RTF file.
#pragma once

#include "support/text_format.h"

#include <QByteArray>
#include <QString>

namespace velmora {

struct RtfContent
{
    // Paragraphs and line breaks end with '\n' (no '\r'), the document's last paragraph without
    // one. Table cells of a row are separated by '\t', a row ends a line. Empty when the bytes
    // are not RTF or hold nothing but blanks and line breaks.
    QString text;
    // The stretches that carry a background colour (a highlight), with their character format,
    // in text order and without overlap.
    HighlightRanges highlights;
};

// Never throws, never hangs: malformed input (truncated, unbalanced braces, bad escapes, binary
// garbage) gives the text that could be read. Only the body is read: headers, footers, footnotes,
// comments, hidden text, field instructions, pictures and objects are left out; fields give their
// stored result.
RtfContent readRtf(const QByteArray &rtf);

inline QString rtfToPlainText(const QByteArray &rtf)
{
    return readRtf(rtf).text;
}

} // namespace velmora
