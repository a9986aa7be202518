// The frame of the unstretched row renderers: drawing rectangle, row walk, clearing and the
// fetch of view rows along any axis.
#include <data-server/display/render/row_render_frame.h>

#include <data-server/display/render/opaque_pixels.h>
#include <data-server/display/render/sample_line_access.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// Works out which part of a surface a view covers, clears what lies around it and supplies the
// samples of one view row at a time. SetUpRowRenderFrame comes first: its rectangle drives the row
// walk, the clearing and the range of source positions a ViewRowFetcher reads. Fetch points
// straight into image lines in plane modes 0 to 2. The other modes try a cached block of rows,
// then a single gathered row, and mode 7 looks for a z-run copy before either. Fetched rows belong
// to a slot, so channels used together need separate slots.
constexpr std::int64_t kMostBlockRows = 256;
constexpr std::int64_t kBlockBytes = std::int64_t{256} * 1024;

bool hasEmptyDimension(const ImageDimensions& d) {
    return d.stacks == 0 || d.planes == 0 || d.lines == 0 || d.samples == 0;
}

// The fixed indices must name a position inside the image along the axes the view does not
// show (the shown axes ignore them).
bool fixedIndicesInside(const RowRenderView& view) {
    const ImageDimensions& d = *view.dimensions;
    // Both arrays follow the axis numbering x, y, z, t that the entries of kShownAxesOfMode index.
    const std::int32_t index[4] = {view.column, view.line, view.plane, view.stack};
    const std::uint32_t size[4] = {d.samples, d.lines, d.planes, d.stacks};
    for (std::int32_t axis = 0; axis < 4; ++axis) {
        const auto* shown = kShownAxesOfMode[view.planeMode];
        if (axis == shown[0] || axis == shown[1])
            continue;
        if (index[axis] < 0 || static_cast<std::uint32_t>(index[axis]) >= size[axis])
            return false;
    }
    return true;
}

} // namespace

void ClearTarget(const RowRenderTarget& target) {
    if (target.bits == nullptr || target.height <= 0 || target.pitch <= 0)
        return;
    const std::int64_t rowBytes = std::int64_t{std::max(target.width, 0)} * target.bytesPerPixel;
    // A difference below four bytes counts as row padding: 5 pixels of 3 bytes in a pitch of 16
    // are cleared in one call, padding included. With a pitch of 64 the other branch clears 15
    // bytes per row and leaves 49 alone.
    if (target.pitch - rowBytes < 4) {
        std::memset(target.bits, 0,
                    static_cast<std::size_t>(target.height) *
                        static_cast<std::size_t>(target.pitch));
    } else {
        // Rows of memory wider than the surface (lent by a device): only the surface's pixels.
        for (std::int32_t y = 0; y < target.height; ++y)
            std::memset(target.bits + std::int64_t{y} * target.pitch, 0,
                        static_cast<std::size_t>(rowBytes));
    }
    // Has to follow the clearing, which sets the fourth byte to zero as well.
    if (target.opaque && target.bytesPerPixel == 4 && target.width > 0)
        MakeOpaque(target.bits, target.width, target.height, target.pitch);
}

