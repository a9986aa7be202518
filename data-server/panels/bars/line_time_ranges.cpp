// The line and time ranges of the mean-of-line and intensity profile bars.
#include <data-server/panels/bars/line_time_ranges.h>

#include <data-server/core/profile.h>

#include <algorithm>

namespace ostra {

// Keeps one 1-based range per axis between 1 and the axis's count, and holds the line's width and
// colour together with their profile entries. The setters write a raw value and leave Clamp to
// bring it into bounds, while OnStartChanged and OnEndChanged move the opposite end after a bound
// variable was edited. Both paths count up m_revision, by which a window can tell that its fields
// are stale.
CLineTimeRanges::CLineTimeRanges()
    : m_lineWidth(GetProfileLong(MeanOfLineFlags::kSection, MeanOfLineFlags::kLineWidth,
                                 kDefaultWidth, kMinimumWidth, kMaximumWidth)),
      m_lineColor(std::uint32_t(GetProfileLong(MeanOfLineFlags::kSection, MeanOfLineFlags::kColor,
                                               std::int32_t(kDefaultColor), 0,
                                               std::int32_t(kLargestColor)))) {}

std::int32_t CLineTimeRanges::Maximum(RangeAxis axis) const {
    // A count of 0 still gives 1, because std::clamp needs an upper bound that is not below its
    // lower one.
    return std::max(1, At(axis).count);
}

void CLineTimeRanges::Clamp(RangeAxis axis) {
    Range& r = At(axis);
    const std::int32_t maximum = Maximum(axis);
    r.start = std::clamp(r.start, 1, maximum);
    r.end = std::clamp(r.end, 1, maximum);
    ++m_revision;
}

bool CLineTimeRanges::SetCount(RangeAxis axis, std::int32_t count) {
    Range& r = At(axis);
    const bool changed = count != r.count;
    if (changed) {
        // Clamp raises this 0 to 1, so going from count 200 to 500 gives 1 to 500, and a count of
        // 0 gives 1 to 1.
        r.start = kNoStart;
        r.end = count;
    }
    // Must come before Clamp, which takes its upper bound from the stored count.
    r.count = count;
    Clamp(axis);
    return changed;
}

void CLineTimeRanges::SetStart(RangeAxis axis, std::int32_t index) {
    // Computed wide: an index near the largest int32 must not wrap to a small start.
    At(axis).start = std::int32_t(std::min<std::int64_t>(std::int64_t(index) + 1, Maximum(axis)));
    Clamp(axis);
}

void CLineTimeRanges::SetEnd(RangeAxis axis, std::int32_t exclusiveEnd) {
    At(axis).end = exclusiveEnd;
    Clamp(axis);
}

bool CLineTimeRanges::OnStartChanged(RangeAxis axis) {
    Range& r = At(axis);
    if (r.end >= r.start)
        return false;
    r.end = r.start;
    ++m_revision;
    return true;
}

bool CLineTimeRanges::OnEndChanged(RangeAxis axis) {
    Range& r = At(axis);
    if (r.end >= r.start)
        return false;
    r.start = r.end;
    ++m_revision;
    return true;
}

void CLineTimeRanges::SelectAll() {
    for (RangeAxis axis : {RangeAxis::kLine, RangeAxis::kTime}) {
        At(axis).start = 1;
        At(axis).end = Maximum(axis);
        Clamp(axis);
    }
}

void CLineTimeRanges::StoreLineWidth(std::int32_t width) {
    m_lineWidth = width;
    (void)WriteProfileLong(MeanOfLineFlags::kSection, MeanOfLineFlags::kLineWidth, width);
}

void CLineTimeRanges::StoreLineColor(std::uint32_t color) {
    m_lineColor = color;
    (void)WriteProfileLong(MeanOfLineFlags::kSection, MeanOfLineFlags::kColor, std::int32_t(color));
}

std::int32_t CLineTimeRanges::WidthBitmap(std::int32_t width) {
    // Width 3 gives 6017 + 3 - 1 = 6019.
    return width >= 2 && width <= kMaximumWidth ? kFirstWidthBitmap + width - 1 : kFirstWidthBitmap;
}

} // namespace ostra
