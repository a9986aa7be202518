// The overlay texts and their report.
#include <data-server/overlay/overlay_errors.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

#include <string>

namespace ostra {
namespace {

struct OverlayString {
    std::uint32_t id;
    const char* text;
};

constexpr OverlayString kTexts[] = {
#define OSTRA_OVERLAY_STRING(name, id, text) {id, text},
#include <data-server/overlay/overlay_strings.def>
#undef OSTRA_OVERLAY_STRING
};

static_assert(RowsSortedById<OverlayString>(kTexts),
              "overlay_strings.def must be sorted by id without repeats");

} // namespace

const char* OverlayText(std::uint32_t id) {
    if (const char* text = FindRowText<OverlayString>(kTexts, id))
        return text;
    return FindResourceText(id);
}

bool ReportOverlayError(ErrorCodeWord code) {
    // The overlay messages take no arguments, so the text is shown as it stands.
    const char* text = OverlayText(StringIdOf(code));
    if (!IsQuiet(code))
        ShowErrorText(code, text ? text : "");
    return false;
}

bool ReportOverlayError(ErrorCodeWord code, std::string_view path) {
    if (IsQuiet(code))
        return false;
    const char* format = OverlayText(StringIdOf(code));
    std::string text = format ? format : "";
    // Replaced, not formatted: a path may hold a "%" of its own.
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, path);
    ShowErrorText(code, text);
    return false;
}

} // namespace ostra
