// The stage controller on a CAN link.
#include <hardware-control/devices/stage/cmd_stage_pvx28.h>

#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>
#include <hardware-control/devices/stage/stage_lower_limit_search.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mavik {

namespace {
// Held in 64 bits so that the std::min calls compare it with a widened step count before anything
// is narrowed to 32 bits.
constexpr std::int64_t kCmdStagePvx28LargestTarget = 0xFFFFFF;
constexpr std::int32_t kAccessCode = 0;

std::string axisText(bool xAxis) {
    return xAxis ? "X" : "Y";
}
} // namespace

CCmdStagePvx28::CCmdStagePvx28(bool dummy, platform::Clock& clock)
    : CCmdStage("CCmdStagePvx28"), m_clock(clock) {
    m_dummy = dummy;
}

// The length test comes first because substr(2) throws on a text shorter than two characters; such
// an answer counts as 0. For "Xn64" the part "64" is converted.
std::int32_t CCmdStagePvx28::DecimalAfterPrefix(std::string_view answer) {
    return answer.size() <= 2 ? 0 : DecimalAnswer(answer.substr(2));
}

// Only the upper end is capped here: 20000000 becomes FFFFFF, 1000 becomes 0003E8, and -2 passes
// through as FFFFFE. The cap has to come before the cast to 32 bits.
std::string CCmdStagePvx28::TargetText(std::int64_t steps) {
    steps = std::min(steps, kCmdStagePvx28LargestTarget);
    return LongToHex(static_cast<std::int32_t>(steps), 6);
}

bool CCmdStagePvx28::Send(std::string_view text) {
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    return m_link->SendCmd(text);
}

// Fails on a missing link, a failed exchange or the literal answer "Error", so callers may parse
// the answer only after true.
bool CCmdStagePvx28::Query(std::string_view text, std::string& answer) {
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    return m_link->SendCmdWait4Answer(text, answer) && answer != "Error";
}

bool CCmdStagePvx28::sendAll(std::initializer_list<std::string> texts) {
    return SendInOrder(texts, [this](const std::string& text) { return Send(text); });
}

bool CCmdStagePvx28::IsHwAccessible() {
    // When the base class already knows the result, it is returned at once and m_flag stays as it
    // is.
    if (const std::optional<bool> known = AccessWithoutAsking())
        return *known;
    std::int16_t x = 0;
    std::int16_t y = 0;
    // Only the fact that an axis answers matters; the mode values are dropped. Y is not asked once
    // X has failed.
    if (!GetMode(x, "X", kAccessCode) || !GetMode(y, "Y", kAccessCode)) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    // The commands that test m_flag start sending from here on, so it is set only after both axes
    // have answered.
    m_flag = true;
    return true;
}

bool CCmdStagePvx28::SetStageMotorParam(std::uint16_t xPole, std::uint16_t xGain,
                                        std::uint16_t xZero, std::uint16_t yPole,
                                        std::uint16_t yGain, std::uint16_t yZero) {
    if (!m_flag)
        return false;
    using platform::formatC;
    return sendAll({formatC("XKP%d\r", xPole), formatC("XKG%d\r", xGain), formatC("XKZ%d\r", xZero),
                    formatC("YKP%d\r", yPole), formatC("YKG%d\r", yGain),
                    formatC("YKZ%d\r", yZero)});
}

bool CCmdStagePvx28::SetStageAcceleration(std::int32_t x, std::int32_t y) {
    if (!m_flag)
        return false;
    return sendAll({platform::formatC("XA%d\r", x), platform::formatC("YA%d\r", y)});
}

bool CCmdStagePvx28::GetStagePosition(std::int32_t* x, std::int32_t* y) {
    if (!m_flag) {
        if (x)
            *x = m_lastX.load();
        if (y)
            *y = m_lastY.load();
        return true;
    }
    bool result = true;
    // A null output skips its axis without a query. A failed query leaves the caller's value
    // unchanged and turns the common result false, while the other axis is still read.
    const auto read = [&](std::int32_t* out, const char* text, bool xAxis) {
        if (!out)
            return;
        std::string answer;
        if (!Query(text, answer)) {
            ReportNoAnswer(text);
            result = false;
            return;
        }
        *out = HexAnswerToLong24(answer);
        // The measured count replaces the last target. CStage compares new targets with it and
        // measures the length of a move from it.
        SetLastTarget(xAxis, *out);
    };
    read(x, "Xp\r", true);
    read(y, "Yp\r", false);
    return result;
}

