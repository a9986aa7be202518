// What the scan controller asks of the signal processor "Dsp1": the scan set-up, scan control,
// the image grab, time series and the scan table.
#pragma once

#include <hardware-control/core/dsp_scan_values.h>
#include <hardware-control/core/roles/hardware_role.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace mavik {

class CGrabBuffers;
struct DspEvent;

// What the grab thread tells the scan controller, always on the grab thread.
class ScanRunCallbacks {
public:
    virtual ~ScanRunCallbacks() = default;
    virtual void OnScanStart() = 0;
    virtual void OnPlaneDone() = 0;
    virtual void OnStackDone() = 0;
    virtual void OnRecordDone() = 0;
    // True: the grab runs again (automatic adjustments, time-series steps).
    virtual bool OnGrabEnd(bool result) = 0;
};

// Commands reach the processor when it is ready; a dummy (simulated) processor accepts them
// without sending. The grab-side members (IsStopRequested, ContinueScan, StopScan, the
// planes' and time base's reads) are also called on the grab thread.
class IScanProcessorRole : public virtual IHardwareRole {
public:
    static constexpr std::int32_t kStopAnswerTimeoutMs = 5000;

    virtual bool IsDummy() const = 0;
    virtual bool IsReady() const = 0;
    // From StartGrab until the grab's scan-end event was delivered.
    virtual bool IsGrabbing() const = 0;
    virtual bool IsBleachActiveA() const = 0;
    virtual bool IsBleachActiveB() const = 0;
    virtual bool IsStopRequested() const = 0;
    virtual bool IsFcsMode() const = 0;
    // The "Mask Roi" and "Irisett Adjust Message" settings of the processor's row.
    virtual bool GetMaskRoi() const = 0;
    virtual std::int32_t GetIrisettAdjustMessage() const = 0;

    // ---- scan set-up ----
    virtual bool SetScanParameters(const DspScanParameters& parameters) = 0;
    virtual bool SetScanRotation(const DspScanRotation& rotation) = 0;
    virtual bool SetDataFormat(std::int32_t bytesPerPixel, std::int32_t count,
                               std::int32_t subdivision, std::int32_t method) = 0;
    virtual bool SetBiDirectional(bool on) = 0;
    virtual bool SetLineMultiplex(std::int32_t count,
                                  const std::array<std::int32_t, 4>& values) = 0;
    // Answers the line frequency that was set.
    virtual double SetScanSpeed(double lineRate) = 0;
    virtual double QuantiseSampleTime(double time, std::int32_t count) = 0;
    virtual double CalculateSampleObservationTime(double time, std::int32_t count) = 0;
    virtual bool WriteRegister(std::int32_t index, std::int32_t value) = 0;
    // 1 plays the downloaded scan table instead of the computed scan.
    virtual bool SetNegatedSwitch(std::int32_t flag) = 0;

    // ---- scan control and the image grab ----
    virtual bool StartScan(std::int32_t flags, std::int32_t value, std::int32_t lines,
                           double startTime) = 0;
    virtual bool ContinueScan() = 0;
    // Whether the stop went out.
    virtual bool StopScan(std::int32_t answerTimeoutMs = kStopAnswerTimeoutMs) = 0;
    // Starts the grab thread for `store`; `callbacks` hear of every plane, volume and record
    // end. Refused while the previous grab's scan end is undelivered.
    virtual bool StartGrab(CGrabBuffers* store, bool continuous, ScanRunCallbacks* callbacks) = 0;
    // Stops a running grab and waits for its thread; false when it did not end in time.
    virtual bool AbandonGrab(std::int64_t timeoutMs) = 0;
    // Sends the store's region (or bleach region) as run lists.
    virtual bool SendRoi(CGrabBuffers& store, bool bleach) = 0;
    // The clock of the processor's time stamps: counter mask, start count, tick in seconds.
    virtual void GetTimeBase(std::uint64_t& mask, std::uint64_t& start,
                             double& tickSeconds) const = 0;
    // The processor's events reach `hook` (null: none) on its transfer thread.
    virtual void SetScanEventHook(std::function<void(const DspEvent&)> hook) = 0;
    // The processor's system load and the loads of its input and output rings.
    virtual double _GetSystemLoad() = 0;
    virtual double _GetIQueueLoad() = 0;
    virtual double _GetOQueueLoad() = 0;

    // ---- time series, adjustments and the scan table ----
    // A trigger command: the command word and the output lines.
    virtual bool SetControlPair(std::int32_t command, std::int32_t lineMask) = 0;
    // One change of a trigger-table entry.
    virtual bool SetChannelSetup(std::int32_t entry, std::int32_t flags, bool set,
                                 std::int32_t integer, float value, std::int32_t mask) = 0;
    virtual bool SetTimeInterval(float seconds) = 0;
    // Elapsed processor time in ms.
    virtual double GetSysTime() = 0;
    // The processor waits between the stacks of a series, and how many seconds remain.
    virtual bool IsWaitingInterval() const = 0;
    virtual double GetIntervalRemaining() const = 0;
    // No command and no answer is outstanding.
    virtual bool IsProcessorIdle() const = 0;
    // Downloads the scan table: `count` values in records of at most six, closed by an empty
    // record.
    virtual bool SendValueList(std::int32_t count, std::span<const std::int32_t> values) = 0;
    virtual bool SetBiDirShift(float x, float y) = 0;
    virtual double GetBidirectionalShiftCorrectionX() = 0;
    virtual double GetBidirectionalShiftCorrectionY() = 0;
};

} // namespace mavik
