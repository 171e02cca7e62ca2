// The main window driven as a person drives it: keys, menus, panels, check items, drops.
#include "desktopfixture.h"

#include "app/lifecycle.h"
#include "support/tk32_ini.h"
#include "ui/captionpanel.h"
#include "ui/documentpanel.h"
#include "ui/documentview.h"
#include "ui/filepanel.h"
#include "ui/folderedit.h"
#include "ui/keyrouter.h"
#include "ui/unit_pdf.h"

#include <QTextCursor>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// A document text model as the view reads it: text, highlight, and where the user put the caret.
class FakeDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER m_text NOTIFY textChanged)
    Q_PROPERTY(int highlightStart MEMBER m_start NOTIFY highlightChanged)
    Q_PROPERTY(int highlightLength MEMBER m_length NOTIFY highlightChanged)
    Q_PROPERTY(int caret MEMBER caret)
    Q_PROPERTY(int selectionLength MEMBER selectionLength)
public:
    void setText(const QString &text)
    {
        m_text = text;
        Q_EMIT textChanged();
    }
    void setHighlight(int start, int length)
    {
        m_start = start;
        m_length = length;
        Q_EMIT highlightChanged();
    }
    int caret = -1;
    int selectionLength = -1;
Q_SIGNALS:
    void textChanged();
    void highlightChanged();

private:
    QString m_text;
    int m_start = 0;
    int m_length = 0;
};

class MainWindowTest : public ::testing::Test, public DesktopFixture
{
protected:
    void focusOn(const QString &control)
    {
        QWidget *target = widget(control);
        ASSERT_NE(target, nullptr) << control.toStdString();
        reveal(target);
        target->setFocus();
        ASSERT_NE(main().focusWidget(), nullptr);
    }
    // Sends `keys` ("F4", "Ctrl+Shift+P") to the focused control.
    void key(const QString &keys)
    {
        const QKeyCombination combination = QKeySequence(keys)[0];
        QTest::keyClick(main().focusWidget(), combination.key(), combination.keyboardModifiers());
    }
    void press(const QString &control, const QString &keys)
    {
        focusOn(control);
        key(keys);
    }

    // Brings the pages that hold `w` to the front, so that it can take the focus.
    static void reveal(QWidget *w)
    {
        for (QWidget *child = w; child && child->parentWidget(); child = child->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget()))
                stack->setCurrentWidget(child);
        }
    }
};

} // namespace

TEST_F(MainWindowTest, startLoadsTheSettingsIntoTheWindow)
{
    home.write("velmora@tester.INI", "[CASES_A_COCHER]\r\nchk_AffDirArc=0\r\nchk_Aff_PanelMagic=0\r\n");
    start();

    EXPECT_EQ(form->FICHIER_INI, home.file("velmora@tester.INI"));
    EXPECT_EQ(main().windowTitle(), form->Caption.text());
    EXPECT_TRUE(main().windowTitle().startsWith("VELMORA 2.20 | Tessaly ***{:- 2020 | "));
    EXPECT_EQ(widget<QLineEdit>("DIR_RTF")->text(), home.path());
    EXPECT_EQ(widget<QLineEdit>("DIR_DATA")->text(), home.file("ARCHIVES/"));
    // Panels follow their check items as loaded.
    EXPECT_TRUE(widget("panel_dir")->isVisible());
    EXPECT_FALSE(widget("panel_DirArc")->isVisible());
    EXPECT_FALSE(widget("PANEL_MAGIC")->isVisible());
    EXPECT_FALSE(action("chk_Aff_PanelMagic")->isChecked());
    EXPECT_TRUE(widget("PANEL_ENTETEHPRIM")->isVisible());
    // Every page control on its first page, the focus on the document list.
    EXPECT_EQ(widget<QTabWidget>("PageControl_MAIN")->currentIndex(), 0);
    EXPECT_EQ(widget<QTabWidget>("PageControl_VISU")->currentIndex(), 0);
    EXPECT_EQ(main().focusWidget(), widget("JvFileListBox1"));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(MainWindowTest, startLoadsTheFirstLetterAndShowsItsIdentity)
{
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    copyDemoLetter("CR operatoire BERNARD.rtf");
    start();
    auto *list = form->componentAs<QAbstractItemModel>("JvFileListBox1");
    if (!list)
        GTEST_SKIP() << "the document list and the document loading are not in the core yet";

    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(widget<QListView>("JvFileListBox1")->currentIndex().row(), 0);
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "DUPONT");
    EXPECT_FALSE(widget<QTextEdit>("JvRichEdit1")->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, f4InTheDocumentListFilesTheLetterAndTheNextComesUp)
{
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    copyDemoLetter("CR operatoire BERNARD.rtf");
    home.write("velmora@tester.INI", "[CASES_A_COCHER]\r\nchk_ConfirmHprim_FileSave=0\r\nchk_ConfirmPDF_FileSave=0\r\n"
                                     "chk_OpenPATIENT=0\r\n");
    start();
    auto *list = form->componentAs<QAbstractItemModel>("JvFileListBox1");
    if (!list || !form->hasAction("HPRIM_SAVE"))
        GTEST_SKIP() << "the document list and the filing are not in the core yet";
    // The short title, asked when the letter has none.
    dialogs.inputAnswers = {"ECHO", "ECHO"};

    press("JvFileListBox1", "F4");

    EXPECT_FALSE(home.exists("2020-09-23 echo DUPONT.rtf"));
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->index(0, 0).data().toString(), "CR operatoire BERNARD.rtf");
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "BERNARD");
}

