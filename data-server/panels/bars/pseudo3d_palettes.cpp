// The 2.5-D display's palette tables.
#include <data-server/panels/bars/pseudo3d_palettes.h>

#include <cmath>
#include <new>

namespace ostra {

namespace {

// Builds 256-entry colour tables on the heap, each by its own rule: a grey ramp, a linear blend
// between neighbouring anchors, or six colour bands of rising brightness. BuildPaletteOfButton()
// picks the builder from a button id. The builders share no changing state, and each passes on the
// null it gets when the allocation fails.
constexpr std::array<PaletteEntry, 9> kRainbowAnchors{{
    {175, 0, 0},
    {255, 0, 0},
    {205, 205, 0},
    {0, 230, 0},
    {0, 230, 210},
    {0, 240, 250},
    {0, 120, 255},
    {0, 0, 255},
    {0, 0, 175},
}};
constexpr double kRainbowStep = 0.03125;   // 1 / 32: anchors 32 entries apart
constexpr double kSixStepStep = 0.0234375; // 6 / 256
// Bands are told apart just below each whole number, so that a value a rounding step below a
// band's start stays in the band before.
constexpr double kBandEdgeBelowOne = 0.9999999999;
constexpr int kSixStepBands = 6;

// The nothrow form returns null instead of throwing, so each builder tests the pointer before it
// writes.
std::unique_ptr<PaletteTable> NewPaletteTable() {
    return std::unique_ptr<PaletteTable>(new (std::nothrow) PaletteTable{});
}

// Drops the fraction instead of rounding. The weights must add up to 1, which keeps the result
// between the two inputs and within a byte.
std::uint8_t BlendAnchors(std::uint8_t from, std::uint8_t to, double fromWeight, double toWeight) {
    return std::uint8_t(std::trunc(from * fromWeight + to * toWeight));
}

int SixStepBand(double t) {
    int band = 0;
    while (band < kSixStepBands - 1 && t > band + kBandEdgeBelowOne)
        ++band;
    return band;
}

} // namespace

std::unique_ptr<PaletteTable> BuildMonoPalette() {
    auto table = NewPaletteTable();
    if (!table)
        return nullptr;
    for (std::size_t i = 0; i < table->size(); ++i)
        (*table)[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    return table;
}

std::unique_ptr<PaletteTable> BuildRainbowPalette() {
    auto table = NewPaletteTable();
    if (!table)
        return nullptr;
    for (std::size_t i = 0; i < table->size(); ++i) {
        // Entry 48 gives x = 1.5, halfway between anchors 1 and 2: red 230, green 102 (from
        // 102.5), blue 0.
        const double x = double(i) * kRainbowStep;
        const auto c = std::size_t(std::floor(x));
        // The highest entry, 255, gives x = 7.96875, so e is at most 8, the last anchor. A larger
        // table or step would read past the array.
        const std::size_t e = c + 1;
        const PaletteEntry& a = kRainbowAnchors[c];
        const PaletteEntry& b = kRainbowAnchors[e];
        const double wa = double(e) - x;
        const double wb = x - double(c);
        (*table)[i] = {BlendAnchors(a.red, b.red, wa, wb), BlendAnchors(a.green, b.green, wa, wb),
                       BlendAnchors(a.blue, b.blue, wa, wb)};
    }
    return table;
}

std::unique_ptr<PaletteTable> BuildSixStepPalette() {
    auto table = NewPaletteTable();
    if (!table)
        return nullptr;
    for (std::size_t i = 0; i < table->size(); ++i) {
        // Sampling at the middle of an entry keeps t off whole numbers: entry 42 gives about 0.996
        // and entry 43 about 1.020, the first of band 1.
        const double t = (double(i) + 0.5) * kSixStepStep;
        // The fraction of t, scaled to 0 ... 255 and halved, is added to 128. Entry 42 gives 128 +
        // 127 = 255, and entry 43 starts the next band at 128 + 2 = 130.
        const auto v =
            std::uint8_t(128 + ((int(std::trunc((t - std::floor(t)) * 256)) >> 1) & 127));
        PaletteEntry entry;
        switch (SixStepBand(t)) {
        case 0:
            entry = {v, 0, 0};
            break;
        case 1:
            entry = {v, v, 0};
            break;
        case 2:
            entry = {0, v, 0};
            break;
        case 3:
            entry = {0, v, v};
            break;
        case 4:
            entry = {0, 0, v};
            break;
        default:
            entry = {v, 0, v};
            break;
        }
        (*table)[i] = entry;
    }
    return table;
}

// Null can mean either an unknown id or a failed allocation; the caller cannot tell which.
std::unique_ptr<PaletteTable> BuildPaletteOfButton(std::int32_t id) {
    switch (id) {
    case PaletteButton::kMono:
        return BuildMonoPalette();
    case PaletteButton::kRainbow:
        return BuildRainbowPalette();
    case PaletteButton::kSixStep:
        return BuildSixStepPalette();
    default:
        return nullptr;
    }
}

} // namespace ostra
