/*
 * Builds the configuration tab widget from static tables: one tab of reference lists, one of rule
 * testers and one of correction lists. Each widget is named after the form component it shows and
 * is handed to parts.binder, and commands are run by name through parts.runner, so the names in
 * the tables must match the form's. A tester page is first built and laid out as a child of its
 * page; only then are its sample field and its placeholder labels looked up, in parts.form by name
 * and in the page by findChild, and wired.
 */
#include "ui/configpages.h"

#include "form/unit1.h"
#include "maintenance/maintenance_state.h"
#include "recognition/rulefield.h"
#include "ui/binder.h"
#include "ui/captionpanel.h"
#include "ui/commandrunner.h"
#include "ui/windowparts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The tables hold Latin-1 C strings; object names made from them must equal the form's component
// names character for character.
QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// One tab of a list notebook, built by listPage: its translatable tab text, the object name of its
// list, and an optional bold caption above the list.
struct ListPage
{
    const char *tab;
    const char *list;
    const char *caption; // nullptr: none
};

// Table order is the tab order of PageControl_listes, so the index currentChanged reports follows
// it.
constexpr ListPage kListPages[] = {
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Titres"), "LISTE_TITRES",
     QT_TRANSLATE_NOOP("velmora::ConfigPages", "Ligne titre  du courrier qui permet de caractériser son type")},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Association des Titres courts"), "VALEUR_TITRES_COURTS", nullptr},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Titres Courts NON HPRIM"), "LISTE_TIT_EXCLUSION", nullptr},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Civilités"), "LISTE_CIVILITES",
     QT_TRANSLATE_NOOP("velmora::ConfigPages", "Liste des Civilités et autres repères du NOM")},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Non-Civilités"), "LISTE_CIV_EXCLUSION",
     QT_TRANSLATE_NOOP("velmora::ConfigPages", "Liste des Civilités qui ne précèdent jamais le NOM d'un patient")},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Prénoms"), "LISTE_Prenoms",
     QT_TRANSLATE_NOOP("velmora::ConfigPages", "Liste des Prénoms (sert de balise à la recherche du Nom)")},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "NOMS"), "LISTE_NOMS", nullptr},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Nom=Prénom"), "LISTE_NomPrenom", nullptr},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Villes"), "LISTE_Villes",
     QT_TRANSLATE_NOOP("velmora::ConfigPages", "La liste des Villes et autres repères de Date")},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Non Lignes Magiques"), "LISTE_LM_EXCLUSION", nullptr},
};

// Same shape as kListPages; buildCorrectionsPage turns each entry into a tab of PageControl3.
constexpr ListPage kCorrectionPages[] = {
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Lignes du texte à supprimer"), "LISTE_LIGNES_SUPPRIMER",
     QT_TRANSLATE_NOOP("velmora::ConfigPages", "Lignes inutiles à supprimer du résultat si elles commencent par...")},
    {QT_TRANSLATE_NOOP("velmora::ConfigPages", "Coupe Pied"), "LISTE_LIGNES_COUPEPIED",
     QT_TRANSLATE_NOOP("velmora::ConfigPages", "Coupe tout ce qui se trouve SOUS cette ligne")},
};

// A named widget and its label text. A null name means the slot is empty: addEdit and the button
// loop skip it, and testerPage builds a picker only when its name is set.
struct RuleWidget
{
    const char *name;
    const char *label;
    const char *labelName = nullptr; // the label's component name, when it has one
};

// One rule tester tab. The two-slot arrays hold one or two entries; an empty {} entry leaves the
// second slot unused.
struct TesterPage
{
    const char *tab;
    const char *caption; // nullptr: none shown
    RuleWidget rules[2];
    RuleWidget picker;
    const char *sample;
    const char *results[2];
    RuleWidget buttons[2];
    const char *notes;
    RuleWidget extra; // a free field beside the rule, neither kept nor tested
};

// Only marks the text for extraction; translated() looks it up at build time under the same
// context.
#define TR(text) QT_TRANSLATE_NOOP("velmora::ConfigPages", text)

