// Fuzz target: RLE8 and RLE4 codes of compressed bitmaps.
//
// Input: width (1 byte + 1), height (1 byte, signed: negative is top-down), a byte whose low bit
// picks RLE4, then the codes. Decoding never writes outside the new bitmap, which has exactly
// the rows of its size, and decoding the same codes twice gives the same pixels.
#include "fuzz_check.h"

#include <data-server/files/formats/packed_bitmap.h>

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const bool rle4 = (data[2] & 1) != 0;
    ostra::BitmapInfoHeader h;
    h.width = data[0] + 1;
    h.height = static_cast<std::int8_t>(data[1]);
    if (h.height == 0)
        return 0;
    h.bitCount = rle4 ? 4 : 8;
    h.compression = rle4 ? ostra::kBitmapRle4 : ostra::kBitmapRle8;
    h.sizeImage = static_cast<std::uint32_t>(size - 3);
    auto rle = ostra::PackedBitmap::Create(h, rle4 ? 16 : 256);
    FUZZ_CHECK(rle != nullptr, "");
    std::memcpy(ostra::GetBitmapBits(rle.get()), data + 3, size - 3);

    auto out = ostra::DecompressRleBitmap(rle.get());
    FUZZ_CHECK(out != nullptr, "");
    const std::int64_t rows = h.height < 0 ? -std::int64_t{h.height} : h.height;
    const std::int64_t expected =
        40 + 4 * (rle4 ? 16 : 256) + rows * ostra::BitmapRowSize(h.bitCount, h.width);
    FUZZ_CHECK(static_cast<std::int64_t>(out->Size()) == expected, std::to_string(out->Size()));
    auto again = ostra::DecompressRleBitmap(rle.get());
    FUZZ_CHECK(std::memcmp(out->Data(), again->Data(), out->Size()) == 0, "not repeatable");
    return 0;
}
