/*
 * Runs the rule testers of the maintenance pages. Each test button takes a recognition rule from
 * the form, applies it as a regular expression to its sample field, writes the first match in
 * quotes to a result field and selects that text in the sample. Rules with a placeholder are first
 * filled with the entry chosen in a picker, which setUpRuleTesters keeps in step with its source
 * list. A pattern that fails to compile is reported with a tag and counts as no match. Two menu
 * commands show a warning and then open the rules file or the settings file with Shell_BlocNotes.
 */
#include "maintenance/rule_testers.h"

#include "form/unit1.h"
#include "maintenance/maintenance_state.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/rulesfile.h"
#include "support/guard.h"
#include "support/regex.h"
#include "support/shell.h"
#include "support/text.h"
#include "support/tk32_dialogs.h"
#include "support/tk32_ini.h"

#include <functional>

namespace velmora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwoLines = QStringLiteral("\r\n\r\n");

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// The sample takes the focus with the first occurrence of what was found selected.
void showFound(SampleField &sample, const QString &found)
{
    sample.requestFocus();
    // The selection marks the first occurrence of the found text in the sample. An empty result
    // only moves the focus.
    const qsizetype at = found.isEmpty() ? -1 : sample.text().indexOf(found);
    if (at >= 0)
        sample.select(at, found.size());
}

// The first match of `pattern` in `subject`; a pattern that does not compile is reported with
// `tag` and counts as nothing found.
QString firstMatch(TForm1 &form, const QString &pattern, Regex::Case sensitivity, const QString &subject,
                   const QString &tag)
{
    QString found;
    bool matched = false;
    // An empty match and no match both end as an empty string, and callers treat either one as
    // nothing found.
    if (const auto failure = guarded([&] {
            const RegexMatch m = Regex(pattern, sensitivity).match(subject);
            matched = m.hasMatch();
            found = m.captured();
        })) {
        form.dialogs().Erreur_Rapport(tag + *failure);
    }
    return matched ? found : QString();
}

// Everything one placeholder tester needs: the rule, the picker, the sample, the result field, the
// message for an empty picker and the tag of a compile failure.
struct PlaceholderPage
{
    RuleField &rule;
    ComboField &picker;
    SampleField &sample;
    TextField &result;
    QString emptyPicker;
    // The report of a rule that does not compile, before the failure's text.
    std::function<QString(const QString &pattern)> tag;
    // When true, civilitePattern builds the pattern and the match is trimmed of surrounding
    // spaces.
    bool civilite = false;
};

void placeholderTest(TForm1 &form, const PlaceholderPage &page)
{
    Dialogs &dialogs = form.dialogs();
    const QString rule = page.rule.text();
    const QString placeholder = page.rule.placeholder();
    // Without the placeholder in the rule, the chosen entry would never enter the pattern, so the
    // test stops with an explanation.
    if (!rule.contains(placeholder)) {
        dialogs.Msg_Type(placeholder + QStringLiteral(" Omis dans l'expression") + kTwoLines
                             + QStringLiteral("Vous devez écrire ") + placeholder
                             + QStringLiteral(" quelque part dans l'expression pour pouvoir le délimiter") + kTwoLines
                             + QStringLiteral("EXEMPLE : /b") + placeholder + QStringLiteral("/b"),
                         MsgKind::Warning);
        return;
    }
    const QString chosen = page.picker.text();
    // A picker holding only spaces counts as empty.
    if (text::trim(chosen).isEmpty()) {
        dialogs.Msg_Type(page.emptyPicker, MsgKind::Warning);
        return;
    }
    // As the recognition builds it: for a civility, a dot of the entry only matches a dot.
    QString pattern;
    if (page.civilite) {
        pattern = civilitePattern(rule, chosen);
    } else {
        pattern = rule;
        // Every occurrence of the placeholder is replaced by the trimmed entry.
        pattern.replace(placeholder, text::trim(chosen));
    }
    // Placeholder tests always ignore letter case, unlike plainTest and the name test.
    QString found = firstMatch(form, pattern, Regex::Case::Insensitive, page.sample.text(), page.tag(pattern));
    if (page.civilite)
        found = text::trim(found);
    if (found.isEmpty()) {
        // The message quotes the entry as chosen, untrimmed.
        page.result.setText(u'"' + chosen + QStringLiteral("\" non trouvé !"));
        return;
    }
    showFound(page.sample, found);
    page.result.setText(quoted(found));
}

