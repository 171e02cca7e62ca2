#include "ui/binder.h"

#include "app/fields.h"
#include "app/unit1.h"
#include "support/checkitem.h"
#include "ui/captionpanel.h"
#include "ui/commandrunner.h"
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
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace velmora {

namespace {

const char *const kItemIndex = "ItemIndex";

// Keeps a list view and the current entry of its model in step, and turns the user's choices
// into the list's click and double-click commands. Only a key or a mouse button pressed on the
// view is a choice: the current entry a view sets by itself (on taking the focus, say) is not.
class ListViewBinding : public QObject
{
    Q_OBJECT
public:
    ListViewBinding(QAbstractItemView *view, QAbstractItemModel *model, CommandRunner &runner, const QString &name)
        : QObject(view), doubleClickCommand(name + QStringLiteral("DblClick")), m_view(view), m_model(model),
          m_runner(runner), m_name(name)
    {
        view->setModel(model);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &ListViewBinding::onCurrentChanged);
        connect(view, &QAbstractItemView::clicked, this, &ListViewBinding::onClicked);
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { m_runner.run(doubleClickCommand); });

        const QMetaObject *meta = model->metaObject();
        const int index = meta->indexOfProperty(kItemIndex);
        if (index >= 0) {
            m_itemIndex = meta->property(index);
            if (m_itemIndex.hasNotifySignal()) {
                const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("followModel()"));
                connect(model, m_itemIndex.notifySignal(), this, slot);
            }
        }
        // A reset or a re-read keeps the model's current entry on show.
        connect(model, &QAbstractItemModel::modelReset, this, &ListViewBinding::followModel);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ListViewBinding::followModel);
        followModel();
    }

    QString doubleClickCommand;

public Q_SLOTS:
    void followModel()
    {
        if (!m_itemIndex.isValid())
            return;
        const int row = m_itemIndex.read(m_model).toInt();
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
    void onCurrentChanged(const QModelIndex &current)
    {
        if (m_syncing)
            return;
        if (m_userEvent == QEvent::None) {
            // The view moved by itself: the model's entry stands.
            QTimer::singleShot(0, this, &ListViewBinding::followModel);
            return;
        }
        if (m_itemIndex.isValid() && m_itemIndex.isWritable())
            m_itemIndex.write(m_model, current.isValid() ? current.row() : -1);
        // The mouse press that moved the current entry is followed by a `clicked`: one command.
        m_clickDone = m_userEvent == QEvent::MouseButtonPress;
        m_runner.run(m_name + QStringLiteral("Click"));
    }

    void onClicked()
    {
        if (m_clickDone) {
            m_clickDone = false;
            return;
        }
        m_runner.run(m_name + QStringLiteral("Click"));
    }

    QAbstractItemView *m_view;
    QPointer<QAbstractItemModel> m_model;
    CommandRunner &m_runner;
    QString m_name;
    QMetaProperty m_itemIndex;
    QEvent::Type m_userEvent = QEvent::None;
    bool m_syncing = false;
    bool m_clickDone = false;
};

} // namespace

ComponentBinder::ComponentBinder(TForm1 &form, CommandRunner &runner, QObject *parent)
    : QObject(parent), m_form(form), m_runner(runner)
{
}

bool ComponentBinder::bind(QWidget *widget, const QString &name)
{
    const QString key = name.isEmpty() ? widget->objectName() : name;
    bindCompanions(widget, key);
    QObject *component = m_form.component(key);
    if (!component)
        return false;
    if (qobject_cast<TextField *>(component))
        bindText(widget, component);
    else if (qobject_cast<BoolField *>(component))
        bindBool(widget, component);
    else if (qobject_cast<SizeValue *>(component))
        bindNumber(widget, component);
    else if (qobject_cast<QAbstractItemModel *>(component))
        bindModel(widget, component, key);
    else if (auto *item = qobject_cast<CheckItem *>(component)) {
        auto *box = qobject_cast<QAbstractButton *>(widget);
        if (!box)
            return false;
        box->setCheckable(true);
        box->setChecked(item->isChecked());
        connect(box, &QAbstractButton::toggled, item, &CheckItem::setChecked);
        connect(item, &CheckItem::toggled, box, &QAbstractButton::setChecked);
    } else {
        return false;
    }
    return true;
}

bool ComponentBinder::bindCheck(QAction *action, const QString &name)
{
    action->setCheckable(true);
    auto *item = m_form.componentAs<CheckItem>(name.isEmpty() ? action->objectName() : name);
    if (!item)
        return false;
    action->setChecked(item->isChecked());
    connect(action, &QAction::toggled, item, &CheckItem::setChecked);
    connect(item, &CheckItem::toggled, action, &QAction::setChecked);
    return true;
}

void ComponentBinder::setDoubleClickCommand(QAbstractItemView *view, const QString &command)
{
    for (auto *binding : view->findChildren<ListViewBinding *>(QString(), Qt::FindDirectChildrenOnly))
        binding->doubleClickCommand = command;
}

void ComponentBinder::bindText(QWidget *widget, QObject *component)
{
    auto *field = static_cast<TextField *>(component);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        edit->setText(field->text());
        connect(edit, &QLineEdit::textEdited, field, &TextField::setText);
        connect(field, &TextField::changed, edit, [edit, field] {
            if (edit->text() != field->text())
                edit->setText(field->text());
        });
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        const auto show = [combo, field] {
            if (combo->isEditable()) {
                if (combo->currentText() != field->text())
                    combo->setEditText(field->text());
            } else {
                combo->setCurrentIndex(combo->findText(field->text()));
            }
        };
        show();
        connect(field, &TextField::changed, combo, show);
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
        memo->setPlainText(field->text());
        connect(memo, &QPlainTextEdit::textChanged, field, [memo, field] { field->setText(memo->toPlainText()); });
        connect(field, &TextField::changed, memo, [memo, field] {
            if (memo->toPlainText() != field->text())
                memo->setPlainText(field->text());
        });
    } else {
        // A panel shows its design caption while the model has nothing to say.
        const auto *panel = qobject_cast<CaptionPanel *>(widget);
        const QString designCaption = panel ? panel->caption() : QString();
        const auto show = [widget, field, designCaption] {
            if (auto *label = qobject_cast<QLabel *>(widget))
                label->setText(field->text());
            else if (auto *button = qobject_cast<QAbstractButton *>(widget))
                button->setText(field->text());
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

void ComponentBinder::bindModel(QWidget *widget, QObject *component, const QString &name)
{
    auto *model = static_cast<QAbstractItemModel *>(component);
    if (auto *view = qobject_cast<QAbstractItemView *>(widget))
        new ListViewBinding(view, model, m_runner, name);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setModel(model);
}

void ComponentBinder::bindCompanions(QWidget *widget, const QString &name)
{
    if (auto *items = m_form.componentAs<QAbstractItemModel>(name + QStringLiteral(".Items"))) {
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const QString text = combo->currentText();
            combo->setModel(items);
            if (combo->isEditable())
                combo->setEditText(text);
        }
    }
    if (auto *visible = m_form.componentAs<BoolField>(name + QStringLiteral(".Visible"))) {
        widget->setVisible(visible->value());
        connect(visible, &BoolField::changed, widget, &QWidget::setVisible);
    }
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
