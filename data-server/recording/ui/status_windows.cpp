// A session's two information windows.
#include <data-server/recording/ui/status_windows.h>

namespace ostra {

CStatusWindows::CStatusWindows(CStatusDialogHolder::Factory makeStatus,
                               CDspLoadDialog::SourceFactory dspLoads)
    : m_status(std::move(makeStatus)), m_dspLoads(std::move(dspLoads)) {}

CStatusWindows::~CStatusWindows() = default;

// Unlike ShowStatusDialog this has no failure to report: make_unique gives a window or throws, so
// a call that returns has shown the window.
bool CStatusWindows::ShowDspLoad() {
    if (!m_dspLoad)
        m_dspLoad = std::make_unique<CDspLoadDialog>(m_dspLoads);
    m_dspLoad->show();
    m_dspLoad->raise();
    return true;
}

} // namespace ostra
