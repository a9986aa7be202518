// Titles of imported numbered series.
#include <data-server/files/conversion/series_title.h>

#include <algorithm>
#include <cctype>

namespace ostra {
namespace {

constexpr std::size_t kSeriesDigits = 3;

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::string ImportedSeriesTitle(const std::string& path, std::uint32_t planes,
                                std::uint32_t timePoints) {
    if (planes <= 1 && timePoints <= 1)
        return path;
    // Both separators count, so stored Windows paths split as typed.
    const auto slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    auto dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        dot = path.size();
    const std::size_t nameLength = dot - nameStart;
    if (nameLength <= 2 || nameLength < kSeriesDigits)
        return path;
    const auto digits = path.begin() + static_cast<std::ptrdiff_t>(dot - kSeriesDigits);
    // Only a whole number: "a12" or "1ab" are part of the name, not a series counter.
    if (!std::all_of(digits, digits + kSeriesDigits, IsDigit))
        return path;
    return path.substr(0, dot - kSeriesDigits) + path.substr(dot);
}

} // namespace ostra
