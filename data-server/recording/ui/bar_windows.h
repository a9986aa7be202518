// The window of each tool bar that has one of its own, over the bar's state: the bars with
// lists, fields, sliders or colour controls get their own window class, the others the plain
// column of strips.
#pragma once

#include <data-server/views/view_references.h>

namespace ostra {

class CDialogBarWithPipesWindow;
struct CViewBarSet;

// A new window (not yet created) over the bar's state; null for a bar without state.
CDialogBarWithPipesWindow* NewBarWindow(RecordingDialogBar kind, CViewBarSet& bars);

} // namespace ostra
