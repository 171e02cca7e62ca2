// Every entry of the menus, the pop-up menus and the action list runs a command of the action
// table; every command the windows take by name is in it; every widget bound by name finds its
// model.
#include "desktopfixture.h"

#include "ui/binder.h"
#include "ui/commandrunner.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

// Shown greyed on purpose: these items have no command.
const QStringList kDisabled = {"VueArchives1", "ChercheDDN1"};

// The names the windows took from the runner that the action table lacks, the pending ones aside.
QStringList unregisteredCalls(const TForm1 &form, const CommandRunner &runner)
{
    QStringList missing;
    for (const QString &name : runner.calledNames()) {
        if (!form.hasAction(name))
            missing.append(name);
    }
    return missing;
}

class CommandsTest : public ::testing::Test, public DesktopFixture
{
protected:
    // The windows built on a bare module: nothing loaded, nothing shown.
    void build()
    {
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        windows = std::make_unique<DesktopWindows>(*form, nullptr);
    }

    // Every non-separator item under `menu`, sub-menus included.
    static void collect(const QList<QAction *> &actions, QList<QAction *> &out)
    {
        for (QAction *action : actions) {
            if (action->menu())
                collect(action->menu()->actions(), out);
            else if (!action->isSeparator())
                out.append(action);
        }
    }
};

} // namespace

TEST_F(CommandsTest, everyEntryOfTheMenusAndTheActionListHasAHandler)
{
    build();
    CommandTable &table = main().commands();
    QList<QAction *> entries;
    collect(main().menuBar()->actions(), entries);
    for (const QString &popup : CommandTable::popupNames()) {
        QMenu *menu = table.buildPopup(popup, &main());
        ASSERT_NE(menu, nullptr) << popup.toStdString();
        collect(menu->actions(), entries);
    }
    entries += table.actionList();
    ASSERT_GT(entries.size(), 200);
    table.refresh();

    for (QAction *entry : std::as_const(entries)) {
        const QString command = CommandTable::commandOf(entry);
        SCOPED_TRACE((entry->objectName() + " -> " + command).toStdString());
        if (entry->isCheckable()) {
            // A check item switches the option of its name.
            EXPECT_NE(form->componentAs<CheckItem>(command.isEmpty() ? entry->objectName() : command), nullptr);
        } else if (kDisabled.contains(command)) {
            EXPECT_FALSE(entry->isEnabled());
        } else {
            EXPECT_TRUE(form->hasAction(command));
            // A hidden item is greyed by Qt itself; its key still works when it is available.
            EXPECT_TRUE(CommandTable::isAvailable(entry));
        }
    }
}

TEST_F(CommandsTest, everyCommandTheWindowsRunIsRegistered)
{
    build();
    const QStringList called = windows->runner().calledNames();
    // The menus, the keys, the buttons and the control events all took theirs.
    for (const char *name : {"file_SAVE", "RAZ", "FormShow", "JvFileListBox1Click", "COMBONOMExit", "LED_HPRClick",
                             "LISTBOX_DDNDblClick", "edit_SearchExit", "PANEL_MAGICHelpClick", "Bugouplantage1"})
        EXPECT_TRUE(called.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(unregisteredCalls(*form, windows->runner()), QStringList());
}

TEST_F(CommandsTest, aCalledNameMissingFromTheTableIsCaught)
{
    form = std::make_unique<TForm1>(dialogs, shell, clock);
    form->removeAction("RAZ");
    form->removeAction("JvFileListBox1Click");
    windows = std::make_unique<DesktopWindows>(*form, nullptr);
    EXPECT_EQ(unregisteredCalls(*form, windows->runner()), (QStringList{"JvFileListBox1Click", "RAZ"}));
}

TEST_F(CommandsTest, everyWidgetBoundByNameFindsItsModel)
{
    build();
    EXPECT_EQ(windows->binder().unbound(), QStringList());
}
