/*
 * Files the current letter. file_SAVE checks that a letter is loaded and that the folders accept
 * files, makes sure the surname, first name and short title are set, then hands over to
 * HPRIM_SAVE. HPRIM_SAVE settles any interrupted filing and refuses a letter already filed unless
 * the user confirms. It then builds a FilingPlan of every target (HPRIM file, RTF and PDF copies,
 * journal files), with every question asked before anything is written. The FilingTransaction
 * prepares and commits that plan; then the letter is removed with Fichier_Corbeille and the
 * transaction is published. Any failure before the removal rolls back and leaves the letter in the
 * working folder.
 */
#include "filing/save.h"

#include "filing/apprentissage.h"
#include "filing/historique.h"
#include "filing/hprim.h"
#include "filing/journal.h"
#include "filing/transaction.h"
#include "form/unit1.h"
#include "support/clock.h"
#include "support/durable_file.h"
#include "support/errors.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/sndkey32.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"
#include "support/tk32_ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

void processPendingEvents()
{
    // The instance check lets this run without a Qt application. Processing events here lets the
    // blanked viewer release the PDF before the later steps.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The current document's path with another extension; the twin is looked up without regard to
// case, as every file name is. The usual spellings are tried before the folder is searched.
QString withExtension(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    // completeBaseName keeps every dot but the last, so "a.b.rtf" gives the stem "a.b". The given
    // spelling and its lower-case form are tried before resolvePathNoCase searches the folder.
    const QString stem = withSeparator(info.path()) + info.completeBaseName();
    for (const QString &candidate : {extension, extension.toLower()}) {
        if (QFileInfo::exists(stem + candidate))
            return stem + candidate;
    }
    return resolvePathNoCase(stem + extension);
}

// Appended to every message about a letter that stays, but not to the failure text stored in the
// result.
const QString kStays = QStringLiteral("\r\n\r\nClassement interrompu : le document reste dans le dossier de travail.");
// A commit failure whose message starts with this tag is shown as an error report rather than a
// warning.
const QString kHprimTag = QStringLiteral("2300   \"if not Sauve_HPR then\"  UNIT1 \r\n");

bool reportFailure(TForm1 &form, const QString &tag, const std::optional<QString> &failure)
{
    // Returns whether a failure was reported; the callers ignore the result and carry on, so these
    // steps never stop a save.
    if (!failure)
        return false;
    form.dialogs().Erreur_Rapport(tag + *failure);
    return true;
}

// The letter stays where it is; the user is told why.
SaveResult stays(TForm1 &form, const QString &why, bool errorReport = false)
{
    if (errorReport)
        form.dialogs().Erreur_Rapport(why + kStays);
    else
        form.dialogs().Msg_Avertissement(why + kStays);
    // The result carries only the reason, without kStays; filed stays false.
    SaveResult result;
    result.failure = why;
    return result;
}

// A save files the letter the view holds, read whole, and still in the working folder: never the
// one before it (after the last letter was filed), nor one that did not load.
bool letterLoaded(const TForm1 &form)
{
    const QString current = form.JvFileListBox1.currentPath();
    // Comparing the entry with cycle.loadedLetter rejects a list entry that moved on after the
    // last filing, or whose load never finished; isFile rejects a file removed meanwhile.
    return !current.isEmpty() && current == form.cycle.loadedLetter && QFileInfo(current).isFile();
}

// The refresh timer waits while a save runs, its questions included.
struct SavingScope
{
    // The earlier flag is kept and restored, so HPRIM_SAVE's own scope, nested inside file_SAVE's,
    // does not clear the flag before file_SAVE ends.
    explicit SavingScope(TForm1 &form) : m_form(form), m_was(form.cycle.saving) { form.cycle.saving = true; }
    ~SavingScope() { m_form.cycle.saving = m_was; }
    SavingScope(const SavingScope &) = delete;
    SavingScope &operator=(const SavingScope &) = delete;
    TForm1 &m_form;
    bool m_was;
};

QString folderProblem(const QString &what, const QString &folder)
{
    QString why;
    // Empty when folderAcceptsFiles succeeds; otherwise a sentence that names the folder in native
    // form and gives the reason it returned.
    if (folderAcceptsFiles(folder, &why))
        return {};
    return QStringLiteral("%1 %2 ne peut pas recevoir de fichiers : %3.").arg(what, QDir::toNativeSeparators(folder), why);
}

QString alreadyFiledQuestion(const QString &earlier)
{
    return QStringLiteral("Ce document a déjà été classé :\r\n\r\n") + earlier
           + QStringLiteral("\r\n\r\nLe classer une nouvelle fois ?");
}

} // namespace

