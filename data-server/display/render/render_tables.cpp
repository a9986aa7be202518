// The render tables: colour and colour lookup tables per channel, primary and scatter byte
// tables, the output palette and the scatter density palette.
#include <data-server/display/render/render_tables.h>

#include <data-server/core/error_report.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ostra {

namespace {

constexpr ErrorCodeWord kInvalidPaintParameter = 0x1200701B;
constexpr ErrorCodeWord kLowMemory = 0x13007005;
constexpr std::int32_t kSingleChannelKind = 0x40;

// Blue, green, red of a COLORREF.
std::array<std::uint32_t, 3> componentsOf(std::uint32_t colour) {
    // A COLORREF keeps red in the lowest byte, so the highest shift yields blue: 0xFF4000 gives
    // {255, 64, 0}. The tables store their entries in this same order.
    return {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
}

// Asks about all channels at once with -1, so a curve on one channel also moves the others off the
// plain ramp. isIdentity below asks for a single channel instead.
bool usesRamp(CChannelDisplayTable* display) {
    return display == nullptr || display->IsIdentity(-1);
}

// The 12-bit wide curve of a channel, or empty when the display table fails.
std::vector<std::uint16_t> wideCurve(CChannelDisplayTable& display, std::int32_t channel) {
    std::vector<std::uint16_t> curve(4096);
    if (!display.GetInputLut12(channel, curve.data()))
        curve.clear();
    return curve;
}

// Fills `entries` entries of four values from value(i, X) for X = blue, green, red.
template <class T, class Value>
ScratchArray<T> buildEntries(std::size_t entries, std::uint32_t colour, Value value) {
    // A null table on low memory goes back to the caller unchanged and unreported, so callers must
    // test the result before reading it.
    ScratchArray<T> table = AllocScratchArray<T>(entries * 4);
    if (!table)
        return table;
    const std::array<std::uint32_t, 3> bgr = componentsOf(colour);
    for (std::size_t i = 0; i < entries; ++i) {
        for (std::size_t k = 0; k < 3; ++k)
            table[4 * i + k] = static_cast<T>(value(static_cast<std::uint32_t>(i), bgr[k]));
        // The fourth value only pads the entry to four, so that entry i starts at 4 * i.
        table[4 * i + 3] = 0;
    }
    return table;
}

// The table with `ramp` for every channel while none has a curve, else through the wide curve
// read at curveIndex(i).
template <class T, class Ramp, class Curve, class CurveIndex>
ScratchArray<T> buildChannelTable(std::size_t entries, std::int32_t channel, std::uint32_t colour,
                                  CChannelDisplayTable* display, Ramp ramp, Curve curve,
                                  CurveIndex curveIndex) {
    if (usesRamp(display))
        return buildEntries<T>(entries, colour, ramp);
    const std::vector<std::uint16_t> w = wideCurve(*display, channel);
    // An empty curve means that the display table failed. The caller gets null, the same result as
    // for a failed allocation.
    if (w.empty())
        return nullptr;
    return buildEntries<T>(entries, colour, [&](std::uint32_t i, std::uint32_t x) {
        return curve(w[curveIndex(i)], x);
    });
}

// (X x 65536) / 4080: a 12-bit level's share of component X in 16.16.
std::uint32_t share12(std::uint32_t x) {
    // 4080 is 16 x 255, so component 255 gives exactly 4096, and (4095 * 4096) >> 16 is 255. The
    // largest product here, 255 x 65536, still fits 32 bits.
    return x * 65536 / 4080;
}

// Two bytes per sample select tables of 4096 entries instead of 256, so a sample used as an index
// into them must stay below 4096.
bool is12Bit(const ImageDimensions& dimensions, std::int32_t channel) {
    return dimensions.GetBytesPerSample(channel) == 2;
}

// The byte curve of a channel: the display table's, or the identity without one.
bool copyByteCurve(std::uint8_t* out, bool wide, std::int32_t channel,
                   CChannelDisplayTable* display) {
    // The buffer must hold 4096 bytes when wide and 256 otherwise, as both callers reserve it.
    if (display != nullptr)
        return wide ? display->GetOutputLut12(channel, out, false)
                    : display->GetOutputLut(channel, out, false);
    for (std::uint32_t j = 0; j < (wide ? 4096u : 256u); ++j)
        out[j] = static_cast<std::uint8_t>(wide ? j >> 4 : j);
    return true;
}

bool isIdentity(CChannelDisplayTable* display, std::int32_t channel) {
    return display == nullptr || display->IsIdentity(channel);
}

} // namespace

// Results are bytes: level 255 on the ramp gives the component itself. The curve has 4096 entries,
// so level i reads it at 16 * i, at most 4080, and dividing by 4095 brings its 12-bit value back
// to the component's range.
ScratchArray<std::uint8_t> BuildColorTable8(std::int32_t channel, std::uint32_t colour,
                                            CChannelDisplayTable* display) {
    return buildChannelTable<std::uint8_t>(
        256, channel, colour, display, [](std::uint32_t i, std::uint32_t x) { return i * x / 255; },
        [](std::uint32_t w, std::uint32_t x) { return x * w / 4095; },
        [](std::uint32_t i) { return 16 * i; });
}

// Both paths scale with share12, so a curve value w gives the same result as a ramp level of w.
// Level 2048 with component 255 gives 128.
ScratchArray<std::uint8_t> BuildColorTable12(std::int32_t channel, std::uint32_t colour,
                                             CChannelDisplayTable* display) {
    return buildChannelTable<std::uint8_t>(
        4096, channel, colour, display,
        [](std::uint32_t i, std::uint32_t x) { return (i * share12(x)) >> 16; },
        [](std::uint32_t w, std::uint32_t x) { return (w * share12(x)) >> 16; },
        [](std::uint32_t i) { return i; });
}

// Results keep 12-bit scale in 16-bit values: level 255 with component 255 gives 4080 on the ramp.
// A curve value is already 12-bit and is only weighted by x / 255, so w = 16 * i agrees with the
// ramp.
ScratchArray<std::uint16_t> BuildColorLookupTable8(std::int32_t channel, std::uint32_t colour,
                                                   CChannelDisplayTable* display) {
    return buildChannelTable<std::uint16_t>(
        256, channel, colour, display,
        [](std::uint32_t i, std::uint32_t x) { return 16 * i * x / 255; },
        [](std::uint32_t w, std::uint32_t x) { return x * w / 255; },
        [](std::uint32_t i) { return 16 * i; });
}

// The factor 16 lifts the byte component to 12-bit scale, so level 4095 with component 255 gives
// 4080. The largest product, 16 x 4095 x 255, fits 32 bits.
ScratchArray<std::uint16_t> BuildColorLookupTable12(std::int32_t channel, std::uint32_t colour,
                                                    CChannelDisplayTable* display) {
    return buildChannelTable<std::uint16_t>(
        4096, channel, colour, display,
        [](std::uint32_t i, std::uint32_t x) { return 16 * i * x / 4095; },
        [](std::uint32_t w, std::uint32_t x) { return 16 * x * w / 4095; },
        [](std::uint32_t i) { return i; });
}

// True with no block means that the samples can be used as they are; out.channels is valid then
// too. The table pointers lead into out.block and live only as long as it does.
bool BuildPrimaryByteTables(PrimaryByteTables& out, std::int32_t red, std::int32_t green,
                            std::int32_t blue, const ImageDimensions& dimensions,
                            const CDisplayFormat& format, CChannelDisplayTable* display) {
    out = PrimaryByteTables{};
    std::array<std::int32_t, 3> channels{red, green, blue};
    if (format.GetDisplayKind() == kSingleChannelKind) {
        const std::int32_t k = format.m_singleChannel;
        const bool anyIsK = red == k || green == k || blue == k;
        // If a component already shows channel k, only such components stay and the others become
        // -1; if none does, all three show k. With channels 0, 1, 2, k = 1 gives -1, 1, -1, while
        // k = 3 gives 3, 3, 3.
        for (std::int32_t& c : channels)
            c = !anyIsK || c == k ? k : -1;
    }
    out.channels = channels;

    std::int32_t used = 0;
    bool needed = false;
    std::size_t bytes = 0;
    for (std::int32_t c : channels) {
        if (c < 0)
            continue;
        ++used;
        // A 12-bit channel needs a table even without a curve, because its samples must be reduced
        // to bytes.
        needed = needed || !isIdentity(display, c) || is12Bit(dimensions, c);
        // Counted per component, not per distinct channel: three components showing one 8-bit
        // channel take 768 bytes, since mono may give each of them different shares.
        bytes += is12Bit(dimensions, c) ? 4096 : 256;
    }
    const bool mono = format.IsMono() && used >= 2;
    if (!needed && !mono)
        return true;
    // Components that all show one channel share its level: component n of h takes
    // (v + n) / h, and these shares add up to v exactly. Plain truncation would show level v
    // up to h - 1 levels low (100 as 99 through three thirds), and a palette its wrong colour.
    const std::int32_t first = *std::max_element(channels.begin(), channels.end());
    const bool oneChannel = std::all_of(channels.begin(), channels.end(),
                                        [first](std::int32_t c) { return c < 0 || c == first; });

    out.block = AllocScratchArray<std::uint8_t>(bytes);
    if (!out.block)
        return false;
    std::uint8_t* next = out.block.get();
    std::int32_t share = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t c = channels[k];
        if (c < 0)
            continue;
        const bool wide = is12Bit(dimensions, c);
        if (!copyByteCurve(next, wide, c, display)) {
            // Clearing the whole structure drops the block and the pointers into it together, so
            // none is left dangling.
            out = PrimaryByteTables{};
            return false;
        }
        const std::size_t entries = wide ? 4096 : 256;
        if (mono) {
            const std::int32_t add = oneChannel ? share++ : 0;
            // For v = 100 and three components the shares are 33, 33 and 34. The sum is formed as
            // int, so 255 + 2 does not wrap before the division.
            for (std::size_t j = 0; j < entries; ++j)
                next[j] = static_cast<std::uint8_t>((next[j] + add) / used);
        }
        out.tables[k] = next;
        next += entries;
    }
    return true;
}

