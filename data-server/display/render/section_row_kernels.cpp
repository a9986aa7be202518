// Row kernels of the oblique section.
#include <data-server/display/render/section_row_kernels.h>

#include <data-server/display/render/pixel_row_converters.h>
#include <data-server/display/render/vector_row_kernels_p.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ostra {

namespace {

// Samples one screen row of the cut from two neighbouring planes into an array of values, then
// turns that array into 16-bit colour sums or pixel bytes. Both halves rely on one value format,
// 16-bit words for 12-bit samples and bytes otherwise, so the same sampleType must be passed to
// each. AddSectionValues only adds, so the caller clears the sums first and calls
// FinishSectionAccumulator after the last channel. Values can also go straight into pixel bytes,
// which FinishSectionSum can then reduce to one level per pixel. No state is kept between calls.
struct PlainAccess {
    ImageTable lines[2];
    const std::uint8_t* Line(int q, std::int64_t y) const {
        return reinterpret_cast<const std::uint8_t*>(lines[q][y]);
    }
};

struct PagedAccess {
    const std::uint8_t* blocks[2];
    std::int64_t lineBytes;
    const std::uint8_t* Line(int q, std::int64_t y) const { return blocks[q] + y * lineBytes; }
};

// x counts samples, not bytes, and is not checked against the line length; the span has to stay
// inside the plane.
template <bool Wide>
std::int32_t Sample(const std::uint8_t* line, std::int64_t x) {
    if constexpr (Wide) {
        std::uint16_t word = 0;
        // memcpy reads the word without requiring the line to be 2-byte aligned.
        std::memcpy(&word, line + 2 * x, sizeof word);
        // The upper four bits are dropped, 0xF123 becoming 0x123, so a value can index a table of
        // 4096 entries whatever those bits hold.
        return word & 0xFFF;
    } else {
        return line[x];
    }
}

// Calls emit(i, value) for every pixel of the span.
template <bool Wide, bool Interpolate, class Access, class Emit>
void WalkSpan(const Access& p, const SectionSpan& s, Emit emit) {
    constexpr std::int32_t kMask = Wide ? 0xFFF : 0xFF;
    std::int64_t x = s.x;
    std::int64_t y = s.y;
    if constexpr (!Interpolate) {
        // The distance to the second plane in 1/256, constant along the row because a span has no
        // z step. Only the fraction of z counts here: z = 0x38000 gives f = 128, and the caller
        // must already have supplied planes 3 and 4.
        const auto f = static_cast<std::int32_t>((s.z >> 8) & 0xFF);
        for (std::int32_t i = 0; i < s.count; ++i, x += s.stepX, y += s.stepY) {
            const std::int64_t column = x >> 16;
            const std::int64_t row = y >> 16;
            const std::int32_t s0 = Sample<Wide>(p.Line(0, row), column);
            const std::int32_t s1 = Sample<Wide>(p.Line(1, row), column);
            // The difference may be negative and the shift rounds down: s0 = 100, s1 = 50, f = 128
            // gives -6400 >> 8 = -25, so 75. As f is at most 255 the result stays between the two
            // samples.
            emit(i, static_cast<std::uint32_t>((s0 + (((s1 - s0) * f) >> 8)) & kMask));
        }
    } else {
        const double fz = static_cast<double>(s.z & 0xFFFF) / 65536.0;
        for (std::int32_t i = 0; i < s.count; ++i, x += s.stepX, y += s.stepY) {
            const std::int64_t column = x >> 16;
            const std::int64_t row = y >> 16;
            const std::int64_t fx = x & 0xFFFF;
            const std::int64_t fy = y & 0xFFFF;
            // Reads line row + 1 and sample column + 1 even where their weight is 0, so both must
            // be readable for every pixel of an interpolated span, the last one included.
            const auto bilinear = [&](int q) {
                const std::uint8_t* top = p.Line(q, row);
                const std::uint8_t* below = p.Line(q, row + 1);
                const std::int64_t upper = Sample<Wide>(below, column + 1) * fx +
                                           Sample<Wide>(below, column) * (65536 - fx);
                const std::int64_t lower =
                    Sample<Wide>(top, column + 1) * fx + Sample<Wide>(top, column) * (65536 - fx);
                // Each pair of weights adds up to 65536, hence the division by 2^32. The largest
                // sum, 4095 x 2^32, fits 64 bits and is exact in a double. With both fractions
                // 32768 and samples 10, 20 over 30, 40, upper is 2293760, lower 983040 and the
                // result 25.
                return static_cast<double>(fy * upper + (65536 - fy) * lower) / 4294967296.0;
            };
            const double v = fz * bilinear(1) + (1.0 - fz) * bilinear(0);
            // v is never negative, so adding 0.5 and truncating rounds to nearest: 24.5 becomes
            // 25.
            emit(i, static_cast<std::uint32_t>(static_cast<std::int64_t>(v + 0.5) & kMask));
        }
    }
}

} // namespace

