// Fuzz entry for the text table reader, also replayed by the tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra::fuzzing {

void ReadTextTableInput(const std::uint8_t* data, std::size_t size);

} // namespace ostra::fuzzing