TEST_F(MainWindowTest, escapeResetsTheIdentityFields)
{
    start();
    auto *surname = widget<QComboBox>("COMBONOM");
    surname->setFocus();
    QTest::keyClicks(main().focusWidget(), "dupont");
    ASSERT_EQ(form->COMBONOM.text(), "DUPONT"); // typed in capitals
    if (!form->hasAction("RAZ"))
        GTEST_SKIP() << "the reset RAZ is not in the core yet";

    press("JvRichEdit1", "Esc");

    EXPECT_TRUE(form->COMBONOM.text().isEmpty());
    EXPECT_TRUE(surname->currentText().isEmpty());
}

// Which command a key reaches: the focused control's pop-up menu first, then the main menu in
// menu order, then the actions; a key no command takes reaches the window's own keys.
TEST_F(MainWindowTest, keysReachTheCommandOfTheFocusedControlFirst)
{
    start();
    recordUnregisteredCommands();
    const struct
    {
        const char *control;
        const char *keys;
        const char *command; // "" for none
    } rows[] = {
        {"JvRichEdit1", "F1", "InsNOM"},
        {"JvRichEdit1", "F4", "InsDATE"},
        {"JvRichEdit1", "F5", "LigneMagique_RTF"},
        {"JvRichEdit1", "F6", "Relancerlanalyse1"},
        {"JvRichEdit1", "Ctrl+S", "DOC_Save"},
        {"JvRichEdit1", "Ctrl+Shift+P", "AjouterunnouveauPrnom1"},
        {"JvRichEdit1", "Ctrl+Shift+N", "AjouterunnouveauNOM1"},
        {"JvRichEdit1", "Esc", "RAZ"},
        {"JvRichEdit1", "Ctrl+Return", "file_SAVE"},
        {"Memo_HPRIM", "F4", "InsDATE"},
        {"JvFileListBox1", "F4", "file_SAVE"},
        {"JvFileListBox1", "F5", "Rafraichir1"},
        {"JvFileListBox1", "F2", "Renommer1"},
        {"JvFileListBox1", "Ctrl+O", "mnu_FILE_OPEN"},
        {"JvFileListBox1", "Ctrl+Del", "file_DELETE"},
        {"JvFileListBox1", "Esc", "LigneMagique_RTF"},
        {"COMBONOM", "F1", "InsNOM"},
        {"COMBONOM", "F3", "insDDN"},
        {"COMBONOM", "F4", "file_SAVE"},
        {"COMBONOM", "F5", "TRAITEMENT"},
        {"COMBONOM", "F6", ""},
        {"COMBONOM", "Ctrl+M", "LigneMagic_CHERCHE"},
        {"COMBONOM", "Ctrl+Shift+W", "Faireuencopiedesauvegardedeslistes1"},
        {"COMBONOM", "Shift+Alt+T", "Explore_RTF"},
        {"COMBONOM", "Ctrl+Return", "file_SAVE"},
        {"COMBONOM", "Alt+A", ""},
        {"COMBO_TitreCourt", "F4", "file_SAVE"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.control) + " " + row.keys);
        focusOn(QString::fromLatin1(row.control));
        ran.clear(); // leaving a field may run its own command
        key(QString::fromLatin1(row.keys));
        const QString expected = QString::fromLatin1(row.command);
        EXPECT_EQ(ran, expected.isEmpty() ? QStringList() : QStringList{expected});
    }
}