bool CCmdStagePvx28::SetStagePosition(std::int32_t x, std::int32_t y) {
    if (!m_flag)
        return true;
    if (!Send("XP" + TargetText(x) + "\r"))
        return false;
    // The same cap as in TargetText, so that the remembered target is the one sent: 30000000 is
    // stored as 16777215. X is recorded before Y is sent and stays recorded if Y fails.
    SetLastTarget(
        true, static_cast<std::int32_t>(std::min<std::int64_t>(x, kCmdStagePvx28LargestTarget)));
    if (!Send("YP" + TargetText(y) + "\r"))
        return false;
    SetLastTarget(
        false, static_cast<std::int32_t>(std::min<std::int64_t>(y, kCmdStagePvx28LargestTarget)));
    return true;
}

// Does not test m_flag, because IsHwAccessible calls it before the flag is set. The value is
// written only after a valid answer.
bool CCmdStagePvx28::GetMode(std::int16_t& value, std::string_view axis, std::int32_t code) {
    std::string answer;
    // A string_view need not end in a null character, so its length is passed as the precision.
    // Axis "X" with code 2 gives "Xm2" and a carriage return.
    if (!Query(platform::formatC("%.*sm%d\r", static_cast<int>(axis.size()), axis.data(), code),
               answer))
        return false;
    value = static_cast<std::int16_t>(AnswerToLong(answer));
    return true;
}

bool CCmdStagePvx28::SetMode(std::int32_t value, std::string_view axis, std::int32_t code) {
    if (!m_flag)
        return false;
    return Send(
        platform::formatC("%.*sM%d,%d\r", static_cast<int>(axis.size()), axis.data(), code, value));
}

bool CCmdStagePvx28::GetSampleTimer(double& x, double& y) {
    if (!m_flag)
        return false;
    std::string answer;
    if (!Query("Xn\r", answer)) {
        ReportNoAnswer("Xn\r");
        return false;
    }
    // x is stored before Y is asked, so a false result can come with a new x and an old y.
    x = DecimalAfterPrefix(answer);
    if (!Query("Yn\r", answer)) {
        ReportNoAnswer("Yn\r");
        return false;
    }
    y = DecimalAfterPrefix(answer);
    return true;
}

bool CCmdStagePvx28::SetStageSpeed(std::uint16_t x, std::uint16_t y) {
    if (!m_flag)
        return false;
    return sendAll({platform::formatC("XV%d\r", x), platform::formatC("YV%d\r", y)});
}

bool CCmdStagePvx28::GetStageSpeed(std::int16_t& x, std::int16_t& y) {
    if (!m_flag)
        return false;
    std::string answer;
    if (!Query("Xv\r", answer)) {
        ReportNoAnswer("Xv\r");
        return false;
    }
    x = static_cast<std::int16_t>(DecimalAfterPrefix(answer));
    if (!Query("Yv\r", answer)) {
        ReportNoAnswer("Yv\r");
        return false;
    }
    y = static_cast<std::int16_t>(DecimalAfterPrefix(answer));
    return true;
}

bool CCmdStagePvx28::IsBusy() {
    // Tested here as well as in Query, so that a missing link is reported once and not once for
    // each axis.
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    for (const char* text : {"Xt\r", "Yt\r"}) {
        std::string answer;
        // Only the low byte counts: a status of 0x0100 is idle, 0x0101 is busy. Y is asked only
        // when X is not busy.
        if (Query(text, answer) && (AnswerToLong(answer) & 0xFF) != 0)
            return true;
    }
    return false;
}

