// Fuzz entries for the property archive, also replayed by the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ostra::fuzzing {

// Reads the input in both forms; must fail cleanly on any bytes.
void ReadPropertyArchiveInput(const std::uint8_t* data, std::size_t size);

// Stores a long and a double table of the shape and values the input gives, in both forms, and
// loads them back. Empty when they read back as written, else what went wrong.
// Input: byte 0: columns (low 2 bits), inside a block (bit 2); byte 1: rows (low 2 bits); then
// one signed byte per value, column after column.
std::string RoundTripPropertyTables(const std::uint8_t* data, std::size_t size);

} // namespace ostra::fuzzing
