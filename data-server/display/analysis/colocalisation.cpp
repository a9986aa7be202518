#include <data-server/display/analysis/colocalisation.h>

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

#include <cmath>
#include <new>
#include <vector>

namespace ostra {

namespace {

constexpr std::int32_t kScatterSide = 256;

struct Unlock {
    CImageContainer& container;
    ~Unlock() { container.UnlockData(); }
};

// A channel's display table over its sample values and the shift to its 8-bit form.
struct ChannelTable {
    std::vector<std::uint16_t> values;
    std::uint32_t valueMask = 0xFF;
    std::uint32_t shift = 0;
};

bool CopyTable(ChannelTable& out, CChannelDisplayTable& display, std::int32_t channel,
               std::int32_t type) {
    if (type == SampleType::k8Bit) {
        std::vector<std::uint8_t> bytes(256);
        if (!display.GetOutputLut(channel, bytes.data(), false))
            return false;
        out.values.assign(bytes.begin(), bytes.end());
        out.valueMask = 0xFF;
        out.shift = 0;
        return true;
    }
    out.values.resize(4096);
    if (!display.GetInputLut12(channel, out.values.data()))
        return false;
    for (std::uint16_t& v : out.values)
        v &= 0x0FFF;
    out.valueMask = 0x0FFF;
    out.shift = 4;
    return true;
}

double PixelArea(std::int32_t planeMode, double vx, double vy, double vz) {
    switch (planeMode) {
    case 0:
    case 3:
        return vx * vy;
    case 1:
    case 6:
        return vx * vz;
    case 4:
    case 7:
        return vy * vz;
    default:
        return 1; // planes in time keep the count
    }
}

// Deviation of n values from their sums, truncated toward zero; 0 for fewer than two values or
// a zero sum of squares.
double Deviation(double sum, double sumSquares, std::int64_t n) {
    if (sumSquares == 0 || n <= 1)
        return 0;
    const double nd = static_cast<double>(n);
    const double variance = (sumSquares - sum * sum / nd) / (nd - 1);
    return std::trunc(std::sqrt(std::fmax(variance, 0.0)));
}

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
    const Unlock unlock{*container};
    const std::int32_t channelA = format->m_firstChannel;
    const std::int32_t channelB = format->m_secondChannel;
    const std::int32_t planeMode = format->GetPlaneMode();
    CChannelDisplayTable* display = container->GetChannelDisplayTable();
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!IsValidImageDimensions(&d, false) || channelA < 0 || channelB < 0 ||
        static_cast<std::uint32_t>(channelA) >= d.channels ||
        static_cast<std::uint32_t>(channelB) >= d.channels || !AreFormatIndicesInside(*format, d) ||
        display == nullptr || !GetViewExtents(d, planeMode, width, height))
        return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
    if (!scatterMask->Resize(kScatterSide, kScatterSide, 1, true) ||
        !colocalisationMask->Resize(width, height, 1, true))
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    const std::int32_t typeA = d.GetSampleType(channelA);
    const std::int32_t typeB = d.GetSampleType(channelB);
    const std::uint8_t invert = format->m_scatterMaskInverted != 0 ? 0xFF : 0x00;
    std::int64_t n = 0;
    double sumA = 0, sumB = 0, sumA2 = 0, sumB2 = 0;
    try {
        ChannelTable tableA;
        ChannelTable tableB;
        if (!CopyTable(tableA, *display, channelA, typeA) ||
            !CopyTable(tableB, *display, channelB, typeB))
            return false;
        const auto w = static_cast<std::uint32_t>(width);
        std::vector<std::uint16_t> rowA(w);
        std::vector<std::uint16_t> rowB(w);
        for (std::int32_t j = 0; j < height; ++j) {
            const auto row = static_cast<std::uint32_t>(j);
            if (!ReadPlaneRow(rowA.data(), table, channelA, typeA, planeMode, row, w, *format) ||
                !ReadPlaneRow(rowB.data(), table, channelB, typeB, planeMode, row, w, *format))
                return ReportRenderFailure(quiet, RenderError::kLowMemory);
            std::uint8_t* maskRow = colocalisationMask->m_rows[j];
            for (std::uint32_t k = 0; k < w; ++k) {
                const std::uint32_t vA = tableA.values[rowA[k] & tableA.valueMask];
                const std::uint32_t vB = tableB.values[rowB[k] & tableB.valueMask];
                const std::uint32_t a8 = vA >> tableA.shift;
                const std::uint32_t b8 = vB >> tableB.shift;
                const std::uint8_t byte =
                    scatterMask->m_rows[kScatterSide - 1 - static_cast<std::int32_t>(b8)][a8] ^
                    invert;
                maskRow[k] = byte;
                if (byte != 0)
                    continue;
                ++n;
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
        stats->sdA = Deviation(sumA, sumA2, n);
        stats->sdB = Deviation(sumB, sumB2, n);
        stats->meanA = n >= 1 ? sumA / nd : 0;
        stats->meanB = n >= 1 ? sumB / nd : 0;
        stats->area = nd * PixelArea(planeMode, vx, vy, vz);
        stats->countedPixels = static_cast<std::int32_t>(n);
        stats->otherPixels = static_cast<std::int32_t>(std::int64_t{width} * height - n);
    }
    return true;
}

} // namespace ostra
