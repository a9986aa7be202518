// The stretched mixing kernels: output lines (surface rows in vertical stretch, surface columns
// in horizontal stretch) walked by source line and run, each source line read once per slot
// into a two-line cache.
#include <data-server/display/render/stretch_mix_kernels.h>

#include <data-server/display/render/opaque_pixels.h>
#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/row_render_frame.h>
#include <data-server/display/render/stretch_mix_pixels.h>
#include <data-server/display/render/stretch_steps.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace ostra {

namespace {

bool emptyImage(const ImageDimensions& d) {
    return d.stacks == 0 || d.planes == 0 || d.lines == 0 || d.samples == 0;
}

// The n values of one slot along a source line from position `first`, averaged in pairs at
// half size; the last two lines read stay cached.
class SlotLines {
public:
    SlotLines(std::int32_t channel, std::int32_t sampleBytes, std::int64_t count)
        : m_channel(channel), m_bytes(sampleBytes), m_count(count) {
        for (auto& line : m_lines)
            line.values =
                AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(count * sampleBytes));
    }
    bool IsReady() const { return m_lines[0].values && m_lines[1].values; }

    // Null when a paged line cannot be mapped.
    const std::uint8_t* Line(ViewRowFetcher& fetcher, std::int64_t index, bool half) {
        for (const Cached& line : m_lines)
            if (line.index == index)
                return line.values.get();
        Cached& slot = m_lines[m_next];
        m_next ^= 1;
        const std::uint8_t* rows[2] = {};
        if (!fetcher.Fetch(m_channel, static_cast<std::int32_t>(index), rows)) {
            fetcher.Release();
            return nullptr;
        }
        if (!half) {
            std::memcpy(slot.values.get(), rows[0], static_cast<std::size_t>(m_count * m_bytes));
        } else {
            for (std::int64_t k = 0; k < m_count; ++k)
                averagePair(rows[0], k, slot.values.get());
        }
        fetcher.Release();
        slot.index = index;
        return slot.values.get();
    }

private:
    // (a + b) >> 1 of samples 2k and 2k + 1: the 9-bit sum of bytes, the 16-bit sum of words.
    void averagePair(const std::uint8_t* in, std::int64_t k, std::uint8_t* out) const {
        if (m_bytes == 1) {
            out[k] = static_cast<std::uint8_t>((in[2 * k] + in[2 * k + 1]) >> 1);
            return;
        }
        std::uint16_t pair[2] = {};
        std::memcpy(pair, in + 4 * k, 4);
        const auto mean =
            static_cast<std::uint16_t>(static_cast<std::uint16_t>(pair[0] + pair[1]) >> 1);
        std::memcpy(out + 2 * k, &mean, 2);
    }

    struct Cached {
        std::int64_t index = -1;
        ScratchArray<std::uint8_t> values;
    };
    std::int32_t m_channel;
    std::int32_t m_bytes;
    std::int64_t m_count;
    std::array<Cached, 2> m_lines;
    std::size_t m_next = 0;
};

// A channel painted in one slot.
struct SlotSource {
    std::int32_t channel = -1;
    std::int32_t bytes = 0;
};

// One walk for both stretch directions. A "line" holds the source values across the stretched
// axis at one index of it; output lines are surface rows or surface columns.
struct LineWalk {
    std::int32_t fetchMode = 0; // the plane mode whose view rows are the lines
    std::int64_t lines = 0;     // source extent of the stretched axis
    std::int64_t across = 0;    // positions of a line (halved at half size)
    bool linesReversed = false; // output index of stretched position p: extent - 1 - p
    bool acrossReversed = false;
    std::int64_t lineOrigin = 0; // surface origin and size along the stretched axis
    std::int64_t lineSpan = 0;
    std::int64_t acrossOrigin = 0;
    std::int64_t acrossSpan = 0;
    std::int64_t lineFirst = 0; // clip: lines [first, last], positions [first, end)
    std::int64_t lineLast = 0;
    std::int64_t clipFirst = 0;
    std::int64_t clipEnd = 0;
    bool columns = false;

    // Output indices [first, end) across that lie on the surface, in the image and in the clip.
    std::pair<std::int64_t, std::int64_t> AcrossRange() const {
        return {std::max(
                    {acrossOrigin, std::int64_t{0}, acrossReversed ? across - clipEnd : clipFirst}),
                std::min({acrossOrigin + acrossSpan, across,
                          acrossReversed ? across - clipFirst : clipEnd})};
    }
};

// The view whose rows the fetcher reads: the plane mode of the lines, the block's fixed
// indices, full size (pairs are averaged by the walks).
RowRenderView fetchView(const StretchKernelArguments& a, std::int32_t mode) {
    RowRenderView view;
    view.planeMode = mode;
    view.dimensions = a.dimensions;
    view.channels = a.channels;
    view.stack = static_cast<std::int32_t>(a.timeIndex);
    view.plane = static_cast<std::int32_t>(a.planeIndex);
    view.line = static_cast<std::int32_t>(a.lineIndex);
    view.column = static_cast<std::int32_t>(a.columnIndex);
    return view;
}

// A slot is drawn when it names a channel whose memory holds samples of its width.
bool isDrawn(const SlotSource& slot, const ViewRowFetcher& fetcher, const ImageDimensions& d) {
    return slot.channel != -1 && (slot.bytes == 1 || slot.bytes == 2) &&
           fetcher.SampleBytes(slot.channel, d.GetSampleType(slot.channel)) == slot.bytes;
}

