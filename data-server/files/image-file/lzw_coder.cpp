// The LZW encoder with its direct-index string table, and the decoder.
#include <data-server/files/image-file/lzw_coder.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace ostra {
namespace {

constexpr std::uint32_t kClear = 256;
constexpr std::uint32_t kEnd = 257;
constexpr std::uint32_t kFirstString = 258;
constexpr std::uint32_t kEncoderTableFull = 4094;
constexpr std::uint32_t kTableSize = 4096;
constexpr std::size_t kStringSlots = std::size_t{kTableSize} * 256;
constexpr std::uint16_t kNoCode = 0xFFFF;

constexpr std::uint32_t EncoderWidth(std::uint32_t nextFree) {
    if (nextFree < 512)
        return 9;
    if (nextFree < 1024)
        return 10;
    if (nextFree < 2048)
        return 11;
    return 12;
}

// Packs codes most significant bit first into a bounded output.
class BitSink {
public:
    BitSink(std::uint8_t* out, std::size_t room) : m_out(out), m_room(room) {}

    bool put(std::uint32_t code, std::uint32_t width) {
        m_accumulator = (m_accumulator << width) | code;
        m_bits += width;
        while (m_bits >= 8) {
            if (m_at >= m_room)
                return false;
            m_bits -= 8;
            m_out[m_at++] = static_cast<std::uint8_t>(m_accumulator >> m_bits);
        }
        return true;
    }
    bool flush() {
        if (m_bits == 0)
            return true;
        if (m_at >= m_room)
            return false;
        m_out[m_at++] = static_cast<std::uint8_t>(m_accumulator << (8 - m_bits));
        m_bits = 0;
        return true;
    }
    std::size_t written() const { return m_at; }

private:
    std::uint8_t* m_out;
    std::size_t m_room;
    std::size_t m_at = 0;
    std::uint64_t m_accumulator = 0;
    std::uint32_t m_bits = 0;
};

// The string table and how it is emptied: through the list of filled slots when there is one,
// else by filling the whole table.
struct StringTable {
    std::uint16_t* codes;
    std::int32_t* used; // null: no list
    std::size_t usedCount = 0;

    void add(std::size_t slot, std::uint32_t code) {
        codes[slot] = static_cast<std::uint16_t>(code);
        if (used != nullptr)
            used[usedCount++] = static_cast<std::int32_t>(slot);
    }
    void reset() {
        if (used == nullptr) {
            std::fill_n(codes, kStringSlots, kNoCode);
            return;
        }
        for (std::size_t i = 0; i < usedCount; ++i)
            codes[used[i]] = kNoCode;
        usedCount = 0;
    }
};

std::size_t EncodeWith(StringTable& table, const std::uint8_t* source, std::uint8_t* destination,
                       std::size_t sourceLength, std::size_t room) {
    BitSink sink(destination, room);
    const auto fail = [&table]() -> std::size_t {
        table.reset();
        return 0;
    };
    std::uint32_t nextFree = kFirstString;
    std::uint32_t width = 9;
    if (!sink.put(kClear, width))
        return fail();
    if (sourceLength > 0) {
        std::uint32_t current = source[0];
        for (std::size_t i = 1; i < sourceLength; ++i) {
            const std::uint8_t byte = source[i];
            const std::size_t slot = (std::size_t{current} << 8) | byte;
            const std::uint16_t found = table.codes[slot];
            if (found != kNoCode) {
                current = found;
                continue;
            }
            if (!sink.put(current, width))
                return fail();
            if (nextFree == kEncoderTableFull) {
                if (!sink.put(kClear, width))
                    return fail();
                table.reset();
                nextFree = kFirstString;
            } else {
                table.add(slot, nextFree);
                ++nextFree;
            }
            width = EncoderWidth(nextFree);
            current = byte;
        }
        if (!sink.put(current, width))
            return fail();
        // The decoder enters one more string on reading that last code and may widen with it,
        // so End goes out at the width that entry gives.
        width = EncoderWidth(nextFree + 1);
    }
    if (!sink.put(kEnd, width) || !sink.flush())
        return fail();
    table.reset();
    return sink.written();
}

// Reads codes most significant bit first, one byte at a time, never past the stream's end.
class BitSource {
public:
    BitSource(const std::uint8_t* in, std::size_t length) : m_in(in), m_length(length) {}

