// The error code words of the chart engine, its texts, and the routine that reports them.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

namespace ChartStringId {
#define OSTRA_CHART_STRING(name, id, text) inline constexpr std::uint32_t name = id;
#include <data-server/printing/chart/chart_strings.def>
#undef OSTRA_CHART_STRING
} // namespace ChartStringId

namespace ChartError {
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
inline constexpr ErrorCodeWord kOutOfDrawingResources = 0x13007026;
inline constexpr ErrorCodeWord kInvalidParameter = 0x15007052;
inline constexpr ErrorCodeWord kNoAccessToData = 0x12007074;
} // namespace ChartError

// The text of a chart string, else of the data server's string table; null when neither has it.
const char* ChartText(std::uint32_t id);
// The same as a string; nothing for id 0 or an id without text.
std::optional<std::string> ChartTextCopy(std::uint32_t id);

// Reports the code with its text, quietly when `quiet` (see ReportError); always false, so that
// a failing drawing can return it.
bool ReportChartError(ErrorCodeWord code, bool quiet);

} // namespace ostra
