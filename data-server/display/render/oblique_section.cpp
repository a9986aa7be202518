// Oblique sections: set-up of slots and tables, the row walk over plain and paged memory, and
// the point mapping of the cut view.
#include <data-server/display/render/oblique_section.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_tables.h>
#include <data-server/display/render/section_geometry.h>
#include <data-server/display/render/section_row_kernels.h>
#include <data-server/display/render/shown_channels.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/paged_file_mapping.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace ostra {

namespace {

// The cast turns a negative index into a huge one, so callers must drop a slot with channel -1
// before they come here; the drawing loops do that with their channel < 0 test.
ImageTable ChildOf(ImageTable t, std::int64_t i) {
    return ImageTables::Child(t, static_cast<std::size_t>(i));
}

// The line table of a plane of one channel at the section's time point.
ImageTable PlaneLines(const SectionRenderArguments& a, std::int32_t channel, std::int64_t plane) {
    return ChildOf(ChildOf(ChildOf(a.channels, channel), a.timeIndex), plane);
}

// Looks at plane 0 of time point 0 in channel 0 and takes the answer for the whole image, so one
// image is drawn entirely by the plain path or entirely by the paged one.
bool IsPagedImage(ImageTable channels) {
    const ImageTable stacks = ChildOf(channels, 0);
    return stacks != nullptr &&
           ImageTables::PagedMapping(ChildOf(ChildOf(stacks, 0), 0)) != nullptr;
}

// Both ends are clamped to the surface, and a range that ends before it starts clears nothing, so
// callers can pass the rows above and below a section without checking them first. The whole
// stride is cleared, padding included.
void ClearRows(const SectionRenderArguments& a, std::int32_t firstScreenRow,
               std::int32_t endScreenRow) {
    for (std::int32_t y = std::max(firstScreenRow, 0); y < std::min(endScreenRow, a.height); ++y)
        std::memset(a.bits + static_cast<std::int64_t>(a.height - 1 - y) * a.stride, 0,
                    static_cast<std::size_t>(a.stride));
}

// The section's spans per screen row, trimmed to the samples the kernels may read.
class SectionWalk {
public:
    // After kEmpty or kFailed the spans have not been built, so FirstRow, EndRow and Span may be
    // used only after kDraw.
    enum class Prepared { kDraw, kEmpty, kFailed };

    // Clips the screen rectangle against the volume, scan-converts what is left into one column
    // range per row, and keeps the limits and steps that Span needs. It stores the address of the
    // arguments, so they must outlive the walk.
    Prepared Prepare(const SectionRenderArguments& a, bool probing) {
        m_a = &a;
        const ImageDimensions& d = *a.dimensions;
        // Interpolation reads the sample to the right and the line after, so the usable box ends
        // one earlier on both axes.
        const double margin = a.interpolate ? 1.0 : 0.0;
        m_centreX = a.width / 2;
        m_centreY = a.height / 2;
        BuildSectionTransform(m_transform, a.reverseX, a.reverseY, a.reverseZ, m_centreX, m_centreY,
                              a.centreColumn, a.centreLine, a.centrePlane, a.tilt, a.rotation,
                              a.scaleX, a.scaleY, a.scaleZ);
        const double w = a.width;
        const double h = a.height;
        std::vector<SectionPoint> polygon{{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}};
        const VolumeBox box{0, d.samples - margin, 0, d.lines - margin, 0, d.planes - 1.0};
        if (!ClipSectionPolygon(polygon, m_transform, box, probing))
            return Prepared::kFailed;
        // Fewer than three corners enclose no area, which means the cut misses the volume. A
        // render without slots takes the same exit, and the callers then leave a black surface and
        // report success.
        if (polygon.size() < 3 || a.slotCount == 0)
            return Prepared::kEmpty;
        ScanConvertPolygon(m_spans, polygon);
        // Exclusive limits for the integer part of a position. With 512 samples, index 511 is the
        // last one allowed without interpolation and 510 with it, because 510 then also reads 511.
        m_limitX = static_cast<std::int64_t>(d.samples) - (a.interpolate ? 1 : 0);
        m_limitY = static_cast<std::int64_t>(d.lines) - (a.interpolate ? 1 : 0);
        m_lastPlane = static_cast<std::int64_t>(d.planes) - 1;
        // Steps per screen column in 16.16; a matrix entry of 0.5 becomes 32768. Truncation loses
        // less than 1/65536 of a sample per column, so the drift over 1000 columns stays below
        // 0.016 samples. There is no step for z because Span treats the plane as constant along a
        // row.
        m_stepX = static_cast<std::int64_t>(std::trunc(65536.0 * m_transform.m[0][0]));
        m_stepY = static_cast<std::int64_t>(std::trunc(65536.0 * m_transform.m[1][0]));
        return Prepared::kDraw;
    }

