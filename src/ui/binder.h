// Velmora — binds the widgets of the windows to the models of TForm1 by component name.
//
// A widget carries its component name as its object name. The binder looks the name up in the
// form's component registry and connects what it finds; a name the core has not registered yet
// leaves the widget as it is, so that a window is complete before every model exists.
//
//   <name>            the widget's content: TextField (edits, drop-down text, labels, button and
//                     menu item captions), TextArea (text areas, line by line), ComboField (a drop-down's
//                     text and entries), RuleField (a rule, its value at the last load as
//                     tooltip), BoolField (lights; visibility of anything else), SizeValue
//                     (digits, progress, tab index), a list model (list views: Liste and
//                     DocumentList keep their current entry in step with the view), CheckItem
//   <name>.Visible    shown or hidden (BoolField)
//   <name>.Hint       tooltip (TextField)
//   <name>.Caption    caption of a panel (TextField)
//   <name>.Font.Bold  bold when true, italics when false (BoolField)
//   <name>.Height     height of a list box (SizeValue)
//
// What the user does reaches the model. A control runs a command only where the window says so
// (setClickCommand, setDoubleClickCommand): a current entry chosen by the user in a list (click
// or keys) or a click on a light runs the click command, a double click in a list the double-click
// command. A name the binder finds no component for is kept (unbound()), so that a test can
// tell a window that shows nothing from one that works.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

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
    // A menu item whose caption a model writes ("Date du jour : 23/09/2020").
    void bindCaption(QAction *action);
    // A check menu item; false (and the action keeps its own state) when no CheckItem exists.
    bool bindCheck(QAction *action, const QString &name = {});
    // The command a user's choice in a bound list view, or a click on a light, runs.
    void setClickCommand(QWidget *control, const QString &command);
    // The command a double click on a bound list view runs.
    void setDoubleClickCommand(QAbstractItemView *view, const QString &command);
    // The names bind() and bindCheck() found no component for (or none of a kind the widget
    // can show), in the order they were asked.
    const QStringList &unbound() const { return m_unbound; }

private:
    void bindText(QWidget *widget, QObject *component);
    void bindBool(QWidget *widget, QObject *component);
    void bindNumber(QWidget *widget, QObject *component);
    void bindModel(QWidget *widget, QObject *component);
    void bindCompanions(QWidget *widget, const QString &name);

    bool failed(const QString &name);

    TForm1 &m_form;
    CommandRunner &m_runner;
    QStringList m_unbound;
};

} // namespace velmora
