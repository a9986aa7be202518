// A scanner calibration run without its windows: the speed selection page's choices, and the run
// itself from "Calibrate" through one read-back per step (each ended by the signal processor's
// scan-end event) to the stored set, the next speed, or the stored set loaded again after a stop,
// a failure or a close. What it needs of the instrument goes through ICalibrationInstrument.
#pragma once

#include <automation/macro-host/dialogs/scanner_calibration_steps.h>
#include <automation/macro-host/numerics/plot_series.h>

#include <platform/automation/variant.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kyr7vba {

// The expert page's choices: speed, axis and options, and whether anything changed since the
// last start.
class CSpeedSelectionModel {
public:
    CSpeedSelectionModel();

    // The speed with its read-back timing and phase shift; sets Changed.
    void SelectSpeed(int speedIndex);
    void SetAxis(int axis);
    // On: back to the first speed and axis.
    void SetAutoCalibration(bool on);
    void SetReduceCoefficients(bool on);
    void SetDecreaseAmplitude(bool on);
    // A typed phase shift, at most 10 degrees; the text the edit shows again.
    std::string SetPhaseShift(double degrees);
    // The automatic sequence: the first speed and axis (reset) or the next; false after the last.
    bool SelectNext(bool reset);

    int SpeedIndex() const { return m_sequence.speedIndex; }
    int Axis() const { return m_sequence.axis; }
    bool AutoCalibration() const { return m_auto; }
    bool ReduceCoefficients() const { return m_reduce; }
    bool DecreaseAmplitude() const { return m_decrease; }
    double PhaseShift() const { return m_phaseShift; }
    const ReadbackTiming& Timing() const { return m_timing; }
    std::string FrequencyText() const;
    std::string PhaseShiftText() const;
    bool Changed() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    void SpeedChosen();

    CalibrationSequence m_sequence;
    bool m_auto = true;
    bool m_reduce = false;
    bool m_decrease = false;
    double m_phaseShift = 0;
    ReadbackTiming m_timing;
    bool m_changed = false;
};

// A set as the scanner keeps it for one speed.
struct StoredCalibration {
    int pixelClock = 0;
    CoefficientSet set;
};

// What a run asks of the instrument; every call may fail.
class ICalibrationInstrument {
public:
    virtual ~ICalibrationInstrument() = default;
    virtual bool IsScanningOrBleaching() = 0;
    // The scan speed of track 1's sample observation time; none when that track is not reached.
    virtual std::optional<int> CurrentScanSpeed() = 0;
    // Sets up and starts a one-line read-back of `samples` at speed `speedIndex` on `axis` and
    // puts the configuration back; true only when the read-back runs.
    virtual bool StartReadback(int samples, int speedIndex, int axis) = 0;
    // The positions of the last read-back and their number.
    virtual platform::Variant ReadbackVector(std::int32_t& positions) = 0;
    // Into the signal processor for a trial, or into the scanner's calibration for good.
    virtual bool LoadCoefficients(int axis, int speedIndex, int pixelClock,
                                  const CoefficientSet& set) = 0;
    virtual bool StoreCoefficients(int axis, int speedIndex, int pixelClock,
                                   const CoefficientSet& set) = 0;
    virtual std::optional<StoredCalibration> ReadStoredCoefficients(int axis, int speedIndex) = 0;
    // The scan settings as they were before the run (the speed of track 1 among them).
    virtual void RestoreScanSettings(int savedSpeed) = 0;
};

class CScannerCalibration {
public:
    enum class State {
        Idle = 0,
        Running = 1,
        StopRequested = 2,
        Error = 3,
        Ready = 4,
        CloseRequested = 5
    };

    CScannerCalibration(ICalibrationInstrument& instrument, CSpeedSelectionModel& page,
                        ScannerResponse response = DefaultScannerResponse());

    // "Calibrate" after the warning was answered with OK.
    void Calibrate();
    // Also the next speed of an automatic run. False when nothing was started.
    bool StartCalibration();
    // The signal processor's scan end ("Dsp1"): one step of the run.
    void OnScanEnd();
    // "Stop" while running.
    void Stop();
    // "&Close": true when the dialog may close now; while running it closes after the next step
    // (the closed callback).
    bool Close();
    // The dialog goes while a run is under way: the run ends as a stop does, at once.
    void Abandon();

    State GetState() const { return m_state; }
    bool IsRunning() const { return m_state != State::Idle; }
    // "running" during a run, then how the last one ended: "ready", "stopped" or "error" (empty
    // before the first).
    std::string StatusText() const;
    int ProgressPosition() const { return m_progress; }
    const ScannerDivergence& Divergences() const { return m_divergence; }
    std::string MeanSquareText() const;
    std::string MaxText() const;
    const CoefficientSet& Coefficients() const { return m_set; }
    double Amplitude() const { return m_amplitude; }
    const ConvergenceLimits& Limits() const { return m_limits; }

    CPlotSeries Measured;
    CPlotSeries Ideal;
    CPlotSeries ErrorSeries;
    CPlotSeries Model;

    // After every measurement (the graphic is drawn again), and when a close request is done.
    std::function<void()> measured;
    std::function<void()> closed;

private:
    bool Step();
    bool LoadAndMeasure();
    void FinishCalibration();
    void LoadStoredSet();

    ICalibrationInstrument& m_instrument;
    CSpeedSelectionModel& m_page;
    ScannerResponse m_response;
    State m_state = State::Idle;
    // The run's choices, taken from the page at its start.
    int m_axis = 0;
    int m_speedIndex = 0;
    bool m_auto = false;
    bool m_decrease = false;
    double m_phaseShift = 0;
    ReadbackTiming m_timing;
    int m_count = 0;
    double m_amplitude = 1.0;
    int m_savedSpeed = 8;
    CoefficientSet m_set;
    ConvergenceLimits m_limits;
    ScannerDivergence m_divergence;
    int m_progress = 0;
    std::string m_outcome;
};

// The samples per line a read-back of `samples` uses, kept per count for the life of the
// process: half the count, lowered by 4 while twice the samples with the dead ones exceed the
// count. A kept value that no longer fits (the hardware changed) is searched again.
class ReadbackLineSearch {
public:
    using DeadsFor = std::function<std::optional<int>(int samplesPerLine)>;
    std::optional<int> SamplesPerLine(int samples, const DeadsFor& includingDeads);

private:
    std::map<int, int> m_found;
};

} // namespace kyr7vba
