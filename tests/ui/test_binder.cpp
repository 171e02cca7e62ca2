// The binding contract the windows offer the core: a model registered under a component name
// shows in the widget of that name, and what the user does there reaches the model.
#include "support/fields.h"
#include "form/unit1.h"
#include "support/errors.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"
#include "ui/binder.h"
#include "ui/commandrunner.h"
#include "ui/led.h"
#include "lists/liste.h"
#include "lists/textarea.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class BinderTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock;
    TForm1 form{dialogs, shell, clock};
    CommandRunner runner{form};
    ComponentBinder binder{form, runner};
    QStringList ran;

    template <typename T>
    T *component(const QString &name, T *object)
    {
        object->setParent(&form);
        object->setObjectName(name);
        form.registerComponent(object);
        return object;
    }
    void record(const QString &name)
    {
        form.addAction(name, [this, name](TForm1 &) { ran.append(name); });
    }
};

} // namespace

TEST_F(BinderTest, editsShowTheFieldAndGiveBackWhatTheUserTypes)
{
    form.COMBONOM.setText("DUPONT");
    QComboBox combo;
    combo.setObjectName("COMBONOM");
    combo.setEditable(true);
    QLineEdit edit;
    edit.setObjectName("DDN");
    QPlainTextEdit memo;
    memo.setObjectName("Memo_HPRIM");
    form.Memo_HPRIM.setLines({"ligne 1", "ligne 2"});
    // Binding copies the model's current value into the widget at once. The combo shows "DUPONT",
    // and the memo shows the model's two lines joined by a plain LF.
    ASSERT_TRUE(binder.bind(&combo));
    ASSERT_TRUE(binder.bind(&edit));
    ASSERT_TRUE(binder.bind(&memo));
    EXPECT_EQ(combo.currentText(), "DUPONT");
    EXPECT_EQ(memo.toPlainText(), "ligne 1\nligne 2");

    // Each typed character goes back to the model. Once the keys are sent, the model holds the
    // whole date as typed.
    QTest::keyClicks(&edit, "12/05/1980");
    EXPECT_EQ(form.DDN.text(), "12/05/1980");
    // The combo's text is selected first so that typing replaces "DUPONT" instead of adding to it.
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "MARTIN");
    EXPECT_EQ(form.COMBONOM.text(), "MARTIN");
    // A text area keeps its lines, each followed by CR LF.
    memo.appendPlainText("ligne 3");
    EXPECT_EQ(form.Memo_HPRIM.text(), "ligne 1\r\nligne 2\r\nligne 3\r\n");
    // A new empty line being typed stays in the widget.
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(memo.toPlainText(), "ligne 1\nligne 2\nligne 3\n");

    // An emptied date keeps its blank mask in the model; the edit is empty.
    form.DDN.clear();
    EXPECT_EQ(form.DDN.text(), DateField::blankMask());
    EXPECT_TRUE(edit.text().isEmpty());
    edit.selectAll();
    // The model keeps the mask even when the user deletes the text in the widget, and the edit
    // stays empty.
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(form.DDN.text(), DateField::blankMask());
    EXPECT_TRUE(edit.text().isEmpty());
    // Changes still flow from the model to the widget after the user has typed in the combo.
    form.COMBONOM.setText("BERNARD");
    EXPECT_EQ(combo.currentText(), "BERNARD");
}

TEST_F(BinderTest, aDropDownShowsItsEntriesAndKeepsItsText)
{
    form.COMBONOM.setText("DUPONT");
    QComboBox combo;
    combo.setObjectName("COMBONOM");
    combo.setEditable(true);
    binder.bind(&combo);
    // Entries set after binding still reach the combo. Two items appear, and the edit text stays
    // "DUPONT" instead of taking the first entry.
    form.COMBONOM.items().setEntries({"BERNARD", "MARTIN"});
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), "DUPONT");
    combo.setCurrentIndex(1);
    // setCurrentIndex alone is a change made by code. The test then emits textActivated, the
    // signal a user's choice gives, and the model takes "MARTIN".
    Q_EMIT combo.textActivated(combo.currentText());
    EXPECT_EQ(form.COMBONOM.text(), "MARTIN");
}

