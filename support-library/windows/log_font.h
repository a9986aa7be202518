// A font object as Windows describes a font to create (LOGFONT), filled by FontToLogFont
// (mWinAPI) from any object with the stock font properties, read by their DISPIDs (Name 0,
// Size 2, Bold 3, Italic 4, Underline 5, Strikethrough 6, Charset 8).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <array>
#include <cstdint>
#include <string>

namespace calivox {

struct LogFont {
    std::int32_t height = 0; // negative: the character height in device units
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::array<char, 32> faceName{}; // at most 31 characters and a zero byte

    std::string face() const { return std::string(faceName.data()); }
};

inline constexpr std::uint8_t ANTIALIASED_QUALITY = 4;

namespace mWinAPI {

// Fills the face name, height (at `logPixelsY` dots per inch), weight, italic, underline,
// strike-out, character set and quality; the other fields stay. A property that cannot be read
// leaves its field as it was.
void FontToLogFont(const platform::ComPtr<platform::IDispatch>& font, int logPixelsY,
                   LogFont& logFont);

} // namespace mWinAPI

} // namespace calivox
