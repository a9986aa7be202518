// Memory blocks by handle: allocation, the object's one lock, handing a block to another
// object, and the handles that name no block.
#include <support-library/windows/handle_table.h>
#include <support-library/windows/memory.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace calivox {
namespace {

TEST(MemoryBlock, ANewObjectHoldsNothingAndItsMembersDoNothing) {
    cMemory memory;
    EXPECT_EQ(memory.Handle(), 0);
    EXPECT_EQ(memory.Pointer(), 0);
    EXPECT_EQ(memory.Size(), 0);
    EXPECT_FALSE(memory.LockMemory());
    memory.UnlockMemory();
    memory.FreeMemory();
    EXPECT_EQ(memory.Handle(), 0);
}

TEST(MemoryBlock, AnAllocatedBlockIsZeroedAndLockedOnceByItsObject) {
    cMemory memory;
    ASSERT_TRUE(memory.AllocateMemory(100, GMEM_MOVEABLE + GMEM_ZEROINIT));
    const std::int32_t handle = memory.Handle();
    EXPECT_GT(handle, 0);
    EXPECT_EQ(memory.Size(), 100);
    EXPECT_TRUE(lockedBytes(handle).empty()); // not locked yet

    const std::int32_t pointer = memory.Pointer(); // reading it locks
    EXPECT_NE(pointer, 0);
    EXPECT_NE(pointer, handle);
    ASSERT_EQ(lockedBytes(handle).size(), 100U);
    EXPECT_TRUE(std::all_of(lockedBytes(handle).begin(), lockedBytes(handle).end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_FALSE(memory.LockMemory()); // one lock per object; it stays
    EXPECT_EQ(memory.Pointer(), pointer);
    EXPECT_EQ(handleTable().lockCount(handle), 1);
    memory.UnlockMemory();
    EXPECT_EQ(handleTable().lockCount(handle), 0);
    EXPECT_TRUE(lockedBytes(handle).empty());

    // A new allocation frees the block held, locked or not.
    (void)memory.Pointer();
    ASSERT_TRUE(memory.AllocateMemory(8, GMEM_MOVEABLE));
    EXPECT_FALSE(handleTable().isLive(handle));
    EXPECT_NE(memory.Handle(), handle); // ids are never given twice
    EXPECT_FALSE(memory.AllocateMemory(-1, 0));
    EXPECT_EQ(memory.Handle(), 0);
}

TEST(MemoryBlock, AReleasedBlockBelongsToWhoeverHoldsItsHandle) {
    std::int32_t handle = 0;
    {
        cMemory first;
        ASSERT_TRUE(first.AllocateMemory(100, GMEM_MOVEABLE + GMEM_ZEROINIT));
        (void)first.Pointer();
        lockedBytes(first.Handle())[99] = 42;
        handle = first.Handle();
        first.ReleaseDontFreeMemory();
        EXPECT_EQ(first.Handle(), 0);
        EXPECT_EQ(first.Pointer(), 0);
    } // the first object's end frees nothing
    ASSERT_TRUE(handleTable().isLive(handle));
    cMemory second;
    second.SetHandle(handle);
    EXPECT_EQ(second.Size(), 100);
    ASSERT_TRUE(second.LockMemory());
    EXPECT_EQ(lockedBytes(handle)[99], 42);

    // Its own handle again leaves the block alone; a handle of no block is held as 0.
    second.SetHandle(handle);
    EXPECT_TRUE(handleTable().isLive(handle));
    EXPECT_EQ(second.Handle(), handle);
    second.SetHandle(12345);
    EXPECT_EQ(second.Handle(), 0);
    EXPECT_FALSE(handleTable().isLive(handle)); // taking another handle freed the block
}

TEST(MemoryBlock, ItsDispatchTableServesEveryMember) {
    auto memory = platform::makeCom<cMemory>();
    const platform::ComPtr<platform::IDispatch> face(memory);
    EXPECT_EQ(platform::call<IcMemory::AllocateMemory>(face, 64, GMEM_MOVEABLE).valueOr(false),
              true);
    EXPECT_EQ(platform::call<IcMemory::Size>(face).valueOr(0), 64);
    EXPECT_NE(platform::call<IcMemory::Pointer>(face).valueOr(0), 0);
    ASSERT_TRUE(platform::putProperty(face, IcMemory::Handle.id, std::int32_t{0}).ok());
    EXPECT_EQ(platform::call<IcMemory::Size>(face).valueOr(-1), 0);
    EXPECT_TRUE(cMemory::dispatchMap().validate().ok())
        << cMemory::dispatchMap().validate().message();
}

} // namespace
} // namespace calivox
