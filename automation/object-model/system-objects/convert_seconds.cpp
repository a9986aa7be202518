// The split of a duration into its clock fields.
#include <automation/object-model/system-objects/convert_seconds.h>

#include <cmath>
#include <limits>

namespace kyr7vba {

namespace {
constexpr double kPerHour = 1.0 / 3600.0;
constexpr double kPerMinute = 1.0 / 60.0;
constexpr double kMilliSecond = 0.001;
// Lifts a remainder that is a whole number of 100 µs but lies a rounding error below it.
constexpr double kRoundingAllowance = 0.00000001;
constexpr double kHundredMicroSecondsPerSecond = 10000.0;

// The whole part of a non-negative value, kept within 64 bits so that a huge duration cuts to
// 16 bits instead of overflowing.
std::int64_t Whole(double value) {
    constexpr double kLargest = 9.0e18;
    if (!(value > 0.0))
        return 0;
    return value >= kLargest ? static_cast<std::int64_t>(kLargest)
                             : static_cast<std::int64_t>(std::floor(value));
}

std::int16_t Low16Bits(std::int64_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}
} // namespace

void ConvertSeconds(double secondsIn, std::int16_t* hours, std::int16_t* minutes,
                    std::int16_t* seconds, std::int16_t* milliSeconds,
                    std::int16_t* hundredMicroSeconds) {
    if (!hours || !minutes || !seconds || !milliSeconds || !hundredMicroSeconds)
        return;
    const double s = std::isnan(secondsIn) ? 0.0 : std::fabs(secondsIn);

    std::int64_t h = Whole(s * kPerHour);
    std::int64_t m = Whole((s - 3600.0 * static_cast<double>(h)) * kPerMinute);
    if (m == 60) {
        m = 0;
        ++h;
    }
    std::int64_t sec = Whole(s - 3600.0 * static_cast<double>(h) - 60.0 * static_cast<double>(m));
    if (sec == 60) {
        sec = 0;
        if (++m == 60) {
            m = 0;
            ++h;
        }
    }
    const double whole =
        60.0 * static_cast<double>(m) + 3600.0 * static_cast<double>(h) + static_cast<double>(sec);
    const std::int64_t ms = Whole((s - whole) * 1000.0);
    const std::int64_t rest =
        Whole((s - (static_cast<double>(ms) * kMilliSecond + whole) + kRoundingAllowance) *
              kHundredMicroSecondsPerSecond);

    // A negative duration keeps its sign in every field, so that no field reads as time ahead.
    const std::int64_t sign = secondsIn < 0.0 ? -1 : 1;
    *hours = Low16Bits(sign * h);
    *minutes = Low16Bits(sign * m);
    *seconds = Low16Bits(sign * sec);
    *milliSeconds = Low16Bits(sign * ms);
    *hundredMicroSeconds = Low16Bits(sign * rest);
}

} // namespace kyr7vba
