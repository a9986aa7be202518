// The offline instrument's scanners behind its simulated signal processor.
#include <hardware-control/dsp/offline_scanner_model.h>

#include <hardware-control/dsp/dsp_command_codes.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace mavik {

namespace {

constexpr double kPi = std::numbers::pi;
// Record 0 carries the line frequency and records 1 to 5 carry two harmonics each, which makes the
// ten of OfflineCorrection.
constexpr std::uint32_t kCorrectionRecords = 6;

// Writes the low byte first whatever the byte order of the host.
void putWord(std::byte* at, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::byte>(bits & 0xFF);
    at[1] = static_cast<std::byte>(bits >> 8);
}

std::int16_t converterValue(double position) {
    return static_cast<std::int16_t>(std::clamp(std::lround(position), 0L, 4095L));
}

// The drive of a line without correction: the triangle's first ten odd harmonics.
OfflineCorrection plainTriangle(double lineHz) {
    OfflineCorrection plain;
    plain.lineFrequency = static_cast<float>(lineHz);
    // The shifts stay 0. Equal factors still give a triangle because FillReadBackLine divides each
    // harmonic by the square of its order.
    plain.factor.fill(1.0f);
    return plain;
}

} // namespace

void COfflineScannerModel::SetResponse(int axis, const OfflineScannerResponse& response) {
    if (axis < 0 || axis >= kAxes)
        return;
    std::lock_guard lock(m_mutex);
    m_response[static_cast<std::size_t>(axis)] = response;
}

std::pair<double, double> COfflineScannerModel::Transfer(int axis, double hz) const {
    // The response is copied under the lock and evaluated outside it. An axis out of range keeps
    // the default response, which gives gain 1 and lag 0.
    OfflineScannerResponse response;
    if (axis >= 0 && axis < kAxes) {
        std::lock_guard lock(m_mutex);
        response = m_response[static_cast<std::size_t>(axis)];
    }
    double gain = 1.0;
    // A fixed delay costs more phase the higher the frequency: 100 us at 500 Hz is 360 x 500 x
    // 0.0001 = 18 degrees.
    double lag = 360.0 * hz * response.delaySeconds;
    if (response.resonanceHz > 0.0) {
        const double r = hz / response.resonanceHz;
        const double real = 1.0 - r * r;
        const double imaginary = 2.0 * response.damping * r;
        gain = 1.0 / std::hypot(real, imaginary);
        // Above the resonance the real part is negative, and atan2 then carries the lag on from 90
        // towards 180 degrees where a plain arctangent would jump back. At the resonance with
        // damping 0.5 the gain is 1 and the lag 90 degrees.
        lag += std::atan2(imaginary, real) * 180.0 / kPi;
    }
    return {gain, lag};
}

bool COfflineScannerModel::TakeRecord(const DspCommand& record) {
    if (record.GetCode() != static_cast<std::uint32_t>(DspCode::ScannerCalibration))
        return false;
    const std::uint32_t subcode = record.GetSubcode();
    const std::int32_t axis = record.GetInt(1);
    const std::int32_t speed = record.GetInt(2);
    if (subcode >= kCorrectionRecords || axis < 0 || axis >= kAxes)
        return false;
    std::lock_guard lock(m_mutex);
    Loaded& loaded = m_loaded[static_cast<std::size_t>(axis)];
    OfflineCorrection& correction = loaded.bySpeed[speed];
    if (subcode == 0) {
        // The first record starts a new set of the speed: its other records follow.
        correction = OfflineCorrection{};
        correction.lineFrequency = record.GetFloat(3);
    } else {
        // Subcode 1 fills harmonics 0 and 1, subcode 5 fills 8 and 9. The subcode check above
        // therefore also keeps k + 1 inside the arrays.
        const std::size_t k = 2 * (subcode - 1);
        correction.factor[k] = record.GetFloat(3);
        correction.shift[k] = record.GetFloat(4);
        correction.factor[k + 1] = record.GetFloat(5);
        correction.shift[k + 1] = record.GetFloat(6);
    }
    loaded.last = speed;
    return true;
}

std::optional<OfflineCorrection> COfflineScannerModel::LastCorrection(int axis) const {
    if (axis < 0 || axis >= kAxes)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const Loaded& loaded = m_loaded[static_cast<std::size_t>(axis)];
    if (!loaded.last)
        return std::nullopt;
    // The lookup cannot fail: last is set only after TakeRecord has created the entry of that
    // speed, and entries are not erased. The caller gets a copy, so later records do not change
    // it.
    return loaded.bySpeed.at(*loaded.last);
}

void COfflineScannerModel::FillReadBackLine(int axis, double lineHz, std::span<std::byte> line,
                                            std::size_t pairs) const {
    // A position takes two 16-bit words, so a line of 10 bytes holds 2 positions and its last 2
    // bytes stay untouched.
    pairs = std::min(pairs, line.size() / 4);
    if (pairs == 0)
        return;
    axis = axis == 1 ? 1 : 0;
    // LastCorrection and Transfer each take the mutex, which is not recursive, so this method must
    // not hold it while calling them. lineHz matters only while no correction is loaded.
    const OfflineCorrection correction = LastCorrection(axis).value_or(plainTriangle(lineHz));
    // Per harmonic: its amplitude after the scanner and the phase it is seen at.
    struct Harmonic {
        double order = 0.0;
        double amplitude = 0.0;
        double phase = 0.0;
    };
    std::array<Harmonic, OfflineCorrection::kHarmonics> harmonics{};
    for (std::size_t k = 0; k < harmonics.size(); ++k) {
        const double order = 2.0 * static_cast<double>(k) + 1.0;
        const auto [gain, lag] = Transfer(axis, order * correction.lineFrequency);
        // With gain and factor 1, harmonic 3 gets 1401 / 9, about 156 converter steps. The shift
        // is multiplied by the order because it is a shift in time: 0.1 turns harmonic 3 by 0.3
        // radians.
        harmonics[k] = {order, kAmplitude * gain * correction.factor[k] / (order * order),
                        correction.shift[k] * order + lag * kPi / 180.0};
    }
    // A line starts at the scanner's turn at the low end: the triangle is the sum of the
    // harmonics' cosines below the middle, at its top half a period later.
    const double n = static_cast<double>(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        double moving = kCentre;
        for (const Harmonic& h : harmonics)
            if (h.amplitude != 0.0)
                moving -= h.amplitude *
                          std::cos(2.0 * kPi * static_cast<double>(i) * h.order / n - h.phase);
        const std::int16_t still = converterValue(kCentre);
        const std::int16_t moved = converterValue(moving);
        std::byte* at = line.data() + 4 * i;
        putWord(at, axis == 1 ? moved : still);
        putWord(at + 2, axis == 1 ? still : moved);
    }
}

} // namespace mavik