QString shortTitleQuestionText(const QString &defaultTitle)
{
    return QStringLiteral("Vous devez donner un \"Titre Court\" à votre document permettant de le reconnaitre "
                          "facilement\r\n\r\nMnémonique\r\n\r\nChoisissez en un dans la liste ou créez en un "
                          "nouveau\r\n\r\nCLIQUEZ SUR \"ANNULER / Echappe\" POUR DONNER LE TITRE PAR DEFAUT = \"")
           + defaultTitle + QStringLiteral("\"\r\n\r\nIGNORE pour ignorer ma demande");
}

QString filingProblem(TForm1 &form)
{
    const TForm1::CycleState &cycle = form.cycle;
    // The first problem found wins, in this order: settings, then the working folder as the cycle
    // recorded it, then each folder the filing writes to. An empty result means every check
    // passed.
    if (!cycle.settingsProblem.isEmpty())
        return cycle.settingsProblem
               + QStringLiteral("\r\n\r\nCorrigez-le, puis choisissez « Recharger la configuration ».");
    if (!cycle.workingFolderProblem.isEmpty())
        return cycle.workingFolderProblem;
    const QString current = form.JvFileListBox1.currentPath();
    // With no current entry, the RTF folder is checked as the working folder.
    const QString working = current.isEmpty() ? form.DOSSIER.RTF : QFileInfo(current).path();
    // The letter leaves its folder, the journals go to the archives, the statistics and the
    // record of the filing to the application folder, the HPRIM file to its folder.
    QString problem = folderProblem(QStringLiteral("Le dossier de travail"), working);
    if (problem.isEmpty())
        problem = folderProblem(QStringLiteral("Le dossier des archives"), form.DOSSIER.Archives);
    if (problem.isEmpty())
        problem = folderProblem(QStringLiteral("Le dossier de l'application"), Prog_Folder());
    // The HPRIM folder is checked only when HPRIM is lit and confirmation is off; otherwise the
    // save dialog chooses the folder later.
    if (problem.isEmpty() && form.LED_HPR.isLit() && !form.chk_ConfirmHprim_FileSave.isChecked())
        problem = folderProblem(QStringLiteral("Le dossier HPRIM"), form.DOSSIER.Hprim);
    return problem;
}

SaveResult file_SAVE(TForm1 &form, SaveTrigger trigger)
{
    // Without a loaded letter, the save neither files nor reports anything and returns an empty
    // SaveResult.
    if (!letterLoaded(form))
        return {};
    const SavingScope saving(form);
    // The same check runs again in HPRIM_SAVE, which can also be reached without going through
    // this function.
    if (const QString problem = filingProblem(form); !problem.isEmpty())
        return stays(form, problem);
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
        // The default short title is the first three characters of the long title, so "Compte
        // rendu" gives "Com"; with no long title it is "DOC".
        const QString defaultTitle = title.isEmpty() ? QStringLiteral("DOC") : title.left(3);
        // Without a question handler the answer counts as Cancel, so the default title is set
        // silently and the save goes on.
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
            // Nothing is filed; the user's next save starts the sequence over.
            return {};
        case TForm1::QuestionAnswer::Ignore:
            return {};
        }
    }
    // 8.
    return HPRIM_SAVE(form, trigger);
}

