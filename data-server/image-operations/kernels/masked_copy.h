// The copies of a line through a one-bit mask: a sample is written where its bit is set and the
// destination keeps its value where the bit is clear. Bit j (least significant first) of mask
// byte i stands for sample 8 i + j. The vector bodies are compiled for every instruction set and
// chosen at run time; the plain bodies are their reference and finish a line's last samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// `count` samples of 8, 16 and 32 bits (float samples move as their bits); the lines may start
// at any address and do not overlap. The mask holds at least (count + 7) / 8 bytes.
void MaskedCopy8(std::uint8_t* destination, const std::uint8_t* source, const std::uint8_t* mask,
                 std::size_t count);
void MaskedCopy16(std::uint16_t* destination, const std::uint16_t* source, const std::uint8_t* mask,
                  std::size_t count);
void MaskedCopy32(std::uint32_t* destination, const std::uint32_t* source, const std::uint8_t* mask,
                  std::size_t count);

namespace scalar {
void MaskedCopy8(std::uint8_t* destination, const std::uint8_t* source, const std::uint8_t* mask,
                 std::size_t count);
void MaskedCopy16(std::uint16_t* destination, const std::uint16_t* source, const std::uint8_t* mask,
                  std::size_t count);
void MaskedCopy32(std::uint32_t* destination, const std::uint32_t* source, const std::uint8_t* mask,
                  std::size_t count);
} // namespace scalar

} // namespace ostra