namespace scalar {

// Sample width, interpolation and storage are settled here, before the loop, by choosing a
// WalkSpan instantiation, which leaves no such tests per pixel. values[0] receives the first pixel
// of the span; span.first is not added, so the caller places the pointer.
void SectionSpanValues(void* values, const SectionPlanes& planes, std::int32_t sampleType,
                       const SectionSpan& span, bool interpolate) {
    const auto run = [&](const auto& access) {
        if (sampleType == SampleType::k12Bit) {
            auto* out = static_cast<std::uint16_t*>(values);
            const auto emit = [out](std::int32_t i, std::uint32_t v) {
                out[i] = static_cast<std::uint16_t>(v);
            };
            interpolate ? WalkSpan<true, true>(access, span, emit)
                        : WalkSpan<true, false>(access, span, emit);
        } else {
            auto* out = static_cast<std::uint8_t*>(values);
            const auto emit = [out](std::int32_t i, std::uint32_t v) {
                out[i] = static_cast<std::uint8_t>(v);
            };
            interpolate ? WalkSpan<false, true>(access, span, emit)
                        : WalkSpan<false, false>(access, span, emit);
        }
    };
    // The first block alone decides the storage. When it is set, the second block and lineBytes
    // must be valid too, because both planes are read even at fraction 0.
    if (planes.blocks[0] != nullptr)
        run(PagedAccess{{planes.blocks[0], planes.blocks[1]}, planes.lineBytes});
    else
        run(PlainAccess{{planes.lines[0], planes.lines[1]}});
}

} // namespace scalar

// A change to the sampling rule has to go into both WalkSpan and the vector kernel, or the two
// give different values for the same span.
void SectionSpanValues(void* values, const SectionPlanes& planes, std::int32_t sampleType,
                       const SectionSpan& span, bool interpolate) {
    vector::SectionSpanValues(values, planes, sampleType, span, interpolate);
}

namespace {

// Calls emit(i, value) for each of `count` values.
template <class Emit>
void ForEachValue(const void* values, std::int32_t sampleType, std::int64_t count, Emit emit) {
    // Every type other than 12-bit is read as bytes, the same split SectionSpanValues uses when it
    // writes them.
    if (sampleType == SampleType::k12Bit) {
        const auto* v = static_cast<const std::uint16_t*>(values);
        for (std::int64_t i = 0; i < count; ++i)
            emit(i, std::uint32_t{v[i]});
    } else {
        const auto* v = static_cast<const std::uint8_t*>(values);
        for (std::int64_t i = 0; i < count; ++i)
            emit(i, std::uint32_t{v[i]});
    }
}

} // namespace

namespace scalar {

// The table needs an entry for every possible value: 256 for 8-bit samples, 4096 for 12-bit ones.
void AddSectionValues(std::uint16_t* sums, const void* values, std::int32_t sampleType,
                      std::int64_t count, const std::uint16_t* lookupTable) {
    ForEachValue(values, sampleType, count, [&](std::int64_t i, std::uint32_t v) {
        std::uint16_t* sum = sums + 3 * i;
        const std::uint16_t* entry = lookupTable + 4 * v;
        // The sum wraps at 65536, which FinishSectionAccumulator cannot detect. Sixteen entries of
        // 4095 reach 65520 and still fit; a seventeenth would wrap and turn a bright pixel dark.
        sum[0] = static_cast<std::uint16_t>(sum[0] + entry[0]);
        sum[1] = static_cast<std::uint16_t>(sum[1] + entry[1]);
        sum[2] = static_cast<std::uint16_t>(sum[2] + entry[2]);
    });
}

} // namespace scalar

