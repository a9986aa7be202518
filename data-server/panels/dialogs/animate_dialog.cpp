// The animation dialog's slices and settings.
#include <data-server/panels/dialogs/animate_dialog.h>

#include <data-server/core/profile.h>

namespace ostra {

namespace {
// Keeps the animation values under one mutex: the setters and OnCommand change them while holding
// it, and call the window or the owner only after releasing it. StepSliceForward and StepSliceBack
// are pure arithmetic, which OnCommand applies to the current slice. The settings are read from
// the profile on construction and written back in Close, under the same section and key names.
constexpr const char* kAnimateSection = "Animate";
} // namespace

CAnimateDialog::CAnimateDialog()
    : m_speedIndex(GetProfileLong(kAnimateSection, "SpeedIndex", 0, 0, 1)),
      m_slicesPerSecond1(GetProfileLong(kAnimateSection, "SlicesPerSecond1", 25, 1, 25)),
      m_slicesPerSecond2(GetProfileLong(kAnimateSection, "SlicesPerSecond2", 10, 1, 25)),
      m_increment(GetProfileLong(kAnimateSection, "Increment", 1, 1, 1000)) {}

void CAnimateDialog::SetSliceCount(std::int32_t count) {
    {
        const std::lock_guard guard(m_valuesLock);
        m_count = count;
        m_start = 1;
        m_end = count;
    }
    // Called with the lock released: the mutex is not recursive, so a window that takes LockValues
    // while it refreshes would otherwise block on its own thread.
    RefreshWindow();
}

void CAnimateDialog::SetCurrent(std::int32_t current) {
    const std::lock_guard guard(m_valuesLock);
    m_current = current;
}

void CAnimateDialog::SetIncrement(std::int32_t increment) {
    const std::lock_guard guard(m_valuesLock);
    m_increment = increment;
}

// Takes no lock itself, so the caller must already hold m_valuesLock.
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
        // The lower test catches a current slice that lay before the range: with 5 ... 10,
        // stepping from 2 by 1 gives 3 and lands on 5.
        if (c > e || c < s)
            c = s;
        return c;
    }
    // In a wrapping range the slices between end and start are the gap. With start 8, end 3 and 10
    // slices, 3 steps to 4 and jumps to 8, while 10 steps to 11 and becomes 1 below.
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
    // The mirror case, with the same numbers: 8 steps back to 7, in the gap, and lands on 3; 1
    // steps back to 0 and becomes 10.
    if (c >= e && c < s)
        c = e;
    if (c < 1)
        c = n;
    return c;
}

void CAnimateDialog::SetCommand(std::int32_t command) {
    const std::lock_guard guard(m_valuesLock);
    m_command = command;
    m_playing = command != AnimateCommandId::kStop;
}

void CAnimateDialog::SetPlayRange(std::int32_t start, std::int32_t end) {
    const std::lock_guard guard(m_valuesLock);
    m_start = start;
    m_end = end;
}

void CAnimateDialog::SetSlicesPerSecond(std::int32_t speed, std::int32_t slicesPerSecond) {
    const std::lock_guard guard(m_valuesLock);
    (speed == 0 ? m_slicesPerSecond1 : m_slicesPerSecond2) = slicesPerSecond;
}

bool CAnimateDialog::OnCommand(std::int32_t id) {
    namespace Id = AnimateCommandId;
    // A unique_lock rather than a lock_guard, because the lock has to be given up before Close or
    // NotifyOwner runs.
    std::unique_lock guard(m_valuesLock);
    switch (id) {
    case Id::kForward:
    case Id::kBackward:
    case Id::kBackAndForth:
    case Id::kStop:
        m_command = id;
        m_playing = id != Id::kStop;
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
        guard.unlock();
        Close();
        return true;
    // An unknown id changes nothing and posts nothing; the lock is released on return.
    default:
        return false;
    }
    guard.unlock();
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
    {
        const std::lock_guard guard(m_valuesLock);
        m_current = index + 1;
        if (!InPlayRange(m_current))
            m_current = m_start;
    }
    RefreshWindow();
}

} // namespace ostra
