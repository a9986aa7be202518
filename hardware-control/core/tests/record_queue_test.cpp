// Tests of the record ring: full, empty, wrap-around and one producer with one consumer.
#include <hardware-control/core/record_queue.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace mavik {
namespace {

// Copies the number into the first bytes of the free slot, then commits it. ASSERT_NE leaves just
// this helper, so after a null slot nothing is committed but the calling test carries on.
void writeRecord(CRecordQueue& ring, std::int32_t value) {
    std::byte* slot = ring.GetWriteSlot();
    ASSERT_NE(slot, nullptr);
    std::memcpy(slot, &value, sizeof value);
    ring.CommitWrite();
}

// The ASSERT macros need a void function, so a missing record is reported with EXPECT_NE and
// answered with -1, a number these tests do not write.
std::int32_t readRecord(CRecordQueue& ring) {
    std::byte* slot = ring.GetReadSlot();
    EXPECT_NE(slot, nullptr);
    if (!slot)
        return -1;
    std::int32_t value = 0;
    std::memcpy(&value, slot, sizeof value);
    ring.CommitRead();
    return value;
}

TEST(RecordQueue, RefusesSizesThatAreNotPositiveAndThenHasNoSlots) {
    CRecordQueue ring;
    EXPECT_FALSE(ring.Create(0, 32));
    EXPECT_FALSE(ring.Create(4, -1));
    EXPECT_EQ(ring.GetWriteSlot(), nullptr);
    EXPECT_EQ(ring.GetReadSlot(), nullptr);
}

TEST(RecordQueue, EmptyRingHasNoRecordToRead) {
    CRecordQueue ring;
    ASSERT_TRUE(ring.Create(4, 32));
    EXPECT_EQ(ring.GetReadSlot(), nullptr);
    EXPECT_NE(ring.GetWriteSlot(), nullptr);
}

TEST(RecordQueue, FullRingRefusesWritesUntilOneRecordIsRead) {
    CRecordQueue ring;
    ASSERT_TRUE(ring.Create(3, 32));
    for (std::int32_t i = 0; i < 3; ++i)
        writeRecord(ring, i);
    EXPECT_EQ(ring.GetWriteSlot(), nullptr);
    EXPECT_EQ(ring.GetCount(), 3);

    EXPECT_EQ(readRecord(ring), 0);
    EXPECT_NE(ring.GetWriteSlot(), nullptr);
}

TEST(RecordQueue, PositionsWrapFromTheLastSlotToTheFirst) {
    CRecordQueue ring;
    ASSERT_TRUE(ring.Create(3, 8));
    // Asking for the slot without committing does not move the write position, so the first
    // writeRecord below fills this same address.
    std::byte* first = ring.GetWriteSlot();
    for (std::int32_t i = 0; i < 3; ++i)
        writeRecord(ring, i);
    EXPECT_EQ(readRecord(ring), 0);
    // The next write goes to the first slot again, and records come out in order.
    EXPECT_EQ(ring.GetWriteSlot(), first);
    writeRecord(ring, 3);
    EXPECT_EQ(readRecord(ring), 1);
    EXPECT_EQ(readRecord(ring), 2);
    // After 0, 1 and 2 are read, the read position has wrapped too and meets record 3 in the first
    // slot.
    EXPECT_EQ(ring.GetReadSlot(), first);
    EXPECT_EQ(readRecord(ring), 3);
    EXPECT_EQ(ring.GetReadSlot(), nullptr);
}

TEST(RecordQueue, OneProducerAndOneConsumerPassEveryRecordInOrder) {
    CRecordQueue ring;
    // 20000 records through 100 slots make 200 rounds, so both positions wrap many times while the
    // threads race.
    ASSERT_TRUE(ring.Create(100, 32));
    constexpr std::int32_t kRecords = 20000;
    std::thread producer([&] {
        // The counter advances after a commit, so a full ring makes the producer retry the same
        // number.
        for (std::int32_t i = 0; i < kRecords;) {
            std::byte* slot = ring.GetWriteSlot();
            if (!slot) {
                std::this_thread::yield();
                continue;
            }
            // Fills the whole record before the number overwrites its first four bytes. For i =
            // 300 the fill is 0x2C, and byte 31 still holds it when the consumer looks.
            std::memset(slot, static_cast<int>(i & 0xFF), 32);
            std::memcpy(slot, &i, sizeof i);
            ring.CommitWrite();
            ++i;
        }
    });
    std::int32_t mismatches = 0;
    for (std::int32_t expected = 0; expected < kRecords;) {
        std::byte* slot = ring.GetReadSlot();
        if (!slot) {
            std::this_thread::yield();
            continue;
        }
        std::int32_t value = -1;
        std::memcpy(&value, slot, sizeof value);
        // Adds 1 for a wrong number or a wrong last byte, which would show a record seen before it
        // was complete. Counting instead of asserting keeps the function from returning while the
        // producer is still joinable, which would end the program.
        mismatches += value != expected || slot[31] != std::byte(expected & 0xFF);
        ring.CommitRead();
        ++expected;
    }
    producer.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(ring.GetCount(), 0);
}

} // namespace
} // namespace mavik
