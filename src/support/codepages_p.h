// Velmora — private: the generated single-byte tables (codepages_tables.cpp).
#pragma once

#include <cstddef>

namespace velmora::codepages::detail {

struct SingleBytePage
{
    int number;
    const char16_t *high; // bytes 0x80..0xFF; below 0x80 every page is ASCII
};

extern const SingleBytePage kSingleBytePages[];
extern const std::size_t kSingleBytePageCount;

} // namespace velmora::codepages::detail
