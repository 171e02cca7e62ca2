/*
 * Tests the recognition functions that collect first names, civilities, cities and date markers
 * from a letter's text into a target Liste. Each case builds its source list with listOf and takes
 * its pattern from a field's built-in rule through factory, so the tests use the same rules as the
 * program. The expected target entries show the order, the letter case kept from the document and
 * the removal of duplicates. Invalid patterns must throw VelmoraError carrying the PCRE message.
 * The pattern helpers and the whole-word replacement are tested on their own.
 */
#include "testsupport/printers.h"
#include "testsupport/strings.h"
#include "form/unit1.h"
#include "lists/liste.h"
#include "intake/chargement.h"
#include "recognition/hprim_fonctions.h"
#include "recognition/rulefield.h"
#include "support/errors.h"
#include "testsupport/fakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora::test {

namespace {

// Gives the built-in value of the named rule field, which is the pattern a collection uses when
// nothing has been configured.
QString factory(const char *name)
{
    return RuleField(QString::fromLatin1(name)).factoryValue();
}

// The list is dereferenced inside the calling expression; the temporary pointer lives until the
// end of that full expression.
std::unique_ptr<Liste> listOf(const char *name, const QStringList &entries)
{
    auto list = std::make_unique<Liste>(QString::fromLatin1(name));
    list->setEntries(entries);
    return list;
}

} // namespace

