// Fuzz target: the property archive reader in its binary and its text form, and tables of any
// shape stored and loaded back. The entries themselves live beside the archive's tests, which
// replay them.
#include "fuzz_check.h"

#include <data-server/core/tests/property_archive_fuzz.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadPropertyArchiveInput(data, size);
    const std::string problem = ostra::fuzzing::RoundTripPropertyTables(data, size);
    FUZZ_CHECK(problem.empty(), problem);
    return 0;
}
