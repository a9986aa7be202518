// The stage and focus initialisations.
#include <hardware-control/correlation/fcs_initialization_worker.h>

#include <hardware-control/correlation/fcs_controller_context.h>
#include <hardware-control/correlation/fcs_focus_init_thread.h>
#include <hardware-control/correlation/fcs_sample_positioning.h>
#include <hardware-control/correlation/fcs_stage_init_thread.h>

namespace mavik {

namespace {
// Searches the lower limit of the stage or the lower end of the focus drive on a worker thread and
// passes the coordinates found to the sample positioning. StartStage and StartFocus share start(),
// which creates the thread, and m_running, so a stage search also blocks a focus search and the
// other way round. The thread body clears m_running when its search ends; abort() clears it once
// the thread has been stopped. A finished thread object stays in its pointer until the next start
// of that device, its abort or StopWorkers.
constexpr std::int64_t kWorkerStopMs = 5000;
constexpr std::int64_t kAbortMs = 10000;
} // namespace

FcsInitializationWorker::FcsInitializationWorker(FcsControllerContext& context,
                                                 FcsSamplePositioning& positioning)
    : m_context(context), m_positioning(positioning) {}

bool FcsInitializationWorker::start(std::unique_ptr<CFcsWorkerThread>& worker, bool stage) {
    if (m_running.load()) {
        m_context.ReportError("Initialization routine is already running");
        return false;
    }
    // A search that ended by itself leaves its thread object here, so it is stopped and deleted
    // before a new one takes its place.
    if (worker) {
        (void)worker->Stop(kWorkerStopMs);
        worker.reset();
    }
    m_running.store(false);
    if (stage) {
        DeviceHandle<IStageRole> device = m_context.Stage();
        // Checked before the thread exists, so the caller gets false at once instead of a search
        // that fails later.
        if (!device) {
            m_context.ReportError("Stage is inaccessible");
            return false;
        }
        worker = std::make_unique<CFcsStageInitThread>(std::move(device));
    } else {
        DeviceHandle<IFocusRole> device = m_context.Focus();
        if (!device) {
            m_context.ReportError("Focus is inaccessible");
            return false;
        }
        worker = std::make_unique<CFcsFocusInitThread>(std::move(device));
    }
    // The thread object holds its own device handle, while runStage and runFocus fetch theirs from
    // the context again.
    const bool created = stage
                             ? worker->Create([this](platform::StopToken& stop) { runStage(stop); },
                                              m_context.Lease())
                             : worker->Create([this](platform::StopToken& stop) { runFocus(stop); },
                                              m_context.Lease());
    // Set before Resume: a search that ends at once clears the flag itself, and a store after
    // Resume could overwrite that and block later starts.
    m_running.store(true);
    if (!created || !worker->Resume()) {
        m_context.ReportError(stage ? "Unable to start stage intialization"
                                    : "Unable to start focus intialization");
        worker.reset();
        m_running.store(false);
        return false;
    }
    return true;
}

bool FcsInitializationWorker::StartStage() {
    return start(m_stageWorker, true);
}

bool FcsInitializationWorker::StartFocus() {
    return start(m_focusWorker, false);
}

void FcsInitializationWorker::abort(std::unique_ptr<CFcsWorkerThread>& worker) {
    // Without a thread object there is nothing to abort, and m_running keeps its value.
    if (worker) {
        (void)worker->Stop(kAbortMs);
        worker.reset();
        m_running.store(false);
    }
}

void FcsInitializationWorker::AbortStage() {
    abort(m_stageWorker);
}

void FcsInitializationWorker::AbortFocus() {
    abort(m_focusWorker);
}

void FcsInitializationWorker::StopWorkers() {
    for (auto* worker : {&m_stageWorker, &m_focusWorker}) {
        if (*worker) {
            (void)(*worker)->Stop(kWorkerStopMs);
            worker->reset();
        }
    }
}

void FcsInitializationWorker::runStage(platform::StopToken& stop) {
    DeviceHandle<IStageRole> stage = m_context.Stage();
    if (!stage) {
        m_context.ReportError("Stage is inaccessible");
    } else {
        // The focus goes to its work position before the stage travels. The stage is searched even
        // if no focus is available or its move fails.
        if (DeviceHandle<IFocusRole> focus = m_context.Focus()) {
            (void)focus->WorkPosition(true);
        }
        double x = 0.0;
        double y = 0.0;
        // A search that fails after a stop request is an abort, so an error is reported only when
        // no stop was asked for.
        if (stage->bFindLowerLimitRawCoords(&x, &y)) {
            m_positioning.SetStageLowerLimit(*stage, x, y);
        } else if (!stop.stopRequested()) {
            m_context.ReportError("Can not find lower stage limit");
        }
    }
    // Reached on success, failure and stop alike; without it the next start would be refused.
    m_running.store(false);
}

void FcsInitializationWorker::runFocus(platform::StopToken& stop) {
    DeviceHandle<IFocusRole> focus = m_context.Focus();
    if (!focus) {
        m_context.ReportError("Focus is inaccessible");
    } else {
        double z = 0.0;
        // z counts only when the call returns true; otherwise the positioning keeps the limit it
        // had.
        if (focus->FindEndPos(z, true)) {
            m_positioning.SetFocusLowerLimit(z);
        } else if (!stop.stopRequested()) {
            m_context.ReportError("Can not find lower focus drive limit");
        }
    }
    m_running.store(false);
}

} // namespace mavik
