// The rules every view of a correlation window follows.
#include <data-server/correlation/presentation/fcs_view_rules.h>

#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/presentation/fcs_status_bar.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/interface/pipes/pipes.h>

namespace ostra {

using namespace FcsViewSelectButton;

// The one table behind both lookups below, so command and view type cannot drift apart. It is
// static, which keeps the returned reference valid.
const std::array<FcsViewSwitch, 8>& FcsViewSwitches() {
    static constexpr std::array<FcsViewSwitch, 8> kSwitches{{
        {kCorrelation, eFcsViewCorrelation},
        {kFit, eFcsViewFit},
        {kCoincidence, eFcsViewCoincidence},
        {kCut, eFcsViewCut},
        {kCarrier, eFcsViewCarrier},
        {kKinetics, eFcsViewKinetics},
        {kDiagrams, eFcsViewDiagrams},
        {kPreview, eFcsViewPreview},
    }};
    return kSwitches;
}

// An empty result tells the caller that the command does not switch the view.
std::optional<FcsViewType> ViewSwitchOf(std::int32_t command) {
    for (const FcsViewSwitch& s : FcsViewSwitches())
        if (s.command == command)
            return s.type;
    return std::nullopt;
}

std::int32_t ViewButtonOf(FcsViewType type) {
    for (const FcsViewSwitch& s : FcsViewSwitches())
        if (s.type == type)
            return s.command;
    return kPreview; // the documentation editor is shown as the preview
}

// Counts the curves that have data: one row for each such repeat, and one for repeat -1 if the
// data set has at least two repeats. Three repeats, two of them with data, plus a curve at -1 make
// 3 rows; a single repeat makes at most 1.
std::int32_t CountResultRows(CFcsDataPipe& data) {
    std::int32_t rows = 0;
    for (std::int32_t gi = 0, n = data.GetTotalNumberCorrelations(); gi < n; ++gi) {
        const std::int32_t repeats = data.GetDataSetRepeatCount(gi);
        for (std::int32_t r = 0; r < repeats; ++r)
            rows += data.GetCorrelationDataState(gi, r) != 0 ? 1 : 0;
        if (repeats >= 2 && data.GetCorrelationDataState(gi, -1) != 0)
            ++rows;
    }
    return rows;
}

bool IsDocumentBusy(CFcsDocument& document) {
    const CFcsOperation* operation = document.GetCurrentOperation(false);
    return operation && operation->IsBusy();
}

// With 3 rows and a busy document, kFit and the copy, save and export buttons are disabled, while
// kColumns and kMethodInfo, which need only rows, stay enabled. With no rows kCorrelation alone is
// enabled.
void ApplyViewSelectRules(CFcsViewSelectDialogBar& bar, std::int32_t rows, bool busy) {
    const bool ready = rows >= 1 && !busy;
    struct Rule {
        std::int32_t button;
        bool enabled;
        bool shown;
    };
    const std::array<Rule, 16> rules{{
        {kCorrelation, true, true},
        {kFit, ready, true},
        {kCoincidence, ready, true},
        {kCut, false, false},
        {kCarrier, false, false},
        {kKinetics, false, false},
        {kDiagrams, false, false},
        {kPreview, ready, true},
        {kCopyGraphs, ready, true},
        {kSaveData, ready, true},
        {kExport, ready, true},
        {kCopyTable, ready, true},
        {kSaveTable, ready, true},
        {kColumns, rows >= 1, true},
        {kMethodInfo, rows >= 1, true},
        {kClose, true, true}, // not touched
    }};
    for (const Rule& rule : rules)
        if (rule.button != kClose)
            (void)bar.EnableButton(rule.button, rule.enabled);
    // A second pass, so that all buttons have their enabled state before the first one is shown or
    // hidden.
    for (const Rule& rule : rules)
        if (rule.button != kClose)
            (void)bar.ShowButton(rule.button, rule.shown);
}

void ShowOperationStatus(CFcsDocument& document, CFcsStatusBar* status,
                         const std::function<void(CFcsOperation*)>& notify) {
    CFcsOperation* operation = document.GetCurrentOperation(false);
    if (!operation) {
        if (status)
            status->SetStatus(false, false, false, CFcsStatusBar::kReadyTextId, 0.0, "");
        return;
    }
    // Asked once, so that display and the final call agree: an operation ending after this line is
    // still shown as running and is dealt with as finished on the next call.
    const bool finished = operation->IsFinished();
    // The status bar is optional; the views are notified without it too. A finished operation
    // shows the ready text but keeps its last progress value.
    if (status) {
        if (finished)
            status->SetStatus(false, false, false, CFcsStatusBar::kReadyTextId,
                              operation->GetProgress(), "");
        else
            status->SetStatus(true, operation->HasStopEvent(), true, operation->GetStatusTextId(),
                              operation->GetProgress(), operation->GetStatusText());
    }
    if (operation->GetNotifyViews() && notify)
        notify(operation);
    // Has to stay last: `operation` is used by the status bar and by `notify` before the document
    // is called with true.
    if (finished)
        (void)document.GetCurrentOperation(true);
}

bool IsContainerOnlyCommand(std::int32_t command) {
    return command == kSaveData || command == kExport || command == kMethodInfo;
}

} // namespace ostra
