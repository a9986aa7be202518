// Fuzz target: the tab-separated text table reader. The entry itself lives beside the table's
// tests, which replay mutated examples through it.
#include <data-server/core/tests/text_table_fuzz.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadTextTableInput(data, size);
    return 0;
}
