// The coincidence diagram without its window: the two-dimensional histogram of the count rates
// of channels 1 and 2 taken at the same instants, as an 8-bit false-colour image of at most
// 256 x 256 cells, its colour ramp, the diagram's rectangles for a pane and scale, and the axis
// titles.
//
// Class width: one count in 1 / 20 000 000 s at the trace's mean sampling interval, the same for
// both channels; a channel's range gives one column (row) per class width, 2 to 256 of them.
// The counts are scaled so that the fullest cell holds 255.
#pragma once

#include <data-server/views/view_rect.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

inline constexpr std::uint32_t kFcsCoincidenceMaxBins = 256;
// The bitmap's resolution, as the 8-bit image carries it (75 dpi).
inline constexpr std::int32_t kFcsCoincidencePixelsPerMetre = 2953;

struct FcsCoincidenceHistogram {
    std::uint32_t columns = 0; // channel 1, 2 .. 256
    std::uint32_t rows = 0;    // channel 2, 2 .. 256
    std::uint32_t stride = 0;  // columns rounded up to a multiple of 4
    // rows x stride, bottom row first (the lowest count rates of channel 2); padding cells 0.
    std::vector<std::uint32_t> counts;
    std::vector<std::uint8_t> pixels;              // counts scaled: the largest count is 255
    std::uint32_t pairs = 0;                       // sample pairs counted
    double minA = 0, maxA = 0, minB = 0, maxB = 0; // Hz
};

// Colour table entry i as 0x00RRGGBB: 0 is black, 1 .. 255 lie on the ramp blue, green, yellow,
// red with the square root of i / 256 along it.
std::uint32_t FcsCoincidenceColor(int index);
const std::array<std::uint32_t, 256>& FcsCoincidenceColorTable();

// Columns (or rows) for a channel's range and the class width: 256 from 256 class widths on,
// else the whole number of class widths, at least 2.
std::uint32_t FcsCoincidenceBins(double range, double classWidth);

// The histogram of the first n = min(|a|, |b|) sample pairs (a, b in Hz; times in s, channel
// 1's). None for fewer than 2 pairs, a mean sampling interval below 1e-10 s or not finite, no
// pair of finite values, or a range that is not finite. Pairs with a value that is not finite
// are left out.
std::optional<FcsCoincidenceHistogram> BuildFcsCoincidenceHistogram(std::span<const double> a,
                                                                    std::span<const double> times,
                                                                    std::span<const double> b);

// Where the diagram draws in `area` at `scale` (negative: the screen).
struct FcsCoincidenceLayout {
    ClipRect inner; // area less the margins: 60 pixels, or 60 x scale
    ClipRect plot;  // the square centred in the inner rectangle
    // The white parts of the area outside the square: left, right, below, above.
    std::array<ClipRect, 4> outside;
    bool drawable = false; // false: the inner rectangle is empty (all white)
};
FcsCoincidenceLayout LayoutFcsCoincidence(const ClipRect& area, double scale);

// The pictures' and prints' scale: 0.8 x the larger of the two enlargements.
double FcsCoincidenceRenderScale(double fontScale, double lineScale);

// A detector's name as the axis shows it: an empty name or " " becomes "Channel 1" or
// "Channel 2" (ordinal 0 or 1).
std::string FcsCoincidenceChannelName(std::string_view detector, int ordinal);

} // namespace ostra
