// Small letters through the real document step (RTF read, lists, rules, search and analysis), one
// row per fault of the recognition that filed a letter under a wrong or made-up identity.
#include "app/settings.h"
#include "form/unit1.h"
#include "intake/chargement.h"
#include "support/rtf_writer.h"
#include "testsupport/fakes.h"
#include "testsupport/temphome.h"

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

class IdentityLettersTest : public ::testing::Test
{
protected:
    TempHome home;
    FakeDialogs dialogs;
    FakeShell shell;
    FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(9, 0))};
    std::unique_ptr<TForm1> form;

    void SetUp() override
    {
        QDir().mkpath(home.file("courrier"));
        form = std::make_unique<TForm1>(dialogs, shell, clock);
        form->createFolders = false;
        INI_GET(*form);
    }

    // The letter written as RTF in the working folder, then reset and loaded as the document step does.
    void load(const QString &file, const QString &text)
    {
        home.write("courrier/" + file, writeRtf(text, {}));
        form->JvFileListBox1.setFolder(home.file("courrier"));
        form->JvFileListBox1.setCurrentIndex(int(form->JvFileListBox1.names().indexOf(file)));
        RAZ(*form);
        ChargeFichier(*form, home.file("courrier/" + file));
    }
};

// What a field must show, and whether its light is on (a value found) or off (empty or guessed).
struct Shown
{
    QString value;
    bool lit;
};

} // namespace

