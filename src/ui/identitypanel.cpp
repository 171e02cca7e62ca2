/*
 * Builds two caption panels for the left side of the window: the identity panel, with name, dates,
 * ages, the HPRIM light, the save buttons and the patient history, and the letter-type panel, with
 * the short and full titles. Each widget gets an object name, a place in a grid, and is then
 * handed to parts.binder. Named commands are fetched from parts.runner and wired to signals or to
 * the FieldEvents filter. FieldEvents raises parts.keepUserFocus around each exit command, so the
 * core can tell whether the user chose where the focus went.
 */
#include "ui/identitypanel.h"

#include "form/unit1.h"
#include "ui/binder.h"
#include "ui/commandrunner.h"
#include "ui/dateedit.h"
#include "ui/led.h"
#include "ui/windowparts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

namespace velmora {

namespace {

// The surname is always written in capitals, whatever the user types.
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Upper-cases the text in place and accepts any input, so nothing typed is refused; "dupont"
    // becomes "DUPONT" as it is typed.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Typed text is never added to the combo's own list. The width follows a minimum of eight
// characters rather than the longest item, so long history entries do not widen the grid.
QComboBox *editableCombo(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

// The object name is set only when one is given; unnamed labels stay plain captions.
QLabel *label(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// Leaving an identity field runs "<name>Exit" (which moves the focus on along the fields); a
// double click in the surname or the first name runs "<name>DblClick" (the two swap). A menu or
// a switch to another window is not leaving. Only Tab follows the core's chain of fields: the
// focus is not taken from where a click or a shortcut put it.
class FieldEvents : public QObject
{
public:
    // The filter is parented to the field, so it lives exactly as long as the field. The exit
    // command is looked up by the field's object name plus "Exit", and the double-click command
    // only when asked for. On an editable combo the filter is also installed on the inner line
    // edit, which receives the mouse double clicks.
    FieldEvents(QWidget *field, WindowParts &parts, bool doubleClick)
        : QObject(field), m_parts(parts), m_exit(parts.runner.command(field->objectName() + QStringLiteral("Exit")))
    {
        if (doubleClick)
            m_doubleClick = parts.runner.command(field->objectName() + QStringLiteral("DblClick"));
        field->installEventFilter(this);
        if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Focus loss is acted on only for the field itself, so the combo's inner line edit does
        // not run the exit command a second time.
        if (event->type() == QEvent::FocusOut && watched == parent()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                // Tab goes on along the fields; a click or a shortcut chose where to go.
                m_parts.keepUserFocus = reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason;
                m_exit();
                // Cleared right after the command, so the flag covers only this one exit and later
                // focus requests from the core apply again.
                m_parts.keepUserFocus = false;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick && m_doubleClick) {
            m_doubleClick();
        }
        // The event is never consumed: the field still gets its own focus-out and double click.
        return false;
    }

private:
    WindowParts &m_parts;
    std::function<void()> m_exit;
    std::function<void()> m_doubleClick;
};

} // namespace

IdentityPanel::IdentityPanel(WindowParts &parts, QWidget *parent)
    : CaptionPanel(QStringLiteral("PANEL_ID"), tr("Signalétique"), Close, parent)
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    m_surname = editableCombo(QStringLiteral("COMBONOM"), area);
    m_surname->setValidator(new UpperCaseValidator(m_surname));
    // The same bold font is reused for the save button further down.
    QFont bold = m_surname->font();
    bold.setBold(true);
    m_surname->setFont(bold);

    auto *particles = new QComboBox(area);
    particles->setObjectName(QStringLiteral("LISTE_PARTICULES"));
    particles->addItems({QString(), QStringLiteral("DE"), QStringLiteral("DI"), QStringLiteral("DU"),
                         QStringLiteral("LA"), QStringLiteral("LE"), QStringLiteral("VAN"), QStringLiteral("VON")});
    particles->setToolTip(tr("Particule"));
    auto *swap = parts.menuButton(QStringLiteral("Button1"), QStringLiteral("…"), QString(), QStringLiteral("mnu_NOM"),
                                  area);

    m_firstName = editableCombo(QStringLiteral("COMBO_PRENOM"), area);
    m_birthDate = new DateEdit(QStringLiteral("DDN"), area);
    m_letterDate = new DateEdit(QStringLiteral("DATE"), area);

    auto *oldest = parts.commandButton(QStringLiteral("btn_DDN"), tr("jj/mm/aaaa"), QStringLiteral("btn_DDNClick"), area);
    auto *clearBirth = parts.menuButton(QStringLiteral("BTN_DDNraz"), QStringLiteral("X"),
                                        QStringLiteral("BTN_DDNraz"), QStringLiteral("Popup_DDN"), area);
    clearBirth->setToolTip(tr("effacer la date de naissance"));
    auto *age = label(tr("Age"), area, QStringLiteral("lbl_AGe"));

    auto *newest = parts.commandButton(QStringLiteral("btn_DATE"), tr("jj/mm/aaaa"), QStringLiteral("btn_DATEClick"),
                                       area);
    auto *now = parts.menuButton(QStringLiteral("Btn_NOW"), QStringLiteral("*"), QStringLiteral("Btn_NOW"),
                                 QStringLiteral("Popup_DATE"), area);
    now->setToolTip(tr("Aujourd'hui"));
    auto *letterAge = label(QString(), area, QStringLiteral("lbl_AgeREDAC"));

    auto *hprimLed = new Led(QStringLiteral("LED_HPR"), area);
    hprimLed->setToolTip(tr("HPRIM"));
    auto *analyse = parts.commandButton(QStringLiteral("Btn_Relancer"), tr(" Analyse"),
                                        QStringLiteral("Btn_Relancer"), area);
    analyse->setToolTip(tr("Relancer l'analyse"));
    auto *save = parts.commandButton(QStringLiteral("btn_SAVE"), tr("Enregistrer HPR (CTRL+ENTREE)"),
                                     QStringLiteral("file_SAVE"), area);
    save->setMinimumHeight(44);
    save->setFont(bold);

    auto *history = new QComboBox(area);
    history->setObjectName(QStringLiteral("ComboHistorique"));
    history->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto *last = parts.commandButton(QStringLiteral("btn_histo"), tr("Dernier"), QStringLiteral("btn_HistoClick"), area);
    last->setToolTip(tr("Nom du Dernier patient enregistré"));

    // Five columns: the label, the field in column 1 (the surname spans 1 to 2, the first name 1
    // to 4), then buttons and the age labels. The action and history rows are nested layouts that
    // span all five columns.
    int row = 0;
    grid->addWidget(label(tr("NOM"), area), row, 0);
    grid->addWidget(m_surname, row, 1, 1, 2);
    grid->addWidget(particles, row, 3);
    grid->addWidget(swap, row, 4);
    ++row;
    grid->addWidget(label(tr("Prénom"), area), row, 0);
    grid->addWidget(m_firstName, row, 1, 1, 4);
    ++row;
    grid->addWidget(label(tr("Dates"), area, QStringLiteral("lbl_DDN")), row, 0, 1, 5);
    ++row;
    grid->addWidget(label(tr("DDN"), area), row, 0);
    grid->addWidget(m_birthDate, row, 1);
    grid->addWidget(oldest, row, 2);
    grid->addWidget(clearBirth, row, 3);
    grid->addWidget(age, row, 4);
    ++row;
    grid->addWidget(label(tr("Date"), area), row, 0);
    grid->addWidget(m_letterDate, row, 1);
    grid->addWidget(newest, row, 2);
    grid->addWidget(now, row, 3);
    grid->addWidget(letterAge, row, 4);
    ++row;
    auto *actions = new QHBoxLayout;
    actions->addWidget(hprimLed);
    actions->addWidget(analyse);
    actions->addWidget(save, 1);
    grid->addLayout(actions, row, 0, 1, 5);
    ++row;
    // A row of its own, so that the button does not widen the column of the ages.
    auto *historyRow = new QHBoxLayout;
    historyRow->addWidget(history, 1);
    historyRow->addWidget(last);
    grid->addLayout(historyRow, row, 0, 1, 5);
    // Only the field column stretches, so extra width goes to the name and date fields and not to
    // the buttons or the ages.
    grid->setColumnStretch(1, 1);
    body()->addWidget(area);

    // The surname and the first name get double-click commands; the two dates get only their exit
    // commands. Each filter is owned by its field.
    new FieldEvents(m_surname, parts, true);
    new FieldEvents(m_firstName, parts, true);
    new FieldEvents(m_birthDate, parts, false);
    new FieldEvents(m_letterDate, parts, false);
    // Choosing an entry of the history recalls it.
    QObject::connect(history, &QComboBox::textActivated, &parts.runner,
                     parts.runner.command(QStringLiteral("ComboHistoriqueClick")));
    // Every widget in this list goes to the binder by pointer. The swap, clear-date, today and
    // Analyse buttons are not in it.
    for (QWidget *w : std::initializer_list<QWidget *>{m_surname, particles, m_firstName, m_birthDate, m_letterDate,
                                                       oldest, newest, age, letterAge, hprimLed, save, history, last})
        parts.binder.bind(w);
    // A click on the light files or stops filing the HPRIM file of this document.
    parts.binder.setClickCommand(hprimLed, QStringLiteral("LED_HPRClick"));
    // After the binding, so that the command sees the particle chosen.
    QObject::connect(particles, &QComboBox::activated, &parts.runner,
                     parts.runner.command(QStringLiteral("LISTE_PARTICULESSelect")));

    // Its close button is the reset of the identity fields.
    connect(this, &CaptionPanel::buttonClicked, &parts.runner,
            [reset = parts.runner.command(QStringLiteral("RAZ"))](Button which) {
                // Any caption button other than Close is ignored. The reset command is fetched
                // once, when the lambda is built.
                if (which == Close)
                    reset();
            });
}

// The short title is upper-cased like the surname and carries a pop-up menu. Its save button sits
// beside it on one row, and the full title sits below.
TitlePanel::TitlePanel(WindowParts &parts, QWidget *parent)
    : CaptionPanel(QStringLiteral("JvCaptionPanel7"), tr("Type de courrier"), {}, parent)
{
    auto *row = new QHBoxLayout;
    m_shortTitle = editableCombo(QStringLiteral("COMBO_TitreCourt"), this);
    m_shortTitle->setValidator(new UpperCaseValidator(m_shortTitle));
    parts.attachPopup(m_shortTitle, QStringLiteral("Popup_TITRECOURT"));
    auto *teach = parts.commandButton(QStringLiteral("btn_SaveTitreCourt"), QString(),
                                      QStringLiteral("btn_SaveTitreCourt"), this);
    teach->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    teach->setToolTip(tr("Enregistrer le titre court"));
    row->addWidget(m_shortTitle, 1);
    row->addWidget(teach);
    body()->addLayout(row);

    auto *title = editableCombo(QStringLiteral("ComboTITRE"), this);
    body()->addWidget(title);
    parts.binder.bind(m_shortTitle);
    parts.binder.bind(title);
    // A recognised title shows white on blue.
    if (auto *found = parts.form.componentAs<BoolField>(QStringLiteral("ComboTITRE.Found"))) {
        const QPalette normal = title->palette();
        // Each call starts from the palette captured before any change, so turning Found off
        // restores the original colours instead of leaving blue behind. The inner line edit gets
        // the palette too, since it paints the text.
        const auto show = [title, found, normal] {
            QPalette palette = normal;
            if (found->value()) {
                palette.setColor(QPalette::Base, QColor(0, 0, 160));
                palette.setColor(QPalette::Text, Qt::white);
            }
            title->setPalette(palette);
            title->lineEdit()->setPalette(palette);
        };
        // Runs once now, so the state at start is shown before any change signal arrives.
        show();
        connect(found, &BoolField::changed, title, show);
    }
}

} // namespace velmora
