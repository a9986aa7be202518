// The transmitted-light intensity table: build, sort, search.
#include <user-interface/configuration/transmission_table.h>

#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

namespace kyr710 {

// Turns the stored filter texts of two wheels into a sorted table of products and looks slots up
// in it. The setters only store text, so BuildTransmissionTable must run after them before Search
// or Product reflects the change. Building fills m_slots, sets the bounds m_first and m_last, and
// sorts. Search then relies on ascending order between those bounds.
std::optional<double> TransmissionValue(const std::string& text) {
    std::string_view digits(text);
    while (!digits.empty() && digits.front() == ' ')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ')
        digits.remove_suffix(1);
    double value = 0;
    // Parsing takes a decimal point whatever the locale and must use up the whole text: "0,5"
    // stops at the comma and "50%" at the sign, so both give none.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // from_chars also accepts "inf" and "nan", which would break the ordering of the sort.
    if (!std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

void TransmissionTable::SetFrontFilterTransmission(std::int32_t position, const std::string& text) {
    if (position >= 1 && position <= kPositions)
        m_frontText.at(position - 1) = text;
}

void TransmissionTable::SetBackFilterTransmission(std::int32_t position, const std::string& text) {
    if (position >= 1 && position <= kPositions)
        m_backText.at(position - 1) = text;
}

void TransmissionTable::BuildTransmissionTable() {
    m_slots.fill(TransmissionSlot{});
    std::int16_t k = 0;
    bool zeroTaken = false;
    for (int i = 0; i < kPositions; ++i) {
        for (int j = 0; j < kPositions; ++j) {
            const std::optional<double> front = TransmissionValue(m_frontText.at(i));
            const std::optional<double> back = TransmissionValue(m_backText.at(j));
            if (!front || !back) {
                // -1 marks a pair with an unreadable text; it shows in Product but gets no slot.
                m_products.at(i).at(j) = -1;
                continue;
            }
            const double product = *front * *back;
            m_products.at(i).at(j) = product;
            if (product <= 0) {
                // One pair that passes no light is enough, so later zero products get no slot.
                if (zeroTaken)
                    continue;
                zeroTaken = true;
            }
            m_slots.at(k) = {static_cast<std::int16_t>(i), static_cast<std::int16_t>(j), product};
            ++k;
        }
    }
    m_first = 1;
    // The k products fill slots 0 to k-1, and slot k is still empty with transmission 0. Sorting 0
    // to k brings a zero to slot 0, so the search range starts at 1. With all 16 pairs k is 16,
    // the last of the 17 slots.
    m_last = std::max<std::int16_t>(k, 2);
    SortTransmissionTable(0, m_last);
}

int TransmissionTable::CompareTransmissions(double a, double b) {
    if (a < b)
        return -1;
    return a > b ? 1 : 0;
}

std::int16_t TransmissionTable::PickPivotIndex(std::int16_t low, std::int16_t high) {
    // A single-precision fraction in [0, 1): the generator's top 24 bits.
    const float u = static_cast<float>(m_random() >> 8U) / 16777216.0F;
    // For low 0, high 16 and u 0.5 this is floor(8.5) = 8; u stays below 1, so the result never
    // passes high.
    return static_cast<std::int16_t>(std::floor(low + (high - low + 1) * static_cast<double>(u)));
}

void TransmissionTable::SwapTransmissionEntries(std::int16_t a, std::int16_t b) {
    std::swap(m_slots.at(a), m_slots.at(b));
}

void TransmissionTable::SortTransmissionTable(std::int16_t low, std::int16_t high) {
    if (low >= high)
        return;
    const auto value = [this](int slot) { return m_slots.at(slot).Transmission; };
    if (high - low == 1) {
        if (CompareTransmissions(value(low), value(high)) == 1)
            SwapTransmissionEntries(low, high);
        return;
    }
    const std::int16_t r = PickPivotIndex(low, high);
    SwapTransmissionEntries(high, r);
    const double pivot = value(high);
    std::int16_t i = low;
    std::int16_t j = high;
    do {
        // Each pass scans again from both ends; when i and j meet, slot i is the pivot's final
        // place.
        i = low;
        j = high;
        while (CompareTransmissions(value(i), pivot) <= 0 && i < j)
            ++i;
        while (CompareTransmissions(value(j), pivot) >= 0 && j > i)
            --j;
        if (i < j)
            SwapTransmissionEntries(i, j);
    } while (i < j);
    SwapTransmissionEntries(i, high);
    if (i - low < high - i) {
        // With i at 0 the upper bound becomes -1, which the low >= high test ends.
        SortTransmissionTable(low, static_cast<std::int16_t>(i - 1));
        SortTransmissionTable(static_cast<std::int16_t>(i + 1), high);
    } else {
        SortTransmissionTable(static_cast<std::int16_t>(i + 1), high);
        SortTransmissionTable(low, static_cast<std::int16_t>(i - 1));
    }
}

std::optional<TransmissionSlot> TransmissionTable::Search(double percent,
                                                          double lastPercent) const {
    if (percent == lastPercent)
        return std::nullopt;
    // With slots 0.25 and 0.5, a request of 30 gives 0.5 coming from 10, but 0.25 coming from 80.
    const double wanted = percent / 100;
    if (percent > lastPercent) {
        for (int s = m_first; s <= m_last; ++s)
            if (wanted <= m_slots.at(s).Transmission)
                return m_slots.at(s);
        return m_slots.at(m_last);
    }
    for (int s = m_last; s >= m_first; --s)
        if (wanted >= m_slots.at(s).Transmission)
            return m_slots.at(s);
    return m_slots.at(m_first);
}

} // namespace kyr710
