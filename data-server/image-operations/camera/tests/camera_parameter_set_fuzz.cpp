// Fuzz entry for parameter-set files: any bytes read without reading past them; what reads has
// every limited value within its range and writes back into bytes that read as the same set.
#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include "../../../../fuzz/fuzz_check.h"

#include <data-server/core/profile.h>

#include <platform/registry/registry.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace ostra::fuzz {

int CameraParameterSetOneInput(const std::uint8_t* data, std::size_t size) {
    CCooledCameraParameters set;
    if (!set.ParseFileBytes(kyrfuzz::asText(data, size)))
        return 0;
    FUZZ_CHECK(set.ImageSizeX >= 1 && set.ImageSizeX <= 1317 && set.ImageSizeY >= 10 &&
                   set.ImageSizeY <= 1035,
               "image size beyond its range");
    FUZZ_CHECK(set.BinningFactor >= 1 && set.BinningFactor <= 16, "binning beyond its range");
    FUZZ_CHECK(set.MinimumLevel >= 0 && set.MaximumLevel <= 4095 && set.MaximumLevel >= 0 &&
                   set.MinimumLevel <= 4095,
               "levels beyond their range");
    FUZZ_CHECK(set.ExposureTimeMs >= 10 && set.ExposureTimeMs <= 30000 && set.CameraTime1 >= 10 &&
                   set.CameraTime2 <= 30000,
               "times beyond their range");
    const std::string bytes = set.FileBytes();
    CCooledCameraParameters again;
    FUZZ_CHECK(again.ParseFileBytes(bytes), "the written set did not read");
    FUZZ_CHECK(again.FileBytes() == bytes, "the set changed on the way back");
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
// A parameter set writes its adaptor magnification to the profile when it goes: a profile of the
// run's own, never the user's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char folder[] = "/tmp/camera_parameter_set_fuzz.XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return 1;
    ostra::SetProfileStore(std::make_shared<platform::RegistryStore>(folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::CameraParameterSetOneInput(data, size);
}
#endif
