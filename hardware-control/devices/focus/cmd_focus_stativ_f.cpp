// The motor focus of a stand on CAN: its own jog coding, nearest speeds and motor set-up.
#include <hardware-control/devices/focus/cmd_focus.h>

#include <hardware-control/devices/focus/focus_answers.h>
#include <hardware-control/devices/truncate_value.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mavik {

namespace {
// Speeds at or above this use the fast slow-jog coding.
constexpr double kFastSlowJog = 7.5;
// The largest code that fits the four hex digits of the "ZJV" command.
constexpr double kSlowJogCodeMax = 0xFFFF;

} // namespace

CCmdFocusStativF::CCmdFocusStativF(bool dummy)
    : CCmdFocusZ("CCmdFocusStativF", dummy, {127, false, false}) {}

// Speeds above m_minSpeed go out as signed steps per control period, slower ones as a code that
// stands for a step rate. Both need the step size and the time unit or speeds set by CFocus
// beforehand.
bool CCmdFocusStativF::GoFoc(double speed) {
    if (!Ready())
        return false;
    speed = std::clamp(speed, -m_maxSpeed, m_maxSpeed);
    if (std::fabs(speed) > m_minSpeed) {
        // The signed number of motor steps per control period.
        const double perPeriod = speed * 60.0 / m_stepSize * m_timeUnit * 0.01667;
        return Send(platform::formatC("ZIV%d\r", TruncateToInt32(perPeriod)));
    }
    // The code carries no sign; the direction follows in the second command. Both formulas include
    // 0.5, so the floor below rounds. At 10 steps per second, 200 / 10 + 19.5 = 39.5 gives code
    // 39, sent as 0027. Very small speeds give huge codes, which the clamp holds at FFFF.
    const double stepsPerSecond = std::fabs(speed / m_stepSize);
    double code = std::fabs(speed) >= kFastSlowJog ? (4200.0 - stepsPerSecond) * 0.005 + 0.5
                                                   : 200.0 / stepsPerSecond + 19.5;
    code = std::clamp(std::floor(code), 0.0, kSlowJogCodeMax);
    if (!Send("ZJV" + LongToHex(static_cast<std::int32_t>(code), 4) + "\r"))
        return false;
    return Send(speed > 0.0 ? "ZJ10FFFF\r" : "ZJFFFFFF\r");
}

// Rounds to a step rate the slow-jog codes can express and returns it as an unsigned speed. The
// negated test also turns NaN into 0.
double CCmdFocusStativF::CalcNearestSpeed(double speed) {
    const double f = std::fabs(speed / m_stepSize);
    if (!(f > 0.001))
        return 0.0;
    // The coarse range holds multiples of 200 steps per second, up to 4000: 450 gives 18.75, code
    // 19, and so 400. Rates between 150 and 200 are raised to 200.
    if (f > 150.0) {
        const double x = std::max(f, 200.0);
        const double code = std::floor(std::max(21.0 - 0.005 * x, 1.0) + 0.5);
        return (21.0 - code) * 200.0 * m_stepSize;
    }
    // The fine range holds 200 / k with k from 2 to 200, so 100 down to 1 step per second. A rate
    // of 30 gives k = 7 and about 28.6; rates from 100 to 150 become 100.
    const double x = std::min(f, 100.0);
    const double code = std::min(200.0 / x + 19.0, 219.0);
    const double k = std::floor(code + 0.5) - 19.0;
    return 200.0 / k * m_stepSize;
}

bool CCmdFocusStativF::SetFocMotorParam(std::int32_t polarity, std::int32_t gain,
                                        std::int32_t zero) {
    if (!Ready())
        return false;
    // The first failed send ends the chain, and values sent before it stay in force.
    return Send(platform::formatC("ZR32,%d\r", zero)) &&
           Send(platform::formatC("ZR33,%d\r", polarity)) &&
           Send(platform::formatC("ZR34,%d\r", gain));
}

bool CCmdFocusStativF::SetFocAcceleration(std::uint16_t acceleration) {
    return Ready() && Send(platform::formatC("ZA%d\r", std::min<std::uint16_t>(acceleration, 255)));
}

bool CCmdFocusStativF::GetFocSampleTimer(std::uint16_t& timer) {
    timer = 0;
    std::int32_t value = 0;
    if (!Ready() || !QueryNumber("Zn\r", value))
        return false;
    timer = static_cast<std::uint16_t>(value);
    return true;
}

bool CCmdFocusStativF::SetFocSampleTimer(std::uint16_t timer) {
    return Ready() && Send(platform::formatC("ZN%d\r", std::min<std::uint16_t>(timer, 255)));
}

bool CCmdFocusStativF::GetFocAcceleration(std::int32_t& acceleration) {
    acceleration = 0;
    return Ready() && QueryNumber("Za\r", acceleration);
}

bool CCmdFocusStativF::GetStatus(std::int32_t& status) {
    // Zero on failure looks like "not moving, not on the switch", so callers must check the return
    // value before they test bits.
    status = 0;
    if (!Ready())
        return false;
    std::string answer;
    if (!Query("Zm1\r", answer))
        return false;
    const std::optional<std::int32_t> word = focus_answer::StatusWord(answer);
    if (!word)
        return false;
    status = *word;
    return true;
}

} // namespace mavik
