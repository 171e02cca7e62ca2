#include "app/unit1.h"

#include "app/lifecycle.h"
#include "app/settings.h"
#include "filing/filing_actions.h"
#include "intake/intake_actions.h"

namespace velmora {

namespace {
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}
} // namespace

TForm1::TForm1(Dialogs &dialogs, Shell &shell, Clock &clock, QObject *parent)
    : QObject(parent)
    , chk_AffDir(s(u"chk_AffDir"), s(u"Localiser Dossier de travail"), true)
    , chk_AffDirArc(s(u"chk_AffDirArc"), s(u"Localiser Dossier Archives"), true)
    , chk_Aff_PanelMagic(s(u"chk_Aff_PanelMagic"), s(u"Panneau Magique"), true)
    , chk_Aff_PanelEnteteHprim(s(u"chk_Aff_PanelEnteteHprim"), s(u"Entête HPRIM"), true)
    , chk_AffPDF(s(u"chk_AffPDF"), s(u"Afficher le document PDF"), true)
    , chk_ModeDebug(s(u"chk_ModeDebug"), s(u"Mode débogage"), false)
    , chk_AlignLeft(s(u"chk_AlignLeft"), s(u"Toujours aligner le texte à gauche"), true)
    , chk_WORDWRAP(s(u"chk_WORDWRAP"), s(u"Adapter la longueur des lignes (WordWrap)"), false)
    , chk_CIVBOL(s(u"chk_CIVBOL"), s(u"Toujours placer civilités en début de ligne"), false)
    , chk_LMAuto(s(u"chk_LMAuto"), s(u"Extraction automatique  (recommandé)"), true)
    , chk_DelConfirm(s(u"chk_DelConfirm"), s(u"Confirmer les suppressions"), true)
    , chk_AutoSave(s(u"chk_AutoSave"), s(u"Enregistrement automatique"), false)
    , chk_FullAuto(s(u"chk_FullAuto"), s(u"Mode FULL-AUTO"), false)
    , chk_AutoUpdate(s(u"chk_AutoUpdate"), s(u"Activer la minuterie"), true)
    , chk_ConfirmHprim_FileSave(s(u"chk_ConfirmHprim_FileSave"), s(u"Confirmer l'enregistrement HPRIM"), true)
    , chk_ConfirmPDF_FileSave(s(u"chk_ConfirmPDF_FileSave"), s(u"Confirmer l'enregistrement PDF"), true)
    , chk_SaveRTF(s(u"chk_SaveRTF"), s(u"Sauvegarder le RTF dans le dossier patient"), true)
    , chk_RTF_Demander(s(u"chk_RTF_Demander"),
                       s(u"Toujours demander de remplacer les PDF manquants par le RTF équivalent"), true)
    , chk_OpenPATIENT(s(u"chk_OpenPATIENT"), s(u"Ouvrir le dossier PATIENT à la fin du traitement"), true)
    , chk_OpenHPRIM(s(u"chk_OpenHPRIM"), s(u"Ouvrir le dossier HPRIM à la fin du traitement"), false)
    , chk_PDF_AffBtn(s(u"chk_PDF_AffBtn"), s(u"Afficher les boutons"), true)
    , Caption(s(u"Caption"))
    , DIR_RTF(s(u"DIR_RTF"))
    , DIR_DATA(s(u"DIR_DATA"))
    , Edit_MASK(s(u"Edit_MASK"))
    , btn_DATE(s(u"btn_DATE"))
    , COMBONOM(s(u"COMBONOM"))
    , COMBO_PRENOM(s(u"COMBO_PRENOM"))
    , DDN(s(u"DDN"))
    , DATE(s(u"DATE"))
    , ComboTITRE(s(u"ComboTITRE"))
    , COMBO_TitreCourt(s(u"COMBO_TitreCourt"))
    , ComboHistorique(s(u"ComboHistorique"))
    , PANEL_DOC(s(u"PANEL_DOC"))
    , led_NOM(s(u"led_NOM"))
    , LED_PRE(s(u"LED_PRE"))
    , Led_DDN(s(u"Led_DDN"))
    , Led_DAT(s(u"Led_DAT"))
    , LED_HPR(s(u"LED_HPR"))
    , led_PDF(s(u"led_PDF"))
    , panel_dir(s(u"panel_dir"), true)
    , panel_DirArc(s(u"panel_DirArc"), true)
    , PANEL_MAGIC(s(u"PANEL_MAGIC"), true)
    , PANEL_ENTETEHPRIM(s(u"PANEL_ENTETEHPRIM"), true)
    , debugWindowVisible(s(u"form_debug.visible"), false)
    , pdfWindowVisible(s(u"Form_PDF.visible"), false)
    // Initial layout for 1280x840: the view keys of the settings override these.
    , PANEL_LEFT(s(u"PANEL_LEFT"), 330)
    , PANEL_ENTETEHPRIM_Height(s(u"PANEL_ENTETEHPRIM"), 220)
    , LISTBOX_DDN_Height(s(u"LISTBOX_DDN"), 80)
    , LISTBOX_P_Height(s(u"LISTBOX_P"), 80)
    , ListBox_DATE_Height(s(u"ListBox_DATE"), 80)
    , ListBox_V_Height(s(u"ListBox_V"), 80)
    , ListBox_CIV_Height(s(u"ListBox_CIV"), 60)
    , ListBox_NOCIV_Height(s(u"ListBox_NOCIV"), 60)
    , ListBox_PDF_Height(s(u"ListBox_PDF"), 80)
    , JvgDigits1(s(u"JvgDigits1"))
    , TrayIcon1_BalloonTitle(s(u"TrayIcon1.BalloonTitle"))
    , StatusBar1_Panel0(s(u"StatusBar1.Panels[0]"))
    , DIR_RTF_DragAutomatic(s(u"DIR_RTF.DragMode"), false)
    , Showing(s(u"Showing"), false)
    , PANEL_ENTETEHPRIM_Caption(s(u"PANEL_ENTETEHPRIM.Caption"))
    , LED_HPR_Hint(s(u"LED_HPR.Hint"))
    , Memo_HPRIM(s(u"Memo_HPRIM"))
    , btn_SAVE(s(u"btn_SAVE"))
    , btn_SAVE_Bold(s(u"btn_SAVE.Font.Bold"), false)
    , lbl_AGe(s(u"lbl_AGe"))
    , Form_PDF_Caption(s(u"Form_PDF.Caption"))
    , Lbl_PAT(s(u"Lbl_PAT"))
    , WebBrowser1(s(u"WebBrowser1"))
    , m_dialogs(dialogs)
    , m_shell(shell)
    , m_clock(clock)
{
    Form1 = {s(u"Form1"), QRect(0, 0, 1280, 840), {}};
    Form_PDF = {s(u"Form_PDF"), QRect(640, 0, 640, 840), {&chk_PDF_AffBtn}};
    Form_ARCHIVES = {s(u"Form_ARCHIVES"), QRect(100, 100, 900, 640), {}};
    form_confirm = {s(u"form_confirm"), QRect(400, 300, 480, 240), {}};
    form_debug = {s(u"form_debug"), QRect(800, 0, 480, 600), {}};
    Form1.checkItems = {&chk_AffDir,       &chk_AffDirArc,   &chk_Aff_PanelMagic,        &chk_Aff_PanelEnteteHprim,
                        &chk_AffPDF,       &chk_ModeDebug,   &chk_AlignLeft,             &chk_WORDWRAP,
                        &chk_CIVBOL,       &chk_LMAuto,      &chk_DelConfirm,            &chk_AutoSave,
                        &chk_FullAuto,     &chk_AutoUpdate,  &chk_ConfirmHprim_FileSave, &chk_ConfirmPDF_FileSave,
                        &chk_SaveRTF,      &chk_RTF_Demander, &chk_OpenPATIENT,          &chk_OpenHPRIM};

    registerSettingsComponents(*this);
    connectHandlers();
    registerSettingsActions(*this);
    registerLifecycleActions(*this);
    registerFilingActions(*this);
    registerIntakeActions(*this);
}

