/*
 * Turns a packed bitmap with its rectangle into a byte mask, 0 for pixels inside the region and
 * 255 for those outside. BuildPlaneRoiMask makes one for the whole displayed plane, BuildRoiMask
 * one for a given area; both check their input, size the row buffer and leave the filling to
 * ExpandRoiBits. RoiBitStride alone fixes the length of a bitmap row, for the size check as well
 * as for the reading.
 */
#include <data-server/display/analysis/region_masks.h>

#include <data-server/display/analysis/container_unlock.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

constexpr std::int32_t kHistogramDisplayKind = 0x60;
constexpr std::uint8_t kOutside = 255;
constexpr std::uint8_t kInside = 0;

// The row buffer reports its own failure quietly; the kernel's word is the one shown.
bool ResizeMask(CRowBuffer& mask, std::int32_t width, std::int32_t height, bool quiet) {
    if (mask.Resize(width, height, 1, true))
        return true;
    return ReportRenderFailure(quiet, RenderError::kLowMemory);
}

} // namespace

// Bit rows are padded to whole 32-bit words: widths 1 to 32 take 4 bytes, 33 takes 8.
std::int64_t RoiBitStride(std::int64_t width) {
    return width <= 0 ? 0 : (width + 31) / 32 * 4;
}

bool RoiBitsCoverRect(std::span<const std::uint8_t> bits, const RoiRect& rect) {
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    if (width <= 0 || height <= 0)
        return true;
    // Width and height are below 2^32, so the product stays below 2^61 and cannot overflow. A 33
    // by 10 rectangle needs 80 bytes.
    return static_cast<std::uint64_t>(RoiBitStride(width) * height) <= bits.size();
}

bool ExpandRoiBits(std::uint8_t* const* rows, std::int32_t width, std::int32_t height,
                   std::span<const std::uint8_t> bits, const RoiRect& rect) {
    if (width <= 0 || height <= 0)
        return true;
    // No bits means that the whole mask is inside. Both builders refuse missing bits for a
    // rectangle with an area, so from them this case comes only with an empty rectangle. An empty
    // rectangle with bits present goes on below and marks everything outside.
    if (bits.empty()) {
        for (std::int32_t y = 0; y < height; ++y)
            std::memset(rows[y], kInside, static_cast<std::size_t>(width));
        return true;
    }
    if (!RoiBitsCoverRect(bits, rect))
        return false;
    // Intersection with the mask, in 64 bits so that no rectangle corner can overflow.
    const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
    const std::int64_t right = std::min<std::int64_t>(rect.right, width);
    const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
    const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, height);
    // Taken from the full rectangle, not the clipped one, because the bitmap also holds the
    // columns and rows that fall outside the mask.
    const std::int64_t stride = RoiBitStride(std::int64_t{rect.right} - rect.left);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows[y];
        if (y < top || y >= bottom || left >= right) {
            std::memset(row, kOutside, static_cast<std::size_t>(width));
            continue;
        }
        const std::uint8_t* bitRow = bits.data() + (y - std::int64_t{rect.top}) * stride;
        std::memset(row, kOutside, static_cast<std::size_t>(left));
        for (std::int64_t x = left; x < right; ++x) {
            // Counted from the rectangle's own edge, lowest bit first: with rect.left = -3, x = 7
            // is bit 10, found in byte 1 at bit 2.
            const std::int64_t bit = x - rect.left;
            row[x] = (bitRow[bit >> 3] >> (bit & 7)) & 1 ? kInside : kOutside;
        }
        std::memset(row + right, kOutside, static_cast<std::size_t>(width - right));
    }
    return true;
}

bool BuildPlaneRoiMask(CRowBuffer* mask, const CDisplayFormat* format, CImageContainer* container,
                       std::span<const std::uint8_t> bits, const RoiRect& rect, bool quiet) {
    if (mask == nullptr || format == nullptr || container == nullptr ||
        format->GetDisplayKind() != kHistogramDisplayKind || !RoiBitsCoverRect(bits, rect))
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    ImageDimensions dimensions;
    if (container->LockData(&dimensions) == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    const ContainerUnlock unlock{*container};
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!GetViewExtents(dimensions, format->GetPlaneMode(), width, height))
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    if (!ResizeMask(*mask, width, height, quiet))
        return false;
    // The same bits and rectangle passed the coverage test above, so the expansion cannot fail
    // unreported.
    return ExpandRoiBits(mask->m_rows, width, height, bits, rect);
}

bool BuildRoiMask(CRowBuffer* mask, std::span<const std::uint8_t> bits, const RoiRect& rect,
                  const RoiRect& area, bool quiet) {
    const std::int64_t width = std::int64_t{area.right} - area.left;
    const std::int64_t height = std::int64_t{area.bottom} - area.top;
    if (mask == nullptr || width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX ||
        !RoiBitsCoverRect(bits, rect))
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    // The mask's origin is the area's corner: with area.left = 100, a rectangle that starts at 120
    // starts at 20 here.
    const auto shift = [](std::int32_t v, std::int32_t by) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{v} - by, INT32_MIN, INT32_MAX));
    };
    // The rectangle's width must survive the shift, so both sides move by the same amount.
    RoiRect local{shift(rect.left, area.left), shift(rect.top, area.top),
                  shift(rect.right, area.left), shift(rect.bottom, area.top)};
    // Clamping can move one side less than the other: left at INT32_MIN and right at 0, shifted by
    // 10, become INT32_MIN and -10, which is 10 columns narrower. Stride and bit positions could
    // then no longer match the bitmap, so such a rectangle is refused.
    if (std::int64_t{local.right} - local.left != std::int64_t{rect.right} - rect.left ||
        std::int64_t{local.bottom} - local.top != std::int64_t{rect.bottom} - rect.top)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    if (!ResizeMask(*mask, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height),
                    quiet))
        return false;
    return ExpandRoiBits(mask->m_rows, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height), bits, local);
}

} // namespace ostra
