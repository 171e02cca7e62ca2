/*
 * Checks how TForm1 actions take a surname, a first name and dates from the document text and from
 * word lists, fill the identity boxes, light their indicators and update ENTETE. FakeDialogs
 * records every dialog shown. CurseurTest adds nomAt and dateAt, which place the caret through
 * setDocument and call NOM_SousCurseur or DATE_SousCurseur with the caret's line and a zero-based
 * column, because RTF_ColonneCaret counts from 1. splitAtBlanks registers a LigneMagic_SPLIT
 * action that cuts Magic.line, ceil and floor into the three MAGIC_ word lists; the TRAITEMENT and
 * Ctrl-click tests install it. Table tests wrap each row in SCOPED_TRACE so that a failure names
 * its row.
 */
#include "extraction/curseur.h"
#include "testsupport/strings.h"
#include "extraction/identity_fixture.h"
#include "support/tk32_rtf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace velmora::test {

namespace {

class CurseurTest : public IdentityTest
{
protected:
    QString nomAt(const QString &textWithCaret)
    {
        setDocument(textWithCaret);
        return NOM_SousCurseur(*form, RTF_LigneCourante(form->JvRichEdit1, -1), RTF_ColonneCaret(form->JvRichEdit1) - 1);
    }
    QString dateAt(const QString &textWithCaret)
    {
        setDocument(textWithCaret);
        return DATE_SousCurseur(*form, RTF_LigneCourante(form->JvRichEdit1, -1), RTF_ColonneCaret(form->JvRichEdit1) - 1);
    }
    // A stand-in for the magic line's cutting: the words of the three lines at blanks.
    void splitAtBlanks()
    {
        // Words are split at single blanks with empty parts skipped, so a line whose surname was
        // cut out, "Madame  Marie", still gives two entries.
        form->addAction(QStringLiteral("LigneMagic_SPLIT"), [](TForm1 &f) {
            f.MAGIC_LINE.setEntries(f.Magic.line.split(u' ', Qt::SkipEmptyParts));
            f.MAGIC_CEIL.setEntries(f.Magic.ceil.split(u' ', Qt::SkipEmptyParts));
            f.MAGIC_FLOOR.setEntries(f.Magic.floor.split(u' ', Qt::SkipEmptyParts));
        });
    }
};

} // namespace

