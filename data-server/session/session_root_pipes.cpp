// The pipes a session root carries out itself.
#include <data-server/session/session_root_pipes.h>

namespace ostra {

// The store is declared before the scan-region pipe, which keeps a reference to it, so that member
// order must stay.
CSessionRootPipes::CSessionRootPipes(IRootPipeHost& host)
    : m_host(host), m_roiPipe(host), m_lineScanPipe(host), m_cropPipe(host),
      m_scanRegionPipe(host, m_selectionImages), m_selection(host) {
    // Closes the link in the other direction. The store then holds a pointer into this object, one
    // reason it can't be copied.
    m_selectionImages.SetSecond(&m_scanRegionPipe);
}

// The crop frame follows the field even when nothing scans; the running scan and the line are
// touched only during a hardware scan.
bool CSessionRootPipes::ShowScanField() {
    IScanFieldSetup* setup = m_host.ScanFieldSetup();
    if (!setup)
        return true;
    m_cropPipe.ShowScanFieldAsCropFrame();
    if (setup->IsHardwareScanning()) {
        if (ISessionScans* scans = m_host.SessionScans())
            scans->UpdateRunningScan();
        m_lineScanPipe.ResetLine();
    }
    return true;
}

// Null simply ends the chain downwards.
CFcsPositionPipe* CSessionRootPipes::RootFcsPositionPipe::GetFirstTarget() {
    ISessionDocumentLinks* links = m_host.DocumentLinks();
    return links ? links->ActiveFcsPositionPipe() : nullptr;
}

bool CSessionRootPipes::RootScanRegionPipe::CanChangeScanRegions() {
    return AllDocumentsAgree(&CScanRegionPipe::CanChangeScanRegions);
}

bool CSessionRootPipes::RootScanRegionPipe::OnScanRegionsChanged() {
    return AllDocumentsAgree(&CScanRegionPipe::OnScanRegionsChanged);
}

// Every document is asked, also after one said no: a notice must reach them all.
bool CSessionRootPipes::RootScanRegionPipe::AllDocumentsAgree(bool (CScanRegionPipe::*question)()) {
    ISessionDocumentLinks* links = m_host.DocumentLinks();
    if (!links)
        return true;
    bool all = true;
    // The call stands before "&& all" so that it isn't short-circuited: answers yes, no, yes still
    // reach all three documents and give false.
    for (CScanRegionPipe* document : links->ScanRegionPipes())
        all = (document->*question)() && all;
    return all;
}

} // namespace ostra
