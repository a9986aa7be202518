// The binding of an image view to its document.
#include <data-server/views/view_document_links.h>

#include <data-server/core/error_report.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/views/recording_view_owner.h>

namespace ostra {

// Ties a view to its document and then passes the view's requests on to the document's owner,
// pipes and painter. The constructor already binds the records, with no painter but with this
// object as their context, so they can be handed out before Bind. Bind checks everything first and
// stores afterwards. Until it succeeds, requests to the owner do nothing or answer 0 or false.
// Commands enter through OnCommand, which handles table and palette changes here and tries other
// ids as display-mode buttons.
CViewDocumentLinks::CViewDocumentLinks(IViewWindow* window) : m_window(window) {
    BindPainter(nullptr);
}

bool CViewDocumentLinks::Bind(IRecordingViewOwner* owner) {
    const auto fail = [] {
        ReportError(kCannotCreateWindow);
        return false;
    };
    if (!owner)
        return fail();
    CImagePainter* painter = owner->GetPainter();
    if (!painter)
        return fail();
    const RecordingViewReferences& refs = owner->GetViewReferences();
    const auto order = refs.CreationOrder();
    CRoiPixelStore* auxiliary = nullptr;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The region store is asked for only when the walk reaches this index, before the entry at
        // the index is tested. If an earlier reference is missing, the owner is never asked for
        // it.
        if (i == RecordingViewReferences::kAuxiliaryAfter) {
            auxiliary = owner->GetRoiPixelStore();
            if (!auxiliary)
                return fail();
        }
        if (!order[i])
            return fail();
    }
    // Nothing is written to the members above this point, so a failed Bind leaves the links as
    // they were. The owner is kept as a plain pointer and must outlive this object's use of it.
    m_owner = owner;
    m_refs = refs;
    m_auxiliary = auxiliary;
    m_commands.SetPeer(&owner->GetOptionsPipe());
    m_objects.SetPeer(&owner->GetImagePipe());
    BindPainter(painter);
    return true;
}

// Also runs with null, from the constructor. A new record needs its line here, or it gets neither
// painter nor context.
void CViewDocumentLinks::BindPainter(CImagePainter* painter) {
    m_painter = painter;
    m_imageInfo.Bind(this);
    m_draw.Bind(painter, this);
    m_displayKind.Bind(painter);
    m_indices.Bind(painter);
    m_cutPlane.Bind(painter);
    m_optionsA.Bind(painter);
    m_optionsB.Bind(painter);
    m_optionsC.Bind(painter);
    m_optionsD.Bind(painter);
    m_regions.Bind(painter, this);
    m_overlay.Bind(painter, this);
    m_overlayLists.Bind(painter, this);
}

CImageContainer* CViewDocumentLinks::GetDocumentContainer() {
    CImageContainer* container = nullptr;
    // The returned bool decides; whatever the call left in the pointer on failure is ignored.
    return m_objects.GetImageContainer(container) ? container : nullptr;
}

CImageContainer* CViewDocumentLinks::GetImageContainer() {
    // The wish to show the second container is only a preference: when there is none, the
    // document's own image is used, so the flag may be set in advance.
    if (m_showsSecond)
        if (CImageContainer* second = GetSourceContainer())
            return second;
    return GetDocumentContainer();
}

CImageContainer* CViewDocumentLinks::GetSourceContainer() {
    CImageContainer* container = nullptr;
    return m_objects.GetFurtherImageContainer1(container, false) ? container : nullptr;
}

CImageContainer* CViewDocumentLinks::GetThirdContainerObject() {
    CImageContainer* container = nullptr;
    return m_objects.GetFurtherImageContainer2(container, false) ? container : nullptr;
}

bool CViewDocumentLinks::IsSourceSameAsImage() {
    CImageContainer* image = GetImageContainer();
    // Two missing containers do not count as the same. While the view shows the second container,
    // image and source are one object and this is true.
    return image && GetSourceContainer() == image;
}

std::int32_t CViewDocumentLinks::GetLoadedFlag() const {
    return m_owner ? m_owner->GetLoadedFlag() : 0;
}
std::int32_t CViewDocumentLinks::GetScanIntoAllowed() const {
    return m_owner ? m_owner->GetScanIntoAllowed() : 0;
}

void CViewDocumentLinks::LockDocument() {
    if (m_owner)
        m_owner->LockDocument();
}

void CViewDocumentLinks::UnlockDocument() {
    if (m_owner)
        m_owner->UnlockDocument();
}

bool CViewDocumentLinks::ShowDialogBar(RecordingDialogBar bar, bool show) {
    // False can mean no owner or a refusal by the owner; the caller can't tell which.
    return m_owner && m_owner->ShowDialogBar(bar, show);
}

bool CViewDocumentLinks::ShowDisplayDialog(RecordingDisplayDialog dialog, bool show) {
    return m_owner && m_owner->ShowDisplayDialog(dialog, show);
}

bool CViewDocumentLinks::IsActiveView(const void* view) const {
    return m_owner && m_owner->IsActiveView(view);
}

bool CViewDocumentLinks::UpdateAnimationState() {
    if (!m_owner)
        return false;
    m_owner->UpdateAnimation();
    // True says only that the request was passed on, not that the animation changed.
    return true;
}

bool CViewDocumentLinks::OnCommand(std::int32_t id) {
    switch (id) {
    case ViewCommand::kLutTablesChanged:
    case ViewCommand::kPaletteTablesChanged:
        OnTablesChanged();
        return true;
    case ViewCommand::kPaletteInUse:
        OnPaletteInUse(true);
        return true;
    case ViewCommand::kPaletteUnused:
        OnPaletteInUse(false);
        return true;
    default:
        return OnDisplayModeCommand(id);
    }
}

bool CViewDocumentLinks::OnDisplayModeCommand(std::int32_t id) {
    // Zero means the id is no display-mode command, so false goes back and the caller can try the
    // id elsewhere.
    const std::int32_t type = WindowTypeOfDisplayCommand(id);
    if (type == 0)
        return false;
    // The result is dropped on purpose of the return value: the id counts as handled even if the
    // switch fails or no owner is bound.
    if (m_owner)
        (void)m_owner->SwitchToWindowType(type, true, false);
    return true;
}

void CViewDocumentLinks::OnTablesChanged() {
    // The lock covers both dropping the surfaces and asking for the redraw. No return lies between
    // lock and unlock, and one added there would leave the document locked.
    LockDocument();
    m_draw.InvalidateSurfaces();
    if (m_window)
        m_window->InvalidateClient(false);
    UnlockDocument();
}

void CViewDocumentLinks::OnPaletteInUse(bool inUse) {
    // Each direction has its own option. With only the switch to mono set, a palette coming into
    // use turns the view mono, and its going out of use changes nothing.
    const bool wanted =
        inUse ? m_commands.GetAutoSwitchToMono() : m_commands.GetAutoSwitchToColor();
    if (!wanted)
        return;
    // Painter and channels control are tested separately, so one is still switched when the other
    // is absent.
    if (m_painter)
        m_displayKind.SetMono(inUse);
    if (m_refs.channelsBar)
        if (CChannelColorSelectModel* control = m_refs.channelsBar->Control())
            control->SetMono(inUse);
}

} // namespace ostra
