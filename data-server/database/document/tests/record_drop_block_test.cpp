// The dragged-records block: what is written reads back, and blocks that do not hold exactly the
// path and the identifiers they count are refused with the reason.
#include <data-server/database/document/record_drop_block.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace fuzz {
// Defined in the fuzz source and declared by hand here, so that the replay test below runs the
// same checks as the fuzzer. The signature has to stay in step with that definition.
int RecordDropBlockOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

// A negative identifier and the largest 32-bit one show that the block carries signed values at
// full width.
TEST(RecordDropBlock, WhatIsWrittenReadsBack) {
    const std::int32_t ids[] = {7, -3, 2147483647};
    DroppedRecords read;
    std::string why;
    ASSERT_TRUE(ReadRecordDropBlock(MakeRecordDropBlock("/data/Zellen.mdb", ids), read, why))
        << why;
    EXPECT_EQ(read.sourcePath, "/data/Zellen.mdb");
    EXPECT_EQ(read.ids, std::vector<std::int32_t>(std::begin(ids), std::end(ids)));
}

TEST(RecordDropBlock, BlocksThatHoldOtherThanTheyCountAreRefused) {
    const std::int32_t one[] = {7};
    std::vector<std::uint8_t> trailing = MakeRecordDropBlock("a.mdb", one);
    trailing.push_back(0);
    std::vector<std::uint8_t> extraRecord = MakeRecordDropBlock("a.mdb", one);
    {
        // The tail is a well-formed archive string rather than stray bytes, so the block is
        // refused because it holds more than its count.
        CPropertyArchive archive;
        archive.SetStoring();
        CSafeString more("more");
        (void)archive.ExchangeStringBinary(more);
        const std::vector<std::uint8_t> tail = archive.GetBufferCopy();
        extraRecord.insert(extraRecord.end(), tail.begin(), tail.end());
    }
    std::vector<std::uint8_t> huge = MakeRecordDropBlock("a.mdb", one);
    // The padding begins after a valid record, yet the expected reason is that the data do not
    // read, not that they hold more: the size limit takes precedence over the count.
    huge.resize(kMostDropBlockBytes + 1);
    const struct {
        const char* what;
        std::vector<std::uint8_t> block;
        const char* reason;
    } cases[] = {
        {"a byte after the records", trailing,
         "the dragged data hold more than the recordings they count"},
        {"a record after the records", extraRecord,
         "the dragged data hold more than the recordings they count"},
        {"larger than any block", huge, "the dragged data do not read"},
        {"a long path", MakeRecordDropBlock(std::string(5000, 'p').c_str(), one),
         "the dragged data do not read"},
    };
    for (const auto& c : cases) {
        // Fresh results for each case, so that a reason or identifiers left by an earlier one
        // cannot satisfy the checks.
        DroppedRecords read;
        std::string why;
        EXPECT_FALSE(ReadRecordDropBlock(c.block, read, why)) << c.what;
        EXPECT_EQ(why, c.reason) << c.what;
        EXPECT_TRUE(read.ids.empty()) << c.what;
    }
}

// Runs the fuzz checks on every prefix of a valid block, from no bytes to the whole of it, and
// then on the block with one byte inverted at each place. The entry returns 0 for refused and
// accepted blocks alike; what matters are the checks inside it.
TEST(RecordDropBlockFuzz, ReplaysCutsAndFlips) {
    const std::int32_t ids[] = {1, 2, 3};
    std::vector<std::uint8_t> block = MakeRecordDropBlock("b.mdb", ids);
    for (std::size_t n = 0; n <= block.size(); ++n)
        EXPECT_EQ(fuzz::RecordDropBlockOneInput(block.data(), n), 0);
    for (std::size_t at = 0; at < block.size(); ++at) {
        // Starting again from the intact block keeps the damage to a single byte.
        std::vector<std::uint8_t> flipped = block;
        flipped[at] ^= 0xFF;
        EXPECT_EQ(fuzz::RecordDropBlockOneInput(flipped.data(), flipped.size()), 0);
    }
}

} // namespace
} // namespace ostra
