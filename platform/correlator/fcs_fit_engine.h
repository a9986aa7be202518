// The correlation engine: takes the photon words of a run and keeps a set of correlators
// (curves, count-rate traces, histograms) up to date with them.
#pragma once

#include <platform/automation/hresult.h>
#include <platform/automation/unknown.h>
#include <platform/correlator/fcs_correlator.h>
#include <platform/correlator/fcs_fit_object.h>
#include <platform/correlator/photon_events.h>
#include <platform/correlator/raw_photon_file.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Call sequence: SetRawDataFile, SetConfigA/B/C, SetCorrelatorCount, then each correlator's
// settings through GetCorrelator; per run BeginRun, ProcessData for every block, then
// CompleteRun (results stay readable until the next BeginRun) or AbandonRun (results dropped).
// Results can also be read while the run goes on: they cover the words fed so far.
//
// Meaning of the settings:
//   SetRawDataFile (name, record): with a name and record non-zero every run also writes its
//     words into that file (raw photon file format; an existing file that is not a raw photon
//     file is never changed, and the run then records nothing).
//   SetConfigA/B/C: upper limits of the count-rate trace, interval-histogram and
//     pulse-density-histogram lengths (default 65536 each).
// Data are processed as they are fed, so IsFinished reports TRUE whenever no ProcessData call
// is in progress.
//
// States: Idle --BeginRun--> Running --CompleteRun--> Completed --BeginRun--> Running;
//         AbandonRun or SetCorrelatorCount --> Idle. ProcessData outside Running drops the words
//         and returns S_FALSE.
// Thread-safety: every operation, also those of the correlators, takes one lock.
class FcsFitEngine : public IUnknown {
public:
    static constexpr std::int32_t kMaxCorrelators = 64;

    FcsFitEngine();
    ~FcsFitEngine() override;

    HResult SetRawDataFile(const char* fileName, std::int32_t record);
    HResult SetConfigA(std::int32_t value);
    HResult SetConfigB(std::int32_t value);
    HResult SetConfigC(std::int32_t value);
    HResult SetCorrelatorCount(std::int32_t count);
    HResult BeginRun();
    HResult ProcessData(const std::uint16_t* words, std::int32_t byteCount);
    HResult CompleteRun();
    HResult AbandonRun();
    HResult IsFinished(std::int32_t* finished);
    HResult GetCorrelator(std::int32_t index, ComPtr<FcsCorrelator>* correlator);
    // A new fit object (fcs_fit_object.h) for each call.
    HResult GetFitObject(ComPtr<FcsFitObject>* object);

    // Path of the file the last run records into, empty when none (for tests and diagnostics).
    std::string recordingFile() const;

private:
    enum class RunState { Idle, Running, Completed };

    HResult setLimit(std::int32_t value, std::int32_t internal::FcsEngineShared::*limit);

    std::shared_ptr<internal::FcsEngineShared> m_shared;
    std::vector<ComPtr<FcsCorrelator>> m_correlators;
    // The cascades of the run, shared by the correlators that bin alike.
    std::vector<std::shared_ptr<internal::CorrelationCascade>> m_cascades;
    RunState m_state = RunState::Idle;
    std::optional<std::string> m_rawFileName;
    RawPhotonFile m_rawFile;
    std::string m_recording;
    std::unique_ptr<PhotonEvents> m_events;
};

} // namespace platform
