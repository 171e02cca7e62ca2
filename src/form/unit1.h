// Velmora — TForm1, the main-window module: the state the windows show, its change handlers and
// the action table. No widgets: the desktop window, the command line and the tests drive it alike.
#pragma once

#include "support/fields.h"
#include "form/records.h"
#include "form/hprim_header.h"
#include "form/identity_state.h"
#include "form/document_list.h"
#include "form/pdfwindow.h"
#include "lists/combofield.h"
#include "lists/liste.h"
#include "lists/textarea.h"
#include "lists/valuelist.h"
#include "recognition/rulefield.h"
#include "support/checkitem.h"
#include "support/debuglog.h"
#include "support/document.h"
#include "support/tk32_ini.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

namespace velmora {

class Clipboard;
class Clock;
class Dialogs;
class PdfTextReader;
class Shell;

// The magic-line highlight, as kept in section "FONT". Colours are Windows colour integers
// (blue in bits 16-23, green 8-15, red 0-7).
struct HighlightFont
{
    QString name = QStringLiteral("Tahoma");
    int size = 14;
    int color = 8388608; // dark blue
    bool bold = true;
    bool italic = false;
    bool underline = false;
    int backColor = 65535; // yellow
};

class TForm1 : public QObject
{
    Q_OBJECT
public:
    TForm1(Dialogs &dialogs, Shell &shell, Clock &clock, QObject *parent = nullptr);
    ~TForm1() override;

    Dialogs &dialogs() { return m_dialogs; }
    Shell &shell() { return m_shell; }
    const Clock &clock() const { return m_clock; }
    // The desktop's clipboard and PDF reader, given by the desktop program; unset, the clipboard
    // is always empty and no PDF can be read.
    void setDesktopServices(Clipboard *clipboard, PdfTextReader *pdfReader);
    Clipboard &clipboard();
    PdfTextReader &pdfTextReader();

    // --- Records of the current document and single values
    TDOSSIER DOSSIER;
    THprim ENTETE;
    TMagic Magic;
    TPatient Identite;
    QString FICHIER_INI;
    // `_FILE_PDF`: a leading underscore and a capital are reserved names in C++.
    QString FILE_PDF;
    int SCORE = 0;
    bool CTRL_APPUYE = false;
    bool STOP_AUTO = false;
    // Off for a run that must leave the application folder as it found it (`velmora analyse`):
    // the settings load then creates no folder.
    bool createFolders = true;

    // --- Windows as the settings see them (geometry and their own check items)
    WindowPlacement Form1;
    WindowPlacement Form_PDF;
    WindowPlacement Form_ARCHIVES;
    WindowPlacement form_confirm;
    WindowPlacement form_debug;
    // The screen's work area, given by the desktop window; geometries are kept inside it.
    QRect workArea{0, 0, 1280, 840};

