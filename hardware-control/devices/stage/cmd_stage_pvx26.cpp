// The stage controller on a serial line.
#include <hardware-control/devices/stage/cmd_stage_pvx26.h>

#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/links/interfaces.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <algorithm>

namespace mavik {

namespace {
constexpr std::int64_t kLargestTarget = 0xFFFFFF;
constexpr char kAnswerEnd = '\r';
constexpr const char* kAttention = "!!!";
constexpr const char* kNoAnswer = "Error";
constexpr double kSampleTimer = 64.0;
} // namespace

CCmdStagePvx26::CCmdStagePvx26(bool dummy, platform::Clock& clock)
    : CCmdStage("CCmdStagePvx26"), m_clock(clock) {
    m_dummy = dummy;
}

CInterfaces* CCmdStagePvx26::serialLink() {
    auto* link = dynamic_cast<CInterfaces*>(m_link);
    if (!link)
        ReportErrorId(ids::kNoInterface);
    return link;
}

bool CCmdStagePvx26::SendLine(std::string_view text) {
    CInterfaces* link = serialLink();
    if (!link)
        return false;
    m_clock.sleepMilliseconds(kPauseMs);
    const bool written = link->SendString(text);
    link->ReleaseLine();
    return written;
}

bool CCmdStagePvx26::SendLineWait4Answer(std::string_view text, std::string* answer) {
    CInterfaces* link = serialLink();
    if (!link)
        return false;
    m_clock.sleepMilliseconds(kPauseMs);
    if (!link->SendString(text) || !answer) {
        link->ReleaseLine();
        return false;
    }
    *answer = link->ReadAnswer(kAnswerEnd, kAnswerTimeoutMs);
    return *answer != kNoAnswer;
}

bool CCmdStagePvx26::sendAll(std::initializer_list<std::string> texts) {
    for (const std::string& text : texts)
        if (!SendLine(text))
            return false;
    return true;
}

bool CCmdStagePvx26::IsHwAccessible() {
    m_flag = false;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    if (IsDummy())
        return true;
    if (!SendLine(kAttention))
        return false;
    std::string answer;
    if (!SendLineWait4Answer("Xf;", &answer)) {
        ReportErrorId(ids::kHwAccessibleFailed);
        return false;
    }
    m_flag = DecimalAnswer(answer) >= kLowestAccessibleAnswer;
    return m_flag;
}

bool CCmdStagePvx26::SetStageMotorParam(std::uint16_t xPole, std::uint16_t xGain,
                                        std::uint16_t xZero, std::uint16_t yPole,
                                        std::uint16_t yGain, std::uint16_t yZero) {
    if (!m_flag)
        return true;
    using platform::formatC;
    return sendAll({formatC("XY%d;", xZero), formatC("XP%d;", xPole), formatC("XG%d;", xGain),
                    formatC("YY%d;", yZero), formatC("YP%d;", yPole), formatC("YG%d;", yGain)});
}

bool CCmdStagePvx26::SetStageAcceleration(std::int32_t x, std::int32_t y) {
    if (!m_flag)
        return true;
    using platform::formatC;
    return sendAll({formatC("XH%d;", x & 0xFF), formatC("XC%d;", (x >> 8) & 0xFF),
                    formatC("YH%d;", y & 0xFF), formatC("YC%d;", (y >> 8) & 0xFF)});
}

bool CCmdStagePvx26::GetStagePosition(std::int32_t* x, std::int32_t* y) {
    if (!m_flag) {
        if (x)
            *x = m_lastX.load();
        if (y)
            *y = m_lastY.load();
        return false;
    }
    const auto read = [&](std::int32_t* out, const char* axis, bool xAxis) {
        if (!out)
            return true;
        std::string answer;
        if (!SendLineWait4Answer(std::string(axis) + "i;", &answer)) {
            ReportNoAnswer(std::string(axis) + "i");
            return false;
        }
        *out = DecimalAnswer(answer);
        SetLastTarget(xAxis, *out);
        return true;
    };
    return read(x, "X", true) && read(y, "Y", false);
}

bool CCmdStagePvx26::SetStagePosition(std::int32_t x, std::int32_t y) {
    if (!m_flag || x != 0 || y != 0)
        return true;
    if (!SendLine("XX;"))
        return false;
    ClearLastTargets();
    return true;
}

bool CCmdStagePvx26::GetSampleTimer(double& x, double& y) {
    x = kSampleTimer;
    y = kSampleTimer;
    return true;
}

bool CCmdStagePvx26::SetStageSpeed(std::uint16_t x, std::uint16_t y) {
    if (!m_flag)
        return true;
    return sendAll({platform::formatC("XV%d;", x), platform::formatC("YV%d;", y)});
}

bool CCmdStagePvx26::MoveStageXY(std::int32_t steps, bool xAxis) {
    if (!m_flag)
        return true;
    const auto target = static_cast<std::int32_t>(std::min<std::int64_t>(steps, kLargestTarget));
    if (!SendLine(platform::formatC("%sA%d;", xAxis ? "X" : "Y", target)))
        return false;
    SetLastTarget(xAxis, target);
    return true;
}

bool CCmdStagePvx26::FindLowerLimit(std::int32_t*, std::int32_t*) {
    if (!m_flag)
        return true;
    if (m_link && CurrentRoot())
        ReportError("Yet not implemented");
    return false;
}

bool CCmdStagePvx26::SetK1() {
    if (!m_flag)
        return true;
    return sendAll({"XK1;", "YK1;"});
}

bool CCmdStagePvx26::SendAttention() {
    if (!m_flag)
        return true;
    return SendLine(kAttention);
}

bool CCmdStagePvx26::SetXMode(bool on) {
    if (!m_flag)
        return true;
    return SendLine(on ? "XM17;" : "XM16;");
}

} // namespace mavik
