/*
 * Tests for the operations on lists, combo boxes and key=value tables. They cover sorting by
 * length, organising compound names, removing duplicates, capitalising, text helpers, searching,
 * adding entries, sorting value tables, replacements and the backup folder path. Report messages
 * are read back from FakeDialogs, which records each dialog's text and kind. The table-driven
 * cases name their row with SCOPED_TRACE, so a failure shows which case broke.
 */
#include "testsupport/printers.h"
#include "testsupport/strings.h"
#include "lists/combofield.h"
#include "lists/liste.h"
#include "lists/tk32_listes.h"
#include "lists/valuelist.h"
#include "testsupport/fakes.h"

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

// One row of a table-driven list test: input entries, the entries expected after the operation,
// and a name for the trace.
struct ListCase
{
    const char *name;
    QStringList input;
    QStringList expected;
};

} // namespace

TEST(ListOperations, sortSizeLongestFirstEqualLengthsReversedTrimmed)
{
    // " d " counts as three characters and comes first, yet comes out trimmed; equal lengths sort
    // Z to A, so "cc" precedes "bb".
    const ListCase cases[] = {
        {"lengths with blanks count", L({u"bb", u"a", u"cc", u" d "}), L({u"d", u"cc", u"bb", u"a"})},
        {"A-Z gives Z-A within a length", L({u"Anne", u"Jean", u"Paul", u"Lucie"}),
         L({u"Lucie", u"Paul", u"Jean", u"Anne"})},
        {"empty entries stay, last", L({u"", u"x", u"", u"yy"}), L({u"yy", u"x", u"", u""})},
        {"empty list", {}, {}},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        Liste list(QStringLiteral("LISTE_TEST"));
        list.setEntries(c.input);
        Liste_SORTSIZE(list);
        EXPECT_EQ(list.entries(), c.expected);
    }
}

TEST(ListOperations, organizePutsCompoundEntriesFirstShortestFirst)
{
    const ListCase cases[] = {
        {"example", L({u"Jean", u"Marie-Anne", u"Anne Sophie", u"Paul"}),
         L({u"Marie-Anne", u"Anne Sophie", u"Paul", u"Jean"})},
        {"three compounds", L({u"Jean-Pierre", u"Luc", u"Anne-Laure", u"Marie-Claire,"}),
         L({u"Anne-Laure", u"Jean-Pierre", u"Marie-Claire,", u"Luc"})},
        {"a lone hyphen is not compound", L({u"-", u"Eva", u"Jo-"}), L({u"Jo-", u"Eva", u"-"})},
    };
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.name);
        Liste list(QStringLiteral("LISTBOX_P"));
        list.setEntries(c.input);
        // Sorting is turned on first to show that organising switches it off; otherwise the list
        // would re-sort the order just produced.
        list.setSorted(true);
        Liste_ORGANIZE(list);
        EXPECT_FALSE(list.isSorted());
        EXPECT_EQ(list.entries(), c.expected);
    }
}

