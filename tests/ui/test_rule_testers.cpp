// The rule testers of the "Expressions régulières" pages, driven as a person drives them: the
// rule, the picker and the sample typed in, "Tester" clicked, the result read.
#include "desktopfixture.h"

#include "recognition/rulesfile.h"
#include "support/tk32_ini.h"
#include "testsupport/strings.h"
#include "ui/captionpanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class RuleTestersTest : public ::testing::Test, public DesktopFixture
{
protected:
    // Walks up the parents and makes each one that sits in a QStackedWidget that stack's current
    // page, so a widget on a hidden page, even inside nested stacks, becomes visible before it is
    // focused or clicked.
    static void reveal(QWidget *w)
    {
        for (QWidget *child = w; child && child->parentWidget(); child = child->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget()))
                stack->setCurrentWidget(child);
        }
    }

    // Replaces the text of an edit as typing does.
    void type(const QString &name, const QString &text)
    {
        auto *edit = widget<QLineEdit>(name);
        if (!edit) {
            // A name may stand for a plain edit or an editable combo; for a combo its line edit is
            // typed into.
            auto *combo = widget<QComboBox>(name);
            ASSERT_NE(combo, nullptr) << name.toStdString();
            edit = combo->lineEdit();
        }
        ASSERT_NE(edit, nullptr) << name.toStdString();
        reveal(edit);
        edit->setFocus();
        edit->selectAll();
        // Selecting all and pressing Delete empties the edit as a key press would, before the new
        // text is inserted.
        QTest::keyClick(edit, Qt::Key_Delete);
        // As typed: the edit tells its field, as it does for each key.
        edit->insert(text);
        ASSERT_EQ(edit->text(), text);
    }

    QString label(const QString &name)
    {
        auto *l = widget<QLabel>(name);
        // An absent label gives "<no label>", so the comparison fails with a readable value rather
        // than a null dereference.
        return l ? l->text() : QStringLiteral("<no label>");
    }
};

} // namespace