// Per slot, the first earlier slot that reads the same samples (one channel shown in several
// components), or -1: its lines are read once and shared.
std::vector<std::ptrdiff_t> slotsReadingTheSame(const std::vector<SlotSource>& sources) {
    std::vector<std::ptrdiff_t> same(sources.size(), -1);
    for (std::size_t k = 0; k < sources.size(); ++k)
        for (std::size_t j = 0; j < k; ++j)
            if (sources[j].channel == sources[k].channel && sources[j].bytes == sources[k].bytes) {
                same[k] = static_cast<std::ptrdiff_t>(j);
                break;
            }
    return same;
}

// The planes whose rows are the columns of another: (h, v) becomes (v, h).
constexpr std::int32_t kTransposed[12] = {3, 6, 9, 0, 7, 10, 1, 4, 11, 2, 5, 8};

bool clearsEmpty(const StretchKernelArguments& a) {
    if (!emptyImage(*a.dimensions) && a.width != 0 && a.height != 0 && a.stride != 0)
        return false;
    ClearTarget({a.bits, static_cast<std::int32_t>(a.width), static_cast<std::int32_t>(a.height),
                 static_cast<std::int32_t>(a.stride), static_cast<std::int32_t>(a.bytesPerPixel),
                 a.opaque});
    return true;
}

// An output line of n pixels from `first`, `spacing` bytes apart, made opaque where the
// arguments ask for it, while it is still in the cache.
void finishOpaque(const StretchKernelArguments& a, std::uint8_t* first, std::int64_t spacing,
                  std::int64_t n) {
    if (!a.opaque || a.bytesPerPixel != 4)
        return;
    if (spacing == 4)
        MakeOpaque(first, static_cast<std::int32_t>(n), 1, 0);
    else
        MakeOpaque(first, 1, static_cast<std::int32_t>(n), spacing);
}

// How the slots' values along an output line become its pixels.
class LineModel {
public:
    virtual ~LineModel() = default;
    // Work buffers for lines of n pixels, finished mirrored or not; false when they cannot be
    // had.
    virtual bool Prepare(std::int64_t n, bool reversed) = 0;
    virtual void Begin(std::int64_t n) = 0;
    // Slot k's values between line A and line B (the same line when it shows its own values).
    virtual void Add(std::size_t k, const std::uint8_t* lineA, const std::uint8_t* lineB,
                     std::int32_t bytes, std::uint32_t weight, std::int64_t n) = 0;
    // Slot k's table indices of n pixels (the row walk interpolates them along the line).
    virtual void AddIndices(std::size_t k, const std::uint32_t* indices, std::int32_t bytes,
                            std::int64_t n) = 0;
    // Writes n pixels of bytesPerPixel (only three bytes of each), reversed when asked.
    virtual void Finish(std::uint8_t* out, std::int32_t bytesPerPixel, bool reversed,
                        std::int64_t n) = 0;
    // As Finish into 4-byte pixels with every fourth byte set to 0xFF, nothing of them read;
    // false, with nothing written, where the model cannot (the caller finishes as usual).
    virtual bool FinishOpaque(std::uint8_t* /*out*/, bool /*reversed*/, std::int64_t /*n*/) {
        return false;
    }
    // As Finish with pixel i at out + i x spacing (a surface column); false for a model that
    // writes only packed pixels.
    virtual bool FinishSpaced(std::uint8_t* /*out*/, std::int64_t /*spacing*/, bool /*reversed*/,
                              std::int64_t /*n*/) {
        return false;
    }
};

// The value at position i between two lines: a + floor((b - a) x w / 256), as a table index.
std::uint32_t valueBetween(const std::uint8_t* lineA, const std::uint8_t* lineB, std::int32_t bytes,
                           std::uint32_t weight, std::int64_t i) {
    if (bytes == 1) {
        const std::int32_t a = lineA[i];
        return static_cast<std::uint32_t>(
                   a + (((lineB[i] - a) * static_cast<std::int32_t>(weight)) >> 8)) &
               0xFF;
    }
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::memcpy(&a, lineA + 2 * i, 2);
    std::memcpy(&b, lineB + 2 * i, 2);
    const std::int32_t value = a + (((b - a) * static_cast<std::int32_t>(weight)) >> 8);
    return static_cast<std::uint32_t>(value) & 0x0FFF;
}

// A value through its byte table; without one 8-bit values stand for themselves.
std::uint8_t byteOf(const std::uint8_t* table, std::int32_t bytes, std::uint32_t value) {
    if (table != nullptr)
        return table[value];
    return static_cast<std::uint8_t>(bytes == 1 ? value : value >> 4);
}

