// What the unstretched row renderers share: their arguments, the drawing rectangle worked out
// from the view geometry and the clip, the walk over surface rows, clearing, and fetching the
// samples of one view row of a channel in any plane mode.
#pragma once

#include <data-server/display/render/scratch_buffer_pool.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/display/render/z_run_stack.h>
#include <data-server/recording/image_container.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

// The output bitmap: rows of 3- or 4-byte pixels in blue, green, red order.
struct RowRenderTarget {
    std::uint8_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pitch = 0;
    std::int32_t bytesPerPixel = 0;
    // Every 4-byte pixel the walk writes or clears gets 0xFF in its fourth byte (a device's
    // own memory that reads the byte as alpha); otherwise the renderers leave that byte 0 or
    // as they found it.
    bool opaque = false;
};

// Output coordinates; right and bottom are exclusive.
struct ClipRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const ClipRect&) const = default;
};

// Which image, which plane of it and how it is oriented.
struct RowRenderView {
    std::int32_t planeMode = 0;
    bool halfSize = false;
    const ImageDimensions* dimensions = nullptr;
    ImageTable channels = nullptr; // of the locked image container
    // The fixed position along the axes the view does not show.
    std::int32_t stack = 0;
    std::int32_t plane = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    bool reverseT = false;
    bool reverseZ = false;
    bool reverseY = false;
    bool reverseX = false;
    const ClipRect* clip = nullptr; // none: the whole surface
};

// The drawing rectangle in output pixels (halved with the view at half size) and the walk over
// surface rows that the vertical flag decides.
struct RowRenderFrame {
    ViewGeometry geometry;
    std::int32_t left = 0;
    std::int32_t visibleRight = 0; // image pixels end here
    std::int32_t clearRight = 0;   // cleared up to here
    std::int32_t top = 0;
    std::int32_t visibleBottom = 0;
    std::int32_t clearBottom = 0;
    std::int32_t Count() const { return visibleRight - left; }
    // Output column c shows horizontal position c, or extent - 1 - c when the horizontal flag
    // is set. A mirrored row therefore starts at position extent - visibleRight and is written
    // reversed into the same columns left .. visibleRight - 1: it never leaves the drawing
    // rectangle, even when the view is wider than the surface.
    std::int32_t FirstPosition() const {
        return geometry.horizontalFlag ? geometry.horizontalExtent - visibleRight : left;
    }
};

enum class FrameSetUp {
    kDraw,    // the frame is set
    kCleared, // an empty image or surface: the surface was cleared, nothing more to do
    kFailed,  // a plane mode outside 0..11
};
FrameSetUp SetUpRowRenderFrame(RowRenderFrame& frame, const RowRenderTarget& target,
                               const RowRenderView& view);

// The address of output row r and the step to the next one.
std::uint8_t* SurfaceRow(const RowRenderTarget& target, const RowRenderFrame& frame,
                         std::int32_t r);
std::int64_t SurfaceRowStep(const RowRenderTarget& target, const RowRenderFrame& frame);

// Clears every pixel of the target (the whole of each row's memory where the rows are packed),
// opaque for an opaque target.
void ClearTarget(const RowRenderTarget& target);
// Clears columns [first, end) of one row.
void ClearColumns(std::uint8_t* row, std::int32_t bytesPerPixel, std::int32_t first,
                  std::int32_t end);
// Clears rows r .. clearBottom - 1, columns left .. clearRight - 1, in drawing order (opaque
// for an opaque target).
void ClearRowsBelow(const RowRenderTarget& target, const RowRenderFrame& frame, std::int32_t r);
// Clears a drawn row from visible right to clear right and, for an opaque target, sets the
// fourth byte of its pixels from left to clear right while the row is still in the cache.
void FinishRow(const RowRenderTarget& target, const RowRenderFrame& frame, std::uint8_t* row);

