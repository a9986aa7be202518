// The shear-warp renderer's vector variant: the generic tables and arithmetic in vector lanes.
#include <data-server/graphics/volume/shear_warp_renderer_mmx.h>
#include <data-server/graphics/volume/shear_warp_vector.h>

#include <data-server/recording/image_dimensions.h>

#include <algorithm>

namespace ostra {

namespace {
// The transposers step through a fixed 32 columns from d, so this number must agree with the loops
// there. loadStripe tests it before handing them a line, since they do no range check of their
// own.
constexpr int kStripeColumns = 32;
} // namespace

// Prepares everything CompositeSpan reads, so it must succeed before the first span. One channel
// needs just the tables object; several channels also get their value tables widened and their
// fused flags set.
bool CShearWarpRendererMmx::BeginImage(std::uint32_t* image, int W, int H) {
    const int channels = static_cast<int>(GetChannelCount());
    const std::size_t pixels = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    if (!m_tables.BeginImage(TransferFunctions(), SampleTypes(), channels, image, pixels) ||
        !m_fused.SetSize(channels))
        return false;
    if (channels > 1) {
        // The value tables hold bytes, while the vector gathers fetch 32-bit elements, so each
        // channel gets a row of int32 copies.
        auto** values = static_cast<std::int32_t**>(m_valueArray.Create(4, 2, channels, 4096));
        if (values == nullptr)
            return false;
        for (int c = 0; c < channels; ++c) {
            const bool narrow = SampleTypeOf(c) == SampleType::k8Bit;
            // An 8-bit channel fills just the first 256 entries of its row of 4096, which covers
            // the samples 0 .. 255 that can index it.
            const int n = narrow ? 256 : 4096;
            const std::uint8_t* table = m_tables.ValueTable(c);
            // Starts false for a 12-bit channel, which therefore always goes through its table.
            // For 8 bits a single differing entry, say table[10] = 12, clears it.
            bool identity = narrow;
            for (int v = 0; v < n; ++v) {
                values[c][v] = table[v];
                identity = identity && table[v] == v;
            }
            (void)m_fused.SetAt(c, identity ? 1 : 0);
        }
    }
    return true;
}

// Converts the image in place to its final encoding, so it must run once per image and after the
// last span. A second run would take finished bytes for intermediate ones.
bool CShearWarpRendererMmx::EndImage(std::uint32_t* image, int W, int H) {
    const std::size_t pixels = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    if (m_tables.Channels() == 1) {
        const std::uint32_t* colours = TransferFunctions().GetColourTable(0, 256);
        if (colours == nullptr)
            return false;
        shear_warp::EndSingleVector(
            image, pixels, colours,
            shear_warp::PixelOrder(TransferFunctions().GetBackgroundColour()));
    } else {
        shear_warp::EndMixedVector(image, pixels);
    }
    // Comes after the conversion, because the channel count that chose the branch is read from
    // these tables. Spans need a new BeginImage from here on.
    m_tables.Free();
    m_valueArray.Free();
    (void)m_accumulators.Resize(0);
    return true;
}

// Null tells the kernels to use the sample itself as the intensity. Any other pointer is a row of
// m_valueArray, which EndImage frees.
const std::int32_t* CShearWarpRendererMmx::valuesOf(int channel) const {
    return IsFused(channel) ? nullptr : static_cast<std::int32_t**>(m_valueArray.GetTop())[channel];
}

// Lays one span of each channel over a row of the image. A span with nothing to draw returns true;
// false means that the accumulators could not grow.
bool CShearWarpRendererMmx::CompositeSpan(std::uint32_t* image, int W, int x0, int x1, int y0,
                                          int y1, int z0, int z1,
                                          const std::byte* const* firstLines,
                                          const std::byte* const* secondLines, std::int64_t offset,
                                          int m) {
    // A pixel blends sample j with j + 1, so m samples give m - 1 pixels and fewer than two give
    // none.
    if (m < 2)
        return true;
    const int n = m - 1;
    const int channels = m_tables.Channels();
    // The buffer grows and is kept between spans: m = 101 needs 5 * 100 values, and a later
    // shorter span reuses them. It is settled before any pixel changes.
    if (channels > 2 && m_accumulators.GetCount() < 5 * n && !m_accumulators.Resize(5 * n))
        return false;
    SpanPlacement at;
    if (!PlaceSpanInImage(W, x0, x1, y0, y1, z0, z1, m, at))
        return true;
    const shear_warp::SpanWeights w{at.w00, at.w01, at.w10, at.w11};
    // The product is formed in ptrdiff_t so that a large row times W does not overflow int.
    std::uint32_t* pixels = image + static_cast<std::ptrdiff_t>(at.row) * W + at.column;
    // The third argument is there for its type alone. As offset is added after the cast, it counts
    // samples, not bytes.
    const auto lines = [&](int c, const std::byte* const* set, auto sample) {
        using T = decltype(sample);
        return reinterpret_cast<const T*>(set[c]) + offset;
    };
    const auto wide = [&](int c) { return SampleTypeOf(c) == SampleType::k12Bit; };
    if (channels == 1) {
        if (wide(0))
            shear_warp::SingleSpanVector(pixels, n, lines(0, firstLines, std::uint16_t{}),
                                         lines(0, secondLines, std::uint16_t{}), w,
                                         m_tables.SingleTable());
        else
            shear_warp::SingleSpanVector(pixels, n, lines(0, firstLines, std::uint8_t{}),
                                         lines(0, secondLines, std::uint8_t{}), w,
                                         m_tables.SingleTable());
        return true;
    }
    // The two-channel kernel takes untyped pointers, so the sample offset is scaled to bytes here:
    // offset 10 is 20 bytes in a 12-bit channel.
    const std::size_t bytes0 = wide(0) ? 2 : 1, bytes1 = wide(1) ? 2 : 1;
    if (channels == 2) {
        shear_warp::TwoChannelSpanVector(
            pixels, n, firstLines[0] + offset * std::int64_t(bytes0),
            secondLines[0] + offset * std::int64_t(bytes0), valuesOf(0), m_tables.ColourTable(0),
            wide(0), firstLines[1] + offset * std::int64_t(bytes1),
            secondLines[1] + offset * std::int64_t(bytes1), valuesOf(1), m_tables.ColourTable(1),
            wide(1), w, m_tables.Reciprocal());
        return true;
    }
    // The planes are spaced by this span's n, not by the size of the buffer, so sums mean nothing
    // to a span of another length.
    const shear_warp::SpanScratch sums{m_accumulators.GetData(), n};
    // At least three channels arrive here, so the first is never also the last. Channel 0
    // overwrites the sums, the middle ones add, and the last adds its share while merging into the
    // pixels; this order must hold.
    for (int c = 0; c < channels; ++c) {
        const bool last = c == channels - 1;
        if (wide(c)) {
            const shear_warp::ChannelLines<std::uint16_t> channel{
                lines(c, firstLines, std::uint16_t{}), lines(c, secondLines, std::uint16_t{}),
                valuesOf(c), m_tables.ColourTable(c)};
            last ? shear_warp::LastSpanVector(pixels, sums, channel, w, m_tables.Reciprocal())
                 : shear_warp::AccumulateSpanVector(sums, c == 0, channel, w);
        } else {
            const shear_warp::ChannelLines<std::uint8_t> channel{
                lines(c, firstLines, std::uint8_t{}), lines(c, secondLines, std::uint8_t{}),
                valuesOf(c), m_tables.ColourTable(c)};
            last ? shear_warp::LastSpanVector(pixels, sums, channel, w, m_tables.Reciprocal())
                 : shear_warp::AccumulateSpanVector(sums, c == 0, channel, w);
        }
    }
    return true;
}

// Both widths share this path. The fallback names the base class in its calls, because a plain
// virtual call would come straight back here and recurse.
template <class T>
bool CShearWarpRendererMmx::loadStripe(void* buffer, CPlaneLineAccess& access, int d, int plane,
                                       int stack, int channel) {
    const int X = static_cast<int>(GetSamplesX());
    // A stripe that reaches the lines' end is loaded as the base loads it.
    if (d < 0 || d + kStripeColumns > X)
        return sizeof(T) == 1
                   ? CShearWarpRenderer::LoadStripe8(buffer, access, d, plane, stack, channel)
                   : CShearWarpRenderer::LoadStripe16(buffer, access, d, plane, stack, channel);
    const TableWord* lines = access.GetPlaneLines(channel, stack, plane, false);
    if (lines == nullptr) {
        access.Release();
        return false;
    }
    const int Y = static_cast<int>(GetLinesY());
    if constexpr (sizeof(T) == 1)
        shear_warp::TransposeStripe8(static_cast<std::uint8_t*>(buffer), lines, d, Y,
                                     PaddedLines());
    else
        shear_warp::TransposeStripe16(static_cast<std::uint16_t*>(buffer), lines, d, Y,
                                      PaddedLines());
    // Released after the copy, since the transposer reads through the lines that the access handed
    // out.
    access.Release();
    return true;
}

bool CShearWarpRendererMmx::LoadStripe8(void* buffer, CPlaneLineAccess& access, int d, int plane,
                                        int stack, int channel) {
    return loadStripe<std::uint8_t>(buffer, access, d, plane, stack, channel);
}

bool CShearWarpRendererMmx::LoadStripe16(void* buffer, CPlaneLineAccess& access, int d, int plane,
                                         int stack, int channel) {
    return loadStripe<std::uint16_t>(buffer, access, d, plane, stack, channel);
}

} // namespace ostra