// Unlike the primary tables, both tables are built even for 8-bit channels without a curve, so
// after success both pointers are set. Both channels may be the same; each still gets its own
// table.
bool BuildScatterByteTables(ScatterByteTables& out, const CDisplayFormat& format,
                            const ImageDimensions& dimensions, CChannelDisplayTable* display,
                            bool probing) {
    out = ScatterByteTables{};
    const std::array<std::int32_t, 2> channels{format.m_firstChannel, format.m_secondChannel};
    for (std::int32_t c : channels) {
        // The sign is tested first, since -1 marks no channel elsewhere and the cast would turn it
        // into a large unsigned number.
        if (c < 0 || static_cast<std::uint32_t>(c) >= dimensions.channels) {
            ReportError(QuietIf(probing, kInvalidPaintParameter));
            return false;
        }
    }
    const std::size_t first = is12Bit(dimensions, channels[0]) ? 4096 : 256;
    const std::size_t second = is12Bit(dimensions, channels[1]) ? 4096 : 256;
    out.block = AllocScratchArray<std::uint8_t>(first + second);
    if (!out.block) {
        ReportError(QuietIf(probing, kLowMemory));
        return false;
    }
    std::uint8_t* next = out.block.get();
    for (std::size_t k = 0; k < 2; ++k) {
        const std::int32_t c = channels[k];
        const bool wide = is12Bit(dimensions, c);
        // An identity channel is passed as no display table, which makes copyByteCurve write the
        // plain ramp itself.
        if (!copyByteCurve(next, wide, c, isIdentity(display, c) ? nullptr : display)) {
            out = ScatterByteTables{};
            return false;
        }
        out.tables[k] = next;
        next += wide ? 4096 : 256;
    }
    return true;
}

