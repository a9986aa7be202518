// Per-target building blocks of the vector row kernels: byte lookups in 256-entry tables, the
// columns of colour tables as planes, ramps computed instead of looked up, reversed registers
// and the means of 2 x 2 blocks. Included once per target by each vector unit (Highway's
// per-target include guard), inside no namespace.
#if defined(OSTRA_VECTOR_BYTE_LOOKUP_P_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef OSTRA_VECTOR_BYTE_LOOKUP_P_H_
#undef OSTRA_VECTOR_BYTE_LOOKUP_P_H_
#else
#define OSTRA_VECTOR_BYTE_LOOKUP_P_H_
#endif

#include <hwy/highway.h>

#include <data-server/display/render/colour_mix_kernels.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace ostra::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR

// The lanes of a byte register in reverse order.
template <class D>
HWY_INLINE hn::Vec<D> reverseBytes(D d8, hn::Vec<D> v) {
#if HWY_TARGET == HWY_AVX3_DL
    (void)d8;
    const __m512i last = _mm512_set_epi64(
        0x0001020304050607, 0x08090A0B0C0D0E0F, 0x1011121314151617, 0x18191A1B1C1D1E1F,
        0x2021222324252627, 0x28292A2B2C2D2E2F, 0x3031323334353637, 0x38393A3B3C3D3E3F);
    return hn::Vec<D>{_mm512_permutexvar_epi8(last, v.raw)}; // one byte permute
#else
    const hn::Repartition<std::uint16_t, D> d16;
    const auto words = hn::Reverse(d16, hn::BitCast(d16, v));
    return hn::BitCast(d8, hn::Or(hn::ShiftLeft<8>(words), hn::ShiftRight<8>(words)));
#endif
}

// Entries of a 256-byte plane (64-byte aligned) for a register of samples. What depends only
// on the samples is worked out once, so that several planes cost one lookup each.
template <class D>
class ByteLookup {
public:
#if HWY_TARGET == HWY_AVX3_DL
    // Two 128-entry two-table byte permutes, the sample's bit 7 choosing between them.
    HWY_INLINE ByteLookup(D /*d8*/, hn::Vec<D> x) : m_x(x), m_upper(_mm512_movepi8_mask(x.raw)) {}

    HWY_INLINE hn::Vec<D> Of(const std::uint8_t* plane) const {
        const __m512i lower = _mm512_permutex2var_epi8(_mm512_load_si512(plane), m_x.raw,
                                                       _mm512_load_si512(plane + 64));
        const __m512i upper = _mm512_permutex2var_epi8(_mm512_load_si512(plane + 128), m_x.raw,
                                                       _mm512_load_si512(plane + 192));
        return hn::Vec<D>{_mm512_mask_blend_epi8(m_upper, lower, upper)};
    }

private:
    hn::Vec<D> m_x;
    __mmask64 m_upper;
#else
    // Sixteen slices of 16 entries, each one in-register byte shuffle. A shuffle gives 0 where
    // its index has bit 7 set, so slice k and slice k + 8 are combined by an OR of two
    // shuffles, one with bit 7 flipped; the eight pairs are narrowed by the sample's bits 4, 5
    // and 6.
    HWY_INLINE ByteLookup(D d8, hn::Vec<D> x)
        : m_d8(d8), m_index(hn::And(x, hn::Set(d8, 0x8F))),
          m_flipped(hn::Xor(m_index, hn::Set(d8, 0x80))) {
        const hn::RebindToSigned<D> di8;
        const hn::Repartition<std::uint16_t, D> d16;
        // The shifts are of 16-bit lanes; what they carry into the next byte lies below its
        // sign bit, which alone chooses.
        const auto wide = hn::BitCast(d16, x);
        m_bit[0] = signOf(di8, hn::BitCast(di8, hn::ShiftLeft<3>(wide)));
        m_bit[1] = signOf(di8, hn::BitCast(di8, hn::ShiftLeft<2>(wide)));
        m_bit[2] = signOf(di8, hn::BitCast(di8, hn::ShiftLeft<1>(wide)));
    }

