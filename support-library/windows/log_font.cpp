// A font object's LOGFONT.
#include <support-library/windows/log_font.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace calivox::mWinAPI {

namespace {

enum FontDispId : platform::DispId {
    kName = 0,
    kSize = 2,
    kBold = 3,
    kItalic = 4,
    kUnderline = 5,
    kStrikethrough = 6,
    kCharset = 8,
};

// MulDiv: a * b / c rounded half away from zero.
std::int32_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const double exact = static_cast<double>(a * b) / static_cast<double>(c);
    return static_cast<std::int32_t>(std::round(exact));
}

} // namespace

void FontToLogFont(const platform::ComPtr<platform::IDispatch>& font, int logPixelsY,
                   LogFont& logFont) {
    if (!font)
        return;
    auto read = [&](platform::DispId id) { return platform::getProperty(font, id); };
    auto flag = [&](platform::DispId id) -> std::optional<bool> {
        const auto value = read(id);
        if (!value)
            return std::nullopt;
        const auto on = value->toBool();
        return on ? std::optional<bool>(*on) : std::nullopt;
    };
    if (const auto name = read(kName))
        if (const auto text = name->toString()) {
            logFont.faceName.fill('\0');
            const std::size_t length = std::min<std::size_t>(text->size(), 31);
            std::copy_n(text->begin(), length, logFont.faceName.begin());
        }
    if (const auto size = read(kSize))
        if (const auto points = size->toR8();
            points && std::isfinite(*points) && std::abs(*points) < 1e6)
            logFont.height = -mulDiv(static_cast<std::int64_t>(platform::vb::bankersRound(*points)),
                                     logPixelsY, 72);
    if (const auto italic = flag(kItalic))
        logFont.italic = *italic ? 255 : 0;
    if (const auto underline = flag(kUnderline))
        logFont.underline = *underline ? 255 : 0;
    if (const auto strike = flag(kStrikethrough))
        logFont.strikeOut = *strike ? 255 : 0;
    if (const auto bold = flag(kBold))
        logFont.weight = *bold ? 700 : 400;
    if (const auto charset = read(kCharset))
        if (const auto value = charset->toI4())
            logFont.charSet = static_cast<std::uint8_t>(*value);
    logFont.quality = ANTIALIASED_QUALITY;
}

} // namespace calivox::mWinAPI
