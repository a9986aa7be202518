/*
 * Counts how often the sample values of one channel occur inside a box of the image. Both entry
 * points lock the container, check its dimensions and hand a request to RunHistogram, which first
 * counts per raw value and only then sends each raw value's total to its bin. The image is thus
 * read once with a plain index per sample, and the display lookup takes 256 or 4096 steps whatever
 * the image size. The container lock has to last until RunHistogram returns, since the request
 * only points to the image tables.
 */
#include <data-server/display/analysis/channel_histograms.h>
#include <data-server/display/analysis/container_unlock.h>

#include <data-server/display/analysis/analysis_errors.h>
#include <data-server/display/analysis/stored_line.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

constexpr std::int32_t kWidestBin = 64;
// Largest value a signed 32-bit bin can hold.
constexpr std::uint64_t kBinCeiling = 0x7FFFFFFF;

// Owns nothing: the tables, dimensions and mask have to outlive the call that uses the request.
struct HistogramRequest {
    ImageTable table = nullptr;
    const ImageDimensions* dimensions = nullptr;
    std::int32_t channel = 0;
    ImageBox box;
    std::int32_t binWidth = 1;
    CChannelDisplayTable* display = nullptr; // null: raw values
    const CRowBuffer* mask = nullptr;
    std::int32_t planeMode = 0;
};

// The mask row of a line by plane mode: lines (0), planes (1) or stacks (2).
std::uint32_t MaskRow(std::int32_t planeMode, std::uint32_t t, std::uint32_t z, std::uint32_t y) {
    return planeMode == 0 ? y : planeMode == 1 ? z : t;
}

bool MaskCoversBox(const CRowBuffer& mask, std::int32_t planeMode, const ImageBox& box) {
    if (planeMode > 2 || mask.m_rows == nullptr)
        return false;
    // The box ends are inclusive and mask rows count from the start of the image, so only the last
    // row and column need testing. In plane mode 0 a box with x1 = 199 and y1 = 99 needs at least
    // 200 columns and 100 rows.
    const std::uint32_t lastRow = MaskRow(planeMode, box.t1, box.z1, box.y1);
    return mask.m_width >= 0 && mask.m_height >= 0 &&
           static_cast<std::uint32_t>(mask.m_width) > box.x1 &&
           static_cast<std::uint32_t>(mask.m_height) > lastRow;
}

// Adds to `raw`, which must hold valueMask + 1 entries. False means that a line could not be had;
// the counts are then incomplete and the caller drops them.
template <class Sample>
bool CountLines(std::vector<std::uint64_t>& raw, const HistogramRequest& r,
                std::uint32_t valueMask) {
    const ImageBox& b = r.box;
    const std::uint64_t count = std::uint64_t{b.x1} - b.x0 + 1;
    for (std::uint32_t t = b.t0; t <= b.t1; ++t)
        for (std::uint32_t z = b.z0; z <= b.z1; ++z)
            for (std::uint32_t y = b.y0; y <= b.y1; ++y) {
                // Offset and length are in bytes: with 16-bit samples and x0 = 10 the line starts
                // at byte 20.
                const StoredLine line(r.table, r.channel, t, z, y, b.x0 * sizeof(Sample),
                                      count * sizeof(Sample));
                if (line.Data() == nullptr)
                    return false;
                const auto* samples = reinterpret_cast<const Sample*>(line.Data());
                if (r.mask == nullptr) {
                    // The mask keeps the index inside `raw` even when a 16-bit sample has bits set
                    // above the lowest twelve.
                    for (std::uint64_t i = 0; i < count; ++i)
                        ++raw[samples[i] & valueMask];
                    continue;
                }
                // Mask columns count from the start of the line, while `samples` already starts at
                // x0, so the mask pointer has to be moved by x0.
                const std::uint8_t* maskRow = r.mask->m_rows[MaskRow(r.planeMode, t, z, y)] + b.x0;
                // The comparison adds 1 where the mask byte is 0 and nothing elsewhere, without a
                // branch per sample.
                for (std::uint64_t i = 0; i < count; ++i)
                    raw[samples[i] & valueMask] += maskRow[i] == 0;
            }
    return true;
}

