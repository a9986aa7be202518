// Fuzz entry for multi-channel render property files: any bytes are read or refused; a refused
// file leaves the set as it was; a set that was read writes a file that reads back and is
// written again to the same bytes.
#include <data-server/graphics/volume/render_parameters.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace ostra::fuzz {

int RenderPropertyFileOneInput(const std::uint8_t* data, std::size_t size) {
    CRender3dParameters model;
    FUZZ_CHECK(model.SetTransparencyAscent(1, 3.5), "a record could not be made");
    std::string before;
    FUZZ_CHECK(model.FormatRenderFile(before), "the start model could not be written");
    if (!model.ParseRenderFile(std::span<const std::uint8_t>(data, size))) {
        std::string after;
        FUZZ_CHECK(model.FormatRenderFile(after), "a refused file broke the model");
        FUZZ_CHECK(after == before, "a refused file changed the model: " + kyrfuzz::escaped(after));
        return 0;
    }
    FUZZ_CHECK(model.NumberChannels() >= 2, "reading removed records");
    for (const render3d_keys::SceneRow& row : render3d_keys::kSceneRows)
        FUZZ_CHECK(row.number ? std::isfinite(model.*row.number) : model.*row.colour <= 0xFFFFFFu,
                   row.key);
    std::string first;
    FUZZ_CHECK(model.FormatRenderFile(first), "a model that was read could not be written");
    FUZZ_CHECK(!first.empty() && first.back() == '\0', "the file lacks its zero byte");
    CRender3dParameters reread;
    FUZZ_CHECK(reread.ParseRenderFile(std::span<const std::uint8_t>(
                   reinterpret_cast<const std::uint8_t*>(first.data()), first.size())),
               "a written file did not read back: " + kyrfuzz::escaped(first));
    std::string second;
    FUZZ_CHECK(reread.FormatRenderFile(second), "the re-read model could not be written");
    FUZZ_CHECK(second == first, "written again, the file changed: " + kyrfuzz::escaped(first) +
                                    " became " + kyrfuzz::escaped(second));
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::RenderPropertyFileOneInput(data, size);
}
#endif
