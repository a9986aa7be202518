// The scanner calibration and phase operations over the current IScanner and IDsp items.
#include <automation/object-model/hardware-objects/scanner_calibration.h>

namespace kyr7vba {
namespace {

using S = mavik::IScanner;

// Both writes share this argument order, which is also that of the read below; only the device row
// differs, and it is fixed at compile time. Nothing is passed by reference, so the caller's
// calibration stays as it was.
template <const platform::MemberInfo& Row>
std::int16_t Write(const CMavikScanner& scanners, std::int32_t speedIndex,
                   const SpecialCalibration& c) {
    return scanners.Item<Row>(speedIndex, c.pixelClock, c.coefficientCount, c.frequencies,
                              c.amplitudes, c.phases);
}

} // namespace

// The calibration goes both ways: its present values are what the device finds in the by-reference
// arguments, and what the device leaves there replaces them.
std::int16_t ReadSpecialCalibrationFreq(const CMavikScanner& scanners, std::int32_t speedIndex,
                                        SpecialCalibration& c) {
    if (!scanners.HasCurrentItem())
        return 0;
    // By-reference arguments must point at Variants, so the two integers travel in local ones and
    // are copied back afterwards. The three tables are Variants already and are written in place.
    platform::Variant clock(c.pixelClock);
    platform::Variant count(c.coefficientCount);
    const std::int16_t result = scanners.Item<S::ReadSpecialCalibrationFreq>(
        speedIndex, platform::Variant::byRef(clock), platform::Variant::byRef(count),
        platform::Variant::byRef(c.frequencies), platform::Variant::byRef(c.amplitudes),
        platform::Variant::byRef(c.phases));
    // A returned value that does not convert to a 32-bit integer leaves the old number standing.
    // The copy does not depend on the result, so a result of 0 from the device does not prove that
    // the calibration is unchanged.
    c.pixelClock = clock.toI4().valueOr(c.pixelClock);
    c.coefficientCount = count.toI4().valueOr(c.coefficientCount);
    return result;
}

std::int16_t WriteSpecialCalibrationFreq(const CMavikScanner& scanners, std::int32_t speedIndex,
                                         const SpecialCalibration& c) {
    return Write<S::WriteSpecialCalibrationFreq>(scanners, speedIndex, c);
}

std::int16_t WriteSpecialCalibrationFreqToDsp(const CMavikScanner& scanners,
                                              std::int32_t speedIndex,
                                              const SpecialCalibration& c) {
    return Write<S::WriteSpecialCalibrationFreq2DSP>(scanners, speedIndex, c);
}

// Takes no speed index, and fills only the count and the three tables.
std::int16_t ReadCalibrationTable(const CMavikScanner& scanners, SpecialCalibration& table) {
    if (!scanners.HasCurrentItem())
        return 0;
    platform::Variant count(table.coefficientCount);
    const std::int16_t result = scanners.Item<S::ReadCalibrationTable>(
        platform::Variant::byRef(count), platform::Variant::byRef(table.frequencies),
        platform::Variant::byRef(table.amplitudes), platform::Variant::byRef(table.phases));
    table.coefficientCount = count.toI4().valueOr(table.coefficientCount);
    return result;
}

double GetPhase(const CMavikDSPs& dsps, std::int16_t nr) {
    return dsps.Item<mavik::IDsp::GetPhase>(nr);
}

bool SetPhase(const CMavikDSPs& dsps, double x, double y) {
    return dsps.PassToItem<mavik::IDsp::SetPhase>(x, y);
}

} // namespace kyr7vba
