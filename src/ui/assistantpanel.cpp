/*
 * Builds the assistant panel as a column of captioned list views, a hidden activity bar and a
 * nested panel of three magic-line lists. Each widget is handed to the window's binder under its
 * object name, so its model, popup menu and commands come from the form. Command names are the
 * object name plus Click or DblClick. The panel's Close button unchecks the form's display option,
 * and Help runs a command.
 */
#include "ui/assistantpanel.h"

#include "form/unit1.h"
#include "ui/binder.h"
#include "ui/commandrunner.h"
#include "ui/led.h"
#include "ui/windowparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QVBoxLayout>

namespace velmora {

namespace {

// A read-only list view named after its component. Uniform item sizes let the view skip measuring
// each row.
QListView *listBox(const QString &name, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setObjectName(name);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    return list;
}

QLabel *listCaption(const QString &text, QWidget *parent)
{
    // The panel gives way to the document in a narrow window; its captions shorten.
    auto *label = new ElidedLabel(text, parent);
    QFont small = label->font();
    small.setBold(true);
    label->setFont(small);
    return label;
}

} // namespace

AssistantPanel::AssistantPanel(WindowParts &parts, QWidget *parent)
    : CaptionPanel(QStringLiteral("PANEL_MAGIC"), tr("Assistant"), Close | Help, parent)
{
    // One row per candidate list: the object name (the binder's component key), a translatable
    // caption, an optional tooltip, an optional popup menu name, and which commands to wire.
    const struct
    {
        const char *name;
        const char *caption;
        const char *hint;
        const char *popup;
        // A click finds the entry in the document (shows it, for NOT_MAGIC); a double click
        // puts it into its identity field.
        bool click;
        bool doubleClick;
    } lists[] = {
        {"LISTBOX_P", QT_TR_NOOP("Prénoms trouvés"), nullptr, nullptr, true, true},
        {"ListBox_DATE", QT_TR_NOOP("Dates Possibles"), QT_TR_NOOP("Chronologie des Dates trouvées dans le document"),
         "Popup_listboxD", true, true},
        {"LISTBOX_DDN", QT_TR_NOOP("DDN Possibles"), QT_TR_NOOP("AntiChronologie des Dates trouvées dans le document"),
         "Popup_listboxD", true, true},
        {"ListBox_V", QT_TR_NOOP("Villes trouvées (DATE)"), nullptr, "Popup_listboxD", true, true},
        {"ListBox_CIV", QT_TR_NOOP("Civilités trouvées (NOM)"), nullptr, nullptr, true, true},
        {"ListBox_NOCIV", QT_TR_NOOP("Non civilités"), nullptr, nullptr, true, true},
        {"NOT_MAGIC", QT_TR_NOOP("Lignes éliminées de la recherche"), QT_TR_NOOP("Lignes éliminées de la recherche"),
         nullptr, true, false},
    };
    // Each caption goes first, then the view with stretch 1, so the lists share spare height
    // equally. The view is named before binding because bind() reads the object name.
    // ListBox_DATE, for example, gets the commands ListBox_DATEClick and ListBox_DATEDblClick.
    for (const auto &entry : lists) {
        body()->addWidget(listCaption(tr(entry.caption), this));
        QListView *list = listBox(QString::fromLatin1(entry.name), this);
        list->setMinimumHeight(24);
        if (entry.hint)
            list->setToolTip(tr(entry.hint));
        // Capping NOT_MAGIC at 48 px keeps the eliminated lines from crowding out the candidate
        // lists.
        if (list->objectName() == QStringLiteral("NOT_MAGIC"))
            list->setMaximumHeight(48);
        if (entry.popup)
            parts.attachPopup(list, QString::fromLatin1(entry.popup));
        body()->addWidget(list, 1);
        parts.binder.bind(list);
        if (entry.click)
            parts.binder.setClickCommand(list, list->objectName() + QStringLiteral("Click"));
        if (entry.doubleClick)
            parts.binder.setDoubleClickCommand(list, list->objectName() + QStringLiteral("DblClick"));
    }

    // The thin bar is bound below under its object name, so its value and visibility can come from
    // the form.
    auto *activity = new QProgressBar(this);
    activity->setObjectName(QStringLiteral("JvGradientProgressBar1"));
    activity->setRange(0, 100);
    activity->setTextVisible(false);
    activity->setMaximumHeight(8);
    // Shown only while the PDF window watches the clipboard.
    activity->hide();
    body()->addWidget(activity);
    parts.binder.bind(activity);
    // The fill turns round each time the bar is full.
    if (auto *inverted = parts.form.componentAs<BoolField>(QStringLiteral("JvGradientProgressBar1.Inverted")))
        connect(inverted, &BoolField::changed, activity, &QProgressBar::setInvertedAppearance);

    // This nested panel has no title-bar buttons. Its lists sit under a row holding the light, and
    // the light is bound as led_LM after the loop.
    auto *magic = new CaptionPanel(QStringLiteral("JvCaptionPanel10"), tr("Lignes Magiques"), {}, this);
    auto *ledRow = new QHBoxLayout;
    auto *found = new Led(QStringLiteral("led_LM"), magic);
    ledRow->addWidget(found);
    ledRow->addStretch(1);
    magic->body()->addLayout(ledRow);
    const struct
    {
        const char *name;
        const char *caption;
    } magicLists[] = {{"MAGIC_CEIL", QT_TR_NOOP("Ligne au-dessus")},
                      {"MAGIC_LINE", QT_TR_NOOP("Ligne magique")},
                      {"MAGIC_FLOOR", QT_TR_NOOP("Ligne au-dessous")}};
    for (const auto &entry : magicLists) {
        magic->body()->addWidget(listCaption(tr(entry.caption), magic));
        QListView *list = listBox(QString::fromLatin1(entry.name), magic);
        list->setMinimumHeight(36);
        parts.attachPopup(list, QStringLiteral("Popup_MAGIC"));
        // The magic line itself gets the most room.
        magic->body()->addWidget(list, list->objectName() == QStringLiteral("MAGIC_LINE") ? 2 : 1);
        parts.binder.bind(list);
        // A double click on a word of the line above or below takes the date it holds.
        if (list->objectName() != QStringLiteral("MAGIC_LINE"))
            parts.binder.setDoubleClickCommand(list, list->objectName() + QStringLiteral("DblClick"));
    }
    // Stretch 2 gives the magic panel twice the spare height of each candidate list.
    body()->addWidget(magic, 2);
    parts.binder.bind(found);
    // The panel itself is bound last, so companions such as PANEL_MAGIC.Caption or
    // PANEL_MAGIC.Visible can retitle or hide it.
    parts.binder.bind(this);

    // The help command is looked up once, when the panel is built, and captured by value. The
    // lambda runs in the runner's context, and parts is captured by reference, so it must outlive
    // the panel.
    connect(this, &CaptionPanel::buttonClicked, &parts.runner,
            [&parts, help = parts.runner.command(QStringLiteral("PANEL_MAGICHelpClick"))](Button which) {
                if (which == Close)
                    parts.form.chk_Aff_PanelMagic.setChecked(false);
                else if (which == Help)
                    help();
            });
}

} // namespace velmora