TEST_F(BinderTest, lightsVisibilityHintsFontsAndCheckItemsFollowTheirModels)
{
    QWidget window;
    auto *led = new Led("led_NOM", &window);
    auto *panel = new QWidget(&window);
    panel->setObjectName("panel_dir");
    auto *label = new QLabel(&window);
    label->setObjectName("lbl_AgeREDAC");
    auto *save = new QPushButton("Enregistrer", &window);
    save->setObjectName("btn_SAVE");
    // Fields registered as "lbl_AgeREDAC.Visible" and "lbl_AgeREDAC.Hint" beside "lbl_AgeREDAC"
    // drive that label's visibility and tooltip. Because the Visible field starts false, the label
    // starts hidden.
    auto *shown = component("lbl_AgeREDAC.Visible", new BoolField(QString(), false));
    auto *hint = component("lbl_AgeREDAC.Hint", new TextField(QString()));
    component("lbl_AgeREDAC", new TextField(QString()))->setText("<3 mois");
    // This bold field is a member of the form itself, not a registered component. It drives the
    // save button's font.
    BoolField *bold = &form.btn_SAVE_Bold;
    bold->setValue(true);
    hint->setText("Age du courrier");
    QAction item("chk_FullAuto");
    item.setObjectName("chk_FullAuto");
    // The casts give the initializer list a single element type, QWidget *. The widget's name is
    // printed when binding fails.
    for (QWidget *w : {static_cast<QWidget *>(led), panel, static_cast<QWidget *>(label), static_cast<QWidget *>(save)})
        ASSERT_TRUE(binder.bind(w)) << w->objectName().toStdString();
    ASSERT_TRUE(binder.bindCheck(&item));
    // A left click on the light runs this command through the runner. The action recorded next
    // appends its name to `ran`.
    binder.setClickCommand(led, "led_NOMClick");
    record("led_NOMClick");
    // The window is shown because isVisible is true only when the widget and all its ancestors are
    // shown. The visibility checks below depend on it.
    window.show();

    EXPECT_FALSE(led->isLit());
    form.led_NOM.setLit(true);
    EXPECT_TRUE(led->isLit());
    QTest::mouseClick(led, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"led_NOMClick"});
    EXPECT_TRUE(panel->isVisible());
    form.panel_dir.setValue(false);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(label->text(), "<3 mois");
    EXPECT_FALSE(label->isVisible());
    shown->setValue(true);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->toolTip(), "Age du courrier");
    // The design caption stays while the model has none.
    form.btn_SAVE.clear();
    EXPECT_EQ(save->text(), "Enregistrer");
    form.btn_SAVE.setText("Enregistrer pour :\nDUPONT Marie");
    EXPECT_EQ(save->text(), "Enregistrer pour :\nDUPONT Marie");
    EXPECT_TRUE(save->font().bold());
    // Turning the bold field off gives an italic font, not a plain one.
    bold->setValue(false);
    EXPECT_TRUE(save->font().italic());
    EXPECT_FALSE(save->font().bold());

    EXPECT_TRUE(item.isCheckable());
    // Triggering a checkable action toggles it, and the binding passes the new checked state to
    // the model.
    item.trigger();
    EXPECT_TRUE(form.chk_FullAuto.isChecked());
    form.chk_FullAuto.setChecked(false);
    EXPECT_FALSE(item.isChecked());
}

TEST_F(BinderTest, aMissingComponentLeavesTheWidgetAsItIs)
{
    QLabel label("avant");
    label.setObjectName("lbl_Inconnu");
    // bind returns false when no component has the widget's name. The widget's text is left
    // untouched.
    EXPECT_FALSE(binder.bind(&label));
    EXPECT_EQ(label.text(), "avant");
    QAction item("chk_Inconnu");
    item.setObjectName("chk_Inconnu");
    EXPECT_FALSE(binder.bindCheck(&item));
    // Even without a model, bindCheck still makes the action checkable.
    EXPECT_TRUE(item.isCheckable());
    // Both are kept, so that a window that shows nothing is found out.
    EXPECT_EQ(binder.unbound(), (QStringList{"lbl_Inconnu", "chk_Inconnu"}));
}

TEST_F(BinderTest, aListFollowsItsCurrentEntryAndRunsItsClickCommands)
{
    Liste &dates = form.LISTBOX_DDN;
    dates.setEntries({"12/05/1980", "01/01/2020", "23/09/2020"});
    record("LISTBOX_DDNClick");
    record("LISTBOX_DDNDblClick");
    QListView view;
    view.setObjectName("LISTBOX_DDN");
    ASSERT_TRUE(binder.bind(&view));
    binder.setClickCommand(&view, "LISTBOX_DDNClick");
    binder.setDoubleClickCommand(&view, "LISTBOX_DDNDblClick");
    // The window asked for both when it was built.
    EXPECT_EQ(runner.calledNames(), (QStringList{"LISTBOX_DDNClick", "LISTBOX_DDNDblClick"}));
    view.resize(200, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // Returns the centre of a row in viewport coordinates. The view shows the Liste model itself,
    // so `dates.index` gives the view's rows.
    const auto centre = [&](int row) { return view.visualRect(dates.index(row, 0)).center(); };

    // The model moves its current entry: the view follows, no command runs.
    dates.setCurrentIndex(2);
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_TRUE(ran.isEmpty());

    // A click on another entry: the model follows and one click command runs.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(0));
    EXPECT_EQ(dates.currentIndex(), 0);
    EXPECT_EQ(ran, QStringList{"LISTBOX_DDNClick"});
    // Clicking the same entry again runs it again (each click walks to the next occurrence).
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(0));
    EXPECT_EQ(ran, (QStringList{"LISTBOX_DDNClick", "LISTBOX_DDNClick"}));
    // The keys choose too.
    ran.clear();
    // `ran` was cleared just before, so only this step's commands are seen. Key Down moves from
    // row 0 to row 1.
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(dates.currentIndex(), 1);
    EXPECT_EQ(ran, QStringList{"LISTBOX_DDNClick"});
    ran.clear();
    // A single click comes before the double click, as a person gives them. The click command may
    // also run, so the check only looks for the double-click command.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre(1));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre(1));
    EXPECT_TRUE(ran.contains("LISTBOX_DDNDblClick"));
}

TEST_F(BinderTest, aFailingCommandIsShownAndTheProgramGoesOn)
{
    // EXTRAIRE throws, and TRAITEMENT runs it from inside its own action, so the error arises
    // within a nested run.
    form.addAction("EXTRAIRE", [](TForm1 &) { throw VelmoraError("Liste illisible"); });
    int before = 0;
    int after = 0;
    runner.setHooks([&] { ++before; }, [&] { ++after; });
    form.addAction("TRAITEMENT", [this](TForm1 &) { runner.run("EXTRAIRE"); });

    // The outer run still returns true. The error shows as one "Erreur" window with the error's
    // message instead of leaving the runner.
    EXPECT_TRUE(runner.run("TRAITEMENT"));
    EXPECT_EQ(dialogs.kinds(), QStringList{"Erreur"});
    EXPECT_EQ(dialogs.texts(), QStringList{"Liste illisible"});
    // A command run from inside another is part of it.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // Running a name that has no action returns false.
    EXPECT_FALSE(runner.run("PasEncoreLa"));
}

