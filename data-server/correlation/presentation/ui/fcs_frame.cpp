// The correlation frames.
#include <data-server/correlation/presentation/ui/fcs_frame.h>

#include <data-server/correlation/presentation/fcs_frame_placement.h>
#include <data-server/recording/ui/frame_rect_qt.h>

namespace ostra {

// Both frame kinds store the outer rectangle in the same way after converting it from Qt's type;
// the flag for a resize is ignored.
void CFcsMdiChildWindow::OnUserGeometryChange(const QRect& outer, bool) {
    StoreFcsFrameGeometry(ToFrameRect(outer));
}

void CFcsVbFrameWindow::OnUserGeometryChange(const QRect& outer, bool) {
    StoreFcsFrameGeometry(ToFrameRect(outer));
}

} // namespace ostra
