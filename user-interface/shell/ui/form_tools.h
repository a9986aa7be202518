// The shared form operations that touch widgets: the program's icon for a window, and the common
// style of its radio and option buttons.
#pragma once

class QWidget;

namespace kyr710 {

// Gives `window` the program's icon from the picture store.
void SetFormIcon(QWidget& window);
// Switches off the sign of every radio and option button of the control pack on `window`;
// other controls are left alone.
void StyleControls(QWidget& window);

} // namespace kyr710
