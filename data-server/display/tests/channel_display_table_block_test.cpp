// The lookup-table block: a hand-built two-channel block loads and writes back byte for byte;
// damaged blocks, including counts whose products wrap in 32 bits, fail and leave a reset table.
#include <data-server/display/block_cursor.h>
#include <data-server/display/channel_display_table.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ostra {
namespace {

using internal::BlockWriter;

// Header of the block: channel count, section count and curve mode as given; "more" 1 and the
// editor values 1 ... 10.
void putHeader(BlockWriter& out, std::int32_t sections, std::int32_t channels, std::int32_t mode) {
    // Place for the total size, which finish fills in once it is known.
    out.put<std::int32_t>(0);
    out.put<std::int32_t>(sections);
    out.put<std::int32_t>(channels);
    out.put<std::int32_t>(mode);
    out.put<std::int32_t>(1);
    for (std::int32_t i = 1; i <= 10; ++i)
        out.put<std::int32_t>(i);
}

// Call this last: the zero word ends the sections, and the total patched into the first word
// counts that terminator as well.
std::vector<std::byte> finish(BlockWriter& out) {
    out.put<std::int32_t>(0);
    out.patch<std::int32_t>(0, static_cast<std::int32_t>(out.size()));
    return out.take();
}

// Two channels: gamma, ramps, polyline knots and direct tables, polyline mode.
std::vector<std::byte> goldenBlock(std::function<void(BlockWriter&)> extra = {},
                                   std::int32_t gammaSize = 24) {
    BlockWriter out;
    // The section count has to match the sections written below, so an extra one raises it from 4
    // to 5.
    putHeader(out, extra ? 5 : 4, 2, CurveMode::kPolyline);
    out.put<std::int32_t>(1);
    // A section's size includes its own tag and size words: 8 + 2 gammas x 8 = 24. Another value
    // makes the size disagree with the content.
    out.put<std::int32_t>(gammaSize);
    out.put<double>(1.5);
    out.put<double>(0.8);
    if (extra)
        extra(out);
    out.put<std::int32_t>(4);
    // Four 4-byte values per channel, plus tag and size: 40 bytes.
    out.put<std::int32_t>(16 * 2 + 8);
    for (const std::int32_t v : {10, 20, 200, 250, 0, 0, 255, 255})
        out.put<std::int32_t>(v);
    out.put<std::int32_t>(5);
    // Five knots of two 4-byte values for two channels, plus tag, size and knot count: 80 + 12 =
    // 92 bytes.
    out.put<std::int32_t>(8 * 5 * 2 + 12);
    out.put<std::int32_t>(5);
    for (const std::int32_t v : {0, 0,  60, 30, 127, 127, 191, 191, 255, 255, //
                                 0, 10, 63, 63, 127, 127, 191, 191, 255, 240})
        out.put<std::int32_t>(v);
    out.put<std::int32_t>(6);
    // Each channel has 4096 entries of two bytes, 8192 in all.
    out.put<std::int32_t>(8192 * 2 + 8);
    for (std::int32_t j = 0; j < 4096; ++j)
        out.put<std::uint16_t>(static_cast<std::uint16_t>(j));
    // The second channel runs backwards, so mixing up the two channels would show in the
    // comparison.
    for (std::int32_t j = 0; j < 4096; ++j)
        out.put<std::uint16_t>(static_cast<std::uint16_t>(4095 - j));
    return finish(out);
}

// Owns one reference to a table and gives it up at the end of the test.
struct BlockTable {
    ~BlockTable() { t->Release(); }
    CChannelDisplayTable* operator->() const { return t; }
    CChannelDisplayTable* t = new CChannelDisplayTable;
};

TEST(ChannelDisplayTableBlock, GoldenBlockLoadsAndWritesBackIdentically) {
    const auto golden = goldenBlock();
    BlockTable table;
    ASSERT_TRUE(table->Load(golden));
    EXPECT_EQ(table->GetChannelCount(), 2);
    EXPECT_EQ(table->GetCurveMode(), 3);
    EXPECT_EQ(table->GetMoreFlag(), 1);
    EXPECT_EQ(table->GetEditorValue(9), 10);
    EXPECT_EQ(table->GetGamma(1), 0.8);
    std::int32_t knot[2] = {};
    ASSERT_TRUE(table->GetKnot(1, 4, knot));
    EXPECT_EQ(knot[1], 240);
    // Equal bytes need the ramps and direct tables to be kept as well, though the polyline is the
    // mode in force.
    EXPECT_EQ(table->Serialize(), golden);
}

TEST(ChannelDisplayTableBlock, UnknownSectionIsSkipped) {
    // The extra section sits between gamma and ramps, so the later sections load only if the
    // reader steps over exactly 16 bytes.
    const auto block = goldenBlock([](BlockWriter& out) {
        out.put<std::int32_t>(7);
        out.put<std::int32_t>(16);
        out.put<double>(99.0);
    });
    BlockTable table;
    ASSERT_TRUE(table->Load(block));
    // The unknown section is not kept: what is written equals the block without it, with the count
    // back at 4.
    EXPECT_EQ(table->Serialize(), goldenBlock());
}

TEST(ChannelDisplayTableBlock, EmptyTableWritesHeaderAndTerminator) {
    BlockTable table;
    // Fifteen header words make 60 bytes, and the terminator adds 4.
    EXPECT_EQ(table->Serialize().size(), 64u);
}

// Each case damages the block; the load must fail and leave a reset table in mode 0.
TEST(ChannelDisplayTableBlock, DamagedBlocksFailAndReset) {
    // Gives a header that announces sections, for a case to follow with a faulty body.
    auto header = [](std::int32_t sections, std::int32_t channels) {
        BlockWriter out;
        putHeader(out, sections, channels, CurveMode::kRamp);
        return out;
    };
    struct Case {
        const char* what;
        std::vector<std::byte> block;
    };
    std::vector<Case> cases;
    cases.push_back({"section size off by one", goldenBlock({}, 25)});
    {
        auto block = goldenBlock();
        // The total in the first word still names the full length, ten bytes more than are left.
        block.resize(block.size() - 10);
        cases.push_back({"total size beyond the block", block});
    }
    {
        auto out = header(1, -1);
        cases.push_back({"negative channel count", finish(out)});
    }
    {
        auto out = header(1, 2);
        // Zero is the terminator's value, here standing where the header promised a section.
        out.put<std::int32_t>(0);
        out.put<std::int32_t>(8);
        cases.push_back({"tag 0", finish(out)});
    }
    {
        // 8192 n + 8 wraps to 8 in 32 bits.
        auto out = header(1, 524288);
        out.put<std::int32_t>(6);
        out.put<std::int32_t>(8);
        cases.push_back({"direct tables of 2^19 channels", finish(out)});
    }
    {
        // 8 k n + 12 wraps to 12 in 32 bits.
        auto out = header(1, 2097152);
        out.put<std::int32_t>(5);
        out.put<std::int32_t>(12);
        out.put<std::int32_t>(256);
        cases.push_back({"knots of 2^21 channels", finish(out)});
    }
    {
        auto out = header(1, 1);
        out.put<std::int32_t>(5);
        // The size agrees with the count taken at face value: 8 x -1 x 1 + 12 = 4. The count
        // itself has to be refused.
        out.put<std::int32_t>(4);
        out.put<std::int32_t>(-1);
        cases.push_back({"negative knot count", finish(out)});
    }
    {
        auto out = header(1, 1);
        out.put<std::int32_t>(9);
        // Skipping by this size would move the reader back by 64 bytes instead of forward.
        out.put<std::int32_t>(-64);
        cases.push_back({"unknown section walking backwards", finish(out)});
    }
    {
        // Three sections are announced, but after one valid gamma section comes the terminator.
        auto out = header(3, 1);
        out.put<std::int32_t>(1);
        out.put<std::int32_t>(16);
        out.put<double>(2.0);
        cases.push_back({"more sections than the block holds", finish(out)});
    }
    for (const Case& c : cases) {
        BlockTable table;
        // Two channels, gamma mode and gamma 3 all differ from the reset state, so the checks
        // below tell a reset from a table left alone.
        ASSERT_TRUE(table->SetChannelCount(2));
        table->SetCurveMode(CurveMode::kGamma);
        ASSERT_TRUE(table->SetGamma(-1, 3.0));
        EXPECT_FALSE(table->Load(c.block)) << c.what;
        // A reset table has three channels, not the two set above.
        EXPECT_EQ(table->GetChannelCount(), 3) << c.what;
        EXPECT_EQ(table->GetCurveMode(), 0) << c.what;
        EXPECT_EQ(table->GetGamma(0), 1.0) << c.what;
        EXPECT_EQ(table->GetMoreFlag(), 0) << c.what;
    }
}

} // namespace
} // namespace ostra