    // --- Check menu items of the main window, in component order (kept in "CASES_A_COCHER")
    CheckItem chk_AffDir{QStringLiteral("chk_AffDir"), QStringLiteral("Localiser Dossier de travail"), true, this};
    CheckItem chk_AffDirArc{QStringLiteral("chk_AffDirArc"), QStringLiteral("Localiser Dossier Archives"), true, this};
    CheckItem chk_Aff_PanelMagic{QStringLiteral("chk_Aff_PanelMagic"), QStringLiteral("Panneau Magique"), true, this};
    CheckItem chk_Aff_PanelEnteteHprim{QStringLiteral("chk_Aff_PanelEnteteHprim"), QStringLiteral("Entête HPRIM"), true, this};
    CheckItem chk_AffPDF{QStringLiteral("chk_AffPDF"), QStringLiteral("Afficher le document PDF"), true, this};
    CheckItem chk_ModeDebug{QStringLiteral("chk_ModeDebug"), QStringLiteral("Mode débogage"), false, this};
    CheckItem chk_AlignLeft{QStringLiteral("chk_AlignLeft"), QStringLiteral("Toujours aligner le texte à gauche"), true, this};
    CheckItem chk_WORDWRAP{QStringLiteral("chk_WORDWRAP"), QStringLiteral("Adapter la longueur des lignes (WordWrap)"), false, this};
    CheckItem chk_CIVBOL{QStringLiteral("chk_CIVBOL"), QStringLiteral("Toujours placer civilités en début de ligne"), false, this};
    CheckItem chk_LMAuto{QStringLiteral("chk_LMAuto"), QStringLiteral("Extraction automatique  (recommandé)"), true, this};
    CheckItem chk_DelConfirm{QStringLiteral("chk_DelConfirm"), QStringLiteral("Confirmer les suppressions"), true, this};
    CheckItem chk_AutoSave{QStringLiteral("chk_AutoSave"), QStringLiteral("Enregistrement automatique"), false, this};
    CheckItem chk_FullAuto{QStringLiteral("chk_FullAuto"), QStringLiteral("Mode FULL-AUTO"), false, this};
    CheckItem chk_AutoUpdate{QStringLiteral("chk_AutoUpdate"), QStringLiteral("Activer la minuterie"), true, this};
    CheckItem chk_ConfirmHprim_FileSave{QStringLiteral("chk_ConfirmHprim_FileSave"), QStringLiteral("Confirmer l'enregistrement HPRIM"), true, this};
    CheckItem chk_ConfirmPDF_FileSave{QStringLiteral("chk_ConfirmPDF_FileSave"), QStringLiteral("Confirmer l'enregistrement PDF"), true, this};
    CheckItem chk_SaveRTF{QStringLiteral("chk_SaveRTF"), QStringLiteral("Sauvegarder le RTF dans le dossier patient"), true, this};
    CheckItem chk_RTF_Demander{QStringLiteral("chk_RTF_Demander"),
                       QStringLiteral("Toujours demander de remplacer les PDF manquants par le RTF équivalent"), true, this};
    CheckItem chk_OpenPATIENT{QStringLiteral("chk_OpenPATIENT"), QStringLiteral("Ouvrir le dossier PATIENT à la fin du traitement"), true, this};
    CheckItem chk_OpenHPRIM{QStringLiteral("chk_OpenHPRIM"), QStringLiteral("Ouvrir le dossier HPRIM à la fin du traitement"), false, this};
    CheckItem chk_ControlesIdentite{QStringLiteral("chk_ControlesIdentite"),
                                    QStringLiteral("Contrôler l'identité avant tout enregistrement automatique"), true, this};
    // The PDF window's own item.
    CheckItem chk_PDF_AffBtn{QStringLiteral("chk_PDF_AffBtn"), QStringLiteral("Afficher les boutons"), true, this};

    // --- Fields
    TextField Caption{QStringLiteral("Caption"), this}; // the main window's title line
    TextField DIR_RTF{QStringLiteral("DIR_RTF"), this};
    TextField DIR_DATA{QStringLiteral("DIR_DATA"), this};
    TextField Edit_MASK{QStringLiteral("Edit_MASK"), this};
    TextField btn_DATE{QStringLiteral("btn_DATE"), this};
    ComboField COMBONOM{QStringLiteral("COMBONOM"), true, this};
    ComboField COMBO_PRENOM{QStringLiteral("COMBO_PRENOM"), true, this};
    DateField DDN{QStringLiteral("DDN"), this};
    DateField DATE{QStringLiteral("DATE"), this};
    ComboField ComboTITRE{QStringLiteral("ComboTITRE"), true, this};
    ComboField COMBO_TitreCourt{QStringLiteral("COMBO_TitreCourt"), true, this};
    ComboField ComboHistorique{QStringLiteral("ComboHistorique"), false, this};
    TextField PANEL_DOC{QStringLiteral("PANEL_DOC"), this}; // caption of the document panel
    // The page shown by the main page control (0: the documents) and by the view page control
    // (0: the document text, 1: the HPRIM text).
    SizeValue PageControl_MAIN{QStringLiteral("PageControl_MAIN"), 0, this};
    SizeValue PageControl_VISU{QStringLiteral("PageControl_VISU"), 0, this};

