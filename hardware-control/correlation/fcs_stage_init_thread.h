// The thread of the stage initialisation: its stop aborts the stage's limit search first.
#pragma once

#include <hardware-control/core/roles/hardware_role.h>
#include <hardware-control/correlation/fcs_worker_thread.h>

namespace mavik {

class IStageRole;

// The stage is held for the thread's lifetime, so that a stop can abort its search.
class CFcsStageInitThread final : public CFcsWorkerThread {
public:
    explicit CFcsStageInitThread(DeviceHandle<IStageRole> stage);
    ~CFcsStageInitThread() override;
    bool RequestStop() override;

private:
    DeviceHandle<IStageRole> m_stage;
};

} // namespace mavik
