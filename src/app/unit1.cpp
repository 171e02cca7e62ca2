#include "app/unit1.h"

#include "app/lifecycle.h"
#include "extraction/analyse.h"
#include "extraction/lignemagique.h"
#include "intake/chargement.h"
#include "app/settings.h"
#include "lists/listfiles.h"
#include "recognition/rulesfile.h"
#include "filing/filing_actions.h"
#include "intake/intake_actions.h"
#include "extraction/identity_actions.h"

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
    , COMBONOM(s(u"COMBONOM"), true)
    , COMBO_PRENOM(s(u"COMBO_PRENOM"), true)
    , DDN(s(u"DDN"))
    , DATE(s(u"DATE"))
    , ComboTITRE(s(u"ComboTITRE"), true)
    , COMBO_TitreCourt(s(u"COMBO_TitreCourt"), true)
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
    // Initial layout for 1280x840: the view keys of the settings override these.
    , PANEL_LEFT(s(u"PANEL_LEFT.Width"), 330)
    , PANEL_ENTETEHPRIM_Height(s(u"PANEL_ENTETEHPRIM.Height"), 220)
    , LISTBOX_DDN_Height(s(u"LISTBOX_DDN.Height"), 80)
    , LISTBOX_P_Height(s(u"LISTBOX_P.Height"), 80)
    , ListBox_DATE_Height(s(u"ListBox_DATE.Height"), 80)
    , ListBox_V_Height(s(u"ListBox_V.Height"), 80)
    , ListBox_CIV_Height(s(u"ListBox_CIV.Height"), 60)
    , ListBox_NOCIV_Height(s(u"ListBox_NOCIV.Height"), 60)
    , ListBox_PDF_Height(s(u"ListBox_PDF.Height"), 80)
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

    for (QObject *component : std::initializer_list<QObject *>{
             &chk_AffDir, &chk_AffDirArc, &chk_Aff_PanelMagic, &chk_Aff_PanelEnteteHprim, &chk_AffPDF, &chk_ModeDebug,
             &chk_AlignLeft, &chk_WORDWRAP, &chk_CIVBOL, &chk_LMAuto, &chk_DelConfirm, &chk_AutoSave, &chk_FullAuto,
             &chk_AutoUpdate, &chk_ConfirmHprim_FileSave, &chk_ConfirmPDF_FileSave, &chk_SaveRTF, &chk_RTF_Demander,
             &chk_OpenPATIENT, &chk_OpenHPRIM, &chk_PDF_AffBtn, &Caption, &DIR_RTF, &DIR_DATA, &Edit_MASK, &btn_DATE,
             &COMBONOM, &COMBO_PRENOM, &DDN, &DATE, &ComboTITRE, &COMBO_TitreCourt, &ComboHistorique, &PANEL_DOC,
             &led_NOM, &LED_PRE, &Led_DDN, &Led_DAT, &LED_HPR, &led_PDF, &panel_dir, &panel_DirArc, &PANEL_MAGIC,
             &PANEL_ENTETEHPRIM, &debugWindowVisible}) {
        registerComponent(component);
    }
    // Sizes are registered as "<component>.Height" / ".Width": the component name is the list's.
    registerComponent(&PANEL_LEFT);
    registerComponent(&PANEL_ENTETEHPRIM_Height);
    for (SizeValue *height : listBoxHeights())
        registerComponent(height);
    debug.setObjectName(s(u"form_debug.memo1"));
    registerComponent(&debug);
    pdfWindow.setObjectName(s(u"Form_PDF"));
    registerComponent(&pdfWindow);

    registerSettingsComponents(*this);
    setUpLists(*this);
    registerRuleComponents(*this);
    for (QObject *component : std::initializer_list<QObject *>{
             &LISTE_TITRES, &VALEUR_TITRES_COURTS, &LISTE_TIT_EXCLUSION, &LISTE_CIVILITES, &LISTE_CIV_EXCLUSION,
             &LISTE_Prenoms, &LISTE_NOMS, &LISTE_NomPrenom, &LISTE_Villes, &LISTE_LM_EXCLUSION,
             &LISTE_LIGNES_SUPPRIMER, &LISTE_LIGNES_COUPEPIED, &LISTE_PARTICULES, &Memo1, &Memo2, &Memo3, &Memo4,
             &Memo5, &Memo7, &Memo_HPRIM, &LISTBOX_P, &ListBox_V, &ListBox_CIV, &ListBox_NOCIV, &LISTBOX_DDN,
             &ListBox_DATE, &EDIT_REGEXCIV, &EDIT_REGEXNomDEB, &EDIT_REGEXNomFIN, &EDIT_REGEXMAJ, &EDIT_REGEXPrenom,
             &EDIT_REGEXDATE, &EDIT_REGEXVille, &MAGIC_LINE, &MAGIC_CEIL, &MAGIC_FLOOR, &NOT_MAGIC,
             &check_ShowExclusions, &ComboTITRE_Found, &btn_DDN, &lbl_SuccessScore, &lbl_AgeREDAC, &btn_histo,
             &btn_histo_Hint, &StatusBar1_Panel1, &StatusBar1_Panel2, &StatusBar1_Panel3, &mnu_ddj, &mnu_drec,
             &mnu_DDN}) {
        registerComponent(component);
    }
    JvRichEdit1.setObjectName(s(u"JvRichEdit1"));
    registerComponent(&JvRichEdit1);
    btn_DDN.setText(s(u"jj/mm/aaaa"));
    mnu_ddj.setText(s(u"Date du jour"));
    mnu_drec.setText(s(u"Date la plus récente"));
    mnu_DDN.setText(s(u"DDN"));
    btn_histo.setText(s(u"Dernier"));
    btn_histo_Hint.setText(s(u"Nom du Dernier patient enregistré"));
    lbl_AGe.setText(s(u"Age"));
    clearDocumentView = [](TForm1 &f) { f.JvRichEdit1.setText(QString()); };
    connectHandlers();
    registerSettingsActions(*this);
    registerLifecycleActions(*this);
    registerFilingActions(*this);
    registerIntakeActions(*this);
    registerChargementActions(*this);
    registerLigneMagiqueActions(*this);
    registerAnalyseActions(*this);
    registerIdentityActions(*this);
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
    // Each show of the PDF window takes the per-user geometry again; its close keeps it.
    connect(&pdfWindow.visible, &BoolField::changed, this, [this](bool shown) {
        if (shown)
            Form_LoadPos(Form_PDF, workArea, FICHIER_INI);
    });
    connect(&pdfWindow, &PdfWindow::closeRequested, this, [this] {
        Form_SavePos(Form_PDF, FICHIER_INI);
        Checks_Save(Form_PDF, FICHIER_INI);
    });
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

void TForm1::registerComponent(QObject *component)
{
    if (component && !component->objectName().isEmpty())
        m_components.insert(component->objectName(), component);
}

QObject *TForm1::component(const QString &name) const
{
    return m_components.value(name, nullptr);
}

QStringList TForm1::componentNames() const
{
    return m_components.keys();
}

QStringList TForm1::actionNames() const
{
    return m_actions.keys();
}

} // namespace velmora
