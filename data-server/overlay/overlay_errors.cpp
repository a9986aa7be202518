// The overlay texts and their report.
#include <data-server/overlay/overlay_errors.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

#include <algorithm>
#include <iterator>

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

static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const OverlayString& a, const OverlayString& b) {
                                 return a.id < b.id;
                             }),
              "overlay_strings.def must be sorted by id");

} // namespace

const char* OverlayText(std::uint32_t id) {
    const auto* it =
        std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                         [](const OverlayString& e, std::uint32_t v) { return e.id < v; });
    if (it != std::end(kTexts) && it->id == id)
        return it->text;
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
