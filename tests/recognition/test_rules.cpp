/*
 * Tests how the form's rule fields load from and save to the rules INI file in a temporary home.
 * Each test builds a Session of fake dialogs, a fake shell and a fixed clock, creates the form
 * from them, then calls INI_GET to load the rules and INI_SAVE to write them. restart rebuilds the
 * form over the same home and fakes and loads again, so a save can be checked as a fresh start
 * would see it. A save is expected to write the main file with a DATE key and a copy whose name
 * carries the weekday number.
 */
#include "testsupport/printers.h"
#include "app/settings.h"
#include "form/unit1.h"
#include "intake/chargement.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/rulefield.h"
#include "app/rules_settings.h"
#include "recognition/rulesfile.h"
#include "support/errors.h"
#include "support/tk32_ini.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

namespace {

// Name of the main rules file; tests turn it into a path inside the temporary home with home.file.
const QString kRules = QStringLiteral("EXPRESSIONS_REGULIERES.INI");

QString readRuleKey(const TempHome &home, const QString &file, const QString &key)
{
    // The default is the literal <absent>, so a test can tell a missing key apart from a key
    // written empty.
    return Ini_ReadString(QStringLiteral("REGLES"), key, QStringLiteral("<absent>"), home.file(file));
}

// form is declared last, so it is built after the fakes it takes by reference and destroyed before
// them.
struct Session
{
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock; // Wednesday 23/09/2020
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(dialogs, shell, clock);

    // Replaces the form with a new one over the same fakes and home, then loads the rules, so what
    // the last save wrote is what the new form shows.
    TForm1 &restart()
    {
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        INI_GET(*form);
        return *form;
    }
};

} // namespace

// With no rules file, every rule's text and hint equal its factory value, each has a caption, and
// loading alone does not create the file.
TEST(Rules, factoryValuesWhenNoFileAndNothingWritten)
{
    Session s;
    INI_GET(*s.form);
    for (RuleField *rule : rulesOf(*s.form)) {
        EXPECT_EQ(rule->text(), rule->factoryValue()) << rule->objectName().toStdString();
        EXPECT_EQ(rule->hint(), rule->factoryValue());
        EXPECT_FALSE(rule->caption().isEmpty());
    }
    EXPECT_EQ(s.form->EDIT_REGEXPrenom.text(), QStringLiteral("\\s<PRENOM>[\\s,\\n]"));
    // The placeholder holds only the token, while the text holds the whole pattern around it.
    EXPECT_EQ(s.form->EDIT_REGEXPrenom.placeholder(), QStringLiteral("<PRENOM>"));
    EXPECT_FALSE(s.home.exists(kRules));
}

TEST(Rules, readFromFileAsValueAtOpeningAndReloadDiscardsEdits)
{
    Session s;
    // The file holds EDIT_REGEXMAJ and DATE only, with CRLF line ends; the value keeps its
    // backslashes and braces when read.
    s.home.write(kRules, "[REGLES]\r\nEDIT_REGEXMAJ=\\b[A-Z]{3,}\\b\r\nDATE=lundi 21/09/2020\r\n");
    INI_GET(*s.form);
    EXPECT_EQ(s.form->EDIT_REGEXMAJ.text(), QStringLiteral("\\b[A-Z]{3,}\\b"));
    EXPECT_EQ(s.form->EDIT_REGEXMAJ.hint(), QStringLiteral("\\b[A-Z]{3,}\\b"));
    EXPECT_EQ(s.form->EDIT_REGEXDATE.text(), s.form->EDIT_REGEXDATE.factoryValue()); // key missing

    s.form->EDIT_REGEXMAJ.setText(QStringLiteral("[A-Z]+"));
    // restoreOpeningValue goes back to the value read at the last load, and a second INI_GET
    // likewise drops the unsaved edit.
    s.form->EDIT_REGEXMAJ.restoreOpeningValue();
    EXPECT_EQ(s.form->EDIT_REGEXMAJ.text(), QStringLiteral("\\b[A-Z]{3,}\\b"));
    s.form->EDIT_REGEXMAJ.setText(QStringLiteral("[A-Z]+"));
    INI_GET(*s.form);
    EXPECT_EQ(s.form->EDIT_REGEXMAJ.text(), QStringLiteral("\\b[A-Z]{3,}\\b"));
}

