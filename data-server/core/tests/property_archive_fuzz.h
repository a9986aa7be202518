// Fuzz entry for the property archive reader, also replayed by the tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra::fuzzing {

void ReadPropertyArchiveInput(const std::uint8_t* data, std::size_t size);

} // namespace ostra::fuzzing
