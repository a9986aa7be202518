// The animation dialog's slices and settings.
#include <data-server/panels/dialogs/animate_dialog.h>

#include <data-server/core/profile.h>

namespace ostra {

namespace {
constexpr const char* kSection = "Animate";
} // namespace

CAnimateDialog::CAnimateDialog()
    : m_speedIndex(GetProfileLong(kSection, "SpeedIndex", 0, 0, 1)),
      m_slicesPerSecond1(GetProfileLong(kSection, "SlicesPerSecond1", 25, 1, 25)),
      m_slicesPerSecond2(GetProfileLong(kSection, "SlicesPerSecond2", 10, 1, 25)),
      m_increment(GetProfileLong(kSection, "Increment", 1, 1, 1000)) {}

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

void CAnimateDialog::SetCurrentIndex(std::int32_t index) {
    m_current = index + 1;
    if (!InPlayRange(m_current))
        m_current = m_start;
}

} // namespace ostra
