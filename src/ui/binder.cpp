/*
 * Connects window widgets to the form's models. bind() wires the optional companion components
 * first, then looks up the main name and dispatches on the component's class to a helper. The
 * helper shows the value and connects changes both ways where the widget can edit. A list view
 * gets a ListViewBinding parented to it, which keeps the view's current row in step with the
 * model's and tells user choices from the view's own moves by filtering input events. Click
 * commands are stored on that binding, so they need bind() to have run first.
 */
#include "ui/binder.h"

#include "support/fields.h"
#include "form/unit1.h"
#include "form/document_list.h"
#include "lists/combofield.h"
#include "lists/liste.h"
#include "lists/textarea.h"
#include "recognition/rulefield.h"
#include "support/checkitem.h"
#include "ui/captionpanel.h"
#include "ui/commandrunner.h"
#include "support/text.h"
#include "ui/led.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

#include <functional>

namespace velmora {

namespace {

// The current entry of a list model, whatever its class: the reference and candidate lists
// (Liste) and the document list (DocumentList) each keep one.
struct CurrentEntry
{
    // These stay empty when the model is neither a Liste nor a DocumentList. Every caller checks
    // get, set or select before calling it.
    std::function<int()> get;
    std::function<void(int)> set;
    std::function<void(int, bool)> select;

    // Picks the accessors by the model's class. It connects the model's current-index signal to
    // changed with context as receiver, so the connection ends with the binding.
    static CurrentEntry of(QAbstractItemModel *model, QObject *context, const std::function<void()> &changed)
    {
        CurrentEntry entry;
        if (auto *list = qobject_cast<Liste *>(model)) {
            entry.get = [list] { return list->currentIndex(); };
            entry.set = [list](int row) { list->setCurrentIndex(row); };
            entry.select = [list](int row, bool on) { list->setSelected(row, on); };
            QObject::connect(list, &Liste::currentIndexChanged, context, changed);
        } else if (auto *documents = qobject_cast<DocumentList *>(model)) {
            entry.get = [documents] { return documents->currentIndex(); };
            entry.set = [documents](int row) { documents->setCurrentIndex(row); };
            entry.select = [documents](int row, bool on) { documents->setSelected(row, on); };
            QObject::connect(documents, &DocumentList::currentIndexChanged, context, changed);
        }
        return entry;
    }
};

// Keeps a list view and the current entry of its model in step, and turns the user's choices
// into the list's click and double-click commands. Only a key or a mouse button pressed on the
// view is a choice: the current entry a view sets by itself (on taking the focus, say) is not.
class ListViewBinding : public QObject
{
    Q_OBJECT
public:
    // Parented to the view, so it is destroyed with it. Both the view and its viewport are
    // filtered because key presses go to the view and mouse presses to the viewport.
    ListViewBinding(QAbstractItemView *view, QAbstractItemModel *model) : QObject(view), m_view(view), m_model(model)
    {
        view->setModel(model);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        m_current = CurrentEntry::of(model, this, [this] { followModel(); });
        // These connections must come after setModel, because setting a model gives the view a new
        // selection model.
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &ListViewBinding::onCurrentChanged);
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &ListViewBinding::onSelectionChanged);
        connect(view, &QAbstractItemView::clicked, this, &ListViewBinding::onClicked);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] {
            if (doubleClickCommand)
                doubleClickCommand();
        });
        // A reset or a re-read keeps the model's current entry on show.
        connect(model, &QAbstractItemModel::modelReset, this, &ListViewBinding::followModel);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ListViewBinding::followModel);
        // Shows the model's current entry from the start.
        followModel();
    }

    std::function<void()> clickCommand;
    std::function<void()> doubleClickCommand;

    // Moves the view to the model's current row, or clears the view's current index when the row
    // is -1. A model at row 3, for example, puts the view on index(3, 0). m_syncing makes the
    // currentRowChanged this causes a no-op, so nothing is written back.
    void followModel()
    {
        if (!m_current.get || !m_model)
            return;
        const int row = m_current.get();
        const QModelIndex target = row >= 0 ? m_model->index(row, 0) : QModelIndex();
        if (m_view->currentIndex() == target)
            return;
        m_syncing = true;
        if (target.isValid())
            m_view->setCurrentIndex(target);
        else
            m_view->selectionModel()->clearCurrentIndex();
        m_syncing = false;
    }

