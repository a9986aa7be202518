// The session root's region-of-interest pipe.
#include <data-server/session/session_roi_pipe.h>

#include <data-server/interface/iostra_interface.h>

namespace ostra {

// Links region changes to the active document and the region dialog, and tells clients when the
// validity of either region list flips. The refresh and document-change handlers wrap the base
// class's work in two validity checks that share the cached flags. Each lookup goes through the
// host, so a route is null while its target is absent.
CRoiPipe* CSessionRoiPipe::GetFirstTarget() {
    ISessionDocumentLinks* links = m_host.DocumentLinks();
    return links ? links->ActiveRoiPipe() : nullptr;
}

CRoiPipe* CSessionRoiPipe::GetSecondTarget() {
    ISessionDocumentLinks* links = m_host.DocumentLinks();
    return links ? links->RoiDialogPipe() : nullptr;
}

bool CSessionRoiPipe::RefreshRoiDisplay() {
    UpdateRoiValidStates();
    const bool shown = CRoiPipe::RefreshRoiDisplay();
    // Catches a change made by the base call: if a valid list turns invalid there, the first check
    // sends nothing and this one sends 0.
    UpdateRoiValidStates();
    return shown;
}

bool CSessionRoiPipe::OnRoiDocumentChanged() {
    UpdateRoiValidStates();
    const bool reloaded = CRoiPipe::OnRoiDocumentChanged();
    UpdateRoiValidStates();
    // The lines go out last, after the base call has handled the document change.
    if (IScanFieldSetup* setup = m_host.ScanFieldSetup())
        setup->SendRoiLines();
    return reloaded;
}

bool CSessionRoiPipe::OnScanTimeChanged() {
    m_host.RootEventPipe().FireEventLong(DataserverEvent::eRootScanTimeChanged, 1);
    return true;
}

void CSessionRoiPipe::UpdateRoiValidStates() {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!setup)
        return;
    CEventPipe& events = m_host.RootEventPipe();
    const bool roiValid = setup->IsRoiListValid();
    if (roiValid != m_roiListValid) {
        // Stored before the event fires, so a handler that leads back here does not raise the same
        // change again.
        m_roiListValid = roiValid;
        events.FireEventLong(DataserverEvent::eRootRoisListValidStateChanged, roiValid ? 1 : 0);
    }
    const bool bleachValid = setup->IsBleachRoiListValid();
    if (bleachValid != m_bleachRoiListValid) {
        m_bleachRoiListValid = bleachValid;
        events.FireEventLong(DataserverEvent::eRootBleachRoiListValidStateChanged,
                             bleachValid ? 1 : 0);
    }
}

} // namespace ostra