    // Drawn screen rows: [FirstRow, EndRow). The polygon's top row is drawn too: where the y
    // axis runs down the screen it holds line 0 (or plane 0), and the trim drops whatever
    // lies past the volume.
    std::int32_t FirstRow() const { return std::max(m_spans.firstRow, 0); }
    std::int32_t EndRow() const { return std::min(m_spans.lastRow + 1, m_a->height); }

    // The trimmed span of screen row y; false when it is empty.
    bool Span(std::int32_t y, SectionSpan& out) const {
        const auto k = static_cast<std::size_t>(y - m_spans.firstRow);
        std::int32_t left = std::max(m_spans.left[k], 0);
        // The right end is widened by one column so that rounding in the scan conversion cannot
        // cost a valid pixel; the trim below takes it away again if it lies outside. Clamping to
        // width - 1 keeps the count within the buffers, which hold one row of the surface.
        std::int32_t right = std::min(m_spans.right[k] + 1, m_a->width - 1);
        // C + M (0 - X0, y - Y0, 0): exact wherever the matrix is, unlike the offset form.
        const auto& m = m_transform.m;
        const double dx = -m_centreX;
        const double dy = y - m_centreY;
        const SectionPoint p{m_a->centreColumn + m[0][0] * dx + m[0][1] * dy,
                             m_a->centreLine + m[1][0] * dx + m[1][1] * dy,
                             m_a->centrePlane + m[2][0] * dx + m[2][1] * dy};
        // Position of column 0 in 16.16, so 10.5 becomes 688128. Column 0 itself may lie outside
        // the volume, as only the columns that survive the trim are read. Truncation goes towards
        // zero, so a rounding error such as -0.00001 becomes 0 and still counts as inside.
        const auto x0 = static_cast<std::int64_t>(std::trunc(65536.0 * p.x));
        const auto y0 = static_cast<std::int64_t>(std::trunc(65536.0 * p.y));
        const auto z = static_cast<std::int64_t>(std::trunc(65536.0 * p.z));
        // The plane is fixed along the row. The last plane shows only where the cut lies
        // exactly on it: there is no plane behind it to blend with.
        const bool planeInside = z >= 0 && ((z >> 16) < m_lastPlane || z == (m_lastPlane << 16));
        if (!planeInside)
            return false;
        // The test uses the same integer start and steps that are handed out in the span, so it
        // judges the positions the kernels are given and not a separately rounded copy.
        const auto inside = [&](std::int32_t i) {
            const std::int64_t x = x0 + i * m_stepX;
            const std::int64_t yy = y0 + i * m_stepY;
            return x >= 0 && yy >= 0 && (x >> 16) < m_limitX && (yy >> 16) < m_limitY;
        };
        // The position changes linearly with the column and the volume is a box, so the columns
        // inside form one unbroken run. Trimming the two ends is therefore enough, and no column
        // between them needs a test.
        while (left <= right && !inside(left))
            ++left;
        while (right >= left && !inside(right))
            --right;
        if (left > right)
            return false;
        out.first = left;
        out.count = right - left + 1;
        // The span starts at its first drawn column, not at column 0, so a kernel walks count
        // positions from here without knowing the screen column.
        out.x = x0 + left * m_stepX;
        out.y = y0 + left * m_stepY;
        out.z = z;
        out.stepX = m_stepX;
        out.stepY = m_stepY;
        return true;
    }

