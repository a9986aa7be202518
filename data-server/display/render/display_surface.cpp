// The off-screen picture of the renderer: sizing, validity and the stretched copy between two
// surfaces.
#include <data-server/display/render/display_surface.h>

#include <data-server/display/render/opaque_pixels.h>
#include <data-server/display/render/stretch_mapping.h>

#include <algorithm>

namespace ostra {

namespace {

std::int32_t BytesPerPixelForDevice(std::int32_t deviceBitsPerPixel) {
    return deviceBitsPerPixel == 0 || deviceBitsPerPixel == 32 ? 4 : 3;
}

PixelBuffer BufferOf(const CDisplaySurface& surface) {
    return {surface.GetBits(), surface.GetWidth(), surface.GetHeight(), surface.GetStride(),
            surface.GetBytesPerPixel()};
}

// Empty or inverted strips are skipped, so a caller may pass the rows above and below a known area
// without checking that there are any.
void SetFourthBytes(std::uint8_t* bits, std::int64_t stride, const ClipRect& r) {
    if (r.right > r.left && r.bottom > r.top)
        MakeOpaque(bits + r.top * stride + std::int64_t{r.left} * 4, r.right - r.left,
                   r.bottom - r.top, stride);
}

} // namespace

void CDisplaySurface::MakeOpaque(const ClipRect& area) const {
    std::uint8_t* bits = GetBits();
    // Clamping to the surface keeps the writes inside the bitmap and the recorded area within its
    // bounds.
    const ClipRect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, m_width),
                     std::min(area.bottom, m_height)};
    if (bits == nullptr || m_bytesPerPixel != 4 || r.left >= r.right || r.top >= r.bottom)
        return;
    const ClipRect& k = m_opaque;
    const bool known = k.right > k.left && k.bottom > k.top;
    if (known && r.left >= k.left && r.right <= k.right && r.top >= k.top && r.bottom <= k.bottom)
        return;
    // With equal columns and rows that overlap or touch, the union is again one rectangle, which
    // is all that m_opaque can hold. With rows 0 to 100 known and 20 to 120 asked for, the strip
    // above is empty, rows 100 to 120 are written, and 0 to 120 becomes known.
    if (known && r.left == k.left && r.right == k.right && r.top <= k.bottom && r.bottom >= k.top) {
        // The same columns above or below the known ones (a scroll): only the new rows.
        SetFourthBytes(bits, m_stride, {r.left, r.top, r.right, k.top});
        SetFourthBytes(bits, m_stride, {r.left, k.bottom, r.right, r.bottom});
        m_opaque = {k.left, std::min(r.top, k.top), k.right, std::max(r.bottom, k.bottom)};
        return;
    }
    // The record is replaced, not merged, since two arbitrary rectangles need not form one. Pixels
    // known before but outside the new area are merely forgotten and at worst set again later.
    SetFourthBytes(bits, m_stride, r);
    m_opaque = r;
}

