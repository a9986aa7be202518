// Tests of the answer table: tags, reassembly, bounds and late answers.
#include <hardware-control/dsp/dsp_answer_table.h>
#include <hardware-control/dsp/simulated_dsp_board.h>
#include <hardware-control/dsp/tests/dsp_test_support.h>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace mavik {
namespace {

using dsp_test::countingBytes;

using Outcome = CDspAnswerTable::RecordOutcome;

// Tag 1 is freed while tag 2 is still pending, so the next caller must get 1 again and not 3. The
// pending count is then 2, for the reused tag and the one never freed.
TEST(DspAnswerTableTest, HandsOutTheLowestFreeTag) {
    CDspAnswerTable table;
    const auto first = table.Allocate({});
    const auto second = table.Allocate({});
    EXPECT_EQ(first.tag, 1);
    EXPECT_EQ(second.tag, 2);
    table.Free(first);
    EXPECT_EQ(table.Allocate({}).tag, 1);
    EXPECT_EQ(table.GetPendingCount(), 2);
}

// Tags 1 to 49 can be pending together. The next request yields a ticket that tests as false,
// which callers must check before they wait on it.
TEST(DspAnswerTableTest, RefusesAFiftiethPendingTag) {
    CDspAnswerTable table;
    for (int i = 1; i <= 49; ++i)
        ASSERT_EQ(table.Allocate({}).tag, i);
    EXPECT_FALSE(table.Allocate({}));
}

TEST(DspAnswerTableTest, FortyByteAnswerArrivesInTwoRecordsAndWakesAfterTheSecond) {
    CDspAnswerTable table;
    std::vector<std::byte> buffer(40);
    const auto ticket = table.Allocate(buffer, 13);
    const auto data = countingBytes(40);
    // The 40 bytes split into 24 and 16. The event must stay unset after the first record, or the
    // caller would read a buffer whose last 16 bytes have not arrived.
    const auto records = MakeAnswerRecords(ticket.tag, 13, data);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(table.TakeRecord(records[0]), Outcome::partial);
    EXPECT_FALSE(ticket.event->isSet());
    EXPECT_EQ(table.TakeRecord(records[1]), Outcome::completed);
    EXPECT_TRUE(ticket.event->isSet());
    EXPECT_EQ(buffer, data);
    EXPECT_FALSE(table.IsPending(ticket.tag));
    EXPECT_EQ(table.GetPendingCount(), 0);
}

TEST(DspAnswerTableTest, CopiesNoMoreThanTheCallersBufferTakes) {
    CDspAnswerTable table;
    std::vector<std::byte> storage(16, std::byte{0xEE});
    // The caller offers 10 of the 16 bytes, and the 0xEE bytes behind them show any overrun. The
    // limit falls inside the first record's 24 bytes, so the second record has nothing to add, yet
    // the answer must still complete and wake the caller.
    const auto ticket = table.Allocate(std::span(storage).first(10));
    for (const auto& record : MakeAnswerRecords(ticket.tag, 0, countingBytes(40)))
        table.TakeRecord(record);
    EXPECT_TRUE(ticket.event->isSet());
    const auto expected = countingBytes(10);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), storage.begin()));
    for (std::size_t i = 10; i < storage.size(); ++i)
        EXPECT_EQ(storage[i], std::byte{0xEE}) << i;
}

TEST(DspAnswerTableTest, EmptyAnswerWakesTheCallerWithoutABuffer) {
    CDspAnswerTable table;
    const auto ticket = table.Allocate({});
    // An empty answer is still one record, with length 0, and that record alone completes the
    // ticket.
    EXPECT_EQ(table.TakeRecord(MakeAnswerRecords(ticket.tag, 0, {})[0]), Outcome::completed);
    EXPECT_TRUE(ticket.event->isSet());
}