    std::uint8_t* SurfaceRow(std::int32_t y) const {
        // The row number is widened before the multiplication, so a large surface does not
        // overflow 32 bits.
        return m_a->bits + static_cast<std::int64_t>(m_a->height - 1 - y) * m_a->stride;
    }

private:
    const SectionRenderArguments* m_a = nullptr;
    SectionTransform m_transform;
    RowSpans m_spans;
    std::int32_t m_centreX = 0;
    std::int32_t m_centreY = 0;
    std::int64_t m_limitX = 0;
    std::int64_t m_limitY = 0;
    std::int64_t m_lastPlane = 0;
    std::int64_t m_stepX = 0;
    std::int64_t m_stepY = 0;
};

// The two planes of a span in plain memory: the second is the first again on the last plane.
SectionPlanes PlainPlanes(const SectionRenderArguments& a, std::int32_t channel, std::int64_t z) {
    const std::int64_t p = z >> 16;
    // Span lets through only planes from 0 to the last, so p is a valid index; p + 1 is not on the
    // last plane, hence the fallback to p.
    const std::int64_t next = p + 1 < static_cast<std::int64_t>(a.dimensions->planes) ? p + 1 : p;
    SectionPlanes planes;
    planes.lines[0] = PlaneLines(a, channel, p);
    planes.lines[1] = PlaneLines(a, channel, next);
    planes.samples = a.dimensions->samples;
    return planes;
}

// Maps the pixels in place, with source and destination the same. Any pixel size other than 4 is
// handled as 3 bytes.
void ApplyPaletteToSpan(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                        const std::uint8_t* palette, std::int64_t count) {
    if (bytesPerPixel == 4)
        MapPixelComponents32(pixels, pixels, palette, count);
    else
        MapPixelComponents24(pixels, pixels, palette, count);
}

// Plain memory, general mix: every slot summed into the accumulator, then turned into pixels.
// The lookup tables of 8-bit slots are also given split into planes, one per slot.
void DrawMixedSpan(const SectionRenderArguments& a, const SectionSpan& span, std::uint16_t* sums,
                   void* values, const LookupTablePlanes* lookupPlanes,
                   const ColourTablePlanes* palette, std::uint8_t* pixels) {
    // The accumulator is shared by all rows, so it has to be cleared before the first slot adds to
    // it. Only the part this span uses is touched: three sums per pixel, one for each colour.
    std::fill_n(sums, 3 * span.count, std::uint16_t{0});
    for (std::int32_t s = 0; s < a.slotCount; ++s) {
        const std::int32_t channel = a.channelIndices[s];
        if (channel < 0 || !IsDrawableSampleType(a.sampleTypes[s]) || a.lookupTables[s] == nullptr)
            continue;
        SectionSpanValues(values, PlainPlanes(a, channel, span.z), a.sampleTypes[s], span,
                          a.interpolate);
        // The split tables are indexed by slot number, so a skipped slot must keep its place in
        // that array. They are filled for 8-bit slots alone; a 12-bit slot depends on its unsplit
        // lookup table.
        AddSectionValues(sums, values, a.sampleTypes[s], span.count, a.lookupTables[s],
                         lookupPlanes + s);
    }
    // Runs even when every slot was skipped, because the caller does not clear the span's pixels
    // and relies on them being written here.
    FinishSectionAccumulator(pixels, a.bytesPerPixel, sums, span.count, palette);
}

// The primary path's slots: how many draw, and the one when it is alone.
struct PrimarySlots {
    std::int32_t present = 0;
    // Holds the last drawable slot found, so it names the single slot only while present is 1.
    std::int32_t only = -1;
};
// Counts slots, not channels: one channel that drives red, green and blue gives 3 and is left to
// the component grouping in DrawPrimarySpan.
PrimarySlots primarySlots(const SectionRenderArguments& a) {
    PrimarySlots slots;
    for (std::int32_t s = 0; s < a.slotCount; ++s)
        if (a.channelIndices[s] >= 0 && IsDrawableSampleType(a.sampleTypes[s])) {
            ++slots.present;
            slots.only = s;
        }
    return slots;
}

// Mono display of one channel without a palette: grey pixels, each written whole.
bool IsSingleGrey(const SectionRenderArguments& a, const PrimarySlots& slots) {
    return !a.generalMix && a.mono && slots.present == 1 && a.outputPalette == nullptr;
}

// Plain memory, primary path: each slot writes its component, then grey or the palette. The
// pixels start black unless the single grey writes them whole.
void DrawPrimarySpan(const SectionRenderArguments& a, const SectionSpan& span,
                     const PrimarySlots& slots, void* values, std::uint8_t* pixels) {
    // A missing table array is legal and gives null for every slot, which stands for samples shown
    // unchanged.
    const auto table = [&](std::int32_t s) {
        return a.byteTables != nullptr ? a.byteTables[s] : nullptr;
    };
    const auto write = [&](std::int32_t s, std::uint32_t components) {
        const std::int32_t channel = a.channelIndices[s];
        SectionSpanValues(values, PlainPlanes(a, channel, span.z), a.sampleTypes[s], span,
                          a.interpolate);
        WriteSectionValues(pixels, a.bytesPerPixel, components, values, a.sampleTypes[s],
                           span.count, table(s));
    };
    if (IsSingleGrey(a, slots)) {
        write(slots.only, kAllComponents);
        return;
    }
    // Slot 0 drives red (byte 2), slot 2 blue (byte 0). Slots of one channel through one table
    // (a yellow, magenta or white channel) share a single walk.
    std::uint32_t components[3] = {0, 0, 0};
    std::uint32_t done = 0;
    // Only three components exist, so further slots are ignored and the array of masks cannot be
    // overrun.
    const std::int32_t count = std::min(a.slotCount, 3);
    for (std::int32_t s = 0; s < count; ++s) {
        const std::int32_t channel = a.channelIndices[s];
        if ((done & (1u << s)) != 0 || channel < 0 || !IsDrawableSampleType(a.sampleTypes[s]))
            continue;
        // Starts at s itself, so the slot's own bit is set too. With channels {3, 3, 5} and a
        // common table for the first two, slot 0 gets bits 4 and 2, mask 6, slot 1 is marked done,
        // and slot 2 gets mask 1: two walks instead of three. Equal channels have equal sample
        // types, so comparing channel and table is enough.
        for (std::int32_t o = s; o < count; ++o)
            if (a.channelIndices[o] == channel && table(o) == table(s)) {
                done |= 1u << o;
                components[s] |= 1u << (2 - o);
            }
    }
    // One walk that writes all three components writes the pixels whole.
    if (components[0] != kAllComponents)
        std::memset(pixels, 0,
                    static_cast<std::size_t>(span.count) *
                        static_cast<std::size_t>(a.bytesPerPixel));
    // Slots merged into an earlier one have kept mask 0 and are passed over. The others write
    // different components of the same pixels, so their order does not matter.
    for (std::int32_t s = 0; s < count; ++s)
        if (components[s] != 0)
            write(s, components[s]);
    // The mono step receives the palette itself, so the separate mapping belongs in the other
    // branch alone; doing both would map the pixels twice.
    if (a.mono)
        FinishSectionSum(pixels, a.bytesPerPixel, span.count, a.outputPalette);
    else if (a.outputPalette != nullptr)
        ApplyPaletteToSpan(pixels, a.bytesPerPixel, a.outputPalette, span.count);
}

// The windows of two planes of one channel in a paged file, kept from row to row while the
// rows stay on the same planes.
class PlaneWindows {
public:
    PlaneWindows(const SectionRenderArguments& a, std::int32_t channel)
        : m_a(a), m_channel(channel) {}
    // The destructor unlocks the windows, so a copy would unlock the same handles a second time.
    PlaneWindows(const PlaneWindows&) = delete;
    PlaneWindows& operator=(const PlaneWindows&) = delete;
    ~PlaneWindows() {
        for (Window& w : m_windows)
            unlock(w);
    }

