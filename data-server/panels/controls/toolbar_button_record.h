// The state of one button of a tool bar strip, or of one item of a strip's drop-down: command
// id, state and style bits, flags, place and value. The picture, the label's drawing and the
// rendered looks belong to the window side, which derives from this record.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <cstdint>

namespace ostra {

namespace ButtonState {
inline constexpr std::uint32_t kChecked = 1;
inline constexpr std::uint32_t kPressed = 2;
inline constexpr std::uint32_t kEnabled = 4;
inline constexpr std::uint32_t kHidden = 8;
} // namespace ButtonState

namespace ButtonStyle {
inline constexpr std::uint32_t kPush = 0;
inline constexpr std::uint32_t kStatic = 1; // a separator cell: no picture, no label, never reacts
inline constexpr std::uint32_t kToggle = 2; // a click flips the checked bit
inline constexpr std::uint32_t kRadio = 6;  // toggle plus membership of a radio group
} // namespace ButtonStyle

class ToolbarButtonRecord {
public:
    ToolbarButtonRecord() = default;
    virtual ~ToolbarButtonRecord() = default;
    ToolbarButtonRecord(const ToolbarButtonRecord&) = delete;
    ToolbarButtonRecord& operator=(const ToolbarButtonRecord&) = delete;

    // The natural size as (0, 0, width, height); a hidden button measures empty. False when the
    // size cannot be had.
    virtual bool Measure(ControlRect& size) = 0;
    // Drops the rendered looks and the measured size, after a change of picture, label or place.
    virtual void FreeLooks() {}

    bool IsStatic() const { return (style & ButtonStyle::kStatic) != 0; }
    bool HasToggleBit() const { return (style & ButtonStyle::kToggle) != 0; }
    bool IsRadio() const {
        return (style & ButtonStyle::kRadio) == ButtonStyle::kRadio && !IsStatic();
    }
    bool IsChecked() const { return (state & ButtonState::kChecked) != 0; }
    bool IsPressed() const { return (state & ButtonState::kPressed) != 0; }
    bool IsEnabled() const { return (state & ButtonState::kEnabled) != 0; }
    bool IsHidden() const { return (state & ButtonState::kHidden) != 0; }
    // Only usable buttons react to the mouse.
    bool IsUsable() const { return !IsStatic() && !IsHidden() && IsEnabled(); }
    void SetStateBit(std::uint32_t bit, bool on) { state = on ? (state | bit) : (state & ~bit); }

    // The command sent when the button is used (0 for a static cell); the item id of a popup item.
    std::int32_t commandId = 0;
    std::uint32_t state = 0;
    std::uint32_t style = ButtonStyle::kPush;
    // Strip buttons: notify at mouse-down (and on auto-repeat) instead of at mouse-up.
    bool notifyOnPress = false;
    // The checked look uses the dithered face (strip buttons; popup items turn it off).
    bool ditherChecked = true;
    // The place in the strip's or popup's client area; empty for hidden buttons.
    ControlRect rect;
    // A popup item's user value (the colour of a colour item).
    std::int32_t value = 0;
};

} // namespace ostra
