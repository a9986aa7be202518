// Fuzz target: the property archive reader in its binary and its text form. The entry itself
// lives beside the archive's tests, which replay mutated examples through it.
#include <data-server/core/tests/property_archive_fuzz.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadPropertyArchiveInput(data, size);
    return 0;
}
