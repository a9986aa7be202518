// The columns of the histogram table: the intensity of each row (row x step), then the
// frequencies of every displayed channel side by side, each titled "Absolute Frequency" and the
// channel's name on a second line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CTableRenderer;

struct HistogramTableChannel {
    std::vector<std::int32_t> bins;
    std::string name;
};

// Adds the intensity column and one column per channel to `table`. False, reported (quietly when
// asked), when memory runs out; the columns added so far stay.
bool AddHistogramColumns(CTableRenderer& table, std::span<const HistogramTableChannel> channels,
                         std::int32_t step, bool quiet);

} // namespace ostra
