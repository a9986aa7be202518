// Wavelength to colour: each component rises, holds and falls over fixed bands of the spectrum.
#include <automation/object-model/system-objects/wavelength_colour.h>

namespace kyr7vba {

namespace {
constexpr std::int32_t kShortest = 300;
constexpr std::int32_t kLongest = 800;
constexpr std::int32_t kFull = 255;

// A band's value from `start` at `from` with a slope in hundredths per nanometre, truncated
// toward zero; integer arithmetic keeps fractional slopes such as 1.55 exact.
constexpr std::int32_t Ramp(std::int32_t start, std::int32_t slopeHundredths, std::int32_t from,
                            std::int32_t w) {
    return (start * 100 + slopeHundredths * (w - from)) / 100;
}

std::int32_t Red(std::int32_t w) {
    if (w <= 400)
        return w - 200;
    if (w <= 425)
        return Ramp(200, 220, 400, w);
    if (w <= 445)
        return kFull;
    if (w <= 470)
        return Ramp(kFull, -1020, 445, w);
    if (w <= 559)
        return 0;
    if (w <= 575)
        return Ramp(0, 1700, 560, w);
    if (w <= 700)
        return kFull;
    return Ramp(kFull, -155, 700, w);
}

std::int32_t Green(std::int32_t w) {
    if (w < 500)
        return 0;
    if (w <= 505)
        return Ramp(0, 5100, 500, w);
    if (w <= 585)
        return kFull;
    if (w <= 600)
        return Ramp(kFull, -1700, 585, w);
    return 0;
}

std::int32_t Blue(std::int32_t w) {
    if (w <= 400)
        return w - 200;
    if (w <= 425)
        return Ramp(200, 220, 400, w);
    if (w <= 510)
        return kFull;
    if (w <= 540)
        return Ramp(kFull, -850, 510, w);
    return 0;
}

constexpr std::int32_t Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red | (green << 8) | (blue << 16);
}
} // namespace

std::int32_t ColorFromWavelength(std::int32_t waveLength) {
    if (waveLength < kShortest)
        return Rgb(100, 0, 100);
    if (waveLength > kLongest)
        return Rgb(100, 0, 0);
    return Rgb(Red(waveLength), Green(waveLength), Blue(waveLength));
}

} // namespace kyr7vba
