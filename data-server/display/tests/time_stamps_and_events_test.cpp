// Time stamps and events: the time search, truncation at a step back, event order and times,
// mapped stamps, and the two blocks with their damaged forms.
#include <data-server/display/time_stamps_and_events.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/block_cursor.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostra {
namespace {

using internal::BlockWriter;

// Writes through the pointer that SetTimeStampCount returns, as a producer of stamps would. The
// list must not be empty, because a count of 0 returns null and fails the assertion.
void setStamps(CTimeStampsAndEvents& t, const std::vector<double>& values) {
    double* stamps = t.SetTimeStampCount(static_cast<std::int32_t>(values.size()), false);
    ASSERT_NE(stamps, nullptr);
    std::copy(values.begin(), values.end(), stamps);
}

// Uses EXPECT inside the loop because the ASSERT macros return without a value and can't stand in
// a function that returns a vector.
std::vector<double> stampsOf(const CTimeStampsAndEvents& t) {
    std::vector<double> out(static_cast<std::size_t>(t.GetTimeStampCount()));
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_TRUE(t.GetTimeStamp(static_cast<std::int32_t>(i), out[i]));
    return out;
}

TEST(TimeStamps, FindTimeIndexGivesTheLastStampBeforeTheTime) {
    CTimeStampsAndEvents t;
    // Without stamps the search answers 0, so a result of 0 doesn't prove that a stamp exists.
    EXPECT_EQ(t.FindTimeIndex(3.0), 0);
    setStamps(t, {0, 1, 2, 3});
    struct Case {
        double time;
        std::int32_t index;
    };
    // For 1.5 the first later stamp is 2 at index 2, so the answer is 1. An exact hit such as 2.0
    // gives its own index, and times outside the series give the nearest end.
    for (const Case c : {Case{1.5, 1}, Case{2.0, 2}, Case{10, 3}, Case{-1, 0}})
        EXPECT_EQ(t.FindTimeIndex(c.time), c.index) << c.time;
    // The search stops at the first step back.
    setStamps(t, {0, 1, 2, 0.5, 4});
    // The stamp 4 would end the search at index 3, but the step from 2 back to 0.5 ends it
    // earlier, at index 2.
    EXPECT_EQ(t.FindTimeIndex(3.5), 2);
}

TEST(TimeStamps, TruncationRepeatsTheLastStampBeforeAStepBack) {
    struct Case {
        std::vector<double> before, after;
    };
    // In the first case 1.5 lies before 2, so it and the later 4 both become 2. The last case
    // shows that two equal stamps are no step back.
    const Case cases[] = {
        {{0, 1, 2, 1.5, 4}, {0, 1, 2, 2, 2}},
        {{5, 4, 6}, {5, 0, 0}},
        {{1, 1, 2}, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        CTimeStampsAndEvents t;
        setStamps(t, c.before);
        EXPECT_TRUE(t.TruncateAtTimeReversal());
        EXPECT_EQ(stampsOf(t), c.after);
    }
}

// The duration comes from the largest stamp, 12 - 10 = 2, and not from the last one, which would
// give 1.5. Asking for more relative times than there are stamps gives none instead of a shorter
// list.
TEST(TimeStamps, RelativeTimesAndDuration) {
    CTimeStampsAndEvents t;
    double duration = -1;
    EXPECT_FALSE(t.GetDuration(duration));
    setStamps(t, {10, 12, 11.5});
    ASSERT_TRUE(t.GetDuration(duration));
    EXPECT_EQ(duration, 2.0);
    EXPECT_EQ(t.GetRelativeTimes(3), (std::vector<double>{0, 2, 1.5}));
    EXPECT_TRUE(t.GetRelativeTimes(4).empty());
}

// "b" at time 3 goes in front of "a", and "c" at time 5 goes behind the equal "a". The returned
// index is the place at the time of the call: "a" got 0 but has moved to 1 by the end.
TEST(Events, EqualTimesKeepTheOrderOfAdding) {
    CTimeStampsAndEvents t;
    EXPECT_EQ(t.AddEvent(5, EventType::kMarker, "a"), 0);
    EXPECT_EQ(t.AddEvent(3, EventType::kTrigger, "b"), 0);
    EXPECT_EQ(t.AddEvent(5, 7, "c"), 2);
    CSafeString text;
    std::string order;
    for (std::int32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(t.GetEventDescription(text, i));
        order += text.View();
    }
    EXPECT_EQ(order, "bac");
    ASSERT_TRUE(t.GetEventDescription(text, 9));
    EXPECT_TRUE(text.IsEmpty());

    std::vector<std::byte> block;
    ASSERT_TRUE(t.SerializeEvents(block));
    // 8 bytes of header and three entries of 22: size, time, type and length take 4 + 8 + 4 + 4
    // bytes, the one-letter text with its terminator 2.
    EXPECT_EQ(block.size(), 74u);

    // The trigger and the unknown type are written as -1 and read back as none.
    CTimeStampsAndEvents loaded;
    ASSERT_TRUE(loaded.LoadEvents(block));
    ASSERT_EQ(loaded.GetEventCount(), 3);
    EXPECT_EQ(loaded.GetEventType(0), 0);
    EXPECT_EQ(loaded.GetEventType(1), 1);
    EXPECT_EQ(loaded.GetEventType(2), 0);
    EXPECT_EQ(loaded.GetEventAbsoluteTime(2), 5.0);
}

TEST(Events, EventTimeIsRelativeToTheFirstStamp) {
    CTimeStampsAndEvents t;
    t.AddEvent(12.5, EventType::kBleachStart, nullptr);
    // Without stamps there is nothing to subtract, so the absolute time comes back. Once stamps
    // start at 10.0 the same event reads 12.5 - 10.0 = 2.5.
    EXPECT_EQ(t.GetEventTime(0), 12.5);
    setStamps(t, {10.0, 11.0});
    EXPECT_EQ(t.GetEventTime(0), 2.5);
    EXPECT_EQ(t.GetEventTime(1), 0.0);
}

TEST(TimeStamps, BlockLoadsEveryStepthStamp) {
    CTimeStampsAndEvents source;
    setStamps(source, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    std::vector<std::byte> block;
    ASSERT_TRUE(source.SerializeTimeStamps(block));
    // Two 4-byte fields and ten stamps of 8 bytes.
    ASSERT_EQ(block.size(), 88u);

    CTimeStampsAndEvents t;
    ASSERT_TRUE(t.LoadTimeStamps(block, 3));
    // Step 3 keeps the indices 0, 3, 6 and 9. The count is rounded up, 4 for 10 stamps.
    EXPECT_EQ(stampsOf(t), (std::vector<double>{0, 3, 6, 9}));
    ASSERT_TRUE(t.LoadTimeStamps(block, 1));
    EXPECT_EQ(t.GetTimeStampCount(), 10);
    ASSERT_TRUE(t.LoadTimeStamps({}, 1));
    EXPECT_EQ(t.GetTimeStampCount(), 0);

    // 8n + 8 wraps to 8 in 32 bits for n = 2^29.
    BlockWriter wrapping;
    wrapping.put<std::int32_t>(8);
    wrapping.put<std::int32_t>(1 << 29);
    EXPECT_FALSE(t.LoadTimeStamps(wrapping.take(), 1));
    auto shortBlock = block;
    // One missing byte makes the last stamp incomplete, and the whole block is refused instead of
    // loading nine stamps.
    shortBlock.pop_back();
    EXPECT_FALSE(t.LoadTimeStamps(shortBlock, 1));
    EXPECT_EQ(t.GetTimeStampCount(), 0);
}

// An event block with one good entry followed by a damaged one.
std::vector<std::byte> eventsWithSecondEntry(std::int32_t size, std::int32_t length) {
    BlockWriter out;
    // Holds the place of the total size, which is known and patched in only after both entries are
    // written.
    out.put<std::int32_t>(0);
    out.put<std::int32_t>(2);
    // The good entry's size counts its own size field: 20 bytes of fixed fields and 2 of text.
    out.put<std::int32_t>(22);
    out.put<double>(1.0);
    out.put<std::int32_t>(EventType::kMarker);
    out.put<std::int32_t>(2);
    out.putBytes("x", 2);
    out.put<std::int32_t>(size);
    out.put<double>(2.0);
    out.put<std::int32_t>(EventType::kBleachStop);
    out.put<std::int32_t>(length);
    out.putBytes("yy", 3);
    // The total is taken from the bytes written, 8 + 22 + 23 = 53, whatever size and length claim.
    // A refusal is thus due to the second entry and not to the header.
    out.patch<std::int32_t>(0, static_cast<std::int32_t>(out.size()));
    return out.take();
}

TEST(Events, DamagedEntriesFailKeepingTheEventsBefore) {
    struct Case {
        const char* what;
        std::int32_t size, length;
    };
    // An intact second entry has size 23 and length 3. Each case bends one of the two: size 20
    // leaves no room for the text, and size 60 from offset 30 would end at 90, past the 53 bytes.
    const Case cases[] = {
        {"entry shorter than its description", 20, 3}, {"negative entry size", -22, 3},
        {"description beyond the block", 23, 4},       {"negative description length", 23, -1},
        {"entry size beyond the block", 60, 3},
    };
    for (const Case& c : cases) {
        CTimeStampsAndEvents t;
        EXPECT_FALSE(t.LoadEvents(eventsWithSecondEntry(c.size, c.length))) << c.what;
        EXPECT_EQ(t.GetEventCount(), 1) << c.what;
    }
    CTimeStampsAndEvents t;
    // The undamaged values load both events, which shows that the cases above fail because of the
    // bent field and not the builder.
    ASSERT_TRUE(t.LoadEvents(eventsWithSecondEntry(23, 3)));
    EXPECT_EQ(t.GetEventCount(), 2);
}

class FakeMapping : public ITimeStampMapping {
public:
    // Filled with 7.0 instead of zeros, so the test can see that SetTimeStampCount clears the
    // memory itself.
    explicit FakeMapping(std::int32_t n) : m_stamps(static_cast<std::size_t>(n), 7.0) {}
    double* GetStamps() override { return m_stamps.data(); }
    bool GetMappingName(std::string& name) const override {
        name = "stamps";
        return true;
    }

private:
    std::vector<double> m_stamps;
};

TEST(TimeStamps, MappedStampsComeFromTheFactoryZeroed) {
    CTimeStampsAndEvents t([](std::int32_t n) { return std::make_unique<FakeMapping>(n); });
    double* heap = t.SetTimeStampCount(3, false);
    ASSERT_NE(heap, nullptr);
    heap[1] = 4.0;
    // The same count on the heap returns the same array, with the 4.0 written above cleared.
    EXPECT_EQ(t.SetTimeStampCount(3, false), heap);
    EXPECT_EQ(heap[1], 0.0);
    CSafeString name;
    EXPECT_FALSE(t.GetTimeStampMappingName(name));

    // The count is again 3, but a mapping is now asked for, so the heap array is given up and the
    // factory is called.
    double* mapped = t.SetTimeStampCount(3, true);
    ASSERT_NE(mapped, nullptr);
    EXPECT_NE(mapped, heap);
    EXPECT_EQ(mapped[2], 0.0);
    ASSERT_TRUE(t.GetTimeStampMappingName(name));
    EXPECT_EQ(name.View(), "stamps");

    CTimeStampsAndEvents noMappings;
    // Without a factory a mapped request fails and doesn't fall back to the heap.
    EXPECT_EQ(noMappings.SetTimeStampCount(3, true), nullptr);
    EXPECT_EQ(noMappings.GetTimeStampCount(), 0);
}

TEST(TimeStamps, CopyRangeTakesEveryStepthStampAndAllEvents) {
    CTimeStampsAndEvents source;
    setStamps(source, {0, 1, 2, 3, 4, 5});
    source.AddEvent(1.0, EventType::kMarker, "m");
    CTimeStampsAndEvents t;
    // The negative last index stands for 5, so step 2 from index 1 takes 1, 3 and 5. The event is
    // copied whatever the range; a last index of 6 is outside the six stamps and fails.
    ASSERT_TRUE(t.CopyRange(source, 1, -1, 2));
    EXPECT_EQ(stampsOf(t), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(t.GetEventCount(), 1);
    EXPECT_FALSE(t.CopyRange(source, 0, 6, 1));
}

} // namespace
} // namespace ostra
