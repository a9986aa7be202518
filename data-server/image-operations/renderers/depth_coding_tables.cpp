// The depth codes, colour ramps and contrast table.
#include <data-server/image-operations/renderers/depth_coding_tables.h>

#include <algorithm>

namespace ostra {

namespace {

// A ramp from index `from` to `to` (both included) and value `u` to `w`.
struct Ramp {
    std::int32_t from;
    std::int32_t to;
    std::int32_t u;
    std::int32_t w;
};

// The 8-bit ramps of each colour; the 12-bit ones are the same with 256 -> 4096 and 255 -> 4095.
struct ColourRamps {
    DepthColour colour;
    Ramp ramps[3];
    std::int32_t count;
};

constexpr ColourRamps kRamps[] = {
    {DepthColour::kRed, {{128, 192, 0, 255}, {192, 255, 255, 255}, {}}, 2},
    {DepthColour::kGreen, {{1, 64, 0, 255}, {64, 192, 255, 255}, {192, 255, 255, 0}}, 3},
    {DepthColour::kBlue, {{1, 64, 255, 255}, {64, 128, 255, 0}, {}}, 2},
};

// An 8-bit index or value of the ramps in 12 bits: 1 stays 1, 255 becomes 4095, the others x 16.
std::int32_t Widened(std::int32_t v) {
    return v == 1 ? 1 : v == 255 ? 4095 : v * 16;
}

} // namespace

std::int32_t DepthCode(std::int32_t position, std::int32_t planes, bool twelveBit) {
    const std::int64_t step = planes > 1 ? 0xFE0000 / (planes - 1) : 0;
    const std::int64_t sum = 65536 + std::int64_t{position} * step;
    return static_cast<std::int32_t>(sum >> (twelveBit ? 12 : 16));
}

std::vector<std::uint16_t> DepthColourTable(DepthColour colour, bool twelveBit) {
    const std::int32_t most = twelveBit ? 4095 : 255;
    std::vector<std::uint16_t> table(static_cast<std::size_t>(most) + 1, 0);
    for (const ColourRamps& c : kRamps) {
        if (c.colour != colour)
            continue;
        for (std::int32_t r = 0; r < c.count; ++r) {
            Ramp ramp = c.ramps[r];
            if (twelveBit)
                ramp = {Widened(ramp.from), Widened(ramp.to), Widened(ramp.u), Widened(ramp.w)};
            for (std::int32_t k = 0; k <= ramp.to - ramp.from; ++k) {
                const std::int32_t value = ramp.u + (k * (ramp.w - ramp.u)) / (ramp.to - ramp.from);
                table[static_cast<std::size_t>(ramp.from + k)] =
                    static_cast<std::uint16_t>(std::clamp(value, 0, most));
            }
        }
    }
    return table;
}

std::vector<std::uint16_t> DepthContrastTable(double contrast, double brightness, bool twelveBit) {
    const std::int32_t most = twelveBit ? 4095 : 255;
    const auto o = static_cast<std::int32_t>(brightness * most);
    const auto t = static_cast<std::int32_t>(contrast * most);
    if (t == most && o == 0)
        return {};
    const std::int32_t shift = twelveBit ? 12 : 8;
    std::vector<std::uint16_t> table(static_cast<std::size_t>(most) + 1);
    for (std::int32_t i = 0; i <= most; ++i)
        table[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(std::clamp(o + ((t * i) >> shift), 0, most));
    return table;
}

} // namespace ostra