    // False when a window cannot be locked.
    bool Get(std::int64_t z, std::int32_t sampleType, SectionPlanes& out) {
        const std::int64_t p = z >> 16;
        const std::int64_t next =
            p + 1 < static_cast<std::int64_t>(m_a.dimensions->planes) ? p + 1 : p;
        // A window covers a whole plane from its first line, which is why lines are later found by
        // lineBytes instead of through the line table. The product is formed in 64 bits: 1024 x
        // 1024 samples of 2 bytes need 2097152 bytes.
        const std::uint64_t bytes = static_cast<std::uint64_t>(m_a.dimensions->samples) *
                                    m_a.dimensions->lines *
                                    static_cast<std::uint64_t>(SampleTypeToBytes(sampleType));
        const std::uint8_t* first = window(p, next, bytes);
        // Passing p as the plane to keep stops the second request from evicting the window just
        // obtained. On the last plane both requests name the same plane, and one window serves as
        // both.
        const std::uint8_t* second = first == nullptr ? nullptr : window(next, p, bytes);
        if (first == nullptr || second == nullptr)
            return false;
        out = SectionPlanes{};
        out.blocks[0] = first;
        out.blocks[1] = second;
        out.lineBytes =
            static_cast<std::int64_t>(m_a.dimensions->samples) * SampleTypeToBytes(sampleType);
        out.samples = m_a.dimensions->samples;
        return true;
    }

private:
    struct Window {
        // -1 marks an empty entry; requested planes are never negative, so it cannot match one.
        std::int64_t plane = -1;
        CPagedFileMapping* mapping = nullptr;
        std::int32_t handle = 0;
        const std::uint8_t* address = nullptr;
    };