// Six testers. The Date page has no caption and an unlabelled extra field, Edit1; the Ville page
// has a labelled extra field and two buttons, each with its own command.
constexpr TesterPage kTesters[] = {
    {TR("Civilité"),
     TR("Extraction de al civilité Prénom"),
     {{"EDIT_REGEXCIV", TR("Règle d'Isolement de la Civilité  :"), "JvLabel30"}, {}},
     {"test_civ", TR("Séléctionnez la civilité : <CIVILITE>")},
     "ex_civ",
     {"res_civ", nullptr},
     {{"Button15", TR("Tester")}, {}},
     "Memo3",
     {}},
    {TR("Nom cliqué"),
     TR("Extraction du NOM sous le curseur"),
     {{"EDIT_REGEXNomDEB", TR("Partie Gauche du NOM cliqué :")},
      {"EDIT_REGEXNomFIN", TR("Partie Droite du NOM cliqué :")}},
     {},
     "EX_Nom",
     {"RES_NomDEB", "RES_NomFIN"},
     {{"Button7", TR("Tester")}, {}},
     "Memo5",
     {}},
    {TR("Nom Majuscules"),
     TR("Extraction du Mot en majuscule précédé de sa particule"),
     {{"EDIT_REGEXMAJ", TR("Mot tout en majuscules :")}, {}},
     {},
     "EX_MAJ",
     {"res_maj", nullptr},
     {{"Button8", TR("Tester")}, {}},
     "Memo4",
     {}},
    {TR("Prénom"),
     TR("Extraction du Prénom"),
     {{"EDIT_REGEXPrenom", TR("Règle d'Isolement du prénom cherché :"), "JvLabel16"}, {}},
     {"TEST_Prenom", TR("Séléctionnez le Prénom à isoler : <PRENOM>")},
     "EX_PRENOM",
     {"RES_Prenom", nullptr},
     {{"Button12", TR("Tester")}, {}},
     "Memo1",
     {}},
    {TR("Date"),
     nullptr,
     {{"EDIT_REGEXDATE", TR("Date format standard :")}, {}},
     {},
     "EX_DATE",
     {"res_date", nullptr},
     {{"btn_TestDate", TR("Tester")}, {}},
     "Memo7",
     {"Edit1", nullptr}},
    {TR("Ville + Date"),
     TR("Ville ou autre Balise de Date de rédaction"),
     {{"EDIT_REGEXVille", TR("Ville ou balise de date : <VILLE>"), "JvLabel21"}, {}},
     {"TEST_VILLE", TR("Séléctionnez la ville : <VILLE>"), "JvLabel22"},
     "EX_VILLE",
     {"RES_VILLE", nullptr},
     {{"Button13", TR("Tester la ville ")}, {"Button14", TR("Tester la date ")}},
     "Memo2",
     {"Edit2", TR("Autre expression : <VILLE>"), "JvLabel24"}},
};

// The context must be the one QT_TRANSLATE_NOOP used in the tables, or every lookup misses and the
// French source text is shown.
QString translated(const char *text)
{
    return QCoreApplication::translate("velmora::ConfigPages", text);
}

