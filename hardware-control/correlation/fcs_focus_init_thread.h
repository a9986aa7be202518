// The thread of the focus initialisation: its stop aborts the focus's end search first.
#pragma once

#include <hardware-control/core/roles/hardware_role.h>
#include <hardware-control/correlation/fcs_worker_thread.h>

namespace mavik {

class IFocusRole;

// The focus is held for the thread's lifetime, so that a stop can abort its search.
class CFcsFocusInitThread final : public CFcsWorkerThread {
public:
    explicit CFcsFocusInitThread(DeviceHandle<IFocusRole> focus);
    ~CFcsFocusInitThread() override;
    bool RequestStop() override;

private:
    DeviceHandle<IFocusRole> m_focus;
};

} // namespace mavik
