// Fuzz target: the sub-region copy a client asks for with any channels, starts, strides and
// sizes between two small images of any shape.
//
// Input: a flags byte (bit 0: the copy stays within one image; bits 1-2: the sample types, 8-bit,
// 12-bit, a mix or float), five shape bytes per image (channels, stacks, planes, lines,
// samples), then two channel bytes and twelve signed bytes per side and four sizes (starts,
// strides, sizes for x, y, z, t), read as far as the input goes. Whatever the copy, between two
// images the destination then holds the source's samples, converted, in the clipped box and
// its own samples everywhere else; a copy that is refused changes nothing.
#include "fuzz_check.h"

#include <data-server/image-operations/kernels/subregion_copy.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace ostra;

// Once the input has run out each further byte reads as 0, so even an empty input gives a complete
// pair of shapes and a complete copy request.
struct Bytes {
    std::span<const std::uint8_t> rest;
    std::uint8_t Next() {
        if (rest.empty())
            return 0;
        const std::uint8_t b = rest.front();
        rest = rest.subspan(1);
        return b;
    }
    // The cast to eight signed bits gives -128 to 127, so 0xFF becomes -1 and starts, strides,
    // sizes and channels can be negative.
    std::int32_t Signed() { return static_cast<std::int8_t>(Next()); }
};

struct Shape {
    std::uint32_t channels, stacks, planes, lines, samples;
};

// The braces matter: they fix the order of evaluation from left to right, so the bytes go to
// channels, stacks, planes, lines and samples in turn. Every extent is at least 1, and the largest
// image has 2 * 2 * 3 * 40 * 40 = 19200 samples.
Shape ReadShape(Bytes& in) {
    return {1u + in.Next() % 2u, 1u + in.Next() % 2u, 1u + in.Next() % 3u, 1u + in.Next() % 40u,
            1u + in.Next() % 40u};
}

// Each coordinate has its own weight, so a copy that mixes up axes or strides mostly lands on a
// different value: c 1, t 0, z 1, y 2, x 3 gives 131 + 37 + 22 + 9 + 5 = 204. The remainder keeps
// the result within 12 bits.
std::uint32_t Pattern(std::uint32_t c, std::uint32_t t, std::uint32_t z, std::uint32_t y,
                      std::uint32_t x) {
    return (c * 131u + t * 71u + z * 37u + y * 11u + x * 3u + 5u) % 4096u;
}

// A committed image whose samples follow Pattern (cut to 8 bits in 8-bit channels), or null.
CImageContainer* MakeImage(const Shape& s, const std::vector<std::int32_t>& types, bool fill) {
    // The caller owns the reference and must release it; a failed allocation gives up its own
    // before returning null. The types need one entry per channel.
    auto* image = new CImageContainer;
    if (!image->Allocate(s.channels, s.stacks, s.planes, s.lines, s.samples, types,
                         AllocationKind::kCommitted, nullptr)) {
        image->Release();
        return nullptr;
    }
    std::vector<std::uint16_t> line(s.samples);
    std::vector<float> floats(s.samples);
    for (std::uint32_t c = 0; c < s.channels; ++c)
        for (std::uint32_t t = 0; t < s.stacks; ++t)
            for (std::uint32_t z = 0; z < s.planes; ++z)
                for (std::uint32_t y = 0; y < s.lines; ++y) {
                    for (std::uint32_t x = 0; x < s.samples; ++x) {
                        // Without the pattern every sample is 1, the value the final comparison
                        // expects wherever the copy must not have written.
                        const std::uint32_t v = fill ? Pattern(c, t, z, y, x) : 1u;
                        line[x] = static_cast<std::uint16_t>(
                            types[c] == SampleType::k8Bit ? v % 256u : v);
                        floats[x] = static_cast<float>(line[x]);
                    }
                    const bool isFloat = types[c] == SampleType::kFloat;
                    std::vector<std::uint8_t> bytes(line.begin(), line.end());
                    // The buffer has to match the sample type handed to WriteLine, since only an
                    // untyped pointer is passed. The byte buffer loses nothing for 8-bit channels,
                    // whose values were already cut to below 256.
                    const void* samples = types[c] == SampleType::k8Bit ? bytes.data()
                                          : isFloat ? static_cast<const void*>(floats.data())
                                                    : static_cast<const void*>(line.data());
                    if (!image->WriteLine(c, t, z, y, s.samples, types[c], samples))
                        std::abort();
                }
    return image;
}

// Coordinates outside the image end the run, so callers must ask only for samples that exist. The
// order is channel, t, z, y, x, the reverse of the copy's axis numbering.
std::uint32_t Sample(CImageContainer& image, std::int64_t c, std::int64_t t, std::int64_t z,
                     std::int64_t y, std::int64_t x) {
    std::uint32_t value = 0;
    if (!image.GetPixelValue(value, c, t, z, y, x))
        std::abort();
    return value;
}

// The source sample as it lands in a channel of `to`'s type.
std::uint32_t Converted(std::uint32_t value, std::int32_t from, std::int32_t to) {
    // Going down drops the low four bits and going up multiplies by 16, so 827 becomes 51, and 51
    // becomes 816 rather than 827. The largest 8-bit value, 255, becomes 4080 and still fits 12
    // bits.
    if (from == SampleType::k12Bit && to == SampleType::k8Bit)
        return value >> 4;
    if (from == SampleType::k8Bit && to == SampleType::k12Bit)
        return value * 16u;
    return value;
}

