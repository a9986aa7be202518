// The placement lists of the splitter and emission wheels.
#include <pinhole/program/shell/placement_table.h>

#include <algorithm>

namespace irisett {

namespace {

std::size_t Index(Wheel wheel) {
    return static_cast<std::size_t>(wheel);
}

// Relies on the enum order: HT to NT3 are 0 to 3, which are also the valid indexes of the
// four-element m_counts.
bool IsSplitter(Wheel wheel) {
    return Index(wheel) < 4;
}

} // namespace

bool CPlacementTable::Set(Wheel wheel, std::int32_t position, std::string name) {
    if (position < 1 || position > kPositions)
        return false;
    m_names[Index(wheel)][static_cast<std::size_t>(position - 1)] = std::move(name);
    // The maximum keeps the count from shrinking: position 5 followed by position 2 leaves 5.
    if (IsSplitter(wheel))
        m_counts[Index(wheel)] = std::max(m_counts[Index(wheel)], position);
    return true;
}

const std::string& CPlacementTable::Name(Wheel wheel, std::int32_t position) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    if (position < 1 || position > kPositions)
        return kNone;
    return m_names[Index(wheel)][static_cast<std::size_t>(position - 1)];
}

std::string CPlacementTable::KeyName(Wheel wheel, std::int32_t digit) const {
    // Count is 0 for an emission wheel, so there each digit gives kUnknownFilter, even where Name
    // holds an entry.
    if (digit < 1 || digit > Count(wheel) || Name(wheel, digit).empty())
        return kUnknownFilter;
    return Name(wheel, digit);
}

std::int32_t CPlacementTable::Count(Wheel wheel) const {
    return IsSplitter(wheel) ? m_counts[Index(wheel)] : 0;
}

} // namespace irisett
