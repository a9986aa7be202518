/*
 * Builds the keys that PaneToolCache compares field by field; a field that a kind has no use for
 * gets one fixed value, so that two requests for the same tool give equal keys.
 */
#include <pinhole/program/controls/pane_tools.h>

#include <algorithm>
#include <cctype>

namespace irisett {

PaneToolKey PenKey(ColorRef colour, std::int32_t width) {
    return {PaneToolKind::Pen, colour, width, {}, 0, false, true};
}

PaneToolKey BrushKey(ColorRef colour) {
    return {PaneToolKind::Brush, colour, 1, {}, 0, false, true};
}

PaneToolKey FontKey(std::string_view face, std::int32_t pointSize, bool bold, bool horizontal) {
    std::string lower(face);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {PaneToolKind::Font, 0, 0, std::move(lower), pointSize, bold, horizontal};
}

} // namespace irisett
