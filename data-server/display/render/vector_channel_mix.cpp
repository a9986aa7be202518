// The one-pass mix of 8-bit channels, compiled once per target by Highway and chosen at run
// time. A row is mixed in blocks: each channel's planes are added into the block's blue, green
// and red sums (a plane that many channels or colours share is worked out once, a constant one
// not at all), then the sums are interleaved into pixels with one store per register.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "data-server/display/render/vector_channel_mix.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include <data-server/display/render/colour_mix_kernels.h>
#include <data-server/display/render/vector_byte_lookup_p.h>
#include <data-server/display/render/vector_row_kernels_p.h>

#include <algorithm>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

std::int64_t ChannelMixTargetVector() {
    return HWY_TARGET;
}

#if HWY_TARGET != HWY_SCALAR

// Pixels per block: a multiple of every target's lanes, small enough that the sums, the means
// and the samples of the block's channels stay in the first-level cache.
constexpr std::int64_t kBlock = 1024;

// How one plane's values come from a register of samples.
enum class ValueForm {
    kSample, // the sample itself (a ramp to 255)
    kRamp,   // (x * top) / 255, computed
    kTable,  // looked up
};

// Adds one plane's values for the samples x[0 .. k) into each of `Count` sums, with
// saturation; with Start the sums are started instead, from `start`.
template <ValueForm Form, int Count, bool Start, class D>
HWY_INLINE void addPlane(D d8, const std::uint8_t* x, std::int64_t k, const std::uint8_t* plane,
                         std::uint8_t top, std::uint8_t* const* sums, const std::uint8_t* start) {
    const auto factor = rampFactor(hn::Repartition<std::uint16_t, D>(), top);
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    hn::Vec<D> from[3];
    for (int s = 0; s < Count; ++s)
        from[s] = hn::Set(d8, start[s]);
    for (std::int64_t j = 0; j < k; j += n) {
        const auto samples = hn::LoadU(d8, x + j);
        hn::Vec<D> v;
        if constexpr (Form == ValueForm::kSample)
            v = samples;
        else if constexpr (Form == ValueForm::kRamp)
            v = rampValues(d8, factor, samples);
        else
            v = ByteLookup<D>(d8, samples).Of(plane);
#pragma GCC unroll 3
        for (int s = 0; s < Count; ++s)
            hn::Store(hn::SaturatedAdd(Start ? from[s] : hn::Load(d8, sums[s] + j), v), d8,
                      sums[s] + j);
    }
}

template <ValueForm Form, bool Start, class D>
HWY_INLINE void addPlaneTo(D d8, const std::uint8_t* x, std::int64_t k, const std::uint8_t* plane,
                           std::uint8_t top, std::uint8_t* const* sums, const std::uint8_t* start,
                           int count) {
    if (count == 1)
        addPlane<Form, 1, Start>(d8, x, k, plane, top, sums, start);
    else if (count == 2)
        addPlane<Form, 2, Start>(d8, x, k, plane, top, sums, start);
    else
        addPlane<Form, 3, Start>(d8, x, k, plane, top, sums, start);
}

// The blue, green and red sums of a block of pixels and the fourth byte of its first
// channel. A sum that no varying plane reaches holds the sum of the constant planes and is
// never written; the first varying plane to reach a sum starts it from that constant.
template <class D>
class MixBlock {
public:
    MixBlock(D d8, const ByteChannelRow* channels, std::size_t channelCount, std::int32_t bpp)
        : m_d8(d8), m_bpp(bpp) {
        unsigned constant[3] = {0, 0, 0};
        for (std::size_t c = 0; c < channelCount; ++c)
            for (int p = 0; p < 3; ++p)
                if (channels[c].planes->form[p] == PlaneForm::kConstant)
                    constant[p] += channels[c].planes->value[p];
        for (int p = 0; p < 3; ++p)
            m_start[p] = static_cast<std::uint8_t>(std::min(constant[p], 255u));
        const ColourTablePlanes& first = *channels[0].planes;
        m_start[3] = first.value[3];
        m_fourthVaries = bpp == 4 && first.form[3] != PlaneForm::kConstant;
    }

    // A new block: every sum holds its constant again.
    void Begin() { m_written = 0; }

