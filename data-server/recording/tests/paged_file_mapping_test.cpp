// The paged temporary file: the window cache's slot policy on a fake mapper, and real windows
// of a file in the private mapping folder.
#include <data-server/recording/paged_file_mapping.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/recording/temp_file_placement.h>

#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace ostra {
namespace {

// Hands out addresses inside one private block standing for the whole file and records every
// map and unmap.
class FakeWindowMapper final : public IWindowMapper {
public:
    struct Call {
        bool map = true;
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
        bool flag = false; // writable for a map, flush for an unmap
    };
    explicit FakeWindowMapper(std::uint64_t size, std::vector<Call>& calls)
        : m_file(size), m_calls(calls) {}

    std::byte* MapWindow(std::uint64_t offset, std::uint64_t length, bool writable) override {
        m_calls.push_back({true, offset, length, writable});
        return m_file.data() + offset;
    }
    void UnmapWindow(std::byte* view, std::uint64_t length, bool flush) override {
        m_calls.push_back({false, static_cast<std::uint64_t>(view - m_file.data()), length, flush});
    }

private:
    std::vector<std::byte> m_file;
    std::vector<Call>& m_calls;
};

class PagedWindowPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_paged.CreateOver(kFileSize, std::make_unique<FakeWindowMapper>(kFileSize, m_calls)));
        m_unit = m_paged.GetWindowUnit();
    }
    std::int32_t lock(std::uint64_t offset, std::uint64_t length, bool writable = false) {
        std::byte* address = nullptr;
        return m_paged.LockWindow(offset, length, writable, &address);
    }
    std::size_t maps() const {
        return static_cast<std::size_t>(
            std::count_if(m_calls.begin(), m_calls.end(), [](const auto& c) { return c.map; }));
    }

    static constexpr std::uint64_t kFileSize = 8ull << 20;
    std::vector<FakeWindowMapper::Call> m_calls;
    CPagedFileMapping m_paged;
    std::uint64_t m_unit = 0;
};

TEST_F(PagedWindowPolicyTest, WindowsAreAlignedToTheUnitAndCutAtTheFileEnd) {
    std::byte* address = nullptr;
    const std::int32_t handle = m_paged.LockWindow(m_unit + 10, m_unit, true, &address);
    ASSERT_EQ(handle, 1);
    const auto info = m_paged.GetSlotInfo(0);
    EXPECT_EQ(info.offset, m_unit);
    EXPECT_EQ(info.length, 2 * m_unit) << "a range across a unit boundary takes two units";
    EXPECT_TRUE(info.writable);
    EXPECT_EQ(info.lockCount, 1);

    const std::int32_t last = m_paged.LockWindow(kFileSize - 5, 5, false, &address);
    ASSERT_NE(last, 0);
    const auto tail = m_paged.GetSlotInfo(last - 1);
    EXPECT_EQ(tail.offset + tail.length, kFileSize);

    EXPECT_EQ(lock(kFileSize - 5, 6), 0) << "past the end of the file";
    EXPECT_EQ(lock(0, 0), 0) << "nothing to map";
}

TEST_F(PagedWindowPolicyTest, ACoveringWindowIsReusedAndAReadOnlyOneIsPassedOverForWriting) {
    const std::int32_t first = lock(100, 10);
    m_paged.UnlockWindow(first);
    EXPECT_EQ(lock(200, 10), first) << "inside the mapped, unlocked window";
    EXPECT_EQ(maps(), 1u);
    EXPECT_EQ(m_paged.GetSlotInfo(first - 1).lockCount, 1);

    const std::int32_t writable = lock(300, 10, true);
    EXPECT_NE(writable, first) << "a read-only window does not serve a writer";
    EXPECT_EQ(maps(), 2u);
    EXPECT_NE(lock(400, 10, false), 0);
    EXPECT_EQ(maps(), 2u) << "a reader is served by either window";
}

