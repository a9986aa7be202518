// The Optical Slice form's layout and the events that ask for it.
#include <user-interface/scan/optical_slice_layout.h>

#include <platform/base/vb.h>

#include <algorithm>

namespace kyr710 {
namespace {

// Computes where the form draws each channel's optical slice and decides how much of the form a
// property change makes stale. LayOutSlices works in two passes, first finding the thickest and
// thinnest slice, then placing a pair of bars per channel at a common scale. RefreshFor sorts
// property names into a full refresh, the stack size text alone, or nothing; its caller keeps the
// last frame count between calls.
constexpr double kMargin = 50;

// Compared as whole names, case included. FramesPerStack is absent because RefreshFor decides on
// it by its value.
constexpr std::string_view kRecalculating[] = {"OBJREV",          "DataAcquire",  "TrackAcquire",
                                               "RatioTrack1",     "RatioTrack2",  "RatioChannel1",
                                               "RatioChannel2",   "AotfAcquire",  "DetectionFilter",
                                               "PinholeDiameter", "FrameSpacing", "LaserAcquire"};

} // namespace

SliceLayout LayOutSlices(std::span<const SliceChannel> channels, double width, double height,
                         double frameSpacing) {
    SliceLayout layout;
    double thickest = 0;
    double thinnest = 1000;
    // All channels count here, also those beyond the ten that are drawn.
    for (const SliceChannel& channel : channels) {
        thickest = std::max(thickest, channel.thickness);
        thinnest = std::min(thinnest, channel.thickness);
    }
    layout.optimalInterval = std::max(thinnest / 2, kSmallestOptimalInterval);
    layout.optimalCaption =
        "Optimal Interval: " + platform::vb::Format(layout.optimalInterval, "0.00") + " \u00b5m";
    if (channels.empty())
        return layout;
    // The larger of the spacing and six times the thickest slice: thickness 2 and spacing 3 give
    // 12, shown as "12 µm".
    const double scale = frameSpacing >= 6 * thickest ? frameSpacing : 6 * thickest;
    double perMicron = 1;
    // With zero thickness and spacing there is nothing to divide by: the factor stays 1 and the
    // scale text empty.
    if (scale > 0) {
        layout.scale = platform::vb::Format(scale, "00") + " \u00b5m";
        perMicron = (height - 2 * scale / 6) / scale;
    }
    // More channels than slots: the first ten are drawn, across the whole area.
    const std::size_t drawn = std::min(channels.size(), kOpticalSliceSlots);
    const auto count = static_cast<double>(drawn);
    for (std::size_t k = 0; k < drawn; ++k) {
        const SliceChannel& channel = channels[k];
        SliceSlot slot;
        // Each slot has a margin on its left, and the last one also on its right: width 1050 with
        // two channels gives lefts 50 and 550, each 450 wide.
        slot.left = static_cast<double>(k) * ((width - kMargin) / count) + kMargin;
        slot.width = (width - kMargin) / count - kMargin;
        slot.height = channel.thickness * perMicron;
        // Both bars are centred on the middle of the area and then moved apart by half the spacing
        // each, so they overlap when the slice is thicker than the spacing.
        slot.upperTop = height / 2 - slot.height / 2 - perMicron * frameSpacing / 2;
        slot.lowerTop = height / 2 - slot.height / 2 + perMicron * frameSpacing / 2;
        slot.color = channel.color;
        slot.thickness = platform::vb::Format(channel.thickness, "0.0") + " \u00b5m";
        layout.placed.push_back(slot);
    }
    return layout;
}

std::string OpticalStackSizeText(double frameSpacing, std::int32_t framesPerStack) {
    // The stack spans the gaps between frames: 11 frames at 0.5 give "5.00 µm".
    return platform::vb::Format((framesPerStack - 1) * frameSpacing, "0.00") + " \u00b5m";
}

SliceRefresh RefreshFor(std::string_view name, std::int32_t value, std::int32_t& lastFrames) {
    if (std::find(std::begin(kRecalculating), std::end(kRecalculating), name) !=
        std::end(kRecalculating))
        return SliceRefresh::All;
    if (name != "FramesPerStack")
        return SliceRefresh::None;
    // Only the step between one frame and several changes the layout: 1 to 5 or 5 to 1 refreshes
    // all, 5 to 8 just the size text.
    const bool crosses = (lastFrames != 1 && value == 1) || (lastFrames == 1 && value != 1);
    if (!crosses)
        return SliceRefresh::StackSize;
    // Stored at a crossing only. After 5 to 8 it still holds 5, which is enough, as it is only
    // ever compared with 1.
    lastFrames = value;
    return SliceRefresh::All;
}

} // namespace kyr710
