// The adjustment history PINHOLE.ADJ: its two header lines and its entry lines, as the pinhole
// adjustment library appends them and the pinhole adjustment program reads and rewrites them.
// In the file, lines end with CR LF and text is Windows-1252; in memory it is UTF-8.
//
//   Key  | X   | Y   |Intens | Date       | Time  | Remark ... | HT ... | NT1 ... | NT2 ... | NT3
//   ...
//   -----+-----+-----+-------+------------+-------+-...
//   2213 | 7   | 125 | 0.541 | 15.03.1999 | 14:05 | ok ...
#pragma once

#include <pinhole/shared/utility.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace pinhole {

// The current filters of the wheels "HT", "NT1", "NT2" and "NT3" ("???" and 0 for a wheel or a
// filter that could not be read).
struct WheelFilters {
    std::string strFilterHT = "???", strFilterNT1 = "???", strFilterNT2 = "???",
                strFilterNT3 = "???";
    std::int32_t lPositionHT = 0, lPositionNT1 = 0, lPositionNT2 = 0, lPositionNT3 = 0;
};

// How the Intens column is made from the ratio: the library cuts it (FormatFixed), the program's
// rewrite rounds it to three decimals.
enum class IntensDigits { Cut, Rounded };

struct HistoryEntry {
    std::int32_t channel = 1;
    bool veltanEdition = false;
    WheelFilters filters;
    std::int32_t x = 0, y = 0;
    double ratio = 0.0;
    std::string remark;
    std::tm when{}; // local date and time of the write
};

std::string HistoryHeaderLine1();
std::string HistoryHeaderLine2();
std::int32_t HistoryKey(const HistoryEntry& entry);
// One entry line, without its line end.
std::string FormatHistoryEntry(const HistoryEntry& entry, IntensDigits intens);

// The most of the file's start that the head check reads.
inline constexpr std::size_t kHistoryHeadBytes = 4096;
// Whether the first line of the file (the bytes up to the first LF or CR, at most
// kHistoryHeadBytes of them) holds "Key".
bool HistoryHeadHasKey(std::span<const std::byte> start);

// Appends the entry to the file, creating it (and its folder) when needed, with the two header
// lines first when its first line lacks "Key". Holds an advisory lock (flock) on the file while
// it reads the head and writes. False when the file cannot be opened or written: nothing (or
// only what was written before the failure) is in it.
bool AppendHistoryEntry(const std::filesystem::path& file, const HistoryEntry& entry,
                        IntensDigits intens);

// The history file of the hardware control program's folder (ending with a separator):
// folder + "bin/PINHOLE.ADJ". A folder that is empty or cannot be written to gives the per-user
// copy (writableFileLocation), never the current directory.
std::filesystem::path HistoryFilePath(const std::string& hardwareFolder);

} // namespace pinhole
