// CShearWarpRendererGeneric: the shear-warp renderer's compositing in plain integer loops
// (shear_warp_spans.h). One channel composites through a (c, t) table per raw sample value; several
// channels are mixed per sample by their intensities and laid over the pixel's colour.
#pragma once

#include <data-server/display/ndim_array.h>
#include <data-server/graphics/volume/shear_warp_renderer.h>
#include <data-server/graphics/volume/shear_warp_spans.h>

#include <cstdint>

namespace ostra {

// The tables of one render, built by BeginImage and let go by EndImage: for one channel the
// (c, t) entry of every raw value; for several, each channel's colour and value table, its
// weighted entry of every raw value (shear_warp_spans.h) and the reciprocal table of the intensity
// sums.
class CShearWarpTables {
public:
    // False for a channel neither 8- nor 12-bit, a table the transfer functions cannot give, or
    // no memory.
    bool Build(CTransferFunctionList& transfer, const CIntArray& sampleTypes, int channels);
    void Free();
    // Build, then every pixel of the new image as compositing starts from it: C 0 and T 0x8000
    // for one channel; the background and T 128 for several.
    bool BeginImage(CTransferFunctionList& transfer, const CIntArray& sampleTypes, int channels,
                    std::uint32_t* image, std::size_t pixels);

    int Channels() const { return m_channels; }
    const std::uint32_t* SingleTable() const { return m_compositing.GetAt(0); }
    const std::uint32_t* ColourTable(int channel) const { return m_compositing.GetAt(channel); }
    const std::uint8_t* ValueTable(int channel) const { return m_values.GetAt(channel); }
    const std::int32_t* WeightedTable(int channel) const { return m_weighted.GetAt(channel); }
    const std::int32_t* Reciprocal() const { return m_reciprocal.GetData(); }

private:
    int m_channels = 0;
    CNDimArray m_compositingArray; // channels x 4096 x 32 bits
    CNDimArray m_valueArray;       // channels x 4096 bytes
    CNDimArray m_weightedArray;    // channels x 4096 x 5 int32
    CDefaultValueArray<std::uint32_t*> m_compositing{nullptr};
    CDefaultValueArray<std::uint8_t*> m_values{nullptr};
    CDefaultValueArray<std::int32_t*> m_weighted{nullptr};
    CIntArray m_reciprocal; // channels x 256: 65536 / i, 65536 for entry 0; kept between renders
};

class CShearWarpRendererGeneric : public CShearWarpRenderer {
public:
    bool CompositeSpan(std::uint32_t* image, int W, int x0, int x1, int y0, int y1, int z0, int z1,
                       const std::byte* const* firstLines, const std::byte* const* secondLines,
                       std::int64_t offset, int m) override;
    bool BeginImage(std::uint32_t* image, int W, int H) override;
    bool EndImage(std::uint32_t* image, int W, int H) override;

protected:
    const CShearWarpTables& Tables() const { return m_tables; }
    // The span scratch of m - 1 pixels (five planes); null when memory runs out.
    std::int32_t* Scratch(int pixels);

private:
    bool compositeTwo(std::uint32_t* pixels, int n, const std::byte* const* first,
                      const std::byte* const* second, std::int64_t offset,
                      const shear_warp::SpanWeights& w);

    CShearWarpTables m_tables;
    CIntArray m_scratch;
};

} // namespace ostra
