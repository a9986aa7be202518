// CShearWarpRendererMmx: the shear-warp renderer's vector variant, made where the processor counts
// as having MMX. It renders the picture of CShearWarpRendererGeneric bit for bit: the same span
// geometry, tables and integer arithmetic, computed in 32-bit lanes several pixels a step
// (shear_warp_vector.h). An 8-bit channel whose value table is the identity takes its samples as
// intensities without the table (its fused flag), and the stripes of the view along x are
// transposed eight lines at a time.
#pragma once

#include <data-server/display/ndim_array.h>
#include <data-server/graphics/volume/shear_warp_renderer_generic.h>

#include <cstdint>

namespace ostra {

class CShearWarpRendererMmx : public CShearWarpRenderer {
public:
    bool CompositeSpan(std::uint32_t* image, int W, int x0, int x1, int y0, int y1, int z0, int z1,
                       const std::byte* const* firstLines, const std::byte* const* secondLines,
                       std::int64_t offset, int m) override;
    bool LoadStripe8(void* buffer, CPlaneLineAccess& access, int d, int plane, int stack,
                     int channel) override;
    bool LoadStripe16(void* buffer, CPlaneLineAccess& access, int d, int plane, int stack,
                      int channel) override;
    bool BeginImage(std::uint32_t* image, int W, int H) override;
    bool EndImage(std::uint32_t* image, int W, int H) override;

    // After BeginImage: whether channel i's value table is the identity (8-bit channels only).
    bool IsFused(int channel) const { return m_fused.GetAt(channel) != 0; }

private:
    template <class T>
    bool loadStripe(void* buffer, CPlaneLineAccess& access, int d, int plane, int stack,
                    int channel);
    const std::int32_t* valuesOf(int channel) const;

    CShearWarpTables m_tables;
    CIntArray m_fused;
    CNDimArray m_valueArray;  // channels x 4096 int32: the value tables widened for the gathers
    CIntArray m_accumulators; // five planes of the span's pixels (several channels)
    int m_height = 0;
};

} // namespace ostra
