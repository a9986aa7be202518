// The command set of the motor focus on a "RADedover" link.
#include <hardware-control/devices/focus/cmd_focus_fs.h>

#include <hardware-control/devices/focus/focus_answers.h>

#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mavik {

namespace {
constexpr const char* kStateQuery = "#1?Z";
constexpr const char* kPositionQuery = "#1?P";
constexpr std::int64_t kStepsPerUnit = 50;

// Rounds half up, so 2.5 gives 3 and -2.5 gives -2. NaN gives 0, and the clamp to the 32-bit range
// comes before the cast, which would be undefined for a larger value.
std::int64_t roundedSteps(double steps) {
    const double rounded = std::floor(steps + 0.5);
    if (std::isnan(rounded))
        return 0;
    return static_cast<std::int64_t>(
        std::clamp(rounded, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}
} // namespace

CCmdFocusFS::CCmdFocusFS(bool dummy) : CCmdFocus("CCmdFocusFS") {
    m_dummy = dummy;
}

bool CCmdFocusFS::IsHwAccessible() {
    // The flag opens the link for the other commands, which refuse to work while it is false. It
    // is cleared first, so a failed or empty answer leaves them closed. A simulated stand returns
    // true with the flag still false.
    m_flag = false;
    if (IsDummy())
        return true;
    if (!m_link) {
        ReportErrorId(ids::kNoInterface);
        return false;
    }
    std::string answer;
    m_flag = QueryDirect(kStateQuery, answer) && !answer.empty();
    return m_flag;
}

bool CCmdFocusFS::GetMode(std::int32_t& mode, std::int16_t type) {
    mode = 0;
    if (!m_link || !m_flag)
        return false;
    std::string answer;
    if (!QueryDirect(kStateQuery, answer)) {
        ReportError("GetMode");
        return false;
    }
    // Type 0 reports presence and type 1 the motion word. Other types succeed with mode 0.
    if (type == 0)
        mode = answer.empty() ? 0 : 1;
    else if (type == 1)
        mode = focus_answer::FsMotionWord(answer);
    return true;
}

bool CCmdFocusFS::GetFoc(double& steps) {
    if (!m_link || !m_flag)
        return false;
    std::string answer;
    if (!QueryDirect(kPositionQuery, answer)) {
        ReportError("GetFoc");
        return false;
    }
    // An empty answer succeeds without touching the caller's value, so the caller must set it
    // beforehand, as GetValue does.
    if (answer.empty())
        return true;
    const std::optional<std::int32_t> position = focus_answer::FsPosition(answer);
    if (!position) {
        ReportError("GetFoc");
        return false;
    }
    steps = *position;
    return true;
}

bool CCmdFocusFS::SetFoc(double steps) {
    // The stand can only be zeroed where it is. A target that does not round to 0 is refused
    // without a report: 0.4 passes, 0.5 does not.
    if (!m_link || !m_flag || roundedSteps(steps) != 0)
        return false;
    if (!SendDirect("#1!@S")) {
        ReportError("SetFoc");
        return false;
    }
    return true;
}

std::string CCmdFocusFS::MoveText(double steps) {
    // The stand counts the other way round, hence the minus. For 125 steps n is -125, the floored
    // quotient -3 and the remainder 25, giving "#1!GF-00003.25"; -125 steps give "#1!GF+00002.25".
    // The two digits after the point count motor steps, not hundredths.
    const std::int64_t n = -roundedSteps(steps);
    // Floor division, so that the remainder is always 0 to 49.
    std::int64_t q = n / kStepsPerUnit;
    if (n % kStepsPerUnit < 0)
        --q;
    const std::int64_t r = n - kStepsPerUnit * q;
    return platform::formatC("#1!GF%+06lld.%02lld", static_cast<long long>(q),
                             static_cast<long long>(r));
}

bool CCmdFocusFS::MoveFoc(double steps) {
    if (!m_link || !m_flag)
        return false;
    if (!SendDirect(MoveText(steps))) {
        ReportError("MoveFoc");
        return false;
    }
    return true;
}

bool CCmdFocusFS::SetFocWorkPos(bool) {
    return true;
}

bool CCmdFocusFS::GetFocWorkPos(std::int32_t& position) {
    // CFocus::WorkPosition takes 1 as "in work position", so a request for it ends at once, and a
    // request to leave it ends in SetFocWorkPos, which does nothing.
    position = 1;
    return true;
}

bool CCmdFocusFS::ReadTrapezFlag(std::int32_t& moving) {
    // With this constant answer, waits on the flag end at the first read. Motion shows up through
    // GetMode with type 1 instead.
    moving = 0;
    return true;
}

bool CCmdFocusFS::GetValue(std::int32_t& value) {
    double steps = 0.0;
    if (!GetFoc(steps))
        return false;
    value = static_cast<std::int32_t>(steps);
    return true;
}

bool CCmdFocusFS::SetValue(std::int32_t value) {
    return MoveFoc(value);
}

} // namespace mavik