    // Plane p of a channel's table for the block's samples x, into the sums named by bits
    // 0..3 of `targets`.
    void Add(const ColourTablePlanes& table, int p, unsigned targets, const std::uint8_t* x,
             std::int64_t k) {
        const unsigned starting = targets & ~m_written;
        if (starting != 0)
            add<true>(table, p, starting, x, k);
        if ((targets & m_written) != 0)
            add<false>(table, p, targets & m_written, x, k);
        m_written |= targets;
    }

    bool FourthVaries() const { return m_fourthVaries; }
    std::uint8_t* Means() { return m_means; }

    // Pixels [0, k) of the destination from the sums, through the palette; a mirrored row
    // reads them from the end.
    void Store(std::int64_t k, bool reversed, const ColourTablePlanes* palette,
               std::uint8_t* destination) {
        if (palette != nullptr)
            store<true>(k, reversed, *palette, destination);
        else
            store<false>(k, reversed, ColourTablePlanes{}, destination);
    }

private:
    template <bool Palette>
    HWY_INLINE void store(std::int64_t k, bool reversed, const ColourTablePlanes& palette,
                          std::uint8_t* to) const {
        const auto n = static_cast<std::int64_t>(hn::Lanes(m_d8));
        for (std::int64_t j = 0; j < k; j += n) {
            const std::int64_t at = reversed ? k - j - n : j;
            std::uint8_t* out = to + m_bpp * j;
            if (m_bpp == 4)
                hn::StoreInterleaved4(sumOf<Palette>(0, at, reversed, palette),
                                      sumOf<Palette>(1, at, reversed, palette),
                                      sumOf<Palette>(2, at, reversed, palette),
                                      sumOf<false>(3, at, reversed, palette), m_d8, out);
            else
                hn::StoreInterleaved3(sumOf<Palette>(0, at, reversed, palette),
                                      sumOf<Palette>(1, at, reversed, palette),
                                      sumOf<Palette>(2, at, reversed, palette), m_d8, out);
        }
    }

    // Sum p of the pixels at..at + lanes - 1 in output order, through its palette column.
    template <bool Palette>
    HWY_INLINE hn::Vec<D> sumOf(int p, std::int64_t at, bool reversed,
                                const ColourTablePlanes& palette) const {
        if (((m_written >> p) & 1u) == 0)
            return hn::Set(m_d8, Palette ? palette.plane[p][m_start[p]] : m_start[p]);
        auto v = hn::Load(m_d8, m_sum[p] + at);
        if (reversed)
            v = reverseBytes(m_d8, v);
        if constexpr (Palette)
            v = ByteLookup<D>(m_d8, v).Of(palette.plane[p]);
        return v;
    }

    template <bool Start>
    void add(const ColourTablePlanes& table, int p, unsigned targets, const std::uint8_t* x,
             std::int64_t k) {
        std::uint8_t* sums[3];
        std::uint8_t start[3];
        int count = 0;
        for (int q = 0; q < 4; ++q)
            if ((targets >> q) & 1u) {
                sums[count] = m_sum[q];
                // The fourth byte is the first channel's entry alone.
                start[count++] = q == 3 ? 0 : m_start[q];
            }
        const std::uint8_t top = table.value[p];
        const std::uint8_t* plane = table.plane[p];
        // A byte permute looks up a register in three instructions, fewer than a ramp takes.
        const bool lookedUp = table.form[p] == PlaneForm::kTable || HWY_TARGET == HWY_AVX3_DL;
        if (table.form[p] == PlaneForm::kRamp && top == 255)
            addPlaneTo<ValueForm::kSample, Start>(m_d8, x, k, plane, top, sums, start, count);
        else if (lookedUp)
            addPlaneTo<ValueForm::kTable, Start>(m_d8, x, k, plane, top, sums, start, count);
        else
            addPlaneTo<ValueForm::kRamp, Start>(m_d8, x, k, plane, top, sums, start, count);
    }

    D m_d8;
    std::int32_t m_bpp;
    std::uint8_t m_start[4] = {};
    bool m_fourthVaries = false;
    unsigned m_written = 0; // bits 0..3: the sums that a varying plane has reached
    alignas(64) std::uint8_t m_sum[4][kBlock];
    alignas(64) std::uint8_t m_means[kBlock]; // half size: one channel's 2 x 2 means
};

