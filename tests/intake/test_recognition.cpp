// The document step's recognition: pre-treatment, title, magic line search and analysis.
#include "app/settings.h"
#include "form/unit1.h"
#include "extraction/analyse.h"
#include "extraction/lignemagique.h"
#include "intake/chargement.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class RecognitionTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock{QDateTime(QDate(2021, 3, 10), QTime(9, 0))};
    TForm1 form{dialogs, shell, clock};

    // Both the rich edit and the HPRIM memo get the same text, so steps that read either one see
    // the same letter.
    void setDocument(const QString &text)
    {
        form.JvRichEdit1.setText(text);
        form.Memo_HPRIM.setText(text);
    }
    static QString rtf(const QString &body)
    {
        QString escaped;
        for (const QChar c : body) {
            if (c == u'\n')
                escaped += QStringLiteral("\\par\n");
            else if (c.unicode() > 127)
                escaped += QStringLiteral("\\u%1?").arg(c.unicode());
            else
                escaped += c;
        }
        return QStringLiteral("{\\rtf1\\ansi ") + escaped + u'}';
    }
};

} // namespace

// Each row runs PRE_TRAITEMENT on a fresh document. Parentheses become spaces and the space before
// a colon goes; day, month name and year become dd/mm/yyyy with a two-digit day, whatever the
// month's case; 1er reads as the first; the Unicode minus sign becomes a hyphen.
TEST_F(RecognitionTest, preTreatmentNormalisesParenthesesColonsAndDatesInWords)
{
    struct Row
    {
        const char *name;
        QString before;
        QString after;
    };
    const Row rows[] = {
        {"parenthesesAndColon", "Dr (Jean) DUPONT :", "Dr  Jean  DUPONT:"},
        {"datesInWords", "le 12 mars 2020 et le 1 avril 2021", "le 12/03/2020 et le 01/04/2021"},
        {"sameDateTwice", "12 mars 2020, revu le 12 MARS 2020", "12/03/2020, revu le 12/03/2020"},
        {"minusSign", "J\u22123", "J-3"},
        {"firstOfTheMonth", "le 1er mars 2020", "le 01/03/2020"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setDocument(row.before);
        PRE_TRAITEMENT(form);
        EXPECT_EQ(form.JvRichEdit1.text(), row.after);
    }
}

// The shown title is the letter's own text matched by the last list entry that matches, even a
// shorter one listed later. The second row shows brackets, parentheses and plus matching other
// characters and the case of the letter kept. ComboTITRE_Found is true exactly when a title is
// shown, and valid entries raise no dialog.
TEST_F(RecognitionTest, titleIsTheMatchOfTheLastEntryFound)
{
    struct Row
    {
        const char *name;
        QStringList titles;
        QString letter;
        QString title;
    };
    const Row rows[] = {
        {"laterShorterEntryWins", {"ECHOGRAPHIE OBSTETRICALE", "ECHOGRAPHIE"}, "x\nECHOGRAPHIE OBSTETRICALE\n",
         "ECHOGRAPHIE"},
        {"bracketsAndPlusStandForAnyCharacter", {"COMPTE RENDU (CR) + BILAN"}, "Compte rendu [CR] - bilan",
         "Compte rendu [CR] - bilan"},
        {"noTitle", {"IRM"}, "Rien ici", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        form.LISTE_TITRES.setEntries(row.titles);
        setDocument(row.letter);
        ChercheTITRE(form);
        EXPECT_EQ(form.ComboTITRE.text(), row.title);
        EXPECT_EQ(form.ComboTITRE_Found.value(), !row.title.isEmpty());
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(RecognitionTest, invalidTitleIsReportedOnceAndOthersStillMatch)
{
    // ECHO[ does not compile. It gives a single error dialog whose text ends with the entry as
    // both TITRE and MODELE, and IRM, listed before it, is still the title found.
    form.LISTE_TITRES.setEntries({"IRM", "ECHO[", "SCANNER"});
    setDocument("IRM\nligne deux\nligne trois");
    ChercheTITRE(form);
    EXPECT_EQ(form.ComboTITRE.text(), QStringLiteral("IRM"));
    ASSERT_EQ(dialogs.kinds(), QStringList{"Erreur"});
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("UNIT1:1770:TForm1.ChargeFichier(Filename: string)\r\n\r\n"));
    EXPECT_TRUE(dialogs.shown[0].text.endsWith("\r\nTITRE=ECHO[\r\nMODELE=ECHO["));
}

TEST_F(RecognitionTest, shortTitleExclusionDistinguishesLetterCase)
{
    form.LISTE_TITRES.setEntries({"BILAN BIOLOGIQUE"});
    // The short title is found by a key that differs from the title only in case, so key lookup
    // ignores case. The exclusion Bio leaves LED_HPR lit, while BIO, the exact short title, turns
    // it off.
    form.VALEUR_TITRES_COURTS.setEntries({"bilan biologique=BIO"});
    setDocument("BILAN BIOLOGIQUE");
    form.LISTE_TIT_EXCLUSION.setEntries({"Bio"});
    ChercheTITRE(form);
    EXPECT_EQ(form.COMBO_TitreCourt.text(), QStringLiteral("BIO"));
    EXPECT_TRUE(form.LED_HPR.isLit());
    form.LISTE_TIT_EXCLUSION.setEntries({"BIO"});
    ChercheTITRE(form);
    EXPECT_FALSE(form.LED_HPR.isLit());
}

TEST_F(RecognitionTest, magicLineExampleS3ThenS1)
{
    // The city line is the ceiling (Row 0), the identity line is Row 1 and the next line is the
    // floor. The search itself fills the birth date and first name and splits the line into words
    // on spaces. The one highlight starts at 24: 23 characters of the city line plus its newline.
    setDocument("Ploemeur, le 12/04/2020\nMadame DURAND Marie née le 12/05/1987\nSuite du courrier ici");
    form.ListBox_CIV.setEntries({"Madame"});
    form.LISTBOX_P.setEntries({"Marie"});
    LigneMagic_CHERCHE(form);
    EXPECT_EQ(form.Magic.line, QStringLiteral("Madame DURAND Marie née le 12/05/1987"));
    EXPECT_EQ(form.Magic.ceil, QStringLiteral("Ploemeur, le 12/04/2020"));
    EXPECT_EQ(form.Magic.floor, QStringLiteral("Suite du courrier ici"));
    EXPECT_EQ(form.Magic.Row, 1);
    EXPECT_EQ(form.DDN.text(), QStringLiteral("12/05/1987"));
    EXPECT_EQ(form.COMBO_PRENOM.text(), QStringLiteral("Marie"));
    EXPECT_EQ(form.MAGIC_LINE.entries(),
              (QStringList{"Madame", "DURAND", "Marie", "née", "le", "12/05/1987"}));
    ASSERT_EQ(form.JvRichEdit1.highlights().size(), 1);
    EXPECT_EQ(form.JvRichEdit1.highlights()[0].start, 24);
    EXPECT_EQ(form.JvRichEdit1.highlights()[0].format.backColor, 65535);
}

// Debug mode is on so each strategy writes its outcome to form.debug. With the clock at
// 10/03/2021, the first row's date makes the civility-and-date strategy log 0 and the capitals
// strategy run; the second row's older date is taken at once and the capitals strategy must leave
// no trace.
TEST_F(RecognitionTest, recentDateIsNotTakenForABirthDate)
{
    // Four mean months before the clock: the civility-and-date strategy refuses the find and the
    // civility-and-capitals one takes the line. Fifteen months before: the first one takes it.
    struct Row
    {
        const char *date;
        const char *civDat;
        const char *civMaj;
    };
    const Row rows[] = {{"10/11/2020", "CIV + DAT = 0", "CIV MAJ=-1"}, {"10/12/2019", "CIV + DAT = -1", nullptr}};
    form.chk_ModeDebug.setChecked(true);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.date);
        setDocument(QStringLiteral("Courrier du cabinet\nMadame DURAND Jeanne née le %1").arg(row.date));
        form.ListBox_CIV.setEntries({"Madame"});
        LigneMagic_CHERCHE(form);
        EXPECT_EQ(form.Magic.line, QStringLiteral("Madame DURAND Jeanne née le %1").arg(row.date));
        EXPECT_TRUE(form.debug.text().contains(row.civDat)) << form.debug.text().toStdString();
        if (row.civMaj)
            EXPECT_TRUE(form.debug.text().contains(row.civMaj));
        else
            EXPECT_FALSE(form.debug.text().contains("CIV MAJ="));
    }
}

TEST_F(RecognitionTest, exclusionsTakeTextOutOfTheSearchUnlessShown)
{
    const QString letter = "Docteur MARTIN Paul vous adresse\nMadame DURAND Marie née le 12/05/1987";
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        // Each pass starts again from the original letter, and NOT_MAGIC is cleared so its count
        // reflects this pass only. Hidden exclusions are replaced in the text by the ~§~ marker
        // and recorded once in NOT_MAGIC; shown ones leave text and list untouched. Either way the
        // Madame line is found.
        setDocument(letter);
        form.check_ShowExclusions.setChecked(shown);
        form.LISTE_CIV_EXCLUSION.setEntries({"Docteur"});
        form.NOT_MAGIC.clear();
        form.ListBox_CIV.setEntries({"Madame"});
        form.LISTBOX_P.setEntries({"Marie"});
        LigneMagic_CHERCHE(form);
        EXPECT_EQ(form.JvRichEdit1.text().contains(QStringLiteral("~§~")), !shown);
        EXPECT_EQ(form.NOT_MAGIC.count(), shown ? 0 : 1);
        EXPECT_EQ(form.Magic.line, QStringLiteral("Madame DURAND Marie née le 12/05/1987"));
    }
}

