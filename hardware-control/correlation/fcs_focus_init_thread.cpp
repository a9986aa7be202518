// The focus initialisation's thread.
#include <hardware-control/correlation/fcs_focus_init_thread.h>

#include <hardware-control/core/roles/focus_role.h>

namespace mavik {

CFcsFocusInitThread::CFcsFocusInitThread(DeviceHandle<IFocusRole> focus)
    : CFcsWorkerThread("FCS focus initialisation"), m_focus(std::move(focus)) {}

// Stopped here, while the override still aborts the search.
CFcsFocusInitThread::~CFcsFocusInitThread() {
    (void)Stop(kDestructorStopMs);
}

bool CFcsFocusInitThread::RequestStop() {
    if (m_focus) {
        m_focus->FindEndAbort();
    }
    return CFcsWorkerThread::RequestStop();
}

} // namespace mavik
