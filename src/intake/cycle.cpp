#include "intake/cycle.h"

#include "filing/controles.h"
#include "filing/save.h"
#include "form/unit1.h"
#include "intake/chargement.h"
#include "intake/document_commands.h"
#include "support/guard.h"
#include "support/shell.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_file.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace velmora {

namespace {

void rtfView(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    Focus_RTF(form);
    // The position and the count follow the list (Digits_Affiche).
    RAZ(form);
    const QString path = list.currentPath();
    // The load shows the PDF window when the letter has a PDF and hides it otherwise: an empty
    // window would only cover the main one.
    if (!path.isEmpty())
        ChargeFichier(form, path);
}

// A PDF of the list with no letter of the same name beside it.
bool isPdfAlone(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        return false;
    return !QFileInfo(resolvePathNoCase(info.path() + u'/' + info.completeBaseName() + QStringLiteral(".rtf"))).isFile();
}

void pdfView(TForm1 &form)
{
    const QString entry = form.JvFileListBox1.currentPath();
    // A PDF with no letter beside it is the document itself: shown whatever was on show, and
    // its text offered to the recognition.
    if (isPdfAlone(entry)) {
        form.FILE_PDF = entry;
        form.led_PDF.setLit(true);
        form.pdfWindow.showPdf(entry);
        Focus_PDF(form);
        Q_EMIT form.pdfDocumentShown(entry);
        return;
    }
    // A PDF twin of the last loaded RTF stays on show.
    if (form.FILE_PDF.isEmpty()) {
        form.pdfWindow.viewerPath.setText(form.JvFileListBox1.currentPath());
        form.pdfWindow.visible.setValue(true);
    }
    Focus_PDF(form);
}

} // namespace

namespace {

void setAutomation(TForm1 &form, bool automatic)
{
    form.chk_AutoSave.setChecked(automatic);
    form.chk_FullAuto.setChecked(automatic);
    form.chk_ConfirmHprim_FileSave.setChecked(!automatic);
    form.chk_ConfirmPDF_FileSave.setChecked(!automatic);
}

} // namespace

void ToutAuto(TForm1 &form)
{
    setAutomation(form, true);
}

void ToutManuel(TForm1 &form)
{
    setAutomation(form, false);
}

void afterFiling(TForm1 &form)
{
    form.cycle.loadedLetter.clear();
    form.pdfWindow.blank();
    form.pdfWindow.close();
    if (form.clearDocumentView)
        form.clearDocumentView(form);
    FileListBox_UPDATE(form);
    // The user goes on reading the next letter.
    if (const auto failure = guarded([&] { requestFocus(form, form.JvRichEdit1.objectName()); }))
        form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1:2750\r\n") + *failure);
}

SaveResult saveAndNext(TForm1 &form, SaveTrigger trigger)
{
    const QString letter = form.JvFileListBox1.currentPath();
    const SaveResult result = file_SAVE(form, trigger);
    // A letter that left the working folder gives way to the next one, even when the end of its
    // filing is still to be completed.
    if (result.filed || (!letter.isEmpty() && !result.failure.isEmpty() && !QFileInfo::exists(letter)))
        afterFiling(form);
    return result;
}

DocumentStepResult documentStep(TForm1 &form, NextDocument next)
{
    DocumentStepResult result;
    DocumentList &list = form.JvFileListBox1;
    const auto failure = guarded([&] {
        // 1.
        list.setTag(list.currentIndex());
        // 2.-3.
        if (form.TabSet1 == 0) {
            if (const auto stepFailure = guarded([&] { rtfView(form); }))
                form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1#3320 :CASE 0\r\nTForm1.JvFileListBox1Click\r\n")
                                              + *stepFailure);
        } else {
            if (const auto stepFailure = guarded([&] { pdfView(form); }))
                form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1#3320 :CASE 1\r\nTForm1.JvFileListBox1Click\r\n")
                                              + *stepFailure);
        }
        // 4.
        form.pdfWindow.nudge();
        // 5. Only a letter loaded and analysed by this step is saved automatically: the PDF
        // tab analyses nothing, and the identity on show there was never confirmed for its entry.
        // A failed identity check keeps the letter from any automatic filing.
        const bool automatic = form.TabSet1 == 0 && controlesPasses(form);
        if (automatic && form.SCORE == 15 && form.chk_FullAuto.isChecked()) {
            // A Space typed during the load reaches STOP_AUTO here.
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
            if (form.STOP_AUTO) {
                result.stoppedBySpace = true;
                return;
            }
            // Full-auto never files a letter twice: a letter already filed stays for the user.
            result.save = next == NextDocument::Load ? saveAndNext(form, SaveTrigger::FullAuto)
                                                     : file_SAVE(form, SaveTrigger::FullAuto);
        } else if (automatic && form.chk_AutoSave.isChecked()) {
            if (form.dialogs().Confirme_Fenetre(
                    QStringLiteral("Confirmer l'enregistrement ") + form.StatusBar1_Panel0.text(),
                    form.ENTETE.Filename))
                result.save = next == NextDocument::Load ? saveAndNext(form) : file_SAVE(form);
        }
    });
    if (failure)
        form.dialogs().Erreur_Rapport(QStringLiteral("UNIT1#3334\r\nTForm1.JvFileListBox1Click\r\n") + *failure
                                      + QStringLiteral("\r\n") + form.ENTETE.Filename);
    // 7. Not after a Space: the chain ends silently.
    if (!result.stoppedBySpace)
        form.shell().beep();
    return result;
}

void JvFileListBox1Click(TForm1 &form)
{
    TForm1::CycleState &cycle = form.cycle;
    if (cycle.depth > 0) {
        cycle.pending = true;
        return;
    }
    do {
        cycle.pending = false;
        ++cycle.depth;
        documentStep(form);
        --cycle.depth;
    } while (cycle.pending);
    cycle.pending = false;
}

void Timer2Timer(TForm1 &form)
{
    if (!form.Showing.value())
        return;
    form.Timer2.setInterval(60000);
    // "Activer la minuterie" off: the list is refreshed by hand only.
    if (!form.chk_AutoUpdate.isChecked())
        return;
    // A tick that comes while a window waits for an answer, or a save or a document step runs
    // (their questions run their own event loops), waits for the next one.
    if (form.cycle.saving || form.cycle.depth > 0 || form.dialogs().modalWindowOpen()
        || (form.modalWindowOpen && form.modalWindowOpen()))
        return;
    if (++form.Timer2_Tag < 16)
        return;
    form.Timer2_Tag = 0;
    DocumentList &list = form.JvFileListBox1;
    const QString loaded = form.cycle.loadedLetter;
    // New letters show up; the letter on screen, with whatever the user corrected, stays as it is
    // while it is still there (the list keeps it current). Only a letter that left (or none)
    // brings up the next one.
    if (!loaded.isEmpty() && loaded == list.currentPath() && QFileInfo(loaded).isFile()) {
        list.reread();
        Digits_Affiche(form);
        return;
    }
    FileListBox_UPDATE(form);
}

} // namespace velmora
