// Velmora — the desktop's clipboard and its PDF reader as the core sees them: the PDF
// select-and-copy mode reads what the user copied, and a PDF's text layer can be read for its
// identity. The desktop program gives real ones; the command line and most tests have neither.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // The clipboard's text as a whole; empty when it holds none.
    virtual QString text() = 0;
    virtual void clear() = 0;

    // A clipboard that is always empty: where no desktop is.
    static Clipboard &none();
};

class PdfTextReader
{
public:
    virtual ~PdfTextReader() = default;
    // The text of each page, lines separated by line breaks; nullopt when the file cannot be read
    // as a PDF. A scanned page has an empty text.
    virtual std::optional<QStringList> pageTexts(const QString &path) = 0;

    // A reader that can read no PDF.
    static PdfTextReader &none();
};

} // namespace velmora
