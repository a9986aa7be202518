// Fuzz target: the channel shift, the interpolated contrast and brightness, the slice and the
// region extraction as a client's or a profile's blocks ask for them (any shifts, levels, ranges,
// rectangles and mask bits) on two small images of any shape, and the clipping of a drawn mask to
// an image.
//
// Input: an operation byte (0 shift, 1 interpolation, 2 slices, 3 region, 4 mask clipping; bits
// 3-4 the sample types: 8-bit, 12-bit, a mix or float), five shape bytes (channels, stacks,
// planes, lines, samples), then the operation's values, read as far as the input goes. What must
// hold: the kernels end (never reading or writing past an image: the sanitizers watch), a
// refused operation changes nothing of the destination, and what runs gives the samples a plain
// reference of the operation gives.
#include "fuzz_check.h"

#include <data-server/image-operations/kernels/channel_shift.h>
#include <data-server/image-operations/kernels/contrast_interpolation.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/region_extraction.h>
#include <data-server/image-operations/kernels/slice_extraction.h>
#include <data-server/image-operations/plane_operation_job_kernels.h>
#include <data-server/image-operations/region_extract_parameters.h>

#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace ostra;

// Reads the input front to back, one consumer after another, so adding, dropping or reordering a
// read changes what every later byte means. Past the end it delivers zeros instead of failing, so
// an empty input still yields a full set of operation values.
struct Bytes {
    std::span<const std::uint8_t> rest;
    std::uint8_t Next() {
        if (rest.empty())
            return 0;
        const std::uint8_t b = rest.front();
        rest = rest.subspan(1);
        return b;
    }
    // Maps a byte to -128..127 by way of int8_t: 0xFF becomes -1, 0x80 becomes -128. This gives
    // shifts and rectangle edges that can be negative or lie beyond the small images.
    std::int32_t Signed() { return static_cast<std::int8_t>(Next()); }
    // Any double, not-a-number and infinities among them.
    double Double() {
        // The first byte read ends up most significant, so the bytes 3F F0 followed by six zeros
        // give 1.0. The bits are copied with memcpy because reading an integer through a double
        // pointer would be undefined.
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | Next();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

struct Shape {
    std::uint32_t channels, stacks, planes, lines, samples;
};

// The braced list fixes the evaluation order from left to right, so the five bytes go to the
// members in declaration order. Each extent is at least 1 and the largest image has 3 * 3 * 5 * 24
// * 70 = 75600 samples, which keeps one run short.
Shape ReadShape(Bytes& in) {
    return {1u + in.Next() % 3u, 1u + in.Next() % 3u, 1u + in.Next() % 5u, 1u + in.Next() % 24u,
            1u + in.Next() % 70u};
}

// Kind 2 alternates, beginning with 8-bit at channel 0, so a one-channel image of that kind is
// plain 8-bit.
std::vector<std::int32_t> Types(std::uint32_t channels, int kind) {
    std::vector<std::int32_t> types(channels);
    for (std::uint32_t c = 0; c < channels; ++c)
        types[c] = kind == 3   ? SampleType::kFloat
                   : kind == 2 ? (c % 2 == 0 ? SampleType::k8Bit : SampleType::k12Bit)
                   : kind == 1 ? SampleType::k12Bit
                               : SampleType::k8Bit;
    return types;
}

// The sample value depends on all five coordinates, so a kernel that takes a neighbouring sample,
// line, plane, stack or channel is noticed. For example c=1, x=2 gives 131 + 6 + 5 = 142. The
// result fits 12 bits.
std::uint32_t Pattern(std::uint32_t c, std::uint32_t t, std::uint32_t z, std::uint32_t y,
                      std::uint32_t x) {
    return (c * 131u + t * 71u + z * 37u + y * 11u + x * 3u + 5u) % 4096u;
}

// Samples as doubles, x fastest, then y, z, t, c.
struct Image {
    // Owned by this object and released in the destructor, which lets the operations return early
    // without cleanup. Images are used in place: a copy would release the same container a second
    // time.
    CImageContainer* image = nullptr;
    Shape shape{};
    std::vector<std::int32_t> types;
    ~Image() {
        if (image)
            image->Release();
    }
    // With `fill` the samples follow Pattern; without it they hold 1 (-1.5 for float). The nonzero
    // background matters: a kernel that should write 0 but leaves the sample alone is caught. On a
    // failed allocation it returns false, and the callers end the run without a check.
    bool Make(const Shape& s, const std::vector<std::int32_t>& t, bool fill) {
        shape = s;
        types = t;
        image = new CImageContainer;
        if (!image->Allocate(s.channels, s.stacks, s.planes, s.lines, s.samples, types,
                             AllocationKind::kCommitted, nullptr))
            return false;
        std::vector<double> line(s.samples);
        for (std::uint32_t c = 0; c < s.channels; ++c)
            for (std::uint32_t tt = 0; tt < s.stacks; ++tt)
                for (std::uint32_t z = 0; z < s.planes; ++z)
                    for (std::uint32_t y = 0; y < s.lines; ++y) {
                        for (std::uint32_t x = 0; x < s.samples; ++x) {
                            // The reduction to each type must stay the same as in At, which
                            // predicts these samples. Float samples are negative and end in .5
                            // (142 becomes -142.5), so rounding or clamping to an integer range
                            // shows; halves of this size are exact in a float.
                            const std::uint32_t v = fill ? Pattern(c, tt, z, y, x) : 1u;
                            line[x] = types[c] == SampleType::k8Bit    ? v % 256u
                                      : types[c] == SampleType::kFloat ? -0.5 - v
                                                                       : v;
                        }
                        Write(c, tt, z, y, line);
                    }
        return true;
    }
    // Narrows the doubles to the channel's own sample type before handing over the line. The
    // values must already fit that type, because converting an out-of-range double to an integer
    // is undefined.
    void Write(std::uint32_t c, std::uint32_t t, std::uint32_t z, std::uint32_t y,
               const std::vector<double>& values) {
        const std::int32_t type = types[c];
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint16_t> words;
        std::vector<float> floats;
        const void* line = nullptr;
        if (type == SampleType::k8Bit) {
            bytes.assign(values.begin(), values.end());
            line = bytes.data();
        } else if (type == SampleType::kFloat) {
            floats.assign(values.begin(), values.end());
            line = floats.data();
        } else {
            words.assign(values.begin(), values.end());
            line = words.data();
        }
        // A line that cannot be written ends the process, since comparisons against a half-filled
        // image would mean nothing.
        if (!image->WriteLine(c, t, z, y, std::int64_t(values.size()), type, line))
            std::abort();
    }
    // Returns the samples in the order c, t, z, y, x with x fastest. The checks walk their loops
    // in the same order and count one index along, so neither side may change its order alone.
    std::vector<double> All() const {
        // The extents and types come from the container, not from `shape` and `types`, so this
        // also works for a destination whose members have not been set yet.
        const ImageDimensions d = image->GetDimensions();
        std::vector<double> out;
        std::vector<float> floats(d.samples);
        std::vector<std::uint16_t> words(d.samples);
        std::vector<std::uint8_t> bytes(d.samples);
        for (std::uint32_t c = 0; c < d.channels; ++c) {
            const std::int32_t type = d.GetSampleType(c);
            for (std::uint32_t t = 0; t < d.stacks; ++t)
                for (std::uint32_t z = 0; z < d.planes; ++z)
                    for (std::uint32_t y = 0; y < d.lines; ++y) {
                        void* line = type == SampleType::k8Bit ? static_cast<void*>(bytes.data())
                                     : type == SampleType::kFloat
                                         ? static_cast<void*>(floats.data())
                                         : static_cast<void*>(words.data());
                        if (!image->ReadLine(c, t, z, y, d.samples, type, line))
                            std::abort();
                        // The three branches share float as their common type, which holds 8-bit
                        // and 16-bit integers exactly, so nothing is lost before the widening to
                        // double.
                        for (std::uint32_t x = 0; x < d.samples; ++x)
                            out.push_back(type == SampleType::k8Bit    ? bytes[x]
                                          : type == SampleType::kFloat ? floats[x]
                                                                       : words[x]);
                    }
        }
        return out;
    }
    // Recomputes what Make stored instead of reading it back, so a kernel that damaged its source
    // could not hide it. Valid just for images made with `fill`, and for coordinates inside the
    // image.
    double At(std::uint32_t c, std::uint32_t t, std::uint32_t z, std::uint32_t y,
              std::uint32_t x) const {
        const std::uint32_t v = Pattern(c, t, z, y, x);
        return types[c] == SampleType::k8Bit    ? v % 256u
               : types[c] == SampleType::kFloat ? -0.5 - v
                                                : v;
    }
};

// Adds nothing to CProgressThread; it is the job object that the kernels take as an argument.
class Progress final : public CProgressThread {};

// The reference for a change of depth: 12-bit 1000 becomes floor(62.5) = 62, and 8-bit 249 becomes
// 3984. The cap of 255 takes effect from 4096 upwards. Other pairs of types pass the value through
// unchanged.
double Converted(double v, std::int32_t from, std::int32_t to) {
    if (from == SampleType::k12Bit && to == SampleType::k8Bit)
        return std::min(255.0, std::floor(v / 16));
    if (from == SampleType::k8Bit && to == SampleType::k12Bit)
        return v * 16;
    return v;
}

// `before` must be read after the destination is made and before the kernel runs. Results other
// than the two refusals are not judged here.
void CheckUnchanged(const std::vector<double>& before, const Image& destination,
                    std::int32_t result, const char* what) {
    if (result == KernelResult::kInvalid || result == KernelResult::kFailed)
        FUZZ_CHECK(destination.All() == before, std::string(what) + ": a refusal wrote samples");
}

// A float source gets a float destination, and no type byte is read for it, so the shift values
// then begin one byte earlier. Integer sources may meet a destination of another depth, which
// brings Converted into play.
void Shift(Bytes& in, const Shape& s, int kind, Progress& job) {
    Image source, destination;
    if (!source.Make(s, Types(s.channels, kind), true) ||
        !destination.Make(s, Types(s.channels, kind == 3 ? 3 : in.Next() % 3), false))
        return;
    ChannelShift shift;
    shift.shiftX = in.Signed();
    shift.shiftY = in.Signed();
    // A bit mask of channels: 5 shifts channels 0 and 2 and leaves channel 1 in place.
    shift.shiftedChannels = in.Next();
    shift.previewPlane = in.Signed();
    shift.previewStack = in.Signed();
    const bool preview = (in.Next() & 1) != 0;
    const std::vector<double> before = destination.All();
    const std::int32_t result =
        ShiftChannels(shift, job, preview, OperandOf(*destination.image), OperandOf(*source.image));
    CheckUnchanged(before, destination, result, "shift");
    if (result != KernelResult::kDone)
        return;
    const std::vector<double> after = destination.All();
    // Brings a preview index into 0..n-1: with 5 planes, -5 gives 0 and 100 gives 4. The signed
    // 64-bit type keeps a negative index from being compared as a huge unsigned one.
    const auto clampIndex = [](std::int32_t i, std::uint32_t n) {
        return std::uint32_t(std::clamp<std::int64_t>(i, 0, std::int64_t(n) - 1));
    };
    // Limiting the shift to the image width does not alter the expectation: with 70 samples, a
    // shift of 70 or of 127 leaves every source column outside.
    const std::int64_t sx =
        std::clamp<std::int64_t>(shift.shiftX, -std::int64_t(s.samples), s.samples);
    // Advanced in the innermost loop header, so it keeps step with the coordinates even when
    // `continue` skips a sample.
    std::size_t i = 0;
    for (std::uint32_t c = 0; c < s.channels; ++c)
        for (std::uint32_t t = 0; t < s.stacks; ++t)
            for (std::uint32_t z = 0; z < s.planes; ++z)
                for (std::uint32_t y = 0; y < s.lines; ++y)
                    for (std::uint32_t x = 0; x < s.samples; ++x, ++i) {
                        // A preview fills plane 0 of stack 0 in every channel; the other planes
                        // must keep their background.
                        const bool written = !preview || (t == 0 && z == 0);
                        if (!written) {
                            FUZZ_CHECK(after[i] == before[i], "a preview wrote another plane");
                            continue;
                        }
                        const bool shifted = c < 32 && ((shift.shiftedChannels >> c) & 1u);
                        // The shift is added to the destination position to find the source: with
                        // shiftX = 3, column 0 takes source column 3 and the last three columns
                        // become 0.
                        const std::int64_t fx = x + (shifted ? sx : 0);
                        const std::int64_t fy = y + (shifted ? shift.shiftY : 0);
                        const std::uint32_t ft =
                            preview ? clampIndex(shift.previewStack, s.stacks) : t;
                        const std::uint32_t fz =
                            preview ? clampIndex(shift.previewPlane, s.planes) : z;
                        const bool inside = fx >= 0 && fx < s.samples && fy >= 0 && fy < s.lines;
                        const double expected =
                            inside ? Converted(
                                         source.At(c, ft, fz, std::uint32_t(fy), std::uint32_t(fx)),
                                         source.types[c], destination.types[c])
                                   : 0.0;
                        FUZZ_CHECK(after[i] == expected, "shift sample " + std::to_string(i));
                    }
}

void Interpolation(Bytes& in, const Shape& s, int kind, Progress& job) {
    Image source, destination;
    if (!source.Make(s, Types(s.channels, kind), true) ||
        !destination.Make(s, Types(s.channels, in.Next() % 4), false))
        return;
    // One pair of levels per channel and plane, stored plane by plane within a channel. Infinities
    // and not-a-number may be among them.
    std::vector<ChannelLevels> levels(s.channels * s.planes);
    for (ChannelLevels& l : levels)
        l = {in.Double(), in.Double()};
    ContrastInterpolation block;
    // The plane is wrapped with the modulo, so whatever plane the kernel asks for finds an entry;
    // the channel is used as it comes. The lambda refers to `levels` and `s`, which outlive the
    // kernel call.
    block.levels = [&](std::int32_t c, std::int32_t p) {
        return levels[std::size_t(c) * s.planes + std::size_t(p) % s.planes];
    };
    block.previewPlane = in.Signed();
    block.previewStack = in.Signed();
    const bool preview = (in.Next() & 1) != 0;
    const std::vector<double> before = destination.All();
    const std::int32_t result = InterpolateContrastBrightness(
        block, job, preview, OperandOf(*destination.image), OperandOf(*source.image));
    CheckUnchanged(before, destination, result, "interpolation");
    if (result != KernelResult::kDone)
        return;
    // Here the samples are checked for their range, not for exact values. A not-a-number sample
    // fails too, as every comparison with it is false.
    std::size_t i = 0;
    for (const double v : destination.All()) {
        // Dividing by the samples per channel recovers the channel: with 1 stack, 2 planes, 3
        // lines and 4 samples, index 24 is the first of channel 1.
        const std::uint32_t c =
            std::uint32_t(i++ / (std::size_t(s.stacks) * s.planes * s.lines * s.samples));
        FUZZ_CHECK(v >= 0 && v <= (destination.types[c] == SampleType::k8Bit ? 255 : 4095),
                   "an entry beyond its range: " + std::to_string(v));
    }
}

void Slices(Bytes& in, const Shape& s, int kind, Progress& job) {
    Image source;
    if (!source.Make(s, Types(s.channels, kind), true))
        return;
    SliceExtraction block;
    block.firstTime = in.Signed();
    block.lastTime = in.Signed();
    block.firstZ = in.Signed();
    block.lastZ = in.Signed();
    block.everyNthTime = in.Signed();
    block.everyNthZ = in.Signed();
    // One byte carries three switches: 5 sets forceCurrentTime and force8Bit.
    const std::uint8_t flags = in.Next();
    block.forceCurrentTime = flags & 1;
    block.forceCurrentZ = flags & 2;
    block.force8Bit = flags & 4;
    block.currentTime = in.Signed();
    block.currentZ = in.Signed();
    ImageDimensions result;
    // The sizing call and SliceRangeOf must accept the same blocks, because the loops below rely
    // on `range` describing the image that `result` sized.
    const bool sized =
        GetExtractSlicesDimensions(result, block, source.image->GetDimensions(), false);
    const SliceRange range = SliceRangeOf(block, source.image->GetDimensions());
    FUZZ_CHECK(sized == range.valid, "the size and the range disagree");
    if (!sized)
        return;
    Image destination;
    destination.image = new CImageContainer;
    if (!destination.image->AllocateLike(result))
        return;
    destination.shape = {result.channels, result.stacks, result.planes, result.lines,
                         result.samples};
    // The types come from the sizing result, since the extraction may be asked for another depth
    // than the source has.
    destination.types.assign(result.sampleTypes.begin(),
                             result.sampleTypes.begin() + result.channels);
    FUZZ_CHECK(ExtractSlices(block, job, OperandOf(*destination.image), OperandOf(*source.image)) ==
                   KernelResult::kDone,
               "a sized extraction did not run");
    std::size_t i = 0;
    const std::vector<double> after = destination.All();
    for (std::uint32_t c = 0; c < result.channels; ++c)
        for (std::uint32_t t = 0; t < result.stacks; ++t)
            for (std::uint32_t z = 0; z < result.planes; ++z)
                for (std::uint32_t y = 0; y < result.lines; ++y)
                    for (std::uint32_t x = 0; x < result.samples; ++x, ++i) {
                        // Maps a destination plane back to its source: with firstPlane 1 and
                        // planeStep 2, planes 0 and 1 come from 1 and 3. A negative position would
                        // turn into a huge unsigned one and fail the next check.
                        const auto ft = std::uint32_t(range.firstStack + t * range.stackStep);
                        const auto fz = std::uint32_t(range.firstPlane + z * range.planeStep);
                        FUZZ_CHECK(ft < s.stacks && fz < s.planes, "a plane outside the source");
                        const double expected = Converted(source.At(c, ft, fz, y, x),
                                                          source.types[c], destination.types[c]);
                        FUZZ_CHECK(after[i] == expected, "slice sample " + std::to_string(i));
                    }
}

void Region(Bytes& in, const Shape& s, int kind, Progress& job) {
    Image source;
    if (!source.Make(s, Types(s.channels, kind), true))
        return;
    // The remainder keeps its sign, so left lies in -79..79 and top in -29..29. The extents added
    // next may be zero or negative, which produces empty and reversed rectangles as well.
    const std::int32_t left = in.Signed() % 80, top = in.Signed() % 30;
    const std::int32_t right = left + in.Signed() % 80, bottom = top + in.Signed() % 30;
    // The length is chosen independently of the rectangle, 0 to 1020 bytes in steps of four, so
    // masks too short for their rectangle occur.
    std::vector<std::uint8_t> bits(in.Next() * 4u);
    for (std::uint8_t& b : bits)
        b = in.Next();
    const MaskedRegion mask{left, top, right, bottom, bits};
    ImageDimensions result;
    if (!GetExtractRegionDimensions(result, mask, source.image->GetDimensions()))
        return;
    Image destination;
    destination.image = new CImageContainer;
    if (!destination.image->AllocateLike(result))
        return;
    destination.types = source.types;
    const std::vector<double> before = destination.All();
    const std::int32_t done =
        ExtractRegion(mask, job, OperandOf(*destination.image), OperandOf(*source.image));
    CheckUnchanged(before, destination, done, "region");
    // The extraction must run exactly when the mask covers all rows. This has to be settled before
    // the loops, because it keeps their reads of `bits` inside the vector.
    const std::int64_t rowBytes = MaskedRegionRowBytes(right - left);
    FUZZ_CHECK((done == KernelResult::kDone) ==
                   (std::int64_t(bits.size()) >= rowBytes * (bottom - top)),
               "the mask's length decides");
    if (done != KernelResult::kDone)
        return;
    std::size_t i = 0;
    const std::vector<double> after = destination.All();
    for (std::uint32_t c = 0; c < result.channels; ++c)
        for (std::uint32_t t = 0; t < result.stacks; ++t)
            for (std::uint32_t z = 0; z < result.planes; ++z)
                for (std::uint32_t y = 0; y < result.lines; ++y)
                    for (std::uint32_t x = 0; x < result.samples; ++x, ++i) {
                        // Bits count from the least significant one: x = 10 is bit 2 of byte 1 in
                        // its row. A set bit takes the source sample at the rectangle's offset, a
                        // clear one gives 0.
                        const bool set = (bits[std::size_t(y * rowBytes + x / 8)] >> (x % 8)) & 1;
                        const double expected = set ? source.At(c, t, z, std::uint32_t(top) + y,
                                                                std::uint32_t(left) + x)
                                                    : 0.0;
                        FUZZ_CHECK(after[i] == expected, "region sample " + std::to_string(i));
                    }
}

void Clip(Bytes& in, const Shape& s) {
    const MaskRect rect{in.Signed(), in.Signed(), in.Signed(), in.Signed()};
    std::vector<std::uint8_t> bits(in.Next() * 4u);
    for (std::uint8_t& b : bits)
        b = in.Next();
    RegionExtractParameters out;
    if (!ClipRegionMask(out, bits, rect, s.samples, s.lines)) {
        FUZZ_CHECK(out.IsEmpty(), "a refused clip keeps bits");
        return;
    }
    MaskRect r;
    out.GetRect(r);
    FUZZ_CHECK(r.left >= 0 && r.top >= 0 && r.right <= std::int32_t(s.samples) &&
                   r.bottom <= std::int32_t(s.lines) && r.left < r.right && r.top < r.bottom,
               "a clipped rectangle outside the image");
    // The drawn and the clipped rectangle have different widths, so each mask needs its own row
    // length.
    const std::int64_t fromRow = RegionExtractParameters::RowBytes(rect.right - rect.left);
    const std::int64_t toRow = RegionExtractParameters::RowBytes(r.right - r.left);
    for (std::int32_t y = r.top; y < r.bottom; ++y)
        for (std::int32_t x = r.left; x < r.right; ++x) {
            // The same image column has a different bit in each mask: with rect.left = -3, r.left
            // = 0 and x = 10, i = 13 is byte 1, bit 5, while j = 10 is byte 1, bit 2.
            const std::int64_t i = x - rect.left, j = x - r.left;
            const bool was = (bits[std::size_t((y - rect.top) * fromRow + i / 8)] >> (i % 8)) & 1;
            const bool is = (out.Bits()[std::size_t((y - r.top) * toRow + j / 8)] >> (j % 8)) & 1;
            FUZZ_CHECK(was == is, "a bit moved in the clip");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in{std::span(data, size)};
    const std::uint8_t op = in.Next();
    // The operation is the whole byte modulo 5, so it overlaps these bits: 11 means interpolation
    // on 12-bit images. Any eight consecutive bytes cover all five remainders, so each operation
    // can meet each kind.
    const int kind = (op >> 3) & 3;
    const Shape shape = ReadShape(in);
    // Created with new and given back through Release rather than deleted. It must outlive the
    // kernel call, so the release comes after the switch.
    auto* job = new Progress;
    switch (op % 5) {
    case 0:
        Shift(in, shape, kind, *job);
        break;
    case 1:
        Interpolation(in, shape, kind, *job);
        break;
    case 2:
        Slices(in, shape, kind, *job);
        break;
    case 3:
        Region(in, shape, kind, *job);
        break;
    default:
        Clip(in, shape);
        break;
    }
    (void)job->Release();
    return 0;
}
