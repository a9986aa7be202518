// The strip windows of the bars that lay out their own controls: a strip window made from a
// strip of the bar's state (pictures, labels, styles, states), and the copy of the state's check,
// enable and hidden bits and labels onto it after a change.
#pragma once

#include <data-server/panels/controls/toolbar_strip_model.h>

namespace ostra {

class CExtendedDialogBar;

// The state bits a strip window copies from the bar's state; "pressed" is the window's own.
inline constexpr std::uint32_t kStripMirroredBits =
    ButtonState::kChecked | ButtonState::kEnabled | ButtonState::kHidden;

class CKyrToolbarControl;

// A child strip of `bar` holding the strip's buttons; their commands go on to the bar's owner
// unless `forwardCommands` is false. Null when a picture or button cannot be had.
CKyrToolbarControl* MakeStripWindow(CExtendedDialogBar& bar, const ToolbarStripModel& strip,
                                    bool forwardCommands = true);
// Rebuilds the window's buttons when their count or labels differ from the strip's.
void RebuildStripWindow(const ToolbarStripModel& strip, CKyrToolbarControl& window);
// Copies the check, enable and hidden bits and the labels of the strip's buttons.
void CopyStripState(const ToolbarStripModel& strip, CKyrToolbarControl& window);

} // namespace ostra
