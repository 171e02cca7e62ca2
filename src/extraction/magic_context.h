// Velmora — what the magic-line search and analysis share: the rule texts as the patterns use
// them (D, M, R(c), P(p)), the document text T, the debug trace and the selection of a find.
#pragma once

#include <QString>

namespace velmora {

class Document;
class TForm1;

class MagicContext
{
public:
    explicit MagicContext(TForm1 &form);

    // The date rule, the capitals rule, the civility rule around `c`, the first-name rule around `p`.
    QString D() const;
    QString M() const;
    QString R(const QString &c) const;
    QString P(const QString &p) const;
    // The document text.
    QString T() const;

    // A debug entry, when the debug mode is on: the time, ":", then the lines given.
    void trace(const QString &l1, const QString &l2 = {}, const QString &l3 = {}, const QString &l4 = {}) const;

    TForm1 &f;
    const bool debug;
};

// "hh:mm:ss" of now, the start of every debug line.
QString debugTime(const TForm1 &form);

// Selects the line of a find: the first occurrence of `matched` from the start of the document
// (letter case ignored), extended to a whole line. The view keeps a paragraph break as the one
// character '\n', so a find that spans two lines is still found; the line taken is the first one
// the find writes on, past the line breaks a rule may take at its start. False when the text does
// not occur.
bool selectFindLine(Document &view, const QString &matched);
// The same when the first occurrence of `matched` is already known to be at `at` (-1: none).
bool selectFindLineAt(Document &view, const QString &matched, qsizetype at);

} // namespace velmora
