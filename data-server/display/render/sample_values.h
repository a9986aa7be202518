// Reading samples of a fetched row as the renderers use them: one sample, the mean of a 2 x 2
// block, and a sample through its byte table.
#pragma once

#include <cstdint>
#include <cstring>

namespace ostra {

// Sample i of a row of 1- or 2-byte samples; 16-bit samples keep their low 12 bits, so no
// word ever indexes past a 4096-entry table.
inline std::uint32_t SampleAt(const std::uint8_t* row, std::int32_t bytes, std::int64_t i) {
    if (bytes == 1)
        return row[i];
    std::uint16_t word = 0;
    std::memcpy(&word, row + 2 * i, 2);
    return word & 0x0FFFu;
}

// The mean of samples 2i and 2i + 1 of both rows, truncated.
inline std::uint32_t BlockMeanAt(const std::uint8_t* const rows[2], std::int32_t bytes,
                                 std::int64_t i) {
    return (SampleAt(rows[0], bytes, 2 * i) + SampleAt(rows[0], bytes, 2 * i + 1) +
            SampleAt(rows[1], bytes, 2 * i) + SampleAt(rows[1], bytes, 2 * i + 1)) >>
           2;
}

// A sample through its byte table; without a table 8-bit samples stand for themselves and
// 12-bit ones lose their low four bits.
inline std::uint8_t ByteOf(const std::uint8_t* table, std::int32_t bytes, std::uint32_t sample) {
    if (table != nullptr)
        return table[sample];
    return static_cast<std::uint8_t>(bytes == 1 ? sample : sample >> 4);
}

} // namespace ostra
