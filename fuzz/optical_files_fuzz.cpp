// Fuzz target: the optical families' texts from outside: a pinhole's size table description,
// its stored-position file and the collimator optimisation data.
//
// Input: the three texts separated by 0x00 bytes; the first byte of the description also sets
// the size servo's range.
#include "fuzz_check.h"

#include <hardware-control/devices/collimator/collimator_optimisation_data.h>
#include <hardware-control/devices/pinhole/pinhole_position_file.h>
#include <hardware-control/devices/pinhole/pinhole_size_table.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    const std::string_view input = kyrfuzz::asText(data, size);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (parts.size() < 3) {
        const std::size_t end = input.find('\0', start);
        parts.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                          : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    parts.resize(3);

    // The table: entries beyond the servo's range stay unset whatever the description says.
    const std::int32_t last = size > 0 ? data[0] * 6 : 0;
    const auto table = mavik::ParseSizeTable(parts[0], last, 1.0, nullptr);
    for (std::int32_t k = last + 1; k < mavik::PinholeSizeTable::kEntries; ++k)
        FUZZ_CHECK(table.entry[static_cast<std::size_t>(k)] == 0.0, escaped(parts[0]));

    // Replacing a line is idempotent and the replaced line reads back. Every line of the code
    // is replaced, and a line the text lacks is appended: the text grows by at most one
    // replacement per line, and one more.
    const mavik::StoredPinholePosition position{static_cast<std::int32_t>(size % 1000) + 1, -7, 42,
                                                3};
    const std::string once = mavik::ReplaceStoredPosition(parts[1], position);
    FUZZ_CHECK(mavik::ReplaceStoredPosition(once, position) == once, escaped(parts[1]));
    const auto found = mavik::FindStoredPosition(once, position.code);
    FUZZ_CHECK(found.has_value(), escaped(parts[1]));
    FUZZ_CHECK(found->code == position.code, escaped(parts[1]));
    const std::size_t lines =
        static_cast<std::size_t>(std::count(parts[1].begin(), parts[1].end(), '\n')) + 1;
    const std::size_t replacement = mavik::FormatStoredPosition(position).size();
    FUZZ_CHECK(once.size() <= parts[1].size() + (lines + 1) * (replacement + 1), escaped(parts[1]));

    // Optimisation records index their tables only inside first .. last - 1.
    std::vector<std::optional<mavik::ObjectiveOptics>> objectives(2);
    objectives[0] = mavik::ObjectiveOptics{"a", "ABCD-40", 40.0, 1.2, 1.33};
    objectives[1] = mavik::ObjectiveOptics{"b", "OBJ-0010-030", 10.0, 0.3, 1.0};
    const auto load = mavik::LoadCollimatorOptimisation(parts[2], objectives, nullptr);
    for (const auto& record : load.records) {
        FUZZ_CHECK(record.first >= 0 && record.first < record.last, escaped(parts[2]));
        FUZZ_CHECK(record.last <= mavik::kLongestOptimisationWavelength, escaped(parts[2]));
        FUZZ_CHECK(record.lineTable.size() == static_cast<std::size_t>(record.last),
                   escaped(parts[2]));
        for (std::int32_t w : {record.first - 1, record.first, record.last - 1, record.last})
            (void)record.LineValue(w);
        (void)record.BandMean(record.first - 5, record.last + 5);
        (void)record.BandMean(record.first, record.last);
    }
    return 0;
}