// The strategies that read the whole text run once per text and their outcome serves the next
// lines; an exclusion that changes the text on a later line must be seen by the lines after it.
// Here the first line's search selects the second line, whose exclusion then takes it out of the
// text: the third line's search must select the third line, not what the old text had there.
TEST_F(RecognitionTest, wholeTextStrategiesFollowTheTextAsExclusionsChangeIt)
{
    setDocument("Courrier du jour\nfils de Mme Blanc\nPour Mme Durand");
    form.ListBox_CIV.setEntries({"Mme"});
    form.LISTE_CIV_EXCLUSION.setEntries({"fils de"});
    LigneMagic_CHERCHE(form);
    // The whole excluded line is replaced by the marker, and Row counts from zero, so the third
    // line is Row 2.
    EXPECT_EQ(form.JvRichEdit1.text(), QStringLiteral("Courrier du jour\n~§~\nPour Mme Durand"));
    EXPECT_EQ(form.Magic.line, QStringLiteral("Pour Mme Durand"));
    EXPECT_EQ(form.Magic.Row, 2);
    EXPECT_EQ(form.ListBox_CIV.currentText(), QStringLiteral("Mme"));
}

// A whole-text rule that does not compile is reported for each line that runs the chain, as when
// each line compiled it anew; the lines' searches go on.
TEST_F(RecognitionTest, aWholeTextRuleThatDoesNotCompileIsReportedForEachLine)
{
    setDocument("Courrier du jour\nPour Mme Durand\nBien cordialement\nok");
    form.ListBox_CIV.setEntries({"Mme"});
    // The unbalanced parenthesis makes the capitals rule fail to compile; this four-line letter
    // gives three dialogs naming that function.
    form.EDIT_REGEXMAJ.setText("([A-Z]");
    LigneMagic_CHERCHE(form);
    EXPECT_EQ(dialogs.texts().filter(QStringLiteral("function RTF_LM_CIV_MAJ")).size(), 3) << dialogs.texts().join("\n").toStdString();
    // The civility alone still finds the line.
    EXPECT_EQ(form.Magic.line, QStringLiteral("Pour Mme Durand"));
}