// Builds one list tab. Two lists, LISTE_Prenoms and LISTE_NOMS, get extra wiring here: the first a
// search field, both a double-click edit, and LISTE_NOMS a focus-out command.
QWidget *listPage(WindowParts &parts, const ListPage &entry, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    if (entry.caption) {
        auto *caption = new QLabel(translated(entry.caption), page);
        caption->setWordWrap(true);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        layout->addWidget(caption);
    }
    const QString name = latin(entry.list);
    // The search field is named cherche_p, and each user edit of it runs the command
    // cherche_pChange.
    if (name == QStringLiteral("LISTE_Prenoms")) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QCoreApplication::translate("velmora::ConfigPages", "Rechercher un prénom : "), page));
        auto *search = new QLineEdit(page);
        search->setObjectName(QStringLiteral("cherche_p"));
        row->addWidget(search, 1);
        layout->addLayout(row);
        // Bound before the command is connected: Qt calls slots in connection order, so whatever
        // the binder connects to the field runs before cherche_pChange.
        parts.binder.bind(search);
        QObject::connect(search, &QLineEdit::textEdited, &parts.runner,
                         parts.runner.command(QStringLiteral("cherche_pChange")));
    }
    // Selection only, never in-place edits; entries change through the list commands. Uniform item
    // sizes let Qt skip measuring every row of a long list.
    auto *list = new QListView(page);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    layout->addWidget(list, 1);
    // Every list whose name begins with "LISTE_" carries the list menu; the table of pairs its own.
    parts.attachPopup(list, name.startsWith(QStringLiteral("VALEUR_")) ? QStringLiteral("Popup_ValueList")
                                                                       : QStringLiteral("Popup_listes"));
    // Only names starting with "VALEUR_" get Popup_ValueList; every other list in both tables,
    // including the correction lists, gets Popup_listes.
    parts.binder.bind(list);
    // A double click on these two lists edits the entry, as "Modifier" does.
    if (name == QStringLiteral("LISTE_Prenoms") || name == QStringLiteral("LISTE_NOMS"))
        parts.binder.setDoubleClickCommand(list, QStringLiteral("mnu_ListeEDIT"));
    // Leaving is a child of the list, so Qt deletes it with the list; the command is resolved
    // once, when Leaving is built.
    if (name == QStringLiteral("LISTE_NOMS")) {
        // Leaving the list copies it into the surname drop-down.
        class Leaving : public QObject
        {
        public:
            Leaving(QWidget *w, CommandRunner &runner)
                : QObject(w), m_leave(runner.command(QStringLiteral("LISTE_NOMSExit")))
            {
                w->installEventFilter(this);
            }
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Runs LISTE_NOMSExit on each loss of focus. Returning false lets the list handle
                // the focus-out as usual.
                if (event->type() == QEvent::FocusOut)
                    m_leave();
                return false;
            }

        private:
            std::function<void()> m_leave;
        };
        new Leaving(list, parts.runner);
    }
    return page;
}

// The labels whose double click puts a placeholder into a rule, at its caret.
struct PlaceholderLabel
{
    const char *label;
    const char *rule;
};
// JvLabel24 labels the Ville page's extra field, Edit2, yet inserts into EDIT_REGEXVille, as
// JvLabel21 does. JvLabel22, the picker's label, is not listed, so a double click on it does
// nothing.
constexpr PlaceholderLabel kPlaceholderLabels[] = {
    {"JvLabel30", "EDIT_REGEXCIV"},
    {"JvLabel16", "EDIT_REGEXPrenom"},
    {"JvLabel21", "EDIT_REGEXVille"},
    {"JvLabel24", "EDIT_REGEXVille"},
};

// A double click on the label inserts the placeholder into the rule's edit, replacing its
// selection, as typing it would.
class PlaceholderInsert : public QObject
{
public:
    // Parented to the label, so it is destroyed with the label.
    PlaceholderInsert(QLabel *label, QLineEdit *edit, RuleField *rule)
        : QObject(label), m_edit(edit), m_rule(rule)
    {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        // QLineEdit::insert replaces any selection and leaves the caret after the inserted text;
        // the rule is then set from the whole text, so the model holds what the edit shows.
        m_edit->insert(m_rule->placeholder());
        m_rule->setText(m_edit->text());
        m_edit->setFocus(Qt::MouseFocusReason);
        // Returning true consumes the double click, so the label itself never handles it.
        return true;
    }

private:
    QLineEdit *m_edit;
    RuleField *m_rule;
};

// The sample's caret and selection kept in step with its model, which also asks for the focus.
void bindSample(QLineEdit *edit, SampleField *sample)
{
    const auto fromEdit = [edit, sample] {
        const int caret = edit->cursorPosition();
        if (!edit->hasSelectedText()) {
            sample->setSelection(caret, caret);
            return;
        }
        const int start = edit->selectionStart();
        const int end = edit->selectionEnd();
        // The anchor is the end opposite the caret. Selection 2..5 with the caret at 2 gives
        // setSelection(5, 2); with the caret at 5 it gives setSelection(2, 5).
        sample->setSelection(caret == start ? end : start, caret);
    };
    // The connections use sample as their context, so Qt drops them when the model is destroyed.
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, sample, fromEdit);
    QObject::connect(edit, &QLineEdit::selectionChanged, sample, fromEdit);
    QObject::connect(sample, &SampleField::selectionChanged, edit, [edit, sample] {
        const qsizetype start = sample->selectionStart();
        const qsizetype length = sample->selectionLength();
        // The edit is changed only when it differs from the model. Each change of the edit comes
        // back through fromEdit, and this check ends that round trip once the two agree.
        if (length == 0) {
            if (edit->cursorPosition() != sample->caret() || edit->hasSelectedText())
                edit->setCursorPosition(int(sample->caret()));
        } else if (edit->selectionStart() != start || edit->selectedText().size() != length) {
            // A negative length leaves the caret at the start, where the model has it.
            const bool caretFirst = sample->caret() == start;
            // Start 2, length 3, caret at 2: setSelection(5, -3) selects 2..5 and leaves the caret
            // at 2.
            edit->setSelection(int(caretFirst ? start + length : start), int(caretFirst ? -length : length));
        }
    });
    QObject::connect(sample, &SampleField::focusRequested, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
}

