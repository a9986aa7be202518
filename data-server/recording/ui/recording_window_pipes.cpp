// The routes and commands of a recording window manager's pipes.
#include <data-server/recording/ui/recording_window_pipes.h>

#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/views/ui/recording_view.h>

#include <initializer_list>

namespace ostra {

namespace {

namespace Type = RecordingWindowType;

// The view of the current type when that type is one of `types`.
CRecordingView* CurrentViewAmong(const CRecordingWindowManager& manager,
                                 std::initializer_list<std::int32_t> types) {
    // The list only filters: the view returned is that of the current type, never of another
    // listed type. With a gallery window current and only the xy and split types listed, the
    // result is null even if an xy view exists.
    const std::int32_t current = manager.GetCurrentWindowType();
    for (const std::int32_t type : types)
        if (type == current)
            return manager.View(current);
    return nullptr;
}

} // namespace

// The peer is looked up on each call, so linking or unlinking the document takes effect at once.
// The session fallback can itself be null, which leaves the pipe without a target.
COptionsPipe* CRecordingWindowPipes::OptionsPipe::GetFirstTarget() {
    if (COptionsPipe* peer = GetPeer())
        return peer;
    return m_manager.SessionOptions();
}

// Asking for this target can create the selection view as a side effect, unlike the routes that
// use View or the current type. Null means that no view could be had.
CLineSelectionPipe* CRecordingWindowPipes::LineSelectionPipe::GetFirstTarget() {
    CRecordingView* view = m_manager.ViewMadeOnDemand(Type::kSelectLine);
    return view ? &view->Pipes().lineSelection : nullptr;
}

// Works like the line selection route, with the range selection view created when it is first
// needed.
CRangeSelectionPipe* CRecordingWindowPipes::RangeSelectionPipe::GetFirstTarget() {
    CRecordingView* view = m_manager.ViewMadeOnDemand(Type::kSelectRange);
    return view ? &view->Pipes().rangeSelection : nullptr;
}

// Without a document there is no target. Otherwise the address of the document's own pipe is
// handed out, so it must not be kept beyond the document's life.
CImagePipe* CRecordingWindowPipes::ImagePipe::GetFirstTarget() {
    CRecordingDocument* document = m_manager.Document();
    return document ? &document->GetImagePipe() : nullptr;
}

// Position requests reach a view only while one of these four types is current; switching to
// another type cuts the route without any unlinking.
CFcsPositionPipe* CRecordingWindowPipes::FcsPositionPipe::GetFirstTarget() {
    CRecordingView* view = CurrentViewAmong(
        m_manager, {Type::kXy, Type::kOrthogonalSections, Type::kSplit, Type::kMeanOfRoi});
    return view ? &view->Pipes().fcsPosition : nullptr;
}

// Goes by a fixed type rather than the current one, so line-scan requests reach that view while
// another window type is in front. It is not created here; without it there is no target.
CLineScanPipe* CRecordingWindowPipes::LineScanPipe::GetFirstTarget() {
    CRecordingView* view = m_manager.View(Type::kLineScanXy);
    return view ? &view->Pipes().lineScan : nullptr;
}

// Accepts the same types as the position route except orthogonal sections, so regions have no
// target while that window is current.
CRoiPipe* CRecordingWindowPipes::RoiPipe::GetFirstTarget() {
    CRecordingView* view = CurrentViewAmong(m_manager, {Type::kXy, Type::kSplit, Type::kMeanOfRoi});
    return view ? &view->Pipes().roi : nullptr;
}

// Overrides the second target, not the first, so the crop pipe's first route stays as the base
// class defines it and the view is an additional destination.
CCropPipe* CRecordingWindowPipes::CropPipe::GetSecondTarget() {
    CRecordingView* view = m_manager.CropView();
    return view ? &view->Pipes().crop : nullptr;
}

CScanRegionPipe* CRecordingWindowPipes::ScanRegionPipe::GetFirstTarget() {
    CRecordingDocument* document = m_manager.Document();
    return document ? &document->Pipes().scanRegion : nullptr;
}

bool CRecordingWindowPipes::ScanRegionPipe::CanChangeScanRegions() {
    // The stand-in views and display dialogs never hold a scan-region edit open.
    return true;
}

bool CRecordingWindowPipes::ScanRegionPipe::OnScanRegionsChanged() {
    // Covers the types from xy to topography, both included, and relies on their numbers forming
    // one range; a type numbered outside it would not be repainted. Types without a view are
    // skipped. update() only schedules the painting, so several changes in a row can share one
    // repaint.
    for (std::int32_t type = Type::kXy; type <= Type::kTopography; ++type)
        if (CRecordingView* view = m_manager.View(type))
            view->update();
    return true;
}

bool CRecordingWindowPipes::CommandPipe::OpenViewToolWindow() {
    const std::int32_t type = m_manager.GetCurrentWindowType();
    CRecordingView* view = m_manager.GetActiveWindow();
    // The intensity profile window is refused even when its view is active; for other types the
    // view itself decides whether a tool window opens.
    if (!view || type == Type::kIntensityProfile)
        return false;
    return view->OpenToolWindow();
}

bool CRecordingWindowPipes::CommandPipe::HasActiveView() {
    return m_manager.GetActiveWindow() != nullptr;
}

// The Show commands pass the manager's answer through, so a false result means the manager did not
// carry out the request, whether it was to show or to hide.
bool CRecordingWindowPipes::CommandPipe::ShowAnimateDialog(bool show) {
    return m_manager.ShowDisplayDialog(RecordingDisplayDialog::Animate, show);
}
bool CRecordingWindowPipes::CommandPipe::ShowPaletteEditorDialog(bool show) {
    return m_manager.ShowDisplayDialog(RecordingDisplayDialog::PaletteEditor, show);
}
bool CRecordingWindowPipes::CommandPipe::ShowLutEditorDialog(bool show) {
    return m_manager.ShowDisplayDialog(RecordingDisplayDialog::LutEditor, show);
}

// A stand-in display dialog has no conditions of its own: made, it may be shown.
bool CRecordingWindowPipes::CommandPipe::IsAnimateDialogEnabled() {
    return m_manager.DisplayDialog(RecordingDisplayDialog::Animate) != nullptr;
}
bool CRecordingWindowPipes::CommandPipe::IsPaletteEditorDialogEnabled() {
    return m_manager.DisplayDialog(RecordingDisplayDialog::PaletteEditor) != nullptr;
}
bool CRecordingWindowPipes::CommandPipe::IsLutEditorDialogEnabled() {
    return m_manager.DisplayDialog(RecordingDisplayDialog::LutEditor) != nullptr;
}
// The render dialogs have the same existence test as the others, although this pipe overrides no
// command for showing them.
bool CRecordingWindowPipes::CommandPipe::IsRenderPropertiesDialogEnabled() {
    return m_manager.DisplayDialog(RecordingDisplayDialog::RenderProperties) != nullptr;
}
bool CRecordingWindowPipes::CommandPipe::IsRenderDefineDialogEnabled() {
    return m_manager.DisplayDialog(RecordingDisplayDialog::RenderDefine) != nullptr;
}

// Being shown is asked separately from being enabled: a dialog that exists but is hidden counts as
// enabled and not shown.
bool CRecordingWindowPipes::CommandPipe::IsAnimateDialogShown() {
    return m_manager.IsDisplayDialogShown(RecordingDisplayDialog::Animate);
}
bool CRecordingWindowPipes::CommandPipe::IsPaletteEditorDialogShown() {
    return m_manager.IsDisplayDialogShown(RecordingDisplayDialog::PaletteEditor);
}
bool CRecordingWindowPipes::CommandPipe::IsLutEditorDialogShown() {
    return m_manager.IsDisplayDialogShown(RecordingDisplayDialog::LutEditor);
}
bool CRecordingWindowPipes::CommandPipe::IsRenderPropertiesDialogShown() {
    return m_manager.IsDisplayDialogShown(RecordingDisplayDialog::RenderProperties);
}
bool CRecordingWindowPipes::CommandPipe::IsRenderDefineDialogShown() {
    return m_manager.IsDisplayDialogShown(RecordingDisplayDialog::RenderDefine);
}

// All four HasImage queries end here. The container starts as null and is tested even after a
// successful call, so a route that answers true without supplying one still counts as no image;
// the tests run left to right, so IsEmpty is never called on null.
bool CRecordingWindowPipes::CommandPipe::HasImage() {
    CImageContainer* container = nullptr;
    return m_manager.Pipes().image.GetImageContainer(container) && container &&
           !container->IsEmpty(false);
}

} // namespace ostra