TEST_F(MainWindowTest, anItemWhoseCommandIsNotRegisteredLetsTheKeyGoOn)
{
    start();
    record("file_SAVE");
    // No InsDATE yet: F4 in the document view goes on to the save further down the menu.
    press("JvRichEdit1", "F4");
    EXPECT_EQ(ran, QStringList{"file_SAVE"});
}

TEST_F(MainWindowTest, windowKeysMoveTheFocusAndOpenTheTrash)
{
    start();
    press("JvFileListBox1", "Alt+2");
    EXPECT_EQ(main().focusWidget()->objectName().isEmpty() ? main().focusWidget()->parentWidget()->objectName()
                                                           : main().focusWidget()->objectName(),
              "COMBO_PRENOM");
    EXPECT_EQ(form->componentAs<TextField>("ActiveControl")->text(), "COMBO_PRENOM");
    press("COMBONOM", "Ctrl+F2");
    EXPECT_TRUE(widget("COMBO_TitreCourt")->isAncestorOf(main().focusWidget())
                || main().focusWidget() == widget("COMBO_TitreCourt"));
    press("COMBONOM", "Ctrl+Shift+P");
    EXPECT_EQ(shell.calls, QStringList{"opentrash"});
}

TEST_F(MainWindowTest, spaceStopsTheFullAutoChainAndStillTypes)
{
    start();
    ASSERT_FALSE(form->STOP_AUTO);
    widget("COMBO_PRENOM")->setFocus();
    QTest::keyClicks(main().focusWidget(), "Jean Paul");
    EXPECT_TRUE(form->STOP_AUTO);
    EXPECT_EQ(form->COMBO_PRENOM.text(), "Jean Paul");
}

TEST_F(MainWindowTest, checkItemsSwitchTheirPanelAndAreKeptAfterARestart)
{
    start();
    ASSERT_TRUE(widget("panel_dir")->isVisible());
    press("JvFileListBox1", "Alt+D");
    EXPECT_FALSE(form->chk_AffDir.isChecked());
    EXPECT_FALSE(widget("panel_dir")->isVisible());
    action("chk_WORDWRAP")->trigger();
    ASSERT_TRUE(form->chk_WORDWRAP.isChecked());
    EXPECT_EQ(widget<QTextEdit>("JvRichEdit1")->lineWrapMode(), QTextEdit::WidgetWidth);

    restart();

    EXPECT_FALSE(action("chk_AffDir")->isChecked());
    EXPECT_FALSE(widget("panel_dir")->isVisible());
    EXPECT_TRUE(action("chk_WORDWRAP")->isChecked());
    EXPECT_EQ(widget<QTextEdit>("JvRichEdit1")->lineWrapMode(), QTextEdit::WidgetWidth);
    // An item whose name lacks "chk_" is not kept.
    EXPECT_FALSE(Ini_ReadString("CASES_A_COCHER", "chk_WORDWRAP", "", form->FICHIER_INI).isEmpty());
    EXPECT_TRUE(Ini_ReadString("CASES_A_COCHER", "check_ShowExclusions", "", form->FICHIER_INI).isEmpty());
}

TEST_F(MainWindowTest, macrosSetTheCycleOptions)
{
    start();
    action("entravaux1")->trigger();
    EXPECT_TRUE(form->chk_AutoSave.isChecked() && form->chk_FullAuto.isChecked());
    EXPECT_FALSE(form->chk_ConfirmHprim_FileSave.isChecked() || form->chk_ConfirmPDF_FileSave.isChecked());
    action("outManuel1")->trigger();
    EXPECT_FALSE(action("chk_AutoSave")->isChecked() || action("chk_FullAuto")->isChecked());
    EXPECT_TRUE(action("chk_ConfirmHprim_FileSave")->isChecked() && action("chk_ConfirmPDF_FileSave")->isChecked());
}