// Kind 2 mixes types only when there are two channels; with one, it is plain 8-bit.
std::vector<std::int32_t> Types(std::uint32_t channels, int kind) {
    std::vector<std::int32_t> types(channels);
    for (std::uint32_t c = 0; c < channels; ++c)
        types[c] = kind == 3   ? SampleType::kFloat
                   : kind == 2 ? (c == 0 ? SampleType::k8Bit : SampleType::k12Bit)
                   : kind == 1 ? SampleType::k12Bit
                               : SampleType::k8Bit;
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{std::span(data, size)};
    const std::uint8_t flags = in.Next();
    const bool oneImage = (flags & 1) != 0;
    const int sourceKind = (flags >> 1) & 3;
    // Float is paired only with float. Otherwise the destination type is chosen separately: flags
    // 26 give source kind 1 (12-bit) and destination kind 3 % 3 = 0 (8-bit), so the copy has to
    // convert.
    const int destKind = sourceKind == 3 ? 3 : (flags >> 3) % 3;
    const Shape sourceShape = ReadShape(in);
    const Shape destShape = ReadShape(in);
    SubregionCopy copy;
    copy.destChannel = in.Signed();
    copy.sourceChannel = in.Signed();
    for (auto* side :
         {&copy.destStart, &copy.destStride, &copy.sourceStart, &copy.sourceStride, &copy.size})
        for (std::int32_t& value : *side)
            value = in.Signed();

    CImageContainer* source = MakeImage(sourceShape, Types(sourceShape.channels, sourceKind), true);
    if (source == nullptr)
        return 0;
    // Within one image both pointers share a single reference, which is why the end releases the
    // destination only when it differs.
    CImageContainer* destination =
        oneImage ? source : MakeImage(destShape, Types(destShape.channels, destKind), false);
    if (destination == nullptr) {
        source->Release();
        return 0;
    }
    const ImageDimensions dd = destination->GetDimensions();
    const ImageDimensions sd = source->GetDimensions();
    const std::int32_t result = CopySubregion(copy, *destination, *source);
    // Within one image the copy may overwrite its own source samples, so they cannot serve as the
    // reference afterwards. Those copies and the float ones still run, but their results are not
    // compared.
    if (!oneImage && sourceKind != 3) {
        const bool valid = IsValidSubregionCopy(copy, dd, sd);
        FUZZ_CHECK(valid == (result == SubregionCopyResult::kDone),
                   "valid " + std::to_string(valid) + ", result " + std::to_string(result));
        const SubregionCopy c = ClipSubregionCopy(copy, dd, sd);
        // Works backwards from a destination coordinate to the step that wrote it. With start 3,
        // stride 2 and size 4, coordinate 7 is step 2, 8 falls between steps, and 11 would be step
        // 4, past the end. Testing valid first keeps a refused copy from reaching the remainder,
        // and leaves its box empty.
        const auto within = [&](int axis, std::int64_t at, std::int64_t& index) {
            const std::int64_t from = at - c.destStart[axis];
            if (!valid || from < 0 || from % c.destStride[axis] != 0)
                return false;
            index = from / c.destStride[axis];
            return index < c.size[axis];
        };
        for (std::uint32_t ch = 0; ch < dd.channels; ++ch)
            for (std::uint32_t t = 0; t < dd.stacks; ++t)
                for (std::uint32_t z = 0; z < dd.planes; ++z)
                    for (std::uint32_t y = 0; y < dd.lines; ++y)
                        for (std::uint32_t x = 0; x < dd.samples; ++x) {
                            std::int64_t i[4] = {};
                            // The channel is compared as a signed number because the requested one
                            // may be negative. The steps are stored as x, y, z, t.
                            const bool inBox = static_cast<std::int32_t>(ch) == copy.destChannel &&
                                               within(0, x, i[0]) && within(1, y, i[1]) &&
                                               within(2, z, i[2]) && within(3, t, i[3]);
                            std::uint32_t expected = 1;
                            if (inBox) {
                                // The same step number leads to the source: start 10, stride 3 and
                                // step 2 give coordinate 16.
                                const auto at = [&](int axis) {
                                    return c.sourceStart[axis] + i[axis] * c.sourceStride[axis];
                                };
                                expected = Converted(
                                    Sample(*source, copy.sourceChannel, at(3), at(2), at(1), at(0)),
                                    sd.GetSampleType(copy.sourceChannel), dd.GetSampleType(ch));
                            }
                            const std::uint32_t got = Sample(*destination, ch, t, z, y, x);
                            FUZZ_CHECK(got == expected,
                                       "sample " + std::to_string(ch) + "," + std::to_string(t) +
                                           "," + std::to_string(z) + "," + std::to_string(y) + "," +
                                           std::to_string(x) + ": " + std::to_string(got) +
                                           " for " + std::to_string(expected));
                        }
    }
    if (destination != source)
        destination->Release();
    source->Release();
    return 0;
}
