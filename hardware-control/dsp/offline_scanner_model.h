// The galvanometer scanners of the offline instrument as its simulated signal processor sees
// them: each passes harmonic h of its drive with the gain and lag of a damped resonance and a
// fixed delay (the scanner's "Simulated ..." columns), and the processor pre-distorts the drive
// of each harmonic with the correction records the scanners send it (code 63). A read-back line
// then gives the positions the corrected drive makes the scanner take.
#pragma once

#include <hardware-control/core/dsp_command.h>

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <utility>

namespace mavik {

// How one scanner follows its drive: a second-order resonance and a transport delay.
struct OfflineScannerResponse {
    double resonanceHz = 0.0; // 0: the scanner passes every harmonic unchanged
    double damping = 0.0;
    double delaySeconds = 0.0;
};

// The correction of one speed as the records carry it: per harmonic 2k + 1 the factor its drive
// is multiplied with (the inverse gain) and its phase advance as a time shift in radians of the
// harmonic. A harmonic with factor 0 is not driven.
struct OfflineCorrection {
    static constexpr std::size_t kHarmonics = 10;
    float lineFrequency = 0.0f;
    std::array<float, kHarmonics> factor{};
    std::array<float, kHarmonics> shift{};
};

// Threads: every member takes the model's lock; the scanners call in from the user-interface
// thread, the grab thread asks for positions.
class COfflineScannerModel {
public:
    // Positions are 12-bit converter values around the middle of the range; the amplitude is
    // that of a line at zoom 1.
    static constexpr double kCentre = 2048.0;
    static constexpr double kAmplitude = 1401.0;
    static constexpr int kAxes = 2;

    void SetResponse(int axis, const OfflineScannerResponse& response);
    // Gain and lag (degrees, positive behind the drive) of `axis` at `hz`.
    std::pair<double, double> Transfer(int axis, double hz) const;

    // A record of code 63 (axis in word 1, speed index in word 2); false for any other.
    bool TakeRecord(const DspCommand& record);
    // The correction last loaded for `axis` (any speed); none before the first.
    std::optional<OfflineCorrection> LastCorrection(int axis) const;

    // One read-back line of `pairs` positions over one period of the line, the scanner of
    // `axis` moving and the other at rest, as the processor's raw words: y then x of each
    // position. The drive is that of the correction last loaded for the axis (the scanners load
    // the speed's set before its scan), or before any the plain triangle of ten harmonics at
    // `lineHz`.
    void FillReadBackLine(int axis, double lineHz, std::span<std::byte> line,
                          std::size_t pairs) const;

private:
    struct Loaded {
        std::map<std::int32_t, OfflineCorrection> bySpeed;
        std::optional<std::int32_t> last;
    };

    mutable std::mutex m_mutex;
    std::array<OfflineScannerResponse, kAxes> m_response{};
    std::array<Loaded, kAxes> m_loaded{};
};

} // namespace mavik
