// The texture renderers' voxel conversion: the channel tables, the 21 base routines and the
// extraction of one slice into texels.
#include <data-server/graphics/volume/texel_sources.h>
#include <data-server/graphics/volume/texture_brick_renderer.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <cstring>

namespace ostra {

namespace {

using texel::DirectSource;
using texel::LineSource;

// Texels of `Bytes` bytes: the table's entry of each sample, or the sample itself without one.
template <int Bytes, class Source>
void convert(std::uint8_t* d, const Source& source, const std::uint8_t* table, int count) {
    for (int k = 0; k < count; ++k) {
        const std::uint32_t v = source(k);
        // The null test stands in the one-byte branch alone. Texels of two or four bytes read the
        // table unconditionally, so those conversions need one.
        if constexpr (Bytes == 1) {
            d[k] = table ? table[v] : static_cast<std::uint8_t>(v);
        } else {
            // Entry v starts at byte v * Bytes. With four-byte texels, sample 10 at k = 3 copies
            // table bytes 40 to 43 into d[12] to d[15].
            std::memcpy(d + static_cast<std::size_t>(k) * Bytes, table + v * Bytes, Bytes);
        }
    }
}

// The weight of a sample (an 8-bit intensity) and its table entry's four bytes, stored or added.
template <bool First, class Source>
void accumulate(std::int32_t* r, const Source& source, const std::uint8_t* table, int count) {
    // The shift brings 12-bit samples into the weight range of 8-bit ones: 4095 >> 4 = 255 and
    // 2048 >> 4 = 128. The vector accumulation derives its shift the same way; the two must agree
    // for both paths to give equal records.
    constexpr int kShift = sizeof(typename Source::Sample) == 2 ? 4 : 0;
    // The view is built from the record pointer and the count, so the passes that add to a row and
    // the one that resolves it should be given the same pair.
    const texel::AccumulationRow<std::int32_t> row{r, count};
    for (int k = 0; k < count; ++k) {
        const std::uint32_t v = source(k);
        // The weight comes from the sample, not from its table entry: a sample of 0, or a 16-bit
        // one below 16, contributes nothing whatever colour the table holds for it.
        const auto w = static_cast<std::int32_t>(v >> kShift);
        const std::uint8_t* e = table + v * 4;
        // The first channel overwrites the row, so the records need no clearing, but it has to run
        // before any channel that adds.
        if constexpr (First) {
            row.weight()[k] = w;
            for (int b = 0; b < 4; ++b)
                row.sum(b)[k] = w * e[b];
        } else {
            // One channel adds at most 255 to the weight and 255 * 255 = 65025 to a sum, which
            // leaves 32-bit records room for thousands of channels.
            row.weight()[k] += w;
            for (int b = 0; b < 4; ++b)
                row.sum(b)[k] += w * e[b];
        }
    }
}

} // namespace

// An unknown type gives 0, which is no valid texel size and so can serve as a check of the type.
int TexelBytes(int texelType) {
    switch (texelType) {
    case kTexelColourIndex:
    case kTexelLuminance:
        return 1;
    case kTexelLuminanceAlpha:
        return 2;
    case kTexelRgba:
    case kTexelBgra:
        return 4;
    default:
        return 0;
    }
}

void CTextureBrickRenderer::Convert8From8(std::uint8_t* d, const std::uint8_t* s,
                                          const std::uint8_t* table, int count, int step) {
    // Without a table, adjacent samples already are the texels and one block copy does. The count
    // must not be negative here, since the cast would turn it into a huge size; the loop would
    // merely not run.
    if (table == nullptr && step == 1) {
        std::memcpy(d, s, static_cast<std::size_t>(count));
        return;
    }
    convert<1>(d, DirectSource<std::uint8_t>{s, step}, table, count);
}
void CTextureBrickRenderer::Convert8From8Lines(std::uint8_t* d, const TableWord* lines,
                                               const std::uint8_t* table, int column, int count,
                                               int step) {
    convert<1>(d, LineSource<std::uint8_t>{lines, column, step}, table, count);
}
// The lines carry no sample type of their own. The template argument of LineSource decides how
// they are read, so it has to match the width of the stored samples.
void CTextureBrickRenderer::Convert8From16Lines(std::uint8_t* d, const TableWord* lines,
                                                const std::uint8_t* table, int column, int count,
                                                int step) {
    convert<1>(d, LineSource<std::uint16_t>{lines, column, step}, table, count);
}
void CTextureBrickRenderer::Convert8From16(std::uint8_t* d, const std::uint16_t* s,
                                           const std::uint8_t* table, int count, int step) {
    convert<1>(d, DirectSource<std::uint16_t>{s, step}, table, count);
}
// Two bytes per entry, as fillTexels lays them out for luminance with alpha: sample 3 takes
// table[6], the value, and table[7], the alpha.
void CTextureBrickRenderer::Convert16From8(std::uint8_t* d, const std::uint8_t* s,
                                           const std::uint8_t* table, int count, int step) {
    convert<2>(d, DirectSource<std::uint8_t>{s, step}, table, count);
}
void CTextureBrickRenderer::Convert16From8Lines(std::uint8_t* d, const TableWord* lines,
                                                const std::uint8_t* table, int column, int count,
                                                int step) {
    convert<2>(d, LineSource<std::uint8_t>{lines, column, step}, table, count);
}
void CTextureBrickRenderer::Convert16From16Lines(std::uint8_t* d, const TableWord* lines,
                                                 const std::uint8_t* table, int column, int count,
                                                 int step) {
    convert<2>(d, LineSource<std::uint16_t>{lines, column, step}, table, count);
}
void CTextureBrickRenderer::Convert16From16(std::uint8_t* d, const std::uint16_t* s,
                                            const std::uint8_t* table, int count, int step) {
    convert<2>(d, DirectSource<std::uint16_t>{s, step}, table, count);
}
void CTextureBrickRenderer::Convert32From8Lines(std::uint8_t* d, const TableWord* lines,
                                                const std::uint8_t* table, int column, int count,
                                                int step) {
    convert<4>(d, LineSource<std::uint8_t>{lines, column, step}, table, count);
}
void CTextureBrickRenderer::Convert32From8(std::uint8_t* d, const std::uint8_t* s,
                                           const std::uint8_t* table, int count, int step) {
    convert<4>(d, DirectSource<std::uint8_t>{s, step}, table, count);
}
void CTextureBrickRenderer::Convert32From16Lines(std::uint8_t* d, const TableWord* lines,
                                                 const std::uint8_t* table, int column, int count,
                                                 int step) {
    convert<4>(d, LineSource<std::uint16_t>{lines, column, step}, table, count);
}
// The table is one that BuildChannelTable16 fills for a four-byte type: 4096 entries of 4 bytes,
// 16384 bytes in all.
void CTextureBrickRenderer::Convert32From16(std::uint8_t* d, const std::uint16_t* s,
                                            const std::uint8_t* table, int count, int step) {
    convert<4>(d, DirectSource<std::uint16_t>{s, step}, table, count);
}
void CTextureBrickRenderer::AccumulateFirstFrom8Lines(std::int32_t* r, const TableWord* lines,
                                                      const std::uint8_t* table, int column,
                                                      int count, int step) {
    accumulate<true>(r, LineSource<std::uint8_t>{lines, column, step}, table, count);
}
// The table must have four-byte entries whatever texel size is wanted in the end, because the
// accumulation reads four bytes for each sample.
void CTextureBrickRenderer::AccumulateFirstFrom8(std::int32_t* r, const std::uint8_t* s,
                                                 const std::uint8_t* table, int count, int step) {
    accumulate<true>(r, DirectSource<std::uint8_t>{s, step}, table, count);
}
void CTextureBrickRenderer::AccumulateFirstFrom16Lines(std::int32_t* r, const TableWord* lines,
                                                       const std::uint8_t* table, int column,
                                                       int count, int step) {
    accumulate<true>(r, LineSource<std::uint16_t>{lines, column, step}, table, count);
}
void CTextureBrickRenderer::AccumulateFirstFrom16(std::int32_t* r, const std::uint16_t* s,
                                                  const std::uint8_t* table, int count, int step) {
    accumulate<true>(r, DirectSource<std::uint16_t>{s, step}, table, count);
}
void CTextureBrickRenderer::AccumulateNextFrom8Lines(std::int32_t* r, const TableWord* lines,
                                                     const std::uint8_t* table, int column,
                                                     int count, int step) {
    accumulate<false>(r, LineSource<std::uint8_t>{lines, column, step}, table, count);
}
void CTextureBrickRenderer::AccumulateNextFrom8(std::int32_t* r, const std::uint8_t* s,
                                                const std::uint8_t* table, int count, int step) {
    accumulate<false>(r, DirectSource<std::uint8_t>{s, step}, table, count);
}
void CTextureBrickRenderer::AccumulateNextFrom16Lines(std::int32_t* r, const TableWord* lines,
                                                      const std::uint8_t* table, int column,
                                                      int count, int step) {
    accumulate<false>(r, LineSource<std::uint16_t>{lines, column, step}, table, count);
}
void CTextureBrickRenderer::AccumulateNextFrom16(std::int32_t* r, const std::uint16_t* s,
                                                 const std::uint8_t* table, int count, int step) {
    accumulate<false>(r, DirectSource<std::uint16_t>{s, step}, table, count);
}

// Turns the sums into the weighted mean of the channels' bytes. Weights 100 and 50 with bytes 200
// and 80 give W = 150 and a sum of 24000; the reciprocal is 65536 / 150 = 436, and (436 * 24000)
// >> 16 = 159. The exact mean is 160: both the division and the shift round down.
bool CTextureBrickRenderer::ResolveAccumulated(std::uint8_t* d, const std::int32_t* r,
                                               const std::int32_t* reciprocal, int count) {
    if (reciprocal == nullptr)
        return false;
    const texel::AccumulationRow<const std::int32_t> row{r, count};
    for (int k = 0; k < count; ++k, d += 4) {
        // The weight is used as an index unchecked, so the reciprocal table must have been built
        // for at least as many channels as were accumulated.
        const std::int64_t inverse = reciprocal[row.weight()[k]];
        for (int b = 0; b < 4; ++b)
            d[b] = static_cast<std::uint8_t>((inverse * row.sum(b)[k]) >> 16);
    }
    return true;
}

// Holds 65536 / W for the possible weight sums, so that resolving a texel takes multiplications
// instead of divisions. Channels weigh at most 255 each, so 256 entries per channel suffice: two
// channels reach 510 of 512 entries.
bool CTextureBrickRenderer::BuildReciprocalTable(int channels) {
    const int n = channels * 256;
    if (channels < 1)
        return false;
    // The entries depend on nothing but their index, so a table of the right length can be kept as
    // it is.
    if (m_reciprocal.GetCount() == n)
        return true;
    if (!m_reciprocal.SetSize(n))
        return false;
    std::int32_t* entries = m_reciprocal.GetData();
    // A weight of 0 has no reciprocal, but its sums are 0 too, so any finite entry resolves to a
    // texel of zeros.
    entries[0] = 65536;
    for (int i = 1; i < n; ++i)
        entries[i] = 65536 / i;
    return true;
}

namespace {

// The texels of `n` sample values in the type's layout, from the value table and, for the types
// with colour, the colour table.
bool fillTexels(std::uint8_t* buffer, const std::uint8_t* values, int n,
                const std::uint32_t* colours, int texelType) {
    switch (texelType) {
    case kTexelColourIndex:
    case kTexelLuminance:
        std::memcpy(buffer, values, static_cast<std::size_t>(n));
        return true;
    case kTexelLuminanceAlpha:
    case kTexelRgba:
    case kTexelBgra:
        break;
    default:
        return false;
    }
    // Checked after the one-byte types have returned, since they are complete without colours.
    if (colours == nullptr)
        return false;
    for (int v = 0; v < n; ++v) {
        // Two lookups in a row: the sample picks a value, the value picks a colour. As values are
        // bytes, 256 colours are enough even for 4096 samples.
        const std::uint32_t c = colours[values[v]];
        // The packed colour has alpha in its top byte and blue in its lowest. 0x80FF4020 becomes
        // the bytes FF 40 20 80 for RGBA and 20 40 FF 80 for BGRA.
        const std::uint8_t blue = c & 0xFF, green = (c >> 8) & 0xFF, red = (c >> 16) & 0xFF,
                           alpha = c >> 24;
        if (texelType == kTexelLuminanceAlpha) {
            buffer[2 * v] = values[v];
            buffer[2 * v + 1] = alpha;
            continue;
        }
        std::uint8_t* texel = buffer + 4 * v;
        const bool rgba = texelType == kTexelRgba;
        texel[0] = rgba ? red : blue;
        texel[1] = green;
        texel[2] = rgba ? blue : red;
        texel[3] = alpha;
    }
    return true;
}

// An unknown type counts as coloured here; fillTexels is what rejects it.
bool carriesColour(int texelType) {
    return texelType != kTexelColourIndex && texelType != kTexelLuminance;
}

} // namespace

bool CTextureBrickRenderer::BuildChannelTable8(std::uint8_t* buffer, std::int32_t* identity,
                                               int channel, int texelType) {
    const std::uint8_t* values = m_transfer.GetValueTable(channel, 256);
    if (values == nullptr || buffer == nullptr)
        return false;
    // A table can be the identity for one-byte types alone, because a wider texel never equals its
    // sample. When it is, converting without a table gives the same bytes.
    bool same = !carriesColour(texelType);
    for (int v = 0; v < 256 && same; ++v)
        same = values[v] == v;
    // Written before the texels are filled, so the flag is set even if the fill then fails.
    if (identity)
        *identity = same ? 1 : 0;
    const std::uint32_t* colours =
        carriesColour(texelType) ? m_transfer.GetColourTable(channel, 256) : nullptr;
    return fillTexels(buffer, values, 256, colours, texelType);
}

bool CTextureBrickRenderer::BuildChannelTable16(std::uint8_t* buffer, int channel, int texelType) {
    const std::uint8_t* values = m_transfer.GetValueTable(channel, 4096);
    if (values == nullptr || buffer == nullptr)
        return false;
    // The colours are still asked for with 256 entries, since they are indexed by the 8-bit values
    // and not by the 12-bit samples.
    const std::uint32_t* colours =
        carriesColour(texelType) ? m_transfer.GetColourTable(channel, 256) : nullptr;
    return fillTexels(buffer, values, 4096, colours, texelType);
}

bool CTextureBrickRenderer::PrepareChannelTables(CImageContainer* container) {
    if (container == nullptr)
        return false;
    const ImageDimensions dims = container->GetDimensions();
    const auto n = static_cast<int>(dims.channels);
    // Cleared first and set again after the last channel succeeds, so that after a failure
    // GetChannelTable returns null instead of a half-built table.
    m_tableChannels = 0;
    if (n < 1 || m_channelTables.Create(1, 2, n, kChannelTableBytes) == nullptr ||
        !m_identity.SetSize(n))
        return false;
    auto** rows = static_cast<std::uint8_t**>(m_channelTables.GetTop());
    for (int channel = 0; channel < n; ++channel) {
        const std::int32_t type = dims.GetSampleType(channel);
        std::int32_t identity = 0;
        // A sample type other than these two fails the whole preparation, not just its channel.
        // For 12-bit channels the identity flag stays 0.
        const bool built = type == SampleType::k8Bit
                               ? BuildChannelTable8(rows[channel], &identity, channel, m_texelType)
                           : type == SampleType::k12Bit
                               ? BuildChannelTable16(rows[channel], channel, m_texelType)
                               : false;
        if (!built || !m_identity.SetAt(channel, identity))
            return false;
    }
    m_tableChannels = n;
    return true;
}

// The pointer leads into the shared table storage, which the next PrepareChannelTables sets up
// anew; do not keep it across that call.
const std::uint8_t* CTextureBrickRenderer::GetChannelTable(int channel) const {
    if (channel < 0 || channel >= m_tableChannels)
        return nullptr;
    return static_cast<std::uint8_t**>(m_channelTables.GetTop())[channel];
}

} // namespace ostra
