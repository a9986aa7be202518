// Fuzz target: plain TIFF files as the importer reads them through libtiff.
//
// Input: the bytes of a file. A read either fails with no bitmap or gives one no larger than
// 8192 on a side, of 1, 4, 8 or 24 bits, whose rows fill its block.
#include "fuzz_check.h"

#include <data-server/files/formats/tiff_file.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::PackedBitmapPtr bitmap;
    const int result = ostra::ReadTiffBytes(bitmap, {data, size}, nullptr, nullptr);
    FUZZ_CHECK((result == 1) == (bitmap != nullptr), std::to_string(result));
    if (!bitmap)
        return 0;
    ostra::BitmapInfoHeader h;
    FUZZ_CHECK(bitmap->ReadHeader(h), "");
    FUZZ_CHECK(h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24,
               std::to_string(h.bitCount));
    FUZZ_CHECK(h.width <= 8192 && h.height <= 8192, std::to_string(h.width));
    FUZZ_CHECK(ostra::GetBitmapBits(bitmap.get()) +
                       h.height * ostra::BitmapRowSize(h.bitCount, h.width) ==
                   bitmap->Data() + bitmap->Size(),
               "");
    return 0;
}