TEST(Rules, saveWritesEveryRuleThenTheDayCopyThenTheDate)
{
    Session s;
    INI_GET(*s.form);
    s.form->EDIT_REGEXVille.setText(QStringLiteral("\\b<VILLE>[ ,]"));
    INI_SAVE(*s.form);

    // The fixed clock's date is written as the French weekday name followed by dd/MM/yyyy.
    EXPECT_EQ(readRuleKey(s.home, kRules, QStringLiteral("DATE")), QStringLiteral("mercredi 23/09/2020"));
    EXPECT_EQ(readRuleKey(s.home, kRules, QStringLiteral("EDIT_REGEXVille")), QStringLiteral("\\b<VILLE>[ ,]"));
    // Wednesday is weekday 4 when Sunday counts as 1, hence the (4) copy; it holds the rules but
    // no DATE key.
    const QString wednesday = QStringLiteral("EXPRESSIONS_REGULIERES (4).INI");
    EXPECT_EQ(readRuleKey(s.home, wednesday, QStringLiteral("EDIT_REGEXVille")), QStringLiteral("\\b<VILLE>[ ,]"));
    EXPECT_EQ(readRuleKey(s.home, wednesday, QStringLiteral("DATE")), QStringLiteral("<absent>"));

    // Every rule comes back exactly as written, quotes and backslashes included.
    TForm1 &next = s.restart();
    for (RuleField *rule : rulesOf(next)) {
        const QString expected = rule == &next.EDIT_REGEXVille ? QStringLiteral("\\b<VILLE>[ ,]") : rule->factoryValue();
        EXPECT_EQ(rule->text(), expected) << rule->objectName().toStdString();
    }

    // Saturday's save: its copy holds the date of the previous save.
    s.clock.set(QDateTime(QDate(2020, 9, 26), QTime(8, 0)));
    INI_SAVE(next);
    EXPECT_EQ(readRuleKey(s.home, QStringLiteral("EXPRESSIONS_REGULIERES (7).INI"), QStringLiteral("DATE")),
              QStringLiteral("mercredi 23/09/2020"));
    EXPECT_EQ(readRuleKey(s.home, kRules, QStringLiteral("DATE")), QStringLiteral("samedi 26/09/2020"));
}

TEST(Rules, unwritableDayCopyDoesNotStopTheSave)
{
    Session s;
    // A folder is made at the path of Wednesday's copy so writing that copy fails; the save must
    // still finish and write DATE into the main file.
    QDir().mkpath(s.home.file(QStringLiteral("EXPRESSIONS_REGULIERES (4).INI")));
    INI_GET(*s.form);
    EXPECT_NO_THROW(INI_SAVE(*s.form));
    EXPECT_EQ(readRuleKey(s.home, kRules, QStringLiteral("DATE")), QStringLiteral("mercredi 23/09/2020"));
}

TEST(Rules, invalidUserRuleLoadsAndFailsAtTheSearchWithThePcreMessage)
{
    Session s;
    // The parenthesis after \s is never closed; loading accepts it without any dialog and the
    // error appears only when PRENOMS_Collecte uses the rule.
    s.home.write(kRules, "[REGLES]\r\nEDIT_REGEXPrenom=\\s(<PRENOM>[\\s,\\n]\r\n");
    INI_GET(*s.form);
    EXPECT_TRUE(s.dialogs.shown.isEmpty());
    try {
        PRENOMS_Collecte(*s.form, QStringLiteral(" Jean "));
        FAIL() << "no error";
    } catch (const VelmoraError &e) {
        // Only the start of the PCRE compile message is compared.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("missing closing parenthesis at offset")))
            << e.message().toStdString();
    }
}

TEST(Rules, weekdayNumbersFromSunday)
{
    // weekdayNumber counts Sunday as 1 through Saturday as 7; this is the number that goes in the
    // copy's file name.
    EXPECT_EQ(weekdayNumber(QDate(2020, 9, 20)), 1); // Sunday
    EXPECT_EQ(weekdayNumber(QDate(2020, 9, 22)), 3); // Tuesday
    EXPECT_EQ(weekdayNumber(QDate(2020, 9, 26)), 7); // Saturday
    // rulesBackupPath puts " (n)" before the extension of the path it is given.
    EXPECT_TRUE(rulesBackupPath(QStringLiteral("/x/EXPRESSIONS_REGULIERES.INI"), 3)
                    .endsWith(QStringLiteral("/x/EXPRESSIONS_REGULIERES (3).INI")));
}

} // namespace velmora::test
