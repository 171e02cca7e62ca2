/*
 * Drives the identity history through the form. Building scores the four identity fields, lights
 * their lamps, fills the history entry and marks the magic line's words. Saving puts the entry in
 * front of the list, and recalling copies an entry back into the fields. Entries join surname,
 * first name, birth date and letter date with bars, with the names in capitals and a missing date
 * as its blank mask.
 */
#include "extraction/identity_fixture.h"
#include "filing/historique.h"

namespace velmora::test {

namespace {

class HistoriqueTest : public IdentityTest
{
protected:
    void identity(const QString &nom, const QString &prenom, const QString &ddn, const QString &date)
    {
        form->COMBONOM.setText(nom);
        form->COMBO_PRENOM.setText(prenom);
        form->DDN.setText(ddn);
        form->DATE.setText(date);
    }
};

} // namespace

TEST_F(HistoriqueTest, Build_lightsAndScore)
{
    const struct
    {
        const char *name;
        QString nom, prenom, ddn, date;
        // Each field has a weight: surname 8, first name 4, birth date 2, letter date 1. With no
        // birth date the score is 15 - 2 = 13, and with dates only it is 2 + 1 = 3.
        int score;
    } rows[] = {
        {"all four", "DUPONT", "Marie", "12/05/1980", "23/09/2020", 15},
        {"no birth date", "DUPONT", "Marie", "", "23/09/2020", 13},
        {"no first name", "DUPONT", "", "12/05/1980", "23/09/2020", 11},
        {"surname only", "DUPONT", "", "", "", 8},
        {"dates only", "", "", "12/05/1980", "23/09/2020", 3},
        {"nothing", "", "", "", "", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        identity(row.nom, row.prenom, row.ddn, row.date);
        run("Historique_Build");
        EXPECT_EQ(form->SCORE, row.score);
        EXPECT_EQ(form->lbl_SuccessScore.text(), QString::number(row.score));
        EXPECT_EQ(form->led_NOM.isLit(), !row.nom.isEmpty());
        EXPECT_EQ(form->LED_PRE.isLit(), !row.prenom.isEmpty());
        EXPECT_EQ(form->Led_DDN.isLit(), !row.ddn.isEmpty());
        EXPECT_EQ(form->Led_DAT.isLit(), !row.date.isEmpty());
    }
}

TEST_F(HistoriqueTest, Build_withoutFirstNameLeavesTheEntryAlone)
{
    form->ComboHistorique.setText("ANCIEN");
    form->MAGIC_LINE.setEntries({"Madame", "DUPONT", "le"});
    form->Identite.NOM = "dupont";
    // Without a first name the score is still 8 + 2 + 1 = 11, but the entry keeps its earlier
    // text.
    identity("DUPONT", "", "12/05/1980", "23/09/2020");
    run("Historique_Build");
    EXPECT_EQ(form->SCORE, 11);
    EXPECT_EQ(form->ComboHistorique.text(), "ANCIEN");
    // The labels follow their fields whatever the build does.
    EXPECT_EQ(form->lbl_AgeREDAC.text(), "<0 mois");
    EXPECT_EQ(form->lbl_AGe.text(), "40,3 ans");
    // The marks are made all the same, by prefix and without regard to case.
    EXPECT_FALSE(form->MAGIC_LINE.isChecked(0));
    EXPECT_TRUE(form->MAGIC_LINE.isChecked(1));
}

TEST_F(HistoriqueTest, Build_marksTheMagicLineWords)
{
    // Marie-Anne is marked from "marie" by prefix, ignoring case, and the birth date is marked
    // despite its trailing comma; on the floor line only the date is marked.
    form->MAGIC_LINE.setEntries({"Madame", "DURAND", "Marie-Anne", "12/05/1980,"});
    form->MAGIC_FLOOR.setEntries({"le", "12/05/1980"});
    form->MAGIC_LINE.setChecked(0, true);
    form->Identite.NOM = "DURAND";
    form->Identite.PRENOM = "marie";
    form->Identite.DDN = "12/05/1980";
    run("Historique_Build");
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_TRUE(form->MAGIC_LINE.isChecked(i)) << i; // the first one stays marked
    EXPECT_FALSE(form->MAGIC_FLOOR.isChecked(0));
    EXPECT_TRUE(form->MAGIC_FLOOR.isChecked(1));
}

TEST_F(HistoriqueTest, Build_entryAndLabels)
{
    identity("Dupont", "Marie", "", "23/09/2020");
    form->COMBO_TitreCourt.setText("ECHO");
    run("Historique_Build");
    // The names come out in capitals and the empty birth date as its blank mask.
    EXPECT_EQ(form->ComboHistorique.text(), "DUPONT|MARIE|  /  /    |23/09/2020");
    EXPECT_EQ(form->lbl_AgeREDAC.text(), "<0 mois");
    EXPECT_EQ(form->btn_histo.text(), "Dernier"); // no history yet
    EXPECT_TRUE(form->btn_SAVE.text().endsWith("=> ECHO"));

    form->DATE.setText("09/08/2020"); // 45 days before the clock's date
    form->DDN.setText("23/09/1980");
    run("HistoriqueSave");
    run("Historique_Build");
    EXPECT_EQ(form->lbl_AgeREDAC.text(), "<1 mois");
    EXPECT_EQ(form->lbl_AGe.text(), "40,0 ans");
    // Once saved, the entry shows on the recall button with one field per line, and as a hint with
    // a space between fields.
    EXPECT_EQ(form->btn_histo.text(), "DUPONT\r\nMARIE\r\n  /  /    \r\n23/09/2020");
    EXPECT_EQ(form->btn_histo_Hint.text(), "DUPONT MARIE   /  /     23/09/2020");
}

TEST_F(HistoriqueTest, SaveTwiceGivesTwoEntriesNewestFirst)
{
    identity("DUPONT", "Marie", "12/05/1980", "23/09/2020");
    run("Historique_Build");
    run("HistoriqueSave");
    // Saving the same entry twice keeps both copies, and the newest stays in front.
    run("HistoriqueSave");
    identity("MARTIN", "Paul", "", "");
    run("Historique_Build");
    run("HistoriqueSave");
    EXPECT_EQ(form->ComboHistorique.items().entries(),
              QStringList({"MARTIN|PAUL|  /  /    |  /  /    ", "DUPONT|MARIE|12/05/1980|23/09/2020",
                           "DUPONT|MARIE|12/05/1980|23/09/2020"}));
}

TEST_F(HistoriqueTest, RecallRestoresEveryFieldExactly)
{
    identity("LE GALL", "Jean Pierre", "", "23/09/2020");
    run("Historique_Build");
    run("HistoriqueSave");
    identity("MARTIN", "Paul", "01/01/1950", "01/02/2020");

    form->ComboHistorique.setText(form->ComboHistorique.items().at(0));
    run("ComboHistoriqueClick");
    EXPECT_EQ(form->COMBONOM.text(), "LE GALL");
    EXPECT_EQ(form->COMBO_PRENOM.text(), "JEAN PIERRE");
    // The blank mask in the entry restores an empty birth date with its lamp off.
    EXPECT_FALSE(form->DDN.hasDate());
    EXPECT_FALSE(form->Led_DDN.isLit());
    EXPECT_EQ(form->DATE.text(), "23/09/2020");
    // After a recall the combo shows each field in quotes, in the form splitHistoryEntry reads
    // back.
    EXPECT_EQ(form->ComboHistorique.text(), "\"LE GALL\"|\"JEAN PIERRE\"|\"  /  /    \"|\"23/09/2020\"");
    EXPECT_EQ(form->ENTETE.PRENOM, "JEAN PIERRE");
    EXPECT_TRUE(form->btn_SAVE.text().contains("LE GALL JEAN PIERRE"));

    identity("MARTIN", "Paul", "01/01/1950", "01/02/2020");
    // The history button recalls the newest entry over the later identity, as the combo does.
    run("btn_HistoClick");
    EXPECT_EQ(form->COMBONOM.text(), "LE GALL");
    EXPECT_EQ(form->DATE.text(), "23/09/2020");
}

TEST_F(HistoriqueTest, RecallOfAnEmptyLineOrAnEmptyHistoryChangesNothing)
{
    identity("MARTIN", "Paul", "01/01/1950", "01/02/2020");
    // With no entry chosen and nothing saved, both recall commands leave the fields as they were.
    run("ComboHistoriqueClick");
    run("btn_HistoClick");
    EXPECT_EQ(form->COMBONOM.text(), "MARTIN");
    EXPECT_EQ(form->DDN.text(), "01/01/1950");
}

TEST(HistoryEntry, SplitKeepsBlanksAndQuotes)
{
    // Quotes are removed, a doubled quote stands for one, blanks inside quotes are kept, and a
    // trailing bar gives an empty last field.
    EXPECT_EQ(splitHistoryEntry("\"A B\"|\" C\"|\"x\"\"y\"|"), QStringList({"A B", " C", "x\"y", ""}));
    EXPECT_EQ(splitHistoryEntry("A|B"), QStringList({"A", "B"}));
}

} // namespace velmora::test
