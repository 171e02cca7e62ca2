// Velmora — keystroke sequences ("%+{DOWN}", "^S") read into key events.
#pragma once

#include "support/shell.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Dialogs;

struct SendKeysParse
{
    bool ok = false;            // the sequence was read to its end
    QList<KeyStroke> strokes;   // presses and releases in order, every modifier released at the end
    QStringList messages;       // "Invalid Key Name", "No Close", "Invalid KeyName"
};

SendKeysParse parseSendKeys(const QString &keys);
// Reads the sequence, shows its messages in a plain window titled "SendKeys" and hands the
// strokes to the shell. True when the sequence was read to its end.
bool SendKeys(Shell &shell, Dialogs &dialogs, const QString &keys, bool wait);

} // namespace velmora