// Builds one tester tab inside a CaptionPanel whose name is the sample's name plus "Panel", for
// example "ex_civPanel". Rows are added in this order: rules, picker, extra field, sample,
// results; then come the buttons and the notes.
QWidget *testerPage(WindowParts &parts, const TesterPage &entry, QWidget *parent)
{
    auto *panel = new CaptionPanel(latin(entry.sample) + QStringLiteral("Panel"),
                                   entry.caption ? translated(entry.caption) : QString(), CaptionPanel::Close, parent);
    QWidget *page = panel;
    QVBoxLayout *layout = panel->body();
    // The cross restores the page's rules to their value at the last load.
    QObject::connect(panel, &CaptionPanel::buttonClicked, panel, [&form = parts.form, entry] {
        for (const RuleWidget &rule : entry.rules) {
            if (auto *field = rule.name ? form.componentAs<velmora::RuleField>(latin(rule.name)) : nullptr)
                field->restoreOpeningValue();
        }
    });
    auto *form = new QFormLayout;
    QList<QWidget *> bound;
    // labelName becomes the label's object name, which is what the placeholder lookup below finds
    // with findChild.
    const auto label = [&](const RuleWidget &field) {
        auto *caption = new QLabel(field.label ? translated(field.label) : QString(), page);
        if (field.labelName)
            caption->setObjectName(latin(field.labelName));
        return caption;
    };
    // Rules use a fixed-width font, with the TypeWriter hint as a fallback, so the characters of a
    // pattern line up.
    const auto addEdit = [&](const RuleWidget &field) {
        if (!field.name)
            return;
        auto *edit = new QLineEdit(page);
        edit->setObjectName(latin(field.name));
        QFont mono(QStringLiteral("Monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        edit->setFont(mono);
        form->addRow(label(field), edit);
        bound.append(edit);
    };
    for (const RuleWidget &rule : entry.rules)
        addEdit(rule);
    // Only pages with a picker name set (Civilité, Prénom, Ville + Date) get the combo box.
    if (entry.picker.name) {
        // The entries of the list, or a variant the user types to try it.
        auto *picker = new QComboBox(page);
        picker->setObjectName(latin(entry.picker.name));
        picker->setEditable(true);
        // NoInsert keeps a typed variant out of the combo's entry list.
        picker->setInsertPolicy(QComboBox::NoInsert);
        // What is typed is tried as typed, never completed into another entry.
        picker->setCompleter(nullptr);
        picker->setMaxVisibleItems(20);
        form->addRow(label(entry.picker), picker);
        bound.append(picker);
    }
    // An empty slot is skipped. On the Date page Edit1 has no label text, so its row label is
    // empty.
    addEdit(entry.extra);
    auto *sample = new QLineEdit(page);
    sample->setObjectName(latin(entry.sample));
    form->addRow(QCoreApplication::translate("velmora::ConfigPages", "Exemple :"), sample);
    bound.append(sample);
    // Empty result slots are skipped. Each result starts as "..."; plain text keeps a result from
    // being read as rich text, and it stays selectable so it can be copied.
    for (const char *result : entry.results) {
        if (!result)
            continue;
        auto *resultLabel = new QLabel(QStringLiteral("..."), page);
        resultLabel->setObjectName(latin(result));
        resultLabel->setTextFormat(Qt::PlainText);
        resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QCoreApplication::translate("velmora::ConfigPages", "Résultat :"), resultLabel);
        bound.append(resultLabel);
    }
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const RuleWidget &button : entry.buttons) {
        // Each button runs the command named after it plus "Click", for example Button15Click.
        if (button.name) {
            const QString name = latin(button.name);
            buttons->addWidget(parts.commandButton(name, translated(button.label), name + QStringLiteral("Click"), page));
        }
    }
    layout->addLayout(buttons);
    auto *notes = new QPlainTextEdit(page);
    notes->setObjectName(latin(entry.notes));
    layout->addWidget(notes, 1);
    bound.append(notes);
    // Every widget is bound once, after the page is laid out, in the order the rows were added.
    for (QWidget *w : std::as_const(bound))
        parts.binder.bind(w);
    // The caret and selection are synchronised only when the form has a SampleField named after
    // the sample edit.
    if (auto *model = parts.form.componentAs<SampleField>(sample->objectName()))
        bindSample(sample, model);
    // Every placeholder label is tried on every page. Because findChild searches this page only,
    // only pairs whose label and edit are both here get wired: two on the Ville page, none on the
    // Nom cliqué page.
    for (const PlaceholderLabel &entryLabel : kPlaceholderLabels) {
        auto *caption = page->findChild<QLabel *>(latin(entryLabel.label));
        auto *edit = page->findChild<QLineEdit *>(latin(entryLabel.rule));
        auto *rule = parts.form.componentAs<RuleField>(latin(entryLabel.rule));
        if (caption && edit && rule)
            new PlaceholderInsert(caption, edit, rule);
    }
    return page;
}

} // namespace

