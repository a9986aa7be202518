// CPlacementTable: which filter or splitter stands at each position of the splitter wheels HT,
// NT1, NT2 and NT3 and of the emission filter wheels EF1 to EF4, as the configuration database
// lists them. Entry p (0 to 7) of a list is the filter at position p + 1; a splitter wheel's count
// is the highest position seen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace irisett {

enum class Wheel { HT, NT1, NT2, NT3, EF1, EF2, EF3, EF4 };

// The name written for a position that names no entry.
inline constexpr const char* kUnknownFilter = "???";

class CPlacementTable {
public:
    static constexpr std::int32_t kPositions = 8;

    // Position 1..8; others are not kept (false). A splitter wheel's count grows to it.
    bool Set(Wheel wheel, std::int32_t position, std::string name);
    // The name at position 1..8, empty when none was set or the position is outside.
    const std::string& Name(Wheel wheel, std::int32_t position) const;
    // The name a key digit names: "???" for 0, a digit beyond the wheel's count or an empty
    // entry.
    std::string KeyName(Wheel wheel, std::int32_t digit) const;
    // The highest position seen of a splitter wheel (0 for the emission wheels).
    std::int32_t Count(Wheel wheel) const;

private:
    std::array<std::array<std::string, kPositions>, 8> m_names;
    std::array<std::int32_t, 4> m_counts{};
};

} // namespace irisett
