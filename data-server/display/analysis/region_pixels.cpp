/*
 * Moves samples between an image plane and per-channel buffers for the pixels that a region bit
 * mask selects. Both directions start in OpenRegion, which locks the container and has CheckRegion
 * turn the format and rectangle into a RegionPlane, the geometry that the later steps share.
 * LockChannels then locks the lines under the clipped rectangle, and ForEachRegionPixel visits the
 * selected pixels. The image is addressed by plane coordinates, while bits and buffers are
 * addressed relative to the unclipped rectangle, so the two must not be mixed. Samples change only
 * after the checks and line locks have succeeded.
 */
#include <data-server/display/analysis/region_pixels.h>

#include <data-server/display/analysis/container_unlock.h>
#include <data-server/display/analysis/image_box.h>
#include <data-server/display/analysis/plane_sample_lines.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <new>
#include <optional>

namespace ostra {

namespace {

// The display kinds that show the image itself, without analysis layers.
constexpr std::int32_t kImageKind = 0;
constexpr std::int32_t kImageKindWithOverlay = 0x40;
// Drops the upper four bits of a stored word before it is narrowed, so the shifted result fits a
// byte: 0xFFFF becomes 0x0FFF and then 0xFF.
constexpr std::uint16_t kTwelveBits = 0x0FFF;

// The plane a region lies in, and the part of the region's rectangle inside it.
struct RegionPlane {
    std::int32_t planeMode = 0;
    PlaneIndices fixed;
    // Half-open and clipped to the plane; it may be empty, but CheckRegion never leaves right
    // below left or bottom below top.
    PlaneArea inside;
    // Width, height and stride describe the whole rectangle, including parts beside the plane,
    // because the mask bits and the buffers are laid out for all of it.
    std::int64_t width = 0;  // of the rectangle
    std::int64_t height = 0; // of the rectangle
    std::int64_t stride = 0; // bytes per bit row
};

// The checks that copy and paste share, with the container locked: 0 when the region can be
// used, else the error word to report.
ErrorCodeWord CheckRegion(RegionPlane& out, const CDisplayFormat& format, const ImageDimensions& d,
                          std::span<const std::uint8_t> bits, const RoiRect& rect) {
    // The dimensions are tested first, and the short circuit keeps the format indices from being
    // compared with dimensions that were refused.
    if (!IsValidImageDimensions(&d, false) || !AreFormatIndicesInside(format, d))
        return RenderError::kInvalidPaintParameter;
    const std::int32_t kind = format.GetDisplayKind();
    if (kind != kImageKind && kind != kImageKindWithOverlay)
        return RenderError::kInvalidPaintMode;
    RegionPlane r;
    // Widened before subtracting, since a rectangle from a large negative left to a large positive
    // right would overflow 32 bits.
    r.width = std::int64_t{rect.right} - rect.left;
    r.height = std::int64_t{rect.bottom} - rect.top;
    std::int32_t planeWidth = 0;
    std::int32_t planeHeight = 0;
    r.planeMode = format.GetPlaneMode();
    // Negative sizes are refused here, which the later size products rely on. A width or height of
    // zero is accepted and leads to a region without pixels.
    if (r.width < 0 || r.height < 0 || !RoiBitsCoverRect(bits, rect) ||
        !GetViewExtents(d, r.planeMode, planeWidth, planeHeight))
        return RenderError::kInvalidPaintParameter;
    r.stride = RoiBitStride(r.width);
    r.fixed = PlaneIndicesOf(format);
    // In a plane 4 pixels wide, a rectangle with left -3 and right 5 is clipped to columns 0 to 4,
    // the end excluded.
    r.inside = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, planeWidth),
                std::min(rect.bottom, planeHeight)};
    // A rectangle wholly beside the plane comes out of the clipping reversed: left 20, right 30 in
    // a plane 10 wide gives 20 to 10. It is collapsed to 20 to 20, so it counts as empty rather
    // than as a negative range.
    if (r.inside.left > r.inside.right)
        r.inside.right = r.inside.left;
    if (r.inside.top > r.inside.bottom)
        r.inside.bottom = r.inside.top;
    out = r;
    return 0;
}

