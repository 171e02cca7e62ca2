#include "filing/save.h"

#include "filing/apprentissage.h"
#include "filing/historique.h"
#include "filing/hprim.h"
#include "filing/journal.h"
#include "form/unit1.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/sndkey32.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

void processPendingEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The current document's path with another extension; the twin is looked up without regard to
// case, as every file name is. The usual spellings are tried before the folder is searched.
QString withExtension(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    const QString stem = withSeparator(info.path()) + info.completeBaseName();
    for (const QString &candidate : {extension, extension.toLower()}) {
        if (QFileInfo::exists(stem + candidate))
            return stem + candidate;
    }
    return resolvePathNoCase(stem + extension);
}

bool reportFailure(TForm1 &form, const QString &tag, const std::optional<QString> &failure)
{
    if (!failure)
        return false;
    form.dialogs().Erreur_Rapport(tag + *failure);
    return true;
}

} // namespace

QString shortTitleQuestionText(const QString &defaultTitle)
{
    return QStringLiteral("Vous devez donner un \"Titre Court\" à votre document permettant de le reconnaitre "
                          "facilement\r\n\r\nMnémonique\r\n\r\nChoisissez en un dans la liste ou créez en un "
                          "nouveau\r\n\r\nCLIQUEZ SUR \"ANNULER / Echappe\" POUR DONNER LE TITRE PAR DEFAUT = \"")
           + defaultTitle + QStringLiteral("\"\r\n\r\nIGNORE pour ignorer ma demande");
}

SaveResult file_SAVE(TForm1 &form)
{
    // 1. The viewer lets go of the PDF before it is moved.
    form.pdfWindow.blank();
    processPendingEvents();
    // 2.-3.
    Focus_RTF(form);
    HPRIM_BuildFileName(form);
    // 4.
    if (form.ENTETE.NOM.isEmpty() || form.ENTETE.PRENOM.isEmpty()) {
        form.dialogs().Msg_Type(QStringLiteral("Le NOM et le PRENOM doivent ***obligatoirement*** être renseignés"),
                                MsgKind::Warning);
        return {};
    }
    // 5.-6.
    SAUVE_NOM(form);
    SAUVE_PRENOM(form);
    Historique_Build(form);
    // 7.
    if (form.COMBO_TitreCourt.text().isEmpty()) {
        const QString title = form.ComboTITRE.text();
        const QString defaultTitle = title.isEmpty() ? QStringLiteral("DOC") : title.left(3);
        const auto answer = form.shortTitleQuestion ? form.shortTitleQuestion(form, shortTitleQuestionText(defaultTitle))
                                                    : TForm1::QuestionAnswer::Cancel;
        switch (answer) {
        case TForm1::QuestionAnswer::Cancel:
            form.COMBO_TitreCourt.setText(defaultTitle);
            break;
        case TForm1::QuestionAnswer::Yes:
            // The user picks or types a short title in the opened list, then saves again.
            requestFocus(form, form.COMBO_TitreCourt.objectName());
            SendKeys(form.shell(), form.dialogs(), QStringLiteral("%+{DOWN}"), false);
            return {};
        case TForm1::QuestionAnswer::Ignore:
            return {};
        }
    }
    // 8.
    return HPRIM_SAVE(form);
}

SaveResult HPRIM_SAVE(TForm1 &form)
{
    SaveResult result;
    // 1.-2.
    reportFailure(form, QStringLiteral("2153 \tHPRIM_BuildFileName.Execute; UNIT1 \r\n"),
                  guarded([&] { HPRIM_BuildFileName(form); }));
    reportFailure(form, QStringLiteral("2161 HistoriqueSave.Execute; UNIT1 \r\n"),
                  guarded([&] { HistoriqueSave(form); }));
    // 3.-4.
    form.DOSSIER.Patient = withSeparator(form.DOSSIER.Archives) + form.ENTETE.Patient + u'/';
    reportFailure(form, QStringLiteral("2172: Createdir(DOSSIER.Patient);  UNIT1 \r\n"),
                  guarded([&] { Dossier_Creer(form.dialogs(), form.DOSSIER.Patient); }));
    // 5. A file that cannot be written stops the sequence as a cancelled dialog does: the
    // document must not leave the working folder without reaching the records software.
    if (form.LED_HPR.isLit()) {
        bool written = false;
        const auto failure = guarded([&] { written = Sauve_HPR(form, &result.hprimPath); });
        form.cycle.lastHprimPath = result.hprimPath;
        if (failure) {
            form.dialogs().Erreur_Rapport(
                QStringLiteral("2300   \"if not Sauve_HPR then\"  UNIT1 \r\n") + *failure
                + QStringLiteral("\r\n\r\nClassement interrompu : le document reste dans le dossier de travail."));
            return {};
        }
        if (!written)
            return {};
    }
    // 6.-7.
    reportFailure(form, QStringLiteral("2309   \"Sauve_RTF;\"  UNIT1 \r\n"), guarded([&] { Sauve_RTF(form); }));
    reportFailure(form, QStringLiteral("2310 \"Sauve_PDF;\"  UNIT1 \r\n"), guarded([&] { Sauve_PDF(form); }));
    // 8.
    Journal_Ecrire(form);
    result.filed = true;
    // 9.
    const QString document = form.JvFileListBox1.currentPath();
    reportFailure(form, QStringLiteral("2330 : \"DELETE_FileListBox_Filename.Execute;\" :  UNIT1 \r\n"), guarded([&] {
                      form.JvFileListBox1.setTag(form.JvFileListBox1.currentIndex());
                      DELETE_FileListBox_Filename(form);
                  }));
    if (!document.isEmpty() && QFileInfo::exists(document))
        form.cycle.filedNotRemoved.insert(document);
    return result;
}