// "Marie-Claire," is listed once with its trailing comma even though it occurs twice, and the
// "Marie" followed by a hyphen does not count. "Anne[- ]Laure" finds "Anne Laure" and hides "Anne"
// and "Laure", so only "Paul" is added. "AGNÈS" keeps the case of its first occurrence and the
// later "agnès" is not added again.
TEST(Collections, firstNamesTakeCompoundsWholeAndHideTheirParts)
{
    const struct
    {
        const char *name;
        QStringList entries;
        QString text;
        QStringList expected;
        int count;
    } cases[] = {
        {"hyphen not accepted after a name", L({u"Marie", u"Marie-Claire", u"Claire"}),
         S(u"Patiente : DURAND Marie-Claire, née le 12/05/1987, Marie-Claire, suivie"), L({u"Marie-Claire,"}), 1},
        {"blank compound hides its parts", L({u"Anne[- ]Laure", u"Anne", u"Laure", u"Paul"}),
         S(u"Madame Anne Laure MARTIN et son fils Paul\n"), L({u"Anne Laure", u"Paul"}), 2},
        {"letter case of the document, once", L({u"Agn[eè]s", u"Agn[èe]s", u"Zo[ée]"}),
         S(u"Mme AGNÈS ROBIN, Mme agnès robin, zoe\n"), L({u"AGNÈS", u"zoe"}), 2},
        {"pattern characters dropped from what is found", L({u"\\(?Marie\\)?"}), S(u"dite (Marie) 3"),
         L({u"Marie"}), 1},
        {"no blank before: not a first name", L({u"Marc"}), S(u"Marc est venu ; DUPONTMarc "), {}, 0},
        {"empty list", {}, S(u" Jean "), {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs dialogs;
        Liste target(QStringLiteral("LISTBOX_P"));
        // The "ancien" entry is absent from every expected list, which shows that a collection
        // replaces the target's entries.
        target.setEntries(L({u"ancien"}));
        EXPECT_EQ(PRENOMS_Collecte(dialogs, c.text, *listOf("LISTE_Prenoms", c.entries), target,
                                   factory("EDIT_REGEXPrenom")),
                  c.count);
        EXPECT_EQ(target.entries(), c.expected);
        // Collecting never opens a window, not even when nothing is found.
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

TEST(Collections, builtinFirstNamesOnALetter)
{
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock;
    TForm1 form(dialogs, shell, clock);
    const QString letter = S(u"Cher confrère,\r\nJ'ai vu en consultation Madame Stéphanie LE GALL, née le 12/05/1987,\r\n"
                             u"accompagnée de son mari Jean-Pierre et de leur fille Chloé, âgée de 3 ans.\r\n"
                             u"Bien confraternellement,\r\nDocteur Hélène MORVAN\r\n");
    // This overload reads the form's built-in lists and rules and fills form.LISTBOX_P.
    EXPECT_EQ(PRENOMS_Collecte(form, letter), 4);
    // Compound first, then longest; "Pierre" and "Jean" are not found on their own.
    EXPECT_EQ(form.LISTBOX_P.entries(), L({u"Jean-Pierre", u"Stéphanie", u"Chloé,", u"Hélène"}));
}

// "[\s," leaves a bracket open in the rule, and "Jean(ne" leaves a parenthesis open in an entry.
// Either way the PCRE message containing " at offset " must reach VelmoraError. ADD_FAILURE,
// unlike FAIL, lets the loop go on to the next case.
TEST(Collections, invalidRuleOrEntryRaisesThePcreMessage)
{
    FakeDialogs dialogs;
    Liste target(QStringLiteral("LISTBOX_P"));
    const struct
    {
        const char *name;
        QString rule;
        QStringList entries;
    } cases[] = {
        {"rule", S(u"\\s<PRENOM>[\\s,"), L({u"Jean"})},
        {"entry", factory("EDIT_REGEXPrenom"), L({u"Jean(ne"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            PRENOMS_Collecte(dialogs, S(u" Jean "), *listOf("LISTE_Prenoms", c.entries), target, c.rule);
            ADD_FAILURE() << "no error";
        } catch (const VelmoraError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral(" at offset "))) << e.message().toStdString();
        }
    }
    Liste civ(QStringLiteral("ListBox_CIV"));
    // The civility rule "[ :" leaves its bracket open and must throw as well.
    EXPECT_THROW(CIVILITES_Collecte(S(u" Madame X"), *listOf("LISTE_CIVILITES", L({u"Madame"})), civ, civ,
                                    S(u"[ \\n]<CIVILITE>[ :"), nullptr),
                 VelmoraError);
}

// "<JOURSEM>" in upper case matches a weekday, but in lower case it is plain text. When "le lundi"
// is already found, the placeholder takes the next weekday, "le mardi". A character the rule takes
// after the entry stays ("Brest."), while a blank does not. Matches keep the document's case,
// appear once, and count only as whole words.
TEST(Collections, citiesAndDateMarkers)
{
    const struct
    {
        const char *name;
        QStringList entries;
        QString text;
        QStringList expected;
    } cases[] = {
        {"weekday placeholder", L({u"Le <JOURSEM>"}), S(u"Brest, le mardi 12 mars"), L({u"le mardi"})},
        {"weekday already found: next weekday", L({u"le lundi", u"Le <JOURSEM>"}), S(u"le lundi 3, le mardi 4"),
         L({u"le lundi", u"le mardi"})},
        {"lower-case placeholder is plain text", L({u"<joursem>"}), S(u"le mardi 12"), {}},
        {"what the rule takes after stays unless blank",
         L({u"Date de l'examen\\s*:?", u"Brest"}), S(u"Date de l'examen : 12/03/2020 à Brest."),
         L({u"Date de l'examen :", u"Brest."})},
        {"brackets and commas dropped", L({u"Quimperl[eé]"}), S(u"(Quimperlé) le 3"), L({u"Quimperlé"})},
        {"once, letter case ignored", L({u"BREST", u"Brest"}), S(u"brest le 3"), L({u"brest"})},
        {"whole word only", L({u"Vannes"}), S(u"Savannes le 3"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Liste target(QStringLiteral("ListBox_V"));
        EXPECT_EQ(VILLES_Collecte(c.text, *listOf("LISTE_Villes", c.entries), target), c.expected.size());
        EXPECT_EQ(target.entries(), c.expected);
        // The first entry is selected when something is found; otherwise there is no selection
        // (-1).
        EXPECT_EQ(target.currentIndex(), c.expected.isEmpty() ? -1 : 0);
    }
}

TEST(Collections, civilitiesFoundCapitalisedInDocumentAndSortedBySize)
{
    const QString rule = factory("EDIT_REGEXCIV");
    const auto civilites = listOf("LISTE_CIVILITES", L({u"Mlle", u"Ml?le", u"Me.", u"Madame", u"Concernant\\s?:?Me\\.?"}));
    QString document = S(u"Lettre\nConcernant:Me. DUPONT\nMlle MARTIN, madame DURAND, Me. ROBIN et Mex LEROY ; MADAME:");
    Liste civ(QStringLiteral("ListBox_CIV"));
    // Four civilities are found and sorted by length, longest first: "Concernant:Me." (14),
    // "madame" (6), "Mlle" (4), "Me." (3). "Ml?le" adds nothing beyond "Mlle", and "Mex" fails
    // because the rule requires a blank or colon after the civility.
    EXPECT_EQ(CIVILITES_Collecte(document, *civilites, civ, civ, rule, replacingIn(document)), 4);
    EXPECT_EQ(civ.entries(), L({u"Concernant:Me.", u"madame", u"Mlle", u"Me."}));
    EXPECT_EQ(civ.currentIndex(), 0);
    // What the rule took is capitalised as a whole, the text around the civility included.
    EXPECT_EQ(document, S(u"Lettre\nConcernant:me. DUPONT\nMlle MARTIN, Madame DURAND, Me. ROBIN et Mex LEROY ; MADAME:"));

    // The exclusions found are those not already among the civilities.
    Liste nociv(QStringLiteral("ListBox_NOCIV"));
    nociv.setEntries(L({u"ancien"}));
    const auto exclusions = listOf("LISTE_CIV_EXCLUSION", L({u"Madame", u"Docteur", u"Dr", u"Docteur "}));
    QString letter = document + S(u"\nDocteur LE GALL");
    // Of the exclusions, "Madame" is already among the civilities, "Dr" is not found, and "Docteur
    // " repeats "Docteur". That leaves one new entry, which replaces "ancien".
    EXPECT_EQ(CIVILITES_Collecte(letter, *exclusions, nociv, civ, rule, replacingIn(letter)), 1);
    EXPECT_EQ(nociv.entries(), L({u"Docteur"}));

    // An empty source list returns 0 and still empties the target.
    EXPECT_EQ(CIVILITES_Collecte(letter, *listOf("LISTE_CIVILITES", {}), nociv, civ, rule, nullptr), 0);
    EXPECT_TRUE(nociv.isEmpty());
}

// The entry is trimmed and put in place of <CIVILITE>. Bare dots are escaped, including inside
// brackets, and an already escaped dot is left alone. The last case escapes the rule's own dots
// too: a dot after an escaped backslash is bare.
TEST(Collections, civilityPatternEscapesDotsOnce)
{
    const QString rule = factory("EDIT_REGEXCIV");
    EXPECT_EQ(civilitePattern(rule, S(u" Me. ")), S(u"[ \\n]Me\\.[ :]"));
    EXPECT_EQ(civilitePattern(rule, S(u"Mme[.]?")), S(u"[ \\n]Mme[\\.]?[ :]"));
    EXPECT_EQ(civilitePattern(rule, S(u"Me\\.?")), S(u"[ \\n]Me\\.?[ :]"));
    EXPECT_EQ(civilitePattern(S(u"\\\\.<CIVILITE>."), S(u"M")), S(u"\\\\\\.M\\."));
}

TEST(Collections, smallPatternHelpers)
{
    const struct
    {
        const char16_t *text;
        bool particle;
    } particles[] = {
        {u"Le Gall", true}, {u"DE SOUSA", true}, {u"Lambert", true}, {u"van der Berg", true},
        {u"Bouvon", true},  {u"DUPONT", false},  {u"VONNEGUT", false}, {u"Martin", false},
    };
    // The table fixes which names count as having a particle, including "Lambert" and "Bouvon",
    // while "VONNEGUT" does not.
    for (const auto &p : particles)
        EXPECT_EQ(NOM_Particule(QString::fromUtf16(p.text)), p.particle) << QString::fromUtf16(p.text).toStdString();

    const auto prenoms = listOf("LISTE_Prenoms", L({u"Agn[eè]s", u"Jean"}));
    // "AGNÈS" matches "Agn[eè]s", so the search ignores letter case.
    EXPECT_TRUE(PRENOM_Connu(S(u"AGNÈS DUPONT"), *prenoms));
    EXPECT_FALSE(PRENOM_Connu(S(u"Paul"), *prenoms));

    QString found = S(u"avant");
    // REGEX_Premier ignores case, returns the whole match, and on failure sets found to a null
    // string.
    EXPECT_TRUE(REGEX_Premier(S(u"Mme DUPONT"), S(u"mme\\s+\\w+"), found));
    EXPECT_EQ(found, S(u"Mme DUPONT"));
    EXPECT_FALSE(REGEX_Premier(S(u"Mme DUPONT"), S(u"Madame"), found));
    EXPECT_EQ(found, QString());
    found = S(u"avant");
    // REGEX_Cherche respects case ("mme" fails) and leaves found unchanged when nothing matches.
    EXPECT_FALSE(REGEX_Cherche(S(u"Mme DUPONT"), S(u"mme"), found));
    EXPECT_EQ(found, S(u"avant"));
    EXPECT_TRUE(REGEX_Cherche(S(u"Mme DUPONT"), S(u"[A-Z]{3,}"), found));
    EXPECT_EQ(found, S(u"DUPONT"));
    // REGEX_Valeur gives the first match, or an empty string when there is none.
    EXPECT_EQ(REGEX_Valeur(S(u"né le 12/05/1987"), S(u"\\d+")), S(u"12"));
    EXPECT_EQ(REGEX_Valeur(S(u"né le"), S(u"\\d+")), QString());
    EXPECT_TRUE(REGEX_Present(S(u"né le 12"), S(u"\\d")));
    // REGEX_Present respects case: "né" is not found in "NÉ".
    EXPECT_FALSE(REGEX_Present(S(u"NÉ"), S(u"né")));
}

// The search ignores letter case. A word boundary is needed only at an edge that is a letter or
// digit, so "112.05.19870" is left alone. Replacing "a" with "aa" gives "aa aa" and does not loop,
// and an empty search text changes nothing.
TEST(Collections, wholeWordReplacementOnPlainText)
{
    const struct
    {
        const char *name;
        QString text;
        QString find;
        QString replacement;
        QString expected;
    } cases[] = {
        {"whole words only", S(u"le 12.05.1987, 112.05.19870 et 12.05.1987"), S(u"12.05.1987"), S(u"12/05/1987"),
         S(u"le 12/05/1987, 112.05.19870 et 12/05/1987")},
        {"letter case ignored", S(u"Mme\nMADAME DUPONT madame"), S(u" madame"), S(u" Madame"),
         S(u"Mme\nMADAME DUPONT Madame")},
        {"edges that are not letters need no boundary", S(u"x madame: y madame:z"), S(u" madame:"), S(u" Madame:"),
         S(u"x Madame: y Madame:z")},
        {"replacement holding the text does not loop", S(u"a a"), S(u"a"), S(u"aa"), S(u"aa aa")},
        {"empty text to find", S(u"abc"), QString(), S(u"x"), S(u"abc")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        replaceWholeWords(text, c.find, c.replacement);
        EXPECT_EQ(text, c.expected);
    }
}

} // namespace velmora::test
