// Fuzz target: JPEG files as the importer reads them through libjpeg.
//
// Input: the bytes of a file. A read either fails with no bitmap, without a word printed, or
// gives an 8-bit grey or 24-bit bitmap no larger than 8192 on a side whose rows fill its block.
#include "bitmap_fuzz_check.h"

#include <data-server/files/formats/jpeg_file.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::PackedBitmapPtr bitmap;
    const int result = ostra::ReadJpegBytes(bitmap, {data, size}, nullptr, nullptr);
    ostra::BitmapInfoHeader h;
    if (kyrfuzz::checkReadBitmap(result, bitmap.get(), h))
        FUZZ_CHECK(h.bitCount == 8 || h.bitCount == 24, std::to_string(h.bitCount));
    return 0;
}