    HWY_INLINE hn::Vec<D> Of(const std::uint8_t* plane) const {
        return hn::BitCast(m_d8, narrow<0, 8>(plane));
    }

private:
    using VI = hn::Vec<hn::RebindToSigned<D>>;

    // SSSE3 blends by every bit of the mask, the others by its sign bit alone.
    static HWY_INLINE VI signOf(hn::RebindToSigned<D> di8, VI v) {
#if HWY_TARGET == HWY_SSSE3
        (void)di8;
        return hn::BroadcastSignBit(v);
#else
        (void)di8;
        return v;
#endif
    }

    // The entries of slices First .. First + Count - 1 (and the same slices 8 further on),
    // narrowed down to one.
    template <int First, int Count>
    HWY_INLINE VI narrow(const std::uint8_t* plane) const {
        const hn::RebindToSigned<D> di8;
        if constexpr (Count == 1) {
            const auto lower =
                hn::TableLookupBytesOr0(hn::LoadDup128(m_d8, plane + 16 * First), m_index);
            const auto upper =
                hn::TableLookupBytesOr0(hn::LoadDup128(m_d8, plane + 16 * (First + 8)), m_flipped);
            return hn::BitCast(di8, hn::Or(lower, upper));
        } else {
            constexpr int kLevel = Count == 2 ? 0 : Count == 4 ? 1 : 2;
            const VI lower = narrow<First, Count / 2>(plane);
            const VI upper = narrow<First + Count / 2, Count / 2>(plane);
            return hn::IfNegativeThenElse(m_bit[kLevel], upper, lower);
        }
    }

    D m_d8;
    hn::Vec<D> m_index;
    hn::Vec<D> m_flipped;
    VI m_bit[3];
#endif
};

// The factor of a ramp whose top entry is `top` (1 .. 254): ceil(top * 65536 / 255).
template <class D16>
HWY_INLINE hn::Vec<D16> rampFactor(D16 d16, std::uint8_t top) {
    return hn::Set(d16, static_cast<std::uint16_t>((top * 65536u + 254u) / 255u));
}

// Entry (x * top) / 255 of that ramp, computed: the high half of x * factor is exact for every
// byte x. Even and odd bytes are worked in the two halves of 16-bit lanes.
template <class D>
HWY_INLINE hn::Vec<D> rampValues(D d8, hn::Vec<hn::Repartition<std::uint16_t, D>> factor,
                                 hn::Vec<D> x) {
    const hn::Repartition<std::uint16_t, D> d16;
    const auto wide = hn::BitCast(d16, x);
    const auto even = hn::MulHigh(hn::And(wide, hn::Set(d16, 0xFF)), factor);
    const auto odd = hn::MulHigh(hn::ShiftRight<8>(wide), factor);
    return hn::BitCast(d8, hn::Or(even, hn::ShiftLeft<8>(odd)));
}

// Plane p of a split colour table for the samples x, by the plane's form: its constant, the
// sample itself or a computed ramp, or a lookup (always on targets with byte permutes, which
// look up in fewer instructions than a ramp takes).
template <class D>
HWY_INLINE hn::Vec<D> planeValues(D d8, const ColourTablePlanes& table, int p, hn::Vec<D> x) {
    const std::uint8_t top = table.value[p];
    switch (table.form[p]) {
    case PlaneForm::kConstant:
        return hn::Set(d8, top);
    case PlaneForm::kRamp:
        if (top == 255)
            return x;
        if (HWY_TARGET != HWY_AVX3_DL)
            return rampValues(d8, rampFactor(hn::Repartition<std::uint16_t, D>(), top), x);
        break;
    case PlaneForm::kTable:
        break;
    }
    return ByteLookup<D>(d8, x).Of(table.plane[p]);
}

// The blue, green and red columns of a 256-entry colour table as planes.
template <class D>
HWY_INLINE void splitColourColumns(D d8, const std::uint8_t* table, ColourTablePlanes& planes) {
    const auto n = hn::Lanes(d8);
    for (std::size_t e = 0; e < 256; e += n) {
        hn::Vec<D> column[4];
        hn::LoadInterleaved4(d8, table + 4 * e, column[0], column[1], column[2], column[3]);
        for (int p = 0; p < 3; ++p)
            hn::Store(column[p], d8, planes.plane[p] + e);
    }
}

