// Fuzz target: plain TIFF files as the importer reads them through libtiff.
//
// Input: the bytes of a file. A read either fails with no bitmap or gives one no larger than
// 8192 on a side, of 1, 4, 8 or 24 bits, whose rows fill its block.
#include "bitmap_fuzz_check.h"

#include <data-server/files/formats/tiff_file.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::PackedBitmapPtr bitmap;
    const int result = ostra::ReadTiffBytes(bitmap, {data, size}, nullptr, nullptr);
    ostra::BitmapInfoHeader h;
    if (kyrfuzz::checkReadBitmap(result, bitmap.get(), h))
        FUZZ_CHECK(h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24,
                   std::to_string(h.bitCount));
    return 0;
}