TEST_F(MainWindowTest, menusHoldTheCaptionsAndKeys)
{
    start();
    const struct
    {
        const char *menu; // "" for the main menu
        const char *item;
        const char *caption;
        const char *keys;
    } rows[] = {
        {"", "EnregistrerCTRLENTREE1", "Enregistrer HPR (CTRL+ENTREE)", "F4"},
        {"", "pdfop1", "Ouvrir le PDF", "Shift+Alt+P"},
        {"", "ExplorerledosseirdelAPplication1", "Explorer le dossier de l'Application ", ""},
        {"", "Quitter1", "&Quitter", "Ctrl+Q"},
        {"", "chk_AffDir", "Localiser Dossier de travail", "Alt+D"},
        {"", "chk_Aff_PanelEnteteHprim", "Entête HPRIM", "Alt+E"},
        {"", "chk_Aff_PanelMagic", "Panneau Magique", "Alt+M"},
        {"", "chk_AffPDF", "Afficher le document PDF", "Alt+P"},
        {"", "Demicran1", "Demi écran", "Alt+F11"},
        {"", "mnu_AffMoiteMoite", "Moite-Moite", "Alt+F12"},
        {"", "NOM3", "NOM", "F1"},
        {"", "Prnom3", "Prénom", "F2"},
        {"", "DDN3", "DDN", "F3"},
        {"", "Date4", "Date", "F4"},
        {"", "PointerleNOM1", "Pointer le NOM", "Alt+1"},
        {"", "PointerlaDate1", "Pointer la Date", "Alt+4"},
        {"", "itreCourt1", "Titre Court", "Ctrl+F2"},
        {"", "RaffraichirlextrationautomatiquededonnesMagiques1", "Relance l'analyse", "F5"},
        {"", "CherchelaLigneMagique1", "LM", "Ctrl+M"},
        {"", "RajouterlesNumrosdelignes1", "Rajouter les Numéros de lignes", "Ctrl+Shift+Alt+N"},
        {"", "Ouvrirlacorbeille1", "Ouvrir la corbeille", "Ctrl+Shift+P"},
        {"", "Faireuencopiedesauvegardedeslistes1", "Faire une copie de sauvegarde des listes ...", "Ctrl+Shift+W"},
        {"", "INIGET1", "Recharger la configuration", ""},
        {"", "chk_LMAuto", "Extraction automatique  (recommandé)", ""},
        {"", "check_ShowExclusions", "Montrer les expressions exclues ~§~", ""},
        {"", "VueArchives1", "Ouvrir le gestionnaire des Archives", "Alt+A"},
        {"", "entravaux1", "Tout Auto", ""},
        {"", "Mdical1", "Logiciel Médical", ""},
        {"", "LefonctionnementenmodePDFSlectionnerCopier1",
         "Le fonctionnement semi–automatique en mode PDF-Sélectionner/Copier", ""},
        {"", "Note1", "Note", "Ctrl+F1"},
        {"", "Apropos1", "A propos", "Ctrl+Alt+F1"},
        {"Popup_TEXTE", "RemplirlaDateducourrier1", "Remplir la Date du courrier", "F4"},
        {"Popup_TEXTE", "Enregistrer1", "Sauvegarder les Modifications du document", "Ctrl+S"},
        {"Popup_TEXTE", "ExclurelexpressiondelaLignemagique1", "Exclure l'expression de la  Ligne magique",
         "Ctrl+Shift+X"},
        {"PopupFiles", "Rafraichir1", "Rafraichir", "F5"},
        {"PopupFiles", "Renommer1", "Renommer", "F2"},
        {"PopupFiles", "Supprimer2", "Supprimer", "Ctrl+Del"},
        {"PopupFiles", "mnu_FILE_OPEN", "Ouvrir", "Ctrl+O"},
        {"Popup_listes", "Ouvrir1", "Ouvrir dans le Wordpad", "Shift+Alt+W"},
        {"Popup_listes", "DoublePrnoniser1", "REGLES : Remplacer un caractère par une expression régulière", ""},
        {"Popup_DATE", "mnu_drec", "Date la plus récente", ""},
        {"mnu_NOM", "InverserNometPrnom1", "Inverser Nom et Prénom", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        const QString menuName = QString::fromLatin1(row.menu);
        QObject *owner = menuName.isEmpty() ? static_cast<QObject *>(main().menuBar())
                                            : static_cast<QObject *>(main().findChild<QMenu *>(menuName));
        ASSERT_NE(owner, nullptr);
        auto *item = owner->findChild<QAction *>(QString::fromUtf8(row.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(row.keys)));
    }
    const QStringList titles = [this] {
        QStringList out;
        for (QAction *top : main().menuBar()->actions())
            out.append(top->text());
        return out;
    }();
    EXPECT_EQ(titles, (QStringList{"Fichiers", "Afficher", "Insérer", "Aller", "Outils", "Options", "Applications", "?"}));
    // The list menu is on every "LISTE_" list and on no other.
    for (QListView *list : main().findChildren<QListView *>()) {
        const bool isList = list->objectName().startsWith("LISTE_", Qt::CaseInsensitive);
        QMenu *menu = main().keys().popupOf(list);
        EXPECT_EQ(menu && menu->objectName() == "Popup_listes", isList) << list->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, commandsLightUpOnceRegistered)
{
    start();
    QAction *save = action("EnregistrerCTRLENTREE1");
    auto *button = widget("btn_SAVE");
    ASSERT_FALSE(form->hasAction("file_SAVE")) << "this test needs a command the core does not have yet";
    main().commands().refresh();
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    record("file_SAVE");
    record("VueArchives1");
    main().commands().refresh();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    // The archives manager stays greyed whatever is registered.
    EXPECT_FALSE(action("VueArchives1")->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"file_SAVE"});
}

TEST_F(MainWindowTest, panelCloseButtonsHideThePanelAndUncheckItsItem)
{
    start();
    const struct
    {
        const char *panel;
        CheckItem TForm1::*item;
    } rows[] = {{"panel_dir", &TForm1::chk_AffDir},
                {"panel_DirArc", &TForm1::chk_AffDirArc},
                {"PANEL_ENTETEHPRIM", &TForm1::chk_Aff_PanelEnteteHprim},
                {"PANEL_MAGIC", &TForm1::chk_Aff_PanelMagic}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.panel);
        auto *panel = widget<CaptionPanel>(QString::fromLatin1(row.panel));
        ASSERT_TRUE(panel->isVisible());
        QTest::mouseClick(panel->button(CaptionPanel::Close), Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(((*form).*(row.item)).isChecked());
    }
    record("RAZ");
    QTest::mouseClick(widget<CaptionPanel>("PANEL_ID")->button(CaptionPanel::Close), Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"RAZ"});
}

