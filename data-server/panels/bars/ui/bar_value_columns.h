// The columns of the sections bars: an upright slider over a centred numeric field, both bound to
// one value by the bar's control manager, with a label above; made, measured and placed alike by
// the orthogonal-sections and the cut bar.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QFont;
class QLineEdit;
class QSlider;

namespace ostra {

class CDialogControlManager;
class FlatSliderStyle;

struct BarValueColumn {
    QSlider* slider = nullptr;
    QLineEdit* field = nullptr;
    std::string label; // the text of the string whose id is the slider's
};

// A slider over [minimum, maximum] (mapped to positions by the manager's mapping) and a field for
// each slider and field id; false when one cannot be made or a label has no text. With `flat`,
// the sliders are flat sliders and both controls are drawn, opaque, by that style.
bool MakeBarValueColumns(CDialogControlManager& manager, std::span<const std::int32_t> sliders,
                         std::span<const std::int32_t> fields, double minimum, double maximum,
                         std::vector<BarValueColumn>& columns, FlatSliderStyle* flat = nullptr);
// The field's size for the text "10000" in `font`'s metrics, and each label's; false when one
// cannot be measured.
struct BarValueColumnSizes {
    ControlSize field;
    std::vector<ControlSize> labels;
};
bool MeasureBarValueColumns(const QFont& font, const std::vector<BarValueColumn>& columns,
                            BarValueColumnSizes& sizes);
// Puts each slider and field into its rectangle; a slider turns with its rectangle's shape.
void PlaceBarValueColumns(const std::vector<BarValueColumn>& columns,
                          std::span<const ControlRect> sliders,
                          std::span<const ControlRect> fields);

} // namespace ostra
