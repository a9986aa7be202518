// Fuzz entry for reading BMP file images: any bytes must give a bitmap or an error, never a crash.
#include <platform/ui/bmp_file_image.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = platform::CreateBitmapFromDib(std::span<const std::uint8_t>(data, size));
    if (image)
        (void)image->pixel(0, 0);
    return 0;
}
