// The size table of a pinhole: the diameter at each value of its size servo, built from the
// row's description.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mavik {

// Diameters (µm, before the offset) at size values 0 .. 1499.
struct PinholeSizeTable {
    static constexpr std::int32_t kEntries = 1500;
    std::array<double, kEntries> entry{};

    // The entry of a size value, the value limited to the table.
    double at(std::int32_t value) const;
};

// How a pinhole's size servo makes its diameter (µm): with a size table, the entry of the servo's
// value plus `offset` ("Minimum Size" - "Minimum Size Short"); without one, the servo's position.
// A copy serves readers on other threads.
struct PinholeDiameterScale {
    bool tableMode = false;
    PinholeSizeTable table;
    double offset = 0.0;

    double Diameter(std::int32_t value, double position) const {
        return tableMode ? table.at(value) + offset : position;
    }
};

// Fills entries 0 .. `last` (at most 1499) with `minimumShort`, then applies the description:
// entries separated by "/", each either "i to j step d" (entries i .. j, limited to 0 .. last,
// each the one before plus d; entry 0 never changes) or "i = v". Blanks around the numbers are
// allowed. Any other entry goes to `reportSyntax` and is skipped.
PinholeSizeTable ParseSizeTable(std::string_view description, std::int32_t last,
                                double minimumShort,
                                const std::function<void(std::string_view entry)>& reportSyntax);

} // namespace mavik
