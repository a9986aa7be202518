// The speed tables of the indexed-speed focus stands.
#include <hardware-control/devices/focus/focus_speed_table.h>

#include <cassert>
#include <cmath>
#include <cstdlib>

namespace mavik {

namespace {
// Converts between speed indices and speeds for two fixed stand tables, and gives the acceleration
// figures of a speed. The constructor derives each entry once from the raw values; afterwards the
// lookups only read, and the acceleration queries go through IndexOfSpeed first.
constexpr std::uint32_t kDefaultValues[] = {0,    20,   30,   60,   120,  250,  500,
                                            1000, 1280, 1700, 2200, 3000, 3122, 3284,
                                            3436, 3594, 3673, 3745, 3831, 3910, 3980};
// The top speed of this table is 3980 x 0.08 = 318.4 µm/s.
constexpr double kDefaultFactor = 0.08;

constexpr std::uint32_t kFixedStageValues[] = {
    0,     200,   400,   600,   800,   1000,  1200,  1500,  1700,   1900,   2100,
    2300,  2500,  2700,  2900,  3100,  3400,  4000,  5000,  7000,   10000,  13850,
    18750, 24650, 34400, 43800, 55550, 66900, 81050, 94500, 112500, 129250, 146500};
constexpr double kFixedStageFactor = 1.0 / 292.0;

// Below this a speed counts as standing still.
constexpr double kFocusSpeedTableNoSpeed = 1e-10;

std::int32_t signOf(double value) {
    return value < 0.0 ? -1 : 1;
}
} // namespace

const FocusSpeedTable& FocusSpeedTable::Default() {
    static const FocusSpeedTable table(kDefaultValues, kDefaultFactor);
    return table;
}

const FocusSpeedTable& FocusSpeedTable::FixedStage() {
    static const FocusSpeedTable table(kFixedStageValues, kFixedStageFactor);
    return table;
}

FocusSpeedTable::FocusSpeedTable(std::span<const std::uint32_t> values, double factor)
    : m_count(values.size()), m_factor(factor) {
    // The values must also rise from entry to entry, because IndexOfSpeed stops at the first one
    // that is fast enough.
    assert(!values.empty() && values.size() <= kMaxEntries && "speed table size out of range");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::uint32_t v = values[i];
        // Both divisions drop their remainder separately: 250 gives 25 + 62 = 87, or 6.96 µm at
        // factor 0.08.
        m_entries[i] = {v, v / 10 + v / 4, 0};
    }
}

double FocusSpeedTable::TopSpeed() const {
    return speedAt(Top());
}

bool FocusSpeedTable::SpeedOfIndex(std::int32_t index, double& speed) const {
    if (index == 0) {
        speed = 0.0;
        return true;
    }
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(index));
    // Widened first, since the lowest 32-bit index has no positive counterpart in 32 bits.
    const bool inRange = magnitude <= Top();
    const std::int32_t clamped = inRange ? static_cast<std::int32_t>(magnitude) : Top();
    speed = (index < 0 ? -1.0 : 1.0) * speedAt(clamped);
    return inRange;
}

bool FocusSpeedTable::IndexOfSpeed(double speed, std::int32_t& index) const {
    const double magnitude = std::fabs(speed);
    // Written as a negation so that a NaN also ends up at index 0.
    if (!(magnitude >= kFocusSpeedTableNoSpeed)) {
        index = 0;
        return true;
    }
    if (magnitude >= TopSpeed()) {
        index = signOf(speed) * Top();
        return false;
    }
    std::int32_t i = 0;
    while (i < Top() && speedAt(i) < magnitude)
        ++i;
    // Steps down when the upper entry is more than twice as far away as the lower. Between 4.8 and
    // 9.6 µm/s, speed 6 (3.6 against 1.2) takes index 3, while 7 (2.6 against 2.2) stays at 4.
    if (speedAt(i) > magnitude && i > 0 &&
        speedAt(i) - magnitude > 2.0 * (magnitude - speedAt(i - 1)))
        --i;
    if (i == 0)
        i = 1;
    index = signOf(speed) * i;
    return true;
}

double FocusSpeedTable::AccelDistanceOfSpeed(double speed) const {
    std::int32_t index = 0;
    (void)IndexOfSpeed(speed, index);
    // The false answer for too high a speed is ignored on purpose, as the index is then the top
    // one; a negative speed needs the absolute index.
    return m_entries[std::abs(index)].acceleration * m_factor;
}

std::int32_t FocusSpeedTable::AccelTimeOfSpeed(double speed) const {
    std::int32_t index = 0;
    (void)IndexOfSpeed(speed, index);
    return static_cast<std::int32_t>(m_entries[std::abs(index)].time);
}

} // namespace mavik
