// The colocalisation display's tool rules apart from its windows: which overlay tool the scatter
// pane takes for the bar's checked tool button, what the Space key switches between, and the mask
// colour that the two source colours leave free.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace ostra {

// One tool button of the colocalisation bar and the overlay drawing mode it selects.
struct ColocalisationToolRow {
    std::int32_t button;
    std::int32_t tool;
};

// The rows in the order the bar's buttons are tested.
std::span<const ColocalisationToolRow> ColocalisationToolRows();

// The drawing mode for the buttons `isChecked` reports down: the last row that holds wins; 0 (no
// tool) when none does.
std::int32_t ColocalisationToolFor(const std::function<bool(std::int32_t button)>& isChecked);

// The bar button the Space key checks: flood fill while the selection tool is down, the selection
// tool while flood fill is down; none outside mouse mode 1 or with neither down.
std::optional<std::int32_t> ColocalisationSpaceButton(std::int32_t mouseMode, bool selectionDown,
                                                      bool floodFillDown);

// The mask colour for two channel colours (COLORREF): the colour neither uses, NOT (c1 OR c2) in
// the 24 colour bits, or white when they use every bit (red and green give blue).
std::uint32_t ColocalisationMaskColor(std::uint32_t colour1, std::uint32_t colour2);

} // namespace ostra
