// The chart engine's texts and their report.
#include <data-server/printing/chart/chart_errors.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

namespace ostra {
namespace {

// Looks up the chart engine's texts by id and shows them for error codes; ChartTextCopy and
// ReportChartError both go through ChartText.
struct ChartString {
    std::uint32_t id;
    const char* text;
};

constexpr ChartString kTexts[] = {
#define OSTRA_CHART_STRING(name, id, text) {id, text},
#include <data-server/printing/chart/chart_strings.def>
#undef OSTRA_CHART_STRING
};

static_assert(RowsSortedById<ChartString>(kTexts),
              "chart_strings.def must be sorted by id without repeats");

} // namespace

const char* ChartText(std::uint32_t id) {
    // The chart's own table is asked first, so its text wins when the data server has the same id.
    if (const char* text = FindRowText<ChartString>(kTexts, id))
        return text;
    return FindResourceText(id);
}

std::optional<std::string> ChartTextCopy(std::uint32_t id) {
    if (id == 0)
        return std::nullopt;
    const char* text = ChartText(id);
    if (text == nullptr)
        return std::nullopt;
    return std::string(text);
}

bool ReportChartError(ErrorCodeWord code, bool quiet) {
    // Merging the flag into the code first lets the single test below cover both the caller's wish
    // and a code already marked quiet.
    code = QuietIf(quiet, code);
    // The chart's messages take no arguments: the text is shown as it stands.
    if (!IsQuiet(code)) {
        const char* text = ChartText(StringIdOf(code));
        // A code without text is still reported, with an empty string in place of null.
        ShowErrorText(code, text ? text : "");
    }
    return false;
}

} // namespace ostra
