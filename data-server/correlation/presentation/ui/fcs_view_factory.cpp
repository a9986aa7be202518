// The views of a correlation window by view type.
#include <data-server/correlation/presentation/ui/fcs_view_factory.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_coincidence_view.h>
#include <data-server/correlation/presentation/ui/fcs_correlation_view.h>
#include <data-server/correlation/presentation/ui/fcs_docu_edit_view.h>
#include <data-server/correlation/presentation/ui/fcs_fit_view.h>
#include <data-server/correlation/presentation/ui/fcs_placeholder_views.h>
#include <data-server/correlation/presentation/ui/fcs_preview_view.h>

#include <memory>

namespace ostra {

namespace {

// A view is built in two steps here: the constructor ties it to its manager and parent, and
// Create() then builds the rest. When Create() returns false, the unique_ptr destroys the
// half-made view, which also takes it out of its Qt parent, and the null travels through Make to
// CreateFcsView.
template <class View>
std::unique_ptr<View> Made(CFcsWindowManager& manager, QWidget* parent) {
    auto view = std::make_unique<View>(manager, parent);
    if (!view->Create())
        return nullptr;
    return view;
}

// The views made directly with make_unique have no Create() step here, so for them only an
// exception can stop the making. A type without a case falls through to null.
std::unique_ptr<CFcsView> Make(FcsViewType type, CFcsWindowManager& manager, QWidget* parent) {
    switch (type) {
    case eFcsViewCorrelation:
        return Made<CFcsCorrelationView>(manager, parent);
    case eFcsViewFit:
        return Made<CFcsFitView>(manager, parent);
    case eFcsViewDocumentationEditor:
        return Made<CFcsDocuEditView>(manager, parent);
    case eFcsViewCut:
        return std::make_unique<CFcsCutView>(manager, parent);
    case eFcsViewCarrier:
        return std::make_unique<CFcsCarrierView>(manager, parent);
    case eFcsViewKinetics:
        return std::make_unique<CFcsKineticsView>(manager, parent);
    case eFcsViewDiagrams:
        return std::make_unique<CFcsDiagramsView>(manager, parent);
    case eFcsViewPreview:
        return Made<CFcsPreviewView>(manager, parent);
    case eFcsViewCoincidence:
        return Made<CFcsCoincidenceView>(manager, parent);
    }
    return nullptr;
}

// Every view reaches the window's bars, its report editor and its print job.
bool HasWindowObjects(CFcsWindowManager& manager) {
    return manager.StatusBar() && manager.ViewSelectBar() && manager.CorrelationBar() &&
           manager.TableBar() && manager.PrintBar() && manager.GetDocuEditor() &&
           manager.GetPrintInfo();
}

} // namespace

CFcsView* CreateFcsView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent) {
    // Checked before anything is built, so a window that lacks one of these objects gets an error
    // report and no view.
    if (!HasWindowObjects(manager)) {
        (void)ReportInternalError(ErrorCode::kBoxOk | StringId::kFcsViewWithoutWindowObjects);
        return nullptr;
    }
    std::unique_ptr<CFcsView> view;
    // Only running out of memory is turned into null; another exception passes on to the caller,
    // and unwinding frees what was made so far.
    try {
        view = Make(type, manager, parent);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!view)
        return nullptr;
    // The unique_ptr still owns the view during its initial update, so an exception there destroys
    // it.
    view->OnInitialUpdate();
    // From here the Qt parent is the owner and deletes the view with itself.
    return view.release();
}

} // namespace ostra
