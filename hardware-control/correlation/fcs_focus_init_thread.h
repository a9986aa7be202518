// The thread of the focus initialisation: its stop aborts the focus's end search first.
#pragma once

#include <hardware-control/core/roles/focus_role.h>
#include <hardware-control/correlation/fcs_device_search_thread.h>

namespace mavik {

class CFcsFocusInitThread final
    : public FcsDeviceSearchThread<IFocusRole, &IFocusRole::FindEndAbort> {
public:
    explicit CFcsFocusInitThread(DeviceHandle<IFocusRole> focus)
        : FcsDeviceSearchThread("FCS focus initialisation", std::move(focus)) {}
};

} // namespace mavik
