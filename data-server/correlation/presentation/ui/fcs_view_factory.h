// The views of a correlation window by view type, made as children of the frame's view stack,
// their initial update run; null when one cannot be made.
#pragma once

#include <data-server/correlation/presentation/fcs_presentation_windows.h>

class QWidget;

namespace ostra {

class CFcsView;

CFcsView* CreateFcsView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent);

} // namespace ostra