FrameSetUp SetUpRowRenderFrame(RowRenderFrame& frame, const RowRenderTarget& target,
                               const RowRenderView& view) {
    if (hasEmptyDimension(*view.dimensions) || target.width <= 0 || target.height <= 0 ||
        target.pitch <= 0) {
        ClearTarget(target);
        return FrameSetUp::kCleared;
    }
    // Filled as a local and copied out at the end, so the caller's frame is unchanged unless kDraw
    // is returned.
    RowRenderFrame f;
    if (!GetViewGeometry(f.geometry, view.planeMode, *view.dimensions, view.reverseX, view.reverseY,
                         view.reverseZ, view.reverseT, view.halfSize))
        return FrameSetUp::kFailed;
    ClipRect r{0, 0, target.width, target.height};
    // The caller's clip is in full-size coordinates and is halved with the view, so a right edge
    // of 101 becomes 50. The default rectangle is already in output pixels and is not halved.
    if (view.clip != nullptr) {
        r = *view.clip;
        if (view.halfSize)
            r = {r.left >> 1, r.top >> 1, r.right >> 1, r.bottom >> 1};
    }
    // A clip reaching outside the surface is kept to it.
    r.left = std::clamp(r.left, 0, target.width);
    r.top = std::clamp(r.top, 0, target.height);
    f.left = r.left;
    // Right and bottom are limited only from above here, so a clip that ends left of or above the
    // surface still gives negative ends.
    f.visibleRight = std::min({r.right, f.geometry.horizontalExtent, target.width});
    f.clearRight = std::min(r.right, target.width);
    f.top = r.top;
    f.visibleBottom = std::min({r.bottom, f.geometry.verticalExtent, target.height});
    f.clearBottom = std::min(r.bottom, target.height);
    // These four lines keep left <= visibleRight and top <= visibleBottom, so Count() is never
    // negative. With an image 40 wide and a clip starting at 60, left comes back to 40 and Count()
    // is 0 rather than -20. A negative visible end is raised to 0 in the same way.
    f.left = std::min(f.left, std::max(f.visibleRight, 0));
    f.top = std::min(f.top, std::max(f.visibleBottom, 0));
    f.visibleRight = std::max(f.visibleRight, f.left);
    f.visibleBottom = std::max(f.visibleBottom, f.top);
    frame = f;
    return FrameSetUp::kDraw;
}

std::uint8_t* SurfaceRow(const RowRenderTarget& target, const RowRenderFrame& frame,
                         std::int32_t r) {
    // Without the vertical flag output row 0 is the last row in memory: at height 100, r = 0 gives
    // row 99 and r = 99 gives row 0. The 64-bit row keeps the product with the pitch from
    // overflowing.
    const std::int64_t row = frame.geometry.verticalFlag ? r : target.height - 1 - r;
    return target.bits + row * target.pitch;
}

std::int64_t SurfaceRowStep(const RowRenderTarget& target, const RowRenderFrame& frame) {
    // The sign must agree with SurfaceRow, since ClearRowsBelow takes one address from there and
    // then only adds this step.
    return frame.geometry.verticalFlag ? target.pitch : -static_cast<std::int64_t>(target.pitch);
}

void ClearColumns(std::uint8_t* row, std::int32_t bytesPerPixel, std::int32_t first,
                  std::int32_t end) {
    // An empty or reversed range writes nothing. FinishRow relies on this, because clearRight can
    // be negative while visibleRight is at least 0.
    if (end > first)
        std::memset(row + static_cast<std::int64_t>(first) * bytesPerPixel, 0,
                    static_cast<std::size_t>(end - first) *
                        static_cast<std::size_t>(bytesPerPixel));
}

void ClearRowsBelow(const RowRenderTarget& target, const RowRenderFrame& frame, std::int32_t r) {
    // Returns before an address is formed: when the image reaches the bottom, r equals the surface
    // height and SurfaceRow would point outside the surface.
    if (r >= frame.clearBottom)
        return;
    std::uint8_t* row = SurfaceRow(target, frame, r);
    const std::int64_t step = SurfaceRowStep(target, frame);
    const bool opaque = target.opaque && target.bytesPerPixel == 4 && frame.clearRight > frame.left;
    for (; r < frame.clearBottom; ++r, row += step) {
        ClearColumns(row, target.bytesPerPixel, frame.left, frame.clearRight);
        // The factor 4 is the pixel size that `opaque` has already required; a single row needs no
        // pitch, hence 0.
        if (opaque)
            MakeOpaque(row + std::int64_t{frame.left} * 4, frame.clearRight - frame.left, 1, 0);
    }
}