// The rule alone on its sample, letter case significant.
QString plainTest(TForm1 &form, const RuleField &rule, SampleField &sample, const QString &tagNumber)
{
    const QString found = firstMatch(form, rule.text(), Regex::Case::Sensitive, sample.text(),
                                     tagNumber + QStringLiteral("\r\nTregex.Match\r\n") + rule.text() + kCrLf);
    showFound(sample, found);
    return found;
}

} // namespace

void setUpRuleTesters(TForm1 &form)
{
    MaintenanceState &state = maintenanceOf(form);
    // Fixed example texts, one per tester, so each test can run before the user types anything.
    state.ex_civ.setText(QStringLiteral("Compte rendu concernant Madame DUPONT Marie, née le 12/05/1987"));
    state.EX_Nom.setText(QStringLiteral("Madame LE GALL Marie, née le 12/05/1987"));
    state.EX_MAJ.setText(QStringLiteral("Madame LE GALL Marie, née le 12/05/1987"));
    state.EX_PRENOM.setText(QStringLiteral("chez Diane Alisée Laurence"));
    state.EX_DATE.setText(QStringLiteral("née le 12.05.1987"));
    state.EX_VILLE.setText(QStringLiteral("Brest, le 23/09/2020"));
    // The notes of "Nom cliqué" explain its two rules until the user writes notes of his own
    // (the list load replaces them with the notes kept in their file).
    if (form.Memo5.text().isEmpty()) {
        form.Memo5.setLines({QStringLiteral("Partie Gauche : le début du NOM, du début du mot jusqu'au curseur, "
                                            "précédé de sa particule éventuelle (DE, LE, VAN ...)."),
                             QStringLiteral("Partie Droite : la suite du mot qui commence par la partie gauche, "
                                            "et l'espace qui le suit."),
                             QStringLiteral("Le NOM cliqué est la partie gauche suivie de la partie droite : placez "
                                            "le curseur dans le NOM de l'exemple, puis cliquez sur Tester.")});
    }
    // Each picker offers the entries of its list as they stand.
    const auto follow = [](ComboField &picker, Liste &source) {
        const auto refill = [&picker, &source] { picker.items().setEntries(source.entries()); };
        refill();
        // refill runs on each kind of model change, so the picker keeps mirroring its list.
        // Because the picker is the connection's context, the link ends when the picker is
        // destroyed.
        QObject::connect(&source, &QAbstractItemModel::modelReset, &picker, refill);
        QObject::connect(&source, &QAbstractItemModel::rowsInserted, &picker, refill);
        QObject::connect(&source, &QAbstractItemModel::rowsRemoved, &picker, refill);
        QObject::connect(&source, &QAbstractItemModel::rowsMoved, &picker, refill);
        QObject::connect(&source, &QAbstractItemModel::dataChanged, &picker, refill);
    };
    follow(state.test_civ, form.LISTE_CIVILITES);
    follow(state.TEST_Prenom, form.LISTE_Prenoms);
    follow(state.TEST_VILLE, form.LISTE_Villes);
}

void Button15Click(TForm1 &form)
{
    MaintenanceState &state = maintenanceOf(form);
    placeholderTest(form, {form.EDIT_REGEXCIV, state.test_civ, state.ex_civ, state.res_civ,
                           QStringLiteral("Vous devez sélectionner une des Civilités de la LISTE "),
                           [](const QString &pattern) {
                               // Only the civility tag includes the built pattern; the first-name
                               // and city tags give just the handler.
                               return QStringLiteral("1208\r\nTregex.Match(Text, MODELE, [roIgnoreCase])\r\n")
                                      + pattern + kCrLf;
                           },
                           true});
}

void Button12Click(TForm1 &form)
{
    MaintenanceState &state = maintenanceOf(form);
    placeholderTest(form, {form.EDIT_REGEXPrenom, state.TEST_Prenom, state.EX_PRENOM, state.RES_Prenom,
                           QStringLiteral("Vous devez sélectionner un des prénoms de la LISTE "),
                           [](const QString &) {
                               return QStringLiteral("1108\r\nprocedure TForm1.Button12Click(Sender: TObject);\r\n");
                           }});
}

