// Fuzz target: the numbers a person types into the administration window's integration time box
// and firmware value box.
//
// Input: any text. What must hold: an accepted time lies within 0 to 100 µs, has at most two
// decimals and is what the box then shows; a refused one brings the last accepted text back; a
// whole number is made of a sign and digits only and holds a whole value of that sign.
#include "fuzz_check.h"

#include <user-interface/hardware-admin/firmware_params_panel_model.h>
#include <user-interface/hardware-admin/integrator_panel_model.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string last = "7.25";
    const kyr710::TimeTextEdit edit = kyr710::EditIntegrationTimeText(text, last);
    if (edit.accepted) {
        const double t = *edit.accepted;
        FUZZ_CHECK(std::isfinite(t) && t >= 0.0 && t <= 100.0, escaped(text));
        const std::size_t point = edit.shown.find('.');
        FUZZ_CHECK(point == std::string::npos || edit.shown.size() - point - 1 <= 2,
                   escaped(text) + " -> " + edit.shown);
        std::string plain = edit.shown;
        if (!plain.empty() && plain.back() == '.')
            plain.pop_back();
        const std::optional<double> shown = kyr710::TypedNumber(plain);
        FUZZ_CHECK(shown && std::fabs(*shown - t) <= 1e-9, escaped(text) + " -> " + edit.shown);
    } else {
        FUZZ_CHECK(edit.shown == last || (text.empty() && edit.shown.empty()), escaped(text));
    }

    if (const std::optional<double> whole = kyr710::TypedWholeNumber(text)) {
        FUZZ_CHECK(!text.empty(), escaped(text));
        for (std::size_t i = 0; i < text.size(); ++i)
            FUZZ_CHECK(std::isdigit(static_cast<unsigned char>(text[i])) ||
                           (i == 0 && (text[0] == '-' || text[0] == '+')),
                       escaped(text));
        FUZZ_CHECK(std::isinf(*whole) || *whole == std::trunc(*whole), escaped(text));
        FUZZ_CHECK(text[0] != '-' || *whole <= 0.0, escaped(text));
    }
    return 0;
}
