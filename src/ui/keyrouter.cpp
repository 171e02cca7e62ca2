#include "ui/keyrouter.h"

#include "app/lifecycle.h"
#include "form/unit1.h"
#include "support/shell.h"
#include "ui/commandrunner.h"
#include "ui/commands.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace velmora {

KeyRouter::KeyRouter(QWidget *window, CommandTable &table, CommandRunner &runner, TForm1 &form)
    : QObject(window)
    , m_window(window)
    , m_table(table)
    , m_form(form)
    , m_save(runner.command(QStringLiteral("file_SAVE")))
    , m_reset(runner.command(QStringLiteral("RAZ")))
{
    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);
}

void KeyRouter::setPopup(QWidget *control, QMenu *menu)
{
    m_popups.insert(control, menu);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint &pos) {
        control->setFocus(Qt::PopupFocusReason);
        // Scroll areas report the position in their viewport.
        const auto *area = qobject_cast<QAbstractScrollArea *>(control);
        menu->popup(area ? area->viewport()->mapToGlobal(pos) : control->mapToGlobal(pos));
    });
}

QAction *KeyRouter::route(QWidget *focus, const QKeySequence &key) const
{
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        if (const QMenu *menu = m_popups.value(w)) {
            if (QAction *found = CommandTable::findKey(menu, key))
                return found;
        }
        if (w == m_window)
            break;
    }
    if (m_menuBar) {
        for (QAction *top : m_menuBar->actions()) {
            if (top->menu()) {
                if (QAction *found = CommandTable::findKey(top->menu(), key))
                    return found;
            }
        }
    }
    for (QAction *action : m_table.actionList()) {
        if (action->shortcut() == key)
            return action;
    }
    return nullptr;
}

bool KeyRouter::handleKey(QWidget *focus, QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_unknown || key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt
        || key == Qt::Key_Meta || key == Qt::Key_AltGr)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    m_table.refresh();
    if (QAction *action = route(focus, QKeySequence(QKeyCombination(modifiers, Qt::Key(key))))) {
        // A greyed item takes its key and runs nothing: the key never falls through to whatever
        // else carries it (Ctrl+Shift+P in the document must not open the trash).
        if (CommandTable::isAvailable(action))
            m_table.activate(action);
        else
            m_form.shell().beep();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::ControlModifier) {
        m_save();
        return true;
    }
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Esc resets the identity wherever the focus is. It never presses the "*" button: that
        // would make the view's selection the magic line, and the selection may be the program's
        // own (a date it pointed at), not a line the user chose.
        m_reset();
        return true;
    }
    if (key == Qt::Key_Space)
        Form1_SpacePressed(m_form);
    return false;
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    // A key the focused control ignores travels up to its parents: route it once, at the focus.
    QWidget *focus = m_window->focusWidget();
    if (widget != (focus ? focus : m_window))
        return false;
    return handleKey(widget, static_cast<QKeyEvent *>(event));
}

} // namespace velmora
