// Velmora — libFuzzer target for list files: any bytes must read as entries without a crash or a
// sanitizer report, the list operations must run on them, and the entries written back (in the
// encoding the writer chooses) must read back the same.
#include "lists/liste.h"
#include "lists/tk32_listes.h"
#include "support/text.h"

#include <cstdint>
#include <cstdlib>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const text::DecodedText decoded = text::decode(bytes);
    const QStringList lines = text::splitLines(decoded.text);

    // What writeListFile writes, read again by readListFile's rules.
    text::Encoding encoding = decoded.encoding;
    const QString content = text::joinCrLf(lines);
    if (encoding == text::Encoding::Windows1252
        && !std::all_of(content.cbegin(), content.cend(), text::isWindows1252Encodable))
        encoding = text::Encoding::Utf8Bom;
    const QByteArray written = listFileBytes(lines, encoding);
    if (text::splitLines(text::decode(written).text) != lines)
        std::abort();

    Liste list(QStringLiteral("LISTE_FUZZ"));
    list.setEntries(lines);
    Liste_SORTSIZE(list);
    Liste_ORGANIZE(list);
    sortedBySize(lines);
    for (const QString &line : lines.mid(0, 8)) {
        Liste_CONTAINS(list, line);
        Liste_FINDPREFIX(list, line);
        Str_CAPITALIZE(line);
        Str_FLATTEN_ACCENT(line);
        Str_KILLPUNCT(line);
    }
    return 0;
}
