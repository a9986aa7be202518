// The cut bar's orientation window fed from the bar.
#include <data-server/panels/bars/ui/cut_orientation_view.h>

namespace ostra {

void ShowCutOrientation(CCutDisplayWindow& window, const CCutDialogBar::Orientation& o) {
    window.SetBox(o.xFirst, o.xLast, o.yFirst, o.yLast, o.zFirst, o.zLast);
    window.SetCentreX(o.x);
    window.SetCentreY(o.y);
    window.SetCentreZ(o.z);
    window.SetTilt(o.pitch);
    window.SetRotation(o.yaw);
}

} // namespace ostra