// Locks the image and runs the shared checks, reporting what fails; on success `unlock` holds
// the lock until the caller returns.
bool OpenRegion(std::optional<ContainerUnlock>& unlock, ImageTable& table, ImageDimensions& d,
                RegionPlane& plane, const CDisplayFormat* format, CImageContainer* image,
                std::span<const std::uint8_t> bits, const RoiRect& rect, bool quiet) {
    if (format == nullptr || image == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    table = image->LockData(&d);
    // Without a table there is nothing to unlock, so this return comes before the unlock object is
    // created.
    if (table == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    // Created before the region is checked, so that a refused region also gives the lock back when
    // the caller returns.
    unlock.emplace(*image);
    if (const ErrorCodeWord refused = CheckRegion(plane, *format, d, bits, rect))
        return ReportRenderFailure(quiet, refused);
    return true;
}

// Tests the mask bit of plane pixel (x, y), which must lie inside the rectangle because the index
// is not range-checked here; the clipped loops ensure it. With left -3 and x 7 the bit is 10,
// which is bit 2 of the row's byte 1.
bool IsInside(std::span<const std::uint8_t> bits, const RegionPlane& plane, const RoiRect& rect,
              std::int32_t x, std::int32_t y) {
    const std::int64_t bit = std::int64_t{x} - rect.left;
    const std::uint8_t byte =
        bits[static_cast<std::size_t>((std::int64_t{y} - rect.top) * plane.stride + (bit >> 3))];
    return ((byte >> (bit & 7)) & 1) != 0;
}

// Offset of plane pixel (x, y) in a channel buffer, in samples.
std::size_t BufferIndex(const RegionPlane& plane, const RoiRect& rect, std::int32_t x,
                        std::int32_t y) {
    // The row length is the rectangle's full width, not the clipped one. For left 2, top 1 and
    // width 5, pixel (4, 3) is sample 2 * 5 + 2 = 12; the caller multiplies by the sample size.
    return static_cast<std::size_t>((std::int64_t{y} - rect.top) * plane.width +
                                    (std::int64_t{x} - rect.left));
}

// Calls f(x, y) for every pixel of the region inside the plane.
template <class F>
void ForEachRegionPixel(std::span<const std::uint8_t> bits, const RegionPlane& plane,
                        const RoiRect& rect, F f) {
    for (std::int32_t y = plane.inside.top; y < plane.inside.bottom; ++y)
        for (std::int32_t x = plane.inside.left; x < plane.inside.right; ++x)
            if (IsInside(bits, plane, rect, x, y))
                f(x, y);
}

// Locks the lines of the first `channels` channels under the region; false when one could not
// be locked.
bool LockChannels(std::deque<PlaneSampleLines>& lines, ImageTable table, const ImageDimensions& d,
                  std::uint32_t channels, const RegionPlane& plane, bool writable) {
    for (std::uint32_t c = 0; c < channels; ++c) {
        const auto channel = static_cast<std::int32_t>(c);
        // Channels are added in ascending order, so lines[c] belongs to channel c. A deque builds
        // each entry in place and leaves earlier ones where they are as it grows.
        const PlaneSampleLines& locked =
            lines.emplace_back(table, channel, d.GetBytesPerSample(channel), d.samples,
                               plane.planeMode, plane.fixed, plane.inside, writable);
        if (!locked.AllLocked())
            return false;
    }
    return true;
}

// Goes through memcpy because a word may start at an odd address, for instance behind an 8-bit
// channel with an odd number of pixels.
std::uint16_t LoadWord(const std::uint8_t* at) {
    std::uint16_t v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void StoreWord(std::byte* at, std::uint16_t v) {
    std::memcpy(at, &v, sizeof v);
}

// Writes one buffer sample into an image sample, converting between 8 and 12 bits.
void PasteSample(std::byte* to, std::int32_t imageType, const std::uint8_t* from,
                 std::int32_t bufferType) {
    // Narrowing 0x0ABC gives 0xAB, and widening 0xAB gives 0x0AB0. An 8-bit sample therefore
    // survives a trip through 12 bits, while a 12-bit one loses its low four bits on the way
    // through 8. Between two word types the value is stored unmasked.
    const bool imageEight = imageType == SampleType::k8Bit;
    const bool bufferEight = bufferType == SampleType::k8Bit;
    if (imageEight && bufferEight)
        *to = static_cast<std::byte>(*from);
    else if (imageEight)
        *to = static_cast<std::byte>((LoadWord(from) & kTwelveBits) >> 4);
    else if (bufferEight)
        StoreWord(to, static_cast<std::uint16_t>(*from * 16));
    else
        StoreWord(to, LoadWord(from));
}

} // namespace

// The spans point into the block, which must outlive them. The block records no lengths, so the
// types and the rectangle must be those of the copy that filled it. A null block gives an empty
// list, which PasteRegionPixels refuses.
std::vector<std::span<const std::uint8_t>>
RegionPixelBuffers(const RegionPixelBlock& block, std::span<const std::int32_t> sampleTypes,
                   const RoiRect& rect) {
    std::vector<std::span<const std::uint8_t>> buffers;
    if (!block)
        return buffers;
    const std::size_t pixels =
        static_cast<std::size_t>(std::max<std::int64_t>(std::int64_t{rect.right} - rect.left, 0) *
                                 std::max<std::int64_t>(std::int64_t{rect.bottom} - rect.top, 0));
    for (std::size_t c = 0; c < sampleTypes.size(); ++c)
        buffers.emplace_back(block.get()[c],
                             pixels * static_cast<std::size_t>(SampleTypeToBytes(sampleTypes[c])));
    return buffers;
}

// The previous block and types are dropped before anything is checked, so a failing call does not
// preserve them. The channel count is written once the region is open, even if a later step fails.
bool CopyRegionPixels(RegionPixelBlock& block, std::vector<std::int32_t>& sampleTypes,
                      std::int32_t& channelCount, const CDisplayFormat* format,
                      CImageContainer* image, std::span<const std::uint8_t> bits,
                      const RoiRect& rect, bool cut, bool quiet) {
    block.reset();
    sampleTypes.clear();
    // Declared outside the try block, so the line locks made inside it are destroyed before the
    // container is unlocked, on success, early return and exception alike.
    std::optional<ContainerUnlock> unlock;
    ImageTable table = nullptr;
    ImageDimensions d;
    RegionPlane plane;
    if (!OpenRegion(unlock, table, d, plane, format, image, bits, rect, quiet))
        return false;
    channelCount = static_cast<std::int32_t>(d.channels);

    try {
        std::vector<std::int32_t> types(d.channels);
        const auto pixels = static_cast<std::size_t>(plane.width * plane.height);
        std::size_t sampleBytes = 0;
        for (std::uint32_t c = 0; c < d.channels; ++c) {
            types[c] = d.GetSampleType(static_cast<std::int32_t>(c));
            sampleBytes += pixels * static_cast<std::size_t>(SampleTypeToBytes(types[c]));
        }
        const std::size_t tableBytes = d.channels * sizeof(std::uint8_t*);
        // Zeroed memory is what makes samples outside the region 0, since only selected pixels are
        // written. Three 12-bit channels of 10 x 4 pixels take 3 * 80 = 240 bytes behind a table
        // of 24 bytes with 8-byte pointers. calloc returns null instead of throwing, hence the
        // test beside the bad_alloc handler.
        RegionPixelBlock copied(
            static_cast<std::uint8_t**>(std::calloc(1, tableBytes + sampleBytes)));
        if (!copied)
            return ReportRenderFailure(quiet, RenderError::kLowMemory);
        std::uint8_t* buffer = reinterpret_cast<std::uint8_t*>(copied.get()) + tableBytes;
        for (std::uint32_t c = 0; c < d.channels; ++c) {
            // The pointers lead into the same allocation, so moving the block keeps them valid and
            // one free releases everything.
            copied.get()[c] = buffer;
            buffer += pixels * static_cast<std::size_t>(SampleTypeToBytes(types[c]));
        }

        // Every line is locked before the first sample moves, and a cut clears the image only
        // once the whole region is copied: a failure on the way leaves the image as it was.
        std::deque<PlaneSampleLines> lines;
        if (!LockChannels(lines, table, d, d.channels, plane, cut))
            return false;
        for (std::uint32_t c = 0; c < d.channels; ++c) {
            const auto bytes = static_cast<std::size_t>(SampleTypeToBytes(types[c]));
            std::uint8_t* to = copied.get()[c];
            ForEachRegionPixel(bits, plane, rect, [&](std::int32_t x, std::int32_t y) {
                std::memcpy(to + BufferIndex(plane, rect, x, y) * bytes, lines[c].At(x, y), bytes);
            });
        }
        // The same bits and clipping select exactly the samples that were copied above.
        if (cut)
            for (std::uint32_t c = 0; c < d.channels; ++c) {
                const auto bytes = static_cast<std::size_t>(SampleTypeToBytes(types[c]));
                ForEachRegionPixel(bits, plane, rect, [&](std::int32_t x, std::int32_t y) {
                    std::memset(lines[c].At(x, y), 0, bytes);
                });
            }
        // Handed over last and by moves that do not throw, so the caller gets both the block and
        // its types or neither.
        block = std::move(copied);
        sampleTypes = std::move(types);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    return true;
}

bool PasteRegionPixels(std::span<const std::span<const std::uint8_t>> channelBuffers,
                       std::span<const std::int32_t> sampleTypes,
                       std::span<const std::uint8_t> bits, const RoiRect& rect,
                       const CDisplayFormat* format, CImageContainer* image, bool quiet) {
    std::optional<ContainerUnlock> unlock;
    ImageTable table = nullptr;
    ImageDimensions d;
    RegionPlane plane;
    if (!OpenRegion(unlock, table, d, plane, format, image, bits, rect, quiet))
        return false;
    // Extra types are ignored, but each buffer needs its own.
    if (channelBuffers.empty() || sampleTypes.size() < channelBuffers.size())
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    const auto pixels = static_cast<std::uint64_t>(plane.width * plane.height);
    // Buffers beyond the image's channel count are checked too, and each must cover the whole
    // rectangle even where it reaches past the plane.
    for (std::size_t c = 0; c < channelBuffers.size(); ++c) {
        const std::int32_t type = sampleTypes[c];
        if (!IsDrawableSampleType(type) ||
            channelBuffers[c].size() < pixels * static_cast<std::uint64_t>(SampleTypeToBytes(type)))
            return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    }
    // Three buffers pasted into a two-channel image write two channels; one buffer pasted into
    // four leaves the other three unchanged.
    const auto channels =
        static_cast<std::uint32_t>(std::min<std::size_t>(channelBuffers.size(), d.channels));

    try {
        std::deque<PlaneSampleLines> lines;
        if (!LockChannels(lines, table, d, channels, plane, true))
            return false;
        for (std::uint32_t c = 0; c < channels; ++c) {
            const std::int32_t imageType = d.GetSampleType(static_cast<std::int32_t>(c));
            const std::int32_t bufferType = sampleTypes[c];
            // Steps through the buffer by the buffer's sample size, which may differ from the
            // image's.
            const auto bytes = static_cast<std::size_t>(SampleTypeToBytes(bufferType));
            const std::uint8_t* from = channelBuffers[c].data();
            ForEachRegionPixel(bits, plane, rect, [&](std::int32_t x, std::int32_t y) {
                PasteSample(lines[c].At(x, y), imageType,
                            from + BufferIndex(plane, rect, x, y) * bytes, bufferType);
            });
        }
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    return true;
}

} // namespace ostra
