// JCAMP-DX 4.24 files of correlation curves: the export of one curve (its correlogram and the
// count-rate trace of its channel), the import of such a file as a data set, the numbered names
// of an export of several curves.
//
// Import trusts nothing of the file: point counts are bounded by the lines that hold them, and
// a line that does not read as two finite numbers is passed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

class CFcsDataContainer;

inline constexpr std::string_view kJcampCorrelogram = "##DATA TYPE=FCS Correlogram";
inline constexpr std::string_view kJcampCountRates = "##DATA TYPE=FCS Count Rates";

// The text of the curve (global correlation index, repeat; -1 the average); false (low memory
// reported) without its method or sample carrier.
bool FormatJcampFile(CFcsDataContainer& container, std::int32_t index, std::int32_t repeat,
                     std::string& text);
// The text with one zero byte behind it, in Windows-1252, written safely (a temporary file
// renamed over the target); a failure is reported. A line with characters the code page lacks
// is written with '?' in their place and shown to the user, once per export when `told` is
// given (and then set).
bool WriteJcampFile(CFcsDataContainer& container, std::int32_t index, std::int32_t repeat,
                    const std::string& path, bool* told = nullptr);

struct JcampPoints {
    std::vector<double> x;
    std::vector<double> y;
};
// The XY block behind the line at `start`: the lines after "##XYPOINTS=(XY..XY)" up to the next
// line starting with "#". False when there is no such block or it holds no point.
bool ReadXYBlock(std::string_view text, std::size_t start, double xScale, double yScale,
                 JcampPoints& points);
// The OLE date of "##DATE=yy/mm/dd" and "##TIME=hh:mm:ss" (years above 79 in the 1900s); 0
// without a valid date.
double ReadJcampDate(std::string_view text);
// The file's curves as data set `set` of the container (which has it, one point of one
// correlation and one channel); false after a reported failure.
bool ImportJcamp(CFcsDataContainer& container, std::int32_t set, const std::string& path,
                 std::string_view text);

// Name n of `count` files of an export to `path`: run.txt -> run000.txt ..., run -> run.000 ...;
// above 1000 files the number takes the width of count + 1's digits.
std::string MakeNumberedName(const std::string& path, std::int32_t n, std::int32_t count);

} // namespace ostra
