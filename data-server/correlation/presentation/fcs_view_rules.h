// The rules every view of a correlation window follows whatever it shows: which view select
// command switches to which view, when the view select bar's buttons are usable, what the status
// bar says on the frame's tick, how many result rows the document has and which commands a
// multi-pane view keeps to itself instead of passing them to its panes.
#pragma once

#include <data-server/correlation/presentation/fcs_presentation_windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace ostra {

class CFcsDataPipe;
class CFcsDocument;
class CFcsOperation;
class CFcsStatusBar;
class CFcsViewSelectDialogBar;

// The frame's 100 ms tick, posted to the active view.
inline constexpr std::int32_t kFcsTickTimer = 3627;

struct FcsViewSwitch {
    std::int32_t command = 0;
    FcsViewType type = eFcsViewCorrelation;
};
// The view select commands and the view types they switch to.
const std::array<FcsViewSwitch, 8>& FcsViewSwitches();
std::optional<FcsViewType> ViewSwitchOf(std::int32_t command);
// The view select button that is on while a view of the type shows.
std::int32_t ViewButtonOf(FcsViewType type);

// The result table's rows whose curves hold data: every repeat of every correlation and, with two
// repeats or more, their average.
std::int32_t CountResultRows(CFcsDataPipe& data);

// Whether the document's first operation is rebuilding its data (a measurement or a file load).
bool IsDocumentBusy(CFcsDocument& document);

// The view select bar for `rows` result rows: "Correlation" always usable, the positions' views
// hidden and never usable, "Columns" and "Info" with the first row, the others once nothing is
// busy as well. All enables first, then all shows; "Close" is left alone.
void ApplyViewSelectRules(CFcsViewSelectDialogBar& bar, std::int32_t rows, bool busy);

// The tick: the status bar shows the document's first operation (or "Ready"), the view hears of
// an operation that asks the views to be notified, and finished operations leave the list.
void ShowOperationStatus(CFcsDocument& document, CFcsStatusBar* status,
                         const std::function<void(CFcsOperation*)>& notify);

// Save, export and the method information would run once per pane if passed on.
bool IsContainerOnlyCommand(std::int32_t command);

} // namespace ostra
