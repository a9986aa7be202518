// The bars of an image window that hold no state of their own yet beyond the base (pipes, shown
// flag) and the strips their table gives: their displays fill them.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

class CPseudo3dDialogBar final : public CDialogBarWithPipes {};
class CPrintDialogBar final : public CDialogBarWithPipes {};

// The line-scan diagram's mode strip (markers, diagram zoom, autozoom) and table strip.
class CLinscanDiagramDialogBar final : public CDialogBarWithPipes {
public:
    CLinscanDiagramDialogBar();
};

// The gallery's mode buttons (1300, 1301, 1302), captions (1255) and size reduction (1256).
class CGalleryDialogBar final : public CDialogBarWithPipes {
public:
    CGalleryDialogBar();
    int IsCaptionsChecked() const { return IsChecked(1255); }
    int EnableSizeReductionButton(bool on) { return EnableButton(1256, on); }
};

} // namespace ostra
