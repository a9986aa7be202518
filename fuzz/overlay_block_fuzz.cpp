// Fuzz target: overlay blocks and the region list files that wrap them. The entry itself lives
// beside the overlay model's tests, which replay hostile inputs through it.
#include <data-server/overlay/tests/overlay_block_fuzz.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadOverlayBlockInput(data, size);
    return 0;
}
