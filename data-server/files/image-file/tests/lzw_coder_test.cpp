// The LZW coder: stream bytes, table reset, room limits and the decoder's refusals.
#include <data-server/files/image-file/lzw_coder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes RandomBytes(std::size_t n, std::uint32_t seed, int alphabet = 256) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(pick(gen));
    return out;
}

Bytes Encode(const Bytes& source, bool ownTables, std::size_t room) {
    CLzwCoder coder;
    if (ownTables) {
        EXPECT_TRUE(coder.AllocTables());
    }
    Bytes out(room);
    out.resize(coder.Encode(source.data(), out.data(), source.size(), room));
    return out;
}

// Codes packed most significant bit first, each with the width given, for hand-made streams.
Bytes Pack(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& codes) {
    Bytes out;
    std::uint64_t acc = 0;
    std::uint32_t bits = 0;
    for (const auto& [code, width] : codes) {
        acc = (acc << width) | code;
        bits += width;
        while (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    if (bits > 0)
        out.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
    return out;
}

TEST(LzwCoder, SevenByteExampleGivesTheHandWorkedCodes) {
    const Bytes source{0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x41};
    // Clear, 'A', 'B', 258 ("AB"), 260 ("ABA"), End: six 9-bit codes.
    const Bytes expected = Pack({{256, 9}, {0x41, 9}, {0x42, 9}, {258, 9}, {260, 9}, {257, 9}});
    ASSERT_EQ(expected, (Bytes{0x80, 0x10, 0x48, 0x50, 0x28, 0x24, 0x04}));
    for (const bool ownTables : {true, false}) {
        const Bytes stream = Encode(source, ownTables, 64);
        EXPECT_EQ(stream, expected) << ownTables;
        Bytes back(source.size());
        EXPECT_TRUE(LzwDecode(stream.data(), back.data(), stream.size(), back.size()));
        EXPECT_EQ(back, source);
    }
}

TEST(LzwCoder, EmptySourceIsClearAndEndInThreeBytes) {
    EXPECT_EQ(Encode({}, true, 3), (Bytes{0x80, 0x40, 0x40}));
    // The self-allocating form keeps three bytes of its room free.
    EXPECT_TRUE(Encode({}, false, 5).empty());
    EXPECT_EQ(Encode({}, false, 6), (Bytes{0x80, 0x40, 0x40}));
}

TEST(LzwCoder, EveryLengthAroundTheWidthChangesRoundTrips) {
    // Random bytes add one table entry per code or so, so these lengths put the end of the
    // stream on and around each width change; End must go out at the width the decoder reads.
    const Bytes noise = RandomBytes(2400, 7);
    for (const bool ownTables : {true, false}) {
        CLzwCoder coder;
        if (ownTables) {
            ASSERT_TRUE(coder.AllocTables());
        }
        Bytes stream(4000);
        for (std::size_t n = 0; n <= noise.size(); ++n) {
            const std::size_t size = coder.Encode(noise.data(), stream.data(), n, stream.size());
            ASSERT_GT(size, 0U) << n;
            Bytes back(n, 0xEE);
            ASSERT_TRUE(LzwDecode(stream.data(), back.data(), size, n)) << n;
            ASSERT_TRUE(std::equal(back.begin(), back.end(), noise.begin())) << n;
        }
    }
}

TEST(LzwCoder, TableResetsWithClearAtCode4094AndGoesOnWithNineBits) {
    const Bytes source = RandomBytes(20000, 3, 16);
    const Bytes stream = Encode(source, true, 40000);
    ASSERT_FALSE(stream.empty());
    // Walk the codes the way a reader sees them: one entry per code after the first since a
    // Clear, widening at 511, 1023 and 2047.
    std::uint64_t acc = 0;
    std::uint32_t bits = 0;
    std::size_t at = 0;
    const auto next = [&](std::uint32_t width) {
        while (bits < width) {
            acc = (acc << 8) | stream.at(at++);
            bits += 8;
        }
        bits -= width;
        return static_cast<std::uint32_t>(acc >> bits) & ((1U << width) - 1);
    };
    ASSERT_EQ(next(9), 256U);
    std::uint32_t width = 9;
    std::uint32_t nextFree = 258;
    bool afterClear = true;
    int clears = 0;
    for (;;) {
        const std::uint32_t code = next(width);
        if (code == 257)
            break;
        if (code == 256) {
            EXPECT_EQ(nextFree, 4094U);
            EXPECT_EQ(width, 12U);
            ++clears;
            nextFree = 258;
            width = 9;
            afterClear = true;
            continue;
        }
        ASSERT_LE(nextFree, 4094U);
        if (!afterClear) {
            ++nextFree;
            if (nextFree == 511 || nextFree == 1023 || nextFree == 2047)
                ++width;
        }
        afterClear = false;
    }
    EXPECT_GE(clears, 1);
    Bytes back(source.size());
    EXPECT_TRUE(LzwDecode(stream.data(), back.data(), stream.size(), back.size()));
    EXPECT_EQ(back, source);
}

TEST(LzwCoder, StreamThatDoesNotFitGivesZero) {
    const Bytes noise = RandomBytes(100000, 11);
    EXPECT_TRUE(Encode(noise, true, 100000).empty());
    EXPECT_TRUE(Encode(noise, false, 100000).empty());
    // The coder's tables are clean again after the failed call.
    CLzwCoder coder;
    ASSERT_TRUE(coder.AllocTables());
    Bytes room(100000);
    EXPECT_EQ(coder.Encode(noise.data(), room.data(), noise.size(), room.size()), 0U);
    const Bytes seven{0x41, 0x42, 0x41, 0x42, 0x41, 0x42, 0x41};
    const std::size_t size = coder.Encode(seven.data(), room.data(), seven.size(), room.size());
    EXPECT_EQ(Bytes(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(size)),
              (Bytes{0x80, 0x10, 0x48, 0x50, 0x28, 0x24, 0x04}));
}

TEST(LzwCoder, DecoderRefusesMalformedStreams) {
    // 260 ("ABA") stands for a string of three bytes.
    const Bytes abab = Pack({{256, 9}, {0x41, 9}, {0x42, 9}, {258, 9}, {260, 9}, {257, 9}});
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t destination;
        bool ok;
    };
    const std::vector<Case> cases{
        {"code above the next free code", Pack({{256, 9}, {0x41, 9}, {300, 9}}), 16, false},
        {"string code first after Clear", Pack({{256, 9}, {258, 9}}), 16, false},
        {"no Clear at the start", Pack({{0x41, 9}, {257, 9}}), 1, true},
        {"destination full, End follows", abab, 7, true},
        {"destination full, stream ends", Pack({{256, 9}, {0x41, 9}}), 1, true},
        {"destination full, another code follows", Pack({{256, 9}, {0x41, 9}, {0x42, 9}}), 1,
         false},
        {"string passes the destination's end", abab, 5, false},
        {"stream shorter than the destination", Pack({{256, 9}, {0x41, 9}, {0x42, 9}}), 8, true},
    };
    for (const auto& c : cases) {
        Bytes out(c.destination, 0xEE);
        EXPECT_EQ(LzwDecode(c.stream.data(), out.data(), c.stream.size(), out.size()), c.ok)
            << c.what;
    }
    // What the stream does not reach stays as it was, and the caller learns how far it got.
    Bytes out(8, 0xEE);
    const Bytes short_ = Pack({{256, 9}, {0x41, 9}, {0x42, 9}});
    std::size_t written = 99;
    ASSERT_TRUE(LzwDecode(short_.data(), out.data(), short_.size(), out.size(), &written));
    EXPECT_EQ(out, (Bytes{0x41, 0x42, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(written, 2U);
}

TEST(LzwCoder, DecoderRefusesATableBeyond4096Entries) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> codes{{256, 9}, {0x41, 9}};
    std::uint32_t nextFree = 258;
    std::uint32_t width = 9;
    // Each repeated 'A' adds an entry; no Clear comes.
    for (int i = 0; i < 4000; ++i) {
        codes.emplace_back(0x41, width);
        ++nextFree;
        if (nextFree == 511 || nextFree == 1023 || nextFree == 2047)
            ++width;
    }
    const Bytes stream = Pack(codes);
    Bytes out(8000);
    EXPECT_FALSE(LzwDecode(stream.data(), out.data(), stream.size(), out.size()));
}

} // namespace
} // namespace ostra
