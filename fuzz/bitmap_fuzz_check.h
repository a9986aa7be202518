// What every picture reader must give: a failure without a bitmap, or a bitmap whose header,
// colour table and rows fill its block exactly, no side beyond 8192.
#pragma once

#include "fuzz_check.h"

#include <data-server/files/formats/packed_bitmap.h>

#include <string>

namespace kyrfuzz {

// True when there is a bitmap to look at further.
inline bool checkReadBitmap(int result, const ostra::PackedBitmap* bitmap,
                            ostra::BitmapInfoHeader& h) {
    FUZZ_CHECK((result == 1) == (bitmap != nullptr), std::to_string(result));
    if (!bitmap)
        return false;
    FUZZ_CHECK(bitmap->ReadHeader(h), "");
    FUZZ_CHECK(h.width > 0 && h.width <= 8192 && h.height != 0 && h.height <= 8192 &&
                   h.height >= -8192,
               std::to_string(h.width) + " x " + std::to_string(h.height));
    if (h.compression == 0) {
        const std::int64_t rows = h.height < 0 ? -std::int64_t{h.height} : h.height;
        FUZZ_CHECK(ostra::GetBitmapBits(bitmap) +
                           rows * ostra::BitmapRowSize(h.bitCount, h.width) ==
                       bitmap->Data() + bitmap->Size(),
                   "rows do not fill the block");
    }
    return true;
}

} // namespace kyrfuzz
