// The shared form operations that touch widgets: the program's icon for a window, the face its
// controls were laid out for, and the common style of its radio and option buttons.
#pragma once

class QWidget;

namespace kyr710 {

// Gives `window` the program's icon from the picture store.
void SetFormIcon(QWidget& window);
// Gives `window` and the controls on it the face their twips were laid out for: 8.25-point
// Arial. The desktop's wider default face cuts labels that fit in it.
void SetFormFace(QWidget& window);
// Switches off the sign of every radio and option button of the control pack on `window`;
// other controls are left alone.
void StyleControls(QWidget& window);
// At the end of expert mode: every window of the program still on the screen but `kept` (the
// switchboard) is closed as its close box does, and hidden when it refuses; the windows of the
// servers in this process that the close-down cannot reach (the correlation module's, the Stop
// Macros window) go with them.
void CloseWindowsBeside(const QWidget* kept);

} // namespace kyr710