TEST_F(PagedWindowPolicyTest, TheHintIsTakenWhenItCoversTheRange) {
    const std::int32_t a = lock(0, 10);
    const std::int32_t b = lock(5 * m_unit, 10);
    ASSERT_NE(a, b);
    std::byte* address = nullptr;
    EXPECT_EQ(m_paged.LockWindow(5 * m_unit + 20, 4, false, &address, b), b);
    EXPECT_EQ(m_paged.LockWindow(7 * m_unit, 4, false, &address, b), 3) << "hint does not cover";
}

TEST_F(PagedWindowPolicyTest, SixLockedWindowsGrowTheTableByFourAndStayMappedWhenUnlocked) {
    std::vector<std::int32_t> handles;
    for (std::uint64_t i = 0; i < 6; ++i)
        handles.push_back(lock(i * 3 * m_unit, 1));
    EXPECT_EQ(m_paged.GetSlotCount(), 8);
    EXPECT_EQ(m_paged.GetMappedCount(), 6);
    for (std::int32_t h : handles)
        m_paged.UnlockWindow(h);
    EXPECT_EQ(m_paged.GetMappedCount(), 6) << "unlocked windows stay for reuse";
    m_paged.UnlockWindow(0);
    m_paged.UnlockWindow(99);
    EXPECT_EQ(m_paged.GetMappedCount(), 6);
}

TEST_F(PagedWindowPolicyTest, BeyondFourMappedAnUnlockedWindowIsReplacedAndFlushedWhenWritable) {
    // With four slots full and all unlocked, a fifth window replaces one of them.
    for (std::uint64_t i = 0; i < 5; ++i)
        m_paged.UnlockWindow(lock(i * 3 * m_unit, 1));
    EXPECT_EQ(m_paged.GetMappedCount(), 4);
    EXPECT_EQ(m_paged.GetSlotCount(), 4);

    // Five held at once: the table grows; once unlocked, the next window replaces the first one
    // met from the rotating cursor (which stands at slot 1 after the growth), flushed because it
    // is writable.
    m_paged.Close();
    ASSERT_TRUE(
        m_paged.CreateOver(kFileSize, std::make_unique<FakeWindowMapper>(kFileSize, m_calls)));
    std::vector<std::int32_t> held;
    for (std::uint64_t i = 0; i < 5; ++i)
        held.push_back(lock(i * 3 * m_unit, 1, i == 1));
    EXPECT_EQ(m_paged.GetSlotCount(), 8);
    for (std::int32_t h : held)
        m_paged.UnlockWindow(h);
    ASSERT_EQ(m_paged.GetMappedCount(), 5);
    const std::size_t callsBefore = m_calls.size();
    const std::int32_t handle = lock(40 * m_unit, 1);
    EXPECT_EQ(m_paged.GetMappedCount(), 5) << "replaced, not added";
    EXPECT_EQ(handle, held[1]);
    ASSERT_EQ(m_calls.size(), callsBefore + 2);
    EXPECT_FALSE(m_calls[callsBefore].map);
    EXPECT_EQ(m_calls[callsBefore].offset, 3 * m_unit);
    EXPECT_TRUE(m_calls[callsBefore].flag) << "flushed";
    EXPECT_EQ(m_paged.GetSlotInfo(handle - 1).offset, 40 * m_unit);

    // With all five locked nothing can be replaced: a free slot is used instead.
    for (std::int32_t slot = 0; slot < m_paged.GetSlotCount(); ++slot) {
        const auto info = m_paged.GetSlotInfo(slot);
        if (info.mapped && info.lockCount == 0)
            lock(info.offset, 1);
    }
    lock(50 * m_unit, 1);
    EXPECT_EQ(m_paged.GetMappedCount(), 6);
}

TEST_F(PagedWindowPolicyTest, ReleaseUnmapsOnlyWhenTheLastLockGoes) {
    const std::int32_t h = lock(0, 1, true);
    EXPECT_EQ(lock(0, 1), h);
    m_paged.UnlockWindow(h, true);
    EXPECT_EQ(m_paged.GetMappedCount(), 1);
    m_paged.UnlockWindow(h, true);
    EXPECT_EQ(m_paged.GetMappedCount(), 0);
    ASSERT_FALSE(m_calls.back().map);
    EXPECT_TRUE(m_calls.back().flag) << "a writable window is flushed before it goes";
}

class PagedFileTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void TearDown() override {
        SetFreeSpaceProbeForTesting({});
        PrivateRuntimeFolderTest::TearDown();
    }
};

TEST_F(PagedFileTest, WindowsOfTheFileAreSeenByAnotherOpenerOfTheName) {
    CPagedFileMapping paged;
    const std::uint64_t size = 3 * paged.GetWindowUnit() + 123;
    ASSERT_TRUE(paged.Create(size, nullptr));
    std::string name;
    ASSERT_TRUE(paged.GetMappingName(name));
    EXPECT_EQ(name.rfind(mappingFolder().string() + "/kyr", 0), 0u) << name;

    std::byte* at = nullptr;
    const std::int32_t h = paged.LockWindow(size - 3, 3, true, &at);
    ASSERT_NE(h, 0);
    std::memcpy(at, "abc", 3);
    paged.UnlockWindow(h, true);

    auto other = platform::NamedMapping::open(name);
    ASSERT_TRUE(other.ok()) << other.error().message;
    EXPECT_EQ((*other)->size(), size);
    char read[3] = {};
    ASSERT_TRUE((*other)->read(size - 3, std::as_writable_bytes(std::span(read))).ok());
    EXPECT_EQ(std::string(read, 3), "abc");

    paged.Close();
    EXPECT_FALSE(platform::NamedMapping::open(name).ok()) << "the file goes with Close";
}

TEST_F(PagedFileTest, BytesWrittenThroughWindowsLongSinceReplacedReadBackInPlace) {
    CPagedFileMapping paged;
    const std::uint64_t unit = paged.GetWindowUnit();
    constexpr std::uint64_t kWindows = 12; // well beyond the five the cache keeps
    ASSERT_TRUE(paged.Create(kWindows * unit, nullptr));
    const auto offsetOf = [&](std::uint64_t w) { return w * unit + 7 * w + 1; };
    for (std::uint64_t w = 0; w < kWindows; ++w) {
        std::byte* at = nullptr;
        const std::int32_t h = paged.LockWindow(offsetOf(w), 2, true, &at);
        ASSERT_NE(h, 0) << w;
        at[0] = std::byte(w);
        at[1] = std::byte(0xA0 + w);
        paged.UnlockWindow(h);
    }
    std::string name;
    ASSERT_TRUE(paged.GetMappingName(name));
    auto other = platform::NamedMapping::open(name);
    ASSERT_TRUE(other.ok()) << other.error().message;
    for (std::uint64_t w = kWindows; w-- > 0;) {
        std::byte* at = nullptr;
        const std::int32_t h = paged.LockWindow(offsetOf(w), 2, false, &at);
        ASSERT_NE(h, 0) << w;
        EXPECT_EQ(at[0], std::byte(w)) << w;
        EXPECT_EQ(at[1], std::byte(0xA0 + w)) << w;
        paged.UnlockWindow(h, true);
        std::byte seen[2] = {};
        ASSERT_TRUE((*other)->read(offsetOf(w), seen).ok());
        EXPECT_EQ(seen[1], std::byte(0xA0 + w)) << "another opener sees window " << w;
    }
    EXPECT_LE(paged.GetMappedCount(), 5);
}

TEST_F(PagedFileTest, AFolderWithoutMoreThanSizePlus1000FreeBytesIsRefusedWithTheMessage) {
    testing::RegisteredFakeHost app;
    for (const auto& [free, created] :
         {std::pair{std::uint64_t{5000}, true}, {4000, false}, {3999, false}}) {
        SetFreeSpaceProbeForTesting([free = free](const std::filesystem::path&) { return free; });
        CPagedFileMapping paged;
        EXPECT_EQ(paged.Create(3000, nullptr), created) << free;
    }
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text.rfind("Can not find a fixed drive with enough free space", 0), 0u)
        << boxes[0].text;
}

} // namespace
} // namespace ostra
