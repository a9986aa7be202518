// Fuzz entry for camera configuration files: any bytes read or refused without reading past
// them; a refused file leaves the configuration as it was, and what reads writes back into
// bytes that read as the same configuration.
#include <data-server/image-operations/camera/camera_configuration.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>

namespace ostra::fuzz {

int CameraConfigurationOneInput(const std::uint8_t* data, std::size_t size) {
    CCameraConfiguration configuration;
    std::string untouched;
    FUZZ_CHECK(configuration.FileBytes(untouched), "a default configuration did not write");
    if (!configuration.ParseFileBytes(kyrfuzz::asText(data, size))) {
        std::string after;
        FUZZ_CHECK(configuration.FileBytes(after) && after == untouched,
                   "a refused file changed the configuration");
        return 0;
    }
    std::string bytes;
    FUZZ_CHECK(configuration.FileBytes(bytes), "a read configuration did not write");
    CCameraConfiguration again;
    FUZZ_CHECK(again.ParseFileBytes(bytes), "the written configuration did not read");
    std::string second;
    FUZZ_CHECK(again.FileBytes(second) && second == bytes,
               "the configuration changed on the way back");
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::CameraConfigurationOneInput(data, size);
}
#endif