void FinishRow(const RowRenderTarget& target, const RowRenderFrame& frame, std::uint8_t* row) {
    ClearColumns(row, target.bytesPerPixel, frame.visibleRight, frame.clearRight);
    // Starts at left, not at visibleRight, so the pixels just drawn get their fourth byte together
    // with the cleared ones. It must therefore run after the row has been written.
    if (target.opaque && target.bytesPerPixel == 4 && frame.clearRight > frame.left)
        MakeOpaque(row + std::int64_t{frame.left} * 4, frame.clearRight - frame.left, 1, 0);
}

std::int32_t DrawnSampleBytes(const RowRenderView& view, std::int32_t channel,
                              std::int32_t sampleType) {
    const ImageDimensions& d = *view.dimensions;
    // The range test comes before Child, so an invalid channel number never indexes the table.
    if (channel < 0 || static_cast<std::uint32_t>(channel) >= d.channels ||
        ImageTables::Child(view.channels, static_cast<std::size_t>(channel)) == nullptr)
        return 0;
    const std::int32_t bytes = SampleTypeToBytes(sampleType);
    // Only types 1 and 2 are drawn, and their width must match what the image stores, as the
    // result is used to step through its memory.
    if ((sampleType != 1 && sampleType != 2) || bytes != d.GetBytesPerSample(channel))
        return 0;
    return bytes;
}

ViewRowFetcher::ViewRowFetcher(const RowRenderView& view, const RowRenderFrame& frame,
                               std::size_t slots)
    : m_view(view), m_slots(std::max<std::size_t>(slots, 1)) {
    // At half size each output pixel stands for two source positions: first position 10 and count
    // 50 become 100 samples from position 20. The view is held by reference and must outlive the
    // fetcher.
    const std::int64_t scale = view.halfSize ? 2 : 1;
    m_first = scale * frame.FirstPosition();
    m_count = scale * frame.Count();
    m_gathered = view.planeMode > 2;
    // The fixed indices later go into table lookups without another test, so m_ready stays false
    // here and the caller must not fetch.
    if (!fixedIndicesInside(view))
        return;
    if (m_gathered) {
        const ImageDimensions& d = *view.dimensions;
        const std::uint32_t sizes[4] = {d.samples, d.lines, d.planes, d.stacks};
        m_sourceRows = sizes[kShownAxesOfMode[view.planeMode][1]];
        // A block of at most 256 KiB of 16-bit samples stays in the core's cache while the
        // rows are read into it and used.
        m_blockRows = kMostBlockRows;
        // For 2000 samples per row, 256 rows would take 1,024,000 bytes; halving goes through 128
        // and stops at 64 rows with 256,000 bytes. The count stays a power of two and never drops
        // below 2, so very long rows may exceed the limit.
        while (m_blockRows > 2 && m_blockRows * m_count * 2 > kBlockBytes)
            m_blockRows /= 2;
        // Two bytes per sample whatever the type, so one slot can serve 8-bit and 16-bit channels
        // in turn.
        const auto bytes = static_cast<std::size_t>(std::max<std::int64_t>(m_count, 1)) * 2;
        for (Slot& slot : m_slots)
            for (std::size_t k = 0; k < (view.halfSize ? 2u : 1u); ++k) {
                // Half size needs a second buffer because both source rows of a pair are in use at
                // the same time.
                slot.gather[k] = AllocScratchArray<std::uint8_t>(bytes);
                if (!slot.gather[k])
                    return;
            }
    }
    m_ready = true;
}

bool ViewRowFetcher::Fetch(std::int32_t channel, std::int32_t r, const std::uint8_t* rows[2],
                           std::size_t slot) {
    Slot& s = m_slots[slot];
    // Gives back the lines of the slot's previous row first, which is why the pointers from that
    // Fetch end here.
    release(s);
    const std::int32_t type = m_view.dimensions->GetSampleType(channel);
    const std::int32_t bytes = SampleBytes(channel, type);
    if (!m_view.halfSize)
        return fetchSourceRow(channel, bytes, r, s, 0, rows[0]);
    // View row 7 reads source rows 14 and 15. If the second fails, a line locked for the first
    // stays in the slot until its next Fetch or Release.
    return fetchSourceRow(channel, bytes, 2 * static_cast<std::int64_t>(r), s, 0, rows[0]) &&
           fetchSourceRow(channel, bytes, 2 * static_cast<std::int64_t>(r) + 1, s, 1, rows[1]);
}

