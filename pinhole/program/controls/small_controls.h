// The rules of the form's small controls: the value field's colours by mode and its answer to a
// typed character, the status lamp's state with its colours and pictures, the texture's tiles,
// the form's tool hit, and the layout of the button tip.
#pragma once

#include <pinhole/program/controls/colorref.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

// ---- the value field (CXValueEdit) ----
struct EditColours {
    ColorRef text = 0;
    ColorRef background = 0;
    friend bool operator==(const EditColours&, const EditColours&) = default;
};
// Mode 0: dark-red text on grey; mode 1: black on grey; any other: the parent's colours.
std::optional<EditColours> ValueEditColours(std::int32_t mode);

// Decides whether a typed character may go into an editable field.
class CharFilter {
public:
    virtual ~CharFilter() = default;
    virtual bool Accept(std::uint32_t character) = 0;
};

enum class TypedAnswer { Take, Drop, Beep };
// A read-only or disabled field drops it; a filter takes or refuses it (with the beep); without
// a filter the character is refused with the beep and "No handler defined!" is logged.
TypedAnswer ValueEditTyped(std::uint32_t character, bool readOnly, bool enabled,
                           CharFilter* filter);
inline constexpr const char* kNoHandlerText = "No handler defined!";
inline constexpr const char* kRightButtonText = "Right Mouse Button Popup!";

// ---- the status lamp (CXStatCtrl) ----
inline constexpr std::int32_t kLampRed = 0, kLampGreen = 1, kLampYellow = 2;
// Pictures of the lamps and the form's texture.
inline constexpr std::int32_t kGreenLampBitmap = 130, kRedLampBitmap = 131, kYellowLampBitmap = 132,
                              kTextureBitmap = 133;
inline constexpr std::int32_t kLampSize = 11;
inline constexpr std::int32_t kTextureWidth = 145, kTextureHeight = 107;

class CXStatCtrlModel {
public:
    // True when the state changed (and the lamp must be drawn again); a state outside 0 .. 2 is
    // kept, and has no picture.
    bool SetState(std::int32_t state);
    std::int32_t GetState() const { return m_state; }
    // Red 0x0000FF, green 0x00FF00, yellow 0x00FFFF; none outside 0 .. 2.
    static std::optional<ColorRef> BrushColour(std::int32_t state);
    static std::optional<std::int32_t> BitmapId(std::int32_t state);

private:
    std::int32_t m_state = kLampYellow;
};

// ---- the form (CXFormView) ----
struct TilePosition {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const TilePosition&, const TilePosition&) = default;
};
// The copies of a tile that cover a client area, row by row from the top left.
std::vector<TilePosition> TilePositions(std::int32_t clientWidth, std::int32_t clientHeight,
                                        std::int32_t tileWidth, std::int32_t tileHeight);
// The tool of a point: its id ((y << 16) | (x & 0xFFFF)) + 1 and its text "x, y".
std::int32_t ToolHitId(std::int32_t x, std::int32_t y);
std::string ToolHitText(std::int32_t x, std::int32_t y);

// ---- the button tip (CXTip) ----
struct TipSize {
    std::int32_t width = 0, height = 0;
};
// The lines split at line feeds; the width of the widest (measured by `widthOf`) plus one line
// height, and the lines times the line height plus 5.
std::vector<std::string> TipLines(std::string_view text);
template <class WidthOf>
TipSize TipLayout(std::string_view text, std::int32_t lineHeight, WidthOf widthOf) {
    std::int32_t widest = 0;
    const std::vector<std::string> lines = TipLines(text);
    for (const std::string& line : lines)
        widest = std::max<std::int32_t>(widest, widthOf(line));
    return {widest + lineHeight, static_cast<std::int32_t>(lines.size()) * lineHeight + 5};
}
// The tip shows at the fifth tick of its 300 ms timer with the pointer in the button.
inline constexpr std::int32_t kTipTickMs = 300;
inline constexpr std::int32_t kTipShowTick = 5;

} // namespace irisett
