/*
 * Turns a keystroke script into a list of KeyStroke steps and reports problems as messages.
 * parseSendKeys scans the script once: '+', '^' and '%' hold Shift, Control and Alt, '(' and ')'
 * keep them held across a group, '~' is Enter, and braces name a key or a character with an
 * optional repeat count. Any other character is typed. Reader records the strokes and the
 * modifiers held, and releases those after the next key outside a group. SendKeys shows the
 * messages, then hands the strokes to the Shell.
 */
#include "support/sndkey32.h"

#include "support/text.h"
#include "support/tk32_dialogs.h"

#include <QHash>
#include <Qt>

namespace velmora {

namespace {

// Built once, on first use. F1 to F16 are consecutive Qt::Key values, so "F5" maps to Qt::Key_F1 +
// 4.
const QHash<QString, int> &namedKeys()
{
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> k{
            {QStringLiteral("BACKSPACE"), Qt::Key_Backspace}, {QStringLiteral("BKSP"), Qt::Key_Backspace},
            {QStringLiteral("BS"), Qt::Key_Backspace},        {QStringLiteral("BREAK"), Qt::Key_Pause},
            {QStringLiteral("CAPSLOCK"), Qt::Key_CapsLock},   {QStringLiteral("CLEAR"), Qt::Key_Clear},
            {QStringLiteral("DEL"), Qt::Key_Delete},          {QStringLiteral("DELETE"), Qt::Key_Delete},
            {QStringLiteral("DOWN"), Qt::Key_Down},           {QStringLiteral("END"), Qt::Key_End},
            {QStringLiteral("ENTER"), Qt::Key_Return},        {QStringLiteral("ESC"), Qt::Key_Escape},
            {QStringLiteral("ESCAPE"), Qt::Key_Escape},       {QStringLiteral("HELP"), Qt::Key_Help},
            {QStringLiteral("HOME"), Qt::Key_Home},           {QStringLiteral("INS"), Qt::Key_Insert},
            {QStringLiteral("LEFT"), Qt::Key_Left},           {QStringLiteral("NUMLOCK"), Qt::Key_NumLock},
            {QStringLiteral("PGDN"), Qt::Key_PageDown},       {QStringLiteral("PGUP"), Qt::Key_PageUp},
            {QStringLiteral("PRTSC"), Qt::Key_Print},         {QStringLiteral("RIGHT"), Qt::Key_Right},
            {QStringLiteral("SCROLLLOCK"), Qt::Key_ScrollLock}, {QStringLiteral("TAB"), Qt::Key_Tab},
            {QStringLiteral("UP"), Qt::Key_Up},
        };
        for (int f = 1; f <= 16; ++f)
            k.insert(QStringLiteral("F%1").arg(f), Qt::Key_F1 + f - 1);
        return k;
    }();
    return keys;
}

// More repeats of one key than any sequence needs.
constexpr int kMaxRepeat = 1000;

class Reader
{
public:
    SendKeysParse result;

    void pressModifier(int key)
    {
        // A modifier that is already held is not pressed again, so "++a" presses Shift once.
        if (m_down.contains(key))
            return;
        m_down.append(key);
        result.strokes.append({KeyStroke::Kind::Press, key, {}});
    }

    void releaseAll()
    {
        // Releases in the reverse order of pressing: "+^a" ends with Control up, then Shift up.
        while (!m_down.isEmpty())
            result.strokes.append({KeyStroke::Kind::Release, m_down.takeLast(), {}});
    }

    void openGroup() { m_groupDepth += 1; }
    void closeGroup()
    {
        // An unmatched ')' leaves the depth at 0 and just releases what is held.
        if (m_groupDepth > 0)
            m_groupDepth -= 1;
        if (m_groupDepth == 0)
            releaseAll();
    }

    void tap(int key, const QString &typed)
    {
        result.strokes.append({KeyStroke::Kind::Press, key, typed});
        result.strokes.append({KeyStroke::Kind::Release, key, {}});
        afterKey();
    }