// Colour lookup tables summed in 1/16 of a level, a plane of sums per colour. A slot's table is
// prepared for its mix (the forms of its colours, the byte planes of an 8-bit one) when the
// slot first adds a line.
class ColourSumModel final : public LineModel {
public:
    ColourSumModel(std::vector<const std::uint16_t*> tables, const std::uint8_t* palette)
        : m_tables(std::move(tables)), m_prepared(m_tables.size()), m_wordTables(m_tables.size()),
          m_palette(palette) {}
    bool Prepare(std::int64_t n, bool) override {
        m_sums = AllocScratchArray<std::uint16_t>(static_cast<std::size_t>(3 * n));
        for (std::int64_t c = 0; c < 3; ++c)
            m_planes.plane[c] = m_sums.get() + c * n;
        return static_cast<bool>(m_sums);
    }
    void Begin(std::int64_t n) override { std::fill_n(m_sums.get(), 3 * n, std::uint16_t{0}); }
    void Add(std::size_t k, const std::uint8_t* lineA, const std::uint8_t* lineB,
             std::int32_t bytes, std::uint32_t weight, std::int64_t n) override {
        if (bytes == 1)
            MixLinesRgb8(m_planes, lineA, lineB, preparedTable(k), weight, n);
        else
            MixLinesRgb12(m_planes, lineA, lineB, wordTable(k), weight, n);
    }
    void AddIndices(std::size_t k, const std::uint32_t* indices, std::int32_t,
                    std::int64_t n) override {
        AddEntries(m_planes, m_tables[k], indices, n);
    }
    void Finish(std::uint8_t* out, std::int32_t bytesPerPixel, bool reversed,
                std::int64_t n) override {
        const std::uint16_t* const planes[3] = {m_planes.plane[0], m_planes.plane[1],
                                                m_planes.plane[2]};
        WordPlanesToPixels(out, bytesPerPixel, planes, n, reversed);
        if (m_palette != nullptr)
            (bytesPerPixel == 4 ? MapPixelComponents32 : MapPixelComponents24)(out, out, m_palette,
                                                                               n);
    }
    bool FinishOpaque(std::uint8_t* out, bool reversed, std::int64_t n) override {
        const std::uint16_t* const planes[3] = {m_planes.plane[0], m_planes.plane[1],
                                                m_planes.plane[2]};
        WordPlanesToOpaquePixels32(out, planes, n, reversed);
        if (m_palette != nullptr)
            MapPixelComponents32(out, out, m_palette, n);
        return true;
    }

private:
    // Slot k's table as `prepare` makes it, made on first use.
    template <class Prepared>
    const Prepared& prepared(std::vector<std::unique_ptr<Prepared>>& made, std::size_t k,
                             void (*prepare)(const std::uint16_t*, Prepared&)) {
        std::unique_ptr<Prepared>& slot = made[k];
        if (!slot) {
            slot = std::make_unique<Prepared>();
            prepare(m_tables[k], *slot);
        }
        return *slot;
    }
    const ByteLookupTable& preparedTable(std::size_t k) {
        return prepared(m_prepared, k, PrepareByteLookupTable);
    }
    const WordLookupTable& wordTable(std::size_t k) {
        return prepared(m_wordTables, k, PrepareWordLookupTable);
    }

    std::vector<const std::uint16_t*> m_tables;
    std::vector<std::unique_ptr<ByteLookupTable>> m_prepared;
    std::vector<std::unique_ptr<WordLookupTable>> m_wordTables;
    const std::uint8_t* m_palette;
    ScratchArray<std::uint16_t> m_sums;
    ColourSumPlanes m_planes;
};

// Each slot's byte into its own colour component (slot 0 red, 1 green, 2 blue); components
// without a slot stay 0. A line of weight 1 shows its own source line. The line's bytes are
// kept a component at a time (blue, green, red planes of n bytes each) and placed into the
// pixels at the end. A mirrored line keeps its planes mirrored, so that they go into the pixels
// whole. A line that shows its own samples is looked up straight into the pixels at the end
// instead, where the pixels take it whole.
class ComponentModel final : public LineModel {
public:
    ComponentModel(std::vector<std::size_t> components, std::vector<const std::uint8_t*> tables,
                   const std::uint8_t* palette)
        : m_components(std::move(components)), m_tables(std::move(tables)), m_palette(palette) {}
    bool Prepare(std::int64_t n, bool reversed) override {
        m_reversed = reversed;
        m_planes = AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(3 * n));
        m_count = n;
        if (m_planes)
            std::fill_n(m_planes.get(), 3 * n, std::uint8_t{0});
        return static_cast<bool>(m_planes);
    }
    void Begin(std::int64_t) override { m_own.fill({}); }
    void Add(std::size_t k, const std::uint8_t* lineA, const std::uint8_t* lineB,
             std::int32_t bytes, std::uint32_t weight, std::int64_t n) override {
        // Weights 0 and 1 both leave a line's own values.
        const bool own = weight <= 1 || lineA == lineB;
        std::uint8_t* out = planeOf(k);
        const std::uint8_t* table = m_tables[k];
        // Kept until Finish: the walks keep a slot's line until its next output line.
        if (own && !m_reversed && (bytes == 1 || table != nullptr)) {
            m_own[componentByte(k)] = {lineA, table, bytes};
            return;
        }
        if (bytes == 1 && own)
            writeComponent<1>(out, table, n, [lineA](std::int64_t i) { return lineA[i]; });
        else if (bytes == 1)
            writeComponent<1>(out, table, n, [lineA, lineB, weight](std::int64_t i) {
                return valueBetween(lineA, lineB, 1, weight, i);
            });
        else if (own)
            writeComponent<2>(out, table, n, [lineA](std::int64_t i) {
                std::uint16_t value = 0;
                std::memcpy(&value, lineA + 2 * i, 2);
                return static_cast<std::uint32_t>(value & 0x0FFF);
            });
        else
            writeComponent<2>(out, table, n, [lineA, lineB, weight](std::int64_t i) {
                return valueBetween(lineA, lineB, 2, weight, i);
            });
    }
    void AddIndices(std::size_t k, const std::uint32_t* indices, std::int32_t bytes,
                    std::int64_t n) override {
        const std::uint8_t* table = m_tables[k];
        writeComponent<0>(planeOf(k), nullptr, n,
                          [=](std::int64_t i) { return byteOf(table, bytes, indices[i]); });
    }
    void Finish(std::uint8_t* out, std::int32_t bytesPerPixel, bool reversed,
                std::int64_t n) override {
        // Without a palette each plane goes into its byte of the pixels whole, the other bytes
        // (the fourth of 32-bit pixels among them) left as they are.
        if (reversed != m_reversed || m_palette != nullptr ||
            (bytesPerPixel != 3 && bytesPerPixel != 4)) {
            FinishSpaced(out, bytesPerPixel, reversed, n);
            return;
        }
        const bool wide = bytesPerPixel == 4;
        // Rows of bytes as they stand (computed planes, 8-bit lines without a table) go into
        // the pixels in one pass; lines through a table each into their byte.
        const std::uint8_t* rows[3] = {};
        if (RowsAsTheyStand(rows)) {
            (wide ? ComponentRowsToPixels32 : ComponentRowsToPixels24)(out, rows[0], rows[1],
                                                                       rows[2], n);
            return;
        }
        for (std::size_t b = 0; b < 3; ++b) {
            const OwnLine& line = m_own[b];
            if (line.samples == nullptr)
                (wide ? CopyBytesIntoComponent32 : CopyBytesIntoComponent24)(out + b, plane(b), n);
            else if (line.bytes == 2)
                (wide ? LookupWordsIntoComponent32
                      : LookupWordsIntoComponent24)(out + b, line.samples, line.table, n);
            else if (line.table != nullptr)
                (wide ? LookupBytesIntoComponent32
                      : LookupBytesIntoComponent24)(out + b, line.samples, line.table, n);
            else
                (wide ? CopyBytesIntoComponent32 : CopyBytesIntoComponent24)(out + b, line.samples,
                                                                             n);
        }
    }
    bool FinishOpaque(std::uint8_t* out, bool reversed, std::int64_t n) override {
        if (reversed != m_reversed || m_palette != nullptr)
            return false;
        // Lines through a table go into their planes first: the pixels are written in one pass.
        const std::uint8_t* rows[3] = {};
        if (!RowsAsTheyStand(rows)) {
            settleOwnLines(n);
            for (std::size_t b = 0; b < 3; ++b)
                rows[b] = plane(b);
        }
        ComponentRowsToOpaquePixels32(out, rows[0], rows[1], rows[2], n);
        return true;
    }
    bool FinishSpaced(std::uint8_t* out, std::int64_t spacing, bool reversed,
                      std::int64_t n) override {
        settleOwnLines(n);
        // Locals: the byte stores below could otherwise alias the members.
        const std::uint8_t* blue = m_planes.get();
        const std::uint8_t* green = blue + m_count;
        const std::uint8_t* red = green + m_count;
        const std::uint8_t* palette = m_palette;
        for (std::int64_t i = 0; i < n; ++i) {
            const std::int64_t j = reversed != m_reversed ? n - 1 - i : i;
            std::uint8_t* pixel = out + i * spacing;
            if (palette == nullptr) {
                pixel[0] = blue[j];
                pixel[1] = green[j];
                pixel[2] = red[j];
            } else {
                pixel[0] = palette[4 * blue[j]];
                pixel[1] = palette[4 * green[j] + 1];
                pixel[2] = palette[4 * red[j] + 2];
            }
        }
        return true;
    }

