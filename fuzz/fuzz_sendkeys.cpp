// Velmora — libFuzzer target for the keystroke sequences of SendKeys: any text must read without a
// crash or a sanitizer report, and whatever it holds, every modifier pressed is released by the
// end and no key is released that was not pressed.
#include "support/sndkey32.h"

#include <QMap>

#include <cstdint>
#include <cstdlib>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString keys = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const SendKeysParse parsed = parseSendKeys(keys);
    QMap<int, int> down;
    for (const KeyStroke &stroke : parsed.strokes) {
        if (stroke.kind == KeyStroke::Kind::Press) {
            ++down[stroke.key];
        } else if (stroke.kind == KeyStroke::Kind::Release) {
            if (--down[stroke.key] < 0)
                std::abort();
        }
    }
    for (const int key : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt)}) {
        if (down.value(key) != 0)
            std::abort();
    }
    if (keys.isEmpty() && parsed.ok)
        std::abort();
    return 0;
}
