// Velmora — libFuzzer target for the INI reader and writer: any bytes must read and tidy without a
// crash or a sanitizer report, and a key set with names a letter could hold (contained as the
// journals contain them) must read back as set.
#include "filing/safe_name.h"
#include "support/tk32_ini.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDebug>
#include <QRect>

#include <cstdint>
#include <cstdlib>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString section = QString::fromUtf8(input.ConsumeRandomLengthString(40));
    const QString key = QString::fromUtf8(input.ConsumeRandomLengthString(40));
    const QString value = QString::fromUtf8(input.ConsumeRandomLengthString(40));
    const int blankAfter = input.ConsumeIntegralInRange(0, 1);
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    IniText ini = IniText::fromBytes(bytes);
    Ini_CheckText(QString::fromUtf8(bytes));
    // Every section line the reader finds, and what its keys hold.
    for (const QString &line : text::splitLines(text::decode(bytes).text)) {
        const QString t = text::trim(line);
        if (!t.startsWith(u'['))
            continue;
        const QString name = t.mid(1, t.indexOf(u']') < 0 ? -1 : t.indexOf(u']') - 1);
        for (const QString &k : ini.keys(name)) {
            const QString v = ini.readString(name, k, QString());
            parseIniInteger(v, 7);
            restoreGeometry(v, QRect(10, 10, 300, 200), QRect(0, 0, 1280, 800));
        }
    }

    // A name from a letter, contained, is a section and a key of its own whatever it holds.
    const QString s = safeIniName(section);
    const QString k = safeIniName(key);
    const QString v = safeIniValue(value);
    if (text::trim(k).isEmpty())
        return 0;
    ini.setValue(s, k, v);
    const IniText reread = IniText::fromBytes(ini.bytes());
    // What the reader gives back is the value trimmed (and without quotes around it).
    QString expected = text::trim(v);
    if (expected.size() >= 2 && (expected.front() == u'"' || expected.front() == u'\'') && expected.back() == expected.front())
        expected = expected.mid(1, expected.size() - 2);
    const QString got = reread.readString(s, k, QStringLiteral("\x01"));
    if (got != expected) {
        qWarning() << "section" << s << "key" << k << "value" << v << "read" << got;
        std::abort();
    }
    // The tidy of the journals may move lines of a text it did not write (it inserts a line break
    // before every copy of the first section line): it must only run through any text.
    ini.formate(blankAfter);
    ini.bytes();
    return 0;
}
