// The "Channel Colors" editor's state and actions.
#include <data-server/session/channel_color_editor.h>

#include <data-server/core/profile.h>
#include <data-server/session/predefined_channel_color_table.h>

#include <algorithm>

namespace ostra {

namespace {
// Keeps one edited colour as both m_color and m_hsl, with SetColor and SetHsl as the two ways to
// change it, each updating the other form. The list of colours stays behind m_pipe and is counted
// afresh for each action, so only the selection index is held here. The colour is read from the
// profile at construction and again in Initialise, and written back on destruction.
constexpr ColorRef kDefaultEditedColor = 0x0000FF; // red
constexpr std::int32_t kMaxColorValue = 0xFFFFFF;
} // namespace

CChannelColorEditor::CChannelColorEditor(CChannelColorPipe& colors) {
    m_pipe.SetPeer(&colors);
    ReadLastEdited(kDefaultEditedColor);
}

CChannelColorEditor::~CChannelColorEditor() {
    WriteProfileLong(kChannelColorsSection, kLastEditedColorKey,
                     static_cast<std::int32_t>(m_color));
}

bool CChannelColorEditor::Initialise() {
    std::int32_t count = 0;
    if (!m_pipe.GetColorCount(count))
        return false;
    ColorRef last = kDefaultEditedColor;
    // Without colours beyond the fixed ones the default stays red. Otherwise the index is that of
    // the last visible button: 30 colours give min(30, 23) - 1 = 22.
    if (count > kFixedChannelColorCount)
        (void)m_pipe.GetColor(std::min(count, kChannelColorButtons) - 1, last);
    ReadLastEdited(last);
    return true;
}

void CChannelColorEditor::ReadLastEdited(ColorRef defaultColor) {
    SetColor(static_cast<ColorRef>(GetProfileLong(kChannelColorsSection, kLastEditedColorKey,
                                                  static_cast<std::int32_t>(defaultColor), 0,
                                                  kMaxColorValue)));
}

std::int32_t CChannelColorEditor::ButtonCount() {
    std::int32_t count = 0;
    if (!m_pipe.GetColorCount(count))
        return 0;
    return std::clamp(count, 0, kChannelColorButtons);
}

ColorRef CChannelColorEditor::ButtonColor(std::int32_t button) {
    ColorRef color = 0;
    (void)m_pipe.GetColor(button, color);
    return color;
}

void CChannelColorEditor::SelectButton(std::int32_t button) {
    // A failed count reads as 0 buttons, so every index is then ignored and the selection stays.
    if (button < 0 || button >= ButtonCount())
        return;
    m_selected = button;
    SetColor(ButtonColor(button));
}

bool CChannelColorEditor::CanAdd() {
    std::int32_t count = 0;
    return m_pipe.GetColorCount(count) && count < kChannelColorButtons;
}

bool CChannelColorEditor::CanRemove() {
    return m_selected >= 0 && m_pipe.IsUserColor(m_selected);
}

bool CChannelColorEditor::Add() {
    return CanAdd() && m_pipe.AddColor(m_color);
}

bool CChannelColorEditor::Remove() {
    if (!CanRemove() || !m_pipe.RemoveColor(m_selected))
        return false;
    const std::int32_t buttons = ButtonCount();
    // Removing button 12 of 13 leaves 12 buttons and selects 11; removing the only one gives -1.
    // The current colour is not changed to match the new selection.
    if (m_selected >= buttons)
        m_selected = buttons - 1;
    return true;
}

void CChannelColorEditor::SetColor(ColorRef color) {
    // Only the low 24 bits are colour, which also keeps the value within the range used when
    // reading the profile.
    m_color = color & 0xFFFFFFu;
    m_hsl = HslFromColor(m_color, m_hsl);
}

void CChannelColorEditor::SetHsl(const HslColor& hsl) {
    // The clamped values are kept as given instead of being derived again from the rounded colour,
    // so repeated edits do not drift.
    m_hsl = {std::clamp(hsl.hue, 0, kHslMaxHue), std::clamp(hsl.saturation, 0, kHslMaxSaturation),
             std::clamp(hsl.luminosity, 0, kHslMaxLuminosity)};
    m_color = ColorFromHsl(m_hsl);
}

std::int32_t CChannelColorEditor::HueAt(std::int32_t x, std::int32_t left, std::int32_t width) {
    if (width <= 0)
        return 0;
    // Multiplying first keeps the precision: x 70, left 10 and width 120 give 60 * 240 / 120 =
    // 120. Drags outside the field clamp to its ends.
    return std::clamp((x - left) * 240 / width, 0, kHslMaxHue);
}

std::int32_t CChannelColorEditor::LevelAt(std::int32_t y, std::int32_t bottom,
                                          std::int32_t height) {
    if (height <= 0)
        return 0;
    // Levels grow upwards, and the lowest row, bottom - 1, gives 0. With bottom and height both
    // 241, y 0 gives 240.
    return std::clamp((bottom - y - 1) * 241 / height, 0, kHslMaxSaturation);
}

} // namespace ostra
