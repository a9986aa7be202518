// The small controls' rules.
#include <pinhole/program/controls/small_controls.h>

#include <platform/sync/report.h>

#include <algorithm>

namespace irisett {

namespace {
constexpr ColorRef kGrey = 0xC0C0C0;
} // namespace

std::optional<EditColours> ValueEditColours(std::int32_t mode) {
    switch (mode) {
    case 0:
        return EditColours{0x0000C0, kGrey};
    case 1:
        return EditColours{0x000000, kGrey};
    default:
        return std::nullopt;
    }
}

TypedAnswer ValueEditTyped(std::uint32_t character, bool readOnly, bool enabled,
                           CharFilter* filter) {
    // Comes before the filter, so that a closed field neither asks it nor logs a missing one.
    if (readOnly || !enabled)
        return TypedAnswer::Drop;
    if (filter == nullptr) {
        // An editable field without a filter has no rule for what may be typed: the character
        // is refused, and the program goes on.
        platform::reportProblem(kNoHandlerText);
        return TypedAnswer::Beep;
    }
    return filter->Accept(character) ? TypedAnswer::Take : TypedAnswer::Beep;
}

// The lamp starts yellow, so setting yellow first answers false and asks for no drawing.
bool CXStatCtrlModel::SetState(std::int32_t state) {
    if (state == m_state)
        return false;
    m_state = state;
    return true;
}

std::optional<ColorRef> CXStatCtrlModel::BrushColour(std::int32_t state) {
    switch (state) {
    case kLampRed:
        return 0x0000FF;
    case kLampGreen:
        return 0x00FF00;
    case kLampYellow:
        return 0x00FFFF;
    default:
        return std::nullopt;
    }
}

// The picture numbers don't follow the states' order (red is state 0 but 131, green state 1 but
// 130), so they can't be had by adding an offset.
std::optional<std::int32_t> CXStatCtrlModel::BitmapId(std::int32_t state) {
    switch (state) {
    case kLampRed:
        return kRedLampBitmap;
    case kLampGreen:
        return kGreenLampBitmap;
    case kLampYellow:
        return kYellowLampBitmap;
    default:
        return std::nullopt;
    }
}

std::vector<TilePosition> TilePositions(std::int32_t clientWidth, std::int32_t clientHeight,
                                        std::int32_t tileWidth, std::int32_t tileHeight) {
    std::vector<TilePosition> tiles;
    // A tile without extent would never move the loops below forward.
    if (tileWidth <= 0 || tileHeight <= 0)
        return tiles;
    // Tiles at the right and bottom edges are not cut: a 300 x 200 client with 145 x 107 tiles
    // gets x = 0, 145, 290 and y = 0, 107, six in all.
    for (std::int32_t y = 0; y < clientHeight; y += tileHeight)
        for (std::int32_t x = 0; x < clientWidth; x += tileWidth)
            tiles.push_back({x, y});
    return tiles;
}

std::int32_t ToolHitId(std::int32_t x, std::int32_t y) {
    // Worked out unsigned so that negative coordinates shift cleanly; the mask keeps a negative x
    // out of y's half. Point (3, 2) gives 131075, and the added one makes it 131076 and keeps (0,
    // 0) from being id 0.
    const auto id =
        (static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFF);
    return static_cast<std::int32_t>(id + 1);
}

std::string ToolHitText(std::int32_t x, std::int32_t y) {
    return std::to_string(x) + ", " + std::to_string(y);
}

std::vector<std::string> TipLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The piece after the last line feed is stored before the loop ends, so an empty text gives
    // one empty line and TipLayout counts at least one line.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace irisett
