// Velmora — what the panels of the main window share while they are built: the form, the command
// runner, the binder, the command table, the key router, and one instance of each pop-up menu.
#pragma once

#include <QHash>
#include <QString>

class QAbstractButton;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace velmora {

class CommandRunner;
class CommandTable;
class ComponentBinder;
class KeyRouter;
class TForm1;

class WindowParts
{
public:
    WindowParts(TForm1 &form, CommandRunner &runner, ComponentBinder &binder, CommandTable &commands, KeyRouter &keys,
                QWidget *window);

    TForm1 &form;
    CommandRunner &runner;
    ComponentBinder &binder;
    CommandTable &commands;
    KeyRouter &keys;

    // Set while a field the user left on purpose (with the mouse or a shortcut) runs its exit
    // command: the focus stays where the user put it instead of moving on along the fields.
    bool keepUserFocus = false;

    // The pop-up menu of that name, built once and shared by every control that carries it.
    QMenu *popup(const QString &name);
    // `control` carries the pop-up menu `name`.
    void attachPopup(QWidget *control, const QString &name);
    // A button that runs `command`, greyed while no part of the program has registered it.
    QPushButton *commandButton(const QString &name, const QString &caption, const QString &command,
                               QWidget *parent);
    // A button that runs `command` and opens `menu` from its arrow.
    QToolButton *menuButton(const QString &name, const QString &caption, const QString &command,
                            const QString &menu, QWidget *parent);

private:
    void runFrom(QAbstractButton *button, const QString &command);

    QWidget *m_window;
    QHash<QString, QMenu *> m_popups;
};

} // namespace velmora
