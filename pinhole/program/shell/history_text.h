// The adjustment history PINHOLE.ADJ as text: its lines taken apart into channel entries, and
// the entries (with the lines the reader could not take) put together again. The layout is
// pinhole/shared/history_line.h's; this is the program's reading and writing of it.
//
// Reading: the first line is the header when it holds "Key"; the rule line and empty lines are
// made anew when written; a line whose key field is empty or outside 1111..4999 is kept as it
// stands and written back after the entries, so that no line is lost. Lines end with CR LF or
// LF; text is Windows-1252 in the file and UTF-8 here.
#pragma once

#include <pinhole/program/engine/channel_entry.h>
#include <pinhole/program/shell/placement_table.h>

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

inline constexpr std::int32_t kLowestHistoryKey = 1111;
inline constexpr std::int32_t kHighestHistoryKey = 4999;

using HistoryList = std::vector<std::unique_ptr<CChannelEntry>>;

struct HistoryText {
    HistoryList entries;                // in file order
    std::vector<std::string> keptLines; // the lines not read, as they stood
};

// The local time of "<day>.<month>.<year> <hour>:<minute>" with 0 seconds (daylight saving as
// the system decides); a day of 0, and a date or time out of range (a year before 1970 among
// them), gives DefaultHistoryTime().
std::time_t ParseHistoryTime(std::string_view text);

// The bytes of a history file (Windows-1252).
HistoryText ParseHistoryText(std::string_view bytes);

// The file's bytes: the two header lines, one line per entry (the first with the wavelength
// after it), then the kept lines; CR LF line ends, Windows-1252. Splitter names come from the
// key's digits in the placement table (none: "???").
std::string FormatHistoryText(const HistoryList& entries, const CPlacementTable* placement,
                              std::int32_t wavelength, const std::vector<std::string>& keptLines);
// One entry's line (without line end or wavelength).
std::string FormatHistoryEntryLine(const CChannelEntry& entry, const CPlacementTable* placement);

// The 1-based channel whose column rule an entry follows: its own, or for an entry read back
// (channel -1) its key's first digit.
std::int32_t HistoryColumnChannel(const CChannelEntry& entry);

} // namespace irisett