    // A character goes out as the key that types it; a capital letter needs Shift on every
    // layout, which is added for it alone when the sequence did not press it.
    bool typeCharacter(QChar c)
    {
        // Control characters and lone UTF-16 halves cannot be typed; the caller reports them.
        if (c.unicode() < 0x20 || c.isSurrogate())
            return false;
        int key = c.unicode();
        bool shift = false;
        if (c >= u'a' && c <= u'z') {
            key = Qt::Key_A + (c.unicode() - u'a');
        } else if (c >= u'A' && c <= u'Z') {
            key = Qt::Key_A + (c.unicode() - u'A');
            // Inside "+(AB)" Shift is already down, so no extra Shift is wrapped around A or B.
            shift = !m_down.contains(Qt::Key_Shift);
        } else {
            // Any other character uses its upper-case code as the key, while the stroke's text
            // keeps the character as written.
            key = QChar(c).toUpper().unicode();
        }
        if (shift)
            result.strokes.append({KeyStroke::Kind::Press, Qt::Key_Shift, {}});
        result.strokes.append({KeyStroke::Kind::Press, key, QString(c)});
        result.strokes.append({KeyStroke::Kind::Release, key, {}});
        if (shift)
            result.strokes.append({KeyStroke::Kind::Release, Qt::Key_Shift, {}});
        afterKey();
        return true;
    }

private:
    void afterKey()
    {
        // Modifiers apply to the next key only unless a group is open: "+ab" holds Shift for a,
        // not for b.
        if (m_groupDepth == 0)
            releaseAll();
    }

    QList<int> m_down;
    int m_groupDepth = 0;
};

} // namespace

SendKeysParse parseSendKeys(const QString &keys)
{
    Reader r;
    if (keys.isEmpty())
        return r.result;
    qsizetype i = 0;
    while (i < keys.size()) {
        const QChar c = keys[i];
        if (c == u'+') {
            r.pressModifier(Qt::Key_Shift);
        } else if (c == u'^') {
            r.pressModifier(Qt::Key_Control);
        } else if (c == u'%') {
            r.pressModifier(Qt::Key_Alt);
        } else if (c == u'(') {
            r.openGroup();
        } else if (c == u')') {
            r.closeGroup();
        } else if (c == u'~') {
            r.tap(Qt::Key_Return, {});
        } else if (c == u'{') {
            // The name has at least one character, so "{}}" names "}" and "{{}" names "{".
            const qsizetype close = keys.indexOf(u'}', i + 2);
            // An unclosed brace stops the parse: held keys are released, and it returns before ok
            // is set to true.
            if (close < 0) {
                r.result.messages.append(QStringLiteral("No Close"));
                r.releaseAll();
                return r.result;
            }
            QString name = text::upperAZ(keys.mid(i + 1, close - i - 1));
            int count = 1;
            // A count is split off only after a blank that is not first: "TAB 3" taps TAB three
            // times. A negative or non-numeric tail stays in the name, which then matches no key;
            // a count of 0 is accepted and sends nothing.
            const qsizetype blank = name.lastIndexOf(u' ');
            if (blank > 0) {
                bool ok = false;
                const int n = name.mid(blank + 1).toInt(&ok);
                if (ok && n >= 0) {
                    count = n;
                    name = name.left(blank);
                }
            }
            if (count > kMaxRepeat) {
                // "{TAB 2000000000}" would hold the program for hours and fill its memory.
                r.result.messages.append(QStringLiteral("Invalid Key Name"));
            } else if (name == QStringLiteral("NUMLOCK")) {
                for (int k = 0; k < count; ++k)
                    r.result.strokes.append({KeyStroke::Kind::ToggleNumLock, Qt::Key_NumLock, {}});
            } else if (name.size() == 1) {
                // "{a 3}" types 'a' three times, and "{+}" types '+' rather than holding Shift.
                // The loop stops at the first failure, so one message is given.
                const QChar ch = keys[i + 1]; // the character as written, not upper-cased
                for (int k = 0; k < count; ++k) {
                    if (!r.typeCharacter(ch)) {
                        r.result.messages.append(QStringLiteral("Invalid KeyName"));
                        break;
                    }
                }
            } else if (const auto it = namedKeys().constFind(name); it != namedKeys().constEnd()) {
                for (int k = 0; k < count; ++k)
                    r.tap(it.value(), {});
            } else {
                r.result.messages.append(QStringLiteral("Invalid Key Name"));
            }
            // Jumps past the closing brace, skipping the loop's own ++i.
            i = close + 1;
            continue;
        } else if (!r.typeCharacter(c)) {
            r.result.messages.append(QStringLiteral("Invalid KeyName"));
        }
        ++i;
    }
    // Releases modifiers left held by a trailing '+' or an unclosed '('. ok is true even when
    // messages were given.
    r.releaseAll();
    r.result.ok = true;
    return r.result;
}

bool SendKeys(Shell &shell, Dialogs &dialogs, const QString &keys, bool wait)
{
    // Each message gets its own dialog, all shown before any key is sent; with no strokes the
    // shell is not called.
    const SendKeysParse parsed = parseSendKeys(keys);
    for (const QString &message : parsed.messages)
        dialogs.Msg_PlainTitled(QStringLiteral("SendKeys"), message);
    if (!parsed.strokes.isEmpty())
        shell.sendKeys(parsed.strokes, wait);
    return parsed.ok;
}

} // namespace velmora
