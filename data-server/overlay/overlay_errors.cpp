// The overlay texts and their report.
#include <data-server/overlay/overlay_errors.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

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

} // namespace ostra
