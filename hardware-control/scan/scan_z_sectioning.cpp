// Z-sectioning with the focus drive and the fine z drive.
#include <hardware-control/scan/scan_z_sectioning.h>

#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_frame_geometry.h>
#include <hardware-control/scan/scan_run_state.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scanner_outputs.h>

#include <hardware-control/core/hardware_types.h>

namespace mavik {

namespace {
// A start that reports a set-up time of 0 still counts as started, so refusal is told apart by
// this value alone.
constexpr std::int32_t kSetUpRefused = -1;
} // namespace

ScanZSectioning::ScanZSectioning(ScanDevices& devices, CScanRecording& recording,
                                 const ScanRunState& run, ScannerOutputs& outputs,
                                 ScanFrameGeometry& frame, ScanControllerServices& services)
    : m_devices(&devices), m_recording(&recording), m_run(&run), m_outputs(&outputs),
      m_frame(&frame), m_services(&services) {}

// The run's flags are tested in turn and the first one set decides the drive; with none set the
// start fails without a report. Later calls read the same flags, so they must not change during
// the stack.
bool ScanZSectioning::Start(bool first) {
    const wire::ScanRecordingRecord& r = m_recording->values;
    const scan::ScanTiming t = m_outputs->Timing();
    // The range spans the gaps between planes, not the planes: 10 planes spaced 0.5 apart give
    // 4.5, and a single plane gives 0.
    const double range = (t.counts.planes - 1) * r.PlaneSpacing;
    if (m_run->focusSteps) {
        IFocusRole* focus = m_devices->Focus();
        if (!focus || !focus->ZSectStartSync(r.Sample0Z, r.PlaneSpacing, range, first)) {
            m_services->ReportError("Z-Sectioning already running");
            return false;
        }
        return true;
    }
    if (m_run->fineZByController) {
        IFineZRole* fineZ = m_devices->FineZ();
        if (!fineZ) {
            m_services->ReportError("ZDR is not available");
            return false;
        }
        if (!fineZ->ZSectStart(r.Sample0Z, r.PlaneSpacing, range)) {
            m_services->ReportError("Z-Sectioning already running");
            return false;
        }
        return true;
    }
    if (m_run->focusOnTheFly) {
        IFocusRole* focus = m_devices->Focus();
        if (!focus)
            return false;
        // Cleared before the attempt, so that StartMovingForStack does not wait for the set-up
        // time of an earlier stack when this focus reports none.
        m_focusSetupMs.store(0);
        bool started = false;
        const std::int32_t kind = focus->GetHardwareType();
        if (kind == hwtype::kFocusQuintelo || kind == hwtype::kFocusFs) {
            // The focus must cover one plane spacing per frame: a spacing of 0.5 and a frame time
            // of 2 give a speed of 0.25. A frame time of 0 gives speed 0 instead of a division by
            // zero.
            const double frame = m_frame->ComputeFrameTime();
            const double speed = frame > 0.0 ? r.PlaneSpacing / frame : 0.0;
            const std::int32_t setUpMs =
                focus->ZSectStartOnTheFly(r.Sample0Z, r.PlaneSpacing, range, speed, first);
            m_focusSetupMs.store(setUpMs);
            started = setUpMs != kSetUpRefused;
        } else {
            // Other focus kinds answer only whether they started, so the stored set-up time stays
            // 0.
            started = focus->ZSectStartCorrSync(r.Sample0Z, r.PlaneSpacing, range, first);
        }
        if (!started)
            m_services->ReportError("Z-Sectioning already running");
        return started;
    }
    return false;
}

// An on-the-fly run needs nothing here, because its focus moves during the planes.
void ScanZSectioning::Step() {
    if (m_run->focusSteps) {
        if (IFocusRole* focus = m_devices->Focus())
            (void)focus->ZSectStepSync();
    } else if (m_run->fineZByController) {
        if (IFineZRole* fineZ = m_devices->FineZ())
            (void)fineZ->ZSectStep();
    }
}

bool ScanZSectioning::Stop() {
    if (m_run->focusSteps) {
        IFocusRole* focus = m_devices->Focus();
        return focus && focus->ZSectFinishSync();
    }
    if (m_run->focusOnTheFly) {
        IFocusRole* focus = m_devices->Focus();
        // Without a focus drive the stop reports failure. Otherwise the speed goes to 0 before the
        // section is finished, and the result of that first call is ignored so that the finish is
        // attempted anyway.
        if (!focus)
            return false;
        (void)focus->GoWithSpeed(0.0);
        return focus->ZSectFinishSync();
    }
    if (m_run->fineZByController) {
        IFineZRole* fineZ = m_devices->FineZ();
        return fineZ && fineZ->ZSectFinish();
    }
    return false;
}

// Unlike Stop, this tests each flag on its own and drops the drives' answers, so one failure does
// not keep another drive from finishing.
void ScanZSectioning::Finish() {
    if (IFocusRole* focus = m_devices->Focus()) {
        if (m_run->focusSteps)
            (void)focus->ZSectFinishSync();
        if (m_run->focusOnTheFly) {
            (void)focus->GoWithSpeed(0.0);
            (void)focus->ZSectFinishSync();
        }
    }
    if (m_run->fineZByController)
        if (IFineZRole* fineZ = m_devices->FineZ())
            (void)fineZ->ZSectFinish();
}

// The run flags are not tested here, so the caller must restrict this to on-the-fly stacks.
void ScanZSectioning::StartMovingForStack() {
    IFocusRole* focus = m_devices->Focus();
    const double frame = m_frame->ComputeFrameTime();
    if (focus && frame > 0.0 && !focus->GoWithSpeed(m_recording->values.PlaneSpacing / frame))
        m_services->ReportError("GoWithSpeed Error");
    // ComputeFrameTime has just set the 1.5 line times for the set-up the focus reported.
    const double waitMs = m_focusSetupMs.load() - m_frame->FocusLineTime() * 1000.0;
    // A reported set-up of 200 ms with a focus line time of 0.05 s leaves 150 ms to sleep. A
    // refused start stored -1, which gives a negative wait and no sleep; fractions of a
    // millisecond are cut off.
    if (waitMs >= 1.0)
        m_services->SleepMs(static_cast<std::int32_t>(waitMs));
}

void ScanZSectioning::StopMoving() {
    if (m_run->focusOnTheFly)
        if (IFocusRole* focus = m_devices->Focus())
            (void)focus->GoWithSpeed(0.0);
}

} // namespace mavik
