// Velmora — building the main-window module: the one place that sees every command. The module's
// state is declared in form/unit1.h, below the commands; here it gets its defaults, its change
// handlers and its action table.
#include "form/unit1.h"

#include "app/aide.h"
#include "app/applis.h"
#include "app/lifecycle.h"
#include "app/listfiles.h"
#include "app/rules_settings.h"
#include "app/settings.h"
#include "extraction/analyse.h"
#include "extraction/identity_actions.h"
#include "extraction/lignemagique.h"
#include "extraction/panel_commands.h"
#include "filing/filing_actions.h"
#include "filing/indicateurs.h"
#include "intake/chargement.h"
#include "intake/document_commands.h"
#include "intake/intake_actions.h"
#include "pdf/pdf_actions.h"
#include "maintenance/maintenance_actions.h"

namespace velmora {

// Sets up the module in a fixed order: window placements first, then the names of the models, then
// default captions and change handlers, then the registrations. The registrations run in sequence,
// so the order of the register calls is the order in which components join settingsComponents and
// the settings pass visits them. It is also the order in which actions are added to the table.
TForm1::TForm1(Dialogs &dialogs, Shell &shell, Clock &clock, QObject *parent)
    : QObject(parent), m_dialogs(dialogs), m_shell(shell), m_clock(clock)
{
    // Each placement holds its settings name, its default geometry and its own check items. The
    // PDF window defaults to the right half of the default 1280×840 work area (x 640 + width 640 =
    // 1280), beside the main window's full default rectangle.
    Form1 = {QStringLiteral("Form1"), QRect(0, 0, 1280, 840), {}};
    Form_PDF = {QStringLiteral("Form_PDF"), QRect(640, 0, 640, 840), {&chk_PDF_AffBtn}};
    Form_ARCHIVES = {QStringLiteral("Form_ARCHIVES"), QRect(100, 100, 900, 640), {}};
    form_confirm = {QStringLiteral("form_confirm"), QRect(400, 300, 480, 240), {}};
    form_debug = {QStringLiteral("form_debug"), QRect(800, 0, 480, 600), {}};
    // The main window's check items, in the order the header calls component order. chk_PDF_AffBtn
    // is not listed here because it belongs to Form_PDF's placement.
    Form1.checkItems = {&chk_AffDir,       &chk_AffDirArc,    &chk_Aff_PanelMagic,        &chk_Aff_PanelEnteteHprim,
                        &chk_AffPDF,       &chk_ModeDebug,    &chk_AlignLeft,             &chk_WORDWRAP,
                        &chk_CIVBOL,       &chk_LMAuto,       &chk_DelConfirm,            &chk_AutoSave,
                        &chk_FullAuto,     &chk_AutoUpdate,   &chk_ConfirmHprim_FileSave, &chk_ConfirmPDF_FileSave,
                        &chk_SaveRTF,      &chk_RTF_Demander, &chk_OpenPATIENT,           &chk_OpenHPRIM,
                        &chk_ControlesIdentite};

    // The models whose type takes no name at construction.
    debug.setObjectName(QStringLiteral("form_debug.memo1"));
    pdfWindow.setObjectName(QStringLiteral("Form_PDF"));
    JvRichEdit1.setObjectName(QStringLiteral("JvRichEdit1"));
    JvFileListBox1.setObjectName(QStringLiteral("JvFileListBox1"));
    Listbox_HPRIM.setObjectName(QStringLiteral("Listbox_HPRIM"));
    Timer2.setObjectName(QStringLiteral("Timer2"));
    // Runs after the setObjectName calls above, so these models are registered under their
    // component names rather than under empty ones.
    registerChildren();

    // Captions shown before any document is loaded; the document step replaces them.
    btn_DDN.setText(QStringLiteral("jj/mm/aaaa"));
    mnu_ddj.setText(QStringLiteral("Date du jour"));
    mnu_drec.setText(QStringLiteral("Date la plus récente"));
    mnu_DDN.setText(QStringLiteral("DDN"));
    btn_histo.setText(QStringLiteral("Dernier"));
    btn_histo_Hint.setText(QStringLiteral("Nom du Dernier patient enregistré"));
    lbl_AGe.setText(QStringLiteral("Age"));
    // The only seam given a default here; chargeFichier and shortTitleQuestion stay unset and keep
    // their do-nothing or Cancel behaviour.
    clearDocumentView = [](TForm1 &f) { f.JvRichEdit1.setText(QString()); };
    // Connected before the registrations, so any toggle a registration makes already shows or
    // hides the matching panel.
    connectHandlers();

    registerSettingsComponents(*this);
    setUpLists(*this);
    registerRuleComponents(*this);
    registerSettingsActions(*this);
    registerLifecycleActions(*this);
    registerFilingActions(*this);
    registerIntakeActions(*this);
    registerChargementActions(*this);
    registerLigneMagiqueActions(*this);
    registerAnalyseActions(*this);
    registerIdentityActions(*this);
    registerPdfActions(*this);
    registerMaintenanceActions(*this);
    followIdentity(*this);
    followDocumentList(*this);
    registerPanelCommands(*this);
    registerAideActions(*this);
    registerApplisActions(*this);
}

void TForm1::connectHandlers()
{
    // The display items show or hide their panel whoever toggles them (menu, settings load, test).
    const auto follow = [this](CheckItem &item, BoolField &panel) {
        // The panel is captured by reference; it is a member of the same form, and `this` as
        // context drops the connection when the form goes.
        connect(&item, &CheckItem::toggled, this, [&panel](bool on) { panel.setValue(on); });
    };
    follow(chk_AffDir, panel_dir);
    follow(chk_AffDirArc, panel_DirArc);
    follow(chk_Aff_PanelMagic, PANEL_MAGIC);
    follow(chk_Aff_PanelEnteteHprim, PANEL_ENTETEHPRIM);
    connect(&debug, &DebugLog::showRequested, this, [this] { debugWindowVisible.setValue(true); });
    // Each show of the PDF window takes the per-user geometry again; its close keeps it.
    connect(&pdfWindow.visible, &BoolField::changed, this, [this](bool shown) {
        // Only a show reloads the geometry; a hide leaves the placement as the close handler saved
        // it.
        if (shown)
            Form_LoadPos(Form_PDF, workArea, FICHIER_INI);
    });
    connect(&pdfWindow, &PdfWindow::closeRequested, this, [this] {
        // Geometry is saved before the check items, both into the per-user settings file
        // FICHIER_INI.
        Form_SavePos(Form_PDF, FICHIER_INI);
        Checks_Save(Form_PDF, FICHIER_INI);
    });
}

} // namespace velmora
