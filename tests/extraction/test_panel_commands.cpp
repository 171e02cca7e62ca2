// The small commands of the panels around the document: the date buttons, the search box, the
// highlight's font and colour, the assistant's counts.
#include "identity_fixture.h"

#include "support/tk32_ini.h"
#include "testsupport/temphome.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Runs panel commands by name through the form, as a click or a field exit would, and checks what
// they leave in the document view, the fields, the dialogs and the settings file. The highlight
// test styles one line, then chooses a font and a back colour for it, and then replays both
// choices cancelled. The assistant test runs one row per set of found entries. The last test walks
// the search box, the two date buttons and the magic line's light.
class PanelCommandsTest : public IdentityTest
{
protected:
    TempHome home;

    // Points the form's settings at the temporary home before each test, so the font and colour
    // choices land in a file the test can read back and compare byte for byte.
    void SetUp() override { form->FICHIER_INI = home.file("velmora@tester.INI"); }
};

} // namespace

TEST_F(PanelCommandsTest, fontAndColourOfTheHighlightAreKeptAndShownAtOnce)
{
    setDocument("Brest, le 23/09/2020\nMadame DUPONT Marie\nnée le 12/05/1980");
    form->Magic.line = "Madame DUPONT Marie";
    run("LigneMagic_STYLE");
    ASSERT_EQ(form->JvRichEdit1.highlights().size(), 1);

    HighlightFormat chosen = form->highlightFormat();
    chosen.fontName = "Courier New";
    chosen.size = 18;
    chosen.color = 255;
    chosen.bold = false;
    chosen.italic = true;
    chosen.underline = true;
    // The fake font dialog answers with this format; running the command again with no queued
    // answer stands for a cancelled choice.
    dialogs.fontAnswers = {chosen};
    run("LM_POLICE");
    EXPECT_EQ(dialogs.shown.last().title, "Police");
    EXPECT_EQ(dialogs.shown.last().text, "Tahoma"); // the chooser opens on the current font
    ASSERT_EQ(form->JvRichEdit1.highlights().size(), 1);
    EXPECT_EQ(form->JvRichEdit1.highlights().first().format, chosen);

    dialogs.colorAnswers = {0x00FF00};
    run("LM_FOND");
    EXPECT_EQ(dialogs.shown.last().kind, "Color");
    EXPECT_EQ(dialogs.shown.last().title, "Couleur du surlignage");
    EXPECT_EQ(dialogs.shown.last().text, "65535");
    EXPECT_EQ(form->JvRichEdit1.highlights().first().format.backColor, 0x00FF00);

    const QString ini = form->FICHIER_INI;
    // Every part of the chosen format is stored under FONT: name as text, size, colour and back
    // colour as numbers, and the style flags as 0 or 1.
    EXPECT_EQ(Ini_ReadString("FONT", "NAME", "", ini), "Courier New");
    EXPECT_EQ(Ini_ReadInteger("FONT", "SIZE", 0, ini), 18);
    EXPECT_EQ(Ini_ReadInteger("FONT", "COLOR", 0, ini), 255);
    EXPECT_EQ(Ini_ReadString("FONT", "BOLD", "", ini), "0");
    EXPECT_EQ(Ini_ReadString("FONT", "ITALIC", "", ini), "1");
    EXPECT_EQ(Ini_ReadString("FONT", "UNDELINE", "", ini), "1");
    EXPECT_EQ(Ini_ReadInteger("FONT", "BackColor", 0, ini), 0x00FF00);

    // A cancelled choice changes nothing.
    const QByteArray before = home.read("velmora@tester.INI");
    // With both answer queues empty, each dialog returns without a choice, so the file must stay
    // identical and the form must keep the last chosen name and back colour.
    run("LM_POLICE");
    run("LM_FOND");
    EXPECT_EQ(home.read("velmora@tester.INI"), before);
    EXPECT_EQ(form->highlight.name, "Courier New");
    EXPECT_EQ(form->highlight.backColor, 0x00FF00);
}