// Calls draw(surface row, r) for the rows top .. visibleBottom - 1, finishes each, then clears
// the rows below; false as soon as a row fails.
template <class DrawRow>
bool WalkViewRows(const RowRenderTarget& target, const RowRenderFrame& frame, DrawRow draw) {
    for (std::int32_t r = frame.top; r < frame.visibleBottom; ++r) {
        std::uint8_t* row = SurfaceRow(target, frame, r);
        if (!draw(row, r))
            return false;
        FinishRow(target, frame, row);
    }
    ClearRowsBelow(target, frame, frame.visibleBottom);
    return true;
}

inline bool IsPixelSize(std::int32_t bytesPerPixel) {
    return bytesPerPixel == 3 || bytesPerPixel == 4;
}

// The bytes per sample of a channel that the view's memory holds with the given sample type;
// 0 when the channel cannot be drawn with it (absent, or of another width).
std::int32_t DrawnSampleBytes(const RowRenderView& view, std::int32_t channel,
                              std::int32_t sampleType);

// The samples of one channel along view row r: in place for plane modes 0..2 (one locked
// window per line in paged memory), gathered into scratch buffers for the others. At half
// size a row is two source rows of twice the width. Each of `slots` slots holds one fetched
// row, so that the rows of several channels can be used together. The rows of the yz section
// (mode 7) come in place from a published z-run copy of the channel's stack where there is one.
class ViewRowFetcher {
public:
    ViewRowFetcher(const RowRenderView& view, const RowRenderFrame& frame, std::size_t slots = 1);
    ViewRowFetcher(const ViewRowFetcher&) = delete;
    ViewRowFetcher& operator=(const ViewRowFetcher&) = delete;
    ~ViewRowFetcher() { Release(); }

    // False when the scratch buffers could not be had or the fixed indices lie outside the
    // image.
    bool IsReady() const { return m_ready; }
    std::int32_t SampleBytes(std::int32_t channel, std::int32_t sampleType) const {
        return DrawnSampleBytes(m_view, channel, sampleType);
    }
    // Points rows[0] (and rows[1] at half size) at the samples of view row r from the left
    // edge; false when a paged line cannot be mapped. Valid until the slot's next Fetch or
    // Release.
    bool Fetch(std::int32_t channel, std::int32_t r, const std::uint8_t* rows[2],
               std::size_t slot = 0);
    // Gives back the locked windows of every slot.
    void Release();

private:
    // Consecutive source rows of one channel, read together (plain memory, gathered modes).
    struct Block {
        std::int32_t channel = -1;
        std::int64_t first = 0;
        std::int64_t rows = 0;
        ScratchArray<std::uint8_t> samples;
    };
    struct Slot {
        CImageContainer::LineRef lines[2];
        ScratchArray<std::uint8_t> gather[2];
        std::vector<Block> blocks;
    };
    bool fetchSourceRow(std::int32_t channel, std::int32_t sampleBytes, std::int64_t sourceRow,
                        Slot& slot, std::size_t k, const std::uint8_t*& out);
    // The samples of a source row from the slot's block of its channel, read first when the
    // row lies outside it; null where blocks cannot be read (paged memory, no scratch).
    const std::uint8_t* blockRow(std::int32_t channel, std::int32_t sampleBytes,
                                 std::int64_t sourceRow, Slot& slot);
    static void release(Slot& slot);
    // The published z-run copy of the channel's stack for mode 7, looked up once per channel.
    const ZRunStack* zRunsOf(std::int32_t channel, std::int32_t sampleBytes);

    const RowRenderView& m_view;
    std::int64_t m_first = 0; // first sample of a source row
    std::int64_t m_count = 0; // samples per source row
    bool m_gathered = false;
    bool m_ready = false;
    std::int64_t m_sourceRows = 0; // source rows along the vertical axis
    std::int64_t m_blockRows = 0;  // rows per block (even); 0: every row is gathered alone
    std::vector<Slot> m_slots;
    std::vector<std::shared_ptr<const ZRunStack>> m_zRuns; // per channel
    std::vector<bool> m_zRunsLooked;
};

} // namespace ostra