TForm1::~TForm1() = default;

QList<SizeValue *> TForm1::listBoxHeights() const
{
    auto *self = const_cast<TForm1 *>(this);
    return {&self->LISTBOX_DDN_Height, &self->LISTBOX_P_Height,    &self->ListBox_DATE_Height,
            &self->ListBox_V_Height,   &self->ListBox_CIV_Height,  &self->ListBox_NOCIV_Height,
            &self->ListBox_PDF_Height};
}

void TForm1::connectHandlers()
{
    // The display items show or hide their panel whoever toggles them (menu, settings load, test).
    const auto follow = [this](CheckItem &item, BoolField &panel) {
        connect(&item, &CheckItem::toggled, this, [&panel](bool on) { panel.setValue(on); });
    };
    follow(chk_AffDir, panel_dir);
    follow(chk_AffDirArc, panel_DirArc);
    follow(chk_Aff_PanelMagic, PANEL_MAGIC);
    follow(chk_Aff_PanelEnteteHprim, PANEL_ENTETEHPRIM);
    connect(&debug, &DebugLog::showRequested, this, [this] { debugWindowVisible.setValue(true); });
}

void TForm1::addAction(const QString &name, Action action)
{
    m_actions.insert(name, std::move(action));
}

bool TForm1::hasAction(const QString &name) const
{
    return m_actions.contains(name);
}

bool TForm1::runAction(const QString &name)
{
    const auto it = m_actions.constFind(name);
    if (it == m_actions.constEnd())
        return false;
    // A copy: the action may replace entries of the table while it runs.
    const Action action = it.value();
    action(*this);
    return true;
}

QStringList TForm1::actionNames() const
{
    return m_actions.keys();
}

} // namespace velmora
