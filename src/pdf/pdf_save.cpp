/*
 * Asks the identity of a patient and builds the folder and file names from it with pdfSaveNames.
 * Once the user confirms, it copies the document's PDF into the patient folder under the archives
 * and sends the original to the recycle bin. PDF_SAVE sets DOSSIER.Patient before the
 * confirmation, so the folder of the patient just prepared can be opened even when the user
 * declines.
 */
#include "pdf/pdf_save.h"

#include "filing/safe_name.h"
#include "form/unit1.h"
#include "lists/tk32_listes.h"
#include "support/clock.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"

#include <QFileInfo>

namespace velmora {

namespace {

// The document's PDF: its path with the extension ".PDF", found without regard to case.
QString pdfOf(const QString &document)
{
    if (document.isEmpty())
        return {};
    const QFileInfo info(document);
    const QString stem = withSeparator(info.path()) + info.completeBaseName();
    // The two usual spellings are tried first; only then is the path resolved without regard to
    // letter case.
    for (const QString &extension : {QStringLiteral(".PDF"), QStringLiteral(".pdf")}) {
        if (QFileInfo::exists(stem + extension))
            return stem + extension;
    }
    return resolvePathNoCase(stem + QStringLiteral(".PDF"));
}

} // namespace

PdfSaveNames pdfSaveNames(const QString &nom, const QString &prenom, const QString &ddn, const QString &examen,
                          const QString &today)
{
    PdfSaveNames names;
    // Trimmed: a name ending with a blank is refused by the practices' Windows shares, and the
    // HPRIM filing puts the same patient without birth date into "NOM Prénom".
    names.folder = safeFileName(text::trim(QStringLiteral("%1 %2 %3").arg(nom, prenom, ddn)));
    // Example: "DUPONT", "Marie", no birth date and "ECHO" give the folder "DUPONT Marie" and the
    // file "DUPONT Marie () [ECHO] jj-mm-aaaa.PDF".
    names.file = safeFileName(QStringLiteral("%1 %2 (%3) [%4] %5.PDF").arg(nom, prenom, ddn, examen, today));
    return names;
}

void PDF_SAVE(TForm1 &form)
{
    Dialogs &dialogs = form.dialogs();
    // 1.-2.
    QString nom;
    // Cancelling the surname or the first name stops everything; cancelling the birth date or the
    // examination only leaves it empty.
    if (!dialogs.Saisie_Simple(QStringLiteral("NOM DU PATIENT"), QStringLiteral("NOM"), nom))
        return;
    nom = text::upperAZ(nom);
    QString prenom;
    if (!dialogs.Saisie_Simple(QStringLiteral("PRENOM DU PATIENT \"") + nom + u'"', QStringLiteral("Prénom"), prenom))
        return;
    prenom = Str_CAPITALIZE(prenom);
    // A PDF filed under no name would land in the archives folder itself.
    if (text::trim(nom).isEmpty() || text::trim(prenom).isEmpty()) {
        dialogs.Msg_Type(QStringLiteral("Le NOM et le PRENOM doivent ***obligatoirement*** être renseignés"),
                         MsgKind::Warning);
        return;
    }
    // 3.-4.
    QString ddn;
    if (!dialogs.Saisie_Simple(QStringLiteral("Connaissez vous sa Date de Naissance ?"), QStringLiteral("jj mm aaaa"),
                               ddn))
        ddn.clear();
    // Each space, dot or slash becomes a dash and the text between separators is kept, so "jj
    // mm.aaaa" gives "jj-mm-aaaa".
    if (const auto failure = guarded([&] {
            const Regex separators(QStringLiteral("[ ./]"));
            QString dashed;
            qsizetype from = 0;
            for (const RegexMatch &m : separators.matchAll(ddn)) {
                dashed += ddn.mid(from, m.capturedStart() - from) + u'-';
                from = m.capturedEnd();
            }
            ddn = dashed + ddn.mid(from);
        })) {
        dialogs.Erreur_Rapport(QStringLiteral("2940\r\nTregex.Match\r\n") + *failure);
    }
    QString examen;
    if (!dialogs.Saisie_Simple(QStringLiteral("De quel type d'examen s'agit il ?"), QStringLiteral("EXAMEN"), examen))
        examen.clear();

    // 5.
    const QString source = pdfOf(form.JvFileListBox1.currentPath());
    // With no PDF beside the current document nothing is filed, but step 6 still opens the folder
    // of the patient prepared before.
    if (!source.isEmpty() && QFileInfo(source).isFile()) {
        const QString today = form.clock().today().toString(QStringLiteral("dd/MM/yyyy")).replace(u'/', u'-');
        const PdfSaveNames names = pdfSaveNames(nom, prenom, ddn, examen, today);
        // Set before the confirmation: declining still leaves this patient as the last one
        // prepared.
        form.DOSSIER.Patient = withSeparator(form.DOSSIER.Archives) + names.folder + u'/';
        const QString target = form.DOSSIER.Patient + names.file;
        if (dialogs.Msg_Confirme(QStringLiteral("ENREGISTRER LE PDF :\r\n\r\n") + source
                                     + QStringLiteral("\r\n\r\nDANS :\r\n\r\n") + target,
                                 MsgKind::Confirmation)) {
            Dossier_Creer(dialogs, form.DOSSIER.Patient);
            // On a failed copy the original stays in place; only a successful copy sends it to the
            // recycle bin.
            if (!Fichier_Copier(source, target)) {
                dialogs.Msg_Avertissement(QStringLiteral("TForm1.PDF_SAVEExecute 2150 : Erreur de copie du PDF\r\n\r\n")
                                          + source + QStringLiteral("\r\n") + target);
            } else {
                // The viewer lets go of the file before it moves.
                if (form.pdfWindow.viewerPath.text() == source)
                    form.pdfWindow.blank();
                if (!Fichier_Corbeille(form.shell(), source))
                    dialogs.Msg_Avertissement(QStringLiteral("Erreur recycle"));
            }
        }
    }
    // 6. Filed or not, the folder of the last patient prepared.
    if (form.chk_OpenPATIENT.isChecked() && !form.DOSSIER.Patient.isEmpty())
        Shell_OuvrirDossier(form.shell(), form.DOSSIER.Patient);
}

} // namespace velmora
