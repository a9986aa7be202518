// Fuzz entry for the overlay block and region list file readers, shared by the fuzz target and
// the tests that replay hostile inputs through it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra::fuzzing {

// Input: one byte choosing the scales, then a region list file, or, when the bytes are none, an
// overlay block. Whatever reads must write a block that reads back to the same block, and
// answer its mask, drawing and redraw questions without fault.
void ReadOverlayBlockInput(const std::uint8_t* data, std::size_t size);

} // namespace ostra::fuzzing
