// The Tools object's small computations: a duration split into its clock fields and the display
// colour of a wavelength.
#include <automation/object-model/system-objects/convert_seconds.h>
#include <automation/object-model/system-objects/wavelength_colour.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace kyr7vba {
namespace {

using Fields = std::array<std::int16_t, 5>;

// Runs two pure computations over tables of inputs and exact results, with no root or server
// involved. A duration goes through a helper that presets all five clock fields to -1, so a field
// left unwritten would show wherever the table expects something else. Wavelengths are compared as
// packed colour numbers, with rows on both sides of the points where the rule changes.
Fields Split(double seconds) {
    Fields f{-1, -1, -1, -1, -1};
    ConvertSeconds(seconds, &f[0], &f[1], &f[2], &f[3], &f[4]);
    return f;
}

TEST(ConvertSeconds, SplitsIntoHoursMinutesSecondsMillisecondsAndHundredsOfMicroseconds) {
    // Worked through: 3725.25 s is 3600 + 2 * 60 + 5 + 0.25, hence 1, 2, 5, 250, 0. What is left
    // below 100 microseconds is cut off, not rounded: 0.0012345 s gives 1 ms and 2 hundreds, and
    // 59.99995 s stays at 59, 999, 9. Not-a-number gives zeros.
    const struct {
        double in;
        Fields out;
    } cases[] = {
        {3725.25, {1, 2, 5, 250, 0}},
        // A negative duration stays negative in every field.
        {-90.0, {0, -1, -30, 0, 0}},
        {-1.0, {0, 0, -1, 0, 0}},
        {-3725.25, {-1, -2, -5, -250, 0}},
        {0.0012345, {0, 0, 0, 1, 2}},
        {0.0, {0, 0, 0, 0, 0}},
        {59.99995, {0, 0, 59, 999, 9}},
        {7200.0, {2, 0, 0, 0, 0}},
        // Beyond 32767 hours the field keeps its low 16 bits: 40000 hours read -25536.
        {40000.0 * 3600.0, {-25536, 0, 0, 0, 0}},
        {std::nan(""), {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.in), c.out) << c.in;
}

TEST(ConvertSeconds, WritesNothingUnlessEveryFieldIsGiven) {
    // The sevens are markers: one missing pointer, be it the last or the first, must leave the
    // other four fields untouched too.
    Fields f{7, 7, 7, 7, 7};
    ConvertSeconds(3725.25, &f[0], &f[1], &f[2], &f[3], nullptr);
    ConvertSeconds(3725.25, nullptr, &f[1], &f[2], &f[3], &f[4]);
    EXPECT_EQ(f, (Fields{7, 7, 7, 7, 7}));
}

// Red sits in the lowest byte: Rgb(136, 255, 0) is 136 + 255 * 256 = 65416, or 0x00FF88.
constexpr std::int32_t Rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red | green << 8 | blue << 16;
}

TEST(ColorFromWavelength, FollowsTheSpectrumWithVioletAndDarkRedBeyondIt) {
    // Below 300 and above 800 the end colours hold, for negative input as well. In between the
    // channels move in steps per nanometre: from 200 at 400 nm to 255 at 425 nm is 2.2 each, so
    // 401 nm gives 202.
    const struct {
        std::int32_t nm;
        std::int32_t colour;
    } cases[] = {
        {0, Rgb(100, 0, 100)},   {299, Rgb(100, 0, 100)}, {300, Rgb(100, 0, 100)},
        {400, Rgb(200, 0, 200)}, {401, Rgb(202, 0, 202)}, {425, Rgb(255, 0, 255)},
        {446, Rgb(244, 0, 255)}, {458, Rgb(122, 0, 255)}, {488, Rgb(0, 0, 255)},
        {502, Rgb(0, 102, 255)}, {514, Rgb(0, 255, 221)}, {543, Rgb(0, 255, 0)},
        {568, Rgb(136, 255, 0)}, {594, Rgb(255, 102, 0)}, {633, Rgb(255, 0, 0)},
        {701, Rgb(253, 0, 0)},   {800, Rgb(100, 0, 0)},   {801, Rgb(100, 0, 0)},
        {-5, Rgb(100, 0, 100)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorFromWavelength(c.nm), c.colour) << c.nm << " nm";
}

} // namespace
} // namespace kyr7vba
