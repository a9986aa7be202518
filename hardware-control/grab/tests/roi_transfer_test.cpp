// Region masks as run lists for the signal processor.
#include <hardware-control/grab/roi_transfer.h>

#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/testing/temp_folder.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

// Holds its own copy of the pairs, so a test can inspect each command after the sending call has
// returned.
struct SentCommand {
    bool second;
    std::int32_t repeat;
    std::array<RunPair, kRunPairsPerCommand> pairs;
};

class RecordingSender : public RunListSender {
public:
    bool SendRunList(bool second, std::int32_t repeat,
                     const std::array<RunPair, kRunPairsPerCommand>& pairs) override {
        // A negative failAfter accepts everything; otherwise that many commands are accepted and
        // later ones are refused without being recorded. With 0 the very first command fails.
        if (failAfter >= 0 && static_cast<std::int32_t>(sent.size()) >= failAfter)
            return false;
        sent.push_back({second, repeat, pairs});
        return true;
    }
    std::vector<SentCommand> sent;
    std::int32_t failAfter = -1;
};

// Builds a full command for comparison: the given pairs first, then {absent, 0} in every unused
// slot. The list must not be longer than kRunPairsPerCommand, because std::copy does not check the
// room in the array.
std::array<RunPair, kRunPairsPerCommand> padded(std::vector<RunPair> pairs, std::int32_t absent) {
    std::array<RunPair, kRunPairsPerCommand> out;
    out.fill({absent, 0});
    std::copy(pairs.begin(), pairs.end(), out.begin());
    return out;
}

// Sets width x height bits, with the leftmost column in the lowest bit of a byte. Column 10 lands
// in byte 1, bit 2. Rows start at multiples of the stride, so bits beyond the width stay 0.
std::vector<std::uint8_t> rectangleMask(std::int32_t width, std::int32_t height) {
    const std::size_t stride = CMeanOfRoisList::maskStride(width);
    std::vector<std::uint8_t> mask(stride * static_cast<std::size_t>(height), 0);
    for (std::int32_t r = 0; r < height; ++r)
        for (std::int32_t c = 0; c < width; ++c)
            mask[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(c / 8)] |=
                static_cast<std::uint8_t>(1u << (c % 8));
    return mask;
}

TEST(RoiTransferTest, RectangleBecomesOneGroupAndTheClosingCommandComesLast) {
    const auto mask = rectangleMask(100, 100);
    for (std::int32_t multiplier : {1, 2}) {
        RecordingSender sender;
        // The region starts at column 100 and is 100 wide in a line of 512, which leaves 512 - 200
        // = 312 columns for the closing pair. All 100 rows are equal and collapse into one command
        // with repeat 100. Multiplier 2 turns the pairs into {200, 200} and {624, 0}, and the
        // filler into -2.
        ASSERT_TRUE(sendMaskRuns(sender, false, mask.data(), CMeanOfRoisList::maskStride(100), 100,
                                 100, 100, 512, multiplier));
        ASSERT_EQ(sender.sent.size(), 2u);
        EXPECT_EQ(sender.sent[0].repeat, 100);
        EXPECT_EQ(
            sender.sent[0].pairs,
            padded({{100 * multiplier, 100 * multiplier}, {312 * multiplier, 0}}, -multiplier));
        EXPECT_EQ(sender.sent[1].repeat, 0);
        EXPECT_EQ(sender.sent[1].pairs, padded({}, -1)) << "the closing pairs are not multiplied";
    }
}

