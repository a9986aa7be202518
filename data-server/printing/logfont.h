// LOGFONT: a font as the print settings keep it, with the fields of the system's logical-font
// record. The face is at most 31 Windows-1252 bytes and a terminating zero.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostra {

struct LOGFONT {
    static constexpr std::size_t kFaceSize = 32;

    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::array<char, kFaceSize> lfFaceName{};

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

// The face as UTF-8 text.
std::string FaceNameOf(const LOGFONT& font);
// Sets the face from UTF-8 text: characters outside Windows-1252 become '?', and the bytes are
// cut to 31 and terminated.
void SetFaceName(LOGFONT& font, std::string_view utf8);

} // namespace ostra