bool ViewRowFetcher::fetchSourceRow(std::int32_t channel, std::int32_t sampleBytes,
                                    std::int64_t sourceRow, Slot& slot, std::size_t k,
                                    const std::uint8_t*& out) {
    const RowRenderView& v = m_view;
    const ImageTable stacks = ImageTables::Child(v.channels, static_cast<std::size_t>(channel));
    const std::int32_t type = v.dimensions->GetSampleType(channel);
    if (!m_gathered) {
        // sourceRow replaces the index of the axis running down the view: the line in mode 0, the
        // plane in mode 1, the stack in mode 2.
        std::int64_t stack = v.stack;
        std::int64_t plane = v.plane;
        std::int64_t line = v.line;
        (v.planeMode == 0 ? line : v.planeMode == 1 ? plane : stack) = sourceRow;
        CImageContainer::LineRef& ref = slot.lines[k];
        if (CImageContainer::LocateLine(v.channels, *v.dimensions, channel, stack, plane, line,
                                        false, ref) != CImageContainer::Locate::kFound)
            return false;
        out = reinterpret_cast<const std::uint8_t*>(ref.address) + m_first * sampleBytes;
        return true;
    }
    const auto child = [](ImageTable t, std::int64_t i) {
        return ImageTables::Child(t, static_cast<std::size_t>(i));
    };
    // A row of mode 7 runs along z at a fixed column, and sourceRow is its line. Without a z-run
    // copy the row takes the block path below.
    if (v.planeMode == 7 && sourceRow >= 0 && sourceRow < m_sourceRows)
        if (const ZRunStack* runs = zRunsOf(channel, sampleBytes)) {
            out = runs->Run(v.column, sourceRow) + m_first * sampleBytes;
            return true;
        }
    // Zero after a refused block read. When only the allocation of a block fails the count is
    // kept, so the next row tries a block again.
    if (m_blockRows > 0) {
        if (const std::uint8_t* row = blockRow(channel, sampleBytes, sourceRow, slot)) {
            out = row;
            return true;
        }
    }
    void* into = slot.gather[k].get();
    out = slot.gather[k].get();
    const std::int64_t x = v.column;
    const std::int64_t y = v.line;
    const std::int64_t z = v.plane;
    const std::int64_t t = v.stack;
    const std::int64_t r = sourceRow;
    // Modes 3 to 5 gather along y, 6 to 8 along z and 9 to 11 along t. In each, r takes the place
    // of the axis running down the view: in mode 4, for example, y runs across and r is the plane.
    switch (v.planeMode) {
    case 3:
        ReadSamplesAlongY(into, child(child(stacks, t), z), type, r, m_first, m_count);
        break;
    case 4:
        ReadSamplesAlongY(into, child(child(stacks, t), r), type, x, m_first, m_count);
        break;
    case 5:
        ReadSamplesAlongY(into, child(child(stacks, r), z), type, x, m_first, m_count);
        break;
    case 6:
        ReadSamplesAlongZ(into, child(stacks, t), type, r, y, m_first, m_count);
        break;
    case 7:
        ReadSamplesAlongZ(into, child(stacks, t), type, x, r, m_first, m_count);
        break;
    case 8:
        ReadSamplesAlongZ(into, child(stacks, r), type, x, y, m_first, m_count);
        break;
    case 9:
        ReadSamplesAlongT(into, stacks, type, r, y, z, m_first, m_count);
        break;
    case 10:
        ReadSamplesAlongT(into, stacks, type, x, r, z, m_first, m_count);
        break;
    default:
        ReadSamplesAlongT(into, stacks, type, x, y, r, m_first, m_count);
        break;
    }
    return true;
}

