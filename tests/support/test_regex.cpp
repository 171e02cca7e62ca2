#include "support/errors.h"
#include "support/regex.h"
#include "support/tk32_win.h"
#include "testsupport/printers.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {
// Each test runs with the cache on and off: the results must not depend on it.
class RegexTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { Regex::setCacheEnabled(GetParam()); }
    void TearDown() override { Regex::setCacheEnabled(true); }
};
} // namespace

TEST_P(RegexTest, firstMatchNamedGroupsAndCase)
{
    const QString subject = QStringLiteral("Madame DUPONT Marie née le 12/05/1980");
    const RegexMatch m = Regex(QStringLiteral("(?<civ>madame)\\s+(?<nom>[A-Z]+)"), Regex::Case::Insensitive)
                             .match(subject);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(QStringLiteral("civ")), QStringLiteral("Madame"));
    EXPECT_EQ(m.captured(QStringLiteral("nom")), QStringLiteral("DUPONT"));
    EXPECT_EQ(m.capturedStart(2), 7);
    EXPECT_FALSE(Regex(QStringLiteral("madame")).match(subject).hasMatch());
    EXPECT_EQ(m.captured(QStringLiteral("absent")), QString());
}

TEST_P(RegexTest, asciiClassesAndNewlineAny)
{
    // No UCP: \w does not take accented letters; "." stops at any line break, CR alone included.
    EXPECT_EQ(Regex(QStringLiteral("\\w+")).match(QStringLiteral("Zoé")).captured(), QStringLiteral("Zo"));
    EXPECT_EQ(Regex(QStringLiteral("a.+")).match(QStringLiteral("abc\rdef")).captured(), QStringLiteral("abc"));
    EXPECT_EQ(Regex(QStringLiteral("^d")).match(QStringLiteral("abc\r\ndef")).hasMatch(), false);
    EXPECT_EQ(Regex(QStringLiteral("(?m)^d")).match(QStringLiteral("abc\rdef")).capturedStart(), 4);
    // Caseless matching folds accented letters too, as PCRE's UTF mode does.
    EXPECT_TRUE(Regex(QStringLiteral("élodie"), Regex::Case::Insensitive).matches(QStringLiteral("ÉLODIE")));
}

TEST_P(RegexTest, matchAllFromAPositionAndEmptyMatches)
{
    const QString subject = QStringLiteral("12/05/1980 et 01/02/2020");
    const QList<RegexMatch> all = Regex(QStringLiteral("\\d\\d/\\d\\d/\\d{4}")).matchAll(subject, 1);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].captured(), QStringLiteral("01/02/2020"));
    EXPECT_EQ(Regex(QStringLiteral("x*")).matchAll(QStringLiteral("ab")).size(), 3);
}

TEST_P(RegexTest, invalidUtf16SubjectStillMatches)
{
    const QString subject = QStringLiteral("DUPONT ") + QChar(0xD800) + QStringLiteral(" Marie");
    EXPECT_EQ(Regex(QStringLiteral("Marie")).match(subject).capturedStart(), 9);
}

TEST_P(RegexTest, invalidPatternGivesPcreMessageWithOffset)
{
    try {
        Regex(QStringLiteral("(abc"));
        FAIL() << "no error";
    } catch (const VelmoraError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("missing closing parenthesis at offset 4"));
    }
}

TEST_P(RegexTest, pathologicalRuleFailsInsteadOfHanging)
{
    const QString subject = QString(40, u'a') + u'!';
    EXPECT_THROW(Regex(QStringLiteral("^(a+)+$")).match(subject), VelmoraError);
}

INSTANTIATE_TEST_SUITE_P(CacheOnOff, RegexTest, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "cached" : "compiledEachUse"; });

TEST(RegexCache, samePatternIsCompiledOncePerCase)
{
    Regex::clearCache();
    Regex(QStringLiteral("Dupont"));
    Regex(QStringLiteral("Dupont"));
    Regex(QStringLiteral("Dupont"), Regex::Case::Insensitive);
    EXPECT_EQ(Regex::cacheSize(), 2);
}

// A full cache lets the pattern used longest ago go, not every pattern: the patterns of one letter
// stay for the next. Machine code is made only once it pays: for a pattern run over a long text, or
// used again and again on short ones.
TEST(RegexCache, keepsTheRecentlyUsedAndCompilesMachineCodeWhenItPays)
{
    Regex::clearCache();
    Regex::setCacheCapacity(3);
    for (const char *pattern : {"a", "b", "c", "a", "d"})
        Regex(QString::fromLatin1(pattern));
    EXPECT_EQ(Regex::cacheSize(), 3);
    EXPECT_TRUE(Regex::isCached(QStringLiteral("a"), Regex::Case::Sensitive));
    EXPECT_FALSE(Regex::isCached(QStringLiteral("b"), Regex::Case::Sensitive));
    EXPECT_TRUE(Regex::isCached(QStringLiteral("d"), Regex::Case::Sensitive));
    Regex::setCacheCapacity(0);

    const Regex once(QStringLiteral("Dupont"));
    EXPECT_TRUE(once.matches(QStringLiteral("Madame Dupont")));
    EXPECT_FALSE(once.isJitCompiled());
    const Regex again(QStringLiteral("Mar(ie|c)"));
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(again.match(QStringLiteral("Marc et Marie")).captured(), QStringLiteral("Marc"));
    EXPECT_TRUE(again.isJitCompiled());
    const Regex wide(QStringLiteral("fin$"));
    EXPECT_TRUE(wide.matches(QString(20'000, u'x') + QStringLiteral("fin")));
    EXPECT_TRUE(wide.isJitCompiled());
}

TEST(StrCoupe, cutsAtTheMatchedCharacters)
{
    struct Row
    {
        const char *name;
        QString text;
        QString pattern;
        bool keep;
        QString expected;
    };
    const Row rows[] = {
        {"noMatch", QStringLiteral("DUPONT Marie"), QStringLiteral("née"), false, QStringLiteral("DUPONT Marie")},
        {"dropOneAfter", QStringLiteral("Mme DUPONT Marie"), QStringLiteral("mme"), false,
         QStringLiteral("DUPONT Marie")},
        {"keepMatch", QStringLiteral("Patient : Mme DUPONT "), QStringLiteral("mme"), true,
         QStringLiteral("Mme DUPONT")},
        // The match is the second "Mme"; the cut is made at the first occurrence of those letters.
        {"firstOccurrence", QStringLiteral("Mme X : Mme DUPONT"), QStringLiteral("(?<=: )mme"), false,
         QStringLiteral("X : Mme DUPONT")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Str_COUPE(row.text, row.pattern, row.keep), row.expected);
    }
}
