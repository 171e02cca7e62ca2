// Velmora — libFuzzer target for the RTF reader: any bytes must read without a crash, a hang or
// a sanitizer report, and the text read must survive the writer and the reader unchanged.
#include "support/rtf_reader.h"
#include "support/rtf_writer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const velmora::RtfContent content = velmora::readRtf(bytes);

    qsizetype end = 0;
    for (const velmora::HighlightRange &r : content.highlights) {
        if (r.start < end || r.length <= 0 || r.end() > content.text.size())
            std::abort(); // highlights must be in order, apart and inside the text
        end = r.end();
    }
    if (!content.text.isEmpty()
        && velmora::readRtf(velmora::writeRtf(content.text, content.highlights)).text != content.text)
        std::abort();
    return 0;
}
