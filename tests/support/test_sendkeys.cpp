/*
 * Checks that parseSendKeys turns key-sequence strings into ordered press and release strokes, and
 * that SendKeys reports bad sequences through the dialogs while still handing the strokes it could
 * read to the shell. The second test runs SendKeys with the scripted FakeDialogs and FakeShell,
 * then reads back the messages shown and the stroke lists sent.
 */
#include "support/sndkey32.h"
#include "testsupport/fakes.h"

#include <Qt>

#include <gtest/gtest.h>

using namespace velmora;
using velmora::test::FakeDialogs;
using velmora::test::FakeShell;

namespace {
using K = KeyStroke::Kind;
// A press of a printable key carries its typed text. Modifier and named keys leave the text empty,
// so the comparison checks the text as well as the key code.
KeyStroke down(int key, QString text = {})
{
    return {K::Press, key, std::move(text)};
}
KeyStroke up(int key)
{
    return {K::Release, key, {}};
}
} // namespace

TEST(SendKeys, sequencesBecomeKeyStrokes)
{
    struct Row
    {
        const char *name;
        QString keys;
        QList<KeyStroke> strokes;
    };
    // Each modifier is pressed before its key and released after it, in reverse order. "^S" shows
    // that Ctrl with a capital letter also holds Shift. "+ab" shifts only "a", while the
    // parentheses of "+(ab)c" keep Shift down over both letters. "{TAB 3}" yields three
    // press-release pairs. "{NUMLOCK}" is one ToggleNumLock stroke, not a press and a release.
    const Row rows[] = {
        {"altShiftDown", "%+{DOWN}",
         {down(Qt::Key_Alt), down(Qt::Key_Shift), down(Qt::Key_Down), up(Qt::Key_Down), up(Qt::Key_Shift),
          up(Qt::Key_Alt)}},
        {"ctrlCapitalAddsShift", "^S",
         {down(Qt::Key_Control), down(Qt::Key_Shift), down(Qt::Key_S, "S"), up(Qt::Key_S), up(Qt::Key_Shift),
          up(Qt::Key_Control)}},
        {"ctrlLower", "^s", {down(Qt::Key_Control), down(Qt::Key_S, "s"), up(Qt::Key_S), up(Qt::Key_Control)}},
        {"modifierOnlyForNextKey", "+ab",
         {down(Qt::Key_Shift), down(Qt::Key_A, "a"), up(Qt::Key_A), up(Qt::Key_Shift), down(Qt::Key_B, "b"),
          up(Qt::Key_B)}},
        {"groupHoldsModifier", "+(ab)c",
         {down(Qt::Key_Shift), down(Qt::Key_A, "a"), up(Qt::Key_A), down(Qt::Key_B, "b"), up(Qt::Key_B),
          up(Qt::Key_Shift), down(Qt::Key_C, "c"), up(Qt::Key_C)}},
        {"tabThreeTimes", "{TAB 3}",
         {down(Qt::Key_Tab), up(Qt::Key_Tab), down(Qt::Key_Tab), up(Qt::Key_Tab), down(Qt::Key_Tab), up(Qt::Key_Tab)}},
        {"tildeIsEnter", "~", {down(Qt::Key_Return), up(Qt::Key_Return)}},
        {"braces", "{{}{}}", {down('{', "{"), up('{'), down('}', "}"), up('}')}},
        {"lowerCaseName", "{esc}", {down(Qt::Key_Escape), up(Qt::Key_Escape)}},
        {"numLockToggles", "{NUMLOCK}", {{K::ToggleNumLock, Qt::Key_NumLock, {}}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A successful parse must carry no messages at all, not just set ok.
        const SendKeysParse p = parseSendKeys(row.keys);
        EXPECT_TRUE(p.ok);
        EXPECT_TRUE(p.messages.isEmpty());
        EXPECT_EQ(p.strokes, row.strokes);
    }
}

TEST(SendKeys, badSequencesShowTheirMessage)
{
    FakeShell shell;
    FakeDialogs dialogs;
    // An unknown key name still returns true: it shows "Invalid Key Name", sends nothing for
    // itself, and lets the "a" after it go out.
    EXPECT_TRUE(SendKeys(shell, dialogs, "{FOO}a", false));
    // The unclosed brace returns false with "No Close", and the Ctrl already pressed is still
    // released.
    EXPECT_FALSE(SendKeys(shell, dialogs, "^{TAB", false));
    // An empty sequence returns false but shows no window and sends nothing, so only two messages
    // and two stroke lists are recorded.
    EXPECT_FALSE(SendKeys(shell, dialogs, "", false));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("SendKeys"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Invalid Key Name"));
    EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("No Close"));
    // The unknown name sent nothing; "a" still went out. The unclosed brace released Ctrl.
    ASSERT_EQ(shell.keySequences.size(), 2);
    EXPECT_EQ(shell.keySequences[0], (QList<KeyStroke>{down(Qt::Key_A, "a"), up(Qt::Key_A)}));
    EXPECT_EQ(shell.keySequences[1], (QList<KeyStroke>{down(Qt::Key_Control), up(Qt::Key_Control)}));
}