SaveResult HPRIM_SAVE(TForm1 &form, SaveTrigger trigger)
{
    if (!letterLoaded(form))
        return {};
    const SavingScope saving(form);
    Dialogs &dialogs = form.dialogs();
    DocumentList &list = form.JvFileListBox1;
    const QString document = list.currentPath();

    // A filing that was interrupted is settled before another one begins.
    if (const auto recovery = recoverInterruptedFiling(form.shell())) {
        // A recovery that is still pending blocks this filing; a finished one is only reported,
        // and the filing continues.
        if (recovery->pending)
            return stays(form, recovery->text);
        dialogs.Msg_Info(recovery->text);
    }
    if (const QString problem = filingProblem(form); !problem.isEmpty())
        return stays(form, problem);

    // 1.-2.
    reportFailure(form, QStringLiteral("2153 \tHPRIM_BuildFileName.Execute; UNIT1 \r\n"),
                  guarded([&] { HPRIM_BuildFileName(form); }));
    reportFailure(form, QStringLiteral("2161 HistoriqueSave.Execute; UNIT1 \r\n"),
                  guarded([&] { HistoriqueSave(form); }));
    // 3.-4.
    form.DOSSIER.Patient = withSeparator(form.DOSSIER.Archives) + form.ENTETE.Patient + u'/';
    reportFailure(form, QStringLiteral("2172: Createdir(DOSSIER.Patient);  UNIT1 \r\n"),
                  guarded([&] { Dossier_Creer(dialogs, form.DOSSIER.Patient); }));

    // A letter already filed is filed again only when a person says so.
    FilingPlan plan;
    plan.document = document;
    try {
        // A letter whose fingerprint cannot be read stays where it is, before any question is
        // asked.
        plan.fingerprint = letterFingerprint(document);
    } catch (const VelmoraError &e) {
        return stays(form, e.message());
    }
    if (const std::optional<QString> earlier = filedLetter(plan.fingerprint)) {
        // Only a save started by the user can confirm filing again. Any other trigger refuses and
        // shows a tray notice naming the earlier filing.
        const bool again = trigger == SaveTrigger::User && dialogs.Msg_Confirme(alreadyFiledQuestion(*earlier), MsgKind::Warning);
        if (!again) {
            if (trigger != SaveTrigger::User)
                dialogs.Notice_Tray(QStringLiteral("Document déjà classé"), list.currentName() + QStringLiteral(" : ") + *earlier,
                                    MsgKind::Warning);
            SaveResult refused;
            // filed stays false and failure stays empty, so the caller can tell a refusal from an
            // error.
            refused.alreadyFiled = true;
            return refused;
        }
    }

    // 5. Where each file goes is settled, its questions asked, before anything is written.
    std::optional<HprimTarget> hprim;
    if (form.LED_HPR.isLit()) {
        bool cancelled = false;
        // guarded returns the error text when the dialog or the naming throws. The flag tells a
        // cancelled dialog apart from such a failure, which stays with the HPRIM tag and an error
        // report.
        if (const auto failure = guarded([&] {
                hprim = chooseHprimTarget(form);
                cancelled = !hprim;
            }))
            return stays(form, kHprimTag + *failure, true);
        if (cancelled)
            return {};
        // The bytes are taken from the current header view and HPRIM text; the target may replace
        // an existing file only when the dialog confirmed it.
        plan.targets.append({hprim->path, hprimFileOf(form), {}, hprim->replace, kHprimTag, {}});
    }
    // 6.-7.
    Sauve_RTF(form, plan);
    // The PDF step adds at most one target, so when the list grew its copy is the last entry.
    const qsizetype beforePdf = plan.targets.size();
    Sauve_PDF(form, plan);
    // The PDF step's copy (the PDF, or the RTF in its place), for the list of copies.
    const QString pdfCopy = plan.targets.size() > beforePdf ? plan.targets.last().target : QString();
    // 8.
    for (const JournalUpdate &update : journalUpdates(form))
        plan.targets.append({update.path, update.bytes, {}, true, {}, {}});
    // The ledger value combines the moment of filing, as dd/MM/yyyy hh:mm, with the HPRIM file
    // name.
    plan.ledgerValue = form.clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm")) + u' ' + form.ENTETE.Filename;

    FilingTransaction filing(plan);
    try {
        filing.prepare();
        // Any VelmoraError from either step rolls back whatever was done; the letter stays, and a
        // message carrying the HPRIM tag is shown as an error report.
        filing.commit();
    } catch (const VelmoraError &e) {
        filing.rollback();
        return stays(form, e.message(), e.message().startsWith(kHprimTag));
    }
    // 9. Everything of the filing is on disk: the letter leaves the working folder.
    list.setTag(list.currentIndex());
    // If the letter cannot be removed, the committed filing is rolled back and the letter stays,
    // so it can be filed again later.
    if (!Fichier_Corbeille(form.shell(), document)) {
        filing.rollback();
        return stays(form, QStringLiteral("Echec destruction\r\n\r\n") + document);
    }
    // Cleared once the letter is gone, so letterLoaded refuses another save until a new letter
    // loads.
    form.cycle.loadedLetter.clear();
    // Failing to remove the PDF source is only reported; the filing stands.
    if (!plan.pdf.isEmpty() && !Fichier_Corbeille(form.shell(), plan.pdf))
        dialogs.Msg_Plain(QStringLiteral("3064 : Erreur en destruction du PDF source\r\n\r\n") + plan.pdf);
    try {
        // Past this point nothing is rolled back: a publish failure is reported and left for
        // recoverInterruptedFiling at the start of the next HPRIM_SAVE.
        filing.publish();
    } catch (const VelmoraError &e) {
        SaveResult unfinished;
        unfinished.failure = QStringLiteral("Le classement du document « %1 » n'a pas pu être terminé :\r\n\r\n%2\r\n\r\n"
                                            "Velmora le terminera avant le prochain classement.")
                                 .arg(QDir::toNativeSeparators(document), e.message());
        dialogs.Erreur_Rapport(unfinished.failure);
        return unfinished;
    }

    SaveResult result;
    result.filed = true;
    if (hprim)
        result.hprimPath = hprim->path;
    // Set even when no HPRIM file was written, so such a filing clears the earlier path.
    form.cycle.lastHprimPath = result.hprimPath;
    // The HPRIM folder opens only when the dialog chose the file, and only if the option asks for
    // it; the patient folder depends only on its own option.
    if (hprim && hprim->fromDialog && form.chk_OpenHPRIM.isChecked())
        Shell_OuvrirDossier(form.shell(), form.DOSSIER.Hprim);
    if (form.chk_OpenPATIENT.isChecked())
        Shell_OuvrirDossier(form.shell(), form.DOSSIER.Patient);
    form.ListBox_PDF.insert(0, pdfCopy);
    return result;
}

