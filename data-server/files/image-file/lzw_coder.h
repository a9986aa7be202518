// CLzwCoder and LzwDecode: the LZW code streams of image strips (TIFF compression 5) and of the
// compressed template databases.
//
// Code stream: codes of 9 to 12 bits, most significant bit first, packed across bytes, the last
// byte filled with zero bits. 256 = Clear, 257 = End of information, 258 = first string code.
// Every stream written starts with Clear (first byte 0x80) and ends with End.
// Widths: the encoder writes 9 bits while its next free code is below 512, 10 below 1024, 11
// below 2048, then 12; the decoder, one table entry behind, widens when its next free code
// after an addition reaches 511, 1023 or 2047. When the encoder's next free code reaches 4094
// it writes the current string's code and Clear and starts a new table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ostra {

class CLzwCoder {
public:
    CLzwCoder();
    ~CLzwCoder();
    CLzwCoder(const CLzwCoder&) = delete;
    CLzwCoder& operator=(const CLzwCoder&) = delete;

    // Allocates the 2 MB string table (prefix code x 256 + byte -> code) and the list of slots
    // filled since the last Clear, and marks every slot empty. False when memory runs out.
    bool AllocTables();

    // Bytes written into `destination`, or 0 when the stream does not fit into `room` bytes
    // (the destination's content is then undefined). Without AllocTables the call allocates a
    // table of its own and keeps 3 bytes of the room unused.
    std::size_t Encode(const std::uint8_t* source, std::uint8_t* destination,
                       std::size_t sourceLength, std::size_t room);

private:
    std::unique_ptr<std::uint16_t[]> m_strings;
    std::unique_ptr<std::int32_t[]> m_usedSlots;
};

// Expands `streamLength` bytes of code stream into `destinationLength` bytes. True when the
// stream ends (End or its last byte) before or exactly when the destination is full; false for
// a code beyond the table, a table that would pass 4096 entries, a string that would pass the
// destination's end, or a further code once the destination is full. Bytes the stream does not
// reach are left as they were; `written`, when given, receives how many were filled.
bool LzwDecode(const std::uint8_t* stream, std::uint8_t* destination, std::size_t streamLength,
               std::size_t destinationLength, std::size_t* written = nullptr);

// The fewest bytes of code stream that LzwDecode can expand into `length` bytes: a code is at
// least 9 bits long and stands for at most kLzwLongestString bytes, since the table holds 4096
// entries.
inline constexpr std::uint64_t kLzwLongestString = 4096;
constexpr std::uint64_t LzwMinimumStreamLength(std::uint64_t length) {
    const std::uint64_t codes = (length + kLzwLongestString - 1) / kLzwLongestString;
    return (codes * 9 + 7) / 8;
}

} // namespace ostra
