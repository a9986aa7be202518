// What the scan controller needs of the hardware beyond the scan set-up's devices: the signal
// processor's scan operations, the zoom and offset DACs, the scanners, the focus drive, the
// fine z drive, the main shutters and the laser lines' state. The program implements it over
// the hardware tree; tests implement it with fakes.
#pragma once

#include <hardware-control/dsp/dsp_command_builders.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mavik {

class CGrabBuffers;
class ScanRunCallbacks;

// The signal processor "Dsp1" as the scan controller drives it.
class ScanProcessor {
public:
    virtual ~ScanProcessor() = default;
    // The grab is running (from StartGrab until its scan-end event was delivered).
    virtual bool IsGrabbing() = 0;
    // Commands can reach the processor (ready, or simulated).
    virtual bool IsAccessible() = 0;
    virtual bool IsBleaching() = 0;
    virtual bool IsStopRequested() = 0;
    virtual bool SetScanParameters(const DspScanParameters& parameters) = 0;
    virtual bool SetScanRotation(const DspScanRotation& rotation) = 0;
    virtual bool SetDataFormat(std::int32_t bytesPerPixel, std::int32_t count,
                               std::int32_t subdivision, std::int32_t method) = 0;
    virtual bool SetBiDirectional(bool on) = 0;
    virtual bool SetLineMultiplex(std::int32_t count, const std::array<std::int32_t, 4>& slots) = 0;
    // Answers the line frequency that was set.
    virtual double SetScanSpeed(double lineRate) = 0;
    virtual double QuantiseSampleTime(double seconds, std::int32_t count) = 0;
    virtual double CalculateSampleObservationTime(double seconds, std::int32_t count) = 0;
    virtual bool WriteRegister(std::int32_t index, std::int32_t value) = 0;
    virtual bool SelectTableScan(bool table) = 0;
    virtual void SetFocusMovesDuringPlane(bool on) = 0;
    virtual bool StartScan(std::int32_t flags, std::int32_t value, std::int32_t lines,
                           double startTime) = 0;
    virtual bool ContinueScan() = 0;
    virtual bool StopScan() = 0;
    // Starts the grab thread for the store; it calls `callbacks` while it runs.
    virtual bool StartGrab(CGrabBuffers& store, bool continuous, ScanRunCallbacks& callbacks) = 0;
    // Stops a running grab and waits for its thread; false when it did not end in time.
    virtual bool AbandonGrab(std::int64_t timeoutMs) = 0;
    // Sends the store's region (or bleach region) runs to the processor.
    virtual bool SendRoi(CGrabBuffers& store, bool bleach, bool timeSeries) = 0;
    // The clock of the processor's time stamps: counter mask, start count, tick in seconds.
    virtual void GetTimeBase(std::uint64_t& mask, std::uint64_t& start, double& seconds) = 0;
    // The "Mask Roi" and "Irisett Adjust Message" settings of the processor's row.
    virtual bool MaskRoi() = 0;
    virtual std::int32_t IrisettAdjustMessage() = 0;
    virtual bool IsCorrelationMode() = 0;
    // 0 the processor's system load, 1 its input ring's, 2 its output ring's.
    virtual double Load(int which) = 0;

    // ---- time series, adjustments and the scan table ----
    // Trigger command (a command word and the output lines).
    virtual bool SetControlPair(std::int32_t command, std::int32_t lineMask) = 0;
    // One change of a trigger-table entry.
    virtual bool SetChannelSetup(std::int32_t entry, std::int32_t flags, bool set,
                                 std::int32_t integer, float value, std::int32_t mask) = 0;
    virtual bool SetTimeInterval(float seconds) = 0;
    // Elapsed processor time in ms.
    virtual double GetSysTime() = 0;
    // The processor waits between the stacks of a series, and how many seconds remain.
    virtual bool IsWaitingInterval() = 0;
    virtual double IntervalRemaining() = 0;
    // No command and no answer is outstanding.
    virtual bool IsIdle() = 0;
    virtual bool IsDummy() = 0;
    // Downloads the scan table (records of at most six words, closed by an empty record).
    virtual bool SendValueList(const std::vector<std::int32_t>& words) = 0;
    virtual bool SetBiDirShift(float x, float y) = 0;
    virtual double GetBidirectionalShiftCorrectionX() = 0;
    virtual double GetBidirectionalShiftCorrectionY() = 0;
    // The processor's events reach `hook` (null: none) on its transfer thread.
    virtual void SetEventHook(std::function<void(std::int32_t kind, std::uint64_t stamp,
                                                 std::int32_t integer, float value)> hook) = 0;
};