const std::uint8_t* ViewRowFetcher::blockRow(std::int32_t channel, std::int32_t sampleBytes,
                                             std::int64_t sourceRow, Slot& slot) {
    if (sourceRow < 0 || sourceRow >= m_sourceRows)
        return nullptr;
    const auto rowBytes = m_count * sampleBytes;
    // A slot keeps one block per channel, so switching channels within a slot does not discard the
    // rows already read.
    const auto found = std::find_if(slot.blocks.begin(), slot.blocks.end(),
                                    [channel](const Block& b) { return b.channel == channel; });
    Block* block = found != slot.blocks.end() ? &*found : nullptr;
    if (block != nullptr && sourceRow >= block->first && sourceRow < block->first + block->rows)
        return block->samples.get() + (sourceRow - block->first) * rowBytes;
    if (block == nullptr) {
        Block fresh;
        fresh.channel = channel;
        // Sized for a full block of two-byte samples, so the same memory can be refilled from any
        // position later.
        fresh.samples = AllocScratchArray<std::uint8_t>(
            static_cast<std::size_t>(std::max<std::int64_t>(m_blockRows * m_count, 1)) * 2);
        if (!fresh.samples)
            return nullptr;
        slot.blocks.push_back(std::move(fresh));
        block = &slot.blocks.back();
    }
    // Blocks start at multiples of an even row count: both rows of a half-size pair share one.
    const RowRenderView& v = m_view;
    // With 64 rows per block, row 150 gives first = 150 - 22 = 128. In an image of 170 source rows
    // the block then holds min(64, 42) = 42 rows.
    block->first = sourceRow - sourceRow % m_blockRows;
    block->rows = std::min(m_blockRows, m_sourceRows - block->first);
    const std::int64_t fixed[4] = {v.column, v.line, v.plane, v.stack};
    if (!ReadViewRowBlock(block->samples.get(),
                          ImageTables::Child(v.channels, static_cast<std::size_t>(channel)),
                          v.planeMode, v.dimensions->GetSampleType(channel), fixed, m_first,
                          m_count, block->first, block->rows)) {
        // Zero sends the later rows of every channel and slot to the single-row gather, so a
        // refused read is not repeated for each row.
        m_blockRows = 0;
        slot.blocks.clear();
        return nullptr;
    }
    return block->samples.get() + (sourceRow - block->first) * rowBytes;
}

const ZRunStack* ViewRowFetcher::zRunsOf(std::int32_t channel, std::int32_t sampleBytes) {
    const auto c = static_cast<std::size_t>(channel);
    if (c >= m_zRunsLooked.size()) {
        m_zRunsLooked.resize(c + 1, false);
        m_zRuns.resize(c + 1);
    }
    if (!m_zRunsLooked[c]) {
        // Marked before the search, so that finding no copy is remembered too. The shared pointer
        // kept in m_zRuns holds a found copy alive as long as the fetcher, and with it the rows
        // Fetch hands out.
        m_zRunsLooked[c] = true;
        const ImageDimensions& d = *m_view.dimensions;
        const ImageTable stacks = ImageTables::Child(m_view.channels, c);
        const ImageTable planes =
            stacks ? ImageTables::Child(stacks, static_cast<std::size_t>(m_view.stack)) : nullptr;
        if (planes)
            m_zRuns[c] = ZRunStacks::Find(planes, sampleBytes, d.samples, d.lines, d.planes);
    }
    return m_zRuns[c].get();
}

void ViewRowFetcher::Release() {
    // Only locked lines are given back; gather buffers and blocks stay for further fetches.
    for (Slot& slot : m_slots)
        release(slot);
}

void ViewRowFetcher::release(Slot& slot) {
    for (CImageContainer::LineRef& line : slot.lines)
        CImageContainer::ReleaseLine(line);
}

} // namespace ostra