// Null stands for no palette, for an identity palette and for a failure alike; the caller cannot
// tell them apart from the result.
ScratchArray<std::uint8_t> BuildOutputPalette(CChannelDisplayTable* palette) {
    if (palette == nullptr || palette->IsIdentity(-1))
        return nullptr;
    const std::vector<std::uint16_t> red = wideCurve(*palette, 0);
    const std::vector<std::uint16_t> green = wideCurve(*palette, 1);
    const std::vector<std::uint16_t> blue = wideCurve(*palette, 2);
    if (red.empty() || green.empty() || blue.empty())
        return nullptr;
    ScratchArray<std::uint8_t> table = AllocScratchArray<std::uint8_t>(1024);
    if (!table)
        return table;
    for (std::size_t i = 0; i < 256; ++i) {
        // Palette channels 0, 1 and 2 are red, green and blue, but entries are stored blue first.
        // Byte level i reads the 12-bit curve at 16 * i, and the shift turns 4095 into 255.
        table[4 * i] = static_cast<std::uint8_t>(blue[16 * i] >> 4);
        table[4 * i + 1] = static_cast<std::uint8_t>(green[16 * i] >> 4);
        table[4 * i + 2] = static_cast<std::uint8_t>(red[16 * i] >> 4);
        table[4 * i + 3] = 0;
    }
    return table;
}

ScratchArray<std::uint8_t> BuildScatterDensityPalette() {
    // Blue with a little green, green, yellow, red.
    constexpr std::array<std::uint32_t, 4> kColours{0xFF4000, 0x00FF00, 0x00F0FA, 0x0000FF};
    ScratchArray<std::uint8_t> table = AllocScratchArray<std::uint8_t>(1024);
    if (!table)
        return table;
    // Entry 0 stays black, apart from the colour scale that starts at entry 1.
    std::fill_n(table.get(), 4, std::uint8_t{0});
    for (std::size_t i = 1; i < 256; ++i) {
        double whole = 0;
        // The square root gives low densities more of the scale: entry 64 is already halfway, and
        // entries 1 to 28 cover the first of the three colour spans. The root stays below 1 up to
        // i = 255, so a is below 3 and k + 1 never passes the last colour.
        const double a = std::modf(std::sqrt(static_cast<double>(i) / 256.0), &whole) * 3.0;
        const auto k = static_cast<std::size_t>(a);
        const std::array<std::uint32_t, 3> from = componentsOf(kColours[k]);
        const std::array<std::uint32_t, 3> to = componentsOf(kColours[k + 1]);
        const double kd = static_cast<double>(k);
        // The two weights add up to 1, so the result stays within a byte. Entry 64 has a = 1.5 and
        // k = 1, halfway from green to yellow: blue 0, green 247, red 125.
        for (std::size_t c = 0; c < 3; ++c)
            table[4 * i + c] =
                static_cast<std::uint8_t>((kd + 1.0 - a) * from[c] + (a - kd) * to[c]);
        table[4 * i + 3] = 0;
    }
    return table;
}

} // namespace ostra
