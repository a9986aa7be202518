// ScanObjectAddress: where an acquisition-parameter object sits in the scan controller's lists.
// Filled on the way up the owner chain: each collection writes the index of the child it
// forwards for into its own position; positions not on the way stay -1.
#pragma once

#include <array>
#include <cstdint>

namespace ostra {

enum class AddressPosition : std::uint8_t {
    Track = 0,
    IlluminationChannel = 1,
    DetectionChannel = 2,
    DataChannel = 3,
    BeamSplitter = 4,
    Laser = 5,
    Marker = 6,
    Timer = 7,
};

struct ScanObjectAddress {
    std::array<std::int32_t, 8> index{-1, -1, -1, -1, -1, -1, -1, -1};

    std::int32_t& operator[](AddressPosition p) { return index[static_cast<std::size_t>(p)]; }
    std::int32_t operator[](AddressPosition p) const { return index[static_cast<std::size_t>(p)]; }
    bool operator==(const ScanObjectAddress&) const = default;
};

} // namespace ostra