    // The window of `plane`, reusing one that holds it and replacing one that holds neither
    // it nor `keep`.
    const std::uint8_t* window(std::int64_t plane, std::int64_t keep, std::uint64_t bytes) {
        for (Window& w : m_windows)
            if (w.plane == plane)
                return w.address;
        // Moving from planes 4 and 5 to 5 and 6, the request for 5 finds its window; the request
        // for 6 then replaces the entry with 4, so a single new lock is needed. This works in the
        // other direction as well.
        Window& w = m_windows[0].plane == keep ? m_windows[1] : m_windows[0];
        unlock(w);
        const ImageTable lines = PlaneLines(m_a, m_channel, plane);
        CPagedFileMapping* mapping = ImageTables::PagedMapping(lines);
        std::byte* address = nullptr;
        const std::int32_t handle =
            mapping == nullptr ? 0 : mapping->LockWindow(lines[0], bytes, false, &address);
        // The old window is already released and its entry reset, so a failed lock leaves an empty
        // entry that a later request can fill. A plane without a mapping ends here too.
        if (handle == 0)
            return nullptr;
        w = {plane, mapping, handle, reinterpret_cast<const std::uint8_t*>(address)};
        return w.address;
    }
    static void unlock(Window& w) {
        if (w.handle != 0)
            w.mapping->UnlockWindow(w.handle);
        // Resetting the entry makes a second unlock harmless and keeps the stale address from
        // being found again.
        w = Window{};
    }

    const SectionRenderArguments& m_a;
    std::int32_t m_channel;
    Window m_windows[2];
};

} // namespace