TEST_F(CurseurTest, NomSousCurseur_takesTheWordAroundTheCaretWithItsParticle)
{
    // The surname comes back with the blank that follows it, "DUPONT ", but with none at the end
    // of the line, "MARTIN". A particle before the caret is joined to it.
    const struct
    {
        const char *name;
        QString text;
        QString expected;
    } rows[] = {
        {"inside the word", S(u"Madame DU|PONT Marie"), S(u"DUPONT ")},
        {"on its first letter", S(u"Madame |DUPONT Marie"), S(u"DUPONT ")},
        {"particle before the caret", S(u"Monsieur LE |GALL Jean"), S(u"LE GALL ")},
        {"apostrophe", S(u"Madame D'AR|C Jeanne"), S(u"D'ARC ")},
        {"last word of the line", S(u"Patient : MART|IN"), S(u"MARTIN")},
        // Nothing of a word before the caret: no surname rather than the first word of the line.
        {"caret on a blank", S(u"Madame DUPONT |  Marie"), QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(nomAt(row.text), row.expected);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CurseurTest, NomSousCurseur_brokenRuleIsReportedWithItsTag)
{
    // An unbalanced parenthesis makes the surname rule an invalid pattern. The result is empty and
    // an "Erreur" dialog opens; its text starts with a tag, the routine name and the pattern,
    // separated by CRLF.
    form->EDIT_REGEXNomDEB.setText(QStringLiteral("(\\w+"));
    EXPECT_EQ(nomAt(S(u"Madame DU|PONT")), QString());
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_EQ(dialogs.shown.first().kind, QStringLiteral("Erreur"));
    EXPECT_TRUE(dialogs.shown.first().text.startsWith(QStringLiteral("4986\r\nTregex.Match\r\n(\\w+\r\n")));
}

TEST_F(CurseurTest, DateSousCurseur_takesTheNumberGroupAroundTheCaret)
{
    // With the caret in the month or the year the whole date comes back, but with it in the day
    // only the day and month, " 12/05". Every result keeps the blank in front of the date.
    const struct
    {
        const char *name;
        QString text;
        QString expected;
    } rows[] = {
        {"inside the month", S(u"né le 12/0|5/1987."), S(u" 12/05/1987")},
        {"inside the year", S(u"né le 12/05/19|87."), S(u" 12/05/1987")},
        {"inside the day", S(u"né le 1|2/05/1987."), S(u" 12/05")},
        {"dashes", S(u"né le 12-05-19|87"), S(u" 12-05-1987")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dateAt(row.text), row.expected);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(CurseurTest, InsDdn_onAWordWithoutDigitsWarnsAndEmptiesTheBox)
{
    // The preset date is cleared rather than kept when the word under the caret has no digits.
    form->DDN.setText(QStringLiteral("01/01/1950"));
    setDocument(S(u"Madame DUP|ONT née le 12/05/1987"));
    run("insDDN");
    EXPECT_FALSE(form->DDN.hasDate());
    ASSERT_EQ(dialogs.texts(), QStringList{S(u"Le mot pointé ne semble pas correpondre à une date ?")});
    EXPECT_EQ(dialogs.shown.first().kind, QStringLiteral("Avertissement"));
}

TEST_F(CurseurTest, InsDdnAndInsDate_storeTheDateWithoutTheBlankBeforeIt)
{
    // With the blank, the box would read as empty: no light, no date in the header.
    setDocument(S(u"née le 12/0|5/1987"));
    // The helper returns " 12/05/1987", as dateAt shows, but insDDN stores the date without the
    // blank, and ENTETE.DDN follows the box.
    run("insDDN");
    EXPECT_EQ(form->DDN.text(), QStringLiteral("12/05/1987"));
    EXPECT_TRUE(form->Led_DDN.isLit());
    EXPECT_EQ(form->ENTETE.DDN, QStringLiteral("12/05/1987"));
    run("InsDATE");
    EXPECT_EQ(form->DATE.text(), QStringLiteral("12/05/1987"));
}

TEST_F(CurseurTest, InsNomAndInsPrenom_takeTheSelectionOrTheWordUnderTheCaret)
{
    setDocument(S(u"Madame Le Gall Marie-Anne"));
    // Start 7, length 7 covers "Le Gall" after the 7 characters of "Madame ". The selection is
    // used instead of the caret, and the surname is stored in capitals.
    form->JvRichEdit1.select(7, 7);
    run("InsNOM");
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("LE GALL"));

    setDocument(S(u"Madame DUPONT Ma|rie"));
    // With no selection, the word under the caret is taken, with its case kept for a first name.
    // The surname set above survives setDocument and shows in the Save caption.
    run("InsPRENOM");
    EXPECT_EQ(form->COMBO_PRENOM.text(), QStringLiteral("Marie"));
    EXPECT_TRUE(form->LED_PRE.isLit());
    EXPECT_TRUE(form->btn_SAVE.text().contains(QStringLiteral("LE GALL Marie")));
}

TEST_F(CurseurTest, TraitePrenomDdn_cascade)
{
    // line and floor feed MAGIC_LINE and MAGIC_FLOOR, while prenoms and ddnList feed the
    // first-name and birth-date lists. A known first name in the line matches regardless of case
    // and takes the first floor date, or else the first ddnList entry. Without a first name, "45
    // ans" gives 2020 − 45 → 01/01/1975 from the fixed clock, ahead of a floor date, and checks
    // that word. A date in the line is used ahead of ddnList. "ANS" after a non-number leaves both
    // boxes empty, even with a date after it.
    const struct
    {
        const char *name;
        QStringList line;
        QStringList floor;
        QStringList prenoms;
        QStringList ddnList;
        QString prenom;
        QString ddn;
        bool ansChecked;
    } rows[] = {
        // The scan stops at the first name: the age after it is never read.
        {"first name ends the scan", {"Madame", "DURAND", "Marie", "45", "ANS"}, {"née", "le", "02/03/1976"},
         {"marie"}, {"01/01/1990"}, "Marie", "02/03/1976", false},
        {"first name, oldest date", {"Madame", "DURAND", "Marie", "45", "ANS"}, {}, {"Marie"}, {"01/01/1990"},
         "Marie", "01/01/1990", false},
        {"age in years", {"Madame", "DURAND", "45", "ans"}, {"née", "le", "02/03/1976"}, {}, {}, "", "01/01/1975",
         true},
        {"date in the line", {"DURAND", "Marie", "12/05/1987"}, {}, {}, {"01/01/1990"}, "", "12/05/1987", false},
        {"ans without a number", {"DURAND", "x", "ANS", "12/05/1987"}, {}, {}, {}, "", "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        form->COMBONOM.setText(QStringLiteral("DURAND"));
        // The old first name "ancien" is written before each row, so an empty expectation shows
        // that the cascade clears the box.
        form->COMBO_PRENOM.setText(QStringLiteral("ancien"));
        form->MAGIC_LINE.setEntries(row.line);
        form->MAGIC_FLOOR.setEntries(row.floor);
        form->LISTBOX_P.setEntries(row.prenoms);
        form->LISTBOX_DDN.setEntries(row.ddnList);
        run("TRAITE_Prenom_DDN");
        EXPECT_EQ(form->COMBO_PRENOM.text(), row.prenom);
        EXPECT_EQ(form->Identite.PRENOM, row.prenom);
        EXPECT_EQ(form->DDN.value(), row.ddn);
        // The age word may be in either case; its checked state is compared only for rows that
        // contain it.
        const qsizetype ans = row.line.indexOf(QStringLiteral("ans"), 0);
        const qsizetype ANS = ans >= 0 ? ans : row.line.indexOf(QStringLiteral("ANS"));
        if (ANS >= 0) {
            EXPECT_EQ(form->MAGIC_LINE.isChecked(ANS), row.ansChecked);
        }
    }
}

TEST_F(CurseurTest, TraiteDate_cityThenFileNameThenToday)
{
    // A folder named after the process id keeps runs apart; it is emptied before use and removed
    // at the end.
    const QString dir = QDir::tempPath() + QStringLiteral("/velmora_traite_date_") + QString::number(QCoreApplication::applicationPid());
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    // With no city match, the year, month and day groups of the file name turn "2021_03_04" into
    // 04/03/2021. With no date anywhere, the clock's 23/09/2020 is used.
    const struct
    {
        const char *name;
        QString text;
        QString file;
        QString date;
        bool today;
    } rows[] = {
        {"after the city", S(u"Dr X\nRENNES, le 10/12/2020\nMadame DUPONT née le 12/05/1987"), "2021_03_04 a.rtf",
         "10/12/2020", false},
        {"from the file name", S(u"Madame DUPONT née le 12/05/1987"), "2021_03_04 a.rtf", "04/03/2021", false},
        // The date is taken from its groups: not from fixed places of a name that does not begin with it.
        {"date later in the name", S(u"Madame DUPONT"), "scan 2021-03-04.rtf", "04/03/2021", false},
        {"today", S(u"Madame DUPONT"), "lettre.rtf", "23/09/2020", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row writes an empty file, rereads the folder and makes that file the current entry
        // of the list.
        QFile file(dir + u'/' + row.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        form->JvFileListBox1.setFolder(dir);
        form->JvFileListBox1.reread();
        form->JvFileListBox1.setCurrentIndex(int(form->JvFileListBox1.names().indexOf(row.file)));
        ASSERT_GE(form->JvFileListBox1.currentIndex(), 0);
        // The entry "Rennes, le" matches "RENNES, le" in the text regardless of case. DATE and its
        // indicator are reset so that each row has to set them again.
        form->ListBox_V.setEntries({QStringLiteral("Rennes, le")});
        form->DATE.clear();
        form->Led_DAT.setLit(false);
        setDocument(row.text);
        run("TRAITE_DATE");
        EXPECT_EQ(form->DATE.text(), row.date);
        EXPECT_TRUE(form->Led_DAT.isLit());
        // Removing the file leaves the folder holding only the next row's file.
        QFile::remove(dir + u'/' + row.file);
    }
    QDir(dir).removeRecursively();
}

TEST_F(CurseurTest, TraiteDate_brokenCityEntryWarnsAndTriesTheNext)
{
    // The first entry is not a valid pattern, so one error dialog shows the city and the pattern
    // built from it with "(.+)" appended. "Paris" is then tried and matches.
    form->ListBox_V.setEntries({QStringLiteral("Ren(nes"), QStringLiteral("Paris")});
    setDocument(S(u"Paris : 10/12/2020"));
    run("TRAITE_DATE");
    EXPECT_EQ(form->DATE.text(), QStringLiteral("10/12/2020"));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown.first().text.startsWith(QStringLiteral("ERR 2080 UNIT1 TRAITE_DATEExecute\r\n\r\n")));
    EXPECT_TRUE(dialogs.shown.first().text.contains(QStringLiteral("VILLE = Ren(nes\r\nMODELE = Ren(nes(.+)")));
}

TEST_F(CurseurTest, Traitement_extractsFromTheCaretLine)
{
    splitAtBlanks();
    form->LISTBOX_P.setEntries({QStringLiteral("Marie")});
    form->ListBox_V.setEntries({QStringLiteral("Brest, le")});
    setDocument(S(u"Brest, le 02/02/2020\nMadame DUR|AND Marie\nnée le 12/05/1987\nfin"));
    // A non-zero search position checks that TRAITEMENT sets it back to 0.
    form->JvRichEdit1.setSearchPosition(5);
    run("TRAITEMENT");

    EXPECT_EQ(form->JvRichEdit1.searchPosition(), 0);
    EXPECT_EQ(form->StatusBar1_Panel1.text(), QStringLiteral("1:11"));
    EXPECT_EQ(form->Magic.Row, 1);
    EXPECT_EQ(form->Magic.ceil, QStringLiteral("Brest, le 02/02/2020"));
    EXPECT_EQ(form->Magic.floor, S(u"née le 12/05/1987"));
    // The surname is cut out of the caret line, leaving two blanks. The lines around it become
    // ceil and floor, and the status bar shows the whole line.
    EXPECT_EQ(form->Magic.line, QStringLiteral("Madame  Marie"));
    EXPECT_EQ(form->StatusBar1_Panel3.text(), QStringLiteral("Madame DURAND Marie"));
    // Identite.NOM keeps the blank after the surname, while the box and ENTETE hold it trimmed.
    EXPECT_EQ(form->Identite.NOM, QStringLiteral("DURAND "));
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("DURAND"));
    EXPECT_EQ(form->COMBO_PRENOM.text(), QStringLiteral("Marie"));
    EXPECT_EQ(form->DDN.text(), QStringLiteral("12/05/1987"));
    // The date comes from the "Brest, le" line above, found through ListBox_V.
    EXPECT_EQ(form->DATE.text(), QStringLiteral("02/02/2020"));
    EXPECT_EQ(form->ENTETE.NOM, QStringLiteral("DURAND"));
    EXPECT_TRUE(form->btn_SAVE.text().contains(QStringLiteral("DURAND Marie")));
}

TEST_F(CurseurTest, CtrlClick_noticeOncePerPressAndTraitementOnlyWhileHeld)
{
    splitAtBlanks();
    setDocument(S(u"Madame DUR|AND Marie"));
    run("JvRichEdit1CtrlDown");
    run("JvRichEdit1CtrlDown"); // auto-repeat of the held key
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown.first().kind, QStringLiteral("Balloon"));
    EXPECT_EQ(dialogs.shown.first().title, QStringLiteral("TOUCHE \"CTRL\" PRESSEE !"));
    EXPECT_EQ(dialogs.shown.first().text, QStringLiteral("Veuillez cliquer n'importe ou sur le NOM du patient"));

    // After the key is released, a click does nothing. A new press shows a second balloon, and the
    // next click fills the surname from the word under the caret.
    run("JvRichEdit1KeyUp");
    run("JvRichEdit1Click");
    EXPECT_TRUE(form->COMBONOM.text().isEmpty());

    run("JvRichEdit1CtrlDown");
    run("JvRichEdit1Click");
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("DURAND"));
    EXPECT_EQ(dialogs.kinds().count(QStringLiteral("Balloon")), 2);
}

TEST_F(CurseurTest, DdnFromTypedAge)
{
    // Ages count back from 2020 to the 1st of January: 45 → 01/01/1975, and " 3 " without its
    // blanks → 01/01/2017. Text, a negative age or 2020 − 5000 leave 05/05/1955 and add an error
    // dialog that ends with what was typed. Cancelling leaves the date without any warning.
    const struct
    {
        const char *name;
        QString typed; // null: cancelled
        QString ddn;
        bool warned;
    } rows[] = {
        {"age", QStringLiteral("45"), QStringLiteral("01/01/1975"), false},
        {"blanks around", QStringLiteral(" 3 "), QStringLiteral("01/01/2017"), false},
        {"not a number", QStringLiteral("abc"), QStringLiteral("05/05/1955"), true},
        {"negative", QStringLiteral("-3"), QStringLiteral("05/05/1955"), true},
        {"no valid year", QStringLiteral("5000"), QStringLiteral("05/05/1955"), true},
        {"cancelled", QString(), QStringLiteral("05/05/1955"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Dialogs are cleared for each row, so the count covers only this row's input box and
        // warning.
        dialogs.clear();
        form->DDN.setText(QStringLiteral("05/05/1955"));
        dialogs.inputAnswers = {row.typed};
        run("Datecalculedaprslgedupatient1");
        EXPECT_EQ(form->DDN.text(), row.ddn);
        ASSERT_GE(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown.first().kind, "InputBox");
        EXPECT_EQ(dialogs.shown.first().title, S(u"Entrez l'âge du patient en années pleines"));
        EXPECT_EQ(dialogs.shown.size(), row.warned ? 2 : 1);
        if (row.warned) {
            EXPECT_TRUE(dialogs.shown.last().text.startsWith(QStringLiteral("ERREUR UNIT1#2050\r\n\r\n")));
            EXPECT_TRUE(dialogs.shown.last().text.endsWith(QStringLiteral("\r\n\r\n") + row.typed));
        }
    }
}

TEST_F(CurseurTest, DdnFromAgeInTheSelection)
{
    setDocument(S(u"patiente de 45 ans, G2P1"));
    // Start 12, length 6 selects "45 ans" after the 12 characters of "patiente de ".
    form->JvRichEdit1.select(12, 6);
    run("CalculerlaDDNdaprslge1");
    EXPECT_EQ(form->DDN.text(), QStringLiteral("01/01/1975"));

    form->JvRichEdit1.select(0, 8); // no number: unchanged
    run("CalculerlaDDNdaprslge1");
    EXPECT_EQ(form->DDN.text(), QStringLiteral("01/01/1975"));
}

TEST_F(CurseurTest, IdentityBoxCommands)
{
    form->COMBONOM.setText(QStringLiteral("DAMME"));
    form->LISTE_PARTICULES.setText(QStringLiteral("VAN"));
    // The particle goes in front of the surname with a blank between them; an empty particle
    // leaves the surname as it was.
    run("LISTE_PARTICULESSelect");
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("VAN DAMME"));
    form->LISTE_PARTICULES.setText(QString());
    run("LISTE_PARTICULESSelect");
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("VAN DAMME"));

    form->COMBO_PRENOM.setText(QStringLiteral("Jean"));
    run("InverserNometPrnom1");
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("Jean"));
    EXPECT_EQ(form->COMBO_PRENOM.text(), QStringLiteral("VAN DAMME"));

    // Double-clicking the surname box clears the surname only.
    run("COMBONOMDblClick");
    EXPECT_EQ(form->COMBONOM.text(), QString());
    EXPECT_EQ(form->COMBO_PRENOM.text(), QStringLiteral("Jean"));

    form->LISTBOX_P.setEntries({QStringLiteral("Paul"), QStringLiteral("Anne")});
    // COMBO_PRENOMDblClick takes the selected entry of LISTBOX_P, "Anne" at index 1, and lights
    // LED_PRE.
    form->LISTBOX_P.setSelected(1, true);
    run("COMBO_PRENOMDblClick");
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("Jean"));
    EXPECT_EQ(form->COMBO_PRENOM.text(), QStringLiteral("Anne"));
    EXPECT_TRUE(form->LED_PRE.isLit());
}