bool CDisplaySurface::Create(std::int32_t deviceBitsPerPixel, std::int32_t originX,
                             std::int32_t originY, std::int32_t width, std::int32_t height,
                             std::int32_t fullWidth, std::int32_t fullHeight, bool* changed) {
    if (changed != nullptr)
        *changed = false;
    // The product is taken in 64 bits, as 65536 x 65536 would overflow 32. The test comes before
    // any member changes, so a refused size leaves the picture intact.
    if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height > kMaxPixels)
        return false;
    const std::int32_t bytesPerPixel = BytesPerPixelForDevice(deviceBitsPerPixel);
    // Borrowed memory always counts as a new bitmap, even at the same size, so the surface goes
    // back to memory of its own.
    const bool newBitmap = !m_bits || m_borrowed != nullptr || m_allocatedWidth != width ||
                           m_allocatedHeight != height || m_bytesPerPixel != bytesPerPixel;
    // Has to be worked out before Free, which sets the stored origin to 0.
    const bool moved = originX != m_originX || originY != m_originY;
    if (moved)
        m_valid = false;
    if (newBitmap) {
        Free();
        // Rounds the row up to a multiple of 4 bytes: 5 pixels of 3 bytes take 15, and (15 + 3) /
        // 4 * 4 gives 16.
        const std::int64_t stride = (static_cast<std::int64_t>(width) * bytesPerPixel + 3) / 4 * 4;
        // A zero-sized picture still gets a block, so that it counts as created.
        const std::size_t bytes = static_cast<std::size_t>(stride * height);
        m_bits.reset(static_cast<std::uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1)));
        // Free has already run, so failing here leaves an empty surface with `changed` still
        // false.
        if (!m_bits)
            return false;
        m_bytesPerPixel = bytesPerPixel;
        m_stride = static_cast<std::int32_t>(stride);
        m_allocatedWidth = width;
        m_allocatedHeight = height;
    }
    if (changed != nullptr)
        *changed = newBitmap || moved;
    m_width = width;
    m_height = height;
    m_originX = originX;
    m_originY = originY;
    m_fullWidth = fullWidth;
    m_fullHeight = fullHeight;
    return true;
}

void CDisplaySurface::Attach(std::uint8_t* bits, std::int32_t width, std::int32_t height,
                             std::int32_t stride, std::int32_t bytesPerPixel) {
    // Releases an own bitmap first and clears the valid and opaque records, which described the
    // old pixels.
    Free();
    m_borrowed = bits;
    m_width = m_allocatedWidth = m_fullWidth = width;
    m_height = m_allocatedHeight = m_fullHeight = height;
    m_stride = stride;
    m_bytesPerPixel = bytesPerPixel;
}

// Borrowed memory is only let go of, not released. The pixel size keeps its last value, since
// Create compares it only when a bitmap is held.
void CDisplaySurface::Free() {
    m_bits.reset();
    m_borrowed = nullptr;
    m_fullWidth = m_fullHeight = m_width = m_height = 0;
    m_originX = m_originY = 0;
    m_stride = m_allocatedWidth = m_allocatedHeight = 0;
    m_valid = false;
    m_rendersOpaque = false;
    ForgetOpaquePixels();
}

bool CDisplaySurface::StretchFrom(const ClipRect& destination, const ClipRect& clip,
                                  const CDisplaySurface& source, bool quiet) {
    // The copy makes every 4-byte pixel it copies whole opaque and leaves the fourth byte of the
    // others alone, but a repeated row takes the fourth bytes of the row above it: the pixels
    // known opaque stay known when they are all of them.
    const ClipRect& k = m_opaque;
    // Only a record that covers the whole surface survives. With a partial one, a repeated row
    // could carry an unset fourth byte from outside the known area into it.
    if (k.left > 0 || k.top > 0 || k.right < m_width || k.bottom < m_height)
        ForgetOpaquePixels();
    StretchCopyArguments a;
    a.stretchedWidth = destination.right - destination.left;
    a.stretchedHeight = destination.bottom - destination.top;
    // The origin is the destination corner negated: a destination starting at -30 gives 30, the
    // column of the stretched picture that falls on surface column 0.
    a.originX = -destination.left;
    a.originY = -destination.top;
    a.destination = BufferOf(*this);
    // The scale follows from the full image, not from the part the source holds; the source origin
    // then tells where its buffer lies in that image. A 2000-pixel image shown 1000 wide is thus
    // halved even if the buffer holds 500 columns.
    a.imageWidth = source.GetFullWidth();
    a.imageHeight = source.GetFullHeight();
    a.sourceLeft = source.GetOriginX();
    a.sourceTop = source.GetOriginY();
    a.source = BufferOf(source);
    a.clipLeft = clip.left;
    a.clipTop = clip.top;
    a.clipRight = clip.right;
    a.clipBottom = clip.bottom;
    a.opaque = true;
    return StretchCopyPixels(a, quiet);
}

} // namespace ostra
