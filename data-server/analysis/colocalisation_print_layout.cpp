// The colocalisation display's print parts and pane split.
#include <data-server/analysis/colocalisation_print_layout.h>

#include <cmath>

namespace ostra {

namespace {

// The panes take the top nine tenths, the statistics the rest.
constexpr double kPanesShareOfHeight = 0.9;

// Turns two pane widths into shares of the width, and a print area into rectangles for the panes
// and the statistics. Both panes take their common edge from ColocalisationSplitX, and the
// statistics start at the PanesBottom where the panes end, so the parts meet without gap or
// overlap. Fractions are cut toward zero, not rounded.
std::int32_t Cut(double value) {
    return static_cast<std::int32_t>(std::trunc(value));
}

// The height is cut before the top is added: top 10 and bottom 115 give 10 + 94 = 104.
std::int32_t PanesBottom(const ClipRect& area) {
    return area.top + Cut((area.bottom - area.top) * kPanesShareOfHeight);
}

} // namespace

ColocalisationPaneShares ColocalisationShares(std::int32_t imageWidth, std::int32_t scatterWidth) {
    if (imageWidth <= 0 || scatterWidth <= 0)
        return {};
    ColocalisationPaneShares shares;
    shares.scatter = static_cast<double>(scatterWidth) / (double(scatterWidth) + imageWidth);
    // Taken as the remainder so that the shares add up to 1: widths 300 and 100 give scatter 0.25
    // and image 0.75.
    shares.image = 1.0 - shares.scatter;
    return shares;
}

std::int32_t ColocalisationSplitX(const ClipRect& area, const ColocalisationPaneShares& shares) {
    return area.left + Cut((area.right - area.left) * shares.image);
}

std::optional<ClipRect> ColocalisationPaneArea(std::int32_t part, const ClipRect& area,
                                               const ColocalisationPaneShares& shares) {
    const std::int32_t split = ColocalisationSplitX(area, shares);
    const std::int32_t bottom = PanesBottom(area);
    switch (part) {
    case ColocalisationPrintPart::kMaskedImage:
        return ClipRect{area.left, area.top, split, bottom};
    case ColocalisationPrintPart::kScatter:
        return ClipRect{split, area.top, area.right, bottom};
    // kStatistics ends here too, since its rectangle needs the measured block size.
    default:
        return std::nullopt;
    }
}

ClipRect ColocalisationStatisticsRect(const ClipRect& area, std::int32_t width,
                                      std::int32_t height) {
    // A block wider than the area gets a negative offset and sticks out on both sides.
    const std::int32_t left = area.left + (area.right - area.left - width) / 2;
    const std::int32_t top = PanesBottom(area);
    return {left, top, left + width, top + height};
}

std::int32_t ColocalisationStatisticsFontSize(double scale) {
    return Cut(scale * kStatisticsFontPerScale);
}

} // namespace ostra