TEST_F(MainWindowTest, fileFilterButtonsSetTheFilterThenReset)
{
    start();
    recordUnregisteredCommands();
    const struct
    {
        CaptionPanel::Button button;
        const char *mask;
        QStringList commands;
        const char *message;
    } rows[] = {
        {CaptionPanel::Maximize, "2020_", {"RAZ"}, nullptr},
        {CaptionPanel::Minimize, "2020_09", {"RAZ"}, nullptr},
        {CaptionPanel::Close, "", {"FileListBox_UPDATE", "RAZ"}, nullptr},
        {CaptionPanel::Help, "", {"RAZ"}, " x = Voir tout\r\n[_] = L'année\r\n- = Le mois"},
    };
    auto *files = widget<CaptionPanel>("PANEL_FICHIERS");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mask);
        ran.clear();
        dialogs.clear();
        widget<QTabWidget>("PageControl_MAIN")->setCurrentIndex(1);
        QTest::mouseClick(files->button(row.button), Qt::LeftButton);
        EXPECT_EQ(form->Edit_MASK.text(), QString::fromLatin1(row.mask));
        EXPECT_EQ(widget<QLineEdit>("Edit_MASK")->text(), QString::fromLatin1(row.mask));
        EXPECT_EQ(ran, row.commands);
        // The document side comes to the front first.
        EXPECT_EQ(widget<QTabWidget>("PageControl_MAIN")->currentIndex(), 0);
        EXPECT_EQ(dialogs.texts(), row.message ? QStringList{QString::fromUtf8(row.message)} : QStringList());
    }
}