    // --- Indicators. They follow the identity model: where each value comes from and which
    // checks fail (lbl_Controles, beside the score).
    IdentityState identity{this};
    TextField lbl_Controles{QStringLiteral("lbl_Controles"), this};
    Indicator led_NOM{QStringLiteral("led_NOM"), false, this};
    Indicator LED_PRE{QStringLiteral("LED_PRE"), false, this};
    Indicator Led_DDN{QStringLiteral("Led_DDN"), false, this};
    Indicator Led_DAT{QStringLiteral("Led_DAT"), false, this};
    Indicator LED_HPR{QStringLiteral("LED_HPR"), false, this};
    Indicator led_PDF{QStringLiteral("led_PDF"), false, this};

    // --- Panels and windows shown or hidden
    BoolField panel_dir{QStringLiteral("panel_dir"), true, this};
    BoolField panel_DirArc{QStringLiteral("panel_DirArc"), true, this};
    BoolField PANEL_MAGIC{QStringLiteral("PANEL_MAGIC"), true, this};
    BoolField PANEL_ENTETEHPRIM{QStringLiteral("PANEL_ENTETEHPRIM"), true, this};
    BoolField debugWindowVisible{QStringLiteral("form_debug.visible"), false, this};

    // The PDF window's content (its geometry and check item are Form_PDF above).
    PdfWindow pdfWindow{this};

    // --- View sizes kept in section "VIEW", set for 1280x840 until the settings say otherwise
    SizeValue PANEL_LEFT{QStringLiteral("PANEL_LEFT.Width"), 330, this};
    SizeValue PANEL_ENTETEHPRIM_Height{QStringLiteral("PANEL_ENTETEHPRIM.Height"), 220, this};
    // The list boxes whose names begin with "ListBox_", in component order.
    QList<SizeValue *> listBoxHeights() const;
    SizeValue LISTBOX_DDN_Height{QStringLiteral("LISTBOX_DDN.Height"), 80, this};
    SizeValue LISTBOX_P_Height{QStringLiteral("LISTBOX_P.Height"), 80, this};
    SizeValue ListBox_DATE_Height{QStringLiteral("ListBox_DATE.Height"), 80, this};
    SizeValue ListBox_V_Height{QStringLiteral("ListBox_V.Height"), 80, this};
    SizeValue ListBox_CIV_Height{QStringLiteral("ListBox_CIV.Height"), 60, this};
    SizeValue ListBox_NOCIV_Height{QStringLiteral("ListBox_NOCIV.Height"), 60, this};
    SizeValue ListBox_PDF_Height{QStringLiteral("ListBox_PDF.Height"), 80, this};

    HighlightFont highlight;
    DebugLog debug{this};

    // --- Reference lists, each kept in its file of DOSSIER.Listes
    Liste LISTE_TITRES{QStringLiteral("LISTE_TITRES"), this};
    ValueList VALEUR_TITRES_COURTS{QStringLiteral("VALEUR_TITRES_COURTS"), this};
    Liste LISTE_TIT_EXCLUSION{QStringLiteral("LISTE_TIT_EXCLUSION"), this};
    Liste LISTE_CIVILITES{QStringLiteral("LISTE_CIVILITES"), this};
    Liste LISTE_CIV_EXCLUSION{QStringLiteral("LISTE_CIV_EXCLUSION"), this};
    Liste LISTE_Prenoms{QStringLiteral("LISTE_Prenoms"), this};
    Liste LISTE_NOMS{QStringLiteral("LISTE_NOMS"), this};
    Liste LISTE_NomPrenom{QStringLiteral("LISTE_NomPrenom"), this};
    Liste LISTE_Villes{QStringLiteral("LISTE_Villes"), this};
    Liste LISTE_LM_EXCLUSION{QStringLiteral("LISTE_LM_EXCLUSION"), this};
    Liste LISTE_LIGNES_SUPPRIMER{QStringLiteral("LISTE_LIGNES_SUPPRIMER"), this};
    Liste LISTE_LIGNES_COUPEPIED{QStringLiteral("LISTE_LIGNES_COUPEPIED"), this};
    // The particle drop-down has no file.
    ComboField LISTE_PARTICULES{QStringLiteral("LISTE_PARTICULES"), false, this};
    // Free-text areas kept in the same folder.
    TextArea Memo1{QStringLiteral("Memo1"), this};
    TextArea Memo2{QStringLiteral("Memo2"), this};
    TextArea Memo3{QStringLiteral("Memo3"), this};
    TextArea Memo4{QStringLiteral("Memo4"), this};
    TextArea Memo5{QStringLiteral("Memo5"), this};
    TextArea Memo7{QStringLiteral("Memo7"), this};
    TextArea Memo_HPRIM{QStringLiteral("Memo_HPRIM"), this};

