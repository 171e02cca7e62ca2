#include "support/clipboard.h"

namespace velmora {

namespace {

class NoClipboard : public Clipboard
{
public:
    QString text() override { return {}; }
    void clear() override {}
};

class NoPdfTextReader : public PdfTextReader
{
public:
    std::optional<QStringList> pageTexts(const QString &) override { return std::nullopt; }
};

} // namespace

Clipboard &Clipboard::none()
{
    static NoClipboard clipboard;
    return clipboard;
}

PdfTextReader &PdfTextReader::none()
{
    static NoPdfTextReader reader;
    return reader;
}

} // namespace velmora
