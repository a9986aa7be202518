// Blende: the scans of the scan buttons that run with a temporary parameter set (one line, one
// frame, a continuous frame scan), the fast overview, and the single scan of every "Single"
// button. Results as ScanFkt's. User-interface thread only.
#pragma once

#include <user-interface/scan/scan_fkt.h>

namespace kyr710 {

class Blende {
public:
    Blende(ShellState& state, Tools& tools, ScanFkt& scanFkt)
        : m_state(state), m_tools(tools), m_scanFkt(scanFkt) {}

    // The "Single" buttons: no pending line selection, then a single scan; failures end it.
    void DoSingleScan();
    bool StartSingleLineScan();
    bool StartSingleXYScan();
    bool StartContinuousXYScan();
    // A continuous 512 x 512 overview at the fastest speed without averaging; the recording and
    // the on-the-fly option are back as they were once it runs, also after a failure.
    bool StartFastXYScan();

private:
    ShellState& m_state;
    Tools& m_tools;
    ScanFkt& m_scanFkt;
};

} // namespace kyr710
