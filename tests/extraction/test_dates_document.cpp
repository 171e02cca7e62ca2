/*
 * Checks the date actions of TForm1: DATES_TRIER ordering the two date lists and the captions
 * built from them, and turning a date in words into jj/mm/aaaa. It also covers clicking a list to
 * walk through its date's occurrences, filling the DDN and DATE boxes from lists, menus and
 * buttons, and what those boxes update when set. DatesTest adds nothing to IdentityTest.
 */
#include "extraction/dates_document.h"
#include "extraction/identity_fixture.h"

namespace velmora::test {

namespace {

class DatesTest : public IdentityTest
{
};

} // namespace

TEST_F(DatesTest, Trier_sortsBothListsAndShowsTheEnds)
{
    // LISTBOX_DDN ends oldest first and ListBox_DATE newest first, ordered by year, then month,
    // then day, with empty entries left at the end. btn_DDN shows the oldest date and btn_DATE the
    // newest, and "jj/mm/aaaa" is shown when there is none.
    const struct
    {
        const char *name;
        QStringList found;
        QStringList oldestFirst;
        QStringList newestFirst;
        QString btnDdn;
        QString btnDate;
    } rows[] = {
        {"file name without date", {"10/12/2020", "12/05/1987", ""}, {"12/05/1987", "10/12/2020", ""},
         {"10/12/2020", "12/05/1987", ""}, "12/05/1987", "10/12/2020"},
        {"same day twice", {"12/05/1987", "01/02/2003", "12/05/1987"}, {"12/05/1987", "12/05/1987", "01/02/2003"},
         {"01/02/2003", "12/05/1987", "12/05/1987"}, "12/05/1987", "01/02/2003"},
        {"year decides before month and day", {"31/12/1999", "01/01/2000", "15/06/1999"},
         {"15/06/1999", "31/12/1999", "01/01/2000"}, {"01/01/2000", "31/12/1999", "15/06/1999"}, "15/06/1999",
         "01/01/2000"},
        // A short date among the long ones is kept after them instead of being written over.
        {"short date in the middle", {"10/12/2020", "1/5/1987", "12/05/1987", ""},
         {"12/05/1987", "10/12/2020", "1/5/1987", ""}, {"10/12/2020", "12/05/1987", "1/5/1987", ""}, "12/05/1987",
         "10/12/2020"},
        {"no date at all", {""}, {""}, {""}, "jj/mm/aaaa", "jj/mm/aaaa"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Both lists get the same entries, because DATES_TRIER orders each one in its own
        // direction.
        form->LISTBOX_DDN.setEntries(row.found);
        form->ListBox_DATE.setEntries(row.found);
        run("DATES_TRIER");
        EXPECT_EQ(form->LISTBOX_DDN.entries(), row.oldestFirst);
        EXPECT_EQ(form->ListBox_DATE.entries(), row.newestFirst);
        EXPECT_EQ(form->btn_DDN.text(), row.btnDdn);
        EXPECT_EQ(form->btn_DATE.text(), row.btnDate);
    }
}

TEST_F(DatesTest, Trier_menuCaptionsShowTheDates)
{
    form->LISTBOX_DDN.setEntries({"10/12/2020", "12/05/1987"});
    form->ListBox_DATE.setEntries(form->LISTBOX_DDN.entries());
    run("DATES_TRIER");
    // The captions show the fixed clock's date and the newest and oldest dates of the sorted
    // lists.
    EXPECT_EQ(form->mnu_ddj.text(), "Date du jour : 23/09/2020");
    EXPECT_EQ(form->mnu_drec.text(), QString::fromUtf16(u"Date + récente : 10/12/2020"));
    EXPECT_EQ(form->mnu_DDN.text(), "Date + ancienne : 12/05/1987");
}

TEST_F(DatesTest, Convert_replacesEveryWholeWordOccurrenceOfTheFirstDateInWords)
{
    // Only the first date in words, "3 mars 2021", is converted. Its copy in capitals is replaced
    // too, but the later "4 avril 2021" is not.
    setDocument(QString::fromUtf16(u"Rennes, le 3 mars 2021\nvue le 3 MARS 2021 et le 4 avril 2021"));
    run("DATES_CONVERT");
    EXPECT_EQ(form->JvRichEdit1.text(), "Rennes, le 03/03/2021\nvue le 03/03/2021 et le 4 avril 2021");
}

TEST_F(DatesTest, ConvertSelection_convertsOnlyADateInWords)
{
    setDocument("le 3 mars 2021 et le 4 avril 2021");
    // Start 3, length 11 selects "3 mars 2021". The later selection "le" holds no date, so the
    // text stays as it was.
    form->JvRichEdit1.select(3, 11);
    run("ConvertirlaDateenjjmmaaaa1");
    EXPECT_EQ(form->JvRichEdit1.text(), "le 03/03/2021 et le 4 avril 2021");
    form->JvRichEdit1.select(0, 2);
    run("ConvertirlaDateenjjmmaaaa1");
    EXPECT_EQ(form->JvRichEdit1.text(), "le 03/03/2021 et le 4 avril 2021");
}

TEST_F(DatesTest, ListClicks_walkThroughTheOccurrences)
{
    setDocument("née le 12/05/1987.\nMadame X, 12/05/1987");
    form->JvRichEdit1.setCaret(3);
    form->LISTBOX_DDN.setEntries({"12/05/1987"});
    run("LISTBOX_DDNClick"); // no current entry: nothing
    EXPECT_FALSE(form->JvRichEdit1.hasSelection());

    form->LISTBOX_DDN.setCurrentIndex(0);
    // "née le " is 7 characters. The first line is 18 characters with its full stop, so the second
    // line starts at 19, and "Madame X, " puts the second date at 29.
    const qsizetype first = 7;
    const qsizetype second = 29;
    run("LISTBOX_DDNClick");
    EXPECT_EQ(form->JvRichEdit1.selectionStart(), first);
    run("LISTBOX_DDNClick");
    EXPECT_EQ(form->JvRichEdit1.selectionStart(), second);
    run("LISTBOX_DDNClick"); // nothing further: the selection stays
    EXPECT_EQ(form->JvRichEdit1.selectionStart(), second);
    EXPECT_EQ(form->JvRichEdit1.selectedText(), "12/05/1987");
    // After a failed attempt, the walk starts again from the top.
    run("LISTBOX_DDNClick");
    EXPECT_EQ(form->JvRichEdit1.selectionStart(), first);
}

TEST_F(DatesTest, PointeDdn_selectsTheOldestDateFromTheStart)
{
    setDocument("x 01/01/2000 y 12/05/1987 z 12/05/1987");
    form->LISTBOX_DDN.setEntries({"12/05/1987", "01/01/2000"});
    // Although the search position is 20, the first entry of LISTBOX_DDN is searched from the
    // start of the text. "x 01/01/2000 y " is 15 characters, and the selection spans the 10
    // characters of the date.
    form->JvRichEdit1.setSearchPosition(20);
    run("DATE_PointeDDN");
    EXPECT_EQ(form->JvRichEdit1.selectionStart(), 15);
    EXPECT_EQ(form->JvRichEdit1.selectionLength(), 10);
}

TEST_F(DatesTest, DoubleClicksAndListMenuFillTheDateBoxes)
{
    form->LISTBOX_DDN.setEntries({"12/05/1987", "01/01/2000"});
    form->ListBox_DATE.setEntries({"01/01/2000", "12/05/1987"});
    form->LISTBOX_P.setEntries({"Marie"});

    for (const char *action : {"ListBox_VDblClick", "LISTBOX_DDNDblClick", "mnu_DDN", "DATE2", "LISTBOX_PDblClick"}) {
        SCOPED_TRACE(action);
        run(action); // no current entry: nothing changes
        EXPECT_FALSE(form->DDN.hasDate());
        EXPECT_FALSE(form->DATE.hasDate());
        EXPECT_TRUE(form->COMBO_PRENOM.text().isEmpty());
    }

    form->ListBox_DATE.setCurrentIndex(0);
    // ListBox_CIVDblClick fills DATE from the current entry of ListBox_DATE, and DATE2 fills it
    // from the current entry of LISTBOX_DDN.
    run("ListBox_CIVDblClick");
    EXPECT_EQ(form->DATE.text(), "01/01/2000");
    form->LISTBOX_DDN.setCurrentIndex(1);
    run("LISTBOX_DDNDblClick");
    EXPECT_EQ(form->DDN.text(), "01/01/2000");
    form->LISTBOX_DDN.setCurrentIndex(0);
    run("DATE2");
    EXPECT_EQ(form->DATE.text(), "12/05/1987");
    form->LISTBOX_P.setCurrentIndex(0);
    run("LISTBOX_PDblClick");
    EXPECT_EQ(form->COMBO_PRENOM.text(), "Marie");
    EXPECT_TRUE(form->btn_SAVE.text().contains("Marie"));
}

TEST_F(DatesTest, ButtonMenus)
{
    // Btn_NOW and mnu_ddj put the clock's date in DATE, while Datedujour1 puts it in DDN. With
    // both lists empty, mnu_drec and Datelaplusancienne1 give the same warning, and mnu_dsys warns
    // about the file name.
    const struct
    {
        const char *action;
        QString ddn;
        QString date;
        QString warning;
    } rows[] = {
        {"Btn_NOW", "", "23/09/2020", ""},
        {"mnu_ddj", "", "23/09/2020", ""},
        {"Datedujour1", "23/09/2020", "", ""},
        {"mnu_drec", "", "", QString::fromUtf16(u"Pas de date récente disponible")},
        {"Datelaplusancienne1", "", "", QString::fromUtf16(u"Pas de date récente disponible")},
        {"mnu_dsys", "", "", "Pas de date dans le nom du fichier"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.action);
        dialogs.clear();
        form->DDN.clear();
        form->DATE.clear();
        run(row.action);
        EXPECT_EQ(form->DDN.value(), row.ddn);
        EXPECT_EQ(form->DATE.value(), row.date);
        EXPECT_EQ(dialogs.texts(), row.warning.isEmpty() ? QStringList() : QStringList{row.warning});
    }

    form->LISTBOX_DDN.setEntries({"12/05/1987"});
    form->ListBox_DATE.setEntries({"10/12/2020"});
    // With one entry in each list, mnu_drec puts the newest date in DATE and Datelaplusancienne1
    // puts the oldest in DDN.
    run("mnu_drec");
    run("Datelaplusancienne1");
    EXPECT_EQ(form->DATE.text(), "10/12/2020");
    EXPECT_EQ(form->DDN.text(), "12/05/1987");
    run("BTN_DDNraz");
    EXPECT_FALSE(form->DDN.hasDate());
}

TEST_F(DatesTest, MagicWordMenuTakesADateOutOfTheFocusedWord)
{
    form->MAGIC_FLOOR.setEntries({"(12/05/1987)", "le"});
    form->MAGIC_FLOOR.setCurrentIndex(0);
    form->ActiveControl.setText("MAGIC_FLOOR");
    // Both actions take the date out of the parentheses of the focused word; a word without a date
    // clears DDN.
    run("Popup_MAGIC_DDN");
    run("Popup_MAGIC_Date");
    EXPECT_EQ(form->DDN.text(), "12/05/1987");
    EXPECT_EQ(form->DATE.text(), "12/05/1987");

    form->MAGIC_FLOOR.setCurrentIndex(1);
    run("Popup_MAGIC_DDN");
    EXPECT_FALSE(form->DDN.hasDate());
}

TEST_F(DatesTest, DateBoxesLightTheirIndicatorAndFillTheHeader)
{
    form->DDN.setText("23/09/1980");
    EXPECT_TRUE(form->Led_DDN.isLit());
    EXPECT_EQ(form->ENTETE.DDN, "23/09/1980");
    // From 23/09/1980 to the clock's 23/09/2020 is exactly 40 years, shown with one decimal and a
    // comma.
    EXPECT_EQ(form->lbl_AGe.text(), "40,0 ans");
    form->DDN.clear();
    EXPECT_FALSE(form->Led_DDN.isLit());
    EXPECT_EQ(form->ENTETE.DDN, "");
    EXPECT_EQ(form->lbl_AGe.text(), "Age"); // its caption when there is no birth date

    form->DATE.setText("10/12/2020");
    EXPECT_TRUE(form->Led_DAT.isLit());
    EXPECT_EQ(form->ENTETE.DATE, "10/12/2020");
    form->DATE.clear();
    EXPECT_FALSE(form->Led_DAT.isLit());
    EXPECT_EQ(form->ENTETE.DATE, "");
}

} // namespace velmora::test
