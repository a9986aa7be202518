// COverlayRegionCommands: the pixel commands of the overlay view on the displayed plane: copy
// and cut of the pixels inside the selected closed drawing element into the session's region
// clipboard, paste of the clipboard's region at the first visible image pixel with a floating
// paste frame, the frame's region following moves of the frame and changes of the indices, undo
// of the last paste (or cut) from the document's undo store, and the extraction of the sub-stack
// bounded by the closed elements. Headless: the view tells it where the visible image begins
// and redraws when it reports changed pixels.
//
// The undo store's indices are the display indices at which its pixels were taken; every
// operation that switches the display to them switches back on every path.
//
// User-interface thread; the region kernels lock the image container for each call.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/display/analysis/region_masks.h>
#include <data-server/display/render/row_render_frame.h>
#include <data-server/overlay/overlay_geometry.h>
#include <data-server/views/roi_pixel_store.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class CImageContainer;
class CImagePainter;
class CScanRegionPipe;
class CViewDocumentLinks;

namespace OverlayRegionError {
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;    // "System is low on memory."
inline constexpr ErrorCodeWord kNoExtractionMask = 0x8025; // a user-input error
} // namespace OverlayRegionError

// Where the image of the first tile that meets the client area lies, for a paste: the tile and
// client rectangles, the client positions of the image's first and last pixel and the image's
// natural size.
struct PasteViewport {
    ClipRect tile;
    ClipRect client;
    IntPoint firstPixel;
    IntPoint lastPixel;
    std::int32_t naturalWidth = 0;
    std::int32_t naturalHeight = 0;
};

// `rect` moved so that its corner is the first visible image pixel of the tile; unchanged when
// the natural size or the client area is empty.
RoiRect ShiftToFirstVisiblePixel(const RoiRect& rect, const PasteViewport& view);

// Which of the overlay bar's region buttons can be used.
struct RegionButtonStates {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool undo = false;
    bool extract = false;
    friend bool operator==(const RegionButtonStates&, const RegionButtonStates&) = default;
};

// The region clipboard's content as the scan-region pipe holds it.
struct RegionClipboardView {
    std::span<const std::uint8_t> mask;
    std::vector<std::span<const std::uint8_t>> planes;
    std::vector<std::int32_t> types;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class COverlayRegionCommands {
public:
    // `clipboard` is the view's scan-region pipe; `pixelsChanged` redraws the view with its
    // picture rendered again.
    COverlayRegionCommands(CViewDocumentLinks& links, CScanRegionPipe& clipboard,
                           std::function<void()> pixelsChanged);

    // Copies (with `cut`: cuts) the pixels inside the selected element into the clipboard; a
    // cut first keeps the pixels it clears in the undo store. False when something is missing or
    // a kernel fails (the kernel reports it).
    bool CopyRoi(bool cut);
    // Pastes the clipboard's region at the first visible image pixel of `viewport` (none: at the
    // image's corner), keeping what it covers in the undo store, and puts the paste frame on it.
    // A failed store or write reports 0x13007005; the image is then as it was.
    bool PasteRoi(const PasteViewport* viewport);
    // Re-applies a floating paste where its frame now lies and at the current indices; nothing
    // when both are unchanged. Without a frame the frame is removed and nothing else happens.
    bool MovePastedRoi(bool overlayShown);
    // Writes the undo store's pixels back at its indices, empties it and removes the frame.
    bool UndoPasteRoi();
    // The sub-stack bounded by the selected closed element (all closed elements without a
    // selection) through the document; a missing mask reports 0x05008025.
    bool ExtractSubStack();
    // Removes the floating paste frame.
    void RemovePasteFrame();

    RegionButtonStates ButtonStates() const;
    bool ClipboardHoldsRegion() const;
    // The vertical scale of the paste frame: z over x voxel size for x-z images and x-z time
    // series, else 1.0.
    double PasteFrameScale() const;

private:
    CRoiPixelStore::Indices CurrentIndices() const;
    void SetIndices(const CRoiPixelStore::Indices& indices);
    // The selected element's mask and rectangle in image pixels; false without one.
    bool TakeSelectedMask(std::vector<std::uint8_t>& mask, RoiRect& rect) const;
    std::optional<RegionClipboardView> ReadClipboard() const;
    // Keeps the pixels under `mask` at `rect` in the undo store with the current indices.
    bool StoreUnder(std::span<const std::uint8_t> mask, const RoiRect& rect);
    bool PutIntoClipboard(std::vector<std::uint8_t>& mask, const RoiRect& rect,
                          const RegionPixelBlock& block, const std::vector<std::int32_t>& types,
                          std::int32_t count);

    CViewDocumentLinks& m_links;
    CScanRegionPipe& m_clipboard;
    std::function<void()> m_pixelsChanged;
};

} // namespace ostra
