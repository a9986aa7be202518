// CSessionRoiPipe: the session root's region-of-interest pipe. Between the views of the active
// recording document (first route) and the region definition dialog (second route) it keeps the
// client told whether the scan set-up's region lists are valid, and announces scan-time changes.
#pragma once

#include <data-server/session/root_pipe_host.h>

namespace ostra {

class CSessionRoiPipe final : public CRoiPipe {
public:
    explicit CSessionRoiPipe(IRootPipeHost& host) : m_host(host) {}

    CRoiPipe* GetFirstTarget() override;
    CRoiPipe* GetSecondTarget() override;

    bool RefreshRoiDisplay() override;
    // The dialog's answer; the region line count goes to the hardware either way, since the
    // next scan needs it whether or not the dialog is open.
    bool OnRoiDocumentChanged() override;
    bool OnScanTimeChanged() override;

    // Raises events 12 and 13 for each list whose validity differs from the last one reported.
    void UpdateRoiValidStates();

private:
    IRootPipeHost& m_host;
    bool m_roiListValid = false;
    bool m_bleachRoiListValid = false;
};

} // namespace ostra
