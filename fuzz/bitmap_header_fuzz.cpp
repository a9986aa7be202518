// The image list's check of a bitmap file's header (support-library/controls/bitmap_header.h):
// any bytes are answered without reading past them, and bytes added after a whole bitmap never
// make it cut off.
#include <support-library/controls/bitmap_header.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> header(data, std::min(size, calivox::kBitmapHeaderBytes));
    const auto fileSize = static_cast<std::int64_t>(size);
    if (calivox::isWholeBitmap(header, fileSize) &&
        !calivox::isWholeBitmap(header, fileSize + 4096))
        __builtin_trap();
    return 0;
}
