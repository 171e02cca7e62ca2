// Velmora — TForm1, the main-window module: the state the windows show, its change handlers and
// the action table. No widgets: the desktop window, the command line and the tests drive it alike.
#pragma once

#include "app/fields.h"
#include "app/records.h"
#include "filing/hprim_header.h"
#include "intake/document_list.h"
#include "pdf/pdfwindow.h"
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

class Clock;
class Dialogs;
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
    CheckItem chk_AffDir;
    CheckItem chk_AffDirArc;
    CheckItem chk_Aff_PanelMagic;
    CheckItem chk_Aff_PanelEnteteHprim;
    CheckItem chk_AffPDF;
    CheckItem chk_ModeDebug;
    CheckItem chk_AlignLeft;
    CheckItem chk_WORDWRAP;
    CheckItem chk_CIVBOL;
    CheckItem chk_LMAuto;
    CheckItem chk_DelConfirm;
    CheckItem chk_AutoSave;
    CheckItem chk_FullAuto;
    CheckItem chk_AutoUpdate;
    CheckItem chk_ConfirmHprim_FileSave;
    CheckItem chk_ConfirmPDF_FileSave;
    CheckItem chk_SaveRTF;
    CheckItem chk_RTF_Demander;
    CheckItem chk_OpenPATIENT;
    CheckItem chk_OpenHPRIM;
    // The PDF window's own item.
    CheckItem chk_PDF_AffBtn;

    // --- Fields
    TextField Caption; // the main window's title line
    TextField DIR_RTF;
    TextField DIR_DATA;
    TextField Edit_MASK;
    TextField btn_DATE;
    ComboField COMBONOM;
    ComboField COMBO_PRENOM;
    DateField DDN;
    DateField DATE;
    ComboField ComboTITRE;
    ComboField COMBO_TitreCourt;
    ComboField ComboHistorique;
    TextField PANEL_DOC; // caption of the document panel

    // --- Indicators
    Indicator led_NOM;
    Indicator LED_PRE;
    Indicator Led_DDN;
    Indicator Led_DAT;
    Indicator LED_HPR;
    Indicator led_PDF;

    // --- Panels and windows shown or hidden
    BoolField panel_dir;
    BoolField panel_DirArc;
    BoolField PANEL_MAGIC;
    BoolField PANEL_ENTETEHPRIM;
    BoolField debugWindowVisible;

    // The PDF window's content (its geometry and check item are Form_PDF above).
    PdfWindow pdfWindow;

    // --- View sizes kept in section "VIEW"
    SizeValue PANEL_LEFT;
    SizeValue PANEL_ENTETEHPRIM_Height;
    // The list boxes whose names begin with "ListBox_", in component order.
    QList<SizeValue *> listBoxHeights() const;
    SizeValue LISTBOX_DDN_Height;
    SizeValue LISTBOX_P_Height;
    SizeValue ListBox_DATE_Height;
    SizeValue ListBox_V_Height;
    SizeValue ListBox_CIV_Height;
    SizeValue ListBox_NOCIV_Height;
    SizeValue ListBox_PDF_Height;

    HighlightFont highlight;
    DebugLog debug;

    // --- Reference lists, each kept in its file of DOSSIER.Listes
    Liste LISTE_TITRES{QStringLiteral("LISTE_TITRES")};
    ValueList VALEUR_TITRES_COURTS{QStringLiteral("VALEUR_TITRES_COURTS")};
    Liste LISTE_TIT_EXCLUSION{QStringLiteral("LISTE_TIT_EXCLUSION")};
    Liste LISTE_CIVILITES{QStringLiteral("LISTE_CIVILITES")};
    Liste LISTE_CIV_EXCLUSION{QStringLiteral("LISTE_CIV_EXCLUSION")};
    Liste LISTE_Prenoms{QStringLiteral("LISTE_Prenoms")};
    Liste LISTE_NOMS{QStringLiteral("LISTE_NOMS")};
    Liste LISTE_NomPrenom{QStringLiteral("LISTE_NomPrenom")};
    Liste LISTE_Villes{QStringLiteral("LISTE_Villes")};
    Liste LISTE_LM_EXCLUSION{QStringLiteral("LISTE_LM_EXCLUSION")};
    Liste LISTE_LIGNES_SUPPRIMER{QStringLiteral("LISTE_LIGNES_SUPPRIMER")};
    Liste LISTE_LIGNES_COUPEPIED{QStringLiteral("LISTE_LIGNES_COUPEPIED")};
    // The particle drop-down has no file.
    ComboField LISTE_PARTICULES{QStringLiteral("LISTE_PARTICULES")};
    // Free-text areas kept in the same folder.
    TextArea Memo1{QStringLiteral("Memo1")};
    TextArea Memo2{QStringLiteral("Memo2")};
    TextArea Memo3{QStringLiteral("Memo3")};
    TextArea Memo4{QStringLiteral("Memo4")};
    TextArea Memo5{QStringLiteral("Memo5")};
    TextArea Memo7{QStringLiteral("Memo7")};
    TextArea Memo_HPRIM{QStringLiteral("Memo_HPRIM")};

    // --- Candidates found in the displayed document, refilled at each load
    Liste LISTBOX_P{QStringLiteral("LISTBOX_P")};
    Liste ListBox_V{QStringLiteral("ListBox_V")};
    Liste ListBox_CIV{QStringLiteral("ListBox_CIV")};
    Liste ListBox_NOCIV{QStringLiteral("ListBox_NOCIV")};
    Liste LISTBOX_DDN{QStringLiteral("LISTBOX_DDN")};
    Liste ListBox_DATE{QStringLiteral("ListBox_DATE")};

    // --- The seven recognition rules (rules file section "REGLES")
    RuleField EDIT_REGEXCIV{QStringLiteral("EDIT_REGEXCIV")};
    RuleField EDIT_REGEXNomDEB{QStringLiteral("EDIT_REGEXNomDEB")};
    RuleField EDIT_REGEXNomFIN{QStringLiteral("EDIT_REGEXNomFIN")};
    RuleField EDIT_REGEXMAJ{QStringLiteral("EDIT_REGEXMAJ")};
    RuleField EDIT_REGEXPrenom{QStringLiteral("EDIT_REGEXPrenom")};
    RuleField EDIT_REGEXDATE{QStringLiteral("EDIT_REGEXDATE")};
    RuleField EDIT_REGEXVille{QStringLiteral("EDIT_REGEXVille")};

    // --- Document list and file panel
    DocumentList JvFileListBox1;
    int TabSet1 = 0; // 0 "RTF", 1 "PDF"
    TextField JvgDigits1{QStringLiteral("JvgDigits1")}; // the count display
    TextField TrayIcon1_BalloonTitle{QStringLiteral("TrayIcon1.BalloonTitle")}; // "%d fichiers"
    TextField StatusBar1_Panel0{QStringLiteral("StatusBar1.Panels[0]")}; // "%d/%d", the selected document
    BoolField DIR_RTF_DragAutomatic{QStringLiteral("DIR_RTF.DragMode")}; // drag mode of the working-folder field
    Liste ListBox_PDF{QStringLiteral("ListBox_PDF")}; // copies made by the PDF steps, newest first
    // Refresh timer: 10 s to the first tick, then a minute; a refresh every 16th tick.
    QTimer Timer2;
    int Timer2_Tag = 0;
    BoolField Showing{QStringLiteral("Showing")}; // the main window is on screen

    // --- HPRIM header and save button
    HprimHeader Listbox_HPRIM;
    TextField PANEL_ENTETEHPRIM_Caption{QStringLiteral("PANEL_ENTETEHPRIM.Caption")};
    TextField LED_HPR_Hint{QStringLiteral("LED_HPR.Hint")};
    TextField btn_SAVE{QStringLiteral("btn_SAVE")};
    // Bold: ready to file; italics: the document is being prepared.
    BoolField btn_SAVE_Bold{QStringLiteral("btn_SAVE.Font.Bold")};
    TextField lbl_AGe{QStringLiteral("lbl_AGe")};

    // --- The document view and what the recognition shows of its work
    Document JvRichEdit1;
    // Words of the magic line, of the line above and of the line below (check lists).
    Liste MAGIC_LINE{QStringLiteral("MAGIC_LINE")};
    Liste MAGIC_CEIL{QStringLiteral("MAGIC_CEIL")};
    Liste MAGIC_FLOOR{QStringLiteral("MAGIC_FLOOR")};
    Liste NOT_MAGIC{QStringLiteral("NOT_MAGIC")}; // texts the exclusions took out of the search
    // "Montrer les expressions exclues ~§~": not a "chk_" item, so not kept between runs.
    CheckItem check_ShowExclusions{QStringLiteral("check_ShowExclusions"),
                                   QStringLiteral("Montrer les expressions exclues ~§~"), false};
    BoolField ComboTITRE_Found{QStringLiteral("ComboTITRE.Found")}; // blue with white text when a title was found
    TextField btn_DDN{QStringLiteral("btn_DDN")};                   // caption: the oldest date of the document
    TextField lbl_SuccessScore{QStringLiteral("lbl_SuccessScore")};
    TextField lbl_AgeREDAC{QStringLiteral("lbl_AgeREDAC")};
    TextField btn_histo{QStringLiteral("btn_histo")};
    TextField btn_histo_Hint{QStringLiteral("btn_histo.Hint")};
    TextField StatusBar1_Panel1{QStringLiteral("StatusBar1.Panels[1]")};
    TextField StatusBar1_Panel2{QStringLiteral("StatusBar1.Panels[2]")};
    TextField StatusBar1_Panel3{QStringLiteral("StatusBar1.Panels[3]")};
    // Menu captions that show a date.
    TextField mnu_ddj{QStringLiteral("mnu_ddj")};   // "Date du jour"
    TextField mnu_drec{QStringLiteral("mnu_drec")}; // "Date la plus récente"
    TextField mnu_DDN{QStringLiteral("mnu_DDN")};   // "DDN" of the date lists' menu
    // The control that has the keyboard focus, by component name. The window sets it as the
    // focus moves (a list's context menu acts on the focused list) and moves the focus when a
    // command sets it.
    TextField ActiveControl{QStringLiteral("ActiveControl")};
    // The magic-line highlight as a character format of the document view.
    HighlightFormat highlightFormat() const
    {
        return {highlight.name, highlight.size, highlight.color, highlight.bold, highlight.italic,
                highlight.underline, highlight.backColor};
    }

    // --- Seams to the parts built elsewhere. Unset, each does nothing (or gives the answer a
    // person who cannot be asked would give).
    // Part of the document step: reads the RTF, fills the identity fields and the score.
    std::function<void(TForm1 &, const QString &path)> chargeFichier;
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
        QSet<QString> filedNotRemoved; // filed, but the RTF could not be sent to the trash
        QString lastHprimPath;      // written by the last save, even when it failed after that
    } cycle;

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

    // --- Components by name: every model above (fields, indicators, check items, lists) is
    // registered under its component name, so that the windows bind to "LISTBOX_P" or "DDN"
    // without knowing which issue of the core added it. Later models register themselves too.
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
    // False when no action has that name.
    bool runAction(const QString &name);
    QStringList actionNames() const;

private:
    void connectHandlers();

    Dialogs &m_dialogs;
    Shell &m_shell;
    Clock &m_clock;
    QMap<QString, Action> m_actions;
    QMap<QString, QObject *> m_components;
};

} // namespace velmora