private:
    // The byte of slot k's component in a pixel: red is byte 2, green byte 1, blue byte 0.
    std::size_t componentByte(std::size_t k) const { return 2 - m_components[k]; }
    std::uint8_t* plane(std::size_t b) const {
        return m_planes.get() + static_cast<std::int64_t>(b) * m_count;
    }
    std::uint8_t* planeOf(std::size_t k) const { return plane(componentByte(k)); }

    // Each component's row of bytes: a slot's own line or its plane; false where some own
    // line does not stand as it is (12-bit, or through a table).
    bool RowsAsTheyStand(const std::uint8_t* (&rows)[3]) const {
        bool asTheyStand = true;
        for (std::size_t b = 0; b < 3; ++b) {
            const OwnLine& line = m_own[b];
            rows[b] = line.samples == nullptr ? plane(b) : line.samples;
            asTheyStand = asTheyStand &&
                          (line.samples == nullptr || (line.bytes == 1 && line.table == nullptr));
        }
        return asTheyStand;
    }

    // The lines kept for Finish into their planes.
    void settleOwnLines(std::int64_t n) {
        for (std::size_t b = 0; b < 3; ++b) {
            const OwnLine line = std::exchange(m_own[b], {});
            if (line.samples == nullptr)
                continue;
            const std::uint8_t* samples = line.samples;
            if (line.bytes == 1)
                writeComponent<1>(plane(b), line.table, n,
                                  [samples](std::int64_t i) { return samples[i]; });
            else
                writeComponent<2>(plane(b), line.table, n, [samples](std::int64_t i) {
                    std::uint16_t value = 0;
                    std::memcpy(&value, samples + 2 * i, 2);
                    return static_cast<std::uint32_t>(value & 0x0FFF);
                });
        }
    }

    // Pixel i of the line (n - 1 - i when mirrored) = value(i) through the byte table (8-bit
    // values stand for themselves without one, 12-bit ones show their top byte, bytes (0)
    // themselves).
    template <std::int32_t Bytes, class Value>
    void writeComponent(std::uint8_t* out, const std::uint8_t* table, std::int64_t n,
                        Value value) const {
        const auto byteAt = [&](std::int64_t i) {
            if (table != nullptr)
                return table[value(i)];
            return static_cast<std::uint8_t>(value(i) >> (Bytes == 2 ? 4 : 0));
        };
        if (!m_reversed) {
            for (std::int64_t i = 0; i < n; ++i)
                out[i] = byteAt(i);
            return;
        }
        for (std::int64_t i = 0; i < n; ++i)
            out[n - 1 - i] = byteAt(i);
    }

    std::vector<std::size_t> m_components;
    std::vector<const std::uint8_t*> m_tables;
    const std::uint8_t* m_palette;
    // A slot's own source line (8-bit, or 12-bit through its table) of the output line.
    struct OwnLine {
        const std::uint8_t* samples = nullptr;
        const std::uint8_t* table = nullptr;
        std::int32_t bytes = 0;
    };

    ScratchArray<std::uint8_t> m_planes;
    std::int64_t m_count = 0;
    bool m_reversed = false;
    std::array<OwnLine, 3> m_own{};
};

