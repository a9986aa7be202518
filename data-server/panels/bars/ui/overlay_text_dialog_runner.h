// The overlay bar's text dialog in the program: the modal text dialog beside the image window,
// whose every keystroke and font choice reaches the bar while it runs.
#pragma once

#include <data-server/panels/bars/overlay_dialog_bar.h>

#include <memory>

class QWidget;

namespace ostra {

// A text dialog for `bar`, placed beside `reference` (the image window's frame); null when it
// cannot be made.
std::unique_ptr<IOverlayTextDialog> MakeOverlayTextDialog(COverlayDialogBar& bar,
                                                          QWidget* reference);

} // namespace ostra
