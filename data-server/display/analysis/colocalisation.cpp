/*
 * Classifies each pixel of the displayed plane by looking up its two channel values in a 256 x 256
 * scatter mask, and gathers statistics over the pixels selected that way. Both channels are read
 * row by row, turned into display values by their own tables and reduced to 8 bits for the lookup,
 * while the sums keep the full depth. The masks are resized and written as the work proceeds, so a
 * late failure can leave them changed; the statistics are filled only after the last row.
 */
#include <data-server/display/analysis/colocalisation.h>
#include <data-server/display/analysis/container_unlock.h>

#include <data-server/display/analysis/display_values.h>
#include <data-server/display/analysis/image_box.h>
#include <data-server/display/analysis/plane_rows.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <new>
#include <vector>

namespace ostra {

namespace {

constexpr std::int32_t kScatterSide = 256;

} // namespace

bool ComputeColocalisation(CRowBuffer* colocalisationMask, CRowBuffer* scatterMask,
                           const CDisplayFormat* format, const CDisplayFormat* scatterFormat,
                           CImageContainer* container, ColocalisationStats* stats, bool quiet) {
    if (colocalisationMask == nullptr || scatterMask == nullptr || format == nullptr ||
        scatterFormat == nullptr || container == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    ImageDimensions d;
    const ImageTable table = container->LockData(&d);
    if (table == nullptr)
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    const ContainerUnlock unlock{*container};
    const std::int32_t channelA = format->m_firstChannel;
    const std::int32_t channelB = format->m_secondChannel;
    const std::int32_t planeMode = format->GetPlaneMode();
    CChannelDisplayTable* display = container->GetChannelDisplayTable();
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Everything that later serves as an index is checked here, before either mask is resized.
    if (!IsValidImageDimensions(&d, false) || channelA < 0 || channelB < 0 ||
        static_cast<std::uint32_t>(channelA) >= d.channels ||
        static_cast<std::uint32_t>(channelB) >= d.channels || !AreFormatIndicesInside(*format, d) ||
        display == nullptr || !GetViewExtents(d, planeMode, width, height))
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    // The scatter mask is input as well as output of this step: the lookup below reads the content
    // that Resize keeps.
    if (!scatterMask->Resize(kScatterSide, kScatterSide, 1, true) ||
        !colocalisationMask->Resize(width, height, 1, true))
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    const std::int32_t typeA = d.GetSampleType(channelA);
    const std::int32_t typeB = d.GetSampleType(channelB);
    // XOR with 0xFF complements a byte and XOR with 0x00 leaves it. Since only a result of 0 is
    // counted, an inverted mask selects the pixels whose stored byte is 0xFF.
    const std::uint8_t invert = format->m_scatterMaskInverted != 0 ? 0xFF : 0x00;
    std::int64_t n = 0;
    double sumA = 0, sumB = 0, sumA2 = 0, sumB2 = 0;
    try {
        ChannelValueTable tableA;
        ChannelValueTable tableB;
        // Each channel has its own table, mask and shift, so an 8-bit channel can be compared with
        // a 12-bit one.
        if (!CopyChannelValueTable(tableA, *display, channelA, typeA) ||
            !CopyChannelValueTable(tableB, *display, channelB, typeB))
            return false;
        const auto w = static_cast<std::uint32_t>(width);
        const PlaneIndices fixed = PlaneIndicesOf(*format);
        std::vector<std::uint16_t> rowA(w);
        std::vector<std::uint16_t> rowB(w);
        for (std::int32_t j = 0; j < height; ++j) {
            const auto row = static_cast<std::uint32_t>(j);
            // Both rows come from the same plane row, so index k means the same pixel in rowA and
            // rowB.
            if (!ReadPlaneRow(rowA.data(), table, channelA, typeA, planeMode, row, w, fixed) ||
                !ReadPlaneRow(rowB.data(), table, channelB, typeB, planeMode, row, w, fixed))
                return ReportRenderFailure(quiet, RenderError::kLowMemory);
            std::uint8_t* maskRow = colocalisationMask->m_rows[j];
            for (std::uint32_t k = 0; k < w; ++k) {
                const std::uint32_t vA = tableA.values[rowA[k] & tableA.valueMask];
                const std::uint32_t vB = tableB.values[rowB[k] & tableB.valueMask];
                // A 12-bit value of 2748 gives 2748 >> 4 = 171, an 8-bit value stays as it is;
                // both then fit the 256 columns and rows.
                const std::uint32_t a8 = vA >> tableA.shift;
                const std::uint32_t b8 = vB >> tableB.shift;
                // The scatter mask has its B axis pointing up, so b8 = 0 reads the bottom row 255
                // and b8 = 171 reads row 84.
                const std::uint8_t byte =
                    scatterMask->m_rows[kScatterSide - 1 - static_cast<std::int32_t>(b8)][a8] ^
                    invert;
                maskRow[k] = byte;
                if (byte != 0)
                    continue;
                ++n;
                // Sums use the unshifted values, so mean and deviation of a 12-bit channel lie on
                // the 0 to 4095 scale.
                sumA += vA;
                sumB += vB;
                sumA2 += static_cast<double>(vA) * vA;
                sumB2 += static_cast<double>(vB) * vB;
            }
        }
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    if (stats != nullptr) {
        double vx = 0, vy = 0, vz = 0;
        container->GetVoxelSize(vx, vy, vz);
        const double nd = static_cast<double>(n);
        stats->sdA = TruncatedDeviation(sumA, sumA2, n);
        stats->sdB = TruncatedDeviation(sumB, sumB2, n);
        // With no selected pixel the mean is set to 0 instead of dividing by zero.
        stats->meanA = n >= 1 ? sumA / nd : 0;
        stats->meanB = n >= 1 ? sumB / nd : 0;
        stats->area = nd * PlanePixelArea(planeMode, vx, vy, vz);
        stats->countedPixels = static_cast<std::int32_t>(n);
        // The product is formed in 64 bits, so it cannot overflow before the count is subtracted.
        stats->otherPixels = static_cast<std::int32_t>(std::int64_t{width} * height - n);
    }
    return true;
}

} // namespace ostra