TEST(DspAnswerTableTest, RecordsForNoPendingTagOrAnotherCommandAreWrongAnswers) {
    CDspAnswerTable table;
    std::vector<std::byte> buffer(8, std::byte{0});
    const auto ticket = table.Allocate(buffer, 13);
    const auto data = countingBytes(8);
    // Three mismatches in turn: tag 0, which is never handed out, tag 2, which nobody has
    // allocated, and the right tag with another command's code.
    EXPECT_EQ(table.TakeRecord(MakeAnswerRecords(0, 13, data)[0]), Outcome::wrongAnswer);
    EXPECT_EQ(table.TakeRecord(MakeAnswerRecords(2, 13, data)[0]), Outcome::wrongAnswer);
    EXPECT_EQ(table.TakeRecord(MakeAnswerRecords(ticket.tag, 14, data)[0]), Outcome::wrongAnswer);
    EXPECT_FALSE(ticket.event->isSet());
    EXPECT_EQ(buffer, std::vector<std::byte>(8, std::byte{0}));
    // The matching record still completes, so the refused ones have not used up or damaged the
    // slot.
    EXPECT_EQ(table.TakeRecord(MakeAnswerRecords(ticket.tag, 13, data)[0]), Outcome::completed);
    EXPECT_EQ(buffer, data);
}

// An abandoned tag is no longer pending but is held back from new callers. Were it handed out at
// once, a late answer with the same tag and code could not be told from the new caller's own and
// would fill the wrong buffer.
TEST(DspAnswerTableTest, LateAnswerOfAnAbandonedTagNeverReachesTheNextCaller) {
    CDspAnswerTable table;
    std::vector<std::byte> old(8), fresh(8, std::byte{0});
    const auto gaveUp = table.Allocate(old, 20);
    // False means that no answer had completed before the caller gave up.
    EXPECT_FALSE(table.Abandon(gaveUp));
    EXPECT_FALSE(table.IsPending(gaveUp.tag));
    EXPECT_EQ(table.GetPendingCount(), 0);

    const auto next = table.Allocate(fresh, 20);
    EXPECT_NE(next.tag, gaveUp.tag);
    // A late answer of the same command code for the abandoned tag is dropped.
    EXPECT_EQ(table.TakeRecord(MakeAnswerRecords(gaveUp.tag, 20, countingBytes(8))[0]),
              Outcome::wrongAnswer);
    EXPECT_FALSE(next.event->isSet());
    EXPECT_EQ(fresh, std::vector<std::byte>(8, std::byte{0}));
    // Once its late answer has run out the tag is free again.
    table.Free(next);
    // Tags 1 and 2 are both free now and the lowest is handed out. One late record was enough to
    // release tag 1, because 8 bytes fit into a single record.
    EXPECT_EQ(table.Allocate({}).tag, gaveUp.tag);
}

TEST(DspAnswerTableTest, GivingUpAfterTheAnswerCompletedKeepsTheAnswer) {
    CDspAnswerTable table;
    std::vector<std::byte> buffer(4);
    const auto ticket = table.Allocate(buffer);
    table.TakeRecord(MakeAnswerRecords(ticket.tag, 0, countingBytes(4))[0]);
    // The completed answer has already released the tag without a call to Free, so a new caller
    // can own it before the first one gives up.
    const auto reused = table.Allocate({});
    ASSERT_EQ(reused.tag, ticket.tag);
    // Abandon has to judge by the ticket, not by the tag alone: it reports the finished answer as
    // true and leaves the slot to its new owner.
    EXPECT_TRUE(table.Abandon(ticket));
    EXPECT_TRUE(table.IsPending(reused.tag)) << "the new caller's slot must stay pending";
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

TEST(DspAnswerTableTest, WaitSeesItsAnswerEvenWhenTheTagServesANewCallerAlready) {
    CDspAnswerTable table;
    const auto first = table.Allocate({});
    table.TakeRecord(MakeAnswerRecords(first.tag, 0, {})[0]);
    const auto second = table.Allocate({}); // same tag: its event is reset again
    ASSERT_EQ(second.tag, first.tag);
    // The event now belongs to the second caller and is unset, so the wait cannot rely on it alone
    // to learn that the first answer came.
    EXPECT_TRUE(table.WaitForAnswer(first, 0));
    EXPECT_FALSE(table.WaitForAnswer(second, 1)) << "no answer came for the new caller";
    // A wait that runs out gives the slot up by itself, with no call to Abandon or Free.
    EXPECT_FALSE(table.IsPending(second.tag));
}

} // namespace
} // namespace mavik