// Each pair is a gap and the run after it, counted from column 0 of the line. In the first case
// the mask starts at column 4: gap 4, run 3, gap 3, run 2 makes 12, and {4, 0} fills up to 16. In
// the second, 14 + 2 already reaches 16, so no closing pair follows.
TEST(RoiTransferTest, RowEncodingCoversTheWholeLine) {
    struct Case {
        const char* what;
        std::int32_t left, width;
        std::uint8_t bits[2];
        std::vector<RunPair> pairs;
    } cases[] = {
        {"runs and inner gaps", 4, 10, {0b1100'0111, 0b00}, {{4, 3}, {3, 2}, {4, 0}}},
        {"set bits to the last column: no closing pair", 6, 10, {0b0000'0000, 0b11}, {{14, 2}}},
        {"no set bits", 2, 8, {0, 0}, {{16, 0}}},
        {"a run at the left edge", 0, 16, {0b1, 0}, {{0, 1}, {15, 0}}},
    };
    for (const Case& c : cases) {
        CRoiRowRuns row;
        ASSERT_TRUE(row.Encode(1, c.left, c.width, 16, c.bits)) << c.what;
        EXPECT_EQ(row.Pairs(), c.pairs) << c.what;
    }
    CRoiRowRuns row;
    const std::uint8_t none[1] = {0};
    // A width of zero is refused. An index without a pair then reads as gap -1 and length 0, the
    // same values that fill unused slots of an unmultiplied command.
    EXPECT_FALSE(row.Encode(1, 0, 0, 16, none));
    EXPECT_EQ(row.Gap(5), -1);
    EXPECT_EQ(row.Length(5), 0);
}

TEST(RoiTransferTest, MergingSwallowsTheNarrowestInnerGapFirstOnTies) {
    // Runs of 1 separated by gaps 3, 1, 1, 2: pairs (0,1) (3,1) (1,1) (1,1) (2,1) (rest, 0).
    const std::uint8_t bits[2] = {0b0101'0001, 0b0000'1001};
    CRoiRowRuns row;
    ASSERT_TRUE(row.Encode(1, 0, 16, 16, bits));
    EXPECT_EQ(row.SmallestInnerGap(), 1);
    // Two gaps are 1 wide and the first one goes: (3,1) and (1,1) become (3,3), the swallowed
    // column counting as set. The sum of all pairs stays 16.
    ASSERT_TRUE(row.MergeSmallestInnerGap());
    EXPECT_EQ(row.Pairs(), (std::vector<RunPair>{{0, 1}, {3, 3}, {1, 1}, {2, 1}, {4, 0}}));
    CRoiRowRuns two;
    const std::uint8_t one[2] = {0b1, 0};
    ASSERT_TRUE(two.Encode(1, 0, 16, 16, one));
    // The gap before the first run and the closing rest are not inner gaps, so a single run leaves
    // nothing to merge; the search then reports the largest int and the merge returns false.
    EXPECT_EQ(two.SmallestInnerGap(), std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(two.MergeSmallestInnerGap());
}

TEST(RoiTransferTest, RowsWithSixtyRunsAreReducedToFiftyPairs) {
    // 60 single-column runs, gaps 1 except every tenth gap, which is 2 wide.
    std::vector<std::uint8_t> row(CMeanOfRoisList::maskStride(200), 0);
    // Five of the 59 inner gaps are 2 wide, so the last run sits at column 59 x 2 + 5 = 123 and 76
    // columns remain. That makes 60 + 1 = 61 pairs; 11 merges bring them to 50, and the 54 gaps of
    // width 1 suffice for that.
    std::int32_t column = 0;
    for (int run = 0; run < 60; ++run) {
        row[static_cast<std::size_t>(column / 8)] |= static_cast<std::uint8_t>(1u << (column % 8));
        column += run % 10 == 9 ? 3 : 2;
    }
    RecordingSender sender;
    ASSERT_TRUE(sendMaskRuns(sender, true, row.data(), row.size(), 0, 200, 1, 200, 1));
    std::size_t pairs = 0;
    std::int32_t covered = 0;
    // Sums over all commands, so the check does not depend on how the row is split among them. The
    // closing command and filler slots with a negative gap are left out, as they describe no
    // columns.
    for (const SentCommand& c : sender.sent) {
        EXPECT_TRUE(c.second);
        if (c.repeat == 0)
            continue;
        for (const RunPair& p : c.pairs)
            if (p.first >= 0) {
                ++pairs;
                covered += p.first + p.second;
            }
    }
    EXPECT_EQ(pairs, 50u) << "at most 50 pairs, the closing pair included";
    EXPECT_EQ(covered, 200) << "the pairs still cover the line";
    EXPECT_EQ(sender.sent.back().repeat, 0);
}

TEST(RoiTransferTest, StoreSendsOnlyAnActiveRoiWithRows) {
    // Declared before the store, so it is destroyed after it.
    test_support::ScopedRegistry registry;
    CGrabBuffers store;
    RecordingSender sender;
    EXPECT_FALSE(store.SendRoi(&sender, 1)) << "no ROI";
    // The rectangle reads left, top, right, bottom: 200 - 100 and 150 - 50 give the 100 x 100
    // mask. Setting it is not enough to send it; UseRoi must switch it on as well.
    ASSERT_TRUE(store.SetRoi({100, 50, 200, 150}, rectangleMask(100, 100), false));
    EXPECT_FALSE(store.SendRoi(&sender, 1)) << "not in use";
    store.UseRoi(true);
    EXPECT_FALSE(store.SendRoi(nullptr, 1));
    store.SetScanGeometry(512, 512, 1, 1);
    ASSERT_TRUE(store.SendRoi(&sender, 2));
    ASSERT_EQ(sender.sent.size(), 2u);
    EXPECT_FALSE(sender.sent[0].second);
    // Left edge 100 and run 100, each times the multiplier 2.
    EXPECT_EQ(sender.sent[0].pairs[0], (RunPair{200, 200}));
    EXPECT_FALSE(store.SendBleachRoi(&sender, 1));
    EXPECT_TRUE(store.SetRoi({0, 0, 0, 0}, {}, false)) << "an empty rectangle clears the ROI";
    // UseRoi(true) is still in force here, yet nothing can be sent once the rectangle has been
    // cleared.
    EXPECT_FALSE(store.SendRoi(&sender, 1));

    RecordingSender failing;
    // Refuses the first command, so the false below comes from the sender and not from a missing
    // or inactive region.
    failing.failAfter = 0;
    ASSERT_TRUE(store.SetBleachRoi({0, 0, 8, 2}, rectangleMask(8, 2)));
    store.UseBleachRoi(true);
    EXPECT_FALSE(store.SendBleachRoi(&failing, 1));
}

} // namespace
} // namespace mavik
