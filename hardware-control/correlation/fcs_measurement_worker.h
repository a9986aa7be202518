// The correlation measurement: its settings and correlation list as the automation members set
// them, the working copies a measurement takes at its start, and the worker that visits the
// carrier's positions and runs the kinetics steps and repeats with their pause schedule.
#pragma once

#include <hardware-control/correlation/correlation_types.h>
#include <hardware-control/correlation/fcs_configuration.h>
#include <hardware-control/correlation/fcs_operation_worker.h>
#include <hardware-control/correlation/fcs_record_list.h>
#include <hardware-control/correlation/fcs_settings_record.h>
#include <hardware-control/correlation/photon_data_path.h>

#include <platform/sync/critical_section.h>
#include <platform/sync/event.h>

#include <cstdint>

namespace mavik {

class FcsBeamPath;
class FcsLighting;
class FcsSampleCarrier;
class FcsSamplePositioning;
class FcsTemperatureWorker;

// Invariants:
//   1. Phase targets of -1 are inactive; the worker arms them under the controller's lock and
//      the data path counts them down on the grab thread.
//   2. During a pause of more than two seconds the worker gives the grab's lighting request
//      back; it takes one again at the next lighting cue or at its end, so the counts balance.
//
// The settings, the correlation list, the working copies and the move-during-measure values
// are guarded by the controller's lock. The events are manual-reset: set by the data path
// (and ActualizeBuffers), reset by the worker.
//
// Threads: automation calls, the worker, and Signal on the grab and automation threads.
class FcsMeasurementWorker final : public FcsOperationWorker {
public:
    static constexpr double kClock = 2e7;

    FcsMeasurementWorker(FcsControllerContext& context, FcsAcquisition& acquisition,
                         FcsBeamPath& beamPath, FcsLighting& lighting, FcsSampleCarrier& carrier,
                         FcsSamplePositioning& positioning, FcsTemperatureWorker& temperature);

    // ---- the settings and the correlation list (automation) ----
    FcsSettingsRecord<FcsMeasureSettings>& Settings() { return m_settings; }
    std::int32_t GetCorrelationCount() { return m_correlations.Count(); }
    void PutCorrelationCount(std::int32_t count);
    std::int32_t GetCorrelationChannel(std::int32_t index, bool channelB);
    void PutCorrelationChannel(std::int32_t index, bool channelB, std::int32_t value);
    // While measuring, the stage moves to and fro by `distance` (m) along x or y at speed
    // `speedIndex` around each position.
    void SetMoveDuringMeasure(bool move, std::int32_t speedIndex, double distance, bool alongY);

    // ---- what the data path reads under the controller's lock ----
    const FcsCorrelationList& Correlations() { return m_correlations.Records(); }
    const FcsCorrelationList& WorkingCorrelations() { return m_workingCorrelations; }
    bool BaseLineCorrection() { return m_settings.Values().BaseLineCorrection != 0; }
    // RepeatFinished, BuffersActualized and LightingCue.
    void Signal(FcsDataPathEvent event);

    // ---- the measurement ----
    // A refused start leaves every running operation alone and answers false.
    bool Start(bool onePosition);
    void End(bool aborted) override;
    // No start requested, none running, and the engine finished (which unlocks the buffers).
    bool IsIdle();

    // ---- the schedule (of the working copy) ----
    // The pause after kinetics step `step` (s).
    double KineticsPause(std::int32_t step);
    // The whole measurement's ticks; a stop cuts the estimate short.
    std::int64_t EstimateTotalTicks(bool onePosition, const platform::StopToken* stop = nullptr);
    // The measured fraction of the current repeat, 0..1.
    double GetProgress(std::int32_t* position, std::int32_t* repeat);
    double GetTimeLeft();

private:
    void run(platform::StopToken& stop);
    // One repeat's wait for its end (or the move-during-measure loop); false: stopped.
    bool waitForRepeat(platform::StopToken& stop, bool& lightHeld, bool moving, double centreX,
                       double centreY, bool& movedOnce, bool& minusNext);
    void handleLightingCue(bool& lightHeld);
    // The inputs the correlation list uses are in use.
    void useChannelsOfCorrelations();

    FcsBeamPath& m_beamPath;
    FcsLighting& m_lighting;
    FcsSampleCarrier& m_carrier;
    FcsSamplePositioning& m_positioning;
    FcsTemperatureWorker& m_temperature;

    FcsSettingsRecord<FcsMeasureSettings> m_settings;
    FcsMeasureSettings m_working;
    FcsRecordList<FcsCorrelationRecord> m_correlations;
    FcsCorrelationList m_workingCorrelations;
    bool m_onePosition = false;
    bool m_moveDuringMeasure = false;
    std::int32_t m_moveSpeedIndex = 0;
    double m_moveDistance = 0.0;
    bool m_moveAlongY = false;

    platform::Event m_repeatFinished{true};
    platform::Event m_buffersActualized{true};
    platform::Event m_lightingCue{true};
};

} // namespace mavik
