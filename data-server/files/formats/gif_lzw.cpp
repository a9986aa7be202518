// GIF LZW: encoder with child links per code, decoder with a prefix table.
#include <data-server/files/formats/gif_lzw.h>

#include <algorithm>
#include <array>
#include <vector>

namespace ostra {

namespace {

// Turns pixel bytes into GIF LZW codes and back. The encoder holds the longest known string in
// m_current; when Find misses the extension by the next pixel, Add emits that string, gives the
// extended one a new code and restarts from the pixel. Construction writes the leading clear code,
// so Add and then Finish must follow on the same object. The decoder rebuilds the same table from
// the codes alone, one entry behind. With code size 2 the pixels 1, 1, 1 become the codes 4
// (clear), 1, 6, 5 (end).
constexpr int kLinksPerCode = 12;

int BitLength(int value) {
    int n = 0;
    while (value > 0) {
        ++n;
        value >>= 1;
    }
    return n;
}

} // namespace

// Indexed by code. Prefix and suffix are valid from m_clear + 2 up to m_free, links only up to
// linkCount, so what an earlier table left behind is not read.
struct GifLzwEncoder::Tables {
    std::array<std::int16_t, kGifMaxCodes> prefix{};
    std::array<std::uint8_t, kGifMaxCodes> suffix{};
    std::array<std::array<std::int16_t, kLinksPerCode>, kGifMaxCodes> links{};
    std::array<std::uint8_t, kGifMaxCodes> linkCount{};
};

GifLzwEncoder::GifLzwEncoder(int codeSize, std::string& out)
    : m_codeSize(codeSize), m_clear(1 << codeSize), m_out(out),
      m_tables(std::make_unique<Tables>()) {
    m_width = m_codeSize + 1;
    Emit(m_clear);
    Clear();
}

// Tables is complete only in this file, and the unique_ptr needs that to delete it.
GifLzwEncoder::~GifLzwEncoder() = default;

void GifLzwEncoder::Clear() {
    m_free = m_clear + 2;
    m_width = m_codeSize + 1;
    m_tables->linkCount.fill(0);
}

int GifLzwEncoder::Find(int prefix, std::uint8_t suffix) const {
    const Tables& t = *m_tables;
    const int links = t.linkCount[prefix];
    for (int i = 0; i < links; ++i) {
        const int code = t.links[prefix][i];
        if (t.suffix[code] == suffix)
            return code;
    }
    // A list that is not full names every extension of the prefix, so a miss is final.
    if (links < kLinksPerCode)
        return -1;
    // Codes with more extensions than links: search what was assigned since the last clear.
    for (int code = m_clear + 2; code < m_free; ++code)
        if (t.prefix[code] == prefix && t.suffix[code] == suffix)
            return code;
    return -1;
}

void GifLzwEncoder::AddEntry(int prefix, std::uint8_t suffix) {
    Tables& t = *m_tables;
    t.prefix[m_free] = static_cast<std::int16_t>(prefix);
    t.suffix[m_free] = suffix;
    if (t.linkCount[prefix] < kLinksPerCode)
        t.links[prefix][t.linkCount[prefix]++] = static_cast<std::int16_t>(m_free);
    // The encoder assigns each entry one code earlier than the decoder. It widens on assigning
    // code 2^n, the decoder when its next free code becomes 2^n, which is the same place in the
    // stream: assigning code 8 makes both go from 3 to 4 bits.
    m_width = std::max(3, BitLength(m_free));
    ++m_free;
}

void GifLzwEncoder::Add(std::span<const std::uint8_t> pixels) {
    for (const std::uint8_t pixel : pixels) {
        if (m_current < 0) {
            m_current = pixel;
            continue;
        }
        const int extended = Find(m_current, pixel);
        if (extended >= 0) {
            m_current = extended;
            continue;
        }
        Emit(m_current);
        if (m_free < kGifMaxCodes) {
            AddEntry(m_current, pixel);
        } else {
            // Code 4095 is taken, so the table starts over. The clear code must go out before
            // Clear resets the width, since the decoder still reads 12 bits here.
            Emit(m_clear);
            Clear();
        }
        m_current = pixel;
    }
}

void GifLzwEncoder::Finish() {
    if (m_current >= 0)
        Emit(m_current);
    Emit(m_clear + 1);
    if (m_bitCount > 0) {
        m_block.push_back(static_cast<char>(m_bitBuffer & 0xFF));
        m_bitBuffer = 0;
        m_bitCount = 0;
    }
    // An empty block is not written here, as its zero length would end the data. Emit flushes at
    // 255 bytes, so at most 254 were waiting and the padded last byte still fits.
    if (!m_block.empty()) {
        m_out.push_back(static_cast<char>(m_block.size()));
        m_out += m_block;
        m_block.clear();
    }
    m_out.push_back('\0');
}

void GifLzwEncoder::Emit(int code) {
    // At most 7 bits are waiting, so a 12-bit code fits. The 3-bit codes 4, 1, 6 build up 0x18C:
    // byte 0x8C goes out and one bit stays.
    m_bitBuffer |= static_cast<std::uint32_t>(code) << m_bitCount;
    m_bitCount += m_width;
    while (m_bitCount >= 8) {
        m_block.push_back(static_cast<char>(m_bitBuffer & 0xFF));
        m_bitBuffer >>= 8;
        m_bitCount -= 8;
        if (m_block.size() == 255) {
            m_out.push_back(static_cast<char>(255));
            m_out += m_block;
            m_block.clear();
        }
    }
}

int DecodeGifLzw(InputFile& in, std::span<std::uint8_t> pixels, const CodecProgress& job) {
    std::uint8_t codeSize = 0;
    // 11 is the largest size whose starting width, one bit more, stays within 12 bits.
    if (!in.Read(&codeSize, 1) || codeSize < 1 || codeSize > 11)
        return kCodecFailed;
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    std::vector<std::int16_t> prefix(kGifMaxCodes, -1);
    std::vector<std::uint8_t> suffix(kGifMaxCodes, 0);
    std::vector<std::uint8_t> first(kGifMaxCodes, 0); // first byte of each code's string
    std::vector<std::uint8_t> stack(kGifMaxCodes + 1);
    for (int i = 0; i < clear; ++i)
        suffix[i] = first[i] = static_cast<std::uint8_t>(i);

    int width = codeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t produced = 0;
    bool ended = false;
    std::uint8_t block[255];

    auto put = [&](std::uint8_t value) {
        if (produced < pixels.size())
            pixels[produced] = value;
        ++produced;
    };

    for (;;) {
        std::uint8_t length = 0;
        if (!ReadGifSubBlock(in, block, length))
            return kCodecFailed;
        if (length == 0)
            return kCodecDone;
        const std::size_t before = produced;
        for (int i = 0; i < length && !ended; ++i) {
            bits |= std::uint32_t{block[i]} << bitCount;
            bitCount += 8;
            while (bitCount >= width && !ended) {
                const int code = static_cast<int>(bits & ((1u << width) - 1));
                bits >>= width;
                bitCount -= width;
                if (code == clear) {
                    width = codeSize + 1;
                    next = clear + 2;
                    previous = -1;
                    continue;
                }
                if (code == end) {
                    ended = true;
                    break;
                }
                // After a clear there is no string to extend, so the first code must be a plain
                // pixel value and adds no entry.
                if (previous < 0) {
                    if (code >= clear)
                        return kCodecFailed;
                    put(static_cast<std::uint8_t>(code));
                    previous = code;
                    continue;
                }
                if (code > next || (code == next && next >= kGifMaxCodes))
                    return kCodecFailed;
                // The string of `code` (or of `previous` plus its first byte), last byte first.
                int depth = 0;
                // A code equal to next is the string being defined right now: previous followed by
                // its own first byte. With previous 1 and next 6, code 6 puts 1, 1.
                int walk = code == next ? previous : code;
                const std::uint8_t head = first[walk];
                if (code == next)
                    stack[depth++] = first[previous];
                // A prefix is always a smaller code than its entry, so the walk ends at a pixel
                // value and cannot outgrow the stack.
                while (walk >= clear) {
                    stack[depth++] = suffix[walk];
                    walk = prefix[walk];
                }
                stack[depth++] = static_cast<std::uint8_t>(walk);
                while (depth > 0)
                    put(stack[--depth]);
                // A full table is kept, and decoding goes on with 12-bit codes until a clear code.
                if (next < kGifMaxCodes) {
                    prefix[next] = static_cast<std::int16_t>(previous);
                    suffix[next] = code == next ? first[previous] : head;
                    first[next] = first[previous];
                    ++next;
                    if (next == (1 << width) && width < 12)
                        ++width;
                }
                previous = code;
            }
        }
        job.StepBy(static_cast<std::uint32_t>(std::min(produced, pixels.size()) -
                                              std::min(before, pixels.size())));
        if (job.StopRequested())
            return kCodecStopped;
        if (ended)
            break;
    }
    // What follows the end code up to the empty block is not looked at.
    return SkipGifSubBlocks(in) ? kCodecDone : kCodecFailed;
}

// A length byte cannot exceed 255, so any block fits the array. For the empty block the second
// read asks for no bytes and succeeds.
bool ReadGifSubBlock(InputFile& in, std::uint8_t (&block)[255], std::uint8_t& length) {
    return in.Read(&length, 1) && in.Read(block, length);
}

bool SkipGifSubBlocks(InputFile& in) {
    std::uint8_t block[255];
    std::uint8_t length = 0;
    while (ReadGifSubBlock(in, block, length))
        if (length == 0)
            return true;
    return false;
}

} // namespace ostra