TEST_F(PanelCommandsTest, assistantHelpCountsFirstNamesDatesAndTowns)
{
    // These list sizes give the "parmi les 3" and "parmi les 2" of the found messages.
    form->LISTE_Prenoms.setEntries({"Marie", "Jean", "Paul"});
    form->LISTE_Villes.setEntries({"Brest", "Quimper"});
    const struct
    {
        QStringList firstNames;
        QStringList dates;
        QStringList towns;
        QStringList shown;
    } rows[] = {
        {{},
         {},
         {},
         {"Aucun Prénom de la LISTE DES Prénom CONNUS n'est présent dans ce texte\r\n\r\n"
          "Vous pouvez en rajouter en \"cliquant droit\" sur un Prénom dans le texte",
          "Aucun Date de la LISTE DES Date CONNUS n'est présent dans ce texte\r\n\r\n"
          "Vous pouvez en rajouter en \"cliquant droit\" sur un Date dans le texte",
          "Aucun Ville de la LISTE DES Ville CONNUS n'est présent dans ce texte\r\n\r\n"
          "Vous pouvez en rajouter en \"cliquant droit\" sur un Ville dans le texte"}},
        {{"Marie", "Jean"},
         {"12/05/1980"},
         {"Brest"},
         {"2 Occurence(s) Prénom(s) trouvée(s)\r\n\r\nparmi les 3 répertoriés", "1 Occurence(s) Date(s) trouvée(s)",
          "1 Occurence(s) Ville(s) trouvée(s)\r\n\r\nparmi les 2 répertoriés"}},
    };
    // Each row yields three messages in a fixed order: first names, dates, towns. With nothing
    // found, each message says none is present; otherwise it gives the count found, and only the
    // date message has no list size.
    for (const auto &row : rows) {
        dialogs.clear();
        form->LISTBOX_P.setEntries(row.firstNames);
        form->LISTBOX_DDN.setEntries(row.dates);
        form->ListBox_V.setEntries(row.towns);
        run("PANEL_MAGICHelpClick");
        EXPECT_EQ(dialogs.texts(), row.shown);
        EXPECT_EQ(dialogs.kinds(), QStringList(3, "Informations"));
    }
}

TEST_F(PanelCommandsTest, searchBoxWalksThroughTheDocumentAndDateButtonsFillTheDates)
{
    setDocument("DUPONT Marie\nvu ce jour DUPONT");
    // The search ignores letter case, and each exit of the box moves on from the previous match.
    form->edit_Search.setText("dupont");
    run("edit_SearchExit");
    EXPECT_EQ(form->JvRichEdit1.selectionStart(), 0);
    run("edit_SearchExit");
    // "DUPONT Marie" fills 0 to 11, the line break is at 12 and "vu ce jour " covers 13 to 23, so
    // the second DUPONT starts at 24.
    EXPECT_EQ(form->JvRichEdit1.selectionStart(), 24);
    EXPECT_EQ(form->JvRichEdit1.selectedText(), "DUPONT");

    form->btn_DDN.setText("jj/mm/aaaa");
    // A button still showing its placeholder leaves the birth date empty.
    run("btn_DDNClick");
    EXPECT_FALSE(form->DDN.hasDate());
    form->btn_DDN.setText("12/05/1980");
    form->btn_DATE.setText("23/09/2020");
    run("btn_DDNClick");
    run("btn_DATEClick");
    EXPECT_EQ(form->DDN.text(), "12/05/1980");
    EXPECT_EQ(form->DATE.text(), "23/09/2020");

    // The magic line's light follows its words.
    EXPECT_FALSE(form->led_LM.value());
    // No command runs here: filling or emptying the word list alone switches the light.
    form->MAGIC_LINE.setEntries({"Madame", "DUPONT"});
    EXPECT_TRUE(form->led_LM.value());
    form->MAGIC_LINE.setEntries({});
    EXPECT_FALSE(form->led_LM.value());
}