TEST_F(MainWindowTest, demiEcranPlacesTheWindowFromTheSettings)
{
    start();
    form->workArea = QRect(0, 0, 2400, 1400);
    press("JvFileListBox1", "Alt+F11");
    EXPECT_EQ(main().pos(), QPoint(0, 0));
    EXPECT_EQ(main().size(), QSize(1200, 1400));
    main().move(30, 40);
    QCoreApplication::processEvents();
    restart();
    // Kept in the settings and read back, inside this screen's work area.
    EXPECT_EQ(form->Form1.geometry.topLeft(), QPoint(30, 40));
    EXPECT_EQ(main().pos(), QPoint(30, 40));
}

TEST_F(MainWindowTest, droppedFilesSwitchTheWorkingFolderOrReplaceAList)
{
    start();
    auto *towns = new QStringListModel(QStringList{"Brest", "Quimper"}, form.get());
    towns->setObjectName("LISTE_Villes");
    form->registerComponent(towns);
    home.write("import/liste_villes.txt", "Lorient\r\nVannes\r\n");
    home.write("ailleurs/lettre.RTF", "{\\rtf1 x}");

    dialogs.confirmAnswers = {false};
    main().dropFile(home.file("import/liste_villes.txt"));
    EXPECT_EQ(dialogs.texts(), QStringList{"LISTE_VILLES"});
    EXPECT_EQ(towns->stringList(), (QStringList{"Brest", "Quimper"}));

    dialogs.confirmAnswers = {true};
    main().dropFile(home.file("import/liste_villes.txt"));
    EXPECT_EQ(towns->stringList(), (QStringList{"Lorient", "Vannes"}));

    dialogs.clear();
    main().dropFile(home.file("import/autre.txt"));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    main().dropFile(home.file("ailleurs/lettre.RTF"));
    EXPECT_EQ(form->DOSSIER.RTF, home.file("ailleurs/"));
    EXPECT_EQ(widget<QLineEdit>("DIR_RTF")->text(), home.file("ailleurs/"));
}

TEST_F(MainWindowTest, documentViewShowsTheTextWithTheMagicLineInTheSettingsStyle)
{
    home.write("velmora@tester.INI", "[FONT]\r\nNAME=Courier New\r\nSIZE=18\r\nBOLD=0\r\nITALIC=1\r\n"
                                     "COLOR=255\r\nBackColor=16711680\r\n");
    start();
    auto *view = widget<DocumentView>("JvRichEdit1");
    DocumentBinding *binding = main().documentPanel()->documentBinding();
    FakeDocument document;
    ASSERT_TRUE(binding->bind(&document));
    EXPECT_FALSE(binding->bind(nullptr));
    ASSERT_TRUE(binding->bind(&document));

    document.setText("Brest, le 23/09/2020\nMadame DUPONT Marie\nnée le 12/05/1980");
    document.setHighlight(21, 19);
    EXPECT_EQ(view->toPlainText(), "Brest, le 23/09/2020\nMadame DUPONT Marie\nnée le 12/05/1980");
    ASSERT_EQ(view->extraSelections().size(), 1);
    const QTextEdit::ExtraSelection line = view->extraSelections().first();
    EXPECT_EQ(line.cursor.selectedText(), "Madame DUPONT Marie");
    EXPECT_EQ(line.format.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(line.format.fontPointSize(), 18);
    EXPECT_TRUE(line.format.fontItalic());
    EXPECT_NE(line.format.fontWeight(), QFont::Bold);
    EXPECT_EQ(line.format.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(line.format.background().color(), QColor(0, 0, 255));

    // Where the user puts the caret goes back to the model.
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(28);
    view->setTextCursor(cursor);
    EXPECT_EQ(document.caret, 28);
    EXPECT_EQ(document.selectionLength, 0);
    document.setHighlight(0, 0);
    EXPECT_TRUE(view->extraSelections().isEmpty());
}

TEST_F(MainWindowTest, ctrlHeldInTheViewArmsTheCursorModeAndAClickRunsTraitement)
{
    start();
    record("TRAITEMENT");
    auto *view = widget<QTextEdit>("JvRichEdit1");
    view->setPlainText("Madame DUPONT Marie");
    view->setFocus();
    const QPoint onName = view->cursorRect(QTextCursor(view->document())).center() + QPoint(60, 0);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onName);
    EXPECT_TRUE(ran.isEmpty());

    QTest::keyPress(view, Qt::Key_Control);
    EXPECT_TRUE(form->CTRL_APPUYE);
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier); // held: the key repeats
    EXPECT_EQ(dialogs.kinds(), QStringList{"Balloon"});
    EXPECT_EQ(dialogs.shown.first().title, "TOUCHE \"CTRL\" PRESSEE !");
    EXPECT_EQ(dialogs.shown.first().text, "Veuillez cliquer n'importe ou sur le NOM du patient");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, onName);
    EXPECT_EQ(ran, QStringList{"TRAITEMENT"});
    EXPECT_GT(view->textCursor().position(), 0);

    QTest::keyRelease(view, Qt::Key_Control);
    EXPECT_FALSE(form->CTRL_APPUYE);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onName);
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(MainWindowTest, folderFieldsChooseTypeAndSwitchTheirDragMode)
{
    start();
    record("DIR_RTFExit");
    home.write("courrier/a.rtf", "{\\rtf1 x}");
    auto *folder = widget<FolderEdit>("DIR_RTF");
    dialogs.chooserAnswers = {home.file("courrier")};
    Q_EMIT folder->browseRequested();
    EXPECT_EQ(dialogs.shown.last().title, "DOSSIER DE TRAVAIL :  Lecture des Fichiers RTF / PDF (OCR)");
    EXPECT_EQ(form->DIR_RTF.text(), home.file("courrier"));
    EXPECT_EQ(ran, QStringList{"DIR_RTFExit"});

    // Cancelling the chooser changes nothing.
    ran.clear();
    Q_EMIT folder->browseRequested();
    EXPECT_EQ(form->DIR_RTF.text(), home.file("courrier"));
    EXPECT_TRUE(ran.isEmpty());

    // Leaving the field applies what was typed.
    focusOn("DIR_RTF");
    QTest::keyClick(folder, Qt::Key_Return);
    EXPECT_EQ(ran, QStringList{"DIR_RTFExit"});

    dialogs.clear();
    QTest::mouseClick(folder, Qt::RightButton);
    EXPECT_FALSE(folder->dropsAccepted());
    QTest::mouseClick(folder, Qt::MiddleButton);
    EXPECT_TRUE(folder->dropsAccepted());
    EXPECT_EQ(dialogs.texts(), (QStringList{"Drag and drop désactivé\r\n\r\nSaisie manuelle",
                                            "Drag and drop activé\r\n\r\nDéposez un dossier ici"}));
}

