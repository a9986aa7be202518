// The stage initialisation's thread.
#include <hardware-control/correlation/fcs_stage_init_thread.h>

#include <hardware-control/core/roles/stage_role.h>

namespace mavik {

CFcsStageInitThread::CFcsStageInitThread(DeviceHandle<IStageRole> stage)
    : CFcsWorkerThread("FCS stage initialisation"), m_stage(std::move(stage)) {}

// Stopped here, while the override still aborts the search.
CFcsStageInitThread::~CFcsStageInitThread() {
    (void)Stop(kDestructorStopMs);
}

bool CFcsStageInitThread::RequestStop() {
    if (m_stage) {
        m_stage->AbortFindLimit();
    }
    return CFcsWorkerThread::RequestStop();
}

} // namespace mavik
