// Fuzz target: GIF files as the importer reads them, through the LZW decoder.
//
// Input: the bytes of a file. A read either fails with no bitmap or gives one of the screen's
// size and depth whose rows lie inside its block; an 8-bit result written and read back gives
// the same pixels (checked for pictures of up to 256 x 256 pixels).
#include "bitmap_fuzz_check.h"

#include <data-server/files/formats/gif_file.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::InputFile in(data, size);
    ostra::PackedBitmapPtr bitmap;
    const int result = ostra::ReadGifFile(bitmap, in, nullptr, nullptr);
    ostra::BitmapInfoHeader h;
    if (!kyrfuzz::checkReadBitmap(result, bitmap.get(), h))
        return 0;
    FUZZ_CHECK(h.width == (data[6] | data[7] << 8) && h.height == (data[8] | data[9] << 8),
               std::to_string(h.width) + " x " + std::to_string(h.height));
    const std::int64_t rows = std::int64_t{h.height} * ostra::BitmapRowSize(h.bitCount, h.width);
    // The round trip writes a file: only for small pictures, so that fuzzing stays fast.
    if (h.bitCount != 8 || std::int64_t{h.width} * h.height > 256 * 256)
        return 0;
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gif-fuzz-" + std::to_string(::getpid()));
    FUZZ_CHECK(ostra::WriteGifFile(bitmap.get(), file, nullptr, true, true) == 1, "");
    ostra::PackedBitmapPtr back;
    FUZZ_CHECK(ostra::ReadGifFile(back, file, nullptr, nullptr) == 1, "");
    FUZZ_CHECK(std::memcmp(ostra::GetBitmapBits(back.get()), ostra::GetBitmapBits(bitmap.get()),
                           static_cast<std::size_t>(rows)) == 0,
               "round trip");
    return 0;
}
