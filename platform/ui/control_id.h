// Control ids: dialogs address their controls by number, so every control can carry one and be
// found by it below its window.
#pragma once

class QWidget;

namespace platform {

void setControlId(QWidget& control, int id);
// The control's id; 0 when it has none.
int controlId(const QWidget* control);
// Whether `control` belongs to `window`: below it, and not inside a window nested in it.
bool isControlOf(const QWidget* control, const QWidget* window);
// The first control with the id below `window` that belongs to that window (controls of
// windows nested inside it are not searched); null for id 0 or when none has it.
QWidget* findControl(const QWidget* window, int id);

} // namespace platform
