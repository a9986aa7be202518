// The read-only fields of the zoom and slice bars: a sunken box that shows its text centred on
// one or more lines ("\r\n" breaks a line) and cannot be typed into.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <string>

class QLabel;
class QWidget;

namespace ostra {

// A child field of the bar with the control id; shown once placed.
QLabel* MakeReadOnlyField(QWidget& bar, unsigned id);
void ShowFieldText(QLabel& field, const std::string& text);
// The size a field needs for one line of the text in the bar's font: the text plus the sunken
// edge and its margins. Empty when the text cannot be measured.
ControlSize ReadOnlyFieldSize(const QWidget& bar, const std::string& text);

} // namespace ostra
