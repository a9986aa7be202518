// The correlation acquisition: the signal processor's correlation grab started and stopped for
// the operations and the live display, its hooks on the grab thread, the photon data path, the
// display statistics and the raw data file.
#pragma once

#include <hardware-control/core/roles/correlation_processor_role.h>
#include <hardware-control/correlation/correlation_raw_file.h>
#include <hardware-control/correlation/correlation_types.h>
#include <hardware-control/correlation/fcs_operation_flags.h>
#include <hardware-control/correlation/photon_data_path.h>
#include <hardware-control/correlation/photon_display_statistics.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavik {

class FcsBeamPath;
class FcsControllerContext;
class FcsLighting;
class FcsTemperatureWorker;

// Measurement states (enumFcsState): Ready --OnAcquisitionStart--> Running --chunks-->
// Waiting / Bleaching / Measuring (or Overload / OverTemperature) --OnAcquisitionEnd--> Ready.
//
// Invariants:
//   1. The grab runs while an operation or an enabled display needs it; an operation's end
//      stops it unless a display keeps it, and the operation's flags clear once it has ended.
//   2. A grab start holds one lighting request from its start hook to its end hook.
//   3. The controller's lock is never held while waiting for the grab (a start waits for the
//      previous grab to end).
//   4. Every grab started holds a lease on the parts until its last hook (ResetOperationFlags)
//      has run: the grab's thread never calls a receiver that is gone.
//
// The data path, the display statistics and the raw data file take the controller's lock
// themselves; the temporary raw-data file name is guarded by it.
//
// Threads: automation calls, the workers (ends of operations), and the grab thread (the hooks).
class FcsAcquisition final : public ICorrelationReceiver, private FcsDisplayHost {
public:
    FcsAcquisition(FcsControllerContext& context, FcsDataPathHost& dataPathHost,
                   FcsBeamPath& beamPath, FcsLighting& lighting, FcsTemperatureWorker& temperature);

    bool Start();
    // Asks the grab to end (after a start in progress has reached its data); false when none
    // runs or the request failed.
    bool Stop();
    bool IsRunning();
    // Stops the grab and ends one that does not end within `timeoutMs`.
    void ForceEnd(std::int64_t timeoutMs);
    // The end of an operation: the grab stops unless the display keeps it.
    void EndFor(FcsOperationStatus& operation);
    // Starts the grab for an enabled display or stops it when neither a display nor an
    // operation needs it.
    bool UpdateAcquisitionForDisplays() override;
    bool IsDisplayEnabled() { return m_display.IsAnyEnabled(); }

    // ---- hooks of the correlation grab thread ----
    bool OnAcquisitionStart() override;
    bool OnAcquisitionData(const std::uint16_t* words, std::int32_t count) override;
    void OnAcquisitionEnd() override;
    void ResetOperationFlags() override;

    // ---- state the data path sets ----
    enumFcsState GetMeasureState() const { return m_state.load(); }
    void SetState(enumFcsState state) { m_state.store(state); }
    void ClearDetectorInputsReady() { m_detectorInputsReady.store(false); }

    FcsPhotonDataPath& DataPath() { return m_dataPath; }
    FcsDisplayStatistics& Display() { return m_display; }
    FcsRawDataFile& RawFile() { return m_rawFile; }

    // ---- raw data ----
    // Stores the file the measurement component writes its raw data to; false (reported) when
    // the name lies outside the raw data folder, which keeps the previous name. Empty: none.
    bool SetTempFilenameForRawData(const std::string& name);
    // Empty when no temporary raw-data file is set.
    std::string TempRawDataFileName();
    void SetRawDataSaveParams(std::int32_t files, const std::string& baseFileName,
                              const std::string& directory);

private:
    void ReportError(const std::string& text) override;
    // The inputs the enabled displays use are in use, with their filters.
    void useChannelsOfDisplays();
    // One grab's lease given back: the last reference to the parts may go with it.
    std::shared_ptr<void> takeGrabLease();

    FcsControllerContext& m_context;
    FcsBeamPath& m_beamPath;
    FcsLighting& m_lighting;
    FcsTemperatureWorker& m_temperature;
    std::atomic<enumFcsState> m_state{eFcsStateReady};
    std::atomic<bool> m_detectorInputsReady{true};
    std::string m_tempRawName;
    // One per grab started and not yet ended; guarded by the controller's lock.
    std::vector<std::shared_ptr<void>> m_grabLeases;
    FcsPhotonDataPath m_dataPath;
    FcsDisplayStatistics m_display;
    FcsRawDataFile m_rawFile;
};

} // namespace mavik
