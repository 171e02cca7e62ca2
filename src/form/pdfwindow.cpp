/*
 * Drives the PDF window's fields without a widget. showPdf and offerPdf both set the caption and
 * the viewer path, and m_dismissed decides whether the window reappears. closedByUser sets the
 * flag and showPdf clears it.
 */
#include "form/pdfwindow.h"

namespace velmora {

PdfWindow::PdfWindow(QObject *parent)
    : QObject(parent)
    , Caption(QStringLiteral("Caption"))
    , Lbl_PAT(QStringLiteral("Lbl_PAT"))
    , viewerPath(QStringLiteral("WebBrowser1"))
    , visible(QStringLiteral("visible"))
{
    Caption.setText(QStringLiteral("PDF"));
    Lbl_PAT.setText(QStringLiteral("Nom du patient"));
    viewerPath.setText(blankPage());
}

void PdfWindow::showPdf(const QString &path)
{
    m_dismissed = false;
    offerPdf(path);
}

void PdfWindow::offerPdf(const QString &path)
{
    Caption.setText(path);
    viewerPath.setText(path);
    if (!m_dismissed)
        visible.setValue(true);
}

void PdfWindow::closedByUser()
{
    m_dismissed = true;
    close();
}

void PdfWindow::noPdf()
{
    // m_dismissed is left as it is, so a later offerPdf shows the window again unless the user had
    // closed it.
    visible.setValue(false);
    viewerPath.setText(blankPage());
    Caption.setText(QStringLiteral("Pas de PDF"));
    Lbl_PAT.setText(QStringLiteral("Pas de PDF disponible pour ce patient"));
}

void PdfWindow::blank()
{
    // Only the viewer path changes, and the caption still names the file.
    viewerPath.setText(blankPage());
}

void PdfWindow::close()
{
    visible.setValue(false);
    Q_EMIT closeRequested();
}

} // namespace velmora
