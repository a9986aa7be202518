// Drawing the filter program's list models into their controls: the entries (rebuilt only when
// they differ, so that a person's scroll position survives), the selection and the enabled state.
#pragma once

#include <tools/filter/combo_routines.h>

#include <platform/ui/forms/controls.h>

namespace filterdb {

void DrawCombo(platform::ComboBox& combo, const ComboList& list);
void DrawList(platform::ListBox& box, const ComboList& list);

} // namespace filterdb
