// The bit array and its file form.
#include <support-library/utilities/bit_array.h>

#include <support-library/core/errors.h>
#include <support-library/core/file_table.h>
#include <support-library/interface/calivox_errors.h>

namespace calivox {

namespace {

// Packs bits into a vector of 16-bit words and moves the whole vector to and from a numbered file.
// IsBitSet and SetBit both find their word through wordOf, which raises before a word is touched,
// so setting a bit past the end does not grow the array. FileWrite builds one byte image and hands
// it over in a single call; FileRead decodes into a vector of its own and replaces the member as
// its last step.
constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kWordBytes = 2;

std::int32_t readInt32(const std::uint8_t* p) {
    const std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                               std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(bits);
}

} // namespace

cBitArray::cBitArray() : m_words(static_cast<std::size_t>(kStartingHighestWord) + 1, 0) {}

void cBitArray::RedimArray(std::int32_t cnt) {
    if (cnt < 0)
        return;
    // cnt is the highest bit number wanted, not a number of bits: 815 needs 815 / 16 + 1 = 51
    // words, which the starting array has, and 816 needs 52.
    const std::size_t needed = static_cast<std::size_t>(cnt / 16) + 1;
    if (needed > m_words.size())
        m_words.resize(needed, 0);
}

std::size_t cBitArray::wordOf(std::int32_t idx) const {
    // The sign is tested first because division truncates towards zero: -1 / 16 is 0 and would
    // pass as word 0.
    if (idx < 0 || static_cast<std::size_t>(idx / 16) >= m_words.size())
        raiseRunTimeError(runtime_error::kSubscript);
    return static_cast<std::size_t>(idx / 16);
}

bool cBitArray::IsBitSet(std::int32_t idx) const {
    const auto word = static_cast<std::uint16_t>(m_words[wordOf(idx)]);
    return (word >> (idx % 16) & 1U) != 0;
}

void cBitArray::SetBit(std::int32_t idx, bool v) {
    std::int16_t& word = m_words[wordOf(idx)];
    // Bit 35 is bit 3 of word 2, so its mask is 8. Bit 15 is the sign bit of the word: set alone,
    // it is stored as -32768.
    const auto mask = static_cast<std::uint16_t>(1U << (idx % 16));
    const auto bits = static_cast<std::uint16_t>(word);
    word = static_cast<std::int16_t>(v ? bits | mask : bits & ~mask);
}

void cBitArray::FileWrite(std::int16_t fNum) const {
    const std::size_t highest = m_words.size() - 1;
    std::vector<std::uint8_t> bytes(kCountBytes + kWordBytes * m_words.size());
    const auto count = static_cast<std::uint32_t>(highest);
    for (std::size_t i = 0; i < kCountBytes; ++i)
        bytes[i] = static_cast<std::uint8_t>(count >> (8 * i));
    for (std::size_t w = 0; w < m_words.size(); ++w) {
        const auto word = static_cast<std::uint16_t>(m_words[w]);
        bytes[kCountBytes + 2 * w] = static_cast<std::uint8_t>(word);
        bytes[kCountBytes + 2 * w + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    throwIfFailed(fileTable().write(fNum, bytes));
}

void cBitArray::FileRead(std::int16_t fNum) {
    FileTable& files = fileTable();
    auto start = files.position(fNum);
    if (!start)
        raiseError(start.error());
    auto size = files.size(fNum);
    if (!size)
        raiseError(size.error());
    // The stored count is checked against what the file holds before anything is taken, so a
    // cut or hostile file leaves the array and the position as they were.
    const std::int64_t available = *size - *start;
    std::uint8_t head[kCountBytes] = {};
    if (available < static_cast<std::int64_t>(kCountBytes))
        raiseRunTimeError(runtime_error::kInputPastEnd);
    // The division drops an odd last byte: 9 bytes from the position on hold the count and 2
    // words, so the stored number may be at most 1.
    const std::int64_t wordsAvailable = (available - static_cast<std::int64_t>(kCountBytes)) / 2;
    auto got = files.read(fNum, head);
    if (!got)
        raiseError(got.error());
    const std::int32_t highest = readInt32(head);
    // The sum is taken in 64 bits because 2147483647 + 1 overflows 32. Passing this test also
    // bounds the buffer allocated below by the bytes the file has left.
    if (*got != kCountBytes || highest < 0 || std::int64_t{highest} + 1 > wordsAvailable) {
        throwIfFailed(files.seek(fNum, *start));
        raiseRunTimeError(runtime_error::kInputPastEnd);
    }
    std::vector<std::uint8_t> bytes(kWordBytes * (static_cast<std::size_t>(highest) + 1));
    got = files.read(fNum, bytes);
    if (!got || *got != bytes.size()) {
        throwIfFailed(files.seek(fNum, *start));
        raiseRunTimeError(runtime_error::kInputPastEnd);
    }
    std::vector<std::int16_t> words(static_cast<std::size_t>(highest) + 1);
    for (std::size_t w = 0; w < words.size(); ++w)
        words[w] = static_cast<std::int16_t>(bytes[2 * w] | bytes[2 * w + 1] << 8);
    m_words = std::move(words);
}

const platform::DispatchMap& cBitArray::dispatchMap() {
    using B = cBitArray;
    using platform::bind;
    static const platform::DispatchMap map(
        IcBitArray::kName, IcBitArray::kRows,
        {bind<IcBitArray::RedimArray>([](B& b, std::int32_t cnt) { b.RedimArray(cnt); }),
         bind<IcBitArray::IsBitSet>([](B& b, std::int32_t idx) { return b.IsBitSet(idx); }),
         bind<IcBitArray::SetBit>([](B& b, std::int32_t idx, bool v) { b.SetBit(idx, v); }),
         bind<IcBitArray::FileRead>([](B& b, std::int16_t fNum) { b.FileRead(fNum); }),
         bind<IcBitArray::FileWrite>([](B& b, std::int16_t fNum) { b.FileWrite(fNum); })});
    return map;
}

} // namespace calivox
