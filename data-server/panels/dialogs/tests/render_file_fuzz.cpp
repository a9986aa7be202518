// Fuzz entry for render property files: any bytes are read or refused; a record that is read
// writes a file that reads back to the same record and is written again to the same bytes.
#include <data-server/panels/dialogs/render_properties.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace ostra::fuzz {

int RenderFileOneInput(const std::uint8_t* data, std::size_t size) {
    CRenderProperties model;
    if (!model.ParseFile(std::span<const std::uint8_t>(data, size)))
        return 0;
    // A model that is read holds numbers in (about) its ranges and colours of 24 bits.
    for (std::size_t v = 0; v < CRenderProperties::kValueCount; ++v) {
        const double value = model.GetValue(CRenderProperties::Value(v));
        FUZZ_CHECK(std::isfinite(value) && value >= kRenderValueRows[v].minimum - 0.001 &&
                       value <= kRenderValueRows[v].maximum + 0.001,
                   std::string(kRenderValueRows[v].key) + " = " + std::to_string(value));
    }
    for (std::size_t c = 0; c < CRenderProperties::kColourCount; ++c)
        FUZZ_CHECK(model.GetColour(CRenderProperties::Colour(c)) <= 0xFFFFFFu,
                   kRenderColourKeys[c]);
    std::string first;
    FUZZ_CHECK(model.FormatFile(first), "a record that was read could not be written");
    FUZZ_CHECK(!first.empty() && first.back() == '\0', "the file lacks its zero byte");
    CRenderProperties reread;
    FUZZ_CHECK(reread.ParseFile(std::span<const std::uint8_t>(
                   reinterpret_cast<const std::uint8_t*>(first.data()), first.size())),
               "a written file did not read back: " + kyrfuzz::escaped(first));
    std::string second;
    FUZZ_CHECK(reread.FormatFile(second), "the re-read record could not be written");
    FUZZ_CHECK(second == first, "written again, the file changed: " + kyrfuzz::escaped(first) +
                                    " became " + kyrfuzz::escaped(second));
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::RenderFileOneInput(data, size);
}
#endif
