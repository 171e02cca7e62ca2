// Velmora — the desktop's clipboard and PDF reader for the core: QClipboard and QtPdf.
#pragma once

#include "support/clipboard.h"

namespace velmora {

// The system clipboard, as the user's copy command fills it.
class QtClipboard : public Clipboard
{
public:
    QString text() override;
    void clear() override;
};

// The text layer of a PDF, page by page, as QtPdf reads it; a document of its own, apart from the
// one the PDF window shows.
class QtPdfTextReader : public PdfTextReader
{
public:
    std::optional<QStringList> pageTexts(const QString &path) override;
};

} // namespace velmora
