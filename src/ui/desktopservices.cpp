/*
 * Backs the core's clipboard with the system clipboard and reads a PDF's text layer page by page
 * through QtPdf.
 */
#include "ui/desktopservices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPdfDocument>

namespace velmora {

QString QtClipboard::text()
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

std::optional<QStringList> QtPdfTextReader::pageTexts(const QString &path)
{
    QPdfDocument document;
    // An empty path or any load error gives nullopt; a document with no pages gives an empty list.
    if (path.isEmpty() || document.load(path) != QPdfDocument::Error::None)
        return std::nullopt;
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.append(document.getAllText(page).text());
    document.close();
    return pages;
}

} // namespace velmora