TEST_F(CurseurTest, LeavingTheSurnameBoxRecordsItAndMovesOn)
{
    form->COMBONOM.setText(QStringLiteral("Dupont"));
    run("COMBONOMExit");
    EXPECT_EQ(form->ENTETE.NOM, QStringLiteral("Dupont"));
    EXPECT_TRUE(form->led_NOM.isLit());
    EXPECT_EQ(form->ActiveControl.text(), QStringLiteral("COMBO_PRENOM"));
    // The new surname is learnt, with a notice; the drop-down is refilled from LISTE_NOMS at the
    // next start, so the list keeps it too.
    EXPECT_TRUE(form->COMBONOM.items().entries().contains(QStringLiteral("Dupont")));
    EXPECT_EQ(form->LISTE_NOMS.entries(), QStringList{QStringLiteral("Dupont")});
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The notice's title is the surname in capitals and its text is "NOUVEAU NOM".
    EXPECT_EQ(dialogs.shown[0].title + '|' + dialogs.shown[0].text, QStringLiteral("DUPONT|NOUVEAU NOM"));
    // Known already, letter case aside: nothing more.
    form->COMBONOM.setText(QStringLiteral("DUPONT"));
    run("COMBONOMExit");
    EXPECT_EQ(form->LISTE_NOMS.count(), 1);
    EXPECT_EQ(dialogs.shown.size(), 1);

    // Each exit or menu action moves the focus, recorded in ActiveControl, to the box named beside
    // it.
    const struct
    {
        const char *action;
        const char *next;
    } chain[] = {{"COMBO_PRENOMExit", "DDN"}, {"DDNExit", "DATE"}, {"DATEExit", "btn_SAVE"},
                 {"PointerleNOM1", "COMBONOM"}, {"itreCourt1", "COMBO_TitreCourt"}};
    for (const auto &step : chain) {
        SCOPED_TRACE(step.action);
        run(step.action);
        EXPECT_EQ(form->ActiveControl.text(), QString::fromLatin1(step.next));
    }
}

TEST_F(CurseurTest, WordListMenuActsOnTheFocusedWordListOnly)
{
    form->MAGIC_CEIL.setEntries({QStringLiteral("DURAND"), QStringLiteral("Marie")});
    form->MAGIC_CEIL.setCurrentIndex(1);
    run("Popup_MAGIC_Prenom"); // no list has the focus
    EXPECT_TRUE(form->COMBO_PRENOM.text().isEmpty());
    // Only once ActiveControl names the list does the menu take that list's current word.
    form->ActiveControl.setText(QStringLiteral("MAGIC_CEIL"));
    run("Popup_MAGIC_Prenom");
    EXPECT_EQ(form->COMBO_PRENOM.text(), QStringLiteral("Marie"));
    form->MAGIC_CEIL.setCurrentIndex(0);
    run("Popup_MAGIC_Nom");
    EXPECT_EQ(form->COMBONOM.text(), QStringLiteral("DURAND"));
}

} // namespace velmora::test