// The slots' bytes added into one grey level (at most 255), or its palette colour.
class GreySumModel final : public LineModel {
public:
    GreySumModel(std::vector<const std::uint8_t*> tables, const std::uint8_t* palette)
        : m_tables(std::move(tables)), m_palette(palette) {}
    bool Prepare(std::int64_t n, bool) override {
        m_sums = AllocScratchArray<std::uint32_t>(static_cast<std::size_t>(n));
        return static_cast<bool>(m_sums);
    }
    void Begin(std::int64_t n) override { std::fill_n(m_sums.get(), n, 0u); }
    void Add(std::size_t k, const std::uint8_t* lineA, const std::uint8_t* lineB,
             std::int32_t bytes, std::uint32_t weight, std::int64_t n) override {
        const std::uint8_t* table = m_tables[k];
        for (std::int64_t i = 0; i < n; ++i) {
            const std::uint32_t v = valueBetween(lineA, lineB, bytes, weight, i);
            m_sums[i] += byteOf(table, bytes, v);
        }
    }
    void AddIndices(std::size_t k, const std::uint32_t* indices, std::int32_t bytes,
                    std::int64_t n) override {
        for (std::int64_t i = 0; i < n; ++i)
            m_sums[i] += byteOf(m_tables[k], bytes, indices[i]);
    }
    void Finish(std::uint8_t* out, std::int32_t bytesPerPixel, bool reversed,
                std::int64_t n) override {
        const bool wide = bytesPerPixel == 4;
        if (reversed)
            (wide ? IntensityToPixels32Reversed
                  : IntensityToPixels24Reversed)(out, m_sums.get() + n, m_palette, n);
        else
            (wide ? IntensityToPixels32 : IntensityToPixels24)(out, m_sums.get(), m_palette, n);
    }

private:
    std::vector<const std::uint8_t*> m_tables;
    const std::uint8_t* m_palette;
    ScratchArray<std::uint32_t> m_sums;
};

// Finishes an output row of n pixels at `out`, opaque where the arguments ask for it.
void finishLine(const StretchKernelArguments& a, LineModel& model, std::uint8_t* out, bool reversed,
                std::int64_t n) {
    const auto bpp = static_cast<std::int32_t>(a.bytesPerPixel);
    if (a.opaque && bpp == 4 && model.FinishOpaque(out, reversed, n))
        return;
    model.Finish(out, bpp, reversed, n);
    finishOpaque(a, out, bpp, n);
}

bool walkLines(const StretchKernelArguments& a, const LineWalk& w, std::uint32_t step,
               const std::vector<SlotSource>& sources, LineModel& model) {
    const ImageDimensions& d = *a.dimensions;
    const std::int64_t outLines = StretchedExtentOf(step, w.lines);
    if (outLines > kMaxStretchedExtent)
        return false;
    const auto [a0, a1] = w.AcrossRange();
    const std::int64_t n = a1 - a0;
    if (n <= 0 || w.lineLast < w.lineFirst || (a.bytesPerPixel != 3 && a.bytesPerPixel != 4))
        return true;
    const std::int64_t firstPosition = w.acrossReversed ? w.across - a1 : a0;

    const RowRenderView view = fetchView(a, w.fetchMode);
    RowRenderFrame span;
    const std::int64_t scale = a.halfSize ? 2 : 1;
    span.left = static_cast<std::int32_t>(scale * firstPosition);
    span.visibleRight = static_cast<std::int32_t>(scale * (firstPosition + n));
    ViewRowFetcher fetcher(view, span);
    if (!fetcher.IsReady())
        return false;

    // Slots that cannot be drawn (no channel, another sample width) are left out.
    struct Slot {
        std::size_t index;
        std::int32_t bytes;
        std::shared_ptr<SlotLines> lines; // shared by the slots of one channel
    };
    std::vector<Slot> slots;
    const std::vector<std::ptrdiff_t> same = slotsReadingTheSame(sources);
    std::vector<std::shared_ptr<SlotLines>> linesOf(sources.size());
    for (std::size_t k = 0; k < sources.size(); ++k) {
        const SlotSource& source = sources[k];
        if (!isDrawn(source, fetcher, d))
            continue;
        linesOf[k] = same[k] >= 0 ? linesOf[static_cast<std::size_t>(same[k])]
                                  : std::make_shared<SlotLines>(source.channel, source.bytes, n);
        slots.push_back({k, source.bytes, linesOf[k]});
        if (!slots.back().lines->IsReady())
            return false;
    }
    ScratchArray<std::uint8_t> column;
    if (w.columns)
        column = AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(3 * n));
    if (!model.Prepare(n, w.acrossReversed) || (w.columns && !column))
        return false;

    const std::int64_t bpp = a.bytesPerPixel;
    const std::int32_t pixelBytes = w.columns ? 3 : static_cast<std::int32_t>(bpp);
    for (std::int64_t i = w.lineFirst; i <= w.lineLast; ++i) {
        const std::uint32_t run = StretchRun(step, i, w.lines);
        const std::int64_t start = StretchRunStart(step, i);
        // The last line of the axis or of the clip shows its own values.
        const bool ownValues = i == w.lines - 1 || i == w.lineLast;
        for (std::uint32_t j = 0; j < run; ++j) {
            const std::int64_t v = start + j;
            const std::int64_t at = (w.linesReversed ? outLines - 1 - v : v) - w.lineOrigin;
            if (at < 0 || at >= w.lineSpan)
                continue;
            model.Begin(n);
            for (Slot& slot : slots) {
                const std::uint8_t* lineA = slot.lines->Line(fetcher, i, a.halfSize);
                const std::uint8_t* lineB =
                    ownValues ? lineA : slot.lines->Line(fetcher, i + 1, a.halfSize);
                if (lineA == nullptr || lineB == nullptr)
                    return false;
                model.Add(slot.index, lineA, lineB, slot.bytes,
                          ownValues ? 0 : RunLineWeight(j, run), n);
            }
            const std::int64_t first = a0 - w.acrossOrigin;
            if (w.columns) {
                std::uint8_t* top = a.bits + first * a.stride + at * bpp;
                if (!model.FinishSpaced(top, a.stride, w.acrossReversed, n)) {
                    model.Finish(column.get(), pixelBytes, w.acrossReversed, n);
                    for (std::int64_t k = 0; k < n; ++k)
                        std::memcpy(top + k * a.stride, column.get() + 3 * k, 3);
                }
                finishOpaque(a, top, a.stride, n);
                continue;
            }
            finishLine(a, model, a.bits + at * a.stride + first * bpp, w.acrossReversed, n);
        }
    }
    return true;
}

