// Window handles: ids of the library's handle table for this process's widgets. A widget gets
// its id when first asked and keeps it for its life; the id names nothing once the widget is
// destroyed. No other window is reachable: any number that is not such an id names no window.
#pragma once

#include <cstdint>

class QWidget;

namespace calivox {

// The widget's id (positive), made on the first call; 0 for null.
std::int32_t windowHandle(QWidget* widget);
// The live widget of this process that `hwnd` names, or null.
QWidget* widgetOf(std::int32_t hwnd);

} // namespace calivox