// Each row resets the form and sets the magic line, ceiling and floor by hand, so only the split
// and the analysis run, with the single civility selected. The empty birth date reads as the bare
// date mask; in the third row the surname, particle included, comes from the ceiling line after
// the civility.
TEST_F(RecognitionTest, analysisExamples)
{
    struct Row
    {
        const char *name;
        QString ceil;
        QString line;
        QString civilite;
        QStringList prenoms;
        QString nom;
        QString prenom;
        QString ddn;
    };
    const Row rows[] = {
        {"method1UpperCaseWord", "", "Madame DURAND Marie née le 12/05/1987", "Madame", {"Marie"}, "DURAND", "Marie",
         "12/05/1987"},
        // No word of three capitals: method 2 takes the word between civility and first name; an
        // age gives no birth date.
        {"method2WithAge", "", "Mme Dupont Claire, 45 ans", "Mme", {"Claire"}, "DUPONT", "Claire", "  /  /    "},
        {"method5AfterCivilityAbove", "Patiente : Madame LE GALL", "Anne, née le 12/05/1987", "Madame", {"Anne"},
         "LE GALL", "Anne", "12/05/1987"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        setDocument(row.ceil.isEmpty() ? row.line : row.ceil + u'\n' + row.line);
        RAZ(form);
        form.Magic.line = row.line;
        form.Magic.ceil = row.ceil;
        form.Magic.floor.clear();
        form.ListBox_CIV.setEntries({row.civilite});
        form.ListBox_CIV.setCurrentIndex(0);
        form.LISTBOX_P.setEntries(row.prenoms);
        LigneMagic_SPLIT(form);
        LigneMAGIC_Analyse(form);
        EXPECT_EQ(form.COMBONOM.text(), row.nom);
        EXPECT_EQ(form.COMBO_PRENOM.text(), row.prenom);
        EXPECT_EQ(form.DDN.text(), row.ddn);
    }
}

TEST_F(RecognitionTest, firstNameNotInUpperCaseWinsWhenSeveralAreSelected)
{
    // Both spellings are in the list and the capital one is selected, yet the analysis keeps
    // Marie, the one not written in capitals.
    setDocument("Madame DURAND MARIE Marie née le 12/05/1987");
    form.Magic.line = form.JvRichEdit1.text();
    form.ListBox_CIV.setEntries({"Madame"});
    form.ListBox_CIV.setCurrentIndex(0);
    form.LISTBOX_P.setEntries({"MARIE", "Marie"});
    form.LISTBOX_P.setCurrentIndex(0);
    LigneMagic_SPLIT(form);
    LigneMAGIC_Analyse(form);
    EXPECT_EQ(form.Identite.PRENOM, QStringLiteral("Marie"));
}

TEST_F(RecognitionTest, dateOfWritingFollowsTheCityElseTheNewestDate)
{
    // A listed city followed by a date makes the whole city line the date of writing.
    setDocument("Rennes, le 23/09/2020\nMadame DURAND Marie née le 12/05/1987");
    form.ListBox_V.setEntries({"Rennes"});
    Cherche_DATE_VILLE(form);
    EXPECT_EQ(form.Magic.DATE, QStringLiteral("Rennes, le 23/09/2020"));

    // Without a city the analysis clears Magic.DATE, even though the first half had set it, and
    // shows the date held by btn_DATE.
    form.ListBox_V.clear();
    form.btn_DATE.setText("23/09/2020");
    form.Magic.line = "Madame DURAND Marie née le 12/05/1987";
    form.ListBox_CIV.setEntries({"Madame"});
    form.ListBox_CIV.setCurrentIndex(0);
    form.LISTBOX_P.setEntries({"Marie"});
    LigneMAGIC_Analyse(form);
    EXPECT_TRUE(form.Magic.DATE.isEmpty());
    EXPECT_EQ(form.DATE.text(), QStringLiteral("23/09/2020"));
}

TEST_F(RecognitionTest, editedDocumentIsSavedOverTheLetterAndReadsBack)
{
    // The only file of the folder, so index 0 selects it. The save writes the edited text over
    // that letter, and reading it back shows the accented text kept. No dialog appears.
    home.write("courrier/lettre.rtf", rtf("Madame DUPONT Marie").toLatin1());
    form.JvFileListBox1.setFolder(home.file("courrier"));
    form.JvFileListBox1.setCurrentIndex(0);
    ChargeFichier(form, home.file("courrier/lettre.rtf"));
    form.JvRichEdit1.setText("Madame DUPONT Marie-Hélène");
    ASSERT_TRUE(form.runAction("DOC_Save"));
    form.JvRichEdit1.setText(QString());
    form.JvRichEdit1.loadRtfFile(home.file("courrier/lettre.rtf"));
    EXPECT_EQ(form.JvRichEdit1.text(), QStringLiteral("Madame DUPONT Marie-Hélène"));
    EXPECT_TRUE(dialogs.kinds().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(RecognitionTest, lineNumbersHaveThreeDigitsAtLeast)
{
    QStringList lines;
    // A thousand lines test the width: numbers pad to three digits and 1000 simply takes four,
    // each followed by two spaces. line() counts from zero.
    for (int i = 1; i <= 1000; ++i)
        lines.append(QStringLiteral("ligne %1").arg(i));
    setDocument(lines.join(u'\n'));
    ASSERT_TRUE(form.runAction("RajouterlesNumrosdelignes1"));
    EXPECT_EQ(form.JvRichEdit1.line(0), QStringLiteral("[001]  ligne 1"));
    EXPECT_EQ(form.JvRichEdit1.line(998), QStringLiteral("[999]  ligne 999"));
    EXPECT_EQ(form.JvRichEdit1.line(999), QStringLiteral("[1000]  ligne 1000"));
}