bool RenderSectionRows(const SectionRenderArguments& a, bool probing) {
    // With no slots the question is not asked, and Prepare sends the render to the kEmpty case.
    if (a.slotCount > 0 && IsPagedImage(a.channels))
        return RenderSectionRowsPaged(a, probing);
    SectionWalk walk;
    switch (walk.Prepare(a, probing)) {
    // In plain memory a failed set-up leaves the surface as it was; the paged renderer has cleared
    // it by then.
    case SectionWalk::Prepared::kFailed:
        return false;
    case SectionWalk::Prepared::kEmpty:
        ClearRows(a, 0, a.height);
        return true;
    case SectionWalk::Prepared::kDraw:
        break;
    }
    // These two calls blacken the rows outside the section, and the loop below writes every row in
    // between, so the surface needs no full clear beforehand.
    ClearRows(a, walk.EndRow(), a.height);
    ClearRows(a, 0, walk.FirstRow());
    std::vector<std::uint16_t> sums;
    if (a.generalMix)
        sums.resize(3 * static_cast<std::size_t>(a.width));
    std::vector<std::uint16_t> values(static_cast<std::size_t>(a.width)); // bytes or words
    const PrimarySlots slots = primarySlots(a);
    // The palette and the 8-bit lookup tables are split once here and reused for each row. A null
    // palette means the colours are not mapped.
    std::unique_ptr<ColourTablePlanes> palette;
    if (a.generalMix && a.outputPalette != nullptr) {
        palette = std::make_unique<ColourTablePlanes>();
        SplitColourTable(a.outputPalette, *palette);
    }
    std::vector<LookupTablePlanes> lookupPlanes;
    if (a.generalMix) {
        // One entry per slot, filled or not, to match the slot indexing in DrawMixedSpan. The
        // lower bound of 0 keeps a negative count from turning into an enormous size.
        lookupPlanes.resize(static_cast<std::size_t>(std::max(a.slotCount, 0)));
        for (std::int32_t s = 0; s < a.slotCount; ++s)
            if (a.sampleTypes[s] == SampleType::k8Bit && a.lookupTables[s] != nullptr)
                SplitLookupTable(a.lookupTables[s], lookupPlanes[static_cast<std::size_t>(s)]);
    }
    for (std::int32_t y = walk.FirstRow(); y < walk.EndRow(); ++y) {
        std::uint8_t* row = walk.SurfaceRow(y);
        SectionSpan span;
        if (!walk.Span(y, span)) {
            std::memset(row, 0, static_cast<std::size_t>(a.stride));
            continue;
        }
        // The span's pixels are written whole; the rest of the row is black.
        const std::int64_t begin = static_cast<std::int64_t>(span.first) * a.bytesPerPixel;
        // With first 10, count 5, 4 bytes per pixel and a stride of 400, bytes 0 to 39 and 60 to
        // 399 are cleared and 40 to 59 drawn. The stride must be at least the width in bytes, or
        // the last length would go negative.
        const std::int64_t end = begin + static_cast<std::int64_t>(span.count) * a.bytesPerPixel;
        std::memset(row, 0, static_cast<std::size_t>(begin));
        std::memset(row + end, 0, static_cast<std::size_t>(a.stride - end));
        if (a.generalMix)
            DrawMixedSpan(a, span, sums.data(), values.data(), lookupPlanes.data(), palette.get(),
                          row + begin);
        else
            DrawPrimarySpan(a, span, slots, values.data(), row + begin);
    }
    return true;
}

bool RenderSectionRowsPaged(const SectionRenderArguments& a, bool probing) {
    // Channels are added onto the surface itself, so it has to be black before the first one.
    ClearRows(a, 0, a.height);
    SectionWalk walk;
    switch (walk.Prepare(a, probing)) {
    case SectionWalk::Prepared::kFailed:
        return false;
    case SectionWalk::Prepared::kEmpty:
        return true;
    case SectionWalk::Prepared::kDraw:
        break;
    }
    // Channels form the outer loop so that the windows of one are released before the next begins,
    // which keeps at most two planes locked at any time. The price is that the spans are worked
    // out again for each channel.
    for (std::int32_t s = 0; s < a.slotCount; ++s) {
        const std::int32_t channel = a.channelIndices[s];
        if (channel < 0 || !IsDrawableSampleType(a.sampleTypes[s]) || a.byteTables == nullptr ||
            a.byteTables[s] == nullptr)
            continue;
        PlaneWindows windows(a, channel);
        std::vector<std::uint16_t> values(static_cast<std::size_t>(a.width)); // bytes or words
        const auto planes = std::make_unique<ColourTablePlanes>();
        // Only tables of 8-bit channels are split; for 12-bit ones the planes are passed on
        // unfilled next to the full table.
        if (a.sampleTypes[s] != SampleType::k12Bit)
            SplitColourTable(a.byteTables[s], *planes);
        for (std::int32_t y = walk.FirstRow(); y < walk.EndRow(); ++y) {
            SectionSpan span;
            if (!walk.Span(y, span))
                continue;
            SectionPlanes lines;
            // Leaves the channels and rows added so far on the surface, without the output
            // palette. The destructor releases whatever is still locked.
            if (!windows.Get(span.z, a.sampleTypes[s], lines))
                return false;
            std::uint8_t* pixels =
                walk.SurfaceRow(y) + static_cast<std::int64_t>(span.first) * a.bytesPerPixel;
            SectionSpanValues(values.data(), lines, a.sampleTypes[s], span, a.interpolate);
            AddSectionValuesSaturated(pixels, a.bytesPerPixel, values.data(), a.sampleTypes[s],
                                      span.count, a.byteTables[s], *planes);
        }
    }
    // The palette maps the finished sum, so it has to wait until the last channel is added;
    // mapping after each one would send earlier colours through it repeatedly. Span gives the same
    // pixels as before, so the black surroundings stay unmapped.
    if (a.outputPalette != nullptr) {
        for (std::int32_t y = walk.FirstRow(); y < walk.EndRow(); ++y) {
            SectionSpan span;
            if (walk.Span(y, span))
                ApplyPaletteToSpan(walk.SurfaceRow(y) +
                                       static_cast<std::int64_t>(span.first) * a.bytesPerPixel,
                                   a.bytesPerPixel, a.outputPalette, span.count);
        }
    }
    return true;
}

