// Reading back the header of a bitmap file the image painter rendered.
#include <data-server/display/render/rendered_bitmap_rows.h>

namespace ostra {
namespace {

// Fields of the file and info headers.
constexpr std::size_t kPixelsAt = 10;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;
// The height field ends here, so a file of at least this size lets all three header reads stay
// inside the vector.
constexpr std::size_t kHeaderEnd = 26;

std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

} // namespace

std::optional<RenderedBitmapRows> RowsOfRenderedBitmap(const std::vector<std::uint8_t>& file) {
    if (file.size() < kHeaderEnd)
        return std::nullopt;
    const std::uint32_t width = Le32(file, kWidthAt);
    const std::uint32_t height = Le32(file, kHeightAt);
    const std::size_t pixels = Le32(file, kPixelsAt);
    if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX)
        return std::nullopt;
    // Rounds the row up to four bytes: width 5 gives 15 + 3 = 18, masked down to 16.
    const std::size_t stride = (std::size_t{3} * width + 3) & ~std::size_t{3};
    // The offset is tested first because the subtraction on the right would wrap around for an
    // offset beyond the end of the file.
    if (pixels > file.size() || stride * height > file.size() - pixels)
        return std::nullopt;
    return RenderedBitmapRows{file.data() + pixels, static_cast<std::int32_t>(width),
                              static_cast<std::int32_t>(height), stride};
}

} // namespace ostra