void DELETE_FileListBox_Filename(TForm1 &form)
{
    const QString path = form.JvFileListBox1.currentPath();
    // Without a current entry there is nothing to delete (the list's folder is not a document).
    if (path.isEmpty())
        return;
    if (Fichier_Corbeille(form.shell(), path))
        form.cycle.filedNotRemoved.remove(path);
    else
        form.dialogs().Msg_Avertissement(QStringLiteral("Echec destruction\r\n\r\n") + path);
}

void Sauve_RTF(TForm1 &form)
{
    if (!form.chk_SaveRTF.isChecked())
        return;
    const QString source = form.JvFileListBox1.currentPath();
    const QString target = form.DOSSIER.Patient + form.ENTETE.Filename + QStringLiteral(".RTF");
    if (!Fichier_Copier(source, target))
        form.dialogs().Msg_Avertissement(QStringLiteral("1614 Erreur de copie RTF\r\n\r\n") + source
                                         + QStringLiteral("\r\n") + target);
}

void Sauve_PDF(TForm1 &form)
{
    Dialogs &dialogs = form.dialogs();
    const QString document = form.JvFileListBox1.currentPath();
    const QString source = withExtension(document, QStringLiteral(".PDF"));
    QString target;
    if (!document.isEmpty() && QFileInfo(source).isFile()) {
        target = form.DOSSIER.Patient + form.ENTETE.PDF + QStringLiteral(".PDF");
        if (QFileInfo::exists(resolvePathNoCase(target)))
            target = Fichier_NomUnique(target);
        if (!Fichier_Copier(source, target)) {
            dialogs.Msg_Avertissement(QStringLiteral("3070 Erreur de copie PDF\r\n\r\n") + source
                                      + QStringLiteral("\r\n") + target);
        } else if (!Fichier_Corbeille(form.shell(), source)) {
            dialogs.Msg_Plain(QStringLiteral("3064 : Erreur en destruction du PDF source\r\n\r\n") + source);
        }
    } else {
        const QString missingNotice = QStringLiteral("Le PDF n'existe pas pour ce document!");
        if (form.chk_SaveRTF.isChecked() || !form.chk_RTF_Demander.isChecked()) {
            dialogs.Notice_Tray(missingNotice, source);
        } else if (dialogs.Msg_Confirme(QStringLiteral("Le PDF n'existe pas pour ce document RTF !\r\n\r\n") + source
                                            + QStringLiteral("\r\n\r\nVoulez vous enregistrer le RTF à sa place ?"),
                                        MsgKind::Confirmation)) {
            target = form.DOSSIER.Patient + form.ENTETE.PDF + QStringLiteral(".RTF");
            if (!Fichier_Copier(document, target))
                dialogs.Msg_Avertissement(QStringLiteral("1614 Erreur de copie RTF\r\n\r\n") + document
                                          + QStringLiteral("\r\n") + target);
        } else {
            dialogs.Notice_Tray(missingNotice, source);
        }
    }
    if (form.chk_OpenPATIENT.isChecked())
        Shell_OuvrirDossier(form.shell(), form.DOSSIER.Patient);
    form.ListBox_PDF.insert(0, target);
}

void btn_saveCaption(TForm1 &form)
{
    // While a letter is read and analysed, the caption says so; then it names the patient.
    if (form.identity.isBusy()) {
        form.btn_SAVE_Bold.setValue(false);
        form.btn_SAVE.setText(QStringLiteral("Préparation, mise en forme, extraction, patientez ..."));
        return;
    }
    if (form.COMBONOM.text().isEmpty() && form.COMBO_PRENOM.text().isEmpty()) {
        form.btn_SAVE_Bold.setValue(false);
        form.btn_SAVE.setText(QStringLiteral("Enregistrer HPR (CTRL+ENTREE)"));
        return;
    }
    form.btn_SAVE.setText(QStringLiteral("Enregistrer pour :\r\n") + form.COMBONOM.text() + u' '
                          + form.COMBO_PRENOM.text() + QStringLiteral("\r\n") + form.lbl_AGe.text()
                          + QStringLiteral(" => ") + form.COMBO_TitreCourt.text());
    form.btn_SAVE_Bold.setValue(true);
}

void Crerledossierpatient1(TForm1 &form)
{
    Dialogs &dialogs = form.dialogs();
    if (form.ENTETE.Patient.isEmpty()) {
        dialogs.Msg_Type(QStringLiteral("Le patient n'est pas défini !\r\n\r\nImpossible de créer son dossier sans son nom"),
                         MsgKind::Warning);
        return;
    }
    form.DOSSIER.Patient = withSeparator(form.DOSSIER.Archives) + form.ENTETE.Patient + u'/';
    if (!dialogs.Msg_Confirme(QStringLiteral("Créer ce dossier ?\r\n\r\n\"") + form.ENTETE.Patient + u'"',
                              MsgKind::Confirmation))
        return;
    if (Dossier_Creer(dialogs, form.DOSSIER.Patient))
        dialogs.Msg_Info(QStringLiteral("Dossier créé"));
    else
        dialogs.Msg_Avertissement(QStringLiteral("Echec"));
}

void CopiersurleBureau1(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    const QString desktop = Dossier_Bureau(form.shell());
    for (int row = 0; row < list.count(); ++row) {
        if (!list.isSelected(row))
            continue;
        const QString target = desktop + list.name(row);
        // Never over a file of the desktop; failures are not reported.
        if (!desktop.isEmpty() && !QFileInfo::exists(target))
            QFile::copy(list.path(row), target);
        list.setSelected(row, false);
    }
}

} // namespace velmora
