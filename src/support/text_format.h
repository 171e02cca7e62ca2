// Velmora — character format of a highlighted stretch of the document text.
#pragma once

#include <QList>
#include <QString>

namespace velmora {

// Colours are Windows colour integers: red in bits 0-7, green 8-15, blue 16-23. A value outside
// 0..0xFFFFFF (kAutoColor, or a system colour) means the view's own colour.
constexpr int kAutoColor = -1;

inline bool isRgbColor(int color)
{
    return color >= 0 && color <= 0xFFFFFF;
}

struct HighlightFormat
{
    QString fontName; // empty: the view's font
    int size = 0;     // points; 0: the view's size
    int color = kAutoColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int backColor = kAutoColor;

    friend bool operator==(const HighlightFormat &, const HighlightFormat &) = default;
};

// A stretch [start, start + length) of the plain text, in QString indices.
struct HighlightRange
{
    qsizetype start = 0;
    qsizetype length = 0;
    HighlightFormat format;

    qsizetype end() const { return start + length; }
    friend bool operator==(const HighlightRange &, const HighlightRange &) = default;
};

using HighlightRanges = QList<HighlightRange>;

} // namespace velmora
