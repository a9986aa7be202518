// The start form's per-selector lists, one entry per selector number (CmdNr(i) has number
// i + 1, entry i here), filled by the wheel set-ups and read by showing and storing a wheel.
#pragma once

#include <tools/filter/filter_tables.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace filterdb {

// One stored position of a wheel: the filter and the placement record it was read from, so that
// Store writes the row back where it came from.
struct PlacedFilter {
    Text id;
    std::int64_t record = -1;
};

// A bound selector's placement (at most 8 positions, possibly none); nullopt: unbound.
using PlacedList = std::optional<std::vector<PlacedFilter>>;
using TypeList = std::optional<std::vector<Text>>;

struct WheelLists {
    std::vector<std::string> WheelIDs; // the bound wheel's "ID Available"; "" when unbound
    std::vector<PlacedList> PlacedIDs;
    std::vector<TypeList> PlacedTypes; // the catalogue "Type" of each placed filter

    void Clear() {
        WheelIDs.clear();
        PlacedIDs.clear();
        PlacedTypes.clear();
    }
    // The placement of CmdNr(index); null for an unbound selector or one beyond the lists.
    const std::vector<PlacedFilter>* Placement(int index) const {
        if (index < 0 || index >= static_cast<int>(PlacedIDs.size()))
            return nullptr;
        const PlacedList& placed = PlacedIDs[static_cast<std::size_t>(index)];
        return placed ? &*placed : nullptr;
    }
};

} // namespace filterdb