void Button13Click(TForm1 &form)
{
    MaintenanceState &state = maintenanceOf(form);
    placeholderTest(form, {form.EDIT_REGEXVille, state.TEST_VILLE, state.EX_VILLE, state.RES_VILLE,
                           QStringLiteral("Vous devez sélectionner une des villes de la LISTE "),
                           [](const QString &) {
                               return QStringLiteral("1262\r\nprocedure TForm1.Button13Click(Sender: TObject);\r\n");
                           }});
}

void Button7Click(TForm1 &form)
{
    MaintenanceState &state = maintenanceOf(form);
    SampleField &sample = state.EX_Nom;
    // The left rule runs on the text before the caret, so a caret at position 0 would leave
    // nothing to search.
    if (sample.caret() == 0) {
        form.dialogs().Msg_Type(QStringLiteral("Vous devez commencer par placer le curseur sur le NOM"),
                                MsgKind::Warning);
        return;
    }
    const QString tagText = QStringLiteral("\r\nTregex.Match(Text, MODELE, [roIgnoreCase])\r\n");
    const QString ruleDeb = form.EDIT_REGEXNomDEB.text();
    // For example, with the caret just after "Madame LE GA", the left rule sees only that text.
    // The whole sample is then searched for the left part followed by the right rule.
    const QString left = firstMatch(form, ruleDeb, Regex::Case::Sensitive, sample.text().left(sample.caret()),
                                    QStringLiteral("1260") + tagText + ruleDeb + kCrLf);
    state.RES_NomDEB.setText(quoted(left));
    // The left part goes into the pattern as it is: the same two steps as a click in the letter.
    const QString ruleFin = form.EDIT_REGEXNomFIN.text();
    const QString name = firstMatch(form, left + ruleFin, Regex::Case::Sensitive, sample.text(),
                                    QStringLiteral("1270") + tagText + ruleFin + kCrLf);
    showFound(sample, name);
    state.RES_NomFIN.setText(quoted(name));
}

void Button8Click(TForm1 &form)
{
    MaintenanceState &state = maintenanceOf(form);
    // The capitals rule is tested alone on its sample, with letter case significant.
    state.res_maj.setText(quoted(plainTest(form, form.EDIT_REGEXMAJ, state.EX_MAJ, QStringLiteral("1290"))));
}

void btn_TestDateClick(TForm1 &form)
{
    MaintenanceState &state = maintenanceOf(form);
    QString date = plainTest(form, form.EDIT_REGEXDATE, state.EX_DATE, QStringLiteral("1319"));
    // Shown as the program writes dates: every separator becomes "/".
    for (const QChar separator : {u'.', u' ', u'-'})
        date.replace(separator, u'/');
    state.res_date.setText(quoted(date));
}

void Consulterleficherdesexpressionsrgulires1(TForm1 &form)
{
    form.dialogs().Msg_Avertissement(
        QStringLiteral("Les modifications ne seront validées que si vous lancez ensuite le Menu") + kTwoLines
        + QStringLiteral("RECHARGER LA CONFIGURATION") + kTwoLines
        + QStringLiteral("En car d'erreurs graves et irréductibles sur les expressions (le plus souvent un pb de "
                         "parenthèses)")
        + kTwoLines
        + QStringLiteral("Le plus simple est de fermer le programme et de supprimer sur le disque le \"Fichier des "
                         "Expressions régulières.INI\" dans le dossier le de l'application VELMORA")
        + kCrLf
        + QStringLiteral("Celui ci sera automatiquement régénéré avec ses valeurs par défaut à la première ouverture")
        + kTwoLines
        + QStringLiteral("Pensez à inclure ce fichier, le coeur du moteur de reconnaissance, dans votre sauvegarde "
                         "automatique."));
    // The rules file is opened after the warning, whether or not the file exists.
    Shell_BlocNotes(form.shell(), rulesFilePath());
}

void Consulterlefichierdeconfiguration1(TForm1 &form)
{
    form.dialogs().Msg_Avertissement(QStringLiteral("Les modifications ne seront validées que si vous lancez ensuite "
                                                    "le Menu")
                                     + kTwoLines + QStringLiteral("RECHARGER LA CONFIGURATION"));
    // Falls back to Ini_UserFile() when the form has no settings file, as the settings lookup in
    // the list commands does.
    Shell_BlocNotes(form.shell(), form.FICHIER_INI.isEmpty() ? Ini_UserFile() : form.FICHIER_INI);
}

} // namespace velmora
