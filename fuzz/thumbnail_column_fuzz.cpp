// Fuzz target: Thumbnail column values read from image databases.
//
// Input: the column's bytes. Reading never leaves the block; a BMP file it finds is at least as
// long as its header says, and wrapping that file again reads back the same file.
#include "fuzz_check.h"

#include <data-server/database/image-database/thumbnail_column.h>

#include <algorithm>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> value(data, size);
    const auto bmp = ostra::ParseThumbnailColumn(value);
    if (!bmp)
        return 0;
    FUZZ_CHECK(bmp->size() >= 14 && bmp->size() <= size, std::to_string(bmp->size()));
    const std::uint32_t declared = (*bmp)[2] | ((*bmp)[3] << 8) | ((*bmp)[4] << 16) |
                                   (static_cast<std::uint32_t>((*bmp)[5]) << 24);
    FUZZ_CHECK(declared <= bmp->size(), std::to_string(declared));
    const auto wrapped = ostra::MakeThumbnailColumn(*bmp);
    if (!wrapped) {
        FUZZ_CHECK(declared < 14, "a BMP file that was read could not be written");
        return 0;
    }
    FUZZ_CHECK(wrapped->size() == declared + ostra::kThumbnailOverhead,
               std::to_string(wrapped->size()));
    const auto again = ostra::ParseThumbnailColumn(*wrapped);
    FUZZ_CHECK(again && again->size() == declared &&
                   std::equal(again->begin(), again->end(), bmp->begin()),
               "the wrapped file reads back differently");
    return 0;
}
