// Fuzz entry for correlation data files: any bytes, read as a file of either form. What reads
// writes back in the form it came in, and that writes the same bytes again once read: reading
// keeps everything it accepts. Nothing crashes, allocates beyond the bounds or hangs.
#include <data-server/correlation/files/fcs_data_file.h>

#include "../../../../fuzz/fuzz_check.h"

#include <data-server/correlation/model/fcs_data_container.h>

#include <cstdint>
#include <string>

namespace ostra::fuzz {

int FcsFileOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto* container = new CFcsDataContainer();
    if (ParseFcsFile(*container, "fuzz.fcs", bytes, nullptr)) {
        const bool text = bytes[kFcsFileHeader.size()] != '\0';
        const std::string once =
            FormatFcsFile(*container, "fuzz.fcs", text, FcsSaveFlags{}, nullptr);
        FUZZ_CHECK(!once.empty(), "an accepted file cannot be written");
        auto* again = new CFcsDataContainer();
        FUZZ_CHECK(ParseFcsFile(*again, "fuzz.fcs", once, nullptr), "a written file does not read");
        FUZZ_CHECK(FormatFcsFile(*again, "fuzz.fcs", text, FcsSaveFlags{}, nullptr) == once,
                   "a read changes what a file holds");
        again->Release();
    }
    container->Release();
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FcsFileOneInput(data, size);
}
#endif