    bool get(std::uint32_t width, std::uint32_t& code) {
        while (m_bits < width) {
            if (m_at >= m_length)
                return false;
            m_accumulator = (m_accumulator << 8) | m_in[m_at++];
            m_bits += 8;
        }
        m_bits -= width;
        code = static_cast<std::uint32_t>(m_accumulator >> m_bits) & ((1U << width) - 1);
        return true;
    }

private:
    const std::uint8_t* m_in;
    std::size_t m_length;
    std::size_t m_at = 0;
    std::uint64_t m_accumulator = 0;
    std::uint32_t m_bits = 0;
};

bool DecodeInto(const std::uint8_t* stream, std::uint8_t* destination, std::size_t streamLength,
                std::size_t destinationLength, std::size_t& at);

} // namespace

CLzwCoder::CLzwCoder() = default;
CLzwCoder::~CLzwCoder() = default;

bool CLzwCoder::AllocTables() {
    if (!m_strings)
        m_strings.reset(new (std::nothrow) std::uint16_t[kStringSlots]);
    if (!m_usedSlots)
        m_usedSlots.reset(new (std::nothrow) std::int32_t[kTableSize]);
    if (!m_strings || !m_usedSlots)
        return false;
    std::fill_n(m_strings.get(), kStringSlots, kNoCode);
    return true;
}

std::size_t CLzwCoder::Encode(const std::uint8_t* source, std::uint8_t* destination,
                              std::size_t sourceLength, std::size_t room) {
    if (m_strings && m_usedSlots) {
        StringTable table{m_strings.get(), m_usedSlots.get()};
        return EncodeWith(table, source, destination, sourceLength, room);
    }
    const std::unique_ptr<std::uint16_t[]> own(new (std::nothrow) std::uint16_t[kStringSlots]);
    if (!own)
        return 0;
    StringTable table{own.get(), nullptr};
    table.reset();
    return EncodeWith(table, source, destination, sourceLength, room < 3 ? 0 : room - 3);
}

bool LzwDecode(const std::uint8_t* stream, std::uint8_t* destination, std::size_t streamLength,
               std::size_t destinationLength, std::size_t* written) {
    std::size_t filled = 0;
    const bool ok = DecodeInto(stream, destination, streamLength, destinationLength, filled);
    if (written != nullptr)
        *written = filled;
    return ok;
}

namespace {

// A string of the table already stands in the destination where it was first decoded:
// decoding it again copies those bytes instead of walking its prefix chain.
void CopyString(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    if (count > 16) {
        std::memcpy(to, from, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        to[i] = from[i];
}

bool DecodeInto(const std::uint8_t* stream, std::uint8_t* destination, std::size_t streamLength,
                std::size_t destinationLength, std::size_t& at) {
    // For each string code since the last Clear: where its bytes start in the destination and
    // how many there are. Every source lies wholly before the place it is copied to.
    std::array<std::size_t, kTableSize> where{};
    std::array<std::uint16_t, kTableSize> length{};
    for (std::uint32_t i = 0; i < 256; ++i)
        length[i] = 1;
    BitSource codes(stream, streamLength);
    std::uint32_t nextFree = kFirstString;
    std::uint32_t width = 9;
    std::uint32_t previous = kTableSize; // none
    std::size_t previousAt = 0;          // where the previous code's string was written
    std::uint32_t code = 0;
    while (codes.get(width, code)) {
        if (code == kEnd)
            return true;
        // A Clear carries no data, so it may stand after a full destination (an empty source
        // codes as Clear, End).
        if (code == kClear) {
            nextFree = kFirstString;
            width = 9;
            previous = kTableSize;
            continue;
        }
        if (at == destinationLength)
            return false;
        if (code > nextFree)
            return false;
        if (previous == kTableSize) {
            if (code >= kClear)
                return false;
            previousAt = at;
            destination[at++] = static_cast<std::uint8_t>(code);
            previous = code;
            continue;
        }
        // The code not yet in the table is the previous string plus its own first byte.
        const bool pending = code == nextFree;
        const std::size_t count = pending ? std::size_t{length[previous]} + 1 : length[code];
        if (count > destinationLength - at)
            return false;
        if (nextFree == kTableSize)
            return false;
        if (pending) {
            CopyString(destination + at, destination + previousAt, count - 1);
            destination[at + count - 1] = destination[previousAt];
        } else if (code < kClear) {
            destination[at] = static_cast<std::uint8_t>(code);
        } else {
            CopyString(destination + at, destination + where[code], count);
        }

        // The new string: the previous one, followed at once by this one's first byte.
        where[nextFree] = previousAt;
        length[nextFree] = static_cast<std::uint16_t>(length[previous] + 1);
        ++nextFree;
        if (nextFree == 511 || nextFree == 1023 || nextFree == 2047)
            ++width;
        previousAt = at;
        at += count;
        previous = code;
    }
    return true;
}

} // namespace

} // namespace ostra
