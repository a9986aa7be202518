// The colocalisation display's tool table and mask colour.
#include <data-server/analysis/colocalisation_tools.h>

#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/views/recording_view_state.h>

#include <array>

namespace ostra {

namespace {

namespace Coloc = ColocalisationBarControl;

// Ties the bar's tool buttons to overlay modes, names the button that swaps selection and flood
// fill, and derives a mask colour from two given colours. The row order matters, since
// ColocalisationToolFor lets later rows override earlier ones.
constexpr std::array<ColocalisationToolRow, 7> kToolRows{{
    {Coloc::kSelectionTool, OverlayMode::kSelect},
    {Coloc::kClosedPolylineTool, OverlayMode::kClosedPolyline},
    {Coloc::kEllipseTool, OverlayMode::kEllipse},
    {Coloc::kFloodFill, OverlayMode::kFill},
    {Coloc::kClosedFreeShapeTool, OverlayMode::kClosedBezier},
    {Coloc::kCircleTool, OverlayMode::kCircle},
    {Coloc::kRectangleTool, OverlayMode::kRectangle},
}};

constexpr std::uint32_t kColourBits = 0xFFFFFF;

} // namespace

std::span<const ColocalisationToolRow> ColocalisationToolRows() {
    return kToolRows;
}

// Runs through all rows without stopping: with selection and circle both checked the result is
// kCircle, and with none checked it is kNone.
std::int32_t ColocalisationToolFor(const std::function<bool(std::int32_t button)>& isChecked) {
    std::int32_t tool = OverlayMode::kNone;
    for (const ColocalisationToolRow& row : kToolRows)
        if (isChecked(row.button))
            tool = row.tool;
    return tool;
}

std::optional<std::int32_t> ColocalisationSpaceButton(std::int32_t mouseMode, bool selectionDown,
                                                      bool floodFillDown) {
    if (mouseMode != MouseMode::kTools)
        return std::nullopt;
    // Tested first, so flood fill is returned when both are down.
    if (selectionDown)
        return Coloc::kFloodFill;
    if (floodFillDown)
        return Coloc::kSelectionTool;
    return std::nullopt;
}

// Keeps the bits neither colour uses: 0x0000FF and 0x00FF00 leave 0xFF0000. If no bit is left, the
// result is 0xFFFFFF, so it is never 0.
std::uint32_t ColocalisationMaskColor(std::uint32_t colour1, std::uint32_t colour2) {
    const std::uint32_t free = ~(colour1 | colour2) & kColourBits;
    return free != 0 ? free : kColourBits;
}

} // namespace ostra
