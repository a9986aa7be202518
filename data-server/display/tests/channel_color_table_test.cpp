// The channel colours and names: defaults, unique calculated names, and the channel-colour block.
#include <data-server/display/channel_color_table.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/block_cursor.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

// Drives a CChannelColorTable through its setters and checks what it returns, writes as a block
// and accepts back. Each test holds its table in a Colors, which releases it when the test ends
// and forwards calls with the arrow; nameOf reads a name and records a failure if there is none.
// The block tests work on the output of Serialize: one walks it field by field and loads it into a
// second table, the other damages it before loading.
struct Colors {
    ~Colors() { t->Release(); }
    CChannelColorTable* operator->() const { return t; }
    CChannelColorTable* t = new CChannelColorTable;
};

std::string nameOf(const Colors& table, std::int32_t channel) {
    CSafeString name;
    EXPECT_TRUE(table->GetChannelName(name, channel));
    return std::string(name.View());
}

TEST(ChannelColorTable, DefaultColoursAndNames) {
    Colors table;
    EXPECT_EQ(table->GetChannelColor(0), 0x0000FFu);
    EXPECT_EQ(table->GetChannelColor(3), 0xFFFFFFu);
    // Reading a colour outside the range gives 0, while the name getter and the colour setter
    // below return false.
    EXPECT_EQ(table->GetChannelColor(4097), 0u);
    EXPECT_EQ(table->GetChannelColor(-1), 0u);
    // Default names count from one, so channel 1 is "Ch2".
    EXPECT_EQ(nameOf(table, 1), "Ch2");
    CSafeString name;
    EXPECT_FALSE(table->GetChannelName(name, 4097));
    EXPECT_FALSE(table->SetChannelColor(4097, 1));

    ASSERT_TRUE(table->SetChannelColor(5, 0x123456));
    // Setting channel 5 grows the table to six colours; the ones skipped over must get their
    // defaults, not zero.
    ASSERT_EQ(table->GetColorCount(), 6);
    const std::uint32_t expected[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0xFFFFFF, 0x123456};
    for (std::int32_t c = 0; c < 6; ++c)
        EXPECT_EQ(table->GetChannelColor(c), expected[c]) << c;
}

TEST(ChannelColorTable, UniqueNameFollowsTheLargestNumberOfThePrefix) {
    Colors table;
    table->SetChannelName(0, "Calc1");
    table->SetChannelName(1, "Calculated");
    table->SetChannelName(2, "Calc3");
    table->SetChannelColor(3, 0);
    // "Calculated" shares the prefix but has no number after it, so 3 is the largest and 4 comes
    // next; the unused 2 is not filled in.
    ASSERT_TRUE(table->MakeUniqueName(3, 258));
    EXPECT_EQ(nameOf(table, 3), "Calc4");

    Colors fresh;
    ASSERT_TRUE(fresh->MakeUniqueName(0, 258));
    EXPECT_EQ(nameOf(fresh, 0), "Calc1");
}

TEST(ChannelColorTable, BlockWritesUnsetNamesAsTheirDefaults) {
    Colors table;
    table->SetChannelColor(1, 0x00AA00);
    table->SetChannelName(0, nullptr);
    table->SetMono(true);
    const auto block = table->Serialize();
    // Header, two colours, one length word and the four bytes of "Ch1" with its zero: 56 bytes.
    ASSERT_EQ(block.size(), 40u + 8 + 4 + 4);
    internal::BlockReader in(block);
    std::int32_t header[10] = {};
    for (std::int32_t& word : header)
        in.read(word);
    EXPECT_EQ(header[0], 56);
    EXPECT_EQ(header[1], 2);
    EXPECT_EQ(header[2], 1);
    EXPECT_EQ(header[3], 40);
    // The names follow the colours: 40 + 2 x 4 = 48.
    EXPECT_EQ(header[4], 48);
    EXPECT_EQ(header[5], 1);
    std::uint32_t color = 0;
    in.read(color);
    EXPECT_EQ(color, 0x0000FFu);
    in.read(color);
    EXPECT_EQ(color, 0x00AA00u);
    std::int32_t length = 0;
    in.read(length);
    EXPECT_EQ(length, 4);
    std::span<const std::byte> text;
    ASSERT_TRUE(in.take(4, text));
    // The string is built with an explicit length so that the terminating zero is compared too.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.data()), 4),
              std::string("Ch1") + '\0');

    Colors loaded;
    ASSERT_TRUE(loaded->Load(block));
    EXPECT_EQ(loaded->GetChannelColor(1), 0x00AA00u);
    EXPECT_TRUE(loaded->IsMono());
    EXPECT_EQ(loaded->Serialize(), block);
}

TEST(ChannelColorTable, DamagedBlocksFailAndClear) {
    Colors source;
    source->SetChannelName(0, "Red");
    const auto good = source->Serialize(); // 40 + 4 + 4 bytes: "Red" and its zero
    struct Case {
        const char* what;
        std::size_t at;
        std::int32_t value;
        std::size_t cut;
    };
    // Except in the first case, "at" is the byte offset of the word that "value" overwrites. The
    // count 0x40000001 times 4 bytes is 4 in 32 bits, so a check on the wrapped product would let
    // it pass.
    const Case cases[] = {
        {"name without its zero", 44, 4, 1}, // the zero byte cut off, length and total kept
        {"length beyond the block", 40, 40, 0},
        {"negative length", 40, -1, 0},
        {"colour count wrapping in 32 bits", 4, 0x40000001, 0},
        {"total beyond the block", 0, 49, 0},
        {"names offset beyond the block", 16, 1000, 0},
    };
    for (const Case& c : cases) {
        auto block = good;
        if (c.cut > 0) {
            block.resize(block.size() - c.cut);
            // The total becomes 47 and the name length 3, so the block agrees with itself and only
            // the missing zero is left to reject.
            mavik::wire::storeLittleEndian<std::int32_t>(block.data(),
                                                         static_cast<std::int32_t>(block.size()));
            mavik::wire::storeLittleEndian<std::int32_t>(block.data() + 40, 3);
        } else {
            mavik::wire::storeLittleEndian<std::int32_t>(block.data() + c.at, c.value);
        }
        Colors table;
        // The table is filled first, so that the zero counts below show that a failed load clears
        // it.
        table->SetChannelColor(6, 0x010203);
        table->SetChannelName(6, "kept?");
        table->SetMono(true);
        EXPECT_FALSE(table->Load(block)) << c.what;
        EXPECT_EQ(table->GetColorCount(), 0) << c.what;
        EXPECT_EQ(table->GetNameCount(), 0) << c.what;
        EXPECT_FALSE(table->IsMono()) << c.what;
    }
}

} // namespace
} // namespace ostra
