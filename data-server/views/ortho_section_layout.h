// The geometry of the orthogonal-sections display: the three sections of a z-stack through one
// point (xz on top, xy below it, yz right of xy), each inside a 2-pixel frame, 4 pixels (two
// frames) apart, placed at their zoomed sizes or sharing the image rectangle in fit-to-window; and
// the display-format word, frame colour and cut-line colours of each section.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <array>
#include <cstdint>

namespace ostra {

// The sections in the order the hit test tries them; 0 is none.
enum class OrthoSection : std::int32_t { kNone = 0, kXy = 1, kXz = 2, kYz = 3 };

// What each section draws: its format word (the mono bit of the current word is kept), its
// frame, and the colours of its horizontal and vertical cut lines (COLORREF 0x00BBGGRR).
struct OrthoSectionStyle {
    OrthoSection section;
    std::int32_t formatWord;
    std::uint32_t frameColor;
    std::uint32_t horizontalLineColor;
    std::uint32_t verticalLineColor;
};

namespace OrthoColor {
inline constexpr std::uint32_t kXy = 0xFF0000;       // blue
inline constexpr std::uint32_t kXz = 0x00FF00;       // green
inline constexpr std::uint32_t kYz = 0x0000FF;       // red
inline constexpr std::uint32_t kDistance = 0x00FFFF; // yellow
} // namespace OrthoColor

// xy, xz, yz, in the order of OrthoSection.
inline constexpr std::array<OrthoSectionStyle, 3> kOrthoSectionStyles{{
    {OrthoSection::kXy, 0x0000, OrthoColor::kXy, OrthoColor::kXz, OrthoColor::kYz},
    {OrthoSection::kXz, 0x2001, OrthoColor::kXz, OrthoColor::kXy, OrthoColor::kYz},
    {OrthoSection::kYz, 0x1007, OrthoColor::kYz, OrthoColor::kXz, OrthoColor::kXy},
}};
const OrthoSectionStyle& StyleOf(OrthoSection section);
// The section's word with the mono bit of `current`.
std::int32_t SectionFormatWord(OrthoSection section, std::int32_t current);

// The frame width around each section and the gap between two sections' pictures (their two
// frames side by side).
inline constexpr std::int32_t kOrthoFrame = 2;
inline constexpr std::int32_t kOrthoGap = 4;
// Frames and the gap together, along each axis of the content.
inline constexpr std::int32_t kOrthoSpacing = 2 * kOrthoFrame + kOrthoGap;

// Each section's picture size at the current zoom (or unzoomed, for fit-to-window).
struct OrthoSectionSizes {
    std::int32_t xyWidth = 0;
    std::int32_t xyHeight = 0;
    std::int32_t xzHeight = 0;
    std::int32_t yzWidth = 0;
};

struct OrthoLayout {
    ClipRect xy;
    ClipRect xz;
    ClipRect yz;
    // The corner right of xz, drawn with the background.
    ClipRect extraBackground;
    const ClipRect& Of(OrthoSection section) const;
};

// The content's size: both sections of a row or column, their frames and the gap.
ClipRect OrthoContentSize(const OrthoSectionSizes& sizes);
// The sections placed in the image rectangle `image`; in fit-to-window they share it by their
// shares of the natural sizes (a section whose share has no divisor gets 0).
OrthoLayout LayOutOrthoSections(const OrthoSectionSizes& sizes, const ClipRect& image, bool fit);

} // namespace ostra
