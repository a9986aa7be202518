// cBitArray: a growable array of bits numbered from 0, kept in signed 16-bit words (bit i is
// bit i mod 16 of word i / 16), written to and read from a file of the process's file table.
//
// File form, at the file's position, little-endian, no header or padding:
//   offset  size          type          meaning
//   0       4             int32         U, the highest word place
//   4       2 * (U + 1)   int16 each    words 0 .. U in order
//
// Invariant: the array holds at least one word; it grows on request and never shrinks, except
// that a FileRead takes exactly the size it read.
#pragma once

#include <support-library/interface/utilities_rows.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <span>
#include <vector>

namespace calivox {

class cBitArray : public platform::DispatchObject<cBitArray> {
public:
    static constexpr std::int32_t kStartingHighestWord = 50;

    cBitArray();

    static const platform::DispatchMap& dispatchMap();

    void RedimArray(std::int32_t cnt);
    bool IsBitSet(std::int32_t idx) const;
    void SetBit(std::int32_t idx, bool v);
    // fNum: a number of the process's file table (52 for one that names no open file).
    void FileRead(std::int16_t fNum);
    void FileWrite(std::int16_t fNum) const;

    std::span<const std::int16_t> words() const { return m_words; }

private:
    // The word of a bit, error 9 outside the array (negative bit numbers included).
    std::size_t wordOf(std::int32_t idx) const;

    std::vector<std::int16_t> m_words;
};

} // namespace calivox
