// Fuzz target: the records of overlay elements (lines, shapes, curves, palettes, texts) as the
// overlay block and ROI list files carry them. The entry itself lives beside the elements' tests,
// which replay corrupted records through it.
#include <data-server/overlay/tests/overlay_records_fuzz.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadOverlayRecordInput(data, size);
    return 0;
}