void DELETE_FileListBox_Filename(TForm1 &form)
{
    const QString path = form.JvFileListBox1.currentPath();
    // Without a current entry there is nothing to delete (the list's folder is not a document).
    if (path.isEmpty())
        return;
    if (!Fichier_Corbeille(form.shell(), path))
        form.dialogs().Msg_Avertissement(QStringLiteral("Echec destruction\r\n\r\n") + path);
}

void Sauve_RTF(TForm1 &form, FilingPlan &plan)
{
    if (!form.chk_SaveRTF.isChecked())
        return;
    const QString source = plan.document;
    // The RTF copy is named after the HPRIM file and may replace an earlier copy of the same name.
    const QString target = form.DOSSIER.Patient + form.ENTETE.Filename + QStringLiteral(".RTF");
    plan.targets.append({target, {}, source, true,
                         QStringLiteral("1614 Erreur de copie RTF\r\n\r\n") + source + QStringLiteral("\r\n") + target
                             + QStringLiteral("\r\n\r\n"),
                         {}});
}

void Sauve_PDF(TForm1 &form, FilingPlan &plan)
{
    Dialogs &dialogs = form.dialogs();
    const QString document = plan.document;
    const QString source = withExtension(document, QStringLiteral(".PDF"));
    if (QFileInfo(source).isFile()) {
        QString target = form.DOSSIER.Patient + form.ENTETE.PDF + QStringLiteral(".PDF");
        // An existing PDF of that name is kept: the new copy takes the name Fichier_NomUnique
        // returns.
        if (QFileInfo::exists(resolvePathNoCase(target)))
            target = Fichier_NomUnique(target);
        // The copy never replaces an earlier one; the source leaves with the letter.
        plan.targets.append({target, {}, source, false,
                             QStringLiteral("3070 Erreur de copie PDF\r\n\r\n") + source + QStringLiteral("\r\n")
                                 + target + QStringLiteral("\r\n\r\n"),
                             {}});
        plan.pdf = source;
        return;
    }
    const QString missingNotice = QStringLiteral("Le PDF n'existe pas pour ce document!");
    // No question is asked when the RTF copy is already being saved or asking is off. Only with
    // chk_SaveRTF off and chk_RTF_Demander on is the user asked; yes adds an RTF copy, and no
    // gives the same tray notice.
    if (form.chk_SaveRTF.isChecked() || !form.chk_RTF_Demander.isChecked()) {
        dialogs.Notice_Tray(missingNotice, source);
    } else if (dialogs.Msg_Confirme(QStringLiteral("Le PDF n'existe pas pour ce document RTF !\r\n\r\n") + source
                                        + QStringLiteral("\r\n\r\nVoulez vous enregistrer le RTF à sa place ?"),
                                    MsgKind::Confirmation)) {
        // The copy of the letter takes the PDF's name with .RTF, and it becomes the PDF step's
        // entry in the list of copies.
        const QString target = form.DOSSIER.Patient + form.ENTETE.PDF + QStringLiteral(".RTF");
        plan.targets.append({target, {}, document, true,
                             QStringLiteral("1614 Erreur de copie RTF\r\n\r\n") + document + QStringLiteral("\r\n")
                                 + target + QStringLiteral("\r\n\r\n"),
                             {}});
    } else {
        dialogs.Notice_Tray(missingNotice, source);
    }
}

void btn_saveCaption(TForm1 &form)
{
    // While a letter is read and analysed, the caption says so; then it names the patient.
    if (form.identity.isBusy()) {
        // While busy the caption is not bold and does not name a patient.
        form.btn_SAVE_Bold.setValue(false);
        form.btn_SAVE.setText(QStringLiteral("Préparation, mise en forme, extraction, patientez ..."));
        return;
    }
    if (form.COMBONOM.text().isEmpty() && form.COMBO_PRENOM.text().isEmpty()) {
        form.btn_SAVE_Bold.setValue(false);
        form.btn_SAVE.setText(QStringLiteral("Enregistrer HPR (CTRL+ENTREE)"));
        return;
    }
    // With both names present, the caption runs over three lines: "Enregistrer pour :", then
    // surname and first name, then the age label followed by " => " and the short title.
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