bool RunHistogram(std::vector<std::int32_t>& bins, const HistogramRequest& r, bool quiet) {
    const std::int32_t type = r.dimensions->GetSampleType(r.channel);
    if (r.channel < 0 || static_cast<std::uint32_t>(r.channel) >= r.dimensions->channels ||
        !IsBoxInside(r.box, *r.dimensions) ||
        (type != SampleType::k8Bit && type != SampleType::k12Bit) || r.binWidth < 0 ||
        r.binWidth > kWidestBin ||
        (r.mask != nullptr && !MaskCoversBox(*r.mask, r.planeMode, r.box)))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
    const std::int32_t width = std::max(r.binWidth, 1);
    const bool eightBit = type == SampleType::k8Bit;
    const std::size_t values = eightBit ? 256 : 4096;
    try {
        // Maps each raw value to the value that is binned; without a display table it maps to
        // itself.
        std::vector<std::uint32_t> display(values);
        if (r.display != nullptr) {
            if (eightBit) {
                std::vector<std::uint8_t> table(256);
                if (!r.display->GetOutputLut(r.channel, table.data(), false))
                    return false;
                std::copy(table.begin(), table.end(), display.begin());
            } else {
                std::vector<std::uint16_t> table(4096);
                if (!r.display->GetInputLut12(r.channel, table.data()))
                    return false;
                // Entries are cut to 12 bits because they choose the bin below; a larger one would
                // index past the end of `wide`.
                for (std::size_t v = 0; v < values; ++v)
                    display[v] = table[v] & 0x0FFFu;
            }
        } else {
            for (std::size_t v = 0; v < values; ++v)
                display[v] = static_cast<std::uint32_t>(v);
        }
        std::vector<std::uint64_t> raw(values, 0);
        const bool counted = eightBit ? CountLines<std::uint8_t>(raw, r, 0xFF)
                                      : CountLines<std::uint16_t>(raw, r, 0x0FFF);
        if (!counted)
            return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
        // Rounded up so that the last, partly filled bin exists: 256 values at width 3 give 86
        // bins, and value 255 falls into bin 85.
        const std::size_t binCount =
            (values + static_cast<std::size_t>(width) - 1) / static_cast<std::size_t>(width);
        // Several raw values can share a display value, so their counts add up here in 64 bits and
        // are capped only afterwards.
        std::vector<std::uint64_t> wide(binCount, 0);
        for (std::size_t v = 0; v < values; ++v)
            wide[display[v] / static_cast<std::uint32_t>(width)] += raw[v];
        std::vector<std::int32_t> result(binCount);
        for (std::size_t b = 0; b < binCount; ++b)
            result[b] = static_cast<std::int32_t>(std::min(wide[b], kBinCeiling));
        // The caller's bins are replaced only at this point, so a failure leaves them as they
        // were.
        bins = std::move(result);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    return true;
}

} // namespace

bool ComputeChannelHistogram(std::vector<std::int32_t>& bins, const CDisplayFormat* format,
                             CImageContainer* container, std::int32_t channel,
                             std::int32_t binWidth, const CRowBuffer* mask, bool quiet) {
    if (format == nullptr || container == nullptr)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
    ImageDimensions dimensions;
    const ImageTable table = container->LockData(&dimensions);
    if (table == nullptr)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
    // Made only once a table was returned, so UnlockData is paired with a successful lock.
    const ContainerUnlock unlock{*container};
    HistogramRequest request{
        table, &dimensions,           channel, {}, binWidth, container->GetChannelDisplayTable(),
        mask,  format->GetPlaneMode()};
    // GetDisplayedBox fills the request's box, which is empty until then, and runs after the
    // format's indices were checked against the image.
    if (!IsValidImageDimensions(&dimensions, false) || request.display == nullptr ||
        !AreFormatIndicesInside(*format, dimensions) ||
        !GetDisplayedBox(request.box, *format, dimensions))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
    return RunHistogram(bins, request, quiet);
}

bool ComputeBoxHistogram(std::vector<std::int32_t>& bins, CImageContainer* container,
                         std::int32_t channel, const ImageBox& box, bool quiet) {
    if (container == nullptr)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
    ImageDimensions dimensions;
    const ImageTable table = container->LockData(&dimensions);
    if (table == nullptr)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
    const ContainerUnlock unlock{*container};
    if (!IsValidImageDimensions(&dimensions, false))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidHistogramParameter);
    // No display table, no mask and width 1: raw values are counted, giving 256 or 4096 bins by
    // sample depth.
    return RunHistogram(bins, {table, &dimensions, channel, box, 1, nullptr, nullptr, 0}, quiet);
}

} // namespace ostra