// Covers 256 entries and skips the fourth word of each. The planes are a copy, so they must be
// split again whenever the table changes.
void SplitLookupTable(const std::uint16_t* lookupTable, LookupTablePlanes& planes) {
    for (std::size_t v = 0; v < 256; ++v)
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint16_t word = lookupTable[4 * v + c];
            // A word of 0x0FF0 is stored as low 0xF0 and high 0x0F.
            planes.low[c][v] = static_cast<std::uint8_t>(word);
            planes.high[c][v] = static_cast<std::uint8_t>(word >> 8);
        }
}

// The split planes hold 256 entries, too few for 12-bit values, which therefore take the scalar
// loop even when planes are given.
void AddSectionValues(std::uint16_t* sums, const void* values, std::int32_t sampleType,
                      std::int64_t count, const std::uint16_t* lookupTable,
                      const LookupTablePlanes* planes) {
    if (planes != nullptr && sampleType == SampleType::k8Bit)
        vector::AddSectionBytesToSums(sums, static_cast<const std::uint8_t*>(values), count,
                                      lookupTable, *planes);
    else
        scalar::AddSectionValues(sums, values, sampleType, count, lookupTable);
}

void WriteSectionValues(std::uint8_t* pixels, std::int32_t bytesPerPixel, std::uint32_t components,
                        const void* values, std::int32_t sampleType, std::int64_t count,
                        const std::uint8_t* table) {
    // 12-bit data always come with a table; without one the high bits stand in.
    const std::uint32_t shift = sampleType == SampleType::k12Bit ? 4 : 0;
    // Combines the table lookup with a given way of storing the byte. Without a table a 12-bit
    // value of 0xABC is written as 0xAB.
    const auto write = [&](auto put) {
        ForEachValue(values, sampleType, count, [&](std::int64_t i, std::uint32_t v) {
            put(pixels + i * bytesPerPixel,
                static_cast<std::uint8_t>(table != nullptr ? table[v] : v >> shift));
        });
    };
    // Only all three colours or a single one have a vector converter. Pairs such as 3 (blue and
    // green) fall through to the switch below, as do all 12-bit values.
    if (sampleType != SampleType::k12Bit) {
        // 8-bit values: the vector converters.
        const auto* bytes = static_cast<const std::uint8_t*>(values);
        const bool four = bytesPerPixel == 4;
        if (components == kAllComponents) {
            (four ? GreyBytesToPixels32 : GreyBytesToPixels24)(pixels, bytes, table, count);
            return;
        }
        if (components == 1 || components == 2 || components == 4) {
            // The single-component converters write from the address they are given, so the
            // pointer is moved to the green or red byte first. The other colours stay as they are,
            // which lets separate calls fill one pixel.
            std::uint8_t* component = pixels + (components == 1 ? 0 : components == 2 ? 1 : 2);
            if (table != nullptr)
                (four ? LookupBytesIntoComponent32 : LookupBytesIntoComponent24)(component, bytes,
                                                                                 table, count);
            else
                (four ? CopyBytesIntoComponent32 : CopyBytesIntoComponent24)(component, bytes,
                                                                             count);
            return;
        }
    }
    switch (components) {
    case kAllComponents:
        if (bytesPerPixel == 4)
            return write([](std::uint8_t* p, std::uint8_t b) {
                // One multiplication repeats the byte in the three low bytes and leaves the top
                // one 0: 0x80 becomes 0x00808080.
                const std::uint32_t grey = b * 0x010101u;
                std::memcpy(p, &grey, sizeof grey);
            });
        return write([](std::uint8_t* p, std::uint8_t b) { p[0] = p[1] = p[2] = b; });
    case 1:
        return write([](std::uint8_t* p, std::uint8_t b) { p[0] = b; });
    case 2:
        return write([](std::uint8_t* p, std::uint8_t b) { p[1] = b; });
    case 4:
        return write([](std::uint8_t* p, std::uint8_t b) { p[2] = b; });
    default:
        return write([components](std::uint8_t* p, std::uint8_t b) {
            for (std::uint32_t c = 0; c < 3; ++c)
                if ((components & (1u << c)) != 0)
                    p[c] = b;
        });
    }
}

