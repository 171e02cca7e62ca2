/*
 * Builds buttons and pop-up menus tied to named commands from the command table. Each pop-up is
 * cached by name, so every control that carries it gets the same menu object. A button gets its
 * action from the table and triggers that action when clicked. Through runFrom, a push button also
 * follows the action's enabled state. A menu button does not follow that state.
 */
#include "ui/windowparts.h"

#include "ui/commands.h"
#include "ui/keyrouter.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

WindowParts::WindowParts(TForm1 &form, CommandRunner &runner, ComponentBinder &binder, CommandTable &commands,
                         KeyRouter &keys, QWidget *window)
    : form(form), runner(runner), binder(binder), commands(commands), keys(keys), m_window(window)
{
}

QMenu *WindowParts::popup(const QString &name)
{
    // Taking a reference into the hash inserts a null entry for a new name, so the built menu is
    // stored in place. If buildPopup returns null, the next call tries to build it again.
    QMenu *&menu = m_popups[name];
    if (!menu)
        menu = commands.buildPopup(name, m_window);
    return menu;
}

void WindowParts::attachPopup(QWidget *control, const QString &name)
{
    // With no menu of that name, the key router is not told anything about the control.
    if (QMenu *menu = popup(name))
        keys.setPopup(control, menu);
}

void WindowParts::runFrom(QAbstractButton *button, const QString &command)
{
    QAction *action = commands.addCommandAction(command, button);
    // Copying the state first is needed because enabledChanged only reports later changes; without
    // it a button could start enabled for a greyed command.
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

QPushButton *WindowParts::commandButton(const QString &name, const QString &caption, const QString &command,
                                        QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The button is not an auto-default button, so Enter does not press it.
    button->setAutoDefault(false);
    runFrom(button, command);
    return button;
}

QToolButton *WindowParts::menuButton(const QString &name, const QString &caption, const QString &command,
                                     const QString &menu, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMenu(popup(menu));
    if (command.isEmpty()) {
        button->setPopupMode(QToolButton::InstantPopup);
    } else {
        // The button stays enabled so that its menu is reachable while its own command is not
        // there yet; a greyed command does nothing when triggered.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        QAction *action = commands.addCommandAction(command, button);
        QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
    }
    return button;
}

} // namespace velmora
