// Fuzz target: the pinhole adjustment program's reader of the adjustment history PINHOLE.ADJ.
//
// Input: the bytes of a history file (Windows-1252). Every line is either read as an entry or
// kept as it stood; what is written from that must read again to the same entries and kept lines,
// and writing those gives the same bytes (the rewrite loses nothing and changes nothing twice).
#include "fuzz_check.h"

#include <pinhole/program/shell/history_text.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using kyrfuzz::escaped;

irisett::CPlacementTable Placement() {
    irisett::CPlacementTable table;
    for (std::int32_t p = 1; p <= 8; ++p)
        for (irisett::Wheel w :
             {irisett::Wheel::HT, irisett::Wheel::NT1, irisett::Wheel::NT2, irisett::Wheel::NT3})
            table.Set(w, p, "Filter " + std::to_string(p));
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const irisett::CPlacementTable table = Placement();
    const std::string_view file = kyrfuzz::asText(data, size);
    const irisett::HistoryText read = irisett::ParseHistoryText(file);
    for (const auto& entry : read.entries)
        FUZZ_CHECK(entry->m_lKey >= irisett::kLowestHistoryKey &&
                       entry->m_lKey <= irisett::kHighestHistoryKey,
                   escaped(file));
    const std::string written =
        irisett::FormatHistoryText(read.entries, &table, 488, read.keptLines);
    const irisett::HistoryText again = irisett::ParseHistoryText(written);
    FUZZ_CHECK(again.entries.size() == read.entries.size(),
               escaped(file) + " wrote " + escaped(written));
    FUZZ_CHECK(again.keptLines.size() == read.keptLines.size(),
               escaped(file) + " wrote " + escaped(written));
    const std::string rewritten =
        irisett::FormatHistoryText(again.entries, &table, 488, again.keptLines);
    FUZZ_CHECK(rewritten == written,
               escaped(file) + " wrote " + escaped(written) + " then " + escaped(rewritten));
    return 0;
}
