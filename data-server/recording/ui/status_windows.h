// CStatusWindows: a session's two information windows, the "Scan and System Information" window
// (made on first show) and the signal-processor load window (made on first show, then kept).
#pragma once

#include <data-server/recording/ui/dsp_load_dialog.h>
#include <data-server/recording/ui/status_dialog_holder.h>

#include <memory>

namespace ostra {

class CStatusWindows {
public:
    CStatusWindows(CStatusDialogHolder::Factory makeStatus, CDspLoadDialog::SourceFactory dspLoads);
    ~CStatusWindows();
    CStatusWindows(const CStatusWindows&) = delete;
    CStatusWindows& operator=(const CStatusWindows&) = delete;

    // Shows the load window and brings it to the front.
    bool ShowDspLoad();
    CDspLoadDialog* DspLoad() const { return m_dspLoad.get(); }
    CStatusDialogHolder& Status() { return m_status; }
    const CStatusDialogHolder& Status() const { return m_status; }

private:
    CStatusDialogHolder m_status;
    CDspLoadDialog::SourceFactory m_dspLoads;
    std::unique_ptr<CDspLoadDialog> m_dspLoad;
};

} // namespace ostra