    // --- Candidates found in the displayed document, refilled at each load
    Liste LISTBOX_P{QStringLiteral("LISTBOX_P"), this};
    Liste ListBox_V{QStringLiteral("ListBox_V"), this};
    Liste ListBox_CIV{QStringLiteral("ListBox_CIV"), this};
    Liste ListBox_NOCIV{QStringLiteral("ListBox_NOCIV"), this};
    Liste LISTBOX_DDN{QStringLiteral("LISTBOX_DDN"), this};
    Liste ListBox_DATE{QStringLiteral("ListBox_DATE"), this};

    // --- The seven recognition rules (rules file section "REGLES")
    RuleField EDIT_REGEXCIV{QStringLiteral("EDIT_REGEXCIV"), this};
    RuleField EDIT_REGEXNomDEB{QStringLiteral("EDIT_REGEXNomDEB"), this};
    RuleField EDIT_REGEXNomFIN{QStringLiteral("EDIT_REGEXNomFIN"), this};
    RuleField EDIT_REGEXMAJ{QStringLiteral("EDIT_REGEXMAJ"), this};
    RuleField EDIT_REGEXPrenom{QStringLiteral("EDIT_REGEXPrenom"), this};
    RuleField EDIT_REGEXDATE{QStringLiteral("EDIT_REGEXDATE"), this};
    RuleField EDIT_REGEXVille{QStringLiteral("EDIT_REGEXVille"), this};

    // --- Document list and file panel
    DocumentList JvFileListBox1{this};
    int TabSet1 = 0; // 0 "RTF", 1 "PDF"
    TextField JvgDigits1{QStringLiteral("JvgDigits1"), this}; // the count display
    TextField TrayIcon1_BalloonTitle{QStringLiteral("TrayIcon1.BalloonTitle"), this}; // "%d fichiers"
    TextField StatusBar1_Panel0{QStringLiteral("StatusBar1.Panels[0]"), this}; // "%d/%d", the selected document
    BoolField DIR_RTF_DragAutomatic{QStringLiteral("DIR_RTF.DragMode"), false, this}; // drag mode of the working-folder field
    Liste ListBox_PDF{QStringLiteral("ListBox_PDF"), this}; // copies made by the PDF steps, newest first
    // Refresh timer: 10 s to the first tick, then a minute; a refresh every 16th tick.
    QTimer Timer2{this};
    int Timer2_Tag = 0;
    BoolField Showing{QStringLiteral("Showing"), false, this}; // the main window is on screen

    // --- PDF select-and-copy mode: the clipboard polling while the PDF window is the active
    // window (1 s), and the activity bar of the main window that shows it. The bar's tag counts
    // the ticks up to its maximum, then the fill turns round.
    QTimer Timer1{this};
    SizeValue JvGradientProgressBar1{QStringLiteral("JvGradientProgressBar1"), 0, this};
    BoolField JvGradientProgressBar1_Visible{QStringLiteral("JvGradientProgressBar1.Visible"), false, this};
    BoolField JvGradientProgressBar1_Inverted{QStringLiteral("JvGradientProgressBar1.Inverted"), false, this};
    int JvGradientProgressBar1_Tag = 0;

