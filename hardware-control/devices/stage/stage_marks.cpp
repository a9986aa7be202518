// The marked specimen positions of the stage family.
#include <hardware-control/devices/stage/stage_marks.h>

namespace mavik {

// Keeps the marks in one vector behind one mutex. Each member from Count to ShiftZ holds the lock
// for its whole body, so a check and the change that follows it see the same list. An index holds
// only until the next removal, so a caller that works through several marks should take one copy
// with All.
StageMarks& StageMarks::Instance() {
    static StageMarks marks;
    return marks;
}

std::int32_t StageMarks::Count() const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::int32_t>(m_marks.size());
}

std::int32_t StageMarks::Add(const CMarkAndFind& candidate, double minDistance) {
    std::lock_guard lock(m_mutex);
    for (const CMarkAndFind& mark : m_marks)
        if (mark.IsNear(candidate, minDistance))
            return 0;
    // Reached only when no mark is near. The count returned is then at least 1, which keeps it
    // apart from the 0 of a refusal.
    m_marks.push_back(candidate);
    return static_cast<std::int32_t>(m_marks.size());
}

std::int32_t StageMarks::IndexNear(const CMarkAndFind& candidate, double minDistance) const {
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_marks.size(); ++i)
        if (m_marks[i].IsNear(candidate, minDistance))
            return static_cast<std::int32_t>(i);
    return -1;
}

bool StageMarks::Get(std::int32_t index, CMarkAndFind& mark) const {
    std::lock_guard lock(m_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_marks.size())
        return false;
    mark = m_marks[static_cast<std::size_t>(index)];
    return true;
}

std::vector<CMarkAndFind> StageMarks::All() const {
    std::lock_guard lock(m_mutex);
    return m_marks;
}

bool StageMarks::Remove(std::int32_t index) {
    std::lock_guard lock(m_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_marks.size())
        return false;
    m_marks.erase(m_marks.begin() + index);
    return true;
}

void StageMarks::Clear() {
    std::lock_guard lock(m_mutex);
    m_marks.clear();
}

void StageMarks::ShiftZ(double dz) {
    std::lock_guard lock(m_mutex);
    // A mark without z stays without one: -1e10 plus a dz of 5000 is still far below kNoZLimit.
    for (CMarkAndFind& mark : m_marks)
        mark.z += dz;
}

} // namespace mavik