// Fills the render arguments from the format, then picks the primary path or the general mix. The
// arguments hold bare pointers into local arrays and tables, so those must stay alive until
// RenderSectionRows returns.
bool RenderObliqueSection(const CDisplaySurface& surface, const CDisplayFormat& format,
                          const ImageDimensions& dimensions, ImageTable channels,
                          CChannelDisplayTable* display, CChannelDisplayTable* palette,
                          const DisplayScales& scales, bool probing) {
    const std::int32_t t = format.GetTimeIndex();
    // The sign is tested first, because a negative index would become a large positive number in
    // the unsigned comparison.
    if (t < 0 || static_cast<std::uint32_t>(t) >= dimensions.stacks)
        return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
    const bool paged = IsPagedImage(channels);
    const auto channelCount = static_cast<std::int32_t>(dimensions.channels);

    SectionRenderArguments a;
    a.bits = surface.GetBits();
    a.width = surface.GetWidth();
    a.height = surface.GetHeight();
    a.stride = surface.GetStride();
    a.bytesPerPixel = surface.GetBytesPerPixel();
    a.dimensions = &dimensions;
    a.scaleX = scales.x;
    a.scaleY = scales.y;
    a.scaleZ = scales.z;
    a.channels = channels;
    a.timeIndex = t;
    a.mono = format.IsMono();
    a.tilt = format.GetCutTiltAngle();
    a.rotation = format.GetCutRotationAngle();
    a.centreColumn = format.GetCutCentreColumn();
    a.centreLine = format.GetCutCentreLine();
    a.centrePlane = format.GetCutCentrePlane();
    a.interpolate = format.GetInterpolation() != 0;
    a.reverseX = format.m_reverseX != 0;
    a.reverseY = format.m_reverseY != 0;
    a.reverseZ = format.m_reverseZ != 0;
    const ScratchArray<std::uint8_t> outputPalette = BuildOutputPalette(palette);
    a.outputPalette = outputPalette.get();

    std::int32_t red = -1;
    std::int32_t green = -1;
    std::int32_t blue = -1;
    // The primary path needs plain memory and no interpolation. Keeping paged images out matters,
    // as the paged renderer reads byteTables as colour tables of four bytes per entry, not as the
    // single-byte tables built here.
    if (!a.interpolate && !paged &&
        FindPrimaryColorChannels(red, green, blue, format, channelCount)) {
        PrimaryByteTables tables;
        if (!BuildPrimaryByteTables(tables, red, green, blue, dimensions, format, display))
            return ReportRenderFailure(probing, RenderError::kLowMemory);
        std::array<std::int32_t, 3> types{};
        for (std::size_t k = 0; k < 3; ++k) {
            // An unused component keeps channel -1 and type 0, and the drawing code skips it by
            // its channel.
            if (tables.channels[k] < 0)
                continue;
            types[k] = dimensions.GetSampleType(tables.channels[k]);
            if (!IsDrawableSampleType(types[k]))
                return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
        }
        a.generalMix = false;
        a.slotCount = 3;
        a.channelIndices = tables.channels.data();
        a.sampleTypes = types.data();
        a.byteTables = tables.block ? tables.tables.data() : nullptr;
        // The render has to happen inside this block, because the tables and types it points to
        // end with it.
        return RenderSectionRows(a, probing);
    }

    std::vector<ShownChannel> shown;
    if (!CollectShownChannels(shown, format, dimensions, probing))
        return false;
    // No shown channel gives n = 0 and so slotCount 0: the surface is cleared and the call
    // succeeds.
    const std::size_t n = shown.size();
    std::vector<std::int32_t> indices(n);
    std::vector<std::int32_t> types(n);
    std::vector<std::uint32_t> colours(n);
    for (std::size_t i = 0; i < n; ++i) {
        indices[i] = shown[i].channel;
        types[i] = shown[i].sampleType;
        colours[i] = shown[i].colour;
    }
    std::vector<ScratchArray<std::uint16_t>> lookup(n);
    std::vector<ScratchArray<std::uint8_t>> colourTables(n);
    std::vector<const std::uint16_t*> lookupPointers(n);
    std::vector<const std::uint8_t*> colourPointers(n);
    for (std::size_t i = 0; i < n; ++i) {
        const bool wide = types[i] == SampleType::k12Bit;
        // Paged images are added straight into the surface, so they take byte colour tables; plain
        // ones are summed in 16 bits first and take the finer lookup tables.
        if (paged) {
            colourTables[i] = wide ? BuildColorTable12(indices[i], colours[i], display)
                                   : BuildColorTable8(indices[i], colours[i], display);
            colourPointers[i] = colourTables[i].get();
        } else {
            lookup[i] = wide ? BuildColorLookupTable12(indices[i], colours[i], display)
                             : BuildColorLookupTable8(indices[i], colours[i], display);
            lookupPointers[i] = lookup[i].get();
        }
        // Only one of the two kinds is built per image, so the other pointer is null in any case;
        // both being null means the wanted table could not be made.
        if (colourPointers[i] == nullptr && lookupPointers[i] == nullptr)
            return ReportRenderFailure(probing, RenderError::kLowMemory);
    }
    a.generalMix = true;
    a.slotCount = static_cast<std::int32_t>(n);
    a.channelIndices = indices.data();
    a.sampleTypes = types.data();
    // Both arrays are passed on although one holds nothing but nulls; the renderer chosen by
    // IsPagedImage reads the array that was filled.
    a.lookupTables = lookupPointers.data();
    a.byteTables = colourPointers.data();
    return RenderSectionRows(a, probing);
}

