// The palette bar element.
#include <data-server/overlay/overlay_palette.h>

#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <new>

namespace ostra {

// Fills a rectangle with one line per row or column, each coloured through ColorOfIndex from
// m_tables. SetLookupTables and ReadRecord fill those tables, Draw and WriteRecord use them, and
// while they are empty both fall back to the grey ramp. The base class supplies the corner points,
// the outline and the first part of the record, to which the overrides add the palette's share.
COverlayPalette::COverlayPalette() {
    SetType(kType);
}

// Indexes out of range are clamped, so 300 reads as 255 and takes bytes 255, 511 and 767 of the
// tables.
OverlayColor COverlayPalette::ColorOfIndex(std::int32_t index) const {
    const auto i = std::uint8_t(std::clamp(index, 0, 255));
    if (m_tables.empty())
        return OverlayRgb(i, i, i);
    return OverlayRgb(m_tables[i], m_tables[256 + i], m_tables[512 + i]);
}

bool COverlayPalette::SetLookupTables(const std::uint8_t* red, const std::uint8_t* green,
                                      const std::uint8_t* blue) {
    if (m_tables.empty()) {
        try {
            m_tables.resize(kPaletteTableBytes);
        } catch (const std::bad_alloc&) {
            // Three null tables ask for the grey ramp, which empty tables already give, so the
            // failed allocation costs nothing here.
            if (!red && !green && !blue)
                return true;
            return ReportOverlayError(OverlayError::kLowMemory);
        }
    }
    const std::uint8_t* tables[3] = {red, green, blue};
    for (std::size_t t = 0; t < 3; ++t)
        for (std::size_t i = 0; i < 256; ++i)
            m_tables[256 * t + i] = tables[t] ? tables[t][i] : std::uint8_t(i);
    return true;
}

// A point inside the bar is reported just under the hit tolerance: with a tolerance of 5, a base
// distance of 40 becomes 4.99, while one below 5 is kept.
double COverlayPalette::GetDistance(OverlayPoint point) {
    const double d = COverlayRectangle::GetDistance(point);
    const IntPoint a = TruncPoint(m_points[0]), b = TruncPoint(m_points[1]);
    const OverlayRect inside{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                             std::max(a.y, b.y)};
    // The whole bar is a hit, not only its outline.
    if (inside.Contains(TruncToInt(point.x), TruncToInt(point.y)) && d >= m_hitTolerance)
        return m_hitTolerance - 0.01;
    return d;
}

bool COverlayPalette::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                           bool selected) {
    bool drawn = DrawRectangle(painter, transform, selected);
    const IntPoint a = TruncPoint(MapToWindow(transform, m_points[0]));
    const IntPoint b = TruncPoint(MapToWindow(transform, m_points[1]));
    const std::int32_t inset = m_penWidth / 2;
    // 64-bit arithmetic, since the difference of two far apart 32-bit corners can exceed the
    // 32-bit range.
    const std::int64_t left = std::int64_t{std::min(a.x, b.x)} + inset;
    const std::int64_t top = std::int64_t{std::min(a.y, b.y)} + inset;
    const std::int64_t right = std::int64_t{std::max(a.x, b.x)} - inset;
    const std::int64_t bottom = std::int64_t{std::max(a.y, b.y)} - inset;
    const std::int64_t w = right - left, h = bottom - top;
    // A bar no wider than its pen has nothing to fill, and the divisions by h and w below need a
    // positive divisor.
    if (w <= 0 || h <= 0)
        return drawn;
    // Only the lines that can be seen are drawn: those inside the view's window, or inside the
    // coordinate range of any surface when there is no view; a bar far larger than the window
    // would otherwise cost a call per row or column it has.
    const OverlayRect visible = transform ? transform->WindowRect() : kDrawableRange;
    const auto at = [](std::int64_t x, std::int64_t y) {
        return IntPoint{std::int32_t(x), std::int32_t(y)};
    };
    if (w < h) {
        // Rows count from the top of the fill: with top = -50 and a window starting at 0, the
        // first row drawn is 50. A bar wholly outside gives last <= first and no lines.
        const std::int64_t first = std::max<std::int64_t>(0, std::int64_t{visible.top} - top);
        const std::int64_t last = std::min<std::int64_t>(h, std::int64_t{visible.bottom} - top);
        for (std::int64_t i = first; i < last; ++i) {
            // For h = 100 the top row gets 256 * 99 / 100 = 253 and the bottom row 0; the index
            // stays below 256 because h - 1 - i is less than h.
            const auto index = std::int32_t(256 * (h - 1 - i) / h);
            drawn =
                painter.DrawLine(at(left, top + i), at(right, top + i), ColorOfIndex(index), 0) &&
                drawn;
        }
    } else {
        const std::int64_t first = std::max<std::int64_t>(0, std::int64_t{visible.left} - left);
        const std::int64_t last = std::min<std::int64_t>(w, std::int64_t{visible.right} - left);
        for (std::int64_t i = first; i < last; ++i) {
            const auto index = std::int32_t(256 * i / w);
            drawn =
                painter.DrawLine(at(left + i, top), at(left + i, bottom), ColorOfIndex(index), 0) &&
                drawn;
        }
    }
    return drawn;
}

std::uint32_t COverlayPalette::GetRecordSize() {
    return kPaletteRecordSize;
}

bool COverlayPalette::WriteRecord(std::span<std::byte> buffer) {
    if (!COverlayRectangle::WriteRecord(buffer))
        return false;
    RecordWriter out(buffer);
    // Empty tables are written as the explicit ramp, i % 256 restarting at 0 for each colour, so
    // the record keeps its full length and reads back with the same colours.
    for (std::uint32_t i = 0; i < kPaletteTableBytes; ++i)
        out.Store(kTwoPointRecordSize + i, m_tables.empty() ? std::uint8_t(i % 256) : m_tables[i]);
    return true;
}

bool COverlayPalette::ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) {
    const RecordReader in(record);
    // The record must reach 240 + 768 = 1008 bytes before the base class reads any of it; this
    // also lets the loop below dereference each Load unchecked.
    if (!in.Holds(kTwoPointRecordSize, kPaletteTableBytes) ||
        !COverlayRectangle::ReadRecord(record, scaleX, scaleY))
        return false;
    try {
        m_tables.resize(kPaletteTableBytes);
    } catch (const std::bad_alloc&) {
        return ReportOverlayError(OverlayError::kLowMemory);
    }
    for (std::uint32_t i = 0; i < kPaletteTableBytes; ++i)
        m_tables[i] = *in.Load<std::uint8_t>(kTwoPointRecordSize + i);
    return true;
}

} // namespace ostra
