// CChannelColorPalette: the model of the channel-colour palette, 23 buttons over the data
// server's table of predefined channel colours. Button i shows entry i as a disc while the table
// has that entry (the first disc reads "OFF"); buttons past the table's count are grey and
// disabled, so that no press can ask the table for an entry it does not have.
//
// Colours are 0x00BBGGRR values as the table keeps them; an entry of 0 (black) is drawn as light
// grey, so that it shows against the disc's black rim.
//
// User-interface thread only.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <array>
#include <cstdint>
#include <optional>

namespace kyr7vba {

inline constexpr int kPaletteButtonCount = 23;
inline constexpr int kPaletteFirstButtonId = 1096;
inline constexpr std::uint32_t kPaletteGrey = 0xC0C0C0;
inline constexpr const char* kPaletteOffText = "OFF";

struct PaletteButton {
    bool enabled = false;
    std::uint32_t drawColor = kPaletteGrey; // the disc's fill, or the whole face when disabled
};

struct PalettePosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class CChannelColorPalette {
public:
    // False, and unbound, without a table.
    bool Bind(platform::ComPtr<platform::IDispatch> table);
    bool IsBound() const { return static_cast<bool>(m_table); }

    // Reads the table's count and colours again. A table that fails to answer shows as empty.
    void Refresh();
    std::int32_t Count() const { return m_count; }
    const PaletteButton& Button(int index) const { return m_buttons.at(std::size_t(index)); }

    // The colour of entry `index` as the table gives it now; none for a disabled button.
    std::optional<std::int32_t> Choose(int index) const;

    // The data server's colour dialog, then the table read again. A call while one runs (a
    // nested click during the colour dialog) does nothing: false.
    bool Define();

    // The requested top-left corner, moved left and up so that a window of that size lies on a
    // screen of that size.
    static PalettePosition KeepOnScreen(PalettePosition requested, std::int32_t width,
                                        std::int32_t height, std::int32_t screenWidth,
                                        std::int32_t screenHeight);

private:
    platform::ComPtr<platform::IDispatch> m_table;
    std::int32_t m_count = 0;
    std::array<PaletteButton, kPaletteButtonCount> m_buttons{};
};

} // namespace kyr7vba
