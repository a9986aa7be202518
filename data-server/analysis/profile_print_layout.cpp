// The profile display's print parts and pictures.
#include <data-server/analysis/profile_print_layout.h>

namespace ostra {

namespace {

// Computes, from sizes and rectangles alone, where the image and the diagram go on a printed page
// and in the copied picture.
constexpr std::int32_t kPictureScale = 10;
constexpr std::int32_t kDiagramInset = 20;

} // namespace

std::optional<ClipRect> ProfilePrintPartRect(std::int32_t part, const ClipRect& page) {
    // Both halves use this one row, so they meet without gap or overlap; for a page from 0 to 101
    // it is 50 and the lower half is one unit taller.
    const std::int32_t middle = (page.top + page.bottom) / 2;
    switch (part) {
    case 0:
        return ClipRect{page.left, page.top, page.right, middle};
    case 1:
        return ClipRect{page.left, middle, page.right, page.bottom};
    default:
        return std::nullopt;
    }
}

std::int32_t ProfileSplitRow(const ClipRect& rect, std::int32_t hi, std::int32_t hd) {
    const std::int64_t sum = std::int64_t{hi} + hd;
    if (sum <= 0)
        return (rect.top + rect.bottom) / 2;
    // The product is formed in 64 bits, as it can exceed 32. Heights 300 and 100 in a rectangle
    // from 0 to 1000 give row 750.
    return rect.top + static_cast<std::int32_t>(std::int64_t{hi} * (rect.bottom - rect.top) / sum);
}

ProfileCopyRects LayoutProfileCopy(std::int32_t width, std::int32_t height, std::int32_t imageWidth,
                                   std::int32_t imageHeight, std::int32_t diagramWidth,
                                   std::int32_t diagramHeight) {
    ProfileCopyRects rects;
    rects.extent = {0, 0, width * kPictureScale, height * kPictureScale};
    rects.image = {0, 0, imageWidth * kPictureScale, imageHeight * kPictureScale};
    const std::int32_t bottom = rects.extent.bottom;
    // Measured up from the bottom: extent height 5000 and a diagram pane 200 high give rows 3020
    // to 4980.
    rects.diagram = {kDiagramInset, bottom - diagramHeight * kPictureScale + kDiagramInset,
                     diagramWidth * kPictureScale - kDiagramInset, bottom - kDiagramInset};
    return rects;
}

} // namespace ostra