protected:
    // Never consumes the event; it only records which user input is being handled. The zero-delay
    // timer clears the mark on a later event-loop pass, after the view has handled the event and
    // emitted its signals.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The choice is made while the view handles this event; the flag ends with it.
            m_userEvent = event->type();
            QTimer::singleShot(0, this, [this] { m_userEvent = QEvent::None; });
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A change the user caused writes the row to the model (-1 when there is no current entry) and
    // runs the click command. Any other change is undone on the next loop pass by followModel, so
    // the model's entry wins.
    void onCurrentChanged(const QModelIndex &current)
    {
        if (m_syncing)
            return;
        if (m_userEvent == QEvent::None) {
            // The view moved by itself: the model's entry stands.
            QTimer::singleShot(0, this, &ListViewBinding::followModel);
            return;
        }
        if (m_current.set) {
            m_syncing = true;
            m_current.set(current.isValid() ? current.row() : -1);
            m_syncing = false;
        }
        // The mouse press that moved the current entry is followed by a `clicked`: one command.
        m_clickDone = m_userEvent == QEvent::MouseButtonPress;
        if (clickCommand)
            clickCommand();
    }

    // Copies the user's selection into the model row by row. indexes() lists every selected cell,
    // so a row with several columns is passed once per column.
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
    {
        if (m_syncing || m_userEvent == QEvent::None || !m_current.select)
            return;
        for (const QModelIndex &index : deselected.indexes())
            m_current.select(index.row(), false);
        for (const QModelIndex &index : selected.indexes())
            m_current.select(index.row(), true);
    }

    // A click on the entry that is already current moves nothing, so the command runs here. A
    // press that did move the entry already ran it in onCurrentChanged, and the flag swallows this
    // second call.
    void onClicked()
    {
        if (m_clickDone) {
            m_clickDone = false;
            return;
        }
        if (clickCommand)
            clickCommand();
    }

    QAbstractItemView *m_view;
    // The model belongs to the form, not to the binding. QPointer lets followModel stop once the
    // model is gone.
    QPointer<QAbstractItemModel> m_model;
    CurrentEntry m_current;
    // The type of the input event being handled, or None between events.
    QEvent::Type m_userEvent = QEvent::None;
    // Set while the binding itself moves the view or the model, so the change signals this
    // triggers are ignored.
    bool m_syncing = false;
    // Set when a mouse press has already run the click command, so the clicked signal that follows
    // is skipped.
    bool m_clickDone = false;
};

} // namespace

ComponentBinder::ComponentBinder(TForm1 &form, CommandRunner &runner, QObject *parent)
    : QObject(parent), m_form(form), m_runner(runner)
{
}

// Companions are bound before the main lookup, so a widget whose main name is unknown still gets
// its .Visible, .Hint and so on. Dispatch goes by the first matching class, so a RuleField or
// TextArea takes the TextField branch.
bool ComponentBinder::bind(QWidget *widget, const QString &name)
{
    // An empty name means the widget's object name is the key.
    const QString key = name.isEmpty() ? widget->objectName() : name;
    bindCompanions(widget, key);
    QObject *component = m_form.component(key);
    if (!component)
        return failed(key);
    // A drop-down shows its entries before its text, so that filling them keeps the text.
    auto *combo = qobject_cast<QComboBox *>(widget);
    // This must come before bindText, which connects to the signals of whatever model the
    // drop-down has at that moment.
    if (auto *field = qobject_cast<ComboField *>(component); field && combo)
        combo->setModel(&field->items());
    if (qobject_cast<TextField *>(component))
        bindText(widget, component);
    else if (qobject_cast<BoolField *>(component))
        bindBool(widget, component);
    else if (qobject_cast<SizeValue *>(component))
        bindNumber(widget, component);
    else if (qobject_cast<QAbstractItemModel *>(component))
        bindModel(widget, component);
    else if (auto *item = qobject_cast<CheckItem *>(component)) {
        // Any widget other than a button is reported unbound. The two connections keep the button
        // and the item in step in both directions.
        auto *box = qobject_cast<QAbstractButton *>(widget);
        if (!box)
            return failed(key);
        box->setCheckable(true);
        box->setChecked(item->isChecked());
        connect(box, &QAbstractButton::toggled, item, &CheckItem::setChecked);
        connect(item, &CheckItem::toggled, box, &QAbstractButton::setChecked);
    } else {
        return failed(key);
    }
    return true;
}

