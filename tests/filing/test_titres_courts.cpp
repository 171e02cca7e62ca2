/*
 * Tests the short-title table, whose rows take the form TITLE=SHORT. Lookup ignores case and takes
 * the first matching row. The save button adds a row, completes one, or replaces one after
 * confirmation, and puts a new short title into the sorted short-title list. The tests also cover
 * the case rules of the exclusion list and the organise and sort commands. SetUp seeds three short
 * titles and two rows that differ only in the case of their title.
 */
#include "extraction/identity_fixture.h"
#include "filing/titres_courts.h"

namespace velmora::test {

namespace {

class TitresCourtsTest : public IdentityTest
{
protected:
    void SetUp() override
    {
        form->COMBO_TitreCourt.items().setEntries({"ECHO", "MAMMO", "RADIO"});
        form->VALEUR_TITRES_COURTS.setEntries({"ECHOGRAPHIE PELVIENNE=ECHO", "Echographie pelvienne=AUTRE"});
    }
    // teach fills the title and short-title boxes and runs the save button's action, the same path
    // as the user's click.
    void teach(const QString &titre, const QString &court)
    {
        form->ComboTITRE.setText(titre);
        form->COMBO_TitreCourt.setText(court);
        run("btn_SaveTitreCourt");
    }
};

} // namespace

TEST_F(TitresCourtsTest, LookupIgnoresCaseAndTakesTheFirstRow)
{
    // The first row wins, so the lowercase query gets ECHO rather than AUTRE; an unknown title
    // gives an empty string.
    EXPECT_EQ(titreCourtPour(*form, "echographie PELVIENNE"), "ECHO");
    EXPECT_EQ(titreCourtPour(*form, "SCANNER"), "");
}

TEST_F(TitresCourtsTest, TeachingANewTitleThenAskingToReplaceIt)
{
    // A new title is appended in capitals, and MAMMO, already listed, leaves the list unchanged. A
    // single balloon reports the addition, and the button colour is checked against a fixed value.
    teach("MAMMOGRAPHIE BILATERALE", "MAMMO");
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.entries().last(), "MAMMOGRAPHIE BILATERALE=MAMMO");
    EXPECT_EQ(form->COMBO_TitreCourt.items().entries(), QStringList({"ECHO", "MAMMO", "RADIO"}));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, "Balloon");
    EXPECT_EQ(dialogs.shown[0].title, "TITRE COURT : MAMMO"); // tray titles are in capitals
    EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf16(u"ajouté"));
    EXPECT_EQ(form->componentAs<SizeValue>("btn_SaveTitreCourt.Color")->value(), 8421504);

    dialogs.clear();
    // The same title in another case asks before replacing, and with no answer queued the
    // replacement does not happen.
    teach("mammographie bilaterale", "MAMMO"); // cancelled
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, "Confirmer");
    EXPECT_EQ(dialogs.shown[0].text, "Remplacer le titre court : MAMMO\r\n\r\nPar : MAMMO");

    dialogs.clear();
    dialogs.confirmAnswers = {true};
    // After confirming, the row is replaced rather than added: 2 seeds plus 1 gives 3 rows, and a
    // second balloon reports the replacement.
    teach("Mammographie Bilaterale", "MAMMO G");
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.entries().last(), "MAMMOGRAPHIE BILATERALE=MAMMO G");
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.count(), 3);
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].title, "TITRE COURT : MAMMO G");
    EXPECT_EQ(dialogs.shown[1].text, QString::fromUtf16(u"Remplacé"));
}

TEST_F(TitresCourtsTest, NewShortTitleJoinsTheListInItsPlace)
{
    teach("ECHOGRAPHIE PELVIENNE 2", "ECHO PELV");
    // The list is sorted, so "ECHO PELV" lands after "ECHO" and before "MAMMO".
    EXPECT_EQ(form->COMBO_TitreCourt.items().entries(), QStringList({"ECHO", "ECHO PELV", "MAMMO", "RADIO"}));
    EXPECT_EQ(dialogs.texts().first(), QString::fromUtf16(u"\"ECHO PELV\" ajouté à la liste"));
}

TEST_F(TitresCourtsTest, RowWithoutShortTitleIsCompleted)
{
    form->VALEUR_TITRES_COURTS.setEntries({"BILAN SANGUIN="});
    teach("bilan sanguin", "BIO");
    // The row takes the title as it stands in the title box.
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.entries(), QStringList{"bilan sanguin=BIO"});
    // Completing an empty row needs no confirmation.
    EXPECT_EQ(dialogs.kinds().count("Confirmer"), 0);
}

TEST_F(TitresCourtsTest, EmptyShortTitleIsNotTaught)
{
    // An empty short title only raises a warning, and the table keeps its 2 rows.
    teach("SCANNER", "");
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.count(), 2);
    EXPECT_EQ(dialogs.kinds(), QStringList{"Avertissement"});
}

TEST_F(TitresCourtsTest, ExclusionIgnoresCaseWhenAddingButNotAtLoad)
{
    form->LISTE_TIT_EXCLUSION.setEntries({"Bio"});
    form->COMBO_TitreCourt.setText("BIO");
    dialogs.inputAnswers = {"BIO"};
    run("ExclurecetitredelasauvegardeHPRIMPDFseul1");
    // Adding refuses "BIO" because "Bio" is already there, ignoring case. The check afterwards
    // matches case exactly, so "BIO" is not excluded while "Bio" is.
    EXPECT_EQ(form->LISTE_TIT_EXCLUSION.entries(), QStringList{"Bio"});
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].title, "Ajouter ce Titre court à la liste des exclusions HPR ?");
    EXPECT_EQ(dialogs.shown[0].text, "Exclure :");
    EXPECT_EQ(dialogs.shown[1].text, QString::fromUtf16(u"\"BIO\" est déjà dans la liste"));
    EXPECT_FALSE(titreCourtExclu(*form, "BIO"));
    EXPECT_TRUE(titreCourtExclu(*form, "Bio"));
    EXPECT_TRUE(form->LED_HPR.isLit());

    dialogs.inputAnswers = {"LABO"};
    run("ExclurecetitredelasauvegardeHPRIMPDFseul1");
    // A new value is appended after the existing ones.
    EXPECT_EQ(form->LISTE_TIT_EXCLUSION.entries(), QStringList({"Bio", "LABO"}));
}

TEST_F(TitresCourtsTest, OrganiseAndSortCommands)
{
    form->COMBO_TitreCourt.items().setSorted(false);
    // The list is unsorted, has padded entries and has two entries that differ only in case.
    form->COMBO_TitreCourt.items().setEntries({" RADIO", "echo", "ECHO", "MAMMO "});
    form->COMBO_TitreCourt.setText("ECHO");
    run("Organiser1");
    // Organising leaves 3 of the 4 entries and keeps the current text.
    EXPECT_EQ(form->COMBO_TitreCourt.items().count(), 3);
    EXPECT_EQ(form->COMBO_TitreCourt.text(), "ECHO");

    form->VALEUR_TITRES_COURTS.setEntries({"B=ZZ", "A=MM", "C=AA"});
    run("rierTitreCourts1");
    // Rows are sorted by their short title (AA, MM, ZZ), not by their title.
    EXPECT_EQ(form->VALEUR_TITRES_COURTS.entries(), QStringList({"C=AA", "A=MM", "B=ZZ"}));
}

} // namespace velmora::test
