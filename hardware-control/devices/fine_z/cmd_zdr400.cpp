// The command sets of the fine z drive.
#include <hardware-control/devices/fine_z/cmd_zdr400.h>

#include <hardware-control/devices/device_lookup.h>

#include <platform/base/clock.h>

#include <algorithm>
#include <limits>

namespace mavik {

namespace {
// Converts counts around the centre 2047 into output values for the signal processor, and back.
// The base class only reports misuse and fails, while CCmdZdr400 does the work. Init has to come
// first, because it finds the processor and sets the output window; without a processor a move
// changes just the remembered output. Moves and position reads share that output under one
// recursive lock, and the zoom register scales what a count is worth.
constexpr std::int64_t kApproachPauseMs = 10;

// Adds in 64 bits and then limits the sum, so a large request ends at the 32-bit border instead of
// wrapping to the other sign: 2147483647 + 2047 stays 2147483647.
std::int32_t saturatedSum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        a + b, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
} // namespace

bool CCmdHighResFoc::Init(std::int32_t, std::int32_t) {
    BaseClassCalled("CCmdHighResFoc", "Init");
    return false;
}
bool CCmdHighResFoc::MoveZdr(std::int32_t) {
    BaseClassCalled("CCmdHighResFoc", "MoveZdr");
    return false;
}
bool CCmdHighResFoc::MoveZdrRel(std::int32_t) {
    BaseClassCalled("CCmdHighResFoc", "MoveZdrRel");
    return false;
}
bool CCmdHighResFoc::SetZoomValue(std::int32_t) {
    BaseClassCalled("CCmdHighResFoc", "SetZoomValue");
    return false;
}
double CCmdHighResFoc::GetZdrStep(bool) {
    BaseClassCalled("CCmdHighResFoc", "GetZdrStep");
    return 0.0;
}
// The 0 returned here is also a valid position, so the report is the one sign of misuse.
std::int32_t CCmdHighResFoc::GetZdrPosition() {
    BaseClassCalled("CCmdHighResFoc", "GetZdrPosition");
    return 0;
}
bool CCmdHighResFoc::SetConfigration(double, double, double) {
    BaseClassCalled("CCmdHighResFoc", "SetConfigration");
    return false;
}

CCmdZdr400::CCmdZdr400(bool dummy) : CCmdHighResFoc("CCmdZdr400") {
    m_dummy = dummy;
}

bool CCmdZdr400::Init(std::int32_t low, std::int32_t high) {
    m_lowest = saturatedSum(low, kCentre);
    m_highest = saturatedSum(high, kCentre);
    // Cleared before the lookup, so that a failed Init leaves the hardware marked as not
    // accessible.
    m_flag = false;
    CKyrObject* dsp = FindDevice(device_table::kDsps, kSignalProcessorName);
    auto* processor = dynamic_cast<IFineZSignalProcessor*>(dsp);
    if (!processor) {
        ReportError("No DSP found");
        return false;
    }
    // Both members refer to the same object: the holder carries the COM reference, because
    // IFineZSignalProcessor has no reference counting of its own.
    m_processorHolder =
        platform::ComPtr<platform::IUnknown>(dynamic_cast<platform::IUnknown*>(dsp));
    m_processor = processor;
    // Dummy mode succeeds with m_flag still false, so callers must ask for dummy mode besides
    // IsHwAccessible.
    if (IsDummy())
        return true;
    m_flag = processor->IsReady();
    return m_flag;
}

std::int32_t CCmdZdr400::GetOutput() const {
    std::lock_guard lock(m_outputMutex);
    return m_output;
}

bool CCmdZdr400::MoveZdr(std::int32_t counts) {
    std::lock_guard lock(m_outputMutex);
    // Widened before the sign change, as the lowest 32-bit number has no positive counterpart. 100
    // counts give output 1947.
    std::int32_t output = saturatedSum(kCentre, -static_cast<std::int64_t>(counts));
    // Compared before clamping: a request beyond the window does not take this exit while the
    // drive stands at the limit, and still returns false.
    if (output == m_output)
        return true;
    const std::int32_t clampedOutput = std::clamp(output, m_lowest, m_highest);
    const bool clamped = clampedOutput != output;
    output = clampedOutput;
    if (IsDummy() || !m_processor) {
        m_output = output;
        return !clamped;
    }
    // For output 1947 the drive first goes to 1957, waits, then comes down. At 4095 there is
    // nothing above, so the first move is dropped.
    const std::int32_t above = std::min(output + kApproach, kOutputMax);
    if (above != output) {
        if (!m_processor->SetFineZPosition(above))
            return false;
        platform::systemClock().sleepMilliseconds(kApproachPauseMs);
    }
    const bool sent = m_processor->SetFineZPosition(output);
    // Remembered only once the processor has accepted the value; a clamped move is carried out but
    // still returns false.
    if (sent)
        m_output = output;
    return sent && !clamped;
}

bool CCmdZdr400::MoveZdrRel(std::int32_t counts) {
    // Held over both the read and the move, so no other thread can change the output in between.
    // The calls below lock again, which needs the recursive mutex.
    std::lock_guard lock(m_outputMutex);
    return MoveZdr(saturatedSum(counts, GetZdrPosition()));
}

bool CCmdZdr400::SetZoomValue(std::int32_t zoom) {
    zoom = std::clamp(zoom, 1, kOutputMax);
    return m_processor && m_processor->WriteRegister(kZoomRegister, zoom);
}

double CCmdZdr400::GetZdrStep(bool zoom) {
    if (!zoom)
        return 1.0;
    if (!m_processor)
        return 1.0;
    // Register 4095 gives 1.0. A 0 is read as 1, which keeps the factor above zero for callers
    // that divide by the step.
    const std::int32_t value = m_processor->GetRegister(kZoomRegister);
    return (value == 0 ? 1 : value) / 4095.0;
}

std::int32_t CCmdZdr400::GetZdrPosition() {
    std::lock_guard lock(m_outputMutex);
    return kCentre - m_output;
}

bool CCmdZdr400::SetConfigration(double range, double acceleration, double retardation) {
    if (!m_processor)
        return false;
    return m_processor->SetFineZParameters(static_cast<float>(range),
                                           static_cast<float>(acceleration),
                                           static_cast<float>(retardation));
}

} // namespace mavik