TEST_F(RuleTestersTest, eachPageShowsWhatItsRuleCatches)
{
    // Rows run in order on one form; a row without a rule keeps whatever rule the field already
    // holds, as loaded or as typed by an earlier row.
    const struct
    {
        const char *name;
        const char *ruleField;
        const char16_t *rule; // nullptr: the rule as loaded
        const char *picker;
        const char16_t *chosen;
        const char *sampleField;
        const char16_t *sample;
        int caret; // where the caret is put in the sample before the test; -1: left where typing leaves it
        const char *button;
        const char *resultLabel;
        const char16_t *result;          // nullptr: the label keeps what it showed
        const char16_t *selected = nullptr; // the sample's selection after the test
        const char16_t *shown = nullptr;    // the window shown
    } rows[] = {
        {"first name with its blanks", "EDIT_REGEXPrenom", u"\\s<PRENOM>[\\s,\\n]", "TEST_Prenom", u"Alis[ée]e",
         "EX_PRENOM", u"chez Diane Alisée Laurence", -1, "Button12", "RES_Prenom", u"\" Alisée \"", u" Alisée "},
        {"a first name that does not end there", "EDIT_REGEXPrenom", u"\\s<PRENOM>[\\s,\\n]", "TEST_Prenom", u"Laure",
         "EX_PRENOM", u"chez Diane Alisée Laurence", -1, "Button12", "RES_Prenom", u"\"Laure\" non trouvé !"},
        {"rule without its placeholder", "EDIT_REGEXPrenom", u"\\sMarie\\s", "TEST_Prenom", u"Laure", "EX_PRENOM",
         u"chez Diane Alisée Laurence", -1, "Button12", "RES_Prenom", nullptr, nullptr,
         u"<PRENOM> Omis dans l'expression\r\n\r\nVous devez écrire <PRENOM> quelque part dans l'expression pour pouvoir "
         u"le délimiter\r\n\r\nEXEMPLE : /b<PRENOM>/b"},
        {"nothing picked", "EDIT_REGEXPrenom", u"\\s<PRENOM>[\\s,\\n]", "TEST_Prenom", u"", "EX_PRENOM",
         u"chez Diane", -1, "Button12", "RES_Prenom", nullptr, nullptr,
         u"Vous devez sélectionner un des prénoms de la LISTE "},
        {"a rule that does not compile", "EDIT_REGEXPrenom", u"\\s<PRENOM>(", "TEST_Prenom", u"Diane", "EX_PRENOM",
         u"chez Diane", -1, "Button12", "RES_Prenom", u"\"Diane\" non trouvé !", nullptr,
         u"1108\r\nprocedure TForm1.Button12Click(Sender: TObject);\r\n"},
        {"a civility's dot is a dot", nullptr, nullptr, "test_civ", u"Me.", "ex_civ", u"Concernant Mex DUPONT", -1,
         "Button15", "res_civ", u"\"Me.\" non trouvé !"},
        {"... and found as written", nullptr, nullptr, "test_civ", u"Me.", "ex_civ", u"Concernant Me. DUPONT", -1,
         "Button15", "res_civ", u"\"Me.\"", u"Me."},
        {"town", nullptr, nullptr, "TEST_VILLE", u"Brest", "EX_VILLE", u"Brest, le 23/09/2020", -1, "Button13",
         "RES_VILLE", u"\"Brest,\"", u"Brest,"},
        {"the date button tests the same", nullptr, nullptr, "TEST_VILLE", u"Quimper", "EX_VILLE",
         u"Brest, le 23/09/2020", -1, "Button14", "RES_VILLE", u"\"Quimper\" non trouvé !"},
        {"upper-case word", nullptr, nullptr, nullptr, nullptr, "EX_MAJ", u"Madame LE GALL Marie", -1, "Button8",
         "res_maj", u"\"LE GALL\"", u"LE GALL"},
        {"date written with dots", nullptr, nullptr, nullptr, nullptr, "EX_DATE", u"née le 12.05.1987", -1,
         "btn_TestDate", "res_date", u"\"12/05/1987\"", u"12.05.1987"},
        {"no date", nullptr, nullptr, nullptr, nullptr, "EX_DATE", u"née en mai", -1, "btn_TestDate", "res_date",
         u"\"\""},
    };
    // The form is started once for all rows, so fields set by one row carry over to the next.
    start();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.rule)
            type(row.ruleField, S(row.rule));
        if (row.picker)
            type(row.picker, S(row.chosen));
        type(row.sampleField, S(row.sample));
        // Kept for rows with no result, which expect the label unchanged.
        const QString before = label(row.resultLabel);
        // Cleared so only the windows raised by this click are checked.
        dialogs.clear();
        auto *button = widget<QPushButton>(row.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);

        EXPECT_EQ(label(row.resultLabel), row.result ? S(row.result) : before);
        if (row.selected) {
            EXPECT_EQ(widget<QLineEdit>(row.sampleField)->selectedText(), S(row.selected));
        }
        // With a window expected, only the start of the first window's text is compared; otherwise
        // no window may appear at all.
        if (row.shown) {
            EXPECT_TRUE(dialogs.texts().value(0).startsWith(S(row.shown))) << dialogs.texts().join("|").toStdString();
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.texts().join("|").toStdString();
        }
    }
}