bool MapSectionPointToVoxel(std::int32_t& column, std::int32_t& line, std::int32_t& plane,
                            std::int32_t x, std::int32_t y, const ImageDimensions& dimensions,
                            double scaleX, double scaleY, double scaleZ, std::int32_t width,
                            std::int32_t height, double tilt, double rotation, double centreColumn,
                            double centreLine, double centrePlane, bool interpolate, bool reverseX,
                            bool reverseY, bool reverseZ) {
    // Must be built with the same arguments as in SectionWalk::Prepare, including the integer
    // halves of width and height, or the reported voxel would differ from the one drawn at that
    // point.
    SectionTransform transform;
    BuildSectionTransform(transform, reverseX, reverseY, reverseZ, width / 2, height / 2,
                          centreColumn, centreLine, centrePlane, tilt, rotation, scaleX, scaleY,
                          scaleZ);
    const SectionPoint v = transform.ToVoxel({static_cast<double>(x), static_cast<double>(y), 0.0});
    const std::int64_t margin = interpolate ? 1 : 0;
    bool inside = true;
    // The highest index a section can show along an axis: interpolation needs the next sample
    // and line; the last plane shows itself.
    const auto place = [&inside](double value, std::int64_t highest) {
        auto i = static_cast<std::int64_t>(std::trunc(value + 0.5));
        if (i > highest) {
            i = highest;
            inside = false;
        }
        if (i < 0) {
            i = 0;
            inside = false;
        }
        return static_cast<std::int32_t>(i);
    };
    // All three axes are placed even after one has failed, so the outputs hold usable indices when
    // the result is false.
    column = place(v.x, static_cast<std::int64_t>(dimensions.samples) - margin - 1);
    line = place(v.y, static_cast<std::int64_t>(dimensions.lines) - margin - 1);
    plane = place(v.z, static_cast<std::int64_t>(dimensions.planes) - 1);
    return inside;
}

} // namespace ostra