std::int64_t halved(std::int32_t value, bool half) {
    return half ? value >> 1 : value;
}

enum class WalkSetUp { kWalk, kDone, kFailed };

// The walk of one stretch direction: clears an empty image or surface (done), refuses a plane
// mode above 11 or a scale without a step (failed).
WalkSetUp setUpWalk(const StretchKernelArguments& a, bool horizontal, LineWalk& w,
                    std::uint32_t& step) {
    if (clearsEmpty(a))
        return WalkSetUp::kDone;
    StretchSource source;
    const auto mode = static_cast<std::int32_t>(a.planeMode);
    const bool known = horizontal
                           ? GetStretchSourceH(source, mode, *a.dimensions, a.reverseX, a.reverseY,
                                               a.reverseZ, a.reverseT, a.halfSize)
                           : GetStretchSourceV(source, mode, *a.dimensions, a.reverseX, a.reverseY,
                                               a.reverseZ, a.reverseT, a.halfSize);
    const std::optional<std::uint32_t> stepOf = StretchStepOf(a.scale);
    if (!known || !stepOf)
        return WalkSetUp::kFailed;
    step = *stepOf;
    w.columns = horizontal;
    w.fetchMode = horizontal ? kTransposed[mode] : mode;
    w.lines = horizontal ? source.width : source.height;
    w.across = horizontal ? source.height : source.width;
    w.linesReversed = horizontal ? source.horizontalReversed : !source.verticalFlag;
    w.acrossReversed = horizontal ? !source.verticalFlag : source.horizontalReversed;
    w.lineOrigin = horizontal ? a.originX : a.originY;
    w.lineSpan = horizontal ? a.width : a.height;
    w.acrossOrigin = horizontal ? a.originY : a.originX;
    w.acrossSpan = horizontal ? a.height : a.width;
    w.lineLast = w.lines - 1;
    w.clipEnd = w.across;
    if (a.clip != nullptr) {
        const StretchClipRange& c = *a.clip;
        w.lineFirst = std::max(horizontal ? c.left : c.top, 0);
        w.lineLast = std::min<std::int64_t>(horizontal ? c.right : c.bottom, w.lineLast);
        w.clipFirst = std::max<std::int64_t>(halved(horizontal ? c.top : c.left, a.halfSize), 0);
        w.clipEnd = std::min(halved(horizontal ? c.bottom : c.right, a.halfSize), w.across);
    }
    return WalkSetUp::kWalk;
}

// out = the n samples of `in` (1 or 2 bytes each) in reverse order, eight bytes at a time.
void reverseSamples(std::uint8_t* out, const std::uint8_t* in, std::int64_t n, std::int32_t bytes) {
    const std::int64_t total = n * bytes;
    std::int64_t i = 0;
    for (; i + 8 <= total; i += 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, in + i, 8);
        v = __builtin_bswap64(v);
        if (bytes == 2) // the words back in their own byte order
            v = ((v >> 8) & 0x00FF00FF00FF00FFull) | ((v & 0x00FF00FF00FF00FFull) << 8);
        std::memcpy(out + total - i - 8, &v, 8);
    }
    for (; i < total; i += bytes)
        std::memcpy(out + total - i - bytes, in + i, static_cast<std::size_t>(bytes));
}

// The values of source row v (the mean of rows 2v and 2v + 1 at half size) from the fetch
// span of the row walk, in reverse order when mirrored.
bool fetchRow(ViewRowFetcher& fetcher, const SlotSource& slot, std::int64_t v, bool half,
              std::int64_t count, std::uint8_t* out, bool mirrored) {
    const std::uint8_t* rows[2] = {};
    const auto bytes = static_cast<std::size_t>(count * slot.bytes);
    const std::int64_t first = half ? 2 * v : v;
    if (!fetcher.Fetch(slot.channel, static_cast<std::int32_t>(first), rows)) {
        fetcher.Release();
        return false;
    }
    if (mirrored && !half)
        reverseSamples(out, rows[0], count, slot.bytes);
    else
        std::memcpy(out, rows[0], bytes);
    fetcher.Release();
    if (!half)
        return true;
    if (!fetcher.Fetch(slot.channel, static_cast<std::int32_t>(first + 1), rows)) {
        fetcher.Release();
        return false;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        if (slot.bytes == 1) {
            out[i] = static_cast<std::uint8_t>((out[i] + rows[0][i]) >> 1);
            continue;
        }
        std::uint16_t a = 0;
        std::uint16_t b = 0;
        std::memcpy(&a, out + 2 * i, 2);
        std::memcpy(&b, rows[0] + 2 * i, 2);
        const auto mean = static_cast<std::uint16_t>(static_cast<std::uint16_t>(a + b) >> 1);
        std::memcpy(out + 2 * i, &mean, 2);
    }
    fetcher.Release();
    if (mirrored) {
        const std::int64_t size = slot.bytes;
        for (std::int64_t i = 0; i < count / 2; ++i)
            std::swap_ranges(out + i * size, out + (i + 1) * size, out + (count - 1 - i) * size);
    }
    return true;
}

