// What the mean-of-line display asks its job to compute: the rectangle of samples (x) and time
// points (y) of an x-t image, taken from the drawn overlay rectangle and normalised, and the
// rule that leaves an unchanged request alone. Also the bar's 1-based inclusive ranges as the
// overlay rectangle's corners.
#pragma once

#include <cstdint>
#include <optional>

namespace ostra {

// The display's own commands.
namespace MeanOfLineCommand {
inline constexpr std::int32_t kResultReady = 1070;       // posted by the job
inline constexpr std::int32_t kRegionFromOverlay = 1252; // posted by the x-t pane
} // namespace MeanOfLineCommand

// The overlay element kind of the region, and the display format the x-t pane sets (bit 0x800
// kept).
inline constexpr std::int32_t kMeanOfLineRegionKind = 10;
inline constexpr std::int32_t kMeanOfLineDisplayKind = 0x20b2;

// Samples left .. right - 1 of time points top .. bottom - 1.
struct MeanOfLineRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const MeanOfLineRect&) const = default;
    std::int32_t Rows() const { return bottom - top; }
};

// The two corner knots of the region, in image coordinates of the view (x-t: x sample, y time).
struct MeanOfLineKnots {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The rectangle for a view of `formatWord` (low four bits 2: x-t, 9: t-x; none for any other
// kind) over an image of `samples` × `times`: the whole image without knots, else the knots'
// bounds (a t-x view swaps the axes), widened by 1 where empty, clipped to the image; a
// rectangle outside the image gives the whole image.
std::optional<MeanOfLineRect> MeanOfLineRequestRect(std::int32_t formatWord,
                                                    const std::optional<MeanOfLineKnots>& knots,
                                                    std::int32_t samples, std::int32_t times);

// The bar's ranges (1-based, inclusive) from the knots: the starts are the smaller coordinates
// (truncated) + 1, the ends the larger ones (truncated).
struct MeanOfLineBarRange {
    std::int32_t lineStart = 1, lineEnd = 1, firstTime = 1, lastTime = 1;
};
MeanOfLineBarRange MeanOfLineBarRangeOfKnots(const MeanOfLineKnots& knots);
// The overlay rectangle of the bar's ranges: (line start - 1, first time - 1) to (line end,
// last time).
MeanOfLineKnots MeanOfLineKnotsOfBar(const MeanOfLineBarRange& range);

} // namespace ostra