TEST_F(IdentityLettersTest, eachShapeGivesTheLettersOwnIdentityOrNoneLit)
{
    const QString header = QStringLiteral("COMPTE RENDU DE CONSULTATION\nBrest, le 12/03/2024\n");
    const struct
    {
        const char *name;
        QString file;
        QString text;
        Shown nom, prenom, ddn, date;
    } rows[] = {
        // The capitals rule takes accented capitals, hyphens, apostrophes and particles.
        {"accented surname", "a.rtf", header + "Madame THÉPAUT Yvette, née le 12/05/1950\nVotre patiente va bien.",
         {"THÉPAUT", true}, {"Yvette", true}, {"12/05/1950", true}, {"12/03/2024", true}},
        {"apostrophe", "b.rtf", header + "Monsieur N'DIAYE Paul, né le 12/05/1950\nIl va bien.",
         {"N'DIAYE", true}, {"Paul", true}, {"12/05/1950", true}, {"12/03/2024", true}},
        {"hyphen", "c.rtf", header + "Madame ROBERT-THOMAS Anne, née le 12/05/1950\nElle va bien.",
         {"ROBERT-THOMAS", true}, {"Anne", true}, {"12/05/1950", true}, {"12/03/2024", true}},
        {"particles", "d.rtf", header + "Madame DE LA FONTAINE Carole, née le 12/05/1950\nElle va bien.",
         {"DE LA FONTAINE", true}, {"Carole", true}, {"12/05/1950", true}, {"12/03/2024", true}},
        // A label of a table row is no surname; the labels say which value is which.
        {"labels", "e.rtf", header + "Nom : Carre\tPrénom : Germaine\tDDN : 12/05/1937\nBilan normal.",
         {"CARRE", true}, {"Germaine", true}, {"12/05/1937", true}, {"12/03/2024", true}},
        {"header row", "f.rtf", header + "Nom\tPrénom\tDate de naissance\nLUCAS\tLouise\t15/09/03\nBilan normal.",
         {"LUCAS", true}, {"Louise", true}, {"15/09/2003", true}, {"12/03/2024", true}},
        // A birth date read on the identity line is not lowered to an older date of the letter.
        {"legal footer", "g.rtf",
         header + "Madame DURAND Marie, née le 12/05/1987\nElle va bien.\nLoi du 6 janvier 1978 modifiée.",
         {"DURAND", true}, {"Marie", true}, {"12/05/1987", true}, {"12/03/2024", true}},
        // Without a birth date on the line, the oldest date of the letter is no birth date.
        {"no birth date", "h.rtf", header + "Madame MOREAU Paulette\nExamen du 02/02/2024 normal.",
         {"MOREAU", true}, {"Paulette", true}, {"", false}, {"12/03/2024", true}},
        // An age gives no birth date.
        {"age only", "i.rtf", QStringLiteral("Brest, le 12/03/2024\nMadame BENALI Houda, âgée de 54 ans\nBien."),
         {"BENALI", true}, {"Houda", true}, {"", false}, {"12/03/2024", true}},
        // A first name the list does not know is read beside the surname, not taken from the
        // signature.
        {"rare first name", "j.rtf",
         header + "Madame BENALI Houda, née le 12/05/1970\nElle va bien.\nDr Christine MARTIN",
         {"BENALI", true}, {"Houda", true}, {"12/05/1970", true}, {"12/03/2024", true}},
        // Capitals beside small letters: the capitals are the surname, whatever the list knows.
        {"case tells the surname", "k.rtf", header + "Résidente : Mme Ekaterina CHARLES, née le 30/01/1961\nBien.",
         {"CHARLES", true}, {"Ekaterina", true}, {"30/01/1961", true}, {"12/03/2024", true}},
        // A sender's line at the end is no identity line.
        {"signature", "l.rtf", header + "Madame DURAND Marie, née le 12/05/1987\nElle va bien.\nPr Guy BENOIT",
         {"DURAND", true}, {"Marie", true}, {"12/05/1987", true}, {"12/03/2024", true}},
        // A parent named on the child's line is cut away.
        {"parent", "m.rtf",
         header + "Enfant Léo MARTIN, né le 01/09/2019, fils de Mme Sophie DUVAL, née le 02/02/1990\nBien.",
         {"MARTIN", true}, {"Léo", true}, {"01/09/2019", true}, {"12/03/2024", true}},
        // Birth dates written otherwise.
        {"two-digit year", "n.rtf", header + "Monsieur THÉPAUT Yves, né le 03/11/45\nIl va bien.",
         {"THÉPAUT", true}, {"Yves", true}, {"03/11/1945", true}, {"12/03/2024", true}},
        {"first of the month in words", "o.rtf", header + "Madame DURAND Marie, née le 1er septembre 1939\nBien.",
         {"DURAND", true}, {"Marie", true}, {"01/09/1939", true}, {"12/03/2024", true}},
        {"one-digit day and month", "p.rtf", header + "Madame DURAND Marie, née le 5/8/1965\nBien.",
         {"DURAND", true}, {"Marie", true}, {"05/08/1965", true}, {"12/03/2024", true}},
        // The line that dates the letter wins over an appointment, the town being in no list.
        {"town unknown and appointment", "q.rtf",
         QStringLiteral("Morlaix, le 23 octobre 2023\nMadame DURAND Marie, née le 12/05/1987\n"
                        "Je la reverrai le lundi 12 février 2024."),
         {"DURAND", true}, {"Marie", true}, {"12/05/1987", true}, {"23/10/2023", true}},
        // Only the file name dates this letter: a guess.
        {"date of the file name", "2024_03_05 lettre.rtf",
         QStringLiteral("Madame DURAND Marie, née le 12/05/1987\nElle va bien."),
         {"DURAND", true}, {"Marie", true}, {"12/05/1987", true}, {"05/03/2024", false}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        load(row.file, row.text);
        EXPECT_EQ(form->COMBONOM.text(), row.nom.value);
        EXPECT_EQ(form->COMBO_PRENOM.text(), row.prenom.value);
        EXPECT_EQ(form->DDN.value(), row.ddn.value);
        EXPECT_EQ(form->DATE.value(), row.date.value);
        EXPECT_EQ(form->led_NOM.isLit(), row.nom.lit);
        EXPECT_EQ(form->LED_PRE.isLit(), row.prenom.lit);
        EXPECT_EQ(form->Led_DDN.isLit(), row.ddn.lit);
        EXPECT_EQ(form->Led_DAT.isLit(), row.date.lit);
        EXPECT_EQ(form->SCORE, 8 * row.nom.lit + 4 * row.prenom.lit + 2 * row.ddn.lit + row.date.lit);
        // Punctuation the first-name rule takes never reaches the ledgers.
        EXPECT_EQ(form->Identite.PRENOM, row.prenom.value);
    }
}

TEST_F(IdentityLettersTest, aLetterThatCannotBeReadLeavesNothingOfThePreviousOne)
{
    load("bonne.rtf", QStringLiteral("Brest, le 12/03/2024\nMadame DURAND Marie, née le 12/05/1987\nBien."));
    ASSERT_EQ(form->SCORE, 15);
    home.write("courrier/abimee.rtf", QByteArray("{\\rtf1 {\\fonttbl"));
    form->JvFileListBox1.reread();
    form->JvFileListBox1.setCurrentIndex(int(form->JvFileListBox1.names().indexOf("abimee.rtf")));
    RAZ(*form);
    ChargeFichier(*form, home.file("courrier/abimee.rtf"));
    EXPECT_EQ(form->SCORE, 0);
    EXPECT_EQ(form->lbl_SuccessScore.text(), "0");
    EXPECT_TRUE(form->COMBONOM.text().isEmpty());
    EXPECT_FALSE(form->led_NOM.isLit());
    EXPECT_TRUE(form->JvRichEdit1.text().isEmpty());
}
