// The animation dialog's slices and settings.
#include <data-server/panels/dialogs/animate_dialog.h>

#include <data-server/core/profile.h>

namespace ostra {

namespace {
constexpr const char* kAnimateSection = "Animate";
} // namespace

CAnimateDialog::CAnimateDialog()
    : m_speedIndex(GetProfileLong(kAnimateSection, "SpeedIndex", 0, 0, 1)),
      m_slicesPerSecond1(GetProfileLong(kAnimateSection, "SlicesPerSecond1", 25, 1, 25)),
      m_slicesPerSecond2(GetProfileLong(kAnimateSection, "SlicesPerSecond2", 10, 1, 25)),
      m_increment(GetProfileLong(kAnimateSection, "Increment", 1, 1, 1000)) {}

void CAnimateDialog::SetSliceCount(std::int32_t count) {
    m_count = count;
    m_start = 1;
    m_end = count;
}

bool CAnimateDialog::InPlayRange(std::int32_t slice) const {
    if (m_end >= m_start)
        return slice >= m_start && slice <= m_end;
    // A wrapping range: start ... count, 1 ... end.
    return slice >= m_start || slice <= m_end;
}

std::int32_t StepSliceForward(std::int32_t c, std::int32_t s, std::int32_t e, std::int32_t n,
                              std::int32_t k) {
    c += k;
    if (s <= e) {
        if (c > e || c < s)
            c = s;
        return c;
    }
    if (c > e && c <= s)
        c = s;
    if (c > n)
        c = 1;
    return c;
}

std::int32_t StepSliceBack(std::int32_t c, std::int32_t s, std::int32_t e, std::int32_t n,
                           std::int32_t k) {
    c -= k;
    if (s <= e) {
        if (c < s || c > e)
            c = e;
        return c;
    }
    if (c >= e && c < s)
        c = e;
    if (c < 1)
        c = n;
    return c;
}

bool CAnimateDialog::OnCommand(std::int32_t id) {
    namespace Id = AnimateCommandId;
    switch (id) {
    case Id::kForward:
    case Id::kBackward:
    case Id::kBackAndForth:
    case Id::kStop:
        m_command = id;
        break;
    case Id::kGoToStart:
        m_current = m_start;
        break;
    case Id::kGoToEnd:
        m_current = m_end;
        break;
    case Id::kStepForward:
        m_current = StepSliceForward(m_current, m_start, m_end, m_count, m_increment);
        break;
    case Id::kStepBack:
        m_current = StepSliceBack(m_current, m_start, m_end, m_count, m_increment);
        break;
    case Id::kSpeed1:
    case Id::kSpeed2:
        m_speedIndex = id == Id::kSpeed1 ? 0 : 1;
        break;
    case Id::kClose:
        Close();
        return true;
    default:
        return false;
    }
    NotifyOwner();
    return true;
}

void CAnimateDialog::Close() {
    (void)WriteProfileLong(kAnimateSection, "SpeedIndex", m_speedIndex);
    (void)WriteProfileLong(kAnimateSection, "SlicesPerSecond1", m_slicesPerSecond1);
    (void)WriteProfileLong(kAnimateSection, "SlicesPerSecond2", m_slicesPerSecond2);
    (void)WriteProfileLong(kAnimateSection, "Increment", m_increment);
    (void)SetRequested(false);
}

void CAnimateDialog::SetCurrentIndex(std::int32_t index) {
    m_current = index + 1;
    if (!InPlayRange(m_current))
        m_current = m_start;
}

} // namespace ostra
