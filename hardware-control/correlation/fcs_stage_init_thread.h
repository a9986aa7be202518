// The thread of the stage initialisation: its stop aborts the stage's limit search first.
#pragma once

#include <hardware-control/core/roles/stage_role.h>
#include <hardware-control/correlation/fcs_device_search_thread.h>

namespace mavik {

class CFcsStageInitThread final
    : public FcsDeviceSearchThread<IStageRole, &IStageRole::AbortFindLimit> {
public:
    explicit CFcsStageInitThread(DeviceHandle<IStageRole> stage)
        : FcsDeviceSearchThread("FCS stage initialisation", std::move(stage)) {}
};

} // namespace mavik
