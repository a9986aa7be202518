// The window of each calculation dialog: the two-source, the filter or the plain window.
#pragma once

#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

#include <memory>

namespace ostra {

// The window of `dialog` on its modeless or modal form; `dialog` outlives it.
std::unique_ptr<CCalculationDialogWindow>
MakeCalculationDialogWindow(CCalculationDialog& dialog, bool modeless, QWidget* owner);

} // namespace ostra