// One analogue output of the scanners.
class ScanDac {
public:
    virtual ~ScanDac() = default;
    virtual std::int32_t Range() = 0; // the largest value
    virtual std::int32_t Value() = 0; // the value last written
    virtual bool Write(std::int32_t value) = 0;
};

class ScanScanner {
public:
    virtual ~ScanScanner() = default;
    virtual double MaxAngle() = 0; // degrees
    virtual double MaxFrequency() = 0; // Hz
    virtual double FrequencyOfSpeed(std::int32_t speed) = 0;
    virtual std::int32_t SpeedOfFrequency(double hz) = 0;
    virtual std::int32_t HighestSpeed() = 0;
};

// The focus drive "Focus" as z-sectioning uses it (positions in µm, speeds in µm/s).
class ScanFocus {
public:
    static constexpr std::int32_t kKindQuintelo = 541;
    static constexpr std::int32_t kKindFs = 542;
    virtual ~ScanFocus() = default;
    virtual std::int32_t Kind() = 0;
    virtual bool GoWithSpeed(double speed) = 0;
    virtual double CalcNearestSpeed(double speed) = 0;
    virtual bool StartZSectioning(double start, double step, double range, bool first) = 0;
    virtual bool StartZSectioningOnTheFly(double start, double step, double range, bool first) = 0;
    // The set-up time in ms before the motion is steady; -1 when refused.
    virtual std::int32_t StartZSectioningWithSpeed(double start, double step, double range,
                                                   double speed, bool first) = 0;
    virtual bool StepZSectioning() = 0;
    virtual bool FinishZSectioning() = 0;
};

// The fine z drive "ZDR".
class ScanFineZ {
public:
    virtual ~ScanFineZ() = default;
    virtual bool ZSectStart(double start, double step, double range) = 0;
    virtual bool ZSectStep() = 0;
    virtual bool ZSectFinish() = 0;
    virtual bool CalcStackSteps(double spacing, std::int32_t planes, std::int32_t& stepCount,
                                std::int32_t& stepValue) = 0;
};

// A main shutter of "Mavik Switches".
class ScanSwitch {
public:
    virtual ~ScanSwitch() = default;
    virtual bool SelectPosition(std::int32_t position) = 0;
};

// The root's laser lines as the main shutters need them.
class ScanLaserLineState {
public:
    virtual ~ScanLaserLineState() = default;
    virtual void SetScanFlag(bool force) = 0;
    virtual bool IsVisibleLineOn() = 0;
    virtual bool IsInvisibleLineOn() = 0;
};

// Lookups answer null when the device is missing; every operation tests what it needs.
class ScanControllerDevices {
public:
    virtual ~ScanControllerDevices() = default;
    virtual ScanProcessor* Processor() = 0;
    // "DAC350" zoom X, "DAC360" zoom Y, "DAC351" offset X, "DAC361" offset Y.
    virtual ScanDac* Dac(const std::string& name) = 0;
    // "ScannerX", "ScannerY", "ScannerZ".
    virtual ScanScanner* Scanner(const std::string& name) = 0;
    virtual ScanFocus* Focus() = 0;
    virtual ScanFineZ* FineZ() = 0;
    // "MainShutter1", "MainShutter2".
    virtual ScanSwitch* MainShutter(const std::string& name) = 0;
    virtual ScanLaserLineState* LaserLines() = 0;
    // The magnification of the current objective; false without one.
    virtual bool CurrentObjectiveMagnification(double& magnification) = 0;
    virtual bool IsVeltanLaserModule() = 0;
    virtual void ReportError(const std::string& text) = 0;
    // The audible hint that a setting was lowered to what the hardware can do; a server
    // without a console to sound it keeps quiet.
    virtual void Beep() {}
    // Fires a hardware event with the controller's name (value, empty data).
    virtual void FireEvent(std::int32_t code, std::int32_t value) = 0;
    // The same with a double as the event's data.
    virtual void FireEventWithDouble(std::int32_t code, std::int32_t value, double data) = 0;
    // The clock of time series: a millisecond tick count, the local date and time as an
    // automation date, and the sleep of polling loops.
    virtual std::int64_t TickMs() = 0;
    virtual double NowOleDate() = 0;
    virtual void SleepMs(std::int32_t ms) = 0;
    // Whether a time series runs its own scan thread (tests drive its passes themselves).
    virtual bool ScanThreadRuns() { return true; }
    // The correlation controller's current absolute x, y, z (m); false without one or without
    // a position.
    virtual bool CorrelationPosition(double& x, double& y, double& z) = 0;
};

} // namespace mavik