// Records the name, duplicates included, and returns false, so a caller can write return
// failed(key).
bool ComponentBinder::failed(const QString &name)
{
    m_unbound.append(name);
    return false;
}

// When the model's text is empty, the action's design text captured here is shown instead. An
// action without a name, or without a matching TextField, is left as it is.
void ComponentBinder::bindCaption(QAction *action)
{
    auto *caption = m_form.componentAs<TextField>(action->objectName());
    if (!caption || action->objectName().isEmpty())
        return;
    const QString designCaption = action->text();
    const auto show = [action, caption, designCaption] {
        action->setText(caption->text().isEmpty() ? designCaption : caption->text());
    };
    show();
    connect(caption, &TextField::changed, action, show);
}

bool ComponentBinder::bindCheck(QAction *action, const QString &name)
{
    // The action becomes checkable even when no CheckItem is found, and then it keeps its own
    // state.
    action->setCheckable(true);
    const QString key = name.isEmpty() ? action->objectName() : name;
    auto *item = m_form.componentAs<CheckItem>(key);
    if (!item)
        return failed(key);
    action->setChecked(item->isChecked());
    connect(action, &QAction::toggled, item, &CheckItem::setChecked);
    connect(item, &CheckItem::toggled, action, &QAction::setChecked);
    return true;
}

// Looks the command up once. On a list view it is stored on the ListViewBinding that bind()
// created; if bind() has not run, there is nothing to hold it. A Led runs it on its clicked
// signal, and any other widget gets nothing.
void ComponentBinder::setClickCommand(QWidget *control, const QString &command)
{
    std::function<void()> run = m_runner.command(command);
    if (auto *led = qobject_cast<Led *>(control))
        connect(led, &Led::clicked, &m_runner, run);
    for (auto *binding : control->findChildren<ListViewBinding *>(QString(), Qt::FindDirectChildrenOnly))
        binding->clickCommand = run;
}

void ComponentBinder::setDoubleClickCommand(QAbstractItemView *view, const QString &command)
{
    // Replaces any double-click command the view's binding already held.
    std::function<void()> run = m_runner.command(command);
    for (auto *binding : view->findChildren<ListViewBinding *>(QString(), Qt::FindDirectChildrenOnly))
        binding->doubleClickCommand = run;
}