namespace scalar {

// Works on pixels that already hold colour, so the first channel needs cleared or written pixels.
// The fourth byte is left alone.
void AddSectionValuesSaturated(std::uint8_t* pixels, std::int32_t bytesPerPixel, const void* values,
                               std::int32_t sampleType, std::int64_t count,
                               const std::uint8_t* colourTable) {
    ForEachValue(values, sampleType, count, [&](std::int64_t i, std::uint32_t v) {
        std::uint8_t* pixel = pixels + i * bytesPerPixel;
        const std::uint8_t* entry = colourTable + 4 * v;
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<std::uint8_t>(std::min(pixel[c] + entry[c], 255));
    });
}

// Reads three sums per pixel and writes three or four bytes, so sums and pixels advance by
// different strides.
void FinishSectionAccumulator(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint16_t* sums, std::int64_t count,
                              const ColourTablePlanes* palette) {
    for (std::int64_t i = 0; i < count; ++i, pixels += bytesPerPixel, sums += 3) {
        for (int c = 0; c < 3; ++c) {
            // 4095 >> 4 is 255, but 4096 >> 4 would be 256, which no longer fits a byte or the
            // palette; hence the separate case.
            const std::uint32_t level = sums[c] >= 4096 ? 255u : sums[c] >> 4;
            pixels[c] =
                palette != nullptr ? palette->plane[c][level] : static_cast<std::uint8_t>(level);
        }
        if (bytesPerPixel == 4)
            pixels[3] = 0;
    }
}

} // namespace scalar

// Both forms of the table must describe the same colours: 12-bit values read colourTable, while
// 8-bit ones go to the kernel that also gets the planes.
void AddSectionValuesSaturated(std::uint8_t* pixels, std::int32_t bytesPerPixel, const void* values,
                               std::int32_t sampleType, std::int64_t count,
                               const std::uint8_t* colourTable, const ColourTablePlanes& planes) {
    if (sampleType == SampleType::k12Bit)
        scalar::AddSectionValuesSaturated(pixels, bytesPerPixel, values, sampleType, count,
                                          colourTable);
    else
        vector::AddSectionBytesSaturated(pixels, bytesPerPixel,
                                         static_cast<const std::uint8_t*>(values), count,
                                         colourTable, planes);
}

void FinishSectionAccumulator(std::uint8_t* pixels, std::int32_t bytesPerPixel,
                              const std::uint16_t* sums, std::int64_t count,
                              const ColourTablePlanes* palette) {
    vector::FinishSectionAccumulator(pixels, bytesPerPixel, sums, count, palette);
}

// Here the palette is interleaved, 4 bytes per entry, unlike the planes FinishSectionAccumulator
// takes.
void FinishSectionSum(std::uint8_t* pixels, std::int32_t bytesPerPixel, std::int64_t count,
                      const std::uint8_t* palette) {
    for (std::int64_t i = 0; i < count; ++i, pixels += bytesPerPixel) {
        // All three colours are read before any is overwritten, so the pixels can be converted in
        // place. 10 + 20 + 30 selects entry 60 at palette byte 240; 100 + 80 + 90 stops at 255.
        const std::uint32_t s = std::min<std::uint32_t>(pixels[0] + pixels[1] + pixels[2], 255);
        for (int c = 0; c < 3; ++c)
            pixels[c] = palette != nullptr ? palette[4 * s + c] : static_cast<std::uint8_t>(s);
    }
}

} // namespace ostra
