// Every indicator of the identity follows its field at once, whoever changes it: lights, score,
// age labels, the save button's caption, the last-patient button, the failed checks.
#include "extraction/identity_fixture.h"
#include "filing/controles.h"
#include "filing/historique.h"

namespace velmora::test {

using IndicateursTest = IdentityTest;

// Edits accumulate across the steps because the form is never reset, so each row lists all four
// lights as they stand after that row's edit. The last row uses the RAZ action rather than a field
// edit and expects every light off.
TEST_F(IndicateursTest, lightsAndScoreFollowEachFieldWithNoBuild)
{
    // The four booleans are the expected lights for surname, first name, birth date and letter
    // date, in that order.
    const struct
    {
        const char *name;
        std::function<void(TForm1 &)> change;
        bool nom, prenom, ddn, date;
    } steps[] = {
        {"surname typed", [](TForm1 &f) { f.COMBONOM.setText("DUPONT"); }, true, false, false, false},
        {"first name typed", [](TForm1 &f) { f.COMBO_PRENOM.setText("Marie"); }, true, true, false, false},
        {"birth date typed", [](TForm1 &f) { f.DDN.setText("12/05/1980"); }, true, true, true, false},
        {"letter date typed", [](TForm1 &f) { f.DATE.setText("23/09/2020"); }, true, true, true, true},
        {"birth date emptied", [](TForm1 &f) { f.DDN.clear(); }, true, true, false, true},
        {"all emptied", [](TForm1 &f) { f.runAction("RAZ"); }, false, false, false, false},
    };
    for (const auto &step : steps) {
        // SCOPED_TRACE tags any failure with the step name, so a broken row can be found without
        // counting iterations.
        SCOPED_TRACE(step.name);
        step.change(*form);
        EXPECT_EQ(form->led_NOM.isLit(), step.nom);
        EXPECT_EQ(form->LED_PRE.isLit(), step.prenom);
        EXPECT_EQ(form->Led_DDN.isLit(), step.ddn);
        EXPECT_EQ(form->Led_DAT.isLit(), step.date);
        // The score weights the lights 8, 4, 2 and 1, and the booleans promote to 0 or 1. After
        // "birth date emptied" it is 8 + 4 + 0 + 1 = 13.
        const int score = 8 * step.nom + 4 * step.prenom + 2 * step.ddn + step.date;
        EXPECT_EQ(form->SCORE, score);
        // The label must show the same number as SCORE, written as decimal text.
        EXPECT_EQ(form->lbl_SuccessScore.text(), QString::number(score));
    }
}

// A guess fills its box but must not light it, and the score counts only lit fields. Only the
// typed surname scores here, which gives 8.
TEST_F(IndicateursTest, aGuessIsShownUnlitUntilTheUserWritesTheField)
{
    form->COMBONOM.setText("DUPONT");
    form->identity.guess(IdentityState::Prenom, "Christine");
    form->identity.guess(IdentityState::Date, "05/03/2020");
    EXPECT_EQ(form->COMBO_PRENOM.text(), "Christine");
    EXPECT_FALSE(form->LED_PRE.isLit());
    EXPECT_FALSE(form->Led_DAT.isLit());
    EXPECT_EQ(form->SCORE, 8);
    // A guess already shown, guessed again, stays unlit; the user's value lights it.
    form->identity.guess(IdentityState::Prenom, "Christine");
    EXPECT_FALSE(form->LED_PRE.isLit());
    form->COMBO_PRENOM.setText("Houda");
    EXPECT_TRUE(form->LED_PRE.isLit());
    form->DATE.setText("06/03/2020");
    EXPECT_TRUE(form->Led_DAT.isLit());
    // 13 = 8 for the surname, 4 for the typed first name and 1 for the typed date; the birth date
    // was never given, so its 2 is missing.
    EXPECT_EQ(form->SCORE, 13);
}

TEST_F(IndicateursTest, labelsCaptionAndLastPatientFollowTheirModels)
{
    form->COMBONOM.setText("DUPONT");
    form->COMBO_PRENOM.setText("Marie");
    form->COMBO_TitreCourt.setText("ECHO");
    form->DDN.setText("23/09/1980");
    // The birth date is exactly forty years before the clock's date, which gives "40,0" with a
    // comma as the decimal mark.
    EXPECT_EQ(form->lbl_AGe.text(), "40,0 ans");
    // The caption joins surname and first name, the age label and the short title after "=>", on
    // lines separated by CR LF.
    EXPECT_EQ(form->btn_SAVE.text(), "Enregistrer pour :\r\nDUPONT Marie\r\n40,0 ans => ECHO");
    EXPECT_TRUE(form->btn_SAVE_Bold.value());
    form->DATE.setText("09/08/2020"); // 45 days before the clock's date
    // A letter younger than a month is labelled "<1 mois" rather than with a number.
    EXPECT_EQ(form->lbl_AgeREDAC.text(), "<1 mois");
    form->DATE.clear();
    EXPECT_TRUE(form->lbl_AgeREDAC.text().isEmpty()) << "no age of another letter";

    // While a letter loads, the caption says so; then it names the patient again.
    {
        // IdentityBusy holds the identity busy for this scope only. While it lives, the caption
        // shows the loading text without bold, and leaving the scope must restore the patient
        // caption.
        const IdentityBusy busy(form->identity);
        EXPECT_EQ(form->btn_SAVE.text(), "Préparation, mise en forme, extraction, patientez ...");
        EXPECT_FALSE(form->btn_SAVE_Bold.value());
    }
    EXPECT_TRUE(form->btn_SAVE.text().startsWith("Enregistrer pour :\r\nDUPONT Marie"));

    // The last patient is the one just filed.
    run("Historique_Build");
    run("HistoriqueSave");
    // The button stacks surname, first name in capitals, birth date and a blank date pattern, one
    // per CR LF line.
    EXPECT_EQ(form->btn_histo.text(), "DUPONT\r\nMARIE\r\n23/09/1980\r\n  /  /    ");
    form->COMBONOM.setText("MARTIN");
    run("Historique_Build");
    run("HistoriqueSave");
    EXPECT_TRUE(form->btn_histo.text().startsWith("MARTIN\r\n"));
    // The hint repeats the same four values on one line, separated by spaces.
    EXPECT_EQ(form->btn_histo_Hint.text(), "MARTIN MARIE 23/09/1980   /  /    ");
}

TEST_F(IndicateursTest, failedChecksFollowTheFieldsAndTheOption)
{
    form->Magic.line = "Madame DUPONT Marie, née le 12/05/1980";
    form->COMBONOM.setText("DUPONT");
    form->COMBO_PRENOM.setText("Marie");
    form->DATE.setText("23/09/2020");
    // A birth date equal to the letter date is the failed check expected in the label.
    form->DDN.setText("23/09/2020");
    EXPECT_EQ(form->lbl_Controles.text(), controle::DdnEgaleDate);
    EXPECT_FALSE(controlesPasses(*form));
    form->DDN.setText("12/05/1980");
    // Correcting the field clears the label at once, with no separate run of the checks.
    EXPECT_TRUE(form->lbl_Controles.text().isEmpty());
    EXPECT_TRUE(controlesPasses(*form));

    form->DDN.setText("23/09/2020");
    // Unchecking the option hides the failure and makes the checks pass, although the birth date
    // is still wrong; checking it again brings the failure back.
    form->chk_ControlesIdentite.setChecked(false);
    EXPECT_TRUE(form->lbl_Controles.text().isEmpty());
    EXPECT_TRUE(controlesPasses(*form));
    form->chk_ControlesIdentite.setChecked(true);
    EXPECT_EQ(form->lbl_Controles.text(), controle::DdnEgaleDate);
}

} // namespace velmora::test
