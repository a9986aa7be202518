// The plain loops of the row converters. This file is compiled without auto-vectorisation, so
// it stays the one-pixel-at-a-time reference that the vector kernels are measured against.
#include <data-server/display/render/pixel_row_converters.h>

#include <algorithm>
#include <cstring>

namespace ostra::scalar {

namespace {

// Source pixel k of a row of count pixels read forwards or from its end.
std::int64_t sourceIndex(std::int64_t i, std::int64_t count, bool reversed) {
    // The destination is filled forwards in either case and just the read position is mirrored:
    // with count 5, i = 0 reads pixel 4 and i = 4 reads pixel 0.
    return reversed ? count - 1 - i : i;
}

std::uint8_t wordToByte(std::uint16_t c) {
    // 4095 >> 4 is 255, but 4096 >> 4 is 256, which would wrap to 0 in a byte and turn the
    // brightest sums black; hence the test before the shift.
    return c >= 4096 ? std::uint8_t{255} : static_cast<std::uint8_t>(c >> 4);
}

} // namespace

void WordRgbToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                     const std::uint16_t* source, std::int64_t count, bool reversed) {
    // Brings both calling forms to the row's first word, after which sourceIndex does the
    // mirroring. With 4 pixels reversed, first is source - 12 and i = 0 reads words 9 to 11, the
    // last pixel.
    const std::uint16_t* first = reversed ? source - 3 * count : source;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint16_t* in = first + 3 * sourceIndex(i, count, reversed);
        std::uint8_t* out = destination + i * bytesPerPixel;
        for (int k = 0; k < 3; ++k)
            out[k] = wordToByte(in[k]);
    }
}

void WordPlanesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint16_t* const (&planes)[3], std::int64_t count, bool reversed,
                        bool opaque) {
    for (std::int64_t i = 0; i < count; ++i) {
        // One index serves all three planes, as each holds one word per pixel.
        const std::int64_t k = sourceIndex(i, count, reversed);
        std::uint8_t* out = destination + i * bytesPerPixel;
        for (int c = 0; c < 3; ++c)
            out[c] = wordToByte(planes[c][k]);
        // The size test matters: with 3-byte pixels out[3] is the next pixel's blue, or a byte
        // past the row for the last pixel.
        if (opaque && bytesPerPixel == 4)
            out[3] = 0xFF;
    }
}

void IntensityToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                       const std::uint32_t* source, const std::uint8_t* table, std::int64_t count,
                       bool reversed) {
    // One sum per pixel, so the step back from the end is count, not 3 * count.
    const std::uint32_t* first = reversed ? source - count : source;
    for (std::int64_t i = 0; i < count; ++i) {
        // Clamped while still 32 bits wide: narrowing first would turn 256 into 0. It also bounds
        // the table index, whose highest value is 4 * 255 + 2 = 1022.
        const std::uint32_t v =
            std::min<std::uint32_t>(first[sourceIndex(i, count, reversed)], 255);
        std::uint8_t* out = destination + i * bytesPerPixel;
        for (int k = 0; k < 3; ++k)
            out[k] = table != nullptr ? table[4 * v + static_cast<std::uint32_t>(k)]
                                      : static_cast<std::uint8_t>(v);
    }
}

void GreyBytesToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                       const std::uint8_t* samples, const std::uint8_t* table, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t v = table != nullptr ? table[samples[i]] : samples[i];
        std::uint8_t* out = destination + i * bytesPerPixel;
        out[0] = out[1] = out[2] = v;
        // Written as 0, not kept, so 32-bit grey pixels are not opaque to a reader that takes this
        // byte as alpha.
        if (bytesPerPixel == 4)
            out[3] = 0;
    }
}

void ReversePixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                   const std::uint8_t* source, std::int64_t count) {
    // Source and destination must not overlap. Reversing A B C in place would first put C over A,
    // then copy that C to the end, giving C B C.
    for (std::int64_t i = 0; i < count; ++i)
        std::memcpy(destination + i * bytesPerPixel, source + (count - 1 - i) * bytesPerPixel,
                    static_cast<std::size_t>(bytesPerPixel));
}

void MapPixelComponents(std::uint8_t* destination, std::int32_t bytesPerPixel,
                        const std::uint8_t* source, const std::uint8_t* table, std::int64_t count,
                        bool reversed) {
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint8_t* in = source + sourceIndex(i, count, reversed) * bytesPerPixel;
        std::uint8_t* out = destination + i * bytesPerPixel;
        // Each colour has its own column in the 4-byte entries: a green of 10 reads table[4 * 10 +
        // 1], which is table[41].
        for (int k = 0; k < 3; ++k)
            out[k] = table[4 * in[k] + k];
        if (bytesPerPixel == 4)
            out[3] = in[3];
    }
}

void LookupWordsIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const void* samples, const std::uint8_t* table, std::int64_t count) {
    const auto* in = static_cast<const std::uint8_t*>(samples);
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint16_t s = 0;
        // Copied rather than read through a 16-bit pointer, because the samples may start at an
        // odd address.
        std::memcpy(&s, in + 2 * i, 2);
        // The top four bits are dropped, not clamped: 0x1234 reads entry 0x234. This keeps the
        // index inside the 4096 entries.
        destination[i * bytesPerPixel] = table[s & 0x0FFF];
    }
}

void LookupBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                              const std::uint8_t* samples, const std::uint8_t* table,
                              std::int64_t count) {
    // The destination points at the wanted colour byte of the first pixel, so stepping by the
    // pixel size stays on that colour.
    for (std::int64_t i = 0; i < count; ++i)
        destination[i * bytesPerPixel] = table[samples[i]];
}

void CopyBytesIntoComponent(std::uint8_t* destination, std::int32_t bytesPerPixel,
                            const std::uint8_t* samples, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        destination[i * bytesPerPixel] = samples[i];
}

void ComponentRowsToPixels(std::uint8_t* destination, std::int32_t bytesPerPixel,
                           const std::uint8_t* blue, const std::uint8_t* green,
                           const std::uint8_t* red, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        // Three bytes are written for either pixel size; in 4-byte pixels the fourth is passed
        // over.
        std::uint8_t* pixel = destination + i * bytesPerPixel;
        pixel[0] = blue[i];
        pixel[1] = green[i];
        pixel[2] = red[i];
    }
}

void ComponentRowsToOpaquePixels(std::uint8_t* destination, const std::uint8_t* blue,
                                 const std::uint8_t* green, const std::uint8_t* red,
                                 std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        std::uint8_t* pixel = destination + i * 4;
        pixel[0] = blue[i];
        pixel[1] = green[i];
        pixel[2] = red[i];
        pixel[3] = 0xFF;
    }
}

void CopyMaskedBytes(std::uint8_t* destination, const std::uint8_t* source,
                     const std::uint8_t* mask, std::int32_t firstBit, std::int64_t count) {
    // Only the position within the first mask byte counts. With firstBit 13 the shift is 5: i = 0
    // tests bit 5 of mask[0], and i = 3 reaches bit 8, which is bit 0 of mask[1].
    const std::int64_t shift = firstBit & 7;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t bit = shift + i;
        // A clear bit leaves the destination byte as it was, so earlier content shows through.
        if ((mask[bit >> 3] >> (bit & 7)) & 1)
            destination[i] = source[i];
    }
}

} // namespace ostra::scalar
