// How far the histogram diagrams' frequency axis reaches: up to each channel's own largest
// frequency, up to the largest of all channels, or up to a fixed value. The choice is kept in the
// profile section "Histogram", read by the display and by each diagram pane when they are made.
#pragma once

#include <cstdint>

namespace ostra {

namespace HistogramScalingMode {
inline constexpr std::int32_t kAuto = 0;
inline constexpr std::int32_t kAllChannels = 1;
inline constexpr std::int32_t kFixed = 2;
} // namespace HistogramScalingMode

namespace HistogramScalingKey {
inline constexpr const char* kSection = "Histogram";
inline constexpr const char* kMode = "ScalingMode";
inline constexpr const char* kMaximum = "ScalingMaximum";
} // namespace HistogramScalingKey

struct HistogramScaling {
    static constexpr double kDefaultMaximum = 1000.0;
    static constexpr double kLargestMaximum = 1e10;

    // 0 ... 3 as read; 3 names no mode and acts as Auto.
    std::int32_t mode = HistogramScalingMode::kAuto;
    double maximum = kDefaultMaximum;

    bool IsAllChannels() const { return mode == HistogramScalingMode::kAllChannels; }
    bool IsFixed() const { return mode == HistogramScalingMode::kFixed; }
};

// "ScalingMode" (default 0, clamped to 0 ... 3) and "ScalingMaximum" (default 1000, clamped to
// 0 ... 1e10).
HistogramScaling ReadHistogramScaling();
// The mode as a whole number and the maximum with no decimals (1234.7 is stored as "1235");
// false when a value could not be written.
bool WriteHistogramScaling(const HistogramScaling& scaling);

} // namespace ostra
