/*
 * Renders one channel's displayed plane into bytes by sending each raw sample through a shifted
 * 8-bit display table. The format supplies only the plane mode and the reversal flags; the fixed
 * position comes from the arguments. The table is prepared first, then the plane is read row by
 * row and mirrored while it is written. The result is built in a local map and handed over at the
 * end, with the container locked until the function returns.
 */
#include <data-server/display/analysis/container_unlock.h>
#include <data-server/display/analysis/height_map.h>

#include <data-server/display/analysis/analysis_errors.h>
#include <data-server/display/analysis/plane_rows.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

bool Below(std::int32_t index, std::uint32_t count) {
    // One comparison covers both ends: -1 turns into 4294967295, which is not below any 32-bit
    // count.
    return static_cast<std::uint32_t>(index) < count;
}

// Channel 0's first line table tells whether the image lies in paged memory.
bool IsPaged(ImageTable channels) {
    // Takes entry 0 at each level. The caller's Below checks have passed by then, so there is at
    // least one channel, stack and plane.
    const ImageTable stacks = ImageTables::Child(channels, 0);
    const ImageTable planes = ImageTables::Child(stacks, 0);
    return ImageTables::PagedMapping(ImageTables::Child(planes, 0)) != nullptr;
}

} // namespace

bool ExtractHeightMap(HeightMap& out, const CDisplayFormat* format, CImageContainer* container,
                      std::int32_t channel, std::int32_t column, std::int32_t line,
                      std::int32_t plane, std::int32_t stack, std::int32_t shift, bool quiet) {
    if (format == nullptr || container == nullptr)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    ImageDimensions d;
    const ImageTable table = container->LockData(&d);
    if (table == nullptr)
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    const ContainerUnlock unlock{*container};
    CChannelDisplayTable* display = container->GetChannelDisplayTable();
    if (!IsValidImageDimensions(&d, false) || display == nullptr || !Below(channel, d.channels) ||
        !Below(column, d.samples) || !Below(line, d.lines) || !Below(plane, d.planes) ||
        !Below(stack, d.stacks))
        return ReportRenderFailure(quiet, AnalysisError::kInvalidProfileParameter);
    const std::int32_t type = d.GetSampleType(channel);
    const bool eightBit = type == SampleType::k8Bit;
    // One table entry per raw value, with the output already 8 bits wide for either depth.
    const std::size_t entries = eightBit ? 256 : 4096;
    std::vector<std::uint8_t> heights;
    try {
        heights.resize(entries);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    const bool copied = eightBit ? display->GetOutputLut(channel, heights.data(), false)
                                 : display->GetOutputLut12(channel, heights.data(), false);
    if (!copied)
        return false;
    // The limit of entries - 1 keeps at least one original entry in the table and makes heights[s]
    // below a valid index; a negative shift counts as 0.
    const auto s = static_cast<std::size_t>(
        std::clamp<std::int32_t>(shift, 0, static_cast<std::int32_t>(entries) - 1));
    // Source and target overlap and the data moves up, so the copy has to run from the end. With
    // shift 2 the entries 10, 20, 30, 40 become 10, 10, 10, 20.
    std::copy_backward(heights.begin(), heights.end() - static_cast<std::ptrdiff_t>(s),
                       heights.end());
    // After the move heights[s] holds the former first entry, which fills the gap below it.
    std::fill_n(heights.begin(), s, heights[s]);

    const std::int32_t mode = format->GetPlaneMode();
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t mirrorRows = 0;
    std::int32_t mirrorColumns = 0;
    // SelectViewCoordinates turns the four axis flags into one row and one column reversal for
    // this plane mode.
    if (!GetViewExtents(d, mode, width, height) ||
        !SelectViewCoordinates(mirrorColumns, mirrorRows, mode, format->m_reverseX,
                               format->m_reverseY, format->m_reverseZ, format->m_reverseT) ||
        (mode > 2 && IsPaged(table)))
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    HeightMap result;
    try {
        const auto w = static_cast<std::size_t>(width);
        result.pixels.resize(w * static_cast<std::size_t>(height));
        std::vector<std::uint16_t> row(w);
        // The order runs from stack down to column, the reverse of the parameter order.
        const PlaneIndices fixed{stack, plane, line, column};
        const std::uint32_t valueMask = eightBit ? 0xFF : 0x0FFF;
        for (std::int32_t i = 0; i < height; ++i) {
            if (!ReadPlaneRow(row.data(), table, channel, type, mode, static_cast<std::uint32_t>(i),
                              static_cast<std::uint32_t>(width), fixed))
                return ReportRenderFailure(quiet, RenderError::kLowMemory);
            // Rows are read in image order and only their place in the output is reversed: of 10
            // rows, row 0 goes to row 9.
            const std::size_t target =
                static_cast<std::size_t>(mirrorRows != 0 ? height - 1 - i : i);
            std::uint8_t* pixels = result.pixels.data() + target * w;
            for (std::size_t k = 0; k < w; ++k) {
                // Columns are reversed on the reading side, so pixels are still written from left
                // to right.
                const std::size_t from = mirrorColumns != 0 ? w - 1 - k : k;
                pixels[k] = heights[row[from] & valueMask];
            }
        }
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    result.width = width;
    result.height = height;
    // `out` is first touched here, after the last step that can fail.
    out = std::move(result);
    return true;
}

} // namespace ostra
