// Making the bars' own child windows (colour fields, the zoom window, the cut view, the colour
// controls): visible children of the bar with a control id.
#pragma once

#include <QRect>

class QWidget;

namespace ostra {

// `window` becomes a visible child of `bar` with control id `id` at (0, 0, 10, 10). False
// without a bar.
bool CreateBarChildWindow(QWidget& window, QWidget* bar, unsigned id);
// The same at `rect` ((0, 0, 10, 10) when none).
bool CreateBarControlWindow(QWidget& control, unsigned id, QWidget* bar, const QRect* rect);

} // namespace ostra
