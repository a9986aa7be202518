// The shear-warp renderer's integer compositing: the render's tables, the span routines picked per
// span, and the end conversion.
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>
#include <data-server/graphics/volume/shear_warp_spans.h>

#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <cstring>

namespace ostra {

namespace {

// The count of raw values a channel can hold. Any other sample type gives 0, which Build turns
// into a failure before a table is requested, so the span routines later need to tell only two
// types apart.
int tableLength(std::int32_t sampleType) {
    return sampleType == SampleType::k8Bit ? 256 : sampleType == SampleType::k12Bit ? 4096 : 0;
}

} // namespace

// The pointer lists are emptied together with the arrays whose rows they address, so no row
// pointer outlives its memory. The reciprocal table stays, since its contents depend on the
// channel count alone.
void CShearWarpTables::Free() {
    m_compositingArray.Free();
    m_valueArray.Free();
    m_weightedArray.Free();
    (void)m_compositing.Resize(0);
    (void)m_values.Resize(0);
    (void)m_weighted.Resize(0);
    m_channels = 0;
}

// The old tables go first and m_channels is set last, so after a failure Channels() reads 0 even
// if some arrays were already created. Each row has room for 4096 raw values whatever the sample
// type; an 8-bit channel fills just the first 256.
bool CShearWarpTables::Build(CTransferFunctionList& transfer, const CIntArray& sampleTypes,
                             int channels) {
    Free();
    if (channels < 1)
        return false;
    auto** compositing =
        static_cast<std::uint32_t**>(m_compositingArray.Create(4, 2, channels, 4096));
    if (compositing == nullptr || !m_compositing.SetFrom(compositing, channels))
        return false;
    if (channels == 1) {
        const int n = tableLength(sampleTypes.GetAt(0));
        const std::uint32_t* colours = transfer.GetColourTable(0, 256);
        const std::uint8_t* values = n > 0 ? transfer.GetValueTable(0, n) : nullptr;
        if (colours == nullptr || values == nullptr)
            return false;
        // Two lookups are folded into one: the raw value gives an 8-bit value, and that picks the
        // colour whose top byte goes into the entry. If raw value 100 maps to 40 and colour 40 is
        // 0x80FF0000, entry 100 is built from 40 and 128. The 8-bit index cannot leave the 256
        // colours.
        for (int i = 0; i < n; ++i)
            compositing[0][i] = shear_warp::CompositingEntry(values[i], colours[values[i]] >> 24);
        m_channels = 1;
        return true;
    }
    auto** values = static_cast<std::uint8_t**>(m_valueArray.Create(1, 2, channels, 4096));
    auto** weighted = static_cast<std::int32_t**>(m_weightedArray.Create(4, 2, channels, 4096 * 5));
    if (values == nullptr || !m_values.SetFrom(values, channels) || weighted == nullptr ||
        !m_weighted.SetFrom(weighted, channels))
        return false;
    // Enough entries for a sum of one 8-bit value per channel: with three channels the largest sum
    // is 765, and the table ends at 767.
    const int entries = channels * 256;
    if (m_reciprocal.GetCount() != entries) {
        if (!m_reciprocal.SetSize(entries))
            return false;
        std::int32_t* r = m_reciprocal.GetData();
        // Entry 0 is set by hand because the loop's division cannot start at 0. The other entries
        // are rounded down, so i times its entry never exceeds 65536: entry 3 is 21845, and three
        // times that is 65535.
        r[0] = 65536;
        for (int i = 1; i < entries; ++i)
            r[i] = 65536 / i;
    }
    for (int c = 0; c < channels; ++c) {
        const int n = tableLength(sampleTypes.GetAt(c));
        const std::uint32_t* colours = transfer.GetColourTable(c, 256);
        const std::uint8_t* table = n > 0 ? transfer.GetValueTable(c, n) : nullptr;
        if (colours == nullptr || table == nullptr)
            return false;
        // With several channels the same rows hold plain colours in their first 256 entries
        // instead of the entries per raw value, so SingleTable is meaningful only after a build
        // for one channel.
        std::memcpy(compositing[c], colours, 256 * sizeof(std::uint32_t));
        std::memcpy(values[c], table, static_cast<std::size_t>(n));
        // Each raw value owns five consecutive integers: value 10 starts at index 50, and value
        // 4095 ends at 20479, the last place in the row.
        for (int v = 0; v < n; ++v)
            shear_warp::WeightedEntry(weighted[c] + 5 * v, std::uint32_t(v), table, colours);
    }
    m_channels = channels;
    return true;
}

bool CShearWarpTables::BeginImage(CTransferFunctionList& transfer, const CIntArray& sampleTypes,
                                  int channels, std::uint32_t* image, std::size_t pixels) {
    if (!Build(transfer, sampleTypes, channels))
        return false;
    // One channel starts without the background, which EndImage brings in through EndSingle.
    // Several channels start on top of it, so their end conversion needs no background. The shift
    // binds tighter than the bitwise or, so 128 lands in the top byte.
    const std::uint32_t fresh =
        channels == 1 ? 0x80000000u
                      : shear_warp::PixelOrder(transfer.GetBackgroundColour()) | 128u << 24;
    std::fill(image, image + pixels, fresh);
    return true;
}

bool CShearWarpRendererGeneric::BeginImage(std::uint32_t* image, int W, int H) {
    return m_tables.BeginImage(TransferFunctions(), SampleTypes(),
                               static_cast<int>(GetChannelCount()), image,
                               static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
}

// Converts the pixels in place and then frees the tables, so it may run just once per image: Free
// resets Channels() to 0, and a second call would take the mixed branch whatever the image holds.
// If the colour table cannot be had, the tables stay until the next Build frees them.
bool CShearWarpRendererGeneric::EndImage(std::uint32_t* image, int W, int H) {
    const std::size_t pixels = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    if (m_tables.Channels() == 1) {
        const std::uint32_t* colours = TransferFunctions().GetColourTable(0, 256);
        if (colours == nullptr)
            return false;
        const std::uint32_t background =
            shear_warp::PixelOrder(TransferFunctions().GetBackgroundColour());
        for (std::size_t i = 0; i < pixels; ++i)
            image[i] = shear_warp::EndSingle(image[i], colours, background);
    } else {
        for (std::size_t i = 0; i < pixels; ++i)
            image[i] = shear_warp::EndMixed(image[i]);
    }
    m_tables.Free();
    (void)m_scratch.Resize(0);
    return true;
}

// The buffer grows to the longest span met and is reused until EndImage empties it. It is not
// cleared between spans, and a later call that grows it may invalidate the pointer returned
// earlier.
std::int32_t* CShearWarpRendererGeneric::Scratch(int pixels) {
    const int values = 5 * pixels;
    if (m_scratch.GetCount() < values && !m_scratch.Resize(values))
        return nullptr;
    return m_scratch.GetData();
}

namespace {

// The cast comes before the addition, so the offset counts samples and not bytes: an offset of 10
// moves 10 bytes in an 8-bit line and 20 in a 12-bit one.
template <class T0, class T1>
void twoChannels(std::uint32_t* pixels, int n, const std::byte* const* first,
                 const std::byte* const* second, std::int64_t offset,
                 const shear_warp::SpanWeights& w, const CShearWarpTables& tables) {
    shear_warp::TwoChannelSpan(pixels, n, reinterpret_cast<const T0*>(first[0]) + offset,
                               reinterpret_cast<const T0*>(second[0]) + offset,
                               reinterpret_cast<const T1*>(first[1]) + offset,
                               reinterpret_cast<const T1*>(second[1]) + offset, w,
                               tables.WeightedTable(0), tables.WeightedTable(1),
                               tables.Reciprocal());
}

} // namespace

// The sample types are settled once per span, which keeps the choice out of the pixel loop.
// Whatever is not 12-bit is read as 8-bit, which holds because Build has refused other types.
bool CShearWarpRendererGeneric::compositeTwo(std::uint32_t* pixels, int n,
                                             const std::byte* const* first,
                                             const std::byte* const* second, std::int64_t offset,
                                             const shear_warp::SpanWeights& w) {
    const bool wide0 = SampleTypeOf(0) == SampleType::k12Bit;
    const bool wide1 = SampleTypeOf(1) == SampleType::k12Bit;
    if (!wide0 && !wide1)
        twoChannels<std::uint8_t, std::uint8_t>(pixels, n, first, second, offset, w, m_tables);
    else if (!wide0)
        twoChannels<std::uint8_t, std::uint16_t>(pixels, n, first, second, offset, w, m_tables);
    else if (!wide1)
        twoChannels<std::uint16_t, std::uint8_t>(pixels, n, first, second, offset, w, m_tables);
    else
        twoChannels<std::uint16_t, std::uint16_t>(pixels, n, first, second, offset, w, m_tables);
    return true;
}

// Needs the tables from BeginImage. Each pixel blends four samples, two neighbours from each line,
// so m voxels give m - 1 pixels: 32 voxels make 31.
bool CShearWarpRendererGeneric::CompositeSpan(std::uint32_t* image, int W, int x0, int x1, int y0,
                                              int y1, int z0, int z1,
                                              const std::byte* const* firstLines,
                                              const std::byte* const* secondLines,
                                              std::int64_t offset, int m) {
    if (m < 2)
        return true;
    const int n = m - 1;
    const int channels = m_tables.Channels();
    std::int32_t* scratch = channels > 1 ? Scratch(n) : nullptr;
    if (channels > 1 && scratch == nullptr)
        return false;
    SpanPlacement at;
    // A span that would leave the image is skipped and still counts as success, since false from
    // this slot makes the whole render fail.
    if (!PlaceSpanInImage(W, x0, x1, y0, y1, z0, z1, m, at))
        return true;
    const shear_warp::SpanWeights w{at.w00, at.w01, at.w10, at.w11};
    // The row is widened before the multiplication so that the product is not limited to int. Row
    // 3 and column 7 in an image 100 wide give pixel 307.
    std::uint32_t* pixels = image + static_cast<std::ptrdiff_t>(at.row) * W + at.column;
    if (channels == 1) {
        if (SampleTypeOf(0) == SampleType::k8Bit)
            shear_warp::CompositeSingleSpan(
                pixels, reinterpret_cast<const std::uint8_t*>(firstLines[0]) + offset,
                reinterpret_cast<const std::uint8_t*>(secondLines[0]) + offset, w, n,
                m_tables.SingleTable());
        else
            shear_warp::CompositeSingleSpan(
                pixels, reinterpret_cast<const std::uint16_t*>(firstLines[0]) + offset,
                reinterpret_cast<const std::uint16_t*>(secondLines[0]) + offset, w, n,
                m_tables.SingleTable());
        return true;
    }
    const shear_warp::SpanScratch sums{scratch, n};
    if (channels == 2)
        return compositeTwo(pixels, n, firstLines, secondLines, offset, w);
    // Channel 0 stores its share, the middle channels add theirs, the last adds its own and
    // merges every pixel.
    const int last = channels - 1;
    // Channel 0 must store rather than add, because the scratch still holds the sums of an earlier
    // span. With four channels, 0 stores, 1 and 2 add, and 3 is left for the merge below.
    for (int c = 0; c < last; ++c) {
        const std::int32_t* weighted = m_tables.WeightedTable(c);
        if (SampleTypeOf(c) == SampleType::k8Bit) {
            const auto* f = reinterpret_cast<const std::uint8_t*>(firstLines[c]) + offset;
            const auto* g = reinterpret_cast<const std::uint8_t*>(secondLines[c]) + offset;
            c == 0
                ? shear_warp::AccumulateChannelSpan<std::uint8_t, true>(sums, f, g, w, weighted)
                : shear_warp::AccumulateChannelSpan<std::uint8_t, false>(sums, f, g, w, weighted);
        } else {
            const auto* f = reinterpret_cast<const std::uint16_t*>(firstLines[c]) + offset;
            const auto* g = reinterpret_cast<const std::uint16_t*>(secondLines[c]) + offset;
            c == 0
                ? shear_warp::AccumulateChannelSpan<std::uint16_t, true>(sums, f, g, w, weighted)
                : shear_warp::AccumulateChannelSpan<std::uint16_t, false>(sums, f, g, w, weighted);
        }
    }
    // The image pixels are first passed on here, once the scratch holds the shares of all the
    // earlier channels; the reciprocal table is needed only at this step.
    const std::int32_t* weighted = m_tables.WeightedTable(last);
    const std::int32_t* reciprocal = m_tables.Reciprocal();
    if (SampleTypeOf(last) == SampleType::k8Bit)
        shear_warp::AccumulateLastAndMerge(
            pixels, sums, reinterpret_cast<const std::uint8_t*>(firstLines[last]) + offset,
            reinterpret_cast<const std::uint8_t*>(secondLines[last]) + offset, w, weighted,
            reciprocal);
    else
        shear_warp::AccumulateLastAndMerge(
            pixels, sums, reinterpret_cast<const std::uint16_t*>(firstLines[last]) + offset,
            reinterpret_cast<const std::uint16_t*>(secondLines[last]) + offset, w, weighted,
            reciprocal);
    return true;
}

} // namespace ostra
