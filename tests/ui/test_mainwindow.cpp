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
#include "support/document.h"
#include "support/rtf_writer.h"
#include "ui/led.h"

#include <QTextCursor>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QLCDNumber>
#include <QLabel>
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

// Test fixture that joins gtest with DesktopFixture, whose members (start, restart, widget,
// action, main, form, home, dialogs, shell, ran, record) the tests use; the helpers below send
// keys the way a user does, to whichever control has the focus.
class MainWindowTest : public ::testing::Test, public DesktopFixture
{
protected:
    // Finds the control by object name, brings forward any stacked page that hides it, then gives
    // it the focus. A failed ASSERT here returns only from this helper, so the calling test
    // carries on after it.
    void focusOn(const QString &control)
    {
        QWidget *target = widget(control);
        ASSERT_NE(target, nullptr) << control.toStdString();
        // A widget on a page that is not current is hidden and cannot take the focus, so its pages
        // are made current first.
        reveal(target);
        target->setFocus();
        // Checks that the main window reports some focus widget; key() sends its events to that
        // widget.
        ASSERT_NE(main().focusWidget(), nullptr);
    }
    // Sends `keys` ("F4", "Ctrl+Shift+P") to the focused control.
    void key(const QString &keys)
    {
        // Only the first chord of the sequence is used: "F4" gives Key_F4 with no modifier, and
        // "Ctrl+Shift+P" gives Key_P with Control and Shift held.
        const QKeyCombination combination = QKeySequence(keys)[0];
        // The key goes to whatever holds the focus now, not to a named control, so the result
        // depends on the last focusOn() or setFocus().
        QTest::keyClick(main().focusWidget(), combination.key(), combination.keyboardModifiers());
    }
    // Focuses `control`, then sends `keys` to it. A missing control fails inside focusOn(), and
    // the key then goes to whatever still has the focus.
    void press(const QString &control, const QString &keys)
    {
        focusOn(control);
        key(keys);
    }

    // Brings the pages that hold `w` to the front, so that it can take the focus.
    static void reveal(QWidget *w)
    {
        // Walks up from `w` to the top-level widget. At each level where the parent is a
        // QStackedWidget, the child on the path becomes its current page, so every enclosing stack
        // shows the branch that holds `w`.
        for (QWidget *child = w; child && child->parentWidget(); child = child->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget()))
                stack->setCurrentWidget(child);
        }
    }
};

} // namespace

TEST_F(MainWindowTest, startLoadsTheSettingsIntoTheWindow)
{
    // The settings file is written before start(), so the window loads it. Two check items are set
    // to 0, and every other item keeps its default.
    home.write("velmora@tester.INI", "[CASES_A_COCHER]\r\nchk_AffDirArc=0\r\nchk_Aff_PanelMagic=0\r\n");
    start();

    // FICHIER_INI names the settings file just written in the home folder.
    EXPECT_EQ(form->FICHIER_INI, home.file("velmora@tester.INI"));
    EXPECT_EQ(main().windowTitle(), form->Caption.text());
    EXPECT_TRUE(main().windowTitle().startsWith("VELMORA 2.20 | Tessaly ***{:- 2020 | "));
    // The working folder defaults to the home folder and the data folder to ARCHIVES/ under it,
    // with a trailing slash.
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
    // If any dialog was shown, the failure message lists their texts joined by "|".
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(MainWindowTest, startLoadsTheFirstLetterAndShowsItsIdentity)
{
    // Two letters are copied before start(), so the list and the counter both have something to
    // show.
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    copyDemoLetter("CR operatoire BERNARD.rtf");
    start();

    auto *list = widget<QListView>("JvFileListBox1");
    // The current row is 0: the first letter is loaded at start, and its surname and first name
    // fill the identity fields.
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(list->currentIndex().data().toString(), "2020-09-23 echo DUPONT.rtf");
    // JvgDigits1 shows how many letters are waiting, here 2.
    EXPECT_EQ(widget<QLCDNumber>("JvgDigits1")->intValue(), 2);
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "DUPONT");
    EXPECT_EQ(widget<QComboBox>("COMBO_PRENOM")->currentText(), "Marie");
    EXPECT_FALSE(widget<QTextEdit>("JvRichEdit1")->toPlainText().isEmpty());
}

