// What the cut bar gives its orientation window: the volume box, the plane's centre (z counting
// downward) and its pitch and yaw as tilt and rotation.
#pragma once

#include <data-server/panels/bars/cut_dialog_bar.h>
#include <data-server/panels/controls/ui/cut_display_window.h>

namespace ostra {

void ShowCutOrientation(CCutDisplayWindow& window, const CCutDialogBar::Orientation& orientation);

} // namespace ostra
