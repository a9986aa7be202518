// CLineTimeRanges: the part of a scanned line (first and last sample) and the time range (first
// and last time index) that the mean-of-line and intensity profile bars choose, as 1-based values
// bound to a slider and a field each, with the line and time counts of the recording; and the
// width and colour of the rectangle drawn in the x-t image, which both bars keep under
// "MeanOfLineFlags" so that each shows what the other chose last.
//
// Invariants:
//  1. After every operation but between a user's edit and OnStartChanged or OnEndChanged:
//     1 <= start <= end <= the axis's maximum, once the counts have been set.
//  2. A new count resets its axis to the whole extent; the same count keeps the choice.
#pragma once

#include <array>
#include <cstdint>

namespace ostra {

namespace MeanOfLineFlags {
inline constexpr const char* kSection = "MeanOfLineFlags";
inline constexpr const char* kLineWidth = "LineWidth";
inline constexpr const char* kColor = "Color";
inline constexpr const char* kThresholdLowColor = "ThresholdLowColor";
inline constexpr const char* kThresholdHighColor = "ThresholdHighColor";
} // namespace MeanOfLineFlags

enum class RangeAxis { kLine = 0, kTime = 1 };

class CLineTimeRanges {
public:
    // The start and end before the display sets its counts.
    static constexpr std::int32_t kNoStart = 0;
    static constexpr std::int32_t kDefaultCount = 1000000;
    static constexpr std::int32_t kMinimumWidth = 1;
    static constexpr std::int32_t kMaximumWidth = 6;
    static constexpr std::int32_t kDefaultWidth = 3;
    static constexpr std::uint32_t kDefaultColor = 0x0000FF; // red
    static constexpr std::uint32_t kLargestColor = 0xFFFFFF;
    // The width pictures: 6017 for width 1 and any width outside 2 … 6, then one per width.
    static constexpr std::int32_t kFirstWidthBitmap = 6017;

    // Reads the width and colour from the profile.
    CLineTimeRanges();

    std::int32_t Start(RangeAxis axis) const { return At(axis).start; }
    std::int32_t End(RangeAxis axis) const { return At(axis).end; }
    std::int32_t Count(RangeAxis axis) const { return At(axis).count; }
    // The largest value the axis's fields accept: its count, at least 1.
    std::int32_t Maximum(RangeAxis axis) const;
    // The variables the window binds to the axis's fields and sliders.
    std::int32_t* StartVariable(RangeAxis axis) { return &At(axis).start; }
    std::int32_t* EndVariable(RangeAxis axis) { return &At(axis).end; }

    // A count that differs from the stored one makes the axis whole; the range is then clamped
    // into 1 … count. True when the count changed.
    bool SetCount(RangeAxis axis, std::int32_t count);
    // The display's 0-based first index: the start becomes index + 1 (clamped).
    void SetStart(RangeAxis axis, std::int32_t index);
    // The display's exclusive end, which is the 1-based last index (clamped).
    void SetEnd(RangeAxis axis, std::int32_t exclusiveEnd);
    // After the user changed the start: an end below it rises to it. True when the end moved.
    bool OnStartChanged(RangeAxis axis);
    // After the user changed the end: a start above it drops to it. True when the start moved.
    bool OnEndChanged(RangeAxis axis);
    // Both axes whole: 1 … count.
    void SelectAll();
    // Counted up whenever the bar changed a value or a range, so that its window shows them.
    int Revision() const { return m_revision; }

    std::int32_t LineWidth() const { return m_lineWidth; }
    std::uint32_t LineColor() const { return m_lineColor; }
    // Store the value and write it to the profile.
    void StoreLineWidth(std::int32_t width);
    void StoreLineColor(std::uint32_t color);
    // The picture of a width button for the width.
    static std::int32_t WidthBitmap(std::int32_t width);

private:
    struct Range {
        std::int32_t start = kNoStart;
        std::int32_t end = kDefaultCount;
        std::int32_t count = kDefaultCount;
    };
    Range& At(RangeAxis axis) { return m_ranges[std::size_t(axis)]; }
    const Range& At(RangeAxis axis) const { return m_ranges[std::size_t(axis)]; }
    void Clamp(RangeAxis axis);

    std::array<Range, 2> m_ranges{};
    std::int32_t m_lineWidth = kDefaultWidth;
    std::uint32_t m_lineColor = kDefaultColor;
    int m_revision = 0;
};

} // namespace ostra
