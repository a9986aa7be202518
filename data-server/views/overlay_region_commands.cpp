// The overlay view's copy, cut, paste, undo and extraction of the pixels inside drawn regions.
#include <data-server/views/overlay_region_commands.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/extraction_mask.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/view_document_links.h>

#include <cstring>
#include <utility>

namespace ostra {

namespace {

std::int32_t Width(const RoiRect& r) {
    return r.right - r.left;
}
std::int32_t Height(const RoiRect& r) {
    return r.bottom - r.top;
}

RoiRect ToRoiRect(const OverlayRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// The least size a mask needs for its rectangle, with each row taking RoiBitStride bytes.
// TakeSelectedMask checks against it and ReadClipboard sizes its view by it.
std::size_t MaskBytes(std::int32_t width, std::int32_t height) {
    return static_cast<std::size_t>(RoiBitStride(width) * height);
}

// Switches the display to other indices and back when it goes.
class IndexSwitch {
public:
    // When the target equals the current indices the setter is not called at all, neither here nor
    // on the way back.
    IndexSwitch(std::function<void(const CRoiPixelStore::Indices&)> set,
                const CRoiPixelStore::Indices& current, const CRoiPixelStore::Indices& target)
        : m_set(std::move(set)), m_current(current), m_switched(current != target) {
        if (m_switched)
            m_set(target);
    }
    ~IndexSwitch() { Restore(); }
    IndexSwitch(const IndexSwitch&) = delete;
    IndexSwitch& operator=(const IndexSwitch&) = delete;
    // The exchange lets the switch back happen once, so the destructor does nothing after an
    // explicit Restore.
    void Restore() {
        if (std::exchange(m_switched, false))
            m_set(m_current);
    }

private:
    std::function<void(const CRoiPixelStore::Indices&)> m_set;
    CRoiPixelStore::Indices m_current;
    bool m_switched;
};

} // namespace

// Moves a rectangle given in image pixels by the part of the image scrolled out of sight. With a
// tile from -200 to 800, a client area starting at 0 and a natural width of 500, 200 window pixels
// are hidden, which is 200 * 500 / 1000 = 100 image pixels, so 0 to 50 becomes 100 to 150.
RoiRect ShiftToFirstVisiblePixel(const RoiRect& rect, const PasteViewport& view) {
    const std::int64_t tileWidth = std::int64_t{view.tile.right} - view.tile.left;
    const std::int64_t tileHeight = std::int64_t{view.tile.bottom} - view.tile.top;
    // Without a usable tile, image or client area there is no scale to convert with, and the
    // tile's extents are divisors below; the rectangle stays where it was.
    if (view.naturalWidth <= 0 || view.naturalHeight <= 0 || tileWidth <= 0 || tileHeight <= 0 ||
        view.client.right <= view.client.left || view.client.bottom <= view.client.top)
        return rect;
    // The hidden part on the side where the image begins: the left (top) side unless the axis
    // runs mirrored, where the image begins on the right (bottom).
    const bool mirroredX = view.firstPixel.x > view.lastPixel.x;
    const bool mirroredY = view.firstPixel.y > view.lastPixel.y;
    const std::int64_t hiddenX =
        mirroredX ? view.tile.right - view.client.right : view.client.left - view.tile.left;
    const std::int64_t hiddenY =
        mirroredY ? view.tile.bottom - view.client.bottom : view.client.top - view.tile.top;
    RoiRect moved = rect;
    // Zero or less means the image begins at or inside the edge of the client area, so its first
    // pixel already shows on this axis.
    if (hiddenX > 0) {
        const auto dx = static_cast<std::int32_t>(hiddenX * view.naturalWidth / tileWidth);
        moved.left += dx;
        moved.right += dx;
    }
    if (hiddenY > 0) {
        const auto dy = static_cast<std::int32_t>(hiddenY * view.naturalHeight / tileHeight);
        moved.top += dy;
        moved.bottom += dy;
    }
    return moved;
}

COverlayRegionCommands::COverlayRegionCommands(CViewDocumentLinks& links,
                                               CScanRegionPipe& clipboard,
                                               std::function<void()> pixelsChanged)
    : m_links(links), m_clipboard(clipboard), m_pixelsChanged(std::move(pixelsChanged)) {}

CRoiPixelStore::Indices COverlayRegionCommands::CurrentIndices() const {
    IPainterIndices& indices = m_links.Indices();
    return {indices.GetColumnIndex(), indices.GetLineIndex(), indices.GetPlaneIndex(),
            indices.GetTimeIndex()};
}

// Reads the array in the order CurrentIndices fills it (column, line, plane, time); the two must
// change together.
void COverlayRegionCommands::SetIndices(const CRoiPixelStore::Indices& to) {
    IPainterIndices& indices = m_links.Indices();
    indices.SetColumnIndex(to[0]);
    indices.SetLineIndex(to[1]);
    indices.SetPlaneIndex(to[2]);
    indices.SetTimeIndex(to[3]);
}

// The height of an xz pixel relative to its width: a z step of 0.5 with a column step of 0.1 gives
// 5. MovePastedRoi reads the frame with the same factor it was set with. A column step of zero or
// nearly zero falls back to 1.0 instead of being divided by.
double COverlayRegionCommands::PasteFrameScale() const {
    const IViewImageInfo& info = m_links.ImageInfo();
    if (!info.IsXzImage() && !info.IsXzTimeSeries())
        return 1.0;
    const double x = info.GetVoxelSizeX();
    return x > 1e-12 ? info.GetVoxelSizeZ() / x : 1.0;
}

bool COverlayRegionCommands::TakeSelectedMask(std::vector<std::uint8_t>& mask,
                                              RoiRect& rect) const {
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    if (!painter || !container)
        return false;
    // A negative index means no element is selected. Copy and cut stop there, while
    // ExtractSubStack passes the index on.
    const std::int32_t selected = painter->GetIndexOfCurrentElement(container);
    if (selected < 0)
        return false;
    OverlayRect bounds;
    if (!painter->MakeOverlayMask(&mask, bounds, container, selected, true) || bounds.IsEmpty())
        return false;
    rect = ToRoiRect(bounds);
    // The region functions get the mask together with this rectangle, so a mask too short for it
    // is refused here.
    return mask.size() >= MaskBytes(Width(rect), Height(rect));
}

// Gathers the clipboard's parts into one view, or gives nothing when a part cannot be read. The
// view holds spans into the buffers the pipe handed out, not copies, so it must not be kept beyond
// the command that reads it.
std::optional<RegionClipboardView> COverlayRegionCommands::ReadClipboard() const {
    // Starts as true, so a call that leaves the flag untouched counts as an empty clipboard.
    bool empty = true;
    if (!m_clipboard.IsScanRegionEmpty(empty) || empty)
        return std::nullopt;
    const std::uint32_t* words = nullptr;
    const ScanRegionRecord* planes = nullptr;
    const std::int32_t* types = nullptr;
    RegionClipboardView view;
    std::int32_t count = 0;
    if (!m_clipboard.GetScanRegionMask(words) || !m_clipboard.GetScanRegionList(planes) ||
        !m_clipboard.GetScanRegionTypes(types) || !m_clipboard.GetScanRegionWidth(view.width) ||
        !m_clipboard.GetScanRegionHeight(view.height) || !m_clipboard.GetScanRegionCount(count) ||
        !words || !planes || !types || count <= 0 || view.width <= 0 || view.height <= 0)
        return std::nullopt;
    // The mask's 32-bit words hold its bytes in memory order: bit 0 of each byte is its leftmost
    // pixel, as the region kernels read it.
    view.mask = {reinterpret_cast<const std::uint8_t*>(words), MaskBytes(view.width, view.height)};
    const std::size_t pixels = static_cast<std::size_t>(view.width) * view.height;
    for (std::int32_t c = 0; c < count; ++c) {
        // The type serves as the number of bytes per sample: 100 by 50 pixels of type 2 need
        // 10,000 bytes. A plane shorter than that rejects the whole region.
        const std::size_t bytes = pixels * static_cast<std::size_t>(types[c]);
        if (planes[c].pixels.size() < bytes)
            return std::nullopt;
        view.planes.emplace_back(planes[c].pixels.data(), bytes);
        view.types.push_back(types[c]);
    }
    return view;
}

// Asks only for the empty flag. PasteRoi can still refuse the region when ReadClipboard finds one
// of its parts missing or too short.
bool COverlayRegionCommands::ClipboardHoldsRegion() const {
    bool empty = true;
    return m_clipboard.IsScanRegionEmpty(empty) && !empty;
}

// Saves the image's present pixels inside the mask, with the indices shown, so that UndoPasteRoi
// or MovePastedRoi can put them back. It has to run before those pixels are overwritten or
// cleared.
bool COverlayRegionCommands::StoreUnder(std::span<const std::uint8_t> mask, const RoiRect& rect) {
    CRoiPixelStore* store = m_links.RoiPixelStore();
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    if (!store || !painter || !container)
        return false;
    RegionPixelBlock block;
    std::vector<std::int32_t> types;
    std::int32_t count = 0;
    // Read before the store is cleared, so when this fails the region stored earlier is still
    // there.
    if (!CopyRegionPixels(block, types, count, &painter->GetFormat(), container, mask, rect, false,
                          false))
        return false;
    // Copied before Clear, so the bits stay readable even if the span refers to the store's own
    // memory.
    std::vector<std::uint8_t> bits(mask.begin(), mask.end());
    store->Clear();
    if (!store->SetMask(bits, Width(rect), Height(rect), rect.left, rect.top) ||
        !store->SetPixels(block, Width(rect), Height(rect), rect.left, rect.top, types, count)) {
        // Mask and pixels are useful only together; a store that took one of them is emptied
        // again.
        store->Clear();
        return false;
    }
    // The pixels belong to the plane and time point shown now; a later restore switches back to
    // these indices first.
    store->SetIndices(CurrentIndices());
    return true;
}

bool COverlayRegionCommands::PutIntoClipboard(std::vector<std::uint8_t>& mask, const RoiRect& rect,
                                              const RegionPixelBlock& block,
                                              const std::vector<std::int32_t>& types,
                                              std::int32_t count) {
    const std::int32_t w = Width(rect);
    const std::int32_t h = Height(rect);
    // Rounded up to whole words: 10 mask bytes take 3 words, and the 2 spare bytes stay zero.
    std::vector<std::uint32_t> words((mask.size() + 3) / 4);
    // A plain byte copy keeps the memory order that ReadClipboard relies on when it views the
    // words as bytes.
    std::memcpy(words.data(), mask.data(), mask.size());
    std::vector<ScanRegionRecord> planes(static_cast<std::size_t>(count));
    const std::vector<std::span<const std::uint8_t>> buffers =
        RegionPixelBuffers(block, types, rect);
    // Stops at the shorter of the two lists; a channel without a buffer keeps an empty record.
    for (std::size_t c = 0; c < planes.size() && c < buffers.size(); ++c)
        planes[c].pixels.assign(buffers[c].begin(), buffers[c].end());
    std::vector<std::int32_t> depths = types;
    if (!m_clipboard.SetScanRegionMask(words, w, h, rect.left, rect.top) ||
        !m_clipboard.SetScanRegions(planes, w, h, rect.left, rect.top, depths, count))
        return false;
    // The windows that follow the clipboard (the Paste buttons) are told; the region is kept
    // whether or not one listens.
    (void)m_clipboard.NotifyWindowsOfRegionChange();
    return true;
}

// A copy only reads the image. A cut first saves the pixels in the store, then reads and clears
// them in one call, and the clipboard is filled from the block that was read.
bool COverlayRegionCommands::CopyRoi(bool cut) {
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    CRoiPixelStore* store = m_links.RoiPixelStore();
    bool empty = true;
    // Only the success of this call matters, as a test that the clipboard can be reached; what it
    // currently holds is about to be replaced.
    if (!painter || !container || !store || !m_clipboard.IsScanRegionEmpty(empty))
        return false;
    std::vector<std::uint8_t> mask;
    RoiRect rect;
    if (cut) {
        // What the cut clears, so that Undo brings it back.
        store->Clear();
        // Must come before the clearing below: stored afterwards, the region would hold the
        // cleared pixels and Undo would bring nothing back.
        if (!TakeSelectedMask(mask, rect) || !StoreUnder(mask, rect))
            return false;
        m_pixelsChanged();
    }
    // The only mask a plain copy takes. A cut takes it afresh, since the change callback has run
    // since the first one.
    if (!TakeSelectedMask(mask, rect))
        return false;
    RegionPixelBlock block;
    std::vector<std::int32_t> types;
    std::int32_t count = 0;
    // The cut flag makes this call clear the pixels it reads, whereas StoreUnder passes false here
    // and leaves the image as it is.
    if (!CopyRegionPixels(block, types, count, &painter->GetFormat(), container, mask, rect, cut,
                          false))
        return false;
    if (!PutIntoClipboard(mask, rect, block, types, count))
        return false;
    if (cut)
        m_pixelsChanged();
    return true;
}

// Writes the clipboard's region into the image after saving what lies beneath, then sets a frame
// around it that MovePastedRoi later reads to learn where the region was dragged.
bool COverlayRegionCommands::PasteRoi(const PasteViewport* viewport) {
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    CRoiPixelStore* store = m_links.RoiPixelStore();
    if (!painter || !container || !store)
        return false;
    const std::optional<RegionClipboardView> clip = ReadClipboard();
    if (!clip)
        return false;
    // Without a viewport the region lands at the image's first pixel; with one it lands at the
    // first pixel that shows.
    RoiRect target{0, 0, clip->width, clip->height};
    if (viewport)
        target = ShiftToFirstVisiblePixel(target, *viewport);

    store->Clear();
    // The order matters: the pixels under the target are saved first, and if that fails the paste
    // is not tried.
    if (!StoreUnder(clip->mask, target) ||
        !PasteRegionPixels(clip->planes, clip->types, clip->mask, target, &painter->GetFormat(),
                           container, false)) {
        // An empty store keeps the undo button off after a paste that failed.
        store->Clear();
        ReportError(OverlayRegionError::kLowMemory);
        return false;
    }
    const ClipRect frame{target.left, target.top, target.right, target.bottom};
    (void)painter->SetCropRect(container, &frame, PasteFrameScale());
    m_pixelsChanged();
    return true;
}

// Brings the pasted region to where its frame now stands, in three steps: the old pixels go back,
// the pixels at the new place are saved, and the clipboard's region is pasted there. Returns true
// without touching the image when neither the frame nor the indices changed.
bool COverlayRegionCommands::MovePastedRoi(bool overlayShown) {
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    CRoiPixelStore* store = m_links.RoiPixelStore();
    if (!painter || !container || !store || !overlayShown)
        return false;
    const double scale = PasteFrameScale();
    ClipRect frame;
    // With no frame to read there is no new position, so the paste can no longer be moved; the
    // stored pixels stay available for undo.
    if (!painter->GetCropRect(container, frame, scale)) {
        RemovePasteFrame();
        return false;
    }
    if (!store->HoldsRegion())
        return false;
    const CRoiPixelStore::Indices current = CurrentIndices();
    const CRoiPixelStore::Rect kept = store->GetRect();
    // The indices count as well as the corner: a frame still at (10, 20) while another plane is
    // shown is a move to that plane. The size is not compared, because it comes from the
    // clipboard.
    if (frame.left == kept.left && frame.top == kept.top && current == store->GetIndices())
        return true;

    // Where the region was: its pixels back, at the indices they were taken at.
    {
        // Lives only in this block, so the display is back at the current indices before
        // StoreUnder records them and the region is pasted again.
        IndexSwitch atStored([this](const auto& to) { SetIndices(to); }, current,
                             store->GetIndices());
        // Has to precede StoreUnder. If the old and new places overlap, saving first would take
        // pasted pixels for the image's own, and a later undo would leave them behind.
        if (!PasteRegionPixels(store->ChannelBuffers(), store->SampleTypes(), store->Mask(),
                               kept.ToRoiRect(), &painter->GetFormat(), container, false)) {
            ReportError(OverlayRegionError::kLowMemory);
            return false;
        }
    }
    // The clipboard may have been emptied or refilled since the paste. Without a region the move
    // ends as a removal: the image already has its old pixels back, so the store and the frame go
    // and the views are told.
    const std::optional<RegionClipboardView> clip = ReadClipboard();
    if (!clip) {
        store->Clear();
        RemovePasteFrame();
        m_pixelsChanged();
        return false;
    }
    // Takes only the corner from the frame. Width and height come from the clipboard, so the
    // target always fits the mask and planes pasted into it.
    const RoiRect target{frame.left, frame.top, frame.left + clip->width, frame.top + clip->height};
    if (!StoreUnder(clip->mask, target) ||
        !PasteRegionPixels(clip->planes, clip->types, clip->mask, target, &painter->GetFormat(),
                           container, false)) {
        // The old place is already restored at this point, so the failed move gives up the paste
        // altogether, and the callback reports the restored pixels.
        store->Clear();
        RemovePasteFrame();
        ReportError(OverlayRegionError::kLowMemory);
        m_pixelsChanged();
        return false;
    }
    // Set again from the target, so the frame takes the size of the region that was pasted.
    const ClipRect moved{target.left, target.top, target.right, target.bottom};
    (void)painter->SetCropRect(container, &moved, scale);
    m_pixelsChanged();
    return true;
}

// Serves a cut as well as a paste, since both leave the overwritten pixels in the store. It goes
// back one step only.
bool COverlayRegionCommands::UndoPasteRoi() {
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    CRoiPixelStore* store = m_links.RoiPixelStore();
    if (!painter || !container || !store || !store->HoldsRegion())
        return false;
    {
        // Shows the plane and time point the pixels were taken at while they are written, then
        // returns to the ones the user is looking at, also when the write fails.
        IndexSwitch atStored([this](const auto& to) { SetIndices(to); }, CurrentIndices(),
                             store->GetIndices());
        if (!PasteRegionPixels(store->ChannelBuffers(), store->SampleTypes(), store->Mask(),
                               store->GetRect().ToRoiRect(), &painter->GetFormat(), container,
                               false)) {
            // The store is kept on this path, so the undo can be tried again.
            ReportError(OverlayRegionError::kLowMemory);
            return false;
        }
    }
    // With the store empty, a second undo returns false instead of writing old pixels over later
    // changes.
    store->Clear();
    RemovePasteFrame();
    m_pixelsChanged();
    return true;
}

void COverlayRegionCommands::RemovePasteFrame() {
    // A null rectangle takes the frame away; the scale then has no rectangle to apply to.
    if (CImagePainter* painter = m_links.Painter())
        (void)painter->SetCropRect(m_links.GetImageContainer(), nullptr, 1.0);
}

bool COverlayRegionCommands::ExtractSubStack() {
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    IRecordingViewOwner* owner = m_links.Owner();
    if (!painter || !container || !m_links.RoiPixelStore() || !owner)
        return false;
    // The selected element, or every closed element when none is selected.
    const std::int32_t element = painter->GetIndexOfCurrentElement(container);
    std::vector<std::uint8_t> mask;
    OverlayRect bounds;
    // Local to this call, so the owner has to finish with the mask, or copy it, before
    // ExtractMaskedSubStack returns.
    CExtractionMask extraction;
    if (!painter->MakeOverlayMask(&mask, bounds, container, element, true) ||
        !extraction.SetMask(mask, ToRoiRect(bounds)))
        return ReportUserInputError(OverlayRegionError::kNoExtractionMask);
    return owner->ExtractMaskedSubStack(extraction);
}

// Answers from the present state at each call and changes nothing. Without a painter or an image,
// the states stay at their defaults.
RegionButtonStates COverlayRegionCommands::ButtonStates() const {
    RegionButtonStates states;
    CImagePainter* painter = m_links.Painter();
    CImageContainer* container = m_links.GetImageContainer();
    if (!painter || !container)
        return states;
    // The buttons follow the element the commands take: the selected one, or the one just
    // drawn while its tool was active.
    const bool currentClosed = painter->QueryCurrentElement(container);
    states.copy = states.cut = currentClosed;
    // Extraction also works without a selection, so any closed element is enough then. With a
    // selected element, only that one counts, even if others are closed.
    const bool current = painter->GetIndexOfCurrentElement(container) >= 0;
    const bool closed = current ? currentClosed : painter->QueryAnyElement(container);
    IRecordingViewOwner* owner = m_links.Owner();
    // An image of a single line offers no extraction, nor does a view whose owner is missing or
    // declines it.
    states.extract =
        closed && m_links.ImageInfo().GetLines() > 1 && owner && owner->CanExtractMaskedSubStack();
    states.paste = ClipboardHoldsRegion();
    const CRoiPixelStore* store = m_links.RoiPixelStore();
    // True after a cut too, because CopyRoi fills the same store as a paste.
    states.undo = store && store->HoldsRegion();
    return states;
}

} // namespace ostra