// The means of the 2 x 2 blocks of pixels px .. px + lanes - 1, truncated as the plain loop
// truncates them: pair sums in 16-bit lanes, narrowed to bytes half a register at a time.
template <class D>
HWY_INLINE hn::Vec<D> blockMeans(D d8, const std::uint8_t* first, const std::uint8_t* second,
                                 std::int64_t px) {
    const hn::Half<D> dh8;
    const hn::Repartition<std::uint16_t, D> d16; // as many lanes as dh8
    const hn::RebindToSigned<decltype(d16)> di16;
    const auto meansFrom = [&](std::int64_t at) {
        const auto pairSum = [&](const std::uint8_t* row) {
            const auto v = hn::LoadU(d16, reinterpret_cast<const std::uint16_t*>(row + 2 * at));
            return hn::Add(hn::And(v, hn::Set(d16, 0xFF)), hn::ShiftRight<8>(v));
        };
        const auto mean = hn::ShiftRight<2>(hn::Add(pairSum(first), pairSum(second)));
        return hn::DemoteTo(dh8, hn::BitCast(di16, mean));
    };
    const auto h = static_cast<std::int64_t>(hn::Lanes(dh8));
    return hn::Combine(d8, meansFrom(px + h), meansFrom(px));
}

// A row written past the caches in whole aligned lines, wherever it starts: its bytes are
// composed in a staging area laid out as the destination lies within its lines, each line the
// row fills goes out with streaming stores, and the two partial lines at its ends, which it
// may share with its neighbours, are copied plainly. `Capacity` bytes at most are composed at
// a time. The caller ends the render with FlushStream.
template <class D, std::int64_t Capacity>
class StreamedRow {
public:
    HWY_INLINE StreamedRow(D d8, std::uint8_t* destination)
        : m_d8(d8), m_line(destination - reinterpret_cast<std::uintptr_t>(destination) % kLine),
          m_head(destination - m_line), m_pending(m_head) {}

    // Where the next bytes of the row are composed.
    HWY_INLINE std::uint8_t* Room() { return m_stage + m_pending; }

    // `bytes` bytes were composed at Room(): the lines now whole are written out.
    HWY_INLINE void Commit(std::int64_t bytes) {
        m_pending += bytes;
        if (m_pending < kLine)
            return;
        std::int64_t from = 0;
        if (m_head != 0) { // the row's first line begins with bytes that are not the row's
            std::memcpy(m_line + m_head, m_stage + m_head,
                        static_cast<std::size_t>(kLine - m_head));
            from = kLine;
            m_head = 0;
        }
        const std::int64_t whole = m_pending - m_pending % kLine;
        const auto n = static_cast<std::int64_t>(hn::Lanes(m_d8));
        for (std::int64_t j = from; j < whole; j += n)
            hn::Stream(hn::Load(m_d8, m_stage + j), m_d8, m_line + j);
        m_pending -= whole;
        std::memcpy(m_stage, m_stage + whole, static_cast<std::size_t>(m_pending));
        m_line += whole;
    }

    // Writes the row's last, partial line.
    HWY_INLINE void Finish() {
        std::memcpy(m_line + m_head, m_stage + m_head,
                    static_cast<std::size_t>(m_pending - m_head));
        m_line += m_pending;
        m_pending = m_head = 0;
    }

private:
    static constexpr std::int64_t kLine = 64; // a multiple of every target's register
    D m_d8;
    std::uint8_t* m_line;   // the destination of the staging area's first byte
    std::int64_t m_head;    // bytes of the first line before the row
    std::int64_t m_pending; // bytes in the staging area, the head's included
    alignas(64) std::uint8_t m_stage[Capacity + 2 * kLine];
};

#endif // HWY_TARGET != HWY_SCALAR

} // namespace ostra::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif // per-target include guard
