// The automation face of the signal processors.
#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/dsp/dsp_ole.h>

#include <hardware-control/dsp/dsp_command_builders.h>

namespace mavik {

namespace {
using family_detail::asShort;
// Output numbers count from 1 and index m_triggerOutTimes as output - 1, so this check has to come
// before the array is touched.
bool validOutput(std::int32_t output) {
    return output >= 1 && output <= CDspOle::kTriggerOutTimes;
}
} // namespace

CDspOle::CDspOle(const char* className) : CDspColl(className) {
    // Until an output is first set, GetTriggerOutTime answers from these defaults; nothing is sent
    // to the processor here.
    for (auto& time : m_triggerOutTimes)
        time.store(kDefaultTriggerOutTime);
}

std::string CDspOle::TriggerName(std::int32_t number, std::int32_t) {
    if (number < 1 || number > kTriggerInputs)
        return {};
    return "Trigger" + std::to_string(number);
}

void CDspOle::SetPhase(double x, double y) {
    (void)SetBiDirShift(static_cast<float>(x * kDegreesToRadians),
                        static_cast<float>(y * kDegreesToRadians));
}

// Selector 1 reads the X correction and 2 the Y one; 0.01 rad comes out as about 0.573 degrees.
// Any other selector gives 0.0, which a caller can't tell from a zero correction.
double CDspOle::GetPhase(std::int16_t which) {
    switch (which) {
    case 1:
        return GetBidirectionalShiftCorrectionX() * kRadiansToDegrees;
    case 2:
        return GetBidirectionalShiftCorrectionY() * kRadiansToDegrees;
    default:
        return 0.0;
    }
}

bool CDspOle::SetTriggerOutTime(std::int32_t output, double seconds) {
    if (!validOutput(output))
        return false;
    // SetTriggerOutSpecific gets the output counted from 0, so output 1 goes out as 0. The time is
    // stored only after the send succeeds, so a failed send leaves GetTriggerOutTime at the
    // previous value.
    if (!SetTriggerOutSpecific(output - 1, static_cast<float>(seconds)))
        return false;
    m_triggerOutTimes[static_cast<std::size_t>(output - 1)].store(static_cast<float>(seconds));
    return true;
}

double CDspOle::GetTriggerOutTime(std::int32_t output) const {
    if (!validOutput(output))
        return 0.0;
    return m_triggerOutTimes[static_cast<std::size_t>(output - 1)].load();
}

double CDspOle::SetFixedPixelClockScan(double pixelClock, std::int32_t integratorMode) {
    // The request and the scan speed both use the possible clock, not the one asked for, so the
    // two agree. An empty detector source is not called, as that would throw; default-constructed
    // detectors stand in.
    const double possible = GetPossiblePixelClock(pixelClock);
    m_fixedPixelClock.Request(possible, integratorMode,
                              m_fixedClockDetectors ? m_fixedClockDetectors()
                                                    : FixedClockDetectors());
    SendScanSpeedForPixelClock(possible);
    return GetSampleObservationTime();
}

void CDspOle::SendScanSpeedForPixelClock(double pixelClock) {
    // A one-way line also spends time on the way back, so its positions count twice: at 1 MHz and
    // 1000 positions the rate is 1000 lines per second in both directions and 500 in one.
    const double perLine = (IsBiDirectional() ? 1.0 : 2.0) * GetTotalPosPerLine();
    if (perLine > 0.0)
        (void)SetScanSpeed(pixelClock / perLine);
}

// Replaces the default FixedClockDetectorsOfRoot. SetFixedPixelClockScan calls the source anew
// each time, so whatever it refers to must live as long as it is set here.
void CDspOle::SetFixedClockDetectorSource(std::function<FixedClockDetectors()> source) {
    m_fixedClockDetectors = std::move(source);
}

const platform::DispatchMap& CDspOle::dispatchMap() {
    using C = CDspOle;
    // Built once, on the first call, and shared by all objects: the handlers capture nothing and
    // get their object as the first argument. AutomationMap hands out its address, so it can't
    // become a local.
    static const platform::DispatchMap map = MakeFamilyDispatchMap<kDspIds>(
        kDspInterface,
        platform::bind<IDsp::dMeanPixelValue>([](C& o) { return o.GetMeanPixelValue(); }),
        platform::bind<IDsp::dSetFixedPixelClockScan>([](C& o, double clock, std::int32_t mode) {
            return o.SetFixedPixelClockScan(clock, mode);
        }),
        platform::bind<IDsp::lTriggerInCount>([](C&) -> std::int32_t { return kTriggerInputs; }),
        platform::bind<IDsp::lTriggerOutCount>([](C&) -> std::int32_t { return kTriggerOutputs; }),
        platform::bind<IDsp::TriggerName>([](C&, std::int32_t number, std::int32_t inOrOut) {
            return TriggerName(number, inOrOut);
        }),
        platform::bind<IDsp::SetPhase>([](C& o, double x, double y) { o.SetPhase(x, y); }),
        platform::bind<IDsp::GetPhase>([](C& o, std::int16_t which) { return o.GetPhase(which); }),
        platform::bind<IDsp::SetTriggerOutTime>([](C& o, std::int32_t output, double seconds) {
            return asShort(o.SetTriggerOutTime(output, seconds));
        }),
        platform::bind<IDsp::GetTriggerOutTime>(
            [](C& o, std::int32_t output) { return o.GetTriggerOutTime(output); }),
        platform::bind<IDsp::DspTestCmd>(
            [](C& o, std::int32_t cmd, std::int32_t par) { return asShort(o.TestCmd(cmd, par)); }),
        platform::bind<IDsp::GetSystemLoad>([](C& o) { return o._GetSystemLoad(); }),
        platform::bind<IDsp::GetIQueueLoad>([](C& o) { return o._GetIQueueLoad(); }),
        platform::bind<IDsp::GetOQueueLoad>([](C& o) { return o._GetOQueueLoad(); }),
        platform::bind<IDsp::GetUserADCValue>([](C& o) { return o._GetUserADCValue(); }),
        platform::bind<IDsp::SetUserDACValue>(
            [](C& o, std::int32_t value) { return asShort(o.SetUserDac(value)); }));
    return map;
}

platform::ComPtr<CKyrObject> CreateDspCollection() {
    return platform::makeCom<CDspOle>();
}

} // namespace mavik
