// Fuzz entry for the overlay element record readers, shared by the fuzz target and the tests
// that replay corrupted records through it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra::fuzzing {

// Input: one byte choosing the element type (its value modulo 17, plus 2), one byte choosing the
// scales, then the record. A record that reads must write again, read back and write the same
// bytes; whatever reads must answer every question about its shape and region without fault.
void ReadOverlayRecordInput(const std::uint8_t* data, std::size_t size);

} // namespace ostra::fuzzing