// A birth date typed the short way is written as the date it stands for when the field is left,
// and lights its indicator; a typing that stands for no date stays as typed, dark.
TEST_F(MainWindowTest, aDateTypedTheShortWayBecomesTheDate)
{
    // Each row types into the same field in turn, so every row starts by selecting the previous
    // text.
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    start();
    auto *ddn = widget<QLineEdit>("DDN");
    const struct
    {
        const char *typed;
        const char *shown;
        bool lit;
    } rows[] = {
        {"03041950", "03/04/1950", true}, {"3/4/1950", "03/04/1950", true}, {"3.4.1950", "03/04/1950", true},
        {"31021990", "31021990", false},  {"030450", "030450", false},     {"12/05/1980", "12/05/1980", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        ddn->setFocus();
        // selectAll() makes the typed keys replace the last row's text rather than add to it.
        ddn->selectAll();
        QTest::keyClicks(ddn, QString::fromUtf8(row.typed));
        // Emitting editingFinished stands for leaving the field, without moving the focus
        // elsewhere.
        Q_EMIT ddn->editingFinished();
        EXPECT_EQ(ddn->text(), QString::fromUtf8(row.shown));
        // The core's DDN field must hold the same text as the widget.
        EXPECT_EQ(form->DDN.text(), QString::fromUtf8(row.shown));
        EXPECT_EQ(widget<Led>("Led_DDN")->isLit(), row.lit);
    }
}

TEST_F(MainWindowTest, f4InTheDocumentListFilesTheLetterAndTheNextComesUp)
{
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    copyDemoLetter("CR operatoire BERNARD.rtf");
    // Sets the HPRIM output folder and turns off both save confirmations and the opening of the
    // patient, so F4 files the letter without any dialog.
    home.write("velmora@tester.INI", "[FICHIERS]\r\nCHEMIN_HPRIM=" + home.file("hprim/").toUtf8()
                                         + "\r\n[CASES_A_COCHER]\r\nchk_ConfirmHprim_FileSave=0\r\n"
                                           "chk_ConfirmPDF_FileSave=0\r\nchk_OpenPATIENT=0\r\n");
    // The HPRIM folder must already exist for the file to be written there.
    QDir().mkpath(home.file("hprim"));
    start();
    // Precondition: the first letter is loaded before F4 is pressed.
    ASSERT_EQ(form->COMBONOM.text(), "DUPONT");

    press("JvFileListBox1", "F4");

    // Filing moves the letter out of the working folder and writes exactly one file into the HPRIM
    // folder.
    EXPECT_FALSE(home.exists("2020-09-23 echo DUPONT.rtf"));
    EXPECT_EQ(QDir(home.file("hprim")).entryList(QDir::Files).size(), 1) << dialogs.texts().join("|").toStdString();
    auto *list = widget<QListView>("JvFileListBox1");
    ASSERT_EQ(list->model()->rowCount(), 1);
    // The remaining letter becomes current, the counter drops to 1, and the identity fields take
    // its surname.
    EXPECT_EQ(list->currentIndex().data().toString(), "CR operatoire BERNARD.rtf");
    EXPECT_EQ(widget<QLCDNumber>("JvgDigits1")->intValue(), 1);
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "BERNARD");
    // The user goes on reading the next letter.
    EXPECT_EQ(main().focusWidget(), widget("JvRichEdit1"));
}

TEST_F(MainWindowTest, escapeResetsTheIdentityFields)
{
    start();
    auto *surname = widget<QComboBox>("COMBONOM");
    surname->setFocus();
    // Typed in lower case; the core keeps the surname in capitals.
    QTest::keyClicks(main().focusWidget(), "dupont");
    ASSERT_EQ(form->COMBONOM.text(), "DUPONT"); // typed in capitals
    // Skips, rather than fails, when the core has no RAZ action.
    if (!form->hasAction("RAZ"))
        GTEST_SKIP() << "the reset RAZ is not in the core yet";

    // Esc is pressed in the document view, not in the field that was typed into.
    press("JvRichEdit1", "Esc");

    EXPECT_TRUE(form->COMBONOM.text().isEmpty());
    EXPECT_TRUE(surname->currentText().isEmpty());
}

// The score, the lights and the save button agree with the fields whatever emptied or filled them.
TEST_F(MainWindowTest, escapeAndF1LeaveScoreAndLightsInAgreementWithTheFields)
{
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    start();
    auto *score = widget<QLabel>("lbl_SuccessScore");
    // With all four lights on, the score is 8+4+2+1 = 15, using the weights in the table further
    // down.
    ASSERT_EQ(score->text(), "15");

    // Esc empties the fields, so no light is on and the score is 0.
    press("JvRichEdit1", "Esc");
    EXPECT_TRUE(widget<QComboBox>("COMBONOM")->currentText().isEmpty());
    EXPECT_EQ(score->text(), "0");
    for (const char *led : {"led_NOM", "LED_PRE", "Led_DDN", "Led_DAT"})
        EXPECT_FALSE(widget<Led>(led)->isLit()) << led;
    // The save button no longer shows its waiting caption.
    EXPECT_FALSE(widget<QPushButton>("btn_SAVE")->text().contains("patientez"));

    // F1 on the surname selected in the letter lights its indicator at once.
    Document &view = form->JvRichEdit1;
    // Selects six characters from the first occurrence of the surname, which is the whole surname,
    // as the user would before pressing F1.
    view.select(view.find("DUPONT", 0, Document::NoOptions), 6);
    press("JvRichEdit1", "F1");
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "DUPONT");
    EXPECT_TRUE(widget<Led>("led_NOM")->isLit());
    // Only the surname light is on, so the score is its weight alone, 8.
    EXPECT_EQ(score->text(), "8");
    EXPECT_TRUE(widget<QPushButton>("btn_SAVE")->text().contains("DUPONT"));

    // Ctrl and a click on the surname: the cursor treatment fills the fields, the window follows.
    press("JvRichEdit1", "Esc");
    // The caret goes two characters inside the surname. CTRL_APPUYE stands for Ctrl held while the
    // click command runs.
    view.setCaret(view.find("DUPONT", 0, Document::NoOptions) + 2);
    form->CTRL_APPUYE = true;
    form->runAction("JvRichEdit1Click");
    // Cleared at once, so that later keys are not treated as Ctrl held.
    form->CTRL_APPUYE = false;
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "DUPONT");
    // The cursor treatment may fill more than the surname, so the expected score is summed from
    // whichever lights are on. For example, surname and first name lit gives 8+4 = 12.
    int lit = 0;
    const struct
    {
        const char *name;
        int weight;
    } leds[] = {{"led_NOM", 8}, {"LED_PRE", 4}, {"Led_DDN", 2}, {"Led_DAT", 1}};
    for (const auto &led : leds)
        lit += widget<Led>(led.name)->isLit() ? led.weight : 0;
    EXPECT_TRUE(widget<Led>("led_NOM")->isLit());
    EXPECT_EQ(score->text(), QString::number(lit));
}

