/*
 * Makes a PDF's text layer the document's text and runs the letter recognition on it. When there
 * is no text it says why: in a message when the user asked, or in the status bar after clearing
 * the previous document when the PDF came alone.
 */
#include "pdf/pdf_identite.h"

#include "extraction/analyse.h"
#include "filing/historique.h"
#include "form/unit1.h"
#include "intake/chargement.h"
#include "support/clipboard.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

namespace {

QString unreadable(const QString &path)
{
    return QStringLiteral("Ce PDF ne peut pas être lu :\r\n\r\n") + QDir::toNativeSeparators(path);
}

const QString kNoText = QStringLiteral("Ce PDF ne contient pas de texte (document numérisé) : copiez l'identité "
                                       "depuis la fenêtre PDF ou saisissez-la.");

// Nothing of the letter shown before belongs to a PDF that cannot be read.
void forgetPreviousDocument(TForm1 &form)
{
    RAZ(form);
    form.JvRichEdit1.setText(QString());
    form.Memo_HPRIM.setText(QString());
    Historique_Build(form);
}

} // namespace

bool proposeIdentityFromPdf(TForm1 &form, const QString &path, PdfReading why)
{
    // No value means the PDF could not be read, while pages whose text is only blanks mean a scan;
    // each case gets its own reason.
    const std::optional<QStringList> pages = form.pdfTextReader().pageTexts(path);
    const QString text = pages ? pages->join(u'\n') : QString();
    if (text::trim(text).isEmpty()) {
        const QString reason = pages ? kNoText : unreadable(path);
        if (why == PdfReading::Asked) {
            form.dialogs().Msg_Info(reason);
        } else {
            forgetPreviousDocument(form);
            form.StatusBar1_Panel3.setText(reason);
        }
        return false;
    }
    RAZ(form);
    ChargeTexte(form, text, path);
    // Only a reading the user asked for forces the analysis when the automatic option is off; a
    // PDF alone is left as the loading leaves it.
    if (why == PdfReading::Asked && !form.chk_LMAuto.isChecked())
        LigneMAGIC_Analyse(form);
    return true;
}

void readIdentityFromPdf(TForm1 &form)
{
    if (form.FILE_PDF.isEmpty() || !QFileInfo(form.FILE_PDF).isFile()) {
        form.dialogs().Msg_Info(QStringLiteral("Pas de PDF disponible pour ce document"));
        return;
    }
    proposeIdentityFromPdf(form, form.FILE_PDF, PdfReading::Asked);
}

} // namespace velmora
