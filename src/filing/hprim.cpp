/*
 * Builds the HPRIM header and file names from the identity fields and writes the HPRIM file.
 * HPRIM_BuildFileName copies the fields into ENTETE, derives the patient folder, file and PDF
 * names, and fills the numbered header lines. chooseHprimTarget then picks the destination, either
 * straight in the HPRIM folder with a counter against names already taken or through a save
 * dialog, and Sauve_HPR writes the header lines followed by the body, joined with CRLF in
 * Windows-1252. The other commands toggle the HPRIM light and store the extension and the line-12
 * correspondent in the settings.
 */
#include "filing/hprim.h"

#include "form/unit1.h"
#include "filing/safe_name.h"
#include "recognition/tk32_dates.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QFileInfo>

namespace velmora {

namespace {

const QString kFichiers = QStringLiteral("FICHIERS");

// Turns dd/mm/yyyy into dd-mm-yyyy, since '/' is a path separator.
QString dashed(const QString &date)
{
    QString out = date;
    return out.replace(u'/', u'-');
}

// Checks existence after resolving the path's letter case, so a name that differs only in case
// counts as taken.
bool existsNoCase(const QString &path)
{
    return QFileInfo::exists(resolvePathNoCase(path));
}

} // namespace

HprimNames buildHprimNames(const QString &nom, const QString &prenom, const QString &ddn, const QString &date,
                           const QString &labo)
{
    const QString ddnDashed = dashed(ddn);
    const QString dateDashed = dashed(date);
    HprimNames names;
    // DUPONT, MARIE, 01/02/1960 give «DUPONT MARIE 01-02-1960»; with an empty birth date the
    // trailing blank is trimmed away, which is how identityFacts gets the prefix without a date.
    names.patient = safeFileName(text::trim(QStringLiteral("%1 %2 %3").arg(nom, prenom, ddnDashed)));
    names.filename =
        safeFileName(text::trim(QStringLiteral("%1 %2 (%3) %4 [%5]").arg(nom, prenom, ddnDashed, labo, dateDashed)));
    names.pdf = safeFileName(
        text::trim(QStringLiteral("%1 %2 [%3 %4 %5]").arg(DATE_Inverse(dateDashed, QStringLiteral("-")), labo, nom, prenom, ddnDashed)));
    return names;
}

QString dateFieldValue(const QString &fieldText)
{
    // A text beginning with a blank counts as no date, like an empty one.
    if (fieldText.isEmpty() || fieldText.front() == u' ')
        return {};
    return fieldText;
}

QByteArray hprimFileBytes(const QStringList &header, const QStringList &body)
{
    return text::toWindows1252(text::joinCrLf(header + body));
}

void HPRIM_BuildFileName(TForm1 &form)
{
    // Any failure inside the block is caught and shown in one error report instead of leaving the
    // function.
    const auto failure = guarded([&] {
        form.PANEL_ENTETEHPRIM_Caption.setText(QStringLiteral("[Entête HPRIM ] => DOSSIER : ") + form.DOSSIER.Hprim);
        THprim &e = form.ENTETE;
        e.NOM = form.COMBONOM.text();
        e.PRENOM = form.COMBO_PRENOM.text();
        e.DDN = dateFieldValue(form.DDN.text());
        e.DATE = dateFieldValue(form.DATE.text());
        e.LABO = form.COMBO_TitreCourt.text();
        const HprimNames names = buildHprimNames(e.NOM, e.PRENOM, e.DDN, e.DATE, e.LABO);
        e.Patient = names.patient;
        e.Filename = names.filename;
        e.PDF = names.pdf;

        HprimHeader &header = form.Listbox_HPRIM;
        header.setLine(1, e.LABO);
        header.setLine(2, e.NOM);
        header.setLine(3, e.PRENOM);
        header.setLine(7, e.DDN);
        header.setLine(10, e.DATE);
        header.setLine(11, form.ComboTITRE.text());
        header.setLine(12, e.CORRES);
        // Only the surname, first name and two date lines get a check mark, each one when it is
        // not empty.
        for (const int number : {2, 3, 7, 10})
            header.setChecked(number, !header.line(number).isEmpty());

        form.PANEL_DOC.setText(e.Filename);
        // The PDF window's label changes only when FILE_PDF names an existing file; its caption
        // follows FILE_PDF in every case.
        if (!form.FILE_PDF.isEmpty() && QFileInfo::exists(form.FILE_PDF))
            form.pdfWindow.Lbl_PAT.setText(e.Filename);
        form.pdfWindow.Caption.setText(form.FILE_PDF);
    });
    if (failure)
        form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1 : 2980 : RAZ .EXECUTE\r\n\r\n") + *failure);
}

bool hprimDirectMode(const TForm1 &form)
{
    // Direct mode: the confirmation box is off, and the HPRIM folder is set and exists.
    return !form.chk_ConfirmHprim_FileSave.isChecked() && !form.DOSSIER.Hprim.isEmpty()
           && QFileInfo(form.DOSSIER.Hprim).isDir();
}

QByteArray hprimFileOf(const TForm1 &form)
{
    return hprimFileBytes(form.Listbox_HPRIM.lines(), form.Memo_HPRIM.lines());
}

std::optional<HprimTarget> chooseHprimTarget(TForm1 &form)
{
    THprim &e = form.ENTETE;
    // The folder is kept as the user chose it, with or without a final separator.
    const QString folder = withSeparator(form.DOSSIER.Hprim);
    if (hprimDirectMode(form)) {
        QString path = folder + e.Filename + u'.' + e.Ext;
        if (existsNoCase(path)) {
            // The counter stays in ENTETE.Filename so that the RTF copy gets the same name.
            int n = 1;
            // Counts up from 1 until a name is free: with «X.HPR» and «X(1).HPR» taken, the name
            // becomes «X(2)».
            while (existsNoCase(folder + e.Filename + QStringLiteral("(%1).").arg(n) + e.Ext))
                ++n;
            e.Filename += QStringLiteral("(%1)").arg(n);
            path = folder + e.Filename + u'.' + e.Ext;
        }
        // Both flags are false in direct mode; Sauve_HPR reads fromDialog to decide whether to
        // open the folder.
        return HprimTarget{path, false, false};
    }
    QString proposed = folder + e.Filename + u'.' + e.Ext;
    if (existsNoCase(proposed))
        proposed = Fichier_NomUnique(proposed);
    QString path = form.dialogs().chooseSaveFile(QStringLiteral("CONFIRMEZ/MODIFIEZ LE DOSSIER HPRIM !!!"), proposed,
                                                 QStringLiteral("HPRIM (*.HPR);;TEXTE (*.TXT);;Tous (*.*)"));
    // An empty path is a cancel: a warning is shown and nothing is returned, so Sauve_HPR writes
    // no file.
    if (path.isEmpty()) {
        form.dialogs().Msg_Type(QStringLiteral("Enregistrement Hprim Annulé"), MsgKind::Warning);
        return std::nullopt;
    }
    // The dialog's default extension, for a name typed without one.
    if (QFileInfo(path).suffix().isEmpty() && !path.endsWith(u'.'))
        path += u'.' + e.Ext;
    const QString chosenFolder = withSeparator(QFileInfo(path).path());
    // Compared with the stored folder as it stands, so a stored folder without a final separator
    // is replaced by the same folder with one, and saved as CHEMIN_HPRIM.
    if (chosenFolder != form.DOSSIER.Hprim) {
        form.DOSSIER.Hprim = text::trim(chosenFolder);
        Ini_WriteString(kFichiers, QStringLiteral("CHEMIN_HPRIM"), form.DOSSIER.Hprim, form.FICHIER_INI);
    }
    // The dialog asked before replacing a file.
    return HprimTarget{path, true, true};
}

bool Sauve_HPR(TForm1 &form, QString *writtenPath)
{
    const std::optional<HprimTarget> target = chooseHprimTarget(form);
    if (!target)
        return false;
    // The header lines and the body are written in one writeFileAtomic call; the folder is opened
    // only after a dialog choice with the option checked.
    writeFileAtomic(target->path, hprimFileOf(form));
    if (target->fromDialog && form.chk_OpenHPRIM.isChecked())
        Shell_OuvrirDossier(form.shell(), form.DOSSIER.Hprim);
    if (writtenPath)
        *writtenPath = target->path;
    return true;
}

void HPRIM_Activer(TForm1 &form, bool enabled)
{
    form.LED_HPR.setLit(enabled);
    form.LED_HPR_Hint.setText(enabled ? QStringLiteral("0 = Enregistrement HPRIM Activé !")
                                      : QStringLiteral("1 = Enregistrement HPRIM désactivé !"));
}

void LED_HPRClick(TForm1 &form)
{
    HPRIM_Activer(form, !form.LED_HPR.isLit());
}

void ChangerlextensiondesfichiersHPRIMHPR1(TForm1 &form)
{
    QString value = form.ENTETE.Ext;
    // A cancelled prompt keeps the extension; a confirmed one is used for later names and saved as
    // HPRIM_EXT.
    if (!form.dialogs().Saisie_Simple(QStringLiteral("SAISIE"), QStringLiteral("Nouvelle extension :"), value))
        return;
    form.ENTETE.Ext = value;
    Ini_WriteString(kFichiers, QStringLiteral("HPRIM_EXT"), value, form.FICHIER_INI);
}

void SaisieMEdL12(TForm1 &form)
{
    QString value = form.ENTETE.CORRES;
    if (!form.dialogs().Saisie_Simple(QStringLiteral("CORRESPONDANT"),
                                      QStringLiteral("Modifier le nom du correspondant\r\n"
                                                     "qui doit appraitre sur la ligne 12 de l'entête HPRIM"),
                                      value))
        return;
    Ini_WriteString(kFichiers, QStringLiteral("LIGNE12"), value, form.FICHIER_INI);
    form.ENTETE.CORRES = value;
    form.Listbox_HPRIM.setLine(12, value);
}

} // namespace velmora
