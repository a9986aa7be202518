// The speed tables of the stands whose focus runs at indexed speeds (Quintelo and fixed-stage
// stands): speed and acceleration distance of every index.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace mavik {

// Entry i holds value v(i); its speed is v(i) x factor (µm/s) and its acceleration distance
// (v(i) div 10 + v(i) div 4) x factor (µm). The third number of an entry (the acceleration
// time) is always 0. Immutable after construction; shared by any thread.
class FocusSpeedTable {
public:
    struct Entry {
        std::uint32_t value;
        std::uint32_t acceleration;
        std::uint32_t time;
    };

    // The table of the motor focus and the Quintelo stand (20 steps, factor 0.08).
    static const FocusSpeedTable& Default();
    // The table of the fixed-stage stand (32 steps, factor 1/292).
    static const FocusSpeedTable& FixedStage();

    FocusSpeedTable(std::span<const std::uint32_t> values, double factor);

    // The highest index n (entries 0 .. n).
    std::int32_t Top() const { return static_cast<std::int32_t>(m_count) - 1; }
    double Factor() const { return m_factor; }
    // Index 0 gives 0.0; |index| beyond the top is clamped to it (and answers false); the
    // speed carries the index's sign.
    bool SpeedOfIndex(std::int32_t index, double& speed) const;
    // The nearest index of a speed, preferring the lower entry unless the upper one is less
    // than half as far away; a non-zero speed never maps to index 0. At or above the top
    // speed: the top index with the speed's sign, answering false.
    bool IndexOfSpeed(double speed, std::int32_t& index) const;
    double AccelDistanceOfSpeed(double speed) const;
    std::int32_t AccelTimeOfSpeed(double speed) const;
    double TopSpeed() const;

private:
    double speedAt(std::int32_t index) const { return m_entries[index].value * m_factor; }

    static constexpr std::size_t kMaxEntries = 40;
    std::array<Entry, kMaxEntries> m_entries{};
    std::size_t m_count = 0;
    double m_factor = 0.0;
};

} // namespace mavik
