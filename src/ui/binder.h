// Velmora — binds the widgets of the windows to the models of TForm1 by component name.
//
// A widget carries its component name as its object name. The binder looks the name up in the
// form's component registry and connects what it finds; a name the core has not registered yet
// leaves the widget as it is, so that a window is complete before every model exists.
//
//   <name>          the widget's content: TextField (edits, drop-down text, labels, button
//                   captions, text areas), BoolField (lights; visibility of anything else),
//                   SizeValue (digits, progress, tab index), QAbstractItemModel (list and table
//                   views), CheckItem (check boxes and check menu items)
//   <name>.Items    the entries of a drop-down (QAbstractItemModel)
//   <name>.Visible  shown or hidden (BoolField)
//   <name>.Hint     tooltip (TextField)
//   <name>.Height   height of a list box (SizeValue)
//
// A list model may expose its current entry as an int property "ItemIndex" (with a notify
// signal); the view follows it and writes it back. A current entry chosen by the user (click or
// keys) then runs the command "<name>Click", a double click "<name>DblClick", when registered.
#pragma once

#include <QObject>
#include <QString>

class QAction;
class QAbstractItemView;
class QWidget;

namespace velmora {

class CommandRunner;
class TForm1;

class ComponentBinder : public QObject
{
    Q_OBJECT
public:
    ComponentBinder(TForm1 &form, CommandRunner &runner, QObject *parent = nullptr);

    // Binds the widget to the component named after it (or `name`) and to the companion
    // components above. True when the main component was found.
    bool bind(QWidget *widget, const QString &name = {});
    // A check menu item; false (and the action keeps its own state) when no CheckItem exists.
    bool bindCheck(QAction *action, const QString &name = {});
    // Double click on the view runs `command` instead of "<name>DblClick".
    void setDoubleClickCommand(QAbstractItemView *view, const QString &command);

private:
    void bindText(QWidget *widget, QObject *component);
    void bindBool(QWidget *widget, QObject *component);
    void bindNumber(QWidget *widget, QObject *component);
    void bindModel(QWidget *widget, QObject *component, const QString &name);
    void bindCompanions(QWidget *widget, const QString &name);

    TForm1 &m_form;
    CommandRunner &m_runner;
};

} // namespace velmora
