// Tests of page-locked transfer buffers.
#include <platform/hwlink/locked_buffer.h>

#include <platform/base/paths.h>

#include <cstdint>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform::hwlink {
namespace {

// The address and thread sanitizers replace mlock with a no-op: the kernel's account shows
// nothing then.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLockingVisible = false;
#else
constexpr bool kLockingVisible = true;
#endif

// The kilobytes this process holds locked, from the kernel's own account; -1 when unknown.
std::int64_t lockedKilobytes() {
    if (!kLockingVisible) {
        return -1;
    }
    Expected<std::string> status = readWholeFile("/proc/self/status");
    if (!status) {
        return -1;
    }
    const std::size_t at = status->find("VmLck:");
    return at == std::string::npos ? -1 : std::stoll(status->substr(at + 6));
}

TEST(LockedBuffer, LocksPageAlignedMemoryAndUnlocksOnRelease) {
    const std::int64_t before = lockedKilobytes();
    Expected<LockedBuffer> locked = LockedBuffer::lock(266240);
    ASSERT_TRUE(locked.ok()) << locked.error().message;
    LockedBuffer buffer = std::move(locked).value();
    EXPECT_EQ(buffer.size(), 266240u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % ::sysconf(_SC_PAGESIZE), 0u);
    EXPECT_EQ(buffer.data()[266239], std::byte{0});
    buffer.data()[266239] = std::byte{1};
    if (before >= 0) {
        EXPECT_EQ(lockedKilobytes() - before, 260);
    }

    LockedBuffer moved = std::move(buffer);
    // A moved-from buffer is left empty, which is what this line checks.
    EXPECT_TRUE(buffer.empty()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.data()[266239], std::byte{1});
    moved.release();
    EXPECT_TRUE(moved.empty());
    moved.release(); // a second release does nothing
    if (before >= 0) {
        EXPECT_EQ(lockedKilobytes(), before);
    }
}

TEST(LockedBuffer, EmptyRequestIsRefused) {
    Expected<LockedBuffer> none = LockedBuffer::lock(0);
    ASSERT_FALSE(none.ok());
    EXPECT_FALSE(none.error().message.empty());
}

} // namespace
} // namespace platform::hwlink
