// Where the colocalisation display's parts go: the split between the masked image and the scatter
// diagram by their panes' widths, the print parts (the two panes side by side in the top nine
// tenths of the area, the statistics centred in the bottom tenth) and the split of a drawing
// into a rectangle.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>
#include <optional>

namespace ostra {

namespace ColocalisationPrintPart {
inline constexpr std::int32_t kMaskedImage = 0;
inline constexpr std::int32_t kScatter = 1;
inline constexpr std::int32_t kStatistics = 2;
inline constexpr std::int32_t kCount = 3;
} // namespace ColocalisationPrintPart

// The statistics block is measured at this font size for the print layout; it is drawn at the
// print scale times kStatisticsFontPerScale.
inline constexpr std::int32_t kStatisticsLayoutFontSize = 25;
inline constexpr double kStatisticsFontPerScale = 20.0;

// The scatter pane's share of the width, scatter / (image + scatter), and the image pane's, the
// rest; both 0.5 when either width is 0.
struct ColocalisationPaneShares {
    double image = 0.5;
    double scatter = 0.5;
};
ColocalisationPaneShares ColocalisationShares(std::int32_t imageWidth, std::int32_t scatterWidth);

// The x at which `area` is split: left + width x image share, cut toward zero.
std::int32_t ColocalisationSplitX(const ClipRect& area, const ColocalisationPaneShares& shares);

// The area a pane lays its print part out in: the masked image left of the split, the scatter
// diagram right of it, both in the top 0.9 of the height; none for other parts.
std::optional<ClipRect> ColocalisationPaneArea(std::int32_t part, const ClipRect& area,
                                               const ColocalisationPaneShares& shares);

// The statistics block of `width` x `height` centred across `area` at the top of its bottom
// tenth.
ClipRect ColocalisationStatisticsRect(const ClipRect& area, std::int32_t width,
                                      std::int32_t height);

// The font size the statistics are printed with at a print scale: scale x 20, cut.
std::int32_t ColocalisationStatisticsFontSize(double scale);

} // namespace ostra