    // --- HPRIM header and save button
    HprimHeader Listbox_HPRIM{this};
    TextField PANEL_ENTETEHPRIM_Caption{QStringLiteral("PANEL_ENTETEHPRIM.Caption"), this};
    TextField LED_HPR_Hint{QStringLiteral("LED_HPR.Hint"), this};
    TextField btn_SAVE{QStringLiteral("btn_SAVE"), this};
    // Bold: ready to file; italics: the document is being prepared.
    BoolField btn_SAVE_Bold{QStringLiteral("btn_SAVE.Font.Bold"), false, this};
    TextField lbl_AGe{QStringLiteral("lbl_AGe"), this};
    // The short-title save button's colour (a Windows colour); -1: its own, until it is pressed.
    SizeValue btn_SaveTitreCourt_Color{QStringLiteral("btn_SaveTitreCourt.Color"), -1, this};

    // --- The document view and what the recognition shows of its work
    Document JvRichEdit1{this};
    // Words of the magic line, of the line above and of the line below (check lists).
    Liste MAGIC_LINE{QStringLiteral("MAGIC_LINE"), this};
    Liste MAGIC_CEIL{QStringLiteral("MAGIC_CEIL"), this};
    Liste MAGIC_FLOOR{QStringLiteral("MAGIC_FLOOR"), this};
    Liste NOT_MAGIC{QStringLiteral("NOT_MAGIC"), this}; // texts the exclusions took out of the search
    Indicator led_LM{QStringLiteral("led_LM"), false, this};    // lit while the magic line has words
    TextField edit_Search{QStringLiteral("edit_Search"), this}; // "Chercher :" above the document
    // "Montrer les expressions exclues ~§~": not a "chk_" item, so not kept between runs.
    CheckItem check_ShowExclusions{QStringLiteral("check_ShowExclusions"),
                                   QStringLiteral("Montrer les expressions exclues ~§~"), false, this};
    BoolField ComboTITRE_Found{QStringLiteral("ComboTITRE.Found"), false, this}; // blue with white text when a title was found
    TextField btn_DDN{QStringLiteral("btn_DDN"), this};                   // caption: the oldest date of the document
    TextField lbl_SuccessScore{QStringLiteral("lbl_SuccessScore"), this};
    TextField lbl_AgeREDAC{QStringLiteral("lbl_AgeREDAC"), this};
    TextField btn_histo{QStringLiteral("btn_histo"), this};
    TextField btn_histo_Hint{QStringLiteral("btn_histo.Hint"), this};
    TextField StatusBar1_Panel1{QStringLiteral("StatusBar1.Panels[1]"), this};
    TextField StatusBar1_Panel2{QStringLiteral("StatusBar1.Panels[2]"), this};
    TextField StatusBar1_Panel3{QStringLiteral("StatusBar1.Panels[3]"), this};
    // Menu captions that show a date.
    TextField mnu_ddj{QStringLiteral("mnu_ddj"), this};   // "Date du jour"
    TextField mnu_drec{QStringLiteral("mnu_drec"), this}; // "Date la plus récente"
    TextField mnu_DDN{QStringLiteral("mnu_DDN"), this};   // "DDN" of the date lists' menu
    // The control that has the keyboard focus, by component name. The window sets it as the
    // focus moves (a list's context menu acts on the focused list) and moves the focus when a
    // command sets it.
    TextField ActiveControl{QStringLiteral("ActiveControl"), this};
    // The magic-line highlight as a character format of the document view.
    HighlightFormat highlightFormat() const
    {
        return {highlight.name, highlight.size, highlight.color, highlight.bold, highlight.italic,
                highlight.underline, highlight.backColor};
    }

    // --- What the windows may do in place of the core. Unset, the core's own answer holds (the
    // answer a person who cannot be asked would give).
    // Empties the document view JvRichEdit1.
    std::function<void(TForm1 &)> clearDocumentView;
    // The save's short-title question, a warning with Yes, Cancel and Ignore. Unset: Cancel,
    // which is also what Escape gives.
    enum class QuestionAnswer { Yes, Cancel, Ignore };
    std::function<QuestionAnswer(TForm1 &, const QString &text)> shortTitleQuestion;

