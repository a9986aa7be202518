// The sliders of the zoom and slice bars as track bars: made with a tick on every step and the
// smallest position at the top, and reporting each user action with its scroll code (a line or
// page step, the thumb dragged, the ends) and end-of-scroll when the slider is let go.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <cstdint>
#include <functional>

class QSlider;

namespace ostra {

// The scroll code of a QAbstractSlider::SliderAction; -1 for an action that is no move.
std::int32_t ScrollCodeOfSliderAction(int action);
// Ticks on every step, a page of a fifth of the range (at least one step), and the minimum at the
// top while upright.
void MakeTrackBar(QSlider& slider);
// Calls `report(code, position)` for every move the user makes, with the position the move
// reaches; the release reports end-of-scroll. Moves made by code report nothing.
void ReportTrackBarScrolls(QSlider& slider,
                           std::function<void(std::int32_t code, std::int32_t position)> report);
// Moves the slider into the rectangle (hidden when empty), upright when taller than wide with its
// minimum at the top, else left to right.
void PlaceTrackBar(QSlider* slider, const ControlRect& rect);

} // namespace ostra