// Asks for the samples of the block of k pixels from `first` on (which may lie outside the
// row: a prefetch never faults), so that their reads overlap the mixing of this block.
HWY_INLINE void prefetchNextBlock(const ByteChannelRow& row, bool half, std::int64_t first,
                                  std::int64_t k) {
    const std::int64_t scale = half ? 2 : 1;
    for (const std::uint8_t* samples : {row.samples, half ? row.secondSamples : nullptr}) {
        if (samples == nullptr)
            continue;
        const std::uintptr_t at =
            reinterpret_cast<std::uintptr_t>(samples) + static_cast<std::uintptr_t>(scale * first);
        for (std::int64_t j = 0; j < scale * k; j += 64)
            __builtin_prefetch(reinterpret_cast<const void*>(at + static_cast<std::uintptr_t>(j)));
    }
}

#endif // HWY_TARGET != HWY_SCALAR

void MixByteChannelsVector(const ByteMixShape& shape, std::uint8_t* destination,
                           const ByteChannelRow* channels, std::size_t channelCount,
                           std::int64_t count) {
    if (channelCount == 0)
        return;
    const bool reversed = shape.reversed;
    const std::int32_t bpp = shape.bytesPerPixel;
    std::int64_t i = 0;
#if HWY_TARGET != HWY_SCALAR // one lane gains nothing over the plain loop
    const hn::ScalableTag<std::uint8_t> d8;
    const auto n = static_cast<std::int64_t>(hn::Lanes(d8));
    const std::int64_t vectorPixels = count - count % n;
    MixBlock block(d8, channels, channelCount, bpp);
    StreamedRow<decltype(d8), 4 * kBlock> streamed(d8, destination);
    for (std::int64_t k = 0; i < vectorPixels; i += k) {
        k = std::min(kBlock, vectorPixels - i);
        const std::int64_t source = reversed ? count - i - k : i;
        block.Begin();
        for (std::size_t c = 0; c < channelCount; ++c)
            prefetchNextBlock(channels[c], shape.half, reversed ? source - k : source + k, k);
        for (std::size_t c = 0; c < channelCount; ++c) {
            const ByteChannelRow& row = channels[c];
            const ColourTablePlanes& table = *row.planes;
            const std::uint8_t* x = row.samples + source;
            if (shape.half) {
                for (std::int64_t j = 0; j < k; j += n)
                    hn::Store(blockMeans(d8, row.samples, row.secondSamples, source + j), d8,
                              block.Means() + j);
                x = block.Means();
            }
            for (int p = 0; p < 3; ++p)
                if (table.sameAs[p] != 0)
                    block.Add(table, p, table.sameAs[p], x, k);
            if (c == 0 && block.FourthVaries())
                block.Add(table, 3, 8u, x, k);
        }
        if (shape.stream) {
            block.Store(k, reversed, shape.palette, streamed.Room());
            streamed.Commit(bpp * k);
        } else {
            block.Store(k, reversed, shape.palette, destination + bpp * i);
        }
    }
    if (shape.stream)
        streamed.Finish();
#endif
    const std::int64_t skip = reversed ? 0 : (shape.half ? 2 : 1) * i;
    for (std::size_t c = 0; c < channelCount; ++c) {
        const ByteChannelRow& row = channels[c];
        scalar::MixColours({c > 0, 1, bpp, shape.half, reversed}, destination + bpp * i,
                           row.samples + skip,
                           row.secondSamples == nullptr ? nullptr : row.secondSamples + skip,
                           row.table, count - i);
    }
    if (shape.palette != nullptr)
        for (std::int64_t p = i; p < count; ++p)
            for (int c = 0; c < 3; ++c)
                destination[bpp * p + c] = shape.palette->plane[c][destination[bpp * p + c]];
}

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ostra {

HWY_EXPORT(ChannelMixTargetVector);
HWY_EXPORT(MixByteChannelsVector);

namespace vector {

std::int64_t ChannelMixTargets() {
    return HWY_TARGETS;
}

std::int64_t ChannelMixTarget() {
    return HWY_DYNAMIC_DISPATCH(ChannelMixTargetVector)();
}

void MixByteChannels(const ByteMixShape& shape, std::uint8_t* destination,
                     const ByteChannelRow* channels, std::size_t channelCount, std::int64_t count) {
    HWY_DYNAMIC_DISPATCH(MixByteChannelsVector)(shape, destination, channels, channelCount, count);
}

} // namespace vector
} // namespace ostra
#endif
