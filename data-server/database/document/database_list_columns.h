// The nineteen columns of an image database's list: their header texts, the option that shows
// each, and the texts of one record's row.
#pragma once

#include <data-server/options/option_table.h>

#include <array>
#include <cstdint>
#include <string>

namespace ostra {

class CDatabaseDocument;
class IProgramOptions;

inline constexpr std::int32_t kListColumnCount = 19;

struct ListColumn {
    std::uint32_t header; // database string id of the header text
    OptionId shown;       // the option that shows the column
};

// In their own order: Name, Description, Notes, Date / Time, Scan Mode, Pixel Depth, the two
// stack sizes, Position, Scaling, Objective, Beam Splitters, Wavelength, Filters, Pinhole,
// Processing Summary, Processed Size, Path Name, User.
const std::array<ListColumn, kListColumnCount>& ListColumns();

using ListRow = std::array<std::string, kListColumnCount>;

// The texts of record `index`: name, description and notes from its columns, the user from
// `User` (empty below database version 2.4), the others from its recording information. A
// record without information keeps those empty; false when the record cannot be positioned.
bool ReadListRow(CDatabaseDocument& document, std::int32_t index, ListRow& row);

// The columns' layout as the options keep it for every database window.
struct ListColumnLayout {
    std::array<bool, kListColumnCount> visible{};
    // Position i shows column order[i]: the options' order when it is a permutation of
    // 0 ... 18, else the identity.
    std::array<std::int32_t, kListColumnCount> order{};
    // At least 8 each (100 by default).
    std::array<std::int32_t, kListColumnCount> widths{};
    bool autoArrange = false;
};
ListColumnLayout ReadListColumnLayout(const IProgramOptions* options);
// Stores the order and the widths (the visibility stays the options' own).
void StoreListColumnLayout(IProgramOptions& options, const ListColumnLayout& layout);

} // namespace ostra