// The three tabs are always added in this order.
ConfigPages::ConfigPages(WindowParts &parts, QWidget *parent) : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl_config"));
    addTab(buildListsPage(parts), tr("Listes"));
    addTab(buildRulesPage(parts), tr("Expressions régulières"));
    addTab(buildCorrectionsPage(parts), tr("Corrections"));
}

QWidget *ConfigPages::buildListsPage(WindowParts &parts)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Listes des données universelles"), page));
    auto *lists = new QTabWidget(page);
    lists->setObjectName(QStringLiteral("PageControl_listes"));
    // One tab per kListPages entry, in table order.
    for (const ListPage &entry : kListPages)
        lists->addTab(listPage(parts, entry, lists), translated(entry.tab));
    // The page shown reaches the core before the page change runs.
    parts.binder.bind(lists);
    connect(lists, &QTabWidget::currentChanged, &parts.runner,
            parts.runner.command(QStringLiteral("PageControl_listesChange")));
    layout->addWidget(lists, 1);
    return page;
}

QWidget *ConfigPages::buildRulesPage(WindowParts &parts)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *testers = new QTabWidget(page);
    testers->setObjectName(QStringLiteral("PageControl1"));
    for (const TesterPage &entry : kTesters)
        testers->addTab(testerPage(parts, entry, testers), translated(entry.tab));
    layout->addWidget(testers, 1);

    auto *notice = new QFrame(page);
    notice->setFrameShape(QFrame::StyledPanel);
    auto *noticeLayout = new QVBoxLayout(notice);
    auto *warning = new QLabel(tr("ATTENTION: MANIPULATION RESERVEE AUX EXPERTS !"), notice);
    warning->setWordWrap(true);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    noticeLayout->addWidget(warning);
    // The third note is built from pieces, so USINE is translated apart from the rest while the
    // quotes around it are not translated at all.
    const QString notes[] = {
        tr("Chaque expression modifiée est immédiatement activée sur le programme (A TESTER +++)"),
        tr("* Un clic sur la CROIX X en haut du cadre, replace l'expression à sa valeur à l'ouverture"),
        tr("* Pour restituer les Règles à leur valeur ") + QStringLiteral("\"") + tr("USINE") + QStringLiteral("\"")
            + tr(" il faut détruire la ligne de la rubrique [REGLES] dans le fichier INI."),
    };
    for (const QString &note : notes) {
        auto *label = new QLabel(note, notice);
        label->setWordWrap(true);
        noticeLayout->addWidget(label);
    }
    layout->addWidget(notice);
    return page;
}

// Each correction list is built like a reference list, with the same popup rule: neither name
// starts with "VALEUR_".
QWidget *ConfigPages::buildCorrectionsPage(WindowParts &parts)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *corrections = new QTabWidget(page);
    corrections->setObjectName(QStringLiteral("PageControl3"));
    for (const ListPage &entry : kCorrectionPages)
        corrections->addTab(listPage(parts, entry, corrections), translated(entry.tab));
    layout->addWidget(corrections, 1);
    return page;
}

} // namespace velmora
