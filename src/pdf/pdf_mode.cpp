/*
 * Polls the clipboard once a second while the PDF window is active and turns each copied text into
 * identity fields. A line of several words goes through the magic line styling, splitting and
 * PDF_LigneMagic_ANALYSE, which takes surname, first name and birth date by the rules of the
 * settings. A single piece fills the first empty box of surname and first name. Treating a copy
 * stops the polling; Form_PDFActivate empties the clipboard and starts it again.
 */
#include "pdf/pdf_mode.h"

#include "extraction/lignemagique.h"
#include "filing/historique.h"
#include "filing/save.h"
#include "form/unit1.h"
#include "support/clipboard.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"

#include <QFileInfo>

namespace velmora {

namespace {

// The bar runs from 1 up to this value, then starts again from 1 in the other direction.
constexpr int kBarMaximum = 100;

// The first match of `pattern` (letter case significant) in `subject`; a rule that fails is
// reported with `tag` and gives nothing.
QString firstMatch(TForm1 &form, const QString &pattern, const QString &subject, const QString &tag)
{
    QString found;
    if (const auto failure = guarded([&] { found = Regex(pattern).match(subject).captured(); }))
        form.dialogs().Erreur_Rapport(tag + *failure);
    return found;
}

} // namespace

void Form_PDFActivate(TForm1 &form)
{
    form.Timer1.start();
    form.JvGradientProgressBar1_Visible.setValue(true);
    form.clipboard().clear();
}

void Form_PDFDeactivate(TForm1 &form)
{
    form.Timer1.stop();
    form.JvGradientProgressBar1_Visible.setValue(false);
}

void Timer1Timer(TForm1 &form)
{
    const auto failure = guarded([&] {
        // Example: at tag 100 the bar shows 100; the next tick makes 101, so the tag returns to 1
        // and the bar's direction flips.
        if (++form.JvGradientProgressBar1_Tag <= kBarMaximum) {
            form.JvGradientProgressBar1.setValue(form.JvGradientProgressBar1_Tag);
        } else {
            form.JvGradientProgressBar1_Tag = 1;
            form.JvGradientProgressBar1.setValue(1);
            form.JvGradientProgressBar1_Inverted.setValue(!form.JvGradientProgressBar1_Inverted.value());
        }
        // Nothing copied yet: the bar keeps moving and the polling goes on.
        if (form.clipboard().text().isEmpty())
            return;
        TRAITE_CLIPBRD_PDF(form);
        btn_saveCaption(form);
    });
    if (failure)
        form.dialogs().Erreur_Rapport(QStringLiteral("unit1:5180: Timer1 :\r\n\r\n") + *failure);
}

void TRAITE_CLIPBRD_PDF(TForm1 &form)
{
    const QString copied = form.clipboard().text();
    form.StatusBar1_Panel3.setText(copied);
    const QString s = text::trim(copied);
    // The clipboard still holds the copy, so the polling stops here to take it once; it restarts
    // when the PDF window is activated again.
    form.Timer1.stop();
    // One line of at least two pieces is an identity line; several lines are not.
    if (Regex(QStringLiteral("^.+\\s.+$")).matches(s)) {
        form.Magic.line = s;
        LigneMagic_STYLE(form);
        LigneMagic_SPLIT(form);
        PDF_LigneMagic_ANALYSE(form);
        return;
    }
    if (form.COMBONOM.text().isEmpty())
        form.COMBONOM.setText(s);
    else if (form.COMBO_PRENOM.text().isEmpty())
        form.COMBO_PRENOM.setText(s);
    Historique_Build(form);
}

void PDF_LigneMagic_ANALYSE(TForm1 &form)
{
    // The line is rebuilt from the words with single spaces, the form the surname rule is tried
    // on.
    const QStringList words = form.MAGIC_LINE.entries();
    form.Magic.line = words.join(u' ');
    // The words one per line: a first name or a date is sought in one word, never across two.
    const QString lines = words.join(QStringLiteral("\r\n"));

    const QString nom = firstMatch(form, form.EDIT_REGEXMAJ.text(), form.Magic.line,
                                   QStringLiteral("2874\r\nTregex.Match\r\n"));
    if (!nom.isEmpty()) {
        form.Identite.NOM = nom;
        form.COMBONOM.setText(nom);
        requestFocus(form, form.COMBO_PRENOM.objectName());
    }

    // Each first-name rule is tried in list order. The first that matches wins and moves the focus
    // to the birth date, while a rule that does not compile is reported and skipped.
    for (const QString &entry : form.LISTE_Prenoms.entries()) {
        QString prenom;
        if (const auto failure = guarded([&] { prenom = Regex(entry).match(lines).captured(); })) {
            form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1 : 3094\r\n") + *failure);
            continue;
        }
        if (!prenom.isEmpty()) {
            form.Identite.PRENOM = prenom;
            form.COMBO_PRENOM.setText(prenom);
            requestFocus(form, form.DDN.objectName());
            break;
        }
    }

    const QString ddn =
        firstMatch(form, form.EDIT_REGEXDATE.text(), lines, QStringLiteral("2900\r\nTregex.Match\r\n"));
    // Fields are written only when something is found, so a value from before stays when a rule
    // finds nothing.
    if (!ddn.isEmpty()) {
        form.Identite.DDN = ddn;
        form.DDN.setText(ddn);
    }
}

void PDF_Open(TForm1 &form)
{
    if (!form.FILE_PDF.isEmpty() && QFileInfo(form.FILE_PDF).isFile())
        Shell_Ouvrir(form.shell(), form.FILE_PDF);
    else
        form.dialogs().Msg_Info(QStringLiteral("Pas de _FILE_PDF disponible pour ce document"));
}

void ListBox_PDFDblClick(TForm1 &form)
{
    if (form.ListBox_PDF.currentIndex() < 0)
        return;
    form.dialogs().Erreur_Rapport(form.ListBox_PDF.currentText());
    // The folder of the last patient prepared, whichever entry was clicked.
    if (!form.DOSSIER.Patient.isEmpty())
        Shell_OuvrirDossier(form.shell(), form.DOSSIER.Patient);
}

} // namespace velmora