// The RuleField tooltip applies to any widget class. It is refreshed when the text changes and
// after each command the runner finishes.
void ComponentBinder::bindText(QWidget *widget, QObject *component)
{
    auto *field = static_cast<TextField *>(component);
    if (auto *rule = qobject_cast<RuleField *>(field)) {
        // The value read at the last load, which the rules page can put back.
        const auto showHint = [widget, rule] { widget->setToolTip(rule->hint()); };
        showHint();
        connect(rule, &TextField::changed, widget, showHint);
        connect(&m_runner, &CommandRunner::finished, widget, showHint);
    }
    // What an emptied field shows (a date's blank mask) is an empty edit here: the user types
    // into it from the start, and the placeholder says what goes there.
    const auto shown = [field] { return field->text() == field->emptyText() ? QString() : field->text(); };
    // Only user edits (textEdited, not textChanged) write to the field, so text set from the model
    // is not echoed back. The comparison skips setText when the text is equal, which would
    // otherwise move the cursor to the end.
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(shown());
        connect(edit, &QLineEdit::textEdited, field, &TextField::setText);
        connect(field, &TextField::changed, edit, [edit, shown] {
            if (edit->text() != shown())
                edit->setText(shown());
        });
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // An editable drop-down shows the text as it is. A non-editable one selects the matching
        // entry, or none (-1) when the text is not among its entries.
        const auto show = [combo, shown] {
            if (combo->isEditable()) {
                if (combo->currentText() != shown())
                    combo->setEditText(shown());
            } else {
                combo->setCurrentIndex(combo->findText(shown()));
            }
        };
        show();
        connect(field, &TextField::changed, combo, show);
        // textActivated covers choosing an entry, and the line edit's textEdited covers typing.
        connect(combo, &QComboBox::textActivated, field, &TextField::setText);
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, field, &TextField::setText);
        // Filling the drop-down's entries moves its current item; the field's text stays shown.
        if (QAbstractItemModel *items = combo->model()) {
            connect(items, &QAbstractItemModel::modelReset, combo, show);
            connect(items, &QAbstractItemModel::rowsInserted, combo, show);
            connect(items, &QAbstractItemModel::rowsRemoved, combo, show);
        }
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
        // A text area keeps its text line by line (each line followed by CR LF); the widget has
        // line feeds. Equal lines are left alone, so that typing a new line is not undone.
        const auto *area = qobject_cast<TextArea *>(field);
        const auto linesOf = [](const QString &t) { return text::splitLines(t); };
        const auto show = [memo, field, linesOf] {
            if (linesOf(memo->toPlainText()) != linesOf(field->text()))
                memo->setPlainText(linesOf(field->text()).join(u'\n'));
        };
        show();
        // A TextArea receives the widget's lines. Any other text field receives the widget's text
        // unchanged, with line feeds.
        connect(memo, &QPlainTextEdit::textChanged, field, [memo, field, area, linesOf] {
            if (area)
                static_cast<TextArea *>(field)->setLines(linesOf(memo->toPlainText()));
            else
                field->setText(memo->toPlainText());
        });
        connect(field, &TextField::changed, memo, show);
        if (area) {
            // The selection too: the commands of the text's pop-up menu read and replace it.
            auto *model = static_cast<TextArea *>(field);
            // Sends the start and the length of the selection; selecting 5 characters from offset
            // 10 sends select(10, 5).
            connect(memo, &QPlainTextEdit::selectionChanged, model, [memo, model] {
                const QTextCursor cursor = memo->textCursor();
                model->select(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
            });
            connect(model, &TextArea::selectionChanged, memo, [memo, model] {
                QTextCursor cursor = memo->textCursor();
                // Returning when the selection is equal stops the echo: moving the cursor would
                // emit selectionChanged and send the same selection back.
                if (cursor.selectionStart() == model->selectionStart()
                    && cursor.selectionEnd() - cursor.selectionStart() == model->selectionLength())
                    return;
                // The anchor goes at the start and the position at the end, so the selection runs
                // forward.
                cursor.setPosition(int(model->selectionStart()));
                cursor.setPosition(int(model->selectionStart() + model->selectionLength()), QTextCursor::KeepAnchor);
                memo->setTextCursor(cursor);
            });
        }
    } else {
        // A panel, a button or a label shows its design caption ("Age") while the model has
        // nothing to say.
        QString designCaption;
        // The design caption is read once, at bind time, before show() overwrites it.
        if (const auto *panel = qobject_cast<CaptionPanel *>(widget))
            designCaption = panel->caption();
        else if (const auto *pressable = qobject_cast<QAbstractButton *>(widget))
            designCaption = pressable->text();
        else if (const auto *caption = qobject_cast<QLabel *>(widget))
            designCaption = caption->text();
        // Digits and a top-level window show the text as it is, with no design-caption fallback. A
        // widget of any other class is left unchanged.
        const auto show = [widget, field, designCaption] {
            if (auto *label = qobject_cast<QLabel *>(widget))
                label->setText(field->text().isEmpty() ? designCaption : field->text());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                button->setText(field->text().isEmpty() ? designCaption : field->text());
            else if (auto *digits = qobject_cast<QLCDNumber *>(widget))
                digits->display(field->text());
            else if (auto *captioned = qobject_cast<CaptionPanel *>(widget))
                captioned->setCaption(field->text().isEmpty() ? designCaption : field->text());
            else if (widget->isWindow())
                widget->setWindowTitle(field->text());
        };
        show();
        connect(field, &TextField::changed, widget, show);
    }
}