// Horizontal stretch by output rows: each visible row interpolates along its source line
// through a run table cut to the samples it shows.
bool walkRows(const StretchKernelArguments& a, const LineWalk& w, std::uint32_t step,
              const std::vector<SlotSource>& sources, LineModel& model) {
    const ImageDimensions& d = *a.dimensions;
    const std::int64_t outWidth = StretchedExtentOf(step, w.lines);
    if (outWidth > kMaxStretchedExtent)
        return false;
    // Output rows [r0, r1) and output columns [x0, x1) that are visible and clipped in.
    const auto [r0, r1] = w.AcrossRange();
    if (r1 <= r0 || w.lineLast < w.lineFirst || (a.bytesPerPixel != 3 && a.bytesPerPixel != 4))
        return true;
    const std::int64_t pFirst = StretchRunStart(step, w.lineFirst);
    const std::int64_t pEnd =
        StretchRunStart(step, w.lineLast) + StretchRun(step, w.lineLast, w.lines);
    const std::int64_t x0 =
        std::max({w.lineOrigin, std::int64_t{0}, w.linesReversed ? outWidth - pEnd : pFirst});
    const std::int64_t x1 =
        std::min({w.lineOrigin + w.lineSpan, outWidth, w.linesReversed ? outWidth - pFirst : pEnd});
    const std::int64_t n = x1 - x0;
    if (n <= 0)
        return true;
    const std::int64_t u0 = w.linesReversed ? outWidth - x1 : x0;
    // The samples whose runs cover positions u0 .. u0 + n - 1.
    std::int64_t k0 = w.lineFirst;
    while (k0 < w.lineLast && StretchRunStart(step, k0 + 1) <= u0)
        ++k0;
    std::int64_t k1 = k0;
    while (k1 < w.lineLast && StretchRunStart(step, k1) < u0 + n - 1)
        ++k1;
    const std::int64_t count = k1 - k0 + 1;
    std::vector<std::uint32_t> runs(static_cast<std::size_t>(count));
    for (std::int64_t k = k0; k < k1; ++k)
        runs[static_cast<std::size_t>(k - k0)] = StretchRun(step, k, w.lines);
    runs.back() = kRunTableEnd;
    const std::int64_t skip = u0 - StretchRunStart(step, k0);
    // A clip that ends before the last sample shows its last sample's whole run.
    const std::int64_t total =
        std::max(StretchRunStart(step, k1) - StretchRunStart(step, k0) + 1, skip + n);
    const std::uint32_t inverse = InverseStretchStep(step);
    const bool oneToOne = step == kUnitStretchStep;
    // Mirrored at a step of one, each row's samples are mirrored as they come and the model
    // writes them in order.
    const bool mirrorSamples = oneToOne && w.linesReversed;
    const bool mirroredRows = w.linesReversed && !mirrorSamples;

    const RowRenderView view = fetchView(a, w.fetchMode);
    RowRenderFrame span;
    span.left = static_cast<std::int32_t>(k0);
    span.visibleRight = static_cast<std::int32_t>(k1 + 1);
    ViewRowFetcher fetcher(view, span);
    // A line per slot: a model may keep each slot's line until the output row is finished.
    ScratchArray<std::uint8_t> lines =
        AllocScratchArray<std::uint8_t>(static_cast<std::size_t>(2 * count) * sources.size());
    ScratchArray<std::uint32_t> indices =
        AllocScratchArray<std::uint32_t>(static_cast<std::size_t>(total));
    if (!fetcher.IsReady() || !lines || !indices || !model.Prepare(n, mirroredRows))
        return false;
    const std::int64_t bpp = a.bytesPerPixel;
    const std::vector<std::ptrdiff_t> same = slotsReadingTheSame(sources);
    for (std::int64_t r = r0; r < r1; ++r) {
        const std::int64_t v = w.acrossReversed ? w.across - 1 - r : r;
        model.Begin(n);
        for (std::size_t k = 0; k < sources.size(); ++k) {
            const SlotSource& slot = sources[k];
            if (!isDrawn(slot, fetcher, d))
                continue;
            // A channel already read for an earlier slot of this row is taken from its line.
            const std::ptrdiff_t readAs = same[k] >= 0 ? same[k] : static_cast<std::ptrdiff_t>(k);
            std::uint8_t* line = lines.get() + readAs * 2 * count;
            if (readAs == static_cast<std::ptrdiff_t>(k) &&
                !fetchRow(fetcher, slot, v, a.halfSize, count, line, mirrorSamples))
                return false;
            // At a step of one every run is one pixel long: each pixel shows its own sample.
            if (oneToOne) {
                model.Add(k, line, line, slot.bytes, 0, n);
                continue;
            }
            const std::int64_t emitted =
                InterpolateRuns(indices.get(), line, slot.bytes, runs.data(), inverse);
            std::fill(indices.get() + emitted, indices.get() + total, indices[emitted - 1]);
            model.AddIndices(k, indices.get() + skip, slot.bytes, n);
        }
        finishLine(a, model, a.bits + (r - w.acrossOrigin) * a.stride + (x0 - w.lineOrigin) * bpp,
                   mirroredRows, n);
    }
    return true;
}

// Plain memory outside the modes whose picture rows are image columns: the row walk.
bool takesRowWalk(const StretchKernelArguments& a) {
    if (a.planeMode == 3 || a.planeMode == 6 || a.planeMode == 9 || a.planeMode > 11 ||
        a.dimensions->channels == 0)
        return false;
    const ImageTable stacks = ImageTables::Child(a.channels, 0);
    if (stacks == nullptr)
        return false;
    const ImageTable lineTable = ImageTables::Child(ImageTables::Child(stacks, 0), 0);
    return ImageTables::PagedMapping(lineTable) == nullptr;
}

enum class Walk { kVertical, kColumns, kRows };

