// CDibBuffer: a reusable off-screen drawing surface, made for a rectangle at the origin and kept
// while later requests fit into it. 3 bytes a pixel (blue, green, red) by default, or 1 (a grey
// level, as a palette of 256 greys would show it); rows padded to a multiple of 4 bytes. The
// relief renderer and the diagrams draw into it with a painter and write its pixels directly,
// then copy its used part to the target at once.
//
// Rows run top to bottom, as in every Qt image (a painter draws into the same pixels the loops
// write, and Qt knows no bottom-up image): the row above row y lies Stride() bytes before it.
//
// Invariants: with an image, AllocatedWidth/Height are its size and UsedWidth/Height the last
// request, never larger; Stride() is (3 x width + 3) or (width + 3) rounded down to a multiple of
// 4; without an image every size is 0.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

namespace ostra {

class CDibBuffer {
public:
    // Requests cover at most this many pixels.
    static constexpr std::int64_t kMaxPixels = 4194304;

    CDibBuffer() = default;

    // At least (or with `exact`, exactly) the rectangle's size; the rectangle must start at the
    // origin and cover at most kMaxPixels ("Invalid parameter on painting image."). Without
    // `exact` an existing buffer only grows. False (reported unless quiet) for a bad rectangle or
    // when memory runs out; the buffer is then released.
    bool Create(const QRect& rect, bool quiet, bool exact);
    void Release();

    bool IsCreated() const { return !m_image.isNull(); }
    std::uint8_t* Bits() { return m_image.isNull() ? nullptr : m_image.bits(); }
    std::int32_t Stride() const { return static_cast<std::int32_t>(m_image.bytesPerLine()); }
    std::int32_t UsedWidth() const { return m_usedWidth; }
    std::int32_t UsedHeight() const { return m_usedHeight; }
    std::int32_t AllocatedWidth() const { return m_image.width(); }
    std::int32_t AllocatedHeight() const { return m_image.height(); }
    // The image to draw on (allocated size; the used part is its top-left corner).
    QImage& Image() { return m_image; }

    // 3 or 1; set before Create.
    std::int32_t BytesPerPixel = 3;

private:
    QImage m_image;
    std::int32_t m_usedWidth = 0;
    std::int32_t m_usedHeight = 0;
};

} // namespace ostra
