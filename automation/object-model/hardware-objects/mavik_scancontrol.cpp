// The members of MavikScancontrol, forwarded to the one IScanController object.
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>

#include <automation/interface/mavik_scancontrol_object_rows.h>

#include <platform/base/clock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using ScanControllerDevice = mavik::IScanController;

// Applied once, after a Halt and before the deadline is computed, so this pause comes on top of
// the waiting time.
constexpr std::int64_t kHaltSettleMs = 50;
// Sets how late the end of a scan can be noticed, and by about how much a wait can overrun its
// deadline.
constexpr std::int64_t kPollMs = 10;
// A lower bound, not a default: a limit of 0 or a negative one also waits up to 8 seconds.
constexpr std::int32_t kShortestWaitSeconds = 8;

bool StillRunning(const CMavikScancontrol& scan) {
    return IsScanningOrBleaching(scan) || scan.Device<ScanControllerDevice::IsBleaching>() != 0;
}

// Whether `track` is a track of the current recording; never without one.
bool IsTrackOfRecording(MavikScancontrol& self, std::int32_t track) {
    // An unattached object answers before the track count source is asked.
    if (!self.GetHelper().IsAttached())
        return false;
    const auto count = self.CurrentTrackCount();
    // Tracks count from zero: with 4 tracks, 0 to 3 pass and 4 fails. A count of 0 rejects every
    // index, and an empty count is false before it is dereferenced.
    return count && track >= 0 && track <= *count - 1;
}

// The pinhole check: Adjusted reads 1 while asking and 0 when the asking failed; the failure
// itself is not passed on.
std::string ArePinholesAdjusted(const CMavikScancontrol& scan, platform::Variant& adjusted) {
    // With the argument left out there is nowhere to put the answer, so the device is not asked at
    // all.
    if (adjusted.isMissing())
        return {};
    // Written before the attachment test, so an unattached controller leaves the caller with 1 and
    // an empty text.
    adjusted.deref() = platform::Variant(std::int16_t{1});
    if (!scan.IsAttached())
        return {};
    // The device fills this local variant through a reference, and the caller's variable is then
    // set from it, so whatever a failing call leaves behind does not reach the script.
    platform::Variant answer(std::int16_t{1});
    try {
        std::string text = scan.Device<ScanControllerDevice::ArePinholesAdjusted>(
            platform::Variant::byRef(answer));
        // An answer that cannot be read as a 16-bit integer counts as 0.
        adjusted.deref() = platform::Variant(answer.toI2().valueOr(0));
        return text;
    } catch (const platform::DispatchException&) {
        // Replaces the 1 set above, which would otherwise report adjusted pinholes after a failed
        // call. Only dispatch failures are absorbed here; other exceptions still reach the caller.
        adjusted.deref() = platform::Variant(std::int16_t{0});
        return {};
    }
}

} // namespace

bool IsScanningOrBleaching(const CMavikScancontrol& scan) {
    return scan.Device<ScanControllerDevice::IsScanning>() != 0 ||
           scan.Device<ScanControllerDevice::IsBleaching>() != 0;
}

bool WaitForScanEnd(const CMavikScancontrol& scan, std::int16_t halt, std::int32_t limitSeconds,
                    platform::Clock& clock) {
    // An unattached controller counts as finished, so callers do not sit through the minimum wait.
    // The state is read before the halt so that an idle controller receives none.
    if (!scan.IsAttached() || !StillRunning(scan))
        return true;
    if (halt != 0) {
        scan.Device<ScanControllerDevice::Halt>();
        clock.sleepMilliseconds(kHaltSettleMs);
    }
    // The larger of the two limits counts: 3 seconds become 8 and the deadline lies 8000 ms ahead,
    // while 20 seconds give 20000 ms. Widening to 64 bits before the multiplication keeps large
    // limits from overflowing.
    const std::int64_t deadline = clock.tickMilliseconds() +
                                  std::int64_t{std::max(limitSeconds, kShortestWaitSeconds)} * 1000;
    // The state is read before the clock in each round, so a scan that ends during the last sleep
    // still answers true even if the deadline has passed by then.
    while (StillRunning(scan)) {
        if (clock.tickMilliseconds() > deadline)
            return false;
        clock.sleepMilliseconds(kPollMs);
    }
    return true;
}

