/*
 * Binds the PDF commands to their names in the form's action table. It also wires the one-second
 * clipboard polling and the reading of a PDF shown without its letter.
 */
#include "pdf/pdf_actions.h"

#include "form/unit1.h"
#include "pdf/pdf_identite.h"
#include "pdf/pdf_mode.h"
#include "pdf/pdf_save.h"

namespace velmora {

void registerPdfActions(TForm1 &form)
{
    const auto add = [&form](const char16_t *name, TForm1::Action action) {
        form.addAction(QString::fromUtf16(name), std::move(action));
    };
    add(u"Form_PDF.FormActivate", Form_PDFActivate);
    add(u"Form_PDF.FormDeactivate", Form_PDFDeactivate);
    add(u"Timer1Timer", Timer1Timer);
    add(u"TRAITE_CLIPBRD_PDF", TRAITE_CLIPBRD_PDF);
    add(u"PDF_LigneMagic_ANALYSE", PDF_LigneMagic_ANALYSE);
    add(u"PDF_SAVE", PDF_SAVE);
    add(u"PDF_Open", PDF_Open);
    add(u"ListBox_PDFDblClick", ListBox_PDFDblClick);
    add(u"LireIdentitePDF1", readIdentityFromPdf);

    form.Timer1.setObjectName(QStringLiteral("Timer1"));
    // One polling tick per second. The timer is started by Form_PDFActivate and stopped by
    // Form_PDFDeactivate, or once a copy is treated; each timeout runs one Timer1Timer.
    form.Timer1.setInterval(1000);
    QObject::connect(&form.Timer1, &QTimer::timeout, &form, [&form] { Timer1Timer(form); });
    // A PDF that comes without its letter is read as the letter would have been.
    QObject::connect(&form, &TForm1::pdfDocumentShown, &form,
                     [&form](const QString &path) { proposeIdentityFromPdf(form, path, PdfReading::PdfAlone); });
}

} // namespace velmora