    // The processing cycle runs the full-auto chain as a loop: a document step asked for from
    // inside another one (the save's list refresh) is queued here instead of nesting.
    struct CycleState
    {
        int depth = 0;
        bool pending = false;
        QString lastHprimPath; // the HPRIM file of the last filing
        // The letter the document view holds, read whole: the only one a save may file or Ctrl+S
        // may write over. Empty when none is (a letter that did not load, or that left).
        QString loadedLetter;
        bool saving = false; // a save runs, its questions included: the refresh timer waits
        // Why nothing may be filed: a settings file that cannot be used (until the configuration
        // is reloaded), a configured working folder that is missing (until one is chosen).
        QString settingsProblem;
        QString workingFolderProblem;
    } cycle;
    // Whether a window of the desktop's own waits for an answer (the refresh timer waits too).
    std::function<bool()> modalWindowOpen;

    // --- The settings pass over the window's components (load step 12, save step 5).
    // Lists, list-box heights and rules register here in component order; one failure in the pass
    // stops the rest of it, as it always did.
    struct SettingsComponent
    {
        QString name;
        std::function<void(TForm1 &)> load;
        std::function<void(TForm1 &)> save;
    };
    QList<SettingsComponent> settingsComponents;
    // Load step 13 (title and surname boxes from their lists) and save step 6 (rules backup).
    std::function<void(TForm1 &)> afterSettingsComponents;
    std::function<void(TForm1 &)> backupRules;
    // Steps of the start sequence that follow the settings load and panel set-up: the PDF of the
    // selected document, the working folder applied, the first document loaded, the count shown.
    QList<std::function<void(TForm1 &)>> startSteps;

    // --- Components by name: every model above (fields, indicators, check items, lists) is a
    // child of the module and is registered under its component name when the module is built,
    // so that the windows bind to "LISTBOX_P" or "DDN" by name. A model added later (by a window)
    // registers itself.
    void registerComponent(QObject *component);
    QObject *component(const QString &name) const;
    template <typename T>
    T *componentAs(const QString &name) const
    {
        return qobject_cast<T *>(component(name));
    }
    QStringList componentNames() const;

    // --- Action table: what menus, keys, the command line and tests run by name.
    using Action = std::function<void(TForm1 &)>;
    void addAction(const QString &name, Action action);
    bool hasAction(const QString &name) const;
    // For the tests that show what a missing command does.
    void removeAction(const QString &name);
    // False when no action has that name.
    bool runAction(const QString &name);
    QStringList actionNames() const;

Q_SIGNALS:
    // The document step loaded the letter at `path`, whether it could be read or not.
    void documentLoaded(const QString &path);
    // The document step of the PDF tab showed the PDF at `path`, a document with no letter beside
    // it.
    void pdfDocumentShown(const QString &path);

private:
    void registerChildren();
    void connectHandlers();

    Dialogs &m_dialogs;
    Shell &m_shell;
    Clock &m_clock;
    Clipboard *m_clipboard = nullptr;
    PdfTextReader *m_pdfReader = nullptr;
    QMap<QString, Action> m_actions;
    QMap<QString, QObject *> m_components;
};

// Shows the document tabs: the first page of the main page control and of the view page control.
inline void Focus_RTF(TForm1 &form)
{
    form.PageControl_MAIN.setValue(0);
    form.PageControl_VISU.setValue(0);
}

// Shows the first page of the main page control.
inline void Focus_PDF(TForm1 &form)
{
    form.PageControl_MAIN.setValue(0);
}

// Asks the window to move the keyboard focus to a component (ActiveControl).
inline void requestFocus(TForm1 &form, const QString &componentName)
{
    // Emptied first so that asking again for the control that had the focus still notifies.
    form.ActiveControl.clear();
    form.ActiveControl.setText(componentName);
}

} // namespace velmora