TEST_F(RuleTestersTest, theClickedNameIsCutAtTheCaret)
{
    start();
    auto *sample = widget<QLineEdit>("EX_Nom");
    auto *button = widget<QPushButton>("Button7");
    ASSERT_TRUE(sample && button);
    type("EX_Nom", "Madame LE GALL Marie");

    // With the caret at 0, the tester asks for the caret on the surname and leaves the end label
    // at "...".
    sample->setCursorPosition(0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{"Vous devez commencer par placer le curseur sur le NOM"});
    EXPECT_EQ(label("RES_NomFIN"), "...");

    // The caret inside the surname, after «LE GA».
    dialogs.clear();
    sample->setFocus();
    // The title and its blank take indices 0 to 6, so index 12 falls after the surname's fifth
    // character; the start label holds the text up to the caret, and the end label and the
    // selection run through the whole surname with its trailing blank.
    sample->setCursorPosition(12);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(label("RES_NomDEB"), "\"LE GA\"");
    EXPECT_EQ(label("RES_NomFIN"), "\"LE GALL \"");
    EXPECT_EQ(sample->selectedText(), "LE GALL ");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(RuleTestersTest, crossRestoresTheRuleAsLoadedAndLabelsInsertThePlaceholder)
{
    // The rules as this practice keeps them, not the factory ones.
    home.write("EXPRESSIONS_REGULIERES.INI",
               "[REGLES]\r\nEDIT_REGEXMAJ=\\b([A-Z]{3,})\\b\r\nEDIT_REGEXPrenom=\\b<PRENOM>\\b\r\n");
    // The INI is written before start, so these rules are the ones loaded.
    start();
    ASSERT_EQ(form->EDIT_REGEXMAJ.text(), "\\b([A-Z]{3,})\\b");
    type("EDIT_REGEXMAJ", "[A-Z]+");
    // Typing in the edit updates the form's field too.
    EXPECT_EQ(form->EDIT_REGEXMAJ.text(), "[A-Z]+");
    auto *panel = widget<CaptionPanel>("EX_MAJPanel");
    ASSERT_NE(panel, nullptr);
    // The panel's close button puts back the rule as loaded in both the field and the edit, and
    // the panel stays visible.
    Q_EMIT panel->buttonClicked(CaptionPanel::Close);
    EXPECT_EQ(form->EDIT_REGEXMAJ.text(), "\\b([A-Z]{3,})\\b");
    EXPECT_EQ(widget<QLineEdit>("EDIT_REGEXMAJ")->text(), "\\b([A-Z]{3,})\\b");
    EXPECT_TRUE(panel->isVisible());

    // A double click on the label puts the placeholder at the caret, over the selection.
    const struct
    {
        const char *label;
        const char *rule;
        const char *before;
        int start;
        int length;
        const char *after;
    } labels[] = {
        {"JvLabel16", "EDIT_REGEXPrenom", "\\bXX\\b", 2, 2, "\\b<PRENOM>\\b"},
        {"JvLabel30", "EDIT_REGEXCIV", "[ \\n][ :]", 5, 0, "[ \\n]<CIVILITE>[ :]"},
        {"JvLabel21", "EDIT_REGEXVille", "\\b\\W", 2, 0, "\\b<VILLE>\\W"},
        {"JvLabel24", "EDIT_REGEXVille", "", 0, 0, "<VILLE>"},
    };
    for (const auto &l : labels) {
        SCOPED_TRACE(l.label);
        type(l.rule, l.before);
        auto *edit = widget<QLineEdit>(l.rule);
        edit->setSelection(l.start, l.length);
        auto *caption = widget<QLabel>(l.label);
        ASSERT_NE(caption, nullptr);
        reveal(caption);
        QTest::mouseDClick(caption, Qt::LeftButton);
        EXPECT_EQ(edit->text(), l.after);
        // The form's field must hold the same text as the edit.
        EXPECT_EQ(form->componentAs<TextField>(l.rule)->text(), l.after);
    }
}

TEST_F(RuleTestersTest, pickersOfferTheListsAndTheFilesOpenAfterAWarning)
{
    start();
    auto *civilities = widget<QComboBox>("test_civ");
    ASSERT_NE(civilities, nullptr);
    // The picker lists the form's list, and appending to that list shows up in the picker at once.
    EXPECT_EQ(civilities->count(), form->LISTE_CIVILITES.count());
    form->LISTE_CIVILITES.append("Dossier de");
    EXPECT_GE(civilities->findText("Dossier de"), 0);
    EXPECT_EQ(widget<QComboBox>("TEST_Prenom")->count(), form->LISTE_Prenoms.count());
    EXPECT_EQ(widget<QComboBox>("TEST_VILLE")->count(), form->LISTE_Villes.count());
    // The samples come filled in.
    EXPECT_FALSE(widget<QLineEdit>("EX_PRENOM")->text().isEmpty());

    main().commands().refresh();
    action("Consulterleficherdesexpressionsrgulires1")->trigger();
    // Opening the rules file first raises a single warning, then asks the shell for the editor on
    // that file.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, "Avertissement");
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("Les modifications ne seront validées que si vous lancez ensuite le "
                                                 "Menu\r\n\r\nRECHARGER LA CONFIGURATION\r\n\r\nEn car d'erreurs"));
    EXPECT_TRUE(dialogs.shown[0].text.contains("VELMORA\r\nCelui ci sera automatiquement régénéré"));
    EXPECT_TRUE(dialogs.shown[0].text.contains("le coeur du moteur de reconnaissance"));
    EXPECT_EQ(shell.calls.value(0), "editor " + rulesFilePath());

    dialogs.clear();
    action("Consulterlefichierdeconfiguration1")->trigger();
    // The configuration file gets the shorter warning, and the second shell call opens the form's
    // INI.
    EXPECT_EQ(dialogs.texts(), QStringList{"Les modifications ne seront validées que si vous lancez ensuite le "
                                           "Menu\r\n\r\nRECHARGER LA CONFIGURATION"});
    EXPECT_EQ(shell.calls.value(1), "editor " + form->FICHIER_INI);
}
