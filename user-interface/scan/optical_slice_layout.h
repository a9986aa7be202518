// The Optical Slice form's layout, without widgets: for the optical slice thickness of each
// acquired channel, the optimal interval (half the thinnest slice, at least 0.1 µm), the scale
// the drawing area stands for, and per slot two neighbouring slices one interval apart around the
// middle; and which property events ask for a new layout.
#pragma once

#include <user-interface/scan/pan_zoom_geometry.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kyr710 {

inline constexpr std::size_t kOpticalSliceSlots = 10;
inline constexpr double kSmallestOptimalInterval = 0.1;

struct SliceChannel {
    double thickness = 0; // µm
    ColorRef color = 0;
};

// One slot: its upper and lower slice share a left edge, a width and a height (drawing units).
struct SliceSlot {
    double left = 0;
    double width = 0;
    double height = 0;
    double upperTop = 0;
    double lowerTop = 0;
    ColorRef color = 0;
    std::string thickness; // "0.0 µm"
};

struct SliceLayout {
    double optimalInterval = kSmallestOptimalInterval;
    std::string optimalCaption; // "Optimal Interval: 0.10 µm"
    std::string scale;          // "06 µm"; empty when nothing is drawn
    // At most ten: further channels are not drawn.
    std::vector<SliceSlot> placed;
};

// The layout in a drawing area of `width` x `height` units for a slice interval; the slots of
// the first ten channels.
SliceLayout LayOutSlices(std::span<const SliceChannel> channels, double width, double height,
                         double frameSpacing);

// "12.50 µm": the stack's size.
std::string OpticalStackSizeText(double frameSpacing, std::int32_t framesPerStack);

// What a property event asks of the form.
enum class SliceRefresh : std::uint8_t { None, StackSize, All };
// `lastFrames` is the slice count last seen, updated when the count crosses between one and more.
SliceRefresh RefreshFor(std::string_view name, std::int32_t value, std::int32_t& lastFrames);

} // namespace kyr710