TEST(ListOperations, dedoublonneSortsTrimsKeepsFirstSpellingAndReports)
{
    FakeDialogs dialogs;
    Liste list(QStringLiteral("LISTE_Prenoms"));
    // "Marie " is trimmed and matches "marie", and the first spelling is kept. "Élodie" and
    // "élodie" count as the same, while "elodie" stays apart. The result is sorted, and the report
    // counts the four entries left.
    list.setEntries(L({u"marie", u"Marie ", u"ANNE", u"Élodie", u"élodie", u"elodie"}));
    Liste_DEDOUBLONNE(dialogs, list, true);
    EXPECT_EQ(list.entries(), L({u"ANNE", u"elodie", u"Élodie", u"marie"}));
    EXPECT_EQ(dialogs.texts(), L({u"4 entrées traitées dans LISTE_Prenoms"}));

    // "Déponctuer": dots and commas away, then duplicates.
    list.setEntries(L({u"M.", u"M", u"Mme.", u"M,"}));
    dialogs.clear();
    // Dots and commas go first, so "M.", "M" and "M," all become "M" before duplicates are
    // removed; with the flag false, neither step shows anything.
    Liste_KillDOT(dialogs, list);
    Liste_DEDOUBLONNE(dialogs, list, false);
    EXPECT_EQ(list.entries(), L({u"M", u"Mme"}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(ListOperations, comboDedoublonneKeepsEditText)
{
    FakeDialogs dialogs;
    ComboField combo(QStringLiteral("COMBO_TitreCourt"), true);
    combo.items().setSorted(false);
    combo.items().setEntries(L({u"MAMMO ", u"echo", u"ECHO", u"BIO"}));
    combo.setText(QStringLiteral("IRM"));
    // The items end up sorted even though sorting was off, "echo" is kept over "ECHO", and the
    // edit text "IRM" survives although it is not in the list.
    Combo_DEDOUBLONNE(dialogs, combo, true);
    EXPECT_EQ(combo.items().entries(), L({u"BIO", u"echo", u"MAMMO"}));
    EXPECT_EQ(combo.text(), QStringLiteral("IRM"));
    EXPECT_EQ(dialogs.texts(), L({u"3 entrées traitées dans COMBO_TitreCourt"}));
}

TEST(ListOperations, capitalizeFollowsWordStarts)
{
    // Word starts follow blanks, hyphens, dots and line breaks, but not an apostrophe ("l'ABBÉ"
    // gives "L'abbÉ"). Accented capitals stay as they are inside a word, as "MÉLANIE" shows, and a
    // null string stays null.
    const struct
    {
        QString input;
        QString expected;
    } cases[] = {
        {S(u"jean-pierre"), S(u"Jean-Pierre")},
        {S(u"DUPONT"), S(u"Dupont")},
        {S(u"ÉLODIE"), S(u"Élodie")},
        {S(u"élodie"), S(u"elodie")},
        {S(u"MÉLANIE"), S(u"MÉlanie")},
        {S(u" madame:"), S(u" Madame:")},
        {S(u"st.jean\r\nle\nGALL"), S(u"St.Jean\r\nLe\nGall")},
        {S(u"l'ABBÉ"), S(u"L'abbÉ")},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(Str_CAPITALIZE(c.input), c.expected);
    }
    // No length limit: every word of a long text is handled.
    const QString longText = QStringLiteral("ab ").repeated(200);
    EXPECT_EQ(Str_CAPITALIZE(longText), QStringLiteral("Ab ").repeated(200));
}

TEST(ListOperations, textHelpers)
{
    // Only lowercase accented letters are flattened; "É", "À" and "ñ" come through unchanged.
    EXPECT_EQ(Str_FLATTEN_ACCENT(S(u"àâäçèéêëîïôöùûü ÉÀ ñ")), S(u"aaaceeeeiioouuu ÉÀ ñ"));
    // Punctuation and the outer blanks go and A-Z letters are uppercased, but hyphens, inner
    // blanks and "é" stay.
    EXPECT_EQ(Str_KILLPUNCT(S(u" dupont, j. ")), S(u"DUPONT J"));
    EXPECT_EQ(Str_KILLPUNCT(S(u"a!b?c;d:e/f_g-h é")), S(u"ABCDEFG-H é"));

    const struct
    {
        const char *name;
        QString text;
        QString word;
        QString expected;
    } cases[] = {
        {"word between blanks", S(u"Madame Jeanne DUPONT"), S(u"DUPONT"), S(u"Jeanne")},
        {"word first gives empty", S(u"DUPONT Jean"), S(u"DUPONT"), QString()},
        {"start of text is the start mark", S(u"Jean DUPONT"), S(u"DUPONT"), S(u"Jean")},
        {"two blanks give empty", S(u"Jean  DUPONT"), S(u"DUPONT"), QString()},
        {"missing word leaves result", S(u"Jean DUPONT"), S(u"MARTIN"), S(u"inchangé")},
        {"first occurrence counts", S(u"a DUPONT b DUPONT"), S(u"DUPONT"), S(u"a")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Str_WORDBEFORE writes through its third argument and leaves it alone when the word is
        // missing, hence the marker value.
        QString result = S(u"inchangé");
        Str_WORDBEFORE(c.text, c.word, result);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(ListOperations, containsAndPrefixFoldAToZOnly)
{
    Liste list(QStringLiteral("LISTE_TEST"));
    // Tested before any entries are set: an empty text is not found in an empty list.
    EXPECT_FALSE(Liste_CONTAINS(list, QString()));
    list.setEntries(L({u"Madame", u"élodie", u"Marie-Claire"}));
    EXPECT_TRUE(Liste_CONTAINS(list, QStringLiteral("MADAME")));
    EXPECT_TRUE(Liste_CONTAINS(list, S(u"éLODIE")));
    // Only A-Z is folded, so "ÉLODIE" misses "élodie" while "éLODIE" matches; a trailing blank
    // also prevents a match.
    EXPECT_FALSE(Liste_CONTAINS(list, QStringLiteral("ÉLODIE")));
    EXPECT_FALSE(Liste_CONTAINS(list, QStringLiteral("Madame ")));
    // The prefix match ignores case: "mar" skips "Madame" (d differs from r) and matches
    // "Marie-Claire" at 2.
    EXPECT_EQ(Liste_FINDPREFIX(list, QStringLiteral("mar")), 2);
    EXPECT_EQ(Liste_FINDPREFIX(list, QStringLiteral("x")), -1);
}

TEST(ListOperations, addToListeComparesLikeTheLocaleAndNotifies)
{
    FakeDialogs dialogs;
    Liste list(QStringLiteral("LISTE_CIVILITES"));
    list.setEntries(L({u"Madame", u"Élodie"}));

    // Here comparison folds accented capitals, so "élodie" finds "Élodie". With notify true, both
    // a duplicate and an addition are reported as Informations.
    AddToListe(dialogs, list, QStringLiteral("madame"), true);
    AddToListe(dialogs, list, QStringLiteral("élodie"), true); // accented capitals fold too
    AddToListe(dialogs, list, QStringLiteral("Monsieur"), true);
    // Notify false adds "Docteur" at the end without a message, and an empty text is neither added
    // nor reported.
    AddToListe(dialogs, list, QStringLiteral("Docteur"), false);
    AddToListe(dialogs, list, QString(), true);
    EXPECT_EQ(list.entries(), L({u"Madame", u"Élodie", u"Monsieur", u"Docteur"}));
    EXPECT_EQ(dialogs.texts(), L({u"\"madame\" est déjà dans la liste", u"\"élodie\" est déjà dans la liste",
                                  u"\"Monsieur\" ajouté à la liste"}));
    EXPECT_EQ(dialogs.kinds(), L({u"Informations", u"Informations", u"Informations"}));
}

TEST(ListOperations, addToComboFoldsAToZOnlyAndPlacesInOrder)
{
    FakeDialogs dialogs;
    ComboField combo(QStringLiteral("COMBO_PRENOM"), true);
    combo.items().setEntries(L({u"élodie", u"Marc"}));

    // Only A-Z folds here, so "ÉLODIE" is new and is added. "MARC" is a duplicate and is refused
    // with no message.
    EXPECT_TRUE(AddToCombo(dialogs, combo, QStringLiteral("ÉLODIE"), true));
    EXPECT_FALSE(AddToCombo(dialogs, combo, QStringLiteral("MARC"), true));
    combo.setText(QStringLiteral("Anne"));
    // An empty text takes the edit text "Anne"; once the edit text is cleared, there is nothing to
    // add and the call returns false.
    EXPECT_TRUE(AddToCombo(dialogs, combo, QString(), false));
    combo.clear();
    EXPECT_FALSE(AddToCombo(dialogs, combo, QString(), true));
    EXPECT_EQ(combo.items().entries(), L({u"Anne", u"élodie", u"ÉLODIE", u"Marc"}));
    EXPECT_EQ(dialogs.texts(), L({u"\"ÉLODIE\" ajouté à la liste"}));
}

TEST(ListOperations, addToJvComboSetsEditTextAndUppercasesOnlyTheEntry)
{
    FakeDialogs dialogs;
    ComboField combo(QStringLiteral("ComboTITRE"), true);

    // The edit text keeps the given spelling, while the entry is uppercased on A-Z only, so "é"
    // stays lowercase.
    EXPECT_TRUE(AddToJvCombo(dialogs, combo, QStringLiteral("échographie pelvienne"), true, 1));
    EXPECT_EQ(combo.text(), QStringLiteral("échographie pelvienne"));
    EXPECT_EQ(combo.items().entries(), L({u"éCHOGRAPHIE PELVIENNE"}));
    EXPECT_EQ(dialogs.texts(), L({u"\"éCHOGRAPHIE PELVIENNE\" ajouté à la liste"}));

    // Empty text: the edit text is taken; notify other than 1 stays silent.
    combo.setText(QStringLiteral("IRM"));
    EXPECT_TRUE(AddToJvCombo(dialogs, combo, QString(), false, 2));
    EXPECT_EQ(dialogs.shown.size(), 1);
    combo.clear();
    EXPECT_FALSE(AddToJvCombo(dialogs, combo, QString(), false, 1));
}

TEST(ListOperations, upperCaseAndCapitalizeEveryEntry)
{
    FakeDialogs dialogs;
    Liste list(QStringLiteral("LISTE_NOMS"));
    list.setEntries(L({u"Mélanie", u"le gall"}));
    // Uppercasing touches A-Z only and reports nothing. Capitalising then lowers the rest of each
    // word and, with the flag true, shows one count.
    Liste_UPPERCASE(dialogs, list);
    EXPECT_EQ(list.entries(), L({u"MéLANIE", u"LE GALL"}));
    Liste_CAPITALIZE(dialogs, list, true);
    EXPECT_EQ(list.entries(), L({u"Mélanie", u"Le Gall"}));
    EXPECT_EQ(dialogs.texts(), L({u"2 entrées traitées dans LISTE_NOMS"}));

    ComboField combo(QStringLiteral("COMBO_PRENOM"), true);
    combo.items().setEntries(L({u"zoé", u"ANNE-MARIE"}));
    // Capitalising a combo also re-sorts its items, putting "Anne-Marie" before "Zoé".
    Combo_CAPITALIZE(dialogs, combo, false);
    EXPECT_EQ(combo.items().entries(), L({u"Anne-Marie", u"Zoé"}));
}

TEST(ListOperations, valueTableSortsOnKeysOrValues)
{
    ValueList table(QStringLiteral("VALEUR_TITRES_COURTS"));
    // Each entry splits at its first "=": "Bilan=BIO=2" has the key "Bilan" and the value "BIO=2".
    table.setEntries(L({u"mammographie=MAMMO", u"ECHOGRAPHIE=ECHO", u"IRM PELVIENNE=IRM", u"Bilan=BIO=2"}));
    Valeurs_SORTKEYS(table);
    EXPECT_EQ(table.entries(),
              L({u"Bilan=BIO=2", u"ECHOGRAPHIE=ECHO", u"IRM PELVIENNE=IRM", u"mammographie=MAMMO"}));
    Valeurs_SORTVALUES(table);
    EXPECT_EQ(table.entries(),
              L({u"Bilan=BIO=2", u"ECHOGRAPHIE=ECHO", u"IRM PELVIENNE=IRM", u"mammographie=MAMMO"}));
    table.setEntries(L({u"A=ZZ", u"B=aa", u"C=Mm"}));
    Valeurs_SORTVALUES(table);
    // Values compare without case: "aa" < "Mm" < "ZZ".
    EXPECT_EQ(table.entries(), L({u"B=aa", u"C=Mm", u"A=ZZ"}));

    EXPECT_EQ(table.findKey(QStringLiteral("c")), 1);
    EXPECT_EQ(table.valueAt(1), QStringLiteral("Mm"));
    EXPECT_EQ(table.data(table.index(0), ValueList::KeyRole).toString(), QStringLiteral("B"));
    // Setting a value by key ignores case and rewrites the entry with the key as given, turning
    // "C=Mm" into "c=NN"; an unknown key is appended.
    table.setValue(QStringLiteral("c"), QStringLiteral("NN"));
    table.setValue(QStringLiteral("D"), QStringLiteral("X=Y"));
    EXPECT_EQ(table.entries(), L({u"B=aa", u"c=NN", u"A=ZZ", u"D=X=Y"}));
}

TEST(ListOperations, replacementsAndBlanksArePlainText)
{
    // Each replacement is plain text: "a" then "à" by "[aà]" nests the second inside the first.
    QStringList entries = replacedInEntries(L({u"Anna", u"Léa"}), S(u"a"), S(u"[aà]"));
    EXPECT_EQ(entries, L({u"Ann[aà]", u"Lé[aà]"}));
    EXPECT_EQ(replacedInEntries(entries, S(u"à"), S(u"[aà]")), L({u"Ann[a[aà]]", u"Lé[a[aà]]"}));
    EXPECT_EQ(replacedInEntries(L({u"Anne"}), S(u"A"), S(u"x")), L({u"xnne"}));
    // An empty search string leaves the entries unchanged.
    EXPECT_EQ(replacedInEntries(L({u"Anne"}), QString(), S(u"x")), L({u"Anne"}));

    const struct
    {
        const char16_t *text;
        const char16_t *expected;
    } blanks[] = {
        {u"D U P-O_N T", u"DUPONT"}, {u" D U P ", u" DUP "}, {u"a", u"a"}, {u"a b", u"ab"}, {u"- ", u"- "}, {u"", u""},
    };
    for (const auto &c : blanks)
        EXPECT_EQ(withoutInnerBlanks(S(c.text)), S(c.expected)) << S(c.text).toStdString();
}

TEST(ListOperations, backupFolderNeverNestsItself)
{
    // The backup folder name is added once, whether or not the path ends with a slash.
    EXPECT_EQ(listsBackupFolder(S(u"/media/clé")), S(u"/media/clé/VELMORA SAUVEGARDE LISTES"));
    EXPECT_EQ(listsBackupFolder(S(u"/media/clé/")), S(u"/media/clé/VELMORA SAUVEGARDE LISTES"));
    // A path that already ends with the backup folder name, or lies inside it, is returned
    // unchanged.
    EXPECT_EQ(listsBackupFolder(S(u"/media/clé/VELMORA SAUVEGARDE LISTES")), S(u"/media/clé/VELMORA SAUVEGARDE LISTES"));
    EXPECT_EQ(listsBackupFolder(S(u"/media/VELMORA SAUVEGARDE LISTES/2020")), S(u"/media/VELMORA SAUVEGARDE LISTES/2020"));
}

} // namespace velmora::test
