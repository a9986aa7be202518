// The orthogonal sections' layout.
#include <data-server/views/ortho_section_layout.h>

#include <data-server/display/display_format.h>

#include <algorithm>
#include <limits>

namespace ostra {

namespace {

// For sizes: negative values become 0, unlike in Coordinate, which keeps them.
std::int32_t ToInt(std::int64_t v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

// trunc(room * part / (part + other)), 0 when the divisor is 0.
std::int32_t Share(std::int64_t room, std::int64_t part, std::int64_t other) {
    // A room of 99 shared 300 to 100 gives 99 * 300 / 400 = 74; the lost fraction falls to the
    // other section, which the caller gives the rest.
    const std::int64_t divisor = part + other;
    if (divisor <= 0)
        return 0;
    return ToInt(std::max<std::int64_t>(room, 0) * part / divisor);
}

// Client coordinates may be negative (a scrolled image); they saturate at the 32-bit range.
std::int32_t Coordinate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Right and bottom are added in 64 bits before they are saturated. A negative width or height
// counts as 0 and gives an empty rectangle at left, top.
ClipRect At(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    return {Coordinate(left), Coordinate(top), Coordinate(left + std::max<std::int64_t>(width, 0)),
            Coordinate(top + std::max<std::int64_t>(height, 0))};
}

} // namespace

// The indices follow the order of kOrthoSectionStyles, so reordering that table means changing
// them here. kNone gets the style of xy.
const OrthoSectionStyle& StyleOf(OrthoSection section) {
    switch (section) {
    case OrthoSection::kXz:
        return kOrthoSectionStyles[1];
    case OrthoSection::kYz:
        return kOrthoSectionStyles[2];
    case OrthoSection::kXy:
    case OrthoSection::kNone:
        break;
    }
    return kOrthoSectionStyles[0];
}

std::int32_t SectionFormatWord(OrthoSection section, std::int32_t current) {
    return StyleOf(section).formatWord | (current & FormatWord::kMonoBit);
}

const ClipRect& OrthoLayout::Of(OrthoSection section) const {
    switch (section) {
    case OrthoSection::kXz:
        return xz;
    case OrthoSection::kYz:
        return yz;
    case OrthoSection::kXy:
    case OrthoSection::kNone:
        break;
    }
    return xy;
}

// Widths of 512 and 50 give 512 + 50 + 8 = 570.
ClipRect OrthoContentSize(const OrthoSectionSizes& sizes) {
    return {0, 0, ToInt(std::int64_t{sizes.xyWidth} + sizes.yzWidth + kOrthoSpacing),
            ToInt(std::int64_t{sizes.xyHeight} + sizes.xzHeight + kOrthoSpacing)};
}

OrthoLayout LayOutOrthoSections(const OrthoSectionSizes& sizes, const ClipRect& image, bool fit) {
    std::int64_t xyWidth = sizes.xyWidth;
    std::int64_t xyHeight = sizes.xyHeight;
    std::int64_t xzHeight = sizes.xzHeight;
    std::int64_t yzWidth = sizes.yzWidth;
    if (fit) {
        const std::int64_t width = std::int64_t{image.right} - image.left;
        const std::int64_t height = std::int64_t{image.bottom} - image.top;
        xyHeight = Share(height - kOrthoSpacing, sizes.xyHeight, sizes.xzHeight);
        xyWidth = Share(width - kOrthoSpacing, sizes.xyWidth, sizes.yzWidth);
        // The rest rather than a second share, so that the parts add up exactly: a height of 107
        // with natural heights 300 and 100 gives xy 74 and xz 25, and 74 + 25 + 8 = 107. A height
        // of 5 leaves xz at -3, which At makes empty.
        xzHeight = height - xyHeight - kOrthoSpacing;
        yzWidth = width - xyWidth - kOrthoSpacing;
    }
    const std::int64_t left = image.left;
    const std::int64_t top = image.top;
    OrthoLayout layout;
    layout.xz = At(left + kOrthoFrame, top + kOrthoFrame, xyWidth, xzHeight);
    // The gap holds the lower frame of xz and the upper frame of the row below it.
    const std::int64_t lowerRow = top + kOrthoFrame + xzHeight + kOrthoGap;
    layout.xy = At(left + kOrthoFrame, lowerRow, xyWidth, xyHeight);
    layout.yz = At(left + kOrthoFrame + xyWidth + kOrthoGap, lowerRow, yzWidth, xyHeight);
    // Starts at the outer edge of the left frame of yz and ends below the lower frame of xz, so it
    // covers neither section nor its frame.
    layout.extraBackground = {layout.yz.left - kOrthoFrame, image.top, image.right,
                              layout.xz.bottom + kOrthoFrame};
    return layout;
}

} // namespace ostra
