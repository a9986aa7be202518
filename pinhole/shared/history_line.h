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
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pinhole {

// The current filters of the wheels "HT", "NT1", "NT2" and "NT3" ("???" and 0 for a wheel or a
// filter that could not be read).
struct WheelFilters {
    std::string strFilterHT = "???", strFilterNT1 = "???", strFilterNT2 = "???",
                strFilterNT3 = "???";
    std::int32_t lPositionHT = 0, lPositionNT1 = 0, lPositionNT2 = 0, lPositionNT3 = 0;
};

// How the Intens column is made from the ratio: the library cuts it (FormatFixed), the program's
// rewrite rounds it half away from zero (FormatDecimals), both to three decimals.
enum class IntensDigits { Cut, Rounded };
std::string IntensText(double ratio, IntensDigits intens);

// The fields of one data line as they are written: the layout both writers keep to. Padding
// never cuts: a longer text is written whole and the columns after it shift.
struct HistoryLineFields {
    std::int32_t key = 0;
    std::int32_t x = 0, y = 0;
    std::string intens; // three decimals
    std::string date;   // "%d.%m.%Y" as a rule
    std::string time;   // "%H:%M"
    std::string remark;
    std::string ht, nt1, nt2, nt3;
    // Directly after the NT3 field, without a separator: the program's wavelength on the first
    // data line.
    std::string suffix;
};
// One data line, without its line end (UTF-8: widths count the Windows-1252 characters).
std::string FormatHistoryLine(const HistoryLineFields& fields);
// The name that stands in the column a channel's entry does not use.
inline constexpr const char* kNotUsedFilter = "Not Used";
// Whether an entry of the (1-based) channel fills the NT3 column, not the NT2 one.
bool UsesNt3Column(std::int32_t channel);

// Field n (0-based) of a line cut at every "|": the text between the n-th and the (n+1)-th bar,
// the last running to the end; empty beyond the last.
std::string HistoryField(std::string_view line, std::int32_t n);
// The number at the start of a field, with "." or "," as the decimal separator; 0 when none.
double LeadingReal(std::string_view text);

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

// Under the file's advisory lock (the one AppendHistoryEntry takes): reads the whole file,
// hands its bytes to `rewrite` and puts what it returns in their place in the same file
// (truncated, written in one write, synced), so that an appender waiting for the lock writes
// behind the new content. The file (and its folder) is made when missing. False, with the
// reason in `error`, when it cannot be opened, locked, read or written.
using HistoryRewrite = std::function<std::string(const std::string& current)>;
bool RewriteHistoryFile(const std::filesystem::path& file, const HistoryRewrite& rewrite,
                        std::string* error);

// The history file of the hardware control program's folder (ending with a separator):
// folder + "bin/PINHOLE.ADJ". A folder that is empty or cannot be written to gives the per-user
// copy (writableFileLocation), never the current directory.
std::filesystem::path HistoryFilePath(const std::string& hardwareFolder);
// Where a reader looks, in order: the per-user copy, then the file of the hardware control
// program's folder (when there is one).
std::vector<std::filesystem::path> HistoryReadPaths(const std::string& hardwareFolder);

} // namespace pinhole