bool CCmdStagePvx28::MoveStageXY(std::int32_t steps, bool xAxis) {
    if (!m_link)
        return false;
    // Comes after the link test: a missing link gives false even while the flag is cleared.
    if (!m_flag)
        return true;
    const std::string text = TargetText(steps);
    if (!Send(axisText(xAxis) + "T" + text + "\r"))
        return false;
    // Recorded only after the text went out, and capped like the text, so a failed send keeps the
    // previous target.
    SetLastTarget(xAxis, static_cast<std::int32_t>(
                             std::min<std::int64_t>(steps, kCmdStagePvx28LargestTarget)));
    return true;
}

bool CCmdStagePvx28::SetStageZero() {
    if (!m_link)
        return false;
    // Done before the flag test, so the remembered targets return to their cleared state even when
    // nothing is sent.
    ClearLastTargets();
    if (!m_flag)
        return true;
    return sendAll({"XP000000\r", "YP000000\r"});
}

bool CCmdStagePvx28::readLimit(const char* xText, const char* yText, std::int32_t axis,
                               double& value) {
    if (!m_flag)
        return true;
    // Axis 0 selects X and any other number selects Y; the write side chooses in the same way.
    const char* text = axis == 0 ? xText : yText;
    std::string answer;
    if (!Query(text, answer)) {
        ReportNoAnswer(text);
        return false;
    }
    value = HexAnswerToLong24(answer);
    return true;
}

bool CCmdStagePvx28::GetUpperLimit(std::int32_t axis, double& value) {
    return readLimit("Xu\r", "Yu\r", axis, value);
}

bool CCmdStagePvx28::GetLowerLimit(std::int32_t axis, double& value) {
    return readLimit("Xl\r", "Yl\r", axis, value);
}

bool CCmdStagePvx28::writeLimit(const char* xCommand, const char* yCommand, std::int32_t axis,
                                double value) {
    if (!m_link)
        return false;
    if (!m_flag)
        return true;
    // Rounded half up, and kept inside what six digits of two's complement can carry.
    double rounded = std::floor(value + 0.5);
    // Infinities and NaN are replaced before the clamp and the integer cast, which is undefined
    // for them. Plus infinity becomes the largest target; minus infinity and NaN fail the
    // comparison and become 0.
    if (!std::isfinite(rounded))
        rounded = rounded > 0 ? kCmdStagePvx28LargestTarget : 0.0;
    // The lower bound keeps the later cast to 32 bits in range. Ordinary values pass unchanged
    // after rounding: 2.5 was raised to 3 and -2.5 to -2.
    rounded = std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                         static_cast<double>(kCmdStagePvx28LargestTarget));
    return Send(std::string(axis == 0 ? xCommand : yCommand) +
                TargetText(static_cast<std::int64_t>(rounded)) + "\r");
}

bool CCmdStagePvx28::SetUpperLimit(std::int32_t axis, double value) {
    return writeLimit("XU", "YU", axis, value);
}

bool CCmdStagePvx28::SetLowerLimit(std::int32_t axis, double value) {
    return writeLimit("XL", "YL", axis, value);
}

bool CCmdStagePvx28::GetStageAcceleration(std::int16_t& x, std::int16_t& y) {
    if (!m_flag) {
        x = 0;
        y = 0;
        return true;
    }
    std::string answer;
    if (!Query("Xa\r", answer)) {
        ReportNoAnswer("Xa\r");
        return false;
    }
    x = static_cast<std::int16_t>(HexAnswerToLong24(answer));
    if (!Query("Ya\r", answer)) {
        ReportNoAnswer("Ya\r");
        return false;
    }
    y = static_cast<std::int16_t>(HexAnswerToLong24(answer));
    return true;
}

bool CCmdStagePvx28::FindLowerLimit(std::int32_t* x, std::int32_t* y) {
    // Run takes references, so both pointers are checked before they are dereferenced. The search
    // works on this same object and shares its link, flag and last targets.
    if (!x || !y)
        return false;
    StageLowerLimitSearch search(*this);
    return search.Run(*x, *y);
}

} // namespace mavik
