// CChannelColorEditor: the state and actions of the "Channel Colors" editor apart from its
// drawing: the colour buttons over a channel-colour chain, the selected button, the current
// colour in both colour models, and "LastEditedColor" in the profile. The window shows what it
// holds and turns clicks, edits and drags into its calls.
//
// Invariants: the current colour and its hue, saturation and luminosity describe one colour
// (up to the rounding of the conversions); the selected button is -1 or below ButtonCount().
#pragma once

#include <data-server/core/hsl_color.h>
#include <data-server/core/ostra_export.h>
#include <data-server/interface/pipes/pipes.h>

#include <cstdint>

namespace ostra {

inline constexpr std::int32_t kChannelColorButtons = 23;
inline constexpr const char* kLastEditedColorKey = "LastEditedColor";

class OSTRA_EXPORT CChannelColorEditor {
public:
    // Reads the last edited colour (red by default).
    explicit CChannelColorEditor(CChannelColorPipe& colors);
    // Stores the current colour as the last edited one.
    ~CChannelColorEditor();
    CChannelColorEditor(const CChannelColorEditor&) = delete;
    CChannelColorEditor& operator=(const CChannelColorEditor&) = delete;

    // Reads the last edited colour again, now defaulting to the last colour on the buttons;
    // false when the colours cannot be counted (the dialog then ends with -1).
    bool Initialise();

    std::int32_t ButtonCount();
    ColorRef ButtonColor(std::int32_t button);
    std::int32_t Selected() const { return m_selected; }
    // Selects the button and makes its colour the current one.
    void SelectButton(std::int32_t button);

    bool CanAdd();
    bool CanRemove();
    // Appends the current colour to the list.
    bool Add();
    // Removes the selected colour; the last button is selected when it lay at or beyond the new
    // end.
    bool Remove();

    ColorRef Color() const { return m_color; }
    const HslColor& Hsl() const { return m_hsl; }
    void SetColor(ColorRef color);
    void SetHsl(const HslColor& hsl);

    // The hue or the saturation/luminosity under a drag position in a field of that size.
    static std::int32_t HueAt(std::int32_t x, std::int32_t left, std::int32_t width);
    static std::int32_t LevelAt(std::int32_t y, std::int32_t bottom, std::int32_t height);

private:
    void ReadLastEdited(ColorRef defaultColor);

    CChannelColorPipe m_pipe;
    ColorRef m_color = 0;
    HslColor m_hsl;
    std::int32_t m_selected = -1;
};

} // namespace ostra
