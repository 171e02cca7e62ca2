#include "intake/intake_actions.h"

#include "form/unit1.h"
#include "intake/chargement.h"
#include "intake/cycle.h"
#include "intake/document_commands.h"

namespace velmora {

namespace {

// Start sequence, after the settings load: the PDF of the selected document.
void showSelectedPdf(TForm1 &form)
{
    // Before the first load there is no PDF yet, and an empty window is not shown.
    if (!form.chk_AffPDF.isChecked() || form.JvFileListBox1.currentIndex() < 0 || form.FILE_PDF.isEmpty())
        return;
    form.pdfWindow.offerPdf(form.FILE_PDF);
}

// Start sequence: the first document is loaded without the rest of the cycle (no reset, no
// automatic save).
void loadFirstDocument(TForm1 &form)
{
    DocumentList &list = form.JvFileListBox1;
    if (list.count() == 0)
        return;
    list.setCurrentIndex(0);
    ChargeFichier(form, list.currentPath());
}

} // namespace

void registerIntakeActions(TForm1 &form)
{
    const auto add = [&form](const char16_t *name, TForm1::Action action) {
        form.addAction(QString::fromUtf16(name), std::move(action));
    };
    add(u"entravaux1", ToutAuto);
    add(u"outManuel1", ToutManuel);
    // A filing brings up the next document.
    add(u"file_SAVE", [](TForm1 &f) { saveAndNext(f); });
    add(u"HPRIM_SAVE", [](TForm1 &f) {
        if (HPRIM_SAVE(f).filed)
            afterFiling(f);
    });
    add(u"FileListBox_UPDATE", FileListBox_UPDATE);
    add(u"Rafraichir1", Rafraichir1);
    add(u"led_PDFClick", Rafraichir1);
    add(u"Digits_Affiche", Digits_Affiche);
    add(u"file_DELETE", file_DELETE);
    add(u"DELETE_FileListBox_Filename", DELETE_FileListBox_Filename);
    add(u"Renommer1", Renommer1);
    add(u"RTF_Purger", RTF_Purger);
    add(u"PANEL_FICHIERSCloseClick", PANEL_FICHIERSCloseClick);
    add(u"PANEL_FICHIERSMaximizeClick", PANEL_FICHIERSMaximizeClick);
    add(u"PANEL_FICHIERSMinimizeClick", PANEL_FICHIERSMinimizeClick);
    add(u"PANEL_FICHIERSHelpClick", PANEL_FICHIERSHelpClick);
    add(u"DIR_RTFExit", DIR_RTFExit);
    add(u"DIR_RTFButtonClick", DIR_RTFButtonClick);
    add(u"DIR_DATAExit", DIR_DATAExit);
    add(u"DIR_DATAButtonClick", DIR_DATAButtonClick);
    add(u"mnu_FILE_OPEN", mnu_FILE_OPEN);
    add(u"Enregistrersous1", Enregistrersous1);
    add(u"Explore_RTF", Explore_RTF);
    add(u"mnu_EXPLORE_RTF", Explore_RTF);
    add(u"ExplorereldossierHPRIM1", ExplorereldossierHPRIM1);
    add(u"Explorerledossierdesarchives1", Explorerledossierdesarchives1);
    add(u"ExplorerlesListes1", ExplorerlesListes1);
    add(u"ExplorerledosseirdelAPplication1", ExplorerledosseirdelAPplication1);
    add(u"JvFileListBox1Click", JvFileListBox1Click);
    add(u"Btn_Relancer", JvFileListBox1Click);
    add(u"Timer2Timer", Timer2Timer);
    // The window's deactivation remembers the list position for the next refresh.
    add(u"FormDeactivate", [](TForm1 &f) { f.JvFileListBox1.setTag(f.JvFileListBox1.currentIndex()); });

    QObject::connect(&form.Edit_MASK, &TextField::changed, &form, [&form] { Edit_MASKChange(form); });
    QObject::connect(&form.DIR_RTF, &TextField::changed, &form, [&form] { DIR_RTFChange(form); });

    form.Timer2.setInterval(10000);
    QObject::connect(&form.Timer2, &QTimer::timeout, &form, [&form] { Timer2Timer(form); });

    form.startSteps.append(showSelectedPdf);
    form.startSteps.append(DIR_RTFExit);
    form.startSteps.append(loadFirstDocument);
    form.startSteps.append(Digits_Affiche);
    form.startSteps.append([](TForm1 &f) { f.Timer2.start(); });
}

} // namespace velmora
