// The placement of an image in a view's client area.
#include <data-server/views/image_placement.h>

#include <algorithm>

namespace ostra {

namespace {

// One axis without fit: centred when it fits the area, else shifted by the scroll offset and
// pulled back so that it covers the area.
void PlaceAxis(std::int32_t& first, std::int32_t& last, std::int32_t extent, std::int32_t areaFirst,
               std::int32_t areaLast, std::int64_t offset) {
    if (extent > areaLast - areaFirst) {
        // For extent 500, area 0 to 300 and offset 250, start is -250 and the image would end at
        // 250, short of the area; it is pulled to 300 - 500 = -200 and ends at 300.
        std::int64_t start = -offset;
        if (start > areaFirst)
            start = areaFirst;
        if (start + extent < areaLast)
            start = std::int64_t{areaLast} - extent;
        first = static_cast<std::int32_t>(start);
    } else {
        first = (areaLast - extent) >> 1;
    }
    last = first + extent;
}

} // namespace

ClipRect PlaceImageRect(const ImagePlacementInput& in) {
    const std::int64_t w = in.width;
    const std::int64_t h = in.height;
    ClipRect area = in.area;
    const std::int64_t areaW = RectWidth(area);
    const std::int64_t areaH = RectHeight(area);
    if (in.fit) {
        std::int64_t width = 0;
        std::int64_t height = 0;
        // Compares the two aspect ratios by cross-multiplying, in 64 bits so that the products of
        // 32-bit sizes do not overflow. A 200 x 100 image in a 300 x 300 area gives 60000 against
        // 30000, so the width is the limit: 300 wide, 100 * 300 / 200 = 150 high, with 75 left
        // above it.
        if (w * areaH < h * areaW) {
            if (w < 1)
                return {};
            height = areaH;
            width = w * areaH / h;
        } else {
            if (h < 1)
                return {};
            width = areaW;
            height = h * areaW / w;
        }
        const auto left = static_cast<std::int32_t>(area.left + (areaW - width) / 2);
        const auto top = static_cast<std::int32_t>(area.top + (areaH - height) / 2);
        return {left, top, left + static_cast<std::int32_t>(width),
                top + static_cast<std::int32_t>(height)};
    }
    const CScrollModel::Needed needed = CScrollModel::NeededBars(
        w, h, {static_cast<std::int32_t>(areaW), static_cast<std::int32_t>(areaH)}, in.bars);
    // The area takes the client size that the scroll bar calculation returned, with its left and
    // top kept. This has to come before PlaceAxis, which centres and limits the scrolling against
    // these edges.
    area.right = area.left + needed.client.width;
    area.bottom = area.top + needed.client.height;
    ClipRect image;
    PlaceAxis(image.left, image.right, in.width, area.left, area.right, in.offsetX);
    PlaceAxis(image.top, image.bottom, in.height, area.top, area.bottom, in.offsetY);
    return image;
}

} // namespace ostra