TEST_F(MainWindowTest, afterTheLastLetterTheFieldsAreEmptyAndTheStatusBarSaysSo)
{
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    // Same settings as the F4 filing test: HPRIM folder set, confirmations off, patient not
    // opened.
    home.write("velmora@tester.INI", "[FICHIERS]\r\nCHEMIN_HPRIM=" + home.file("hprim/").toUtf8()
                                         + "\r\n[CASES_A_COCHER]\r\nchk_ConfirmHprim_FileSave=0\r\n"
                                           "chk_ConfirmPDF_FileSave=0\r\nchk_OpenPATIENT=0\r\n");
    QDir().mkpath(home.file("hprim"));
    start();
    // Status panel 0 shows position/count, here "1/1" with the one letter.
    ASSERT_EQ(widget<QLabel>("StatusBar1.Panels[0]")->text(), "1/1");

    press("JvFileListBox1", "F4");

    ASSERT_EQ(QDir(home.file("hprim")).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(widget<QListView>("JvFileListBox1")->model()->rowCount(), 0);
    EXPECT_EQ(widget<QLCDNumber>("JvgDigits1")->intValue(), 0);
    // With no letter left, the panel shows "0/0" and panel 3 shows the no-letter message.
    EXPECT_EQ(widget<QLabel>("StatusBar1.Panels[0]")->text(), "0/0");
    EXPECT_EQ(widget<QLabel>("StatusBar1.Panels[3]")->text(), "Aucun courrier en attente");
    EXPECT_TRUE(widget<QComboBox>("COMBONOM")->currentText().isEmpty());
    EXPECT_TRUE(widget<QComboBox>("COMBO_PRENOM")->currentText().isEmpty());
    EXPECT_TRUE(widget<QTextEdit>("JvRichEdit1")->toPlainText().isEmpty());
    EXPECT_EQ(widget<QLabel>("lbl_SuccessScore")->text(), "0");
    EXPECT_FALSE(widget<Led>("led_NOM")->isLit());
    // Nothing the filed letter offered stays on screen: candidates, date buttons, title line.
    for (const char *list : {"LISTBOX_P", "ListBox_V", "ListBox_CIV", "LISTBOX_DDN", "ListBox_DATE"})
        EXPECT_EQ(form->componentAs<Liste>(QString::fromLatin1(list))->count(), 0) << list;
    // Both date buttons show the same caption, and it holds no digit: no date from the filed
    // letter stays on them.
    EXPECT_EQ(form->btn_DDN.text(), form->btn_DATE.text());
    EXPECT_FALSE(form->btn_DDN.text().contains(QRegularExpression("[0-9]")));
    EXPECT_TRUE(form->PANEL_DOC.text().isEmpty());
    EXPECT_TRUE(form->Listbox_HPRIM.line(1).isEmpty());
    // The patient just filed is the last one.
    EXPECT_TRUE(widget<QPushButton>("btn_histo")->text().startsWith("DUPONT\r\nMARIE")) << widget<QPushButton>("btn_histo")->text().toStdString();
}

// Full-auto files the letters that pass the identity checks and leaves the one that fails, with
// the check named beside the score and under the HPRIM header.
TEST_F(MainWindowTest, fullAutoLeavesALetterThatFailsACheckWithTheCheckNamed)
{
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    copyDemoLetter("CR operatoire BERNARD.rtf");
    // Born on the day the letter was written: a date of the letter taken for a birth date.
    home.write("doute LEGRAND.rtf", writeRtf(QStringLiteral("ECHOGRAPHIE ABDOMINALE\nBrest, le 12/03/2020\n"
                                                            "Monsieur LEGRAND Paul, né le 12/03/2020\nRésultat normal."),
                                             {}));
    // Turns on auto-save and full-auto as well, so one click on Btn_Relancer files every letter
    // that passes.
    home.write("velmora@tester.INI", "[FICHIERS]\r\nCHEMIN_HPRIM=" + home.file("hprim/").toUtf8()
                                         + "\r\n[CASES_A_COCHER]\r\nchk_ConfirmHprim_FileSave=0\r\n"
                                           "chk_ConfirmPDF_FileSave=0\r\nchk_OpenPATIENT=0\r\nchk_AutoSave=1\r\n"
                                           "chk_FullAuto=1\r\n");
    QDir().mkpath(home.file("hprim"));
    start();
    // The identity checks are on without any key in the settings file.
    ASSERT_TRUE(action("chk_ControlesIdentite")->isChecked()) << "on by default";

    QTest::mouseClick(widget<QPushButton>("Btn_Relancer"), Qt::LeftButton);

    // The two letters that pass leave the folder and give two HPRIM files. The failing one stays
    // and becomes current.
    EXPECT_FALSE(home.exists("2020-09-23 echo DUPONT.rtf"));
    EXPECT_FALSE(home.exists("CR operatoire BERNARD.rtf"));
    EXPECT_TRUE(home.exists("doute LEGRAND.rtf"));
    EXPECT_EQ(QDir(home.file("hprim")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(widget<QComboBox>("COMBONOM")->currentText(), "LEGRAND");
    // The score is still 15 with every light on: the check failure does not lower the score, it is
    // only named in the two labels.
    EXPECT_EQ(widget<QLabel>("lbl_SuccessScore")->text(), "15");
    EXPECT_EQ(widget<QLabel>("lbl_Controles")->text(), "DDN = date du courrier");
    EXPECT_EQ(widget<QLabel>("lbl_ControlesHPRIM")->text(), "DDN = date du courrier");

    // The item of the "Options" menu turns the checks off: nothing is left to name.
    action("chk_ControlesIdentite")->trigger();
    EXPECT_FALSE(form->chk_ControlesIdentite.isChecked());
    EXPECT_TRUE(widget<QLabel>("lbl_Controles")->text().isEmpty());
}

// Esc never yields an identity from a line the user did not choose: a selection the program made
// itself (here the letter's date line) is no choice. Esc resets the identity, wherever the focus
// is; a Ctrl+click on the surname then takes the whole identity from the patient's line.
TEST_F(MainWindowTest, escapeResetsWhereverTheFocusIsAndCtrlClickThenTakesTheWholeIdentity)
{
    copyDemoLetter("2020-09-23 echo DUPONT.rtf");
    start();
    ASSERT_EQ(form->COMBO_PRENOM.text(), "Marie");
    // Kept so the test can show that Esc runs no analysis: the magic line must come out unchanged.
    const QString magicLine = form->Magic.line;
    Document &view = form->JvRichEdit1;
    // Finds the letter's date line and selects all of it through the model. That selection is the
    // program's own, not a choice made by the user.
    const qsizetype dateLine = view.find("Rennes, le", 0);
    ASSERT_GE(dateLine, 0);
    view.select(dateLine, view.lineLength(view.lineOfPosition(dateLine)));

    // The same check runs with the focus on the list, on the surname field and on the view.
    for (const char *control : {"JvFileListBox1", "COMBONOM", "JvRichEdit1"}) {
        SCOPED_TRACE(control);
        // The surname is refilled before each Esc, so every pass has something to clear.
        form->COMBONOM.setText("DUPONT");
        press(control, "Esc");
        EXPECT_TRUE(form->COMBONOM.text().isEmpty());
        EXPECT_TRUE(form->COMBO_PRENOM.text().isEmpty());
        EXPECT_EQ(form->Magic.line, magicLine) << "no analysis of a line the user did not choose";
    }

    // Caret inside the surname with Ctrl held: the click command takes surname, first name and
    // birth date from the patient's line.
    view.setCaret(view.find("DUPONT", 0) + 2);
    form->CTRL_APPUYE = true;
    form->runAction("JvRichEdit1Click");
    EXPECT_EQ(form->COMBONOM.text(), "DUPONT");
    EXPECT_EQ(form->COMBO_PRENOM.text(), "Marie");
    EXPECT_EQ(form->DDN.text(), "12/05/1980");
}

// Which command a key reaches: the focused control's pop-up menu first, then the main menu in
// menu order, then the actions; a key no command takes reaches the window's own keys.
TEST_F(MainWindowTest, keysReachTheCommandOfTheFocusedControlFirst)
{
    start();
    // From here on, each command that runs is appended to `ran`.
    recordAllCommands();
    const struct
    {
        const char *control;
        const char *keys;
        // The same key runs different commands by control: F4 is InsDATE in the view and the HPRIM
        // memo, and file_SAVE in the list and the fields. This follows from the focused control's
        // pop-up menu being searched first.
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
        {"JvFileListBox1", "Esc", "RAZ"},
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
        // focusOn() may run the exit command of the control being left, so `ran` is cleared only
        // after the focus has moved.
        ran.clear(); // leaving a field may run its own command
        key(QString::fromLatin1(row.keys));
        const QString expected = QString::fromLatin1(row.command);
        // Exactly one command must run, or none when the row's command is empty.
        EXPECT_EQ(ran, expected.isEmpty() ? QStringList() : QStringList{expected});
    }
}

// A greyed item keeps its key: the key never falls through to whatever else carries it.
TEST_F(MainWindowTest, aGreyedItemTakesItsKeyAndRunsNothing)
{
    start();
    // A line edit made for this test and parented to PANEL_LEFT, so the window owns it.
    auto *control = new QLineEdit(widget("PANEL_LEFT"));
    control->setObjectName("essai");
    control->show();
    auto *menu = new QMenu(&main());
    // Both items carry F9 in the same pop-up. Only file_SAVE is recorded, so PasEncoreLa, listed
    // first, stays greyed.
    for (const char *command : {"PasEncoreLa", "file_SAVE"}) {
        QAction *item = main().commands().addCommandAction(QString::fromLatin1(command), menu);
        item->setShortcut(QKeySequence(Qt::Key_F9));
        menu->addAction(item);
    }
    main().keys().setPopup(control, menu);
    record("file_SAVE");
    control->setFocus();
    key("F9");
    // The greyed first item takes F9: file_SAVE does not run, and the only shell call is a beep.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(shell.calls, QStringList{"beep"});

    // In the document, Ctrl+Shift+P belongs to "Ajouter un nouveau Prénom": greyed, it does not
    // open the trash of the "Outils" menu.
    form->removeAction("AjouterunnouveauPrnom1");
    shell.calls.clear();
    press("JvRichEdit1", "Ctrl+Shift+P");
    EXPECT_EQ(shell.calls, QStringList{"beep"});
}

TEST_F(MainWindowTest, windowKeysMoveTheFocusAndOpenTheTrash)
{
    start();
    // Alt+2 sends the focus to the first-name field. The focus may land on the combo's inner
    // editor, which has no object name, so the parent's name is compared instead.
    press("JvFileListBox1", "Alt+2");
    EXPECT_EQ(main().focusWidget()->objectName().isEmpty() ? main().focusWidget()->parentWidget()->objectName()
                                                           : main().focusWidget()->objectName(),
              "COMBO_PRENOM");
    // ActiveControl records the name of the control that took the focus.
    EXPECT_EQ(form->componentAs<TextField>("ActiveControl")->text(), "COMBO_PRENOM");
    press("COMBONOM", "Ctrl+F2");
    // The focus is on the short-title combo or on a widget inside it.
    EXPECT_TRUE(widget("COMBO_TitreCourt")->isAncestorOf(main().focusWidget())
                || main().focusWidget() == widget("COMBO_TitreCourt"));
    // No command of the surname field takes Ctrl+Shift+P, so it reaches the trash item and the
    // shell records "opentrash".
    press("COMBONOM", "Ctrl+Shift+P");
    EXPECT_EQ(shell.calls, QStringList{"opentrash"});
    // Leaving the surname with Tab goes on to the first name (the surname's exit command).
    if (form->hasAction("COMBONOMExit")) {
        focusOn("COMBONOM");
        QTest::keyClick(main().focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(form->ActiveControl.text(), "COMBO_PRENOM");
        EXPECT_TRUE(widget("COMBO_PRENOM")->isAncestorOf(main().focusWidget())
                    || main().focusWidget() == widget("COMBO_PRENOM"));
    }
}

TEST_F(MainWindowTest, spaceStopsTheFullAutoChainAndStillTypes)
{
    start();
    // STOP_AUTO is off after start; typing a space into a field turns it on.
    ASSERT_FALSE(form->STOP_AUTO);
    widget("COMBO_PRENOM")->setFocus();
    QTest::keyClicks(main().focusWidget(), "Jean Paul");
    EXPECT_TRUE(form->STOP_AUTO);
    // The space is still typed into the field.
    EXPECT_EQ(form->COMBO_PRENOM.text(), "Jean Paul");
}

TEST_F(MainWindowTest, checkItemsSwitchTheirPanelAndAreKeptAfterARestart)
{
    start();
    ASSERT_TRUE(widget("panel_dir")->isVisible());
    // Alt+D toggles chk_AffDir off, and its panel hides with it.
    press("JvFileListBox1", "Alt+D");
    EXPECT_FALSE(form->chk_AffDir.isChecked());
    EXPECT_FALSE(widget("panel_dir")->isVisible());
    action("chk_WORDWRAP")->trigger();
    ASSERT_TRUE(form->chk_WORDWRAP.isChecked());
    action("check_ShowExclusions")->trigger();
    ASSERT_TRUE(form->check_ShowExclusions.isChecked());

    // Settings are saved and read back by a fresh start.
    restart();

    EXPECT_FALSE(action("chk_AffDir")->isChecked());
    EXPECT_FALSE(widget("panel_dir")->isVisible());
    EXPECT_TRUE(action("chk_WORDWRAP")->isChecked());
    EXPECT_FALSE(action("check_ShowExclusions")->isChecked());
    // An item whose name lacks "chk_" is not kept.
    EXPECT_FALSE(Ini_ReadString("CASES_A_COCHER", "chk_WORDWRAP", "", form->FICHIER_INI).isEmpty());
    EXPECT_TRUE(Ini_ReadString("CASES_A_COCHER", "check_ShowExclusions", "", form->FICHIER_INI).isEmpty());
}

TEST_F(MainWindowTest, macrosSetTheCycleOptions)
{
    start();
    // entravaux1 sets the full-auto options and turns both confirmations off. outManuel1 sets the
    // reverse. The core items and the menu actions are checked to agree.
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
        // An empty menu name means the item is searched under the menu bar.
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
        {"Popup_TEXTE", "ExlureLignemagique1", "Exclure l'expression de la  Ligne magique",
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
        // findChild searches every level under the owner, so an item in a submenu of the bar is
        // found too.
        QObject *owner = menuName.isEmpty() ? static_cast<QObject *>(main().menuBar())
                                            : static_cast<QObject *>(main().findChild<QMenu *>(menuName));
        ASSERT_NE(owner, nullptr);
        auto *item = owner->findChild<QAction *>(QString::fromUtf8(row.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(row.caption));
        // An empty keys string gives an empty QKeySequence, so an item listed without keys must
        // have no shortcut.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(row.keys)));
    }
    // Collects the top-level menu titles in the order they sit on the bar.
    const QStringList titles = [this] {
        QStringList out;
        for (QAction *top : main().menuBar()->actions())
            out.append(top->text());
        return out;
    }();
    EXPECT_EQ(titles, (QStringList{"Fichiers", "Afficher", "Insérer", "Aller", "Outils", "Options", "Applications", "?"}));
    // A caption written by the core shows in its item.
    form->mnu_ddj.setText("Date du jour : 23/09/2020");
    EXPECT_EQ(main().findChild<QMenu *>("Popup_DATE")->findChild<QAction *>("mnu_ddj")->text(),
              "Date du jour : 23/09/2020");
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
    // Every command of the menus is registered: one is taken away to see its items grey.
    const QString name = QStringLiteral("ConsulterleJournal1");
    // The command starts out registered, and is then removed from the core to grey its items.
    ASSERT_TRUE(main().commands().commandNames().contains(name));
    ASSERT_TRUE(form->hasAction(name));
    form->removeAction(name);
    QList<QAction *> items;
    // Gathers every action bound to the command, for it may sit in several menus.
    for (QAction *a : main().findChildren<QAction *>()) {
        if (CommandTable::commandOf(a) == name)
            items.append(a);
    }
    ASSERT_FALSE(items.isEmpty());
    // Items change state only on refresh(), so it is called after each change to the registry.
    main().commands().refresh();
    for (QAction *a : items)
        EXPECT_FALSE(a->isEnabled()) << name.toStdString();
    // Recording registers the command again, and its items light up.
    record(name);
    record("VueArchives1");
    main().commands().refresh();
    for (QAction *a : items)
        EXPECT_TRUE(a->isEnabled()) << name.toStdString();
    // The archives manager stays greyed whatever is registered.
    EXPECT_FALSE(action("VueArchives1")->isEnabled());
    // Triggering an item runs its command exactly once.
    items.first()->trigger();
    EXPECT_EQ(ran, QStringList{name});
}

TEST_F(MainWindowTest, panelCloseButtonsHideThePanelAndUncheckItsItem)
{
    start();
    const struct
    {
        const char *panel;
        // A pointer to a TForm1 member, so each row names the check item its panel's close button
        // must uncheck.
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
        // Reads the row's check item on the form through the member pointer.
        EXPECT_FALSE(((*form).*(row.item)).isChecked());
    }
    // The identity panel's close button runs RAZ rather than only hiding the panel.
    record("RAZ");
    QTest::mouseClick(widget<CaptionPanel>("PANEL_ID")->button(CaptionPanel::Close), Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"RAZ"});
}

TEST_F(MainWindowTest, fileFilterButtonsRunTheirCommands)
{
    start();
    auto *files = widget<CaptionPanel>("PANEL_FICHIERS");
    // The maximise button keeps this year's documents.
    QTest::mouseClick(files->button(CaptionPanel::Maximize), Qt::LeftButton);
    EXPECT_EQ(form->Edit_MASK.text(), "2020_");
    EXPECT_EQ(widget<QLineEdit>("Edit_MASK")->text(), "2020_");

    // The four click commands are recorded, so `ran` lists each one as its button is clicked.
    for (const char *name : {"PANEL_FICHIERSCloseClick", "PANEL_FICHIERSMaximizeClick", "PANEL_FICHIERSMinimizeClick",
                             "PANEL_FICHIERSHelpClick"})
        record(QString::fromLatin1(name));
    for (CaptionPanel::Button button :
         {CaptionPanel::Close, CaptionPanel::Maximize, CaptionPanel::Minimize, CaptionPanel::Help})
        QTest::mouseClick(files->button(button), Qt::LeftButton);
    // One command per click, in click order.
    EXPECT_EQ(ran, (QStringList{"PANEL_FICHIERSCloseClick", "PANEL_FICHIERSMaximizeClick", "PANEL_FICHIERSMinimizeClick",
                                "PANEL_FICHIERSHelpClick"}));
}

TEST_F(MainWindowTest, demiEcranPlacesTheWindowFromTheSettings)
{
    start();
    // A work area 2400 by 1400 makes the half-screen width 1200.
    form->workArea = QRect(0, 0, 2400, 1400);
    press("JvFileListBox1", "Alt+F11");
    // The half of the screen holds the window's frame too.
    EXPECT_EQ(main().frameGeometry(), QRect(0, 0, 1200, 1400));
    main().move(30, 40);
    // Lets the move be handled before restart() saves the position.
    QCoreApplication::processEvents();
    restart();
    // Kept in the settings and read back, inside this screen's work area.
    EXPECT_EQ(form->Form1.geometry.topLeft(), QPoint(30, 40));
    EXPECT_EQ(main().pos(), QPoint(30, 40));
}

TEST_F(MainWindowTest, droppedFilesSwitchTheWorkingFolderOrReplaceAList)
{
    start();
    // The list starts with two entries that a refused drop must leave in place.
    form->LISTE_Villes.setEntries({"Brest", "Quimper"});
    home.write("import/liste_villes.txt", "Lorient\r\nVannes\r\n");
    home.write("ailleurs/lettre.RTF", "{\\rtf1 x}");

    // The first confirmation is refused: the question names the list in capitals, and the entries
    // stay.
    dialogs.confirmAnswers = {false};
    main().dropFile(home.file("import/liste_villes.txt"));
    EXPECT_EQ(dialogs.texts(), QStringList{"LISTE_VILLES"});
    EXPECT_EQ(form->LISTE_Villes.entries(), (QStringList{"Brest", "Quimper"}));

    dialogs.confirmAnswers = {true};
    // Accepted, the dropped text file replaces the list entries line by line, and the view shows
    // two rows.
    main().dropFile(home.file("import/liste_villes.txt"));
    EXPECT_EQ(form->LISTE_Villes.entries(), (QStringList{"Lorient", "Vannes"}));
    EXPECT_EQ(widget<QListView>("LISTE_Villes")->model()->rowCount(), 2);

    // Dropping an RTF from another folder makes that folder, with a trailing slash, the working
    // folder, and its one file shows in the list.
    main().dropFile(home.file("ailleurs/lettre.RTF"));
    EXPECT_EQ(form->DOSSIER.RTF, home.file("ailleurs/"));
    EXPECT_EQ(widget<QLineEdit>("DIR_RTF")->text(), home.file("ailleurs/"));
    EXPECT_EQ(widget<QListView>("JvFileListBox1")->model()->rowCount(), 1);
}

TEST_F(MainWindowTest, documentViewShowsTheDocumentWithItsHighlightAndGivesBackTheCaret)
{
    start();
    auto *view = widget<DocumentView>("JvRichEdit1");
    DocumentBinding *binding = main().documentPanel()->documentBinding();
    Document document;
    // Binding to the form's debug document is refused. Binding the local document succeeds and
    // makes the view show it.
    EXPECT_FALSE(binding->bind(&form->debug));
    ASSERT_TRUE(binding->bind(&document));

    document.setText("Brest, le 23/09/2020\nMadame DUPONT Marie\nnée le 12/05/1980");
    // "Brest, le 23/09/2020\n" is 21 characters, so position 21 starts the second line. Its 19
    // characters are the whole line up to its newline.
    document.select(21, 19);
    HighlightFormat magic;
    magic.fontName = "Courier New";
    magic.size = 18;
    magic.italic = true;
    // The colours hold red in the low byte, so 255 shows as QColor(255, 0, 0) and 0xFF0000 as
    // QColor(0, 0, 255).
    magic.color = 255;          // red
    magic.backColor = 0xFF0000; // blue
    document.highlightSelection(magic);
    EXPECT_EQ(view->toPlainText(), "Brest, le 23/09/2020\nMadame DUPONT Marie\nnée le 12/05/1980");
    // Position 30 lies inside the highlighted second line, which spans 21 to 39.
    const QTextCharFormat line = view->formatAt(30);
    EXPECT_EQ(line.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(line.fontPointSize(), 18);
    EXPECT_TRUE(line.fontItalic());
    EXPECT_EQ(line.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(line.background().color(), QColor(0, 0, 255));
    // Only the stretch: the line before and the one after are drawn as the view draws text.
    EXPECT_NE(view->formatAt(10).background().color(), QColor(0, 0, 255));
    EXPECT_NE(view->formatAt(45).background().color(), QColor(0, 0, 255));
    // The model's selection shows in the view.
    EXPECT_EQ(view->textCursor().selectedText(), "Madame DUPONT Marie");

    // Where the user puts the caret goes back to the model.
    QTextCursor cursor = view->textCursor();
    // Setting a position without KeepAnchor drops the selection, and the model's caret follows to
    // 28.
    cursor.setPosition(28);
    view->setTextCursor(cursor);
    EXPECT_EQ(document.caret(), 28);
    EXPECT_FALSE(document.hasSelection());
    // Word wrap set on the document switches the view to wrap at the widget's width.
    document.setWordWrap(true);
    EXPECT_EQ(view->lineWrapMode(), QTextEdit::WidgetWidth);
    // Clearing the highlights removes the blue background from the second line.
    document.clearHighlights();
    EXPECT_NE(view->formatAt(30).background().color(), QColor(0, 0, 255));
}

TEST_F(MainWindowTest, ctrlHeldInTheViewArmsTheCursorModeAndClicksReachIt)
{
    start();
    auto *view = widget<QTextEdit>("JvRichEdit1");
    form->JvRichEdit1.setText("Madame DUPONT Marie");
    view->setFocus();
    record("JvRichEdit1Click");
    // A point 60 pixels right of the start of the text, aimed at the surname, for the Ctrl+click.
    const QPoint onName = view->cursorRect(QTextCursor(view->document())).center() + QPoint(60, 0);

    // Pressing Ctrl in the view arms the cursor mode.
    QTest::keyPress(view, Qt::Key_Control);
    EXPECT_TRUE(form->CTRL_APPUYE);
    // A second press with Ctrl already held stands for key repeat. It brings up a single balloon
    // asking for a click on the surname.
    QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier); // held: the key repeats
    EXPECT_EQ(dialogs.kinds(), QStringList{"Balloon"});
    EXPECT_EQ(dialogs.shown.first().title, "TOUCHE \"CTRL\" PRESSEE !");
    EXPECT_EQ(dialogs.shown.first().text, "Veuillez cliquer n'importe ou sur le NOM du patient");
    // The click with Ctrl runs the view's click command once and puts the caret on the clicked
    // text.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, onName);
    EXPECT_EQ(ran, QStringList{"JvRichEdit1Click"});
    // The click put the caret on the name, in the view and in the document.
    EXPECT_GT(form->JvRichEdit1.caret(), 0);

    // Releasing Ctrl disarms the mode.
    QTest::keyRelease(view, Qt::Key_Control);
    EXPECT_FALSE(form->CTRL_APPUYE);
    // Leaving the view disarms the mode even when the release was not seen.
    QTest::keyPress(view, Qt::Key_Control);
    // Moving the focus away disarms it too, though Ctrl was never released.
    widget("COMBONOM")->setFocus();
    EXPECT_FALSE(form->CTRL_APPUYE);
}

TEST_F(MainWindowTest, folderFieldsChooseApplyAndSwitchTheirDragMode)
{
    start();
    QDir().mkpath(home.file("courrier"));
    auto *folder = widget<FolderEdit>("DIR_RTF");
    // The folder chooser returns this folder. The field shows it without a slash, and DOSSIER.RTF
    // stores it with a trailing slash.
    dialogs.chooserAnswers = {home.file("courrier")};
    Q_EMIT folder->browseRequested();
    EXPECT_EQ(dialogs.shown.last().title, "DOSSIER DE TRAVAIL :  Lecture des Fichiers RTF / PDF (OCR)");
    EXPECT_EQ(folder->text(), home.file("courrier"));
    EXPECT_EQ(form->DOSSIER.RTF, home.file("courrier/"));

    // Leaving the field applies what was typed: an unknown folder is refused.
    focusOn("DIR_RTF");
    folder->clear();
    QTest::keyClicks(folder, home.file("absent"));
    // Dialogs are cleared, so only the message raised by Return is checked.
    dialogs.clear();
    // Return applies the typed folder. A folder that does not exist brings one message naming it
    // with a trailing slash.
    QTest::keyClick(folder, Qt::Key_Return);
    EXPECT_EQ(dialogs.texts(), QStringList{"Le dossier " + home.file("absent/") + " n'existe pas !"});

    // The other mouse buttons switch the drag mode; drops follow it.
    dialogs.clear();
    const bool before = folder->dropsAccepted();
    // A right click toggles whether drops are accepted, and a middle click toggles back. Each
    // toggle shows one message, for two in all.
    QTest::mouseClick(folder, Qt::RightButton);
    EXPECT_NE(folder->dropsAccepted(), before);
    QTest::mouseClick(folder, Qt::MiddleButton);
    EXPECT_EQ(folder->dropsAccepted(), before);
    EXPECT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.texts().contains("Drag and drop activé\r\n\r\nDéposez un dossier ici"));
    EXPECT_TRUE(dialogs.texts().contains("Drag and drop désactivé\r\n\r\nSaisie manuelle"));
}

TEST_F(MainWindowTest, smallCommandsOfTheWindow)
{
    start();
    auto *view = widget<QTextEdit>("JvRichEdit1");
    // Two characters, so the rows can select nothing, the first or the second.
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
    // "DUPONT Marie\n" is 13 characters, so the second occurrence starts at 13.
    memo->setPlainText("DUPONT Marie\nDUPONT Jean");
    widget<QLineEdit>("Edit_TXT")->setText("DUPONT");
    auto *find = widget<QPushButton>("BitBtn1");
    QList<int> found;
    // The third click finds nothing after 13: the selection stays there and the shell beeps. The
    // next click starts again at the top, at 0.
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
    // The trigger unchecks chk_AffPDF, yet the PDF window is shown anyway.
    action("chk_AffPDF")->trigger();
    EXPECT_FALSE(form->chk_AffPDF.isChecked());
    EXPECT_TRUE(windows->pdf().isVisible());
    EXPECT_EQ(windows->pdf().windowTitle(), home.file("lettre.pdf"));
}