TEST_F(MainWindowTest, smallCommandsOfTheWindow)
{
    start();
    auto *view = widget<QTextEdit>("JvRichEdit1");
    view->setPlainText("é€");
    const struct
    {
        int from;
        int to;
        const char *shown;
    } rows[] = {{0, 0, "Selectionnez le caractère à décoder avant"},
                {0, 1, "Caractère \"é\" => Code #233"},
                {1, 2, "Caractère \"€\" => Code #8364"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.shown);
        dialogs.clear();
        QTextCursor cursor(view->document());
        cursor.setPosition(row.from);
        cursor.setPosition(row.to, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
        action("mnu_CodeANSI")->trigger();
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(row.shown)});
    }

    // BitBtn1 walks through the occurrences in the HPRIM text, then starts again at the top.
    auto *memo = widget<QPlainTextEdit>("Memo_HPRIM");
    memo->setPlainText("DUPONT Marie\nDUPONT Jean");
    widget<QLineEdit>("Edit_TXT")->setText("DUPONT");
    auto *find = widget<QPushButton>("BitBtn1");
    QList<int> found;
    for (int i = 0; i < 3; ++i) {
        find->click();
        found.append(memo->textCursor().selectionStart());
    }
    EXPECT_EQ(found, (QList<int>{0, 13, 13}));
    EXPECT_EQ(shell.calls, QStringList{"beep"});
    find->click();
    EXPECT_EQ(memo->textCursor().selectionStart(), 0);

    // "Afficher le document PDF" shows the PDF window whatever its new state.
    form->FILE_PDF = home.file("lettre.pdf");
    action("chk_AffPDF")->trigger();
    EXPECT_FALSE(form->chk_AffPDF.isChecked());
    EXPECT_TRUE(windows->pdf().isVisible());
    EXPECT_EQ(windows->pdf().windowTitle(), home.file("lettre.pdf"));
}

#include "test_mainwindow.moc"