bool stretch(const StretchKernelArguments& a, Walk walk, const std::vector<SlotSource>& sources,
             LineModel& model) {
    LineWalk w;
    std::uint32_t step = 0;
    switch (setUpWalk(a, walk != Walk::kVertical, w, step)) {
    case WalkSetUp::kDone:
        return true;
    case WalkSetUp::kFailed:
        return false;
    case WalkSetUp::kWalk:
        if (walk != Walk::kRows)
            return walkLines(a, w, step, sources, model);
        w.fetchMode = static_cast<std::int32_t>(a.planeMode); // picture rows are view rows
        return walkRows(a, w, step, sources, model);
    }
    return false;
}

// The slots of the block: channel and sample width per slot, -1 where `usable` says no.
template <class Usable>
std::vector<SlotSource> slotsOf(const StretchKernelArguments& a, Usable usable) {
    std::vector<SlotSource> sources;
    for (std::uint32_t k = 0; k < a.slotCount; ++k)
        sources.push_back({usable(k) ? a.channelIndex[k] : -1, a.bytesPerSample[k]});
    return sources;
}

bool mixColours(const StretchKernelArguments& a, Walk walk) {
    const auto sources = slotsOf(a, [&](std::uint32_t k) { return a.lookupTables[k] != nullptr; });
    ColourSumModel model(
        std::vector<const std::uint16_t*>(a.lookupTables, a.lookupTables + a.slotCount),
        a.outputPalette);
    return stretch(a, walk, sources, model);
}

std::vector<const std::uint8_t*> byteTables(const StretchKernelArguments& a, std::size_t count) {
    if (a.byteTables == nullptr)
        return std::vector<const std::uint8_t*>(count, nullptr);
    return {a.byteTables, a.byteTables + count};
}

// A 16-bit slot never runs without its byte table.
bool hasTableWhereNeeded(const StretchKernelArguments& a, std::size_t k) {
    return a.bytesPerSample[k] != 2 || (a.byteTables != nullptr && a.byteTables[k] != nullptr);
}

bool primaries(const StretchKernelArguments& a, const std::array<std::int32_t, 3>& channels,
               Walk walk) {
    std::vector<SlotSource> sources;
    for (std::size_t k = 0; k < 3; ++k)
        sources.push_back({hasTableWhereNeeded(a, k) ? channels[k] : -1, a.bytesPerSample[k]});
    ComponentModel model({0, 1, 2}, byteTables(a, 3), a.outputPalette);
    return stretch(a, walk, sources, model);
}

bool greySingle(const StretchKernelArguments& a, std::uint32_t slot, Walk walk) {
    std::vector<SlotSource> sources =
        slotsOf(a, [&](std::uint32_t k) { return k == slot && hasTableWhereNeeded(a, k); });
    GreySumModel model(byteTables(a, a.slotCount), nullptr);
    return stretch(a, walk, sources, model);
}

bool greySum(const StretchKernelArguments& a, Walk walk) {
    const std::int32_t* end = a.channelIndex + a.slotCount;
    if (a.outputPalette == nullptr &&
        std::count_if(a.channelIndex, end, [](std::int32_t c) { return c != -1; }) == 1) {
        const auto slot = static_cast<std::uint32_t>(
            std::find_if(a.channelIndex, end, [](std::int32_t c) { return c != -1; }) -
            a.channelIndex);
        if (greySingle(a, slot, walk))
            return true;
    }
    const auto sources = slotsOf(a, [&](std::uint32_t k) { return hasTableWhereNeeded(a, k); });
    GreySumModel model(byteTables(a, a.slotCount), a.outputPalette);
    return stretch(a, walk, sources, model);
}

} // namespace

Walk horizontalWalk(const StretchKernelArguments& a) {
    return takesRowWalk(a) ? Walk::kRows : Walk::kColumns;
}

bool StretchMixVertical(const StretchKernelArguments& a) {
    return mixColours(a, Walk::kVertical);
}
bool StretchMixColumns(const StretchKernelArguments& a) {
    return mixColours(a, Walk::kColumns);
}
bool StretchMixRows(const StretchKernelArguments& a) {
    return mixColours(a, Walk::kRows);
}
bool StretchMixHorizontal(const StretchKernelArguments& a) {
    return mixColours(a, horizontalWalk(a));
}

bool StretchPrimaryVertical(const StretchKernelArguments& a,
                            const std::array<std::int32_t, 3>& channels) {
    return primaries(a, channels, Walk::kVertical);
}
bool StretchPrimaryColumns(const StretchKernelArguments& a,
                           const std::array<std::int32_t, 3>& channels) {
    return primaries(a, channels, Walk::kColumns);
}
bool StretchPrimaryRows(const StretchKernelArguments& a,
                        const std::array<std::int32_t, 3>& channels) {
    return primaries(a, channels, Walk::kRows);
}
bool StretchPrimaryHorizontal(const StretchKernelArguments& a,
                              const std::array<std::int32_t, 3>& channels) {
    return primaries(a, channels, horizontalWalk(a));
}

bool StretchGreySumVertical(const StretchKernelArguments& a) {
    return greySum(a, Walk::kVertical);
}
bool StretchGreySumColumns(const StretchKernelArguments& a) {
    return greySum(a, Walk::kColumns);
}
bool StretchGreySumRows(const StretchKernelArguments& a) {
    return greySum(a, Walk::kRows);
}
bool StretchGreySumHorizontal(const StretchKernelArguments& a) {
    return greySum(a, horizontalWalk(a));
}
bool StretchGreySingleVertical(const StretchKernelArguments& a, std::uint32_t slot) {
    return greySingle(a, slot, Walk::kVertical);
}
bool StretchGreySingleColumns(const StretchKernelArguments& a, std::uint32_t slot) {
    return greySingle(a, slot, Walk::kColumns);
}

} // namespace ostra
