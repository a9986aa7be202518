// Lines mapped through a table of 16-bit entries: every sample indexes the table (an 8-bit sample
// by its value, a 12-bit word by its low 12 bits) and the entry is stored as an 8-bit sample (a
// table for an 8-bit destination holds entries up to 255) or as a 16-bit word. The vector bodies
// are compiled for every instruction set and chosen at run time; the plain bodies are their
// reference and finish a line's last samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ostra {

// Entries of a table for 12-bit indices, and the entries a table holds beyond them so that the
// vector bodies may read the last entry as the low half of a 32-bit word.
inline constexpr std::size_t kLookupEntries = 4096;
inline constexpr std::size_t kLookupPadding = 2;

// `count` samples; the lines may start at any address and do not overlap, or are the same line.
void LookupEightFromEight(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint16_t* table, std::size_t count);
void LookupEightFromTwelve(std::uint8_t* destination, const std::uint16_t* source,
                           const std::uint16_t* table, std::size_t count);
void LookupTwelveFromEight(std::uint16_t* destination, const std::uint8_t* source,
                           const std::uint16_t* table, std::size_t count);
void LookupTwelveFromTwelve(std::uint16_t* destination, const std::uint16_t* source,
                            const std::uint16_t* table, std::size_t count);

namespace scalar {
void LookupEightFromEight(std::uint8_t* destination, const std::uint8_t* source,
                          const std::uint16_t* table, std::size_t count);
void LookupEightFromTwelve(std::uint8_t* destination, const std::uint16_t* source,
                           const std::uint16_t* table, std::size_t count);
void LookupTwelveFromEight(std::uint16_t* destination, const std::uint8_t* source,
                           const std::uint16_t* table, std::size_t count);
void LookupTwelveFromTwelve(std::uint16_t* destination, const std::uint16_t* source,
                            const std::uint16_t* table, std::size_t count);
} // namespace scalar

} // namespace ostra
