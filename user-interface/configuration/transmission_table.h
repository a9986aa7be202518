// The transmitted-light intensity table of the upright stand: every front x back combination of
// the two attenuating filter wheels ("FW4" in front, "FW3" behind, positions 1 to 4 each) with
// the product of their transmissions, sorted by that product, and the directional search that
// turns a requested overall transmission into a pair of wheel positions. A value type, shared by
// the stand window and the guided upright step; the sort's random pivots come from a generator
// seeded by the owner.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace kyr710 {

struct TransmissionSlot {
    std::int16_t FrontIndex = 0; // list index of the front wheel (position - 1)
    std::int16_t BackIndex = 0;  // list index of the back wheel (position - 1)
    double Transmission = 0;     // the product, a fraction (1.0: all light)
};

class TransmissionTable {
public:
    static constexpr int kPositions = 4;
    static constexpr int kSlots = 17;

    explicit TransmissionTable(std::uint32_t seed) : m_random(seed) {}

    // Stores the transmission text of a wheel position (from 1); positions from 5 are ignored.
    void SetFrontFilterTransmission(std::int32_t position, const std::string& text);
    void SetBackFilterTransmission(std::int32_t position, const std::string& text);

    // Builds the products and the table from an empty one, then sorts it.
    void BuildTransmissionTable();
    // Sorts slots low to high ascending by transmission (a quick sort with random pivots).
    void SortTransmissionTable(std::int16_t low, std::int16_t high);
    static int CompareTransmissions(double a, double b);
    std::int16_t PickPivotIndex(std::int16_t low, std::int16_t high);
    void SwapTransmissionEntries(std::int16_t a, std::int16_t b);

    // The slot to apply for a request of `percent` judged against the last applied request:
    // moving up the weakest combination that passes at least that much, moving down the
    // strongest that passes at most that much; beyond the table its end in that direction.
    // None when the request equals the last one.
    std::optional<TransmissionSlot> Search(double percent, double lastPercent) const;

    const TransmissionSlot& Slot(int index) const { return m_slots.at(index); }
    double Product(int front, int back) const { return m_products.at(front).at(back); }
    std::int16_t TableFirst() const { return m_first; }
    std::int16_t TableLast() const { return m_last; }

private:
    std::array<std::string, kPositions> m_frontText;
    std::array<std::string, kPositions> m_backText;
    std::array<std::array<double, kPositions>, kPositions> m_products{};
    std::array<TransmissionSlot, kSlots> m_slots{};
    std::int16_t m_first = 0;
    std::int16_t m_last = 0;
    std::mt19937 m_random;
};

// A transmission text as a fraction: none for a text that is no number, or not a finite one of
// at least 0.
std::optional<double> TransmissionValue(const std::string& text);

} // namespace kyr710
