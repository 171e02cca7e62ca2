// Velmora — the commands of the main window: the action list ActionList1, the main menu and the
// pop-up menus, each item carrying its caption, its key and the name of the command it runs.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace velmora {

class CommandRunner;
class ComponentBinder;

// One entry of a menu table. An item linked to an action shows the action's caption and key
// unless it has its own; an item with no command of its own runs the command named after it.
struct MenuEntry
{
    enum Flag : unsigned {
        NewColumn = 0x1,      // a new column of the opened menu (shown as a separator)
        Hidden = 0x2,         // not shown; its key still works
        NeverAvailable = 0x4, // shown greyed, whatever is registered
        Default = 0x8,        // the menu's default item
        Check = 0x10,         // a check item, bound to the CheckItem of its name
        SubMenu = 0x20,       // opens a sub-menu made of the following entries
        EndSubMenu = 0x40,
        Action = 0x80,        // linked to the action named by `command`
    };

    const char *item = nullptr;
    const char *caption = nullptr;
    const char *key = nullptr;
    const char *command = nullptr;
    unsigned flags = 0;
    const char *tip = nullptr;

    constexpr MenuEntry with(unsigned more) const
    {
        MenuEntry e = *this;
        e.flags |= more;
        return e;
    }
    constexpr MenuEntry hint(const char *text) const
    {
        MenuEntry e = *this;
        e.tip = text;
        return e;
    }
};

class CommandTable : public QObject
{
    Q_OBJECT
public:
    CommandTable(CommandRunner &runner, ComponentBinder &binder, QObject *parent = nullptr);

    // The actions of ActionList1, owned by `owner`, in table order.
    const QList<QAction *> &actionList() const { return m_actionList; }
    void buildActionList(QWidget *owner);
    void buildMainMenu(QMenuBar *bar);
    // A pop-up menu by its name ("Popup_TEXTE", "PopupFiles", ...), parented to `parent`.
    QMenu *buildPopup(const QString &name, QWidget *parent);
    // The names of every pop-up menu, in table order.
    static QStringList popupNames();

    // An action outside the menus (behind a button): greyed and lit by refresh() like the others.
    QAction *addCommandAction(const QString &command, QObject *owner);

    static QString commandOf(const QAction *action);
    // Every command name an item or action can run, for the note of what is still unwired.
    QStringList commandNames() const;
    // Greys what no part of the program has registered yet; runs before a menu opens and
    // before a key is routed, so that commands light up as soon as they exist.
    void refresh();
    // The first item of `menu` (sub-menus included) that carries `key`, available or not: a greyed
    // item keeps its key, which must not reach another command.
    static QAction *findKey(const QMenu *menu, const QKeySequence &key);
    // Available as of the last refresh(), hidden items included.
    static bool isAvailable(const QAction *action);
    // Runs what the item carries: a check item switches, any other runs its command.
    void activate(QAction *action);

private:
    QAction *makeAction(const MenuEntry &entry, QObject *owner);
    void fill(QMenu *menu, const MenuEntry *begin, const MenuEntry *end);

    CommandRunner &m_runner;
    ComponentBinder &m_binder;
    QList<QAction *> m_actionList;
    QHash<QString, const MenuEntry *> m_actionSpecs;
    QList<QAction *> m_all;
};

} // namespace velmora
