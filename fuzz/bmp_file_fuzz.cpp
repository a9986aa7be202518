// Fuzz target: BMP files as the importer reads them.
//
// Input: the bytes of a file. A read either fails with no bitmap or gives one whose header,
// colour table and rows all lie inside its block; writing that bitmap and reading it back gives
// the same block.
#include "bitmap_fuzz_check.h"

#include <data-server/files/formats/bmp_file.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::InputFile in(data, size);
    ostra::PackedBitmapPtr bitmap;
    const int result = ostra::ReadBmpFile(bitmap, in, nullptr, nullptr);
    ostra::BitmapInfoHeader h;
    if (!kyrfuzz::checkReadBitmap(result, bitmap.get(), h))
        return 0;
    FUZZ_CHECK(ostra::GetBitmapBits(bitmap.get()) + h.sizeImage == bitmap->Data() + bitmap->Size(),
               std::to_string(h.sizeImage));
    if (h.compression != 0) {
        // What the importer does next with a compressed file.
        auto plain = ostra::DecompressRleBitmap(bitmap.get());
        (void)plain;
        return 0;
    }
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("bmp-fuzz-" + std::to_string(::getpid()));
    FUZZ_CHECK(ostra::WriteBmpFile(file, bitmap.get(), nullptr) == 1, "");
    ostra::PackedBitmapPtr back;
    FUZZ_CHECK(ostra::ReadBmpFile(back, file, nullptr, nullptr) == 1, "");
    FUZZ_CHECK(back->Size() == bitmap->Size() &&
                   std::memcmp(back->Data(), bitmap->Data(), back->Size()) == 0,
               "round trip");
    return 0;
}