// A light follows the value. Any other widget is shown or hidden by it, so the main BoolField
// becomes that widget's visibility.
void ComponentBinder::bindBool(QWidget *widget, QObject *component)
{
    auto *field = static_cast<BoolField *>(component);
    if (auto *led = qobject_cast<Led *>(widget)) {
        led->setLit(field->value());
        connect(field, &BoolField::changed, led, &Led::setLit);
        return;
    }
    widget->setVisible(field->value());
    connect(field, &BoolField::changed, widget, &QWidget::setVisible);
}

// Tab bars and tab widgets write the user's page choice back, while digits and progress bars only
// display. A widget of another class is left unchanged, yet bind() still reports it bound.
void ComponentBinder::bindNumber(QWidget *widget, QObject *component)
{
    auto *value = static_cast<SizeValue *>(component);
    if (auto *digits = qobject_cast<QLCDNumber *>(widget)) {
        digits->display(value->value());
        connect(value, &SizeValue::changed, digits, qOverload<int>(&QLCDNumber::display));
    } else if (auto *bar = qobject_cast<QProgressBar *>(widget)) {
        bar->setValue(value->value());
        connect(value, &SizeValue::changed, bar, &QProgressBar::setValue);
    } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        tabs->setCurrentIndex(value->value());
        connect(value, &SizeValue::changed, tabs, &QTabBar::setCurrentIndex);
        connect(tabs, &QTabBar::currentChanged, value, &SizeValue::setValue);
    } else if (auto *pages = qobject_cast<QTabWidget *>(widget)) {
        pages->setCurrentIndex(value->value());
        connect(value, &SizeValue::changed, pages, &QTabWidget::setCurrentIndex);
        connect(pages, &QTabWidget::currentChanged, value, &SizeValue::setValue);
    }
}

// A view gets a ListViewBinding owned by the view, and a drop-down simply shares the model. Any
// other widget is left untouched, though bind() reports success.
void ComponentBinder::bindModel(QWidget *widget, QObject *component)
{
    auto *model = static_cast<QAbstractItemModel *>(component);
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        new ListViewBinding(view, model);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setModel(model);
}

// Each companion is optional and is looked up as the name plus a suffix, for example
// ListBox_DATE.Height. All of them are wired even when the main component is missing.
void ComponentBinder::bindCompanions(QWidget *widget, const QString &name)
{
    if (auto *caption = m_form.componentAs<TextField>(name + QStringLiteral(".Caption"))) {
        if (auto *panel = qobject_cast<CaptionPanel *>(widget)) {
            const QString designCaption = panel->caption();
            const auto show = [panel, caption, designCaption] {
                panel->setCaption(caption->text().isEmpty() ? designCaption : caption->text());
            };
            show();
            connect(caption, &TextField::changed, panel, show);
        }
    }
    // Bold and italic are always opposite, so false gives italic text rather than plain.
    if (auto *bold = m_form.componentAs<BoolField>(name + QStringLiteral(".Font.Bold"))) {
        const auto show = [widget, bold] {
            QFont font = widget->font();
            font.setBold(bold->value());
            font.setItalic(!bold->value());
            widget->setFont(font);
        };
        show();
        connect(bold, &BoolField::changed, widget, show);
    }
    if (auto *visible = m_form.componentAs<BoolField>(name + QStringLiteral(".Visible"))) {
        widget->setVisible(visible->value());
        connect(visible, &BoolField::changed, widget, &QWidget::setVisible);
    }
    // An empty hint at bind time keeps the widget's own tooltip. A later change replaces it, even
    // with an empty text.
    if (auto *hint = m_form.componentAs<TextField>(name + QStringLiteral(".Hint"))) {
        if (!hint->text().isEmpty())
            widget->setToolTip(hint->text());
        connect(hint, &TextField::changed, widget, [widget, hint] { widget->setToolTip(hint->text()); });
    }
    // The kept heights are those of list boxes; panels in splitters keep theirs themselves.
    auto *height = m_form.componentAs<SizeValue>(name + QStringLiteral(".Height"));
    if (height && qobject_cast<QAbstractItemView *>(widget)) {
        // The kept height is what the list box asks for; on a small screen it gives way.
        widget->setMaximumHeight(height->value());
        connect(height, &SizeValue::changed, widget, &QWidget::setMaximumHeight);
    }
}

} // namespace velmora

#include "binder.moc"
