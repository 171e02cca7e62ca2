/*
 * Tests the date helpers of recognition. It covers French long dates converted to dd/mm/yyyy,
 * numeric dates with other separators, extraction and checks of dd/mm/yyyy, inversion to
 * year-first order, dates read from file names, and the collection of all a letter's dates into a
 * Liste, which rewrites the document as well. It ends with the age string, computed in mean months
 * against a fixed clock.
 */
#include "testsupport/printers.h"
#include "testsupport/strings.h"
#include "lists/liste.h"
#include "recognition/rulefield.h"
#include "recognition/tk32_dates.h"
#include "support/errors.h"
#include "testsupport/fakes.h"

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

} // namespace

// Month names are matched in any letter case, with or without accents, and day, month and year may
// be separated by any blank, tab or newline included. The day has one or two digits, or "1er", and
// the year has four; the first date in the text wins. Both outputs start as "avant" so the test
// can see them emptied on failure. DATE_LongueConvert returns the date alone when one is found, or
// the text unchanged.
TEST(Dates, longDateFoundAndConverted)
{
    const struct
    {
        QString text;
        QString matched; // empty: not found
        QString date;
    } cases[] = {
        {S(u"le 12 mars 2020"), S(u"12 mars 2020"), S(u"12/03/2020")},
        {S(u"le 5 août 2019 à Brest"), S(u"5 août 2019"), S(u"05/08/2019")},
        {S(u"3 FÉVRIER 2021"), S(u"3 FÉVRIER 2021"), S(u"03/02/2021")},
        {S(u"3 Février 2021"), S(u"3 Février 2021"), S(u"03/02/2021")},
        {S(u"1 juin 1999"), S(u"1 juin 1999"), S(u"01/06/1999")},
        {S(u"14 juillet 1999"), S(u"14 juillet 1999"), S(u"14/07/1999")},
        {S(u"31 DECEMBRE 1999 puis 1 janvier 2000"), S(u"31 DECEMBRE 1999"), S(u"31/12/1999")},
        {S(u"né le 2\nnovembre\t1950"), S(u"2\nnovembre\t1950"), S(u"02/11/1950")},
        // The first of the month carries its ordinal.
        {S(u"le 1er mars 2020"), S(u"1er mars 2020"), S(u"01/03/2020")},
        {S(u"née le 1ER SEPTEMBRE 1939"), S(u"1ER SEPTEMBRE 1939"), S(u"01/09/1939")},
        {S(u"le 2e mars 2020"), QString(), QString()},
        {S(u"le 12 mars 20"), QString(), QString()},
        {S(u"le 123 mars 2020"), QString(), QString()},
        {S(u"sans date"), QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString matched = S(u"avant");
        QString date = S(u"avant");
        EXPECT_EQ(DATE_LongueCherche(c.text, matched, date), !c.matched.isEmpty());
        EXPECT_EQ(matched, c.matched);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(DATE_LongueConvert(c.text), c.matched.isEmpty() ? c.text : c.date);
    }
}

TEST(Dates, numericHelpers)
{
    const struct
    {
        QString text;
        bool found;
        QString result;
    } separators[] = {
        {S(u"né le 12.05.1987"), true, S(u"12/05/1987")},
        {S(u"12 05 87"), true, S(u"12/05/87")},
        {S(u"le 01-02-2020 puis 03.04.2021"), true, S(u"01/02/2020")},
        {S(u"12/5/87"), false, S(u"12/5/87")},
    };
    // The first date with a two-digit day and month, and separators of dot, dash or blank, is
    // rewritten with the given separator and replaces the whole text. "12/5/87" does not qualify,
    // so the text is kept.
    for (const auto &c : separators) {
        SCOPED_TRACE(c.text.toStdString());
        QString text = c.text;
        EXPECT_EQ(DATE_Separateur(text, QStringLiteral("/")), c.found);
        EXPECT_EQ(text, c.result);
    }

    // DATE_Extraire and DATE_EstJJMMAAAA accept slashes only. DATE_Presente also accepts dots and
    // blanks, but not dashes.
    EXPECT_EQ(DATE_Extraire(S(u"né le 12/05/1987, vu le 01/02/2020")), S(u"12/05/1987"));
    EXPECT_EQ(DATE_Extraire(S(u"12.05.1987")), QString());
    EXPECT_TRUE(DATE_EstJJMMAAAA(S(u"le 12/05/1987.")));
    EXPECT_FALSE(DATE_EstJJMMAAAA(S(u"12-05-1987")));
    EXPECT_TRUE(DATE_Presente(S(u"le 12.05 1987")));
    EXPECT_FALSE(DATE_Presente(S(u"le 12-05-1987")));
    EXPECT_EQ(DATE_Chiffres(S(u"12-05-1987.")), S(u"12/05/1987"));
    // "3.5.87" is not a two-digit dd.mm date, so only its digits are kept.
    EXPECT_EQ(DATE_Chiffres(S(u"né le 3.5.87")), S(u"3587"));

    // Only dd/mm/yyyy or dd-mm-yyyy is inverted, joined by the given separator. Single digits, a
    // two-digit year or dots give an empty string.
    EXPECT_EQ(DATE_Inverse(S(u"12/05/1987"), S(u"-")), S(u"1987-05-12"));
    EXPECT_EQ(DATE_Inverse(S(u"12-05-1987"), QString()), S(u"19870512"));
    EXPECT_EQ(DATE_Inverse(S(u"1/5/1987"), S(u"-")), QString());
    EXPECT_EQ(DATE_Inverse(S(u"12/05/87"), S(u"-")), QString());
    EXPECT_EQ(DATE_Inverse(S(u"12.05.1987"), S(u"-")), QString());

    // Only the file-name part is read, with slashes or backslashes as folder separators.
    // "yyyy_mm_dd" there becomes dd/mm/yyyy.
    EXPECT_EQ(DATE_NomFichier(S(u"2020_09_23 courrier.rtf")), S(u"23/09/2020"));
    EXPECT_EQ(DATE_NomFichier(S(u"/dossier/2019_01_02/courrier.rtf")), QString());
    EXPECT_EQ(DATE_NomFichier(S(u"C:\\courrier\\x 2021_12_31.rtf")), S(u"31/12/2021"));
    EXPECT_EQ(DATE_NomFichier(S(u"courrier.rtf")), QString());
}

TEST(Dates, collectNormalisesListsOnceAndAppendsFileDate)
{
    const QString rule = RuleField(QStringLiteral("EDIT_REGEXDATE")).factoryValue();
    Liste list(QStringLiteral("LISTBOX_DDN"));
    QString document = S(u"Née le 12.05.1987, vue le 01/02/2020.\nRappel : née le 12.05.1987");
    // The count is 2: the repeated 12/05/1987 counts once, and the file date is left out of it.
    // Because "courrier.rtf" carries no date, an empty entry is appended. Dots are turned into
    // slashes throughout the document.
    EXPECT_EQ(DATES_Collecte(document, list, rule, S(u"courrier.rtf"), replacingIn(document)), 2);
    EXPECT_EQ(list.entries(), QStringList({S(u"12/05/1987"), S(u"01/02/2020"), QString()}));
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(document, S(u"Née le 12/05/1987, vue le 01/02/2020.\nRappel : née le 12/05/1987"));

    // A day or a month of one digit gets its zero, in the list and in the document: the sorting
    // and every search for a dd/mm/yyyy date see it. The file's date is appended even when already
    // found; nothing found leaves it alone.
    QString other = S(u"le 5-3-2020, né le 25.8.1965");
    EXPECT_EQ(DATES_Collecte(other, list, rule, S(u"2020_03_05 lettre.rtf"), replacingIn(other)), 2);
    EXPECT_EQ(list.entries(), QStringList({S(u"05/03/2020"), S(u"25/08/1965"), S(u"05/03/2020")}));
    EXPECT_EQ(other, S(u"le 05/03/2020, né le 25/08/1965"));
    // With nothing found, only the file's date remains, an empty one here, and nothing is
    // selected.
    EXPECT_EQ(DATES_Collecte(S(u"aucune"), list, rule, S(u"lettre.rtf"), nullptr), 0);
    EXPECT_EQ(list.entries(), QStringList({QString()}));
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(Dates, collectWithInvalidRuleThrowsThePcreMessage)
{
    Liste list(QStringLiteral("LISTBOX_DDN"));
    try {
        DATES_Collecte(S(u"12/05/1987"), list, S(u"(\\d{2}"), QString(), nullptr);
        FAIL() << "no error";
    } catch (const VelmoraError &e) {
        // The unclosed parenthesis of "(\d{2}" is reported at offset 6, the end of its six
        // characters.
        EXPECT_TRUE(e.message().contains(QStringLiteral("at offset 6"))) << e.message().toStdString();
    }
}

TEST(Dates, ageInMeanMonthsRoundedHalfToEven)
{
    const QDateTime now(QDate(2020, 9, 23), QTime(10, 15));
    const FixedClock clock(now);
    // One mean month is 365.25 / 12 days, or 2,629,800,000 ms. The age is counted in whole mean
    // months and then divided by 12: 543 months gives 45.25, written "45,2 ans" because halves
    // round to even. 3 months less 1 ms counts 2 months, which is 0.1666 and gives "0,2 ans".
    const qint64 meanMonth = 2'629'800'000;
    const struct
    {
        qint64 msBefore;
        const char16_t *expected;
    } cases[] = {
        {543 * meanMonth, u"45,2 ans"},  // 45.25
        {549 * meanMonth, u"45,8 ans"},  // 45.75
        {3 * meanMonth, u"0,2 ans"},     // 0.25
        {9 * meanMonth, u"0,8 ans"},     // 0.75
        {3 * meanMonth - 1, u"0,2 ans"}, // 2 whole months: 0.1666
        {544 * meanMonth, u"45,3 ans"},
        {3600 * 1000, u"0,0 ans"},
        {-12 * meanMonth, u"1,0 ans"}, // a birth after the reference counts the same
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.msBefore);
        const QDateTime birth = now.addMSecs(-c.msBefore);
        EXPECT_EQ(Age_STR(birth, now, clock), QString::fromUtf16(c.expected));
        // A null reference time takes the clock's current time, which here equals now. A null
        // birth gives an empty string.
        EXPECT_EQ(Age_STR(birth, QDateTime(), clock), QString::fromUtf16(c.expected)); // "0": now
    }
    EXPECT_EQ(Age_STR(QDateTime(), now, clock), QString());
}

} // namespace velmora::test