bool WaitForScanEnd(const CMavikScancontrol& scan, std::int16_t halt, std::int32_t limitSeconds) {
    return WaitForScanEnd(scan, halt, limitSeconds, platform::systemClock());
}

// The controller has no current item, so the handlers call Device rows directly. StopScan runs the
// halting wait with the shortest limit and discards its result; a script that must know whether
// the scan really ended has to ask IsScanning afterwards. The two track members check the index
// first and answer zero for one outside the recording.
const platform::DispatchMap& MavikScancontrol::dispatchMap() {
    using I = IMavikScancontrol;
    using Self = MavikScancontrol;
    static const platform::DispatchMap map(
        "IMavikScancontrol", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bind<I::StopScan>([](Self& self) {
                (void)WaitForScanEnd(self.GetHelper(), 1, kShortestWaitSeconds);
            }),
            platform::bind<I::RebootDsp>([](Self& self) {
                return self.GetHelper().Device<ScanControllerDevice::RebootDsp>() != 0;
            }),
            platform::bind<I::IsScanning>(
                [](Self& self) { return IsScanningOrBleaching(self.GetHelper()); }),
            platform::bind<I::CalculateSampleObservationTime>(
                [](Self& self, std::int32_t speed, std::int32_t track) {
                    if (!IsTrackOfRecording(self, track))
                        return 0.0;
                    return self.GetHelper()
                        .Device<ScanControllerDevice::CalculateSampleObservationTime>(speed, track);
                }),
            platform::bind<I::ScanSpeed>([](Self& self, double time, std::int32_t track) {
                // The zero is typed because both returns of the lambda must deduce the same type.
                if (!IsTrackOfRecording(self, track))
                    return std::int32_t{0};
                return self.GetHelper().Device<ScanControllerDevice::ScanSpeed>(time, track);
            }),
            platform::bind<I::TotalTimePerFrame>([](Self& self) {
                return self.GetHelper().Device<ScanControllerDevice::TotalTimePerFrame>();
            }),
            platform::bind<I::MaxScanfieldHeightZoom1>([](Self& self, std::int32_t visible) {
                // A nonzero argument selects the height at zoom 1, zero the controller's maximum
                // height; the width member below chooses in the same way.
                return visible != 0
                           ? self.GetHelper()
                                 .Device<ScanControllerDevice::GetScanfieldHeightZoom1>()
                           : self.GetHelper().Device<ScanControllerDevice::GetMaxScanfieldHeight>();
            }),
            platform::bind<I::MaxScanfieldWidthZoom1>([](Self& self, std::int32_t visible) {
                return visible != 0
                           ? self.GetHelper().Device<ScanControllerDevice::GetScanfieldWidthZoom1>()
                           : self.GetHelper().Device<ScanControllerDevice::GetMaxScanfieldWidth>();
            }),
            platform::bind<I::IsBleaching>([](Self& self) {
                return self.GetHelper().Device<ScanControllerDevice::IsBleaching>() != 0;
            }),
            platform::bind<I::IsGrabbing>([](Self& self) {
                // Reports the scan state alone. During a bleach without a scan this is false,
                // while IsScanning above is true.
                return self.GetHelper().Device<ScanControllerDevice::IsScanning>() != 0;
            }),
            platform::bind<I::ArePinholesAdjusted>([](Self& self, platform::Variant& adjusted) {
                return ArePinholesAdjusted(self.GetHelper(), adjusted);
            }),
            platform::bind<I::AutoDdsCorrection>([](Self& self) {
                return self.GetHelper().Device<ScanControllerDevice::AutoDdsCorrection>() != 0;
            }),
            platform::bind<I::FinishScan>(
                [](Self& self) { self.GetHelper().Device<ScanControllerDevice::Finish>(); }),
            platform::bind<I::SendTriggerOut>([](Self& self, std::int32_t index) {
                self.GetHelper().Device<ScanControllerDevice::SendTriggerOut>(index);
            }),
            platform::bind<I::EnableTriggerInEvent>([](Self& self, std::int32_t index,
                                                       std::int16_t enable) {
                self.GetHelper().Device<ScanControllerDevice::EnableTriggerInEvent>(index, enable);
            }),
            platform::bind<I::GetScanState>([](Self& self) {
                return self.GetHelper().Device<ScanControllerDevice::GetScanState>();
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
