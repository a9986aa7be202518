// The bars of an image window that hold no state of their own yet beyond the base (pipes, shown
// flag) and the strips their table gives: their displays fill them.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

// The line-scan diagram's mode strip (markers, diagram zoom, autozoom) and table strip.
class CLinscanDiagramDialogBar final : public CDialogBarWithPipes {
public:
    CLinscanDiagramDialogBar();
};

} // namespace ostra
