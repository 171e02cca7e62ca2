// Velmora — how a key press of the main window finds its command: the pop-up menu of the
// focused control and of each control that contains it, then the main menu in menu order
// (sub-menus included), then the actions of ActionList1; the first item that carries the key
// takes it, and runs when it is available (a greyed one only beeps). Keys that none takes reach
// the window's own handling: Ctrl+Enter saves, Esc resets the identity wherever the focus is,
// Space stops the full-auto chain and still reaches the control.
#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QKeySequence>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace velmora {

class CommandRunner;
class CommandTable;
class TForm1;

class KeyRouter : public QObject
{
    Q_OBJECT
public:
    KeyRouter(QWidget *window, CommandTable &table, CommandRunner &runner, TForm1 &form);

    void setMainMenu(QMenuBar *bar) { m_menuBar = bar; }
    // The pop-up menu that `control` carries: shown on a right click (which focuses the control
    // first, so that the command acts on what the user sees) and searched for keys.
    void setPopup(QWidget *control, QMenu *menu);
    QMenu *popupOf(const QWidget *control) const { return m_popups.value(control); }
    // The menu item or action that `key` reaches with the focus on `focus`, greyed or not, or
    // nullptr.
    QAction *route(QWidget *focus, const QKeySequence &key) const;
    // True when the key was taken (the focused control does not see it).
    bool handleKey(QWidget *focus, QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    CommandTable &m_table;
    TForm1 &m_form;
    std::function<void()> m_save;
    std::function<void()> m_reset;
    QPointer<QMenuBar> m_menuBar;
    QHash<const QWidget *, QMenu *> m_popups;
};

} // namespace velmora
