// CDisplaySurface: the off-screen picture the renderer writes into and the painter copies to its
// device: top-down rows of 3- or 4-byte pixels (blue, green, red and a byte without meaning)
// that hold the whole rendered image or one part of it, with a flag telling whether they still
// show the current display format.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace ostra {

// Invariants:
//   1. m_bits is null and every size is 0, or m_bits holds m_stride x m_allocatedHeight bytes,
//      m_stride = bytes per pixel x m_allocatedWidth rounded up to a multiple of 4. Attached
//      memory (m_borrowed) belongs to the caller, who vouches for its size.
//   2. m_width x m_height = m_allocatedWidth x m_allocatedHeight while a bitmap is held.
//   3. m_valid is only set while a bitmap is held.
// States: Empty --Create--> Holding a bitmap --Create (other size or depth)--> a new bitmap;
// Free or a failed Create leads back to Empty.
// A surface belongs to the painting thread; nothing here locks.
class CDisplaySurface {
public:
    // At most this many pixels (exactly 8192 x 8192).
    static constexpr std::int64_t kMaxPixels = 67108864;

    CDisplaySurface() = default;
    CDisplaySurface(const CDisplaySurface&) = delete;
    CDisplaySurface& operator=(const CDisplaySurface&) = delete;
    ~CDisplaySurface() { Free(); }

    // Sizes the surface to hold width x height pixels of a fullWidth x fullHeight image from
    // (originX, originY) on, for a device of deviceBitsPerPixel (32 gives 4-byte pixels, every
    // other depth 3; 0 means the screen, taken as 32). The bitmap is kept when its size and
    // pixel size still fit; a new one starts zeroed and not valid. A moved origin clears the
    // valid flag. `changed` (when given) tells whether a new bitmap was made or the origin
    // moved. False above kMaxPixels (surface unchanged) or when memory is short (surface
    // freed); nothing reported.
    bool Create(std::int32_t deviceBitsPerPixel, std::int32_t originX, std::int32_t originY,
                std::int32_t width, std::int32_t height, std::int32_t fullWidth,
                std::int32_t fullHeight, bool* changed = nullptr);
    void Free();
    // Draws into memory that the caller keeps (a print band, an image of the caller's) in
    // place of an own bitmap: rows of `stride` bytes, row 0 first. The surface is not valid.
    void Attach(std::uint8_t* bits, std::int32_t width, std::int32_t height, std::int32_t stride,
                std::int32_t bytesPerPixel);

    // The pixel memory, row 0 first; null without a bitmap.
    std::uint8_t* GetBits() const { return m_borrowed != nullptr ? m_borrowed : m_bits.get(); }
    std::int32_t GetStride() const { return m_stride; }
    // The off-screen driver lock of Windows has no counterpart here: the painting thread always
    // draws into the bitmap and copies it itself.
    bool HasDirectDrawLock() const { return false; }
    bool BeginDirectDraw() { return false; }
    void EndDirectDraw() {}

    // Sets the fourth byte of every pixel in `area` to 0xFF (4-byte pixels only), so that a
    // device that reads that byte as alpha shows them opaque. Pixels already made opaque since
    // they were last written are skipped: a picture that is shown again and again, or scrolled
    // over, pays for this once. Every writer of the pixels calls ForgetOpaquePixels first (the
    // render entry and StretchFrom do; Create of a new bitmap, Attach and Free forget too).
    void MakeOpaque(const ClipRect& area) const;
    void ForgetOpaquePixels() const { m_opaque = {}; }
    // Whether the row renderers write every 4-byte pixel opaque themselves (set for memory
    // lent by a device, so that no pass over it follows the render); Attach and Free end it.
    void SetRendersOpaque(bool on) { m_rendersOpaque = on; }
    // A render that wrote every pixel opaque records it: MakeOpaque then has nothing to do.
    void NoteRenderedOpaque() const {
        if (m_rendersOpaque && m_bytesPerPixel == 4)
            m_opaque = {0, 0, m_width, m_height};
    }

    void Invalidate() { m_valid = false; }
    void Validate() { m_valid = GetBits() != nullptr; }
    bool IsValid() const { return m_valid; }

    std::int32_t GetBytesPerPixel() const { return m_bytesPerPixel; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::int32_t GetFullWidth() const { return m_fullWidth; }
    std::int32_t GetFullHeight() const { return m_fullHeight; }
    std::int32_t GetOriginX() const { return m_originX; }
    std::int32_t GetOriginY() const { return m_originY; }
    std::int32_t GetAllocatedWidth() const { return m_allocatedWidth; }
    std::int32_t GetAllocatedHeight() const { return m_allocatedHeight; }
    // The bitmap as the row renderers take it.
    RowRenderTarget Target() const {
        return {GetBits(), m_width,         m_height,
                m_stride,  m_bytesPerPixel, m_rendersOpaque && m_bytesPerPixel == 4};
    }

    // Scales the whole rendered image of `source` onto `destination` (in this surface's
    // coordinates, right and bottom exclusive), writing only the pixels inside `clip`, every
    // 4-byte pixel opaque or with its fourth byte kept: the pixels known opaque stay known,
    // from any source.
    // False (reported, quietly when asked) when a stride is shorter than its row.
    bool StretchFrom(const ClipRect& destination, const ClipRect& clip,
                     const CDisplaySurface& source, bool quiet);

private:
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };

    std::int32_t m_bytesPerPixel = 3;
    std::int32_t m_fullWidth = 0;
    std::int32_t m_fullHeight = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_originX = 0;
    std::int32_t m_originY = 0;
    std::int32_t m_stride = 0;
    std::int32_t m_allocatedWidth = 0;
    std::int32_t m_allocatedHeight = 0;
    std::unique_ptr<std::uint8_t, FreeDeleter> m_bits;
    std::uint8_t* m_borrowed = nullptr; // the caller's memory, in place of m_bits
    bool m_valid = false;
    bool m_rendersOpaque = false;
    // The pixels known to hold 0xFF in their fourth byte: presenting the pixels changes only
    // that byte, which no renderer reads, so a const surface may record it.
    mutable ClipRect m_opaque;
};

} // namespace ostra
