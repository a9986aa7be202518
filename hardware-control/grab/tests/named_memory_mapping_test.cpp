// The writer's view of a named mapping: opening with the size check, whole views and the
// window cache.
#include <hardware-control/grab/named_memory_mapping.h>

#include <platform/mapping/named_mapping.h>
#include <platform/mapping/tests/private_runtime_folder.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace mavik {
namespace {

class NamedMemoryMappingTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    std::unique_ptr<platform::NamedMapping> create(const char* name, std::uint64_t size) {
        auto created = platform::NamedMapping::create(name, size);
        EXPECT_TRUE(created.ok()) << (created.ok() ? "" : created.error().message);
        return created.ok() ? std::move(*created) : nullptr;
    }
};

TEST_F(NamedMemoryMappingTest, WholeViewWritesReachTheOwnersMapping) {
    auto owner = create("C:\\Temp\\~KYR0001.tmp", 4096);
    CNamedMemoryMapping m;
    ASSERT_TRUE(m.Open("C:\\Temp\\~KYR0001.tmp", 4096, false));
    std::byte* data = m.GetData();
    ASSERT_NE(data, nullptr);
    data[4095] = std::byte{0x5A};
    std::byte back{};
    ASSERT_TRUE(owner->read(4095, {&back, 1}).ok());
    EXPECT_EQ(back, std::byte{0x5A});
    // The same name and size again keeps the view.
    EXPECT_TRUE(m.Open("C:\\Temp\\~KYR0001.tmp", 4096, false));
    EXPECT_EQ(m.GetData(), data);
}

TEST_F(NamedMemoryMappingTest, RefusesWhatItMustNotWrite) {
    auto owner = create("/Temp/image", 4096);
    CNamedMemoryMapping m;
    EXPECT_FALSE(m.Open("/Temp/image", 4097, false)) << "declared size beyond the file";
    EXPECT_FALSE(m.IsOpen());
    EXPECT_FALSE(m.Open("/Temp/image", 4097, true));
    EXPECT_FALSE(m.Open("/Temp/nobody-made-this", 16, false));
    EXPECT_FALSE(m.Open("", 16, false));
    EXPECT_FALSE(m.Open("/Temp/image", 0, false));
    EXPECT_FALSE(m.IsOpen());

    // A file dropped into the mapping folder by hand was not made by the mapping layer.
    std::ofstream(mappingFolder() / "stray.map") << std::string(64, 'x');
    EXPECT_FALSE(m.Open("stray.map", 16, false));
    EXPECT_FALSE(m.Open("../stray.map", 16, false));
}

TEST_F(NamedMemoryMappingTest, WindowsAreGranularityAlignedAndStopAtTheDeclaredSize) {
    auto owner = create("/Temp/disk", 200000);
    CNamedMemoryMapping m;
    ASSERT_TRUE(m.Open("/Temp/disk", 150000, true));
    EXPECT_EQ(m.GetData(), nullptr);
    const std::uint64_t g = m.GetWindowGranularity();
    ASSERT_EQ(g, 65536u);

    std::byte* at = nullptr;
    const std::int32_t h = m.MapWindow(70000, 1024, true, &at);
    ASSERT_EQ(h, 1);
    auto info = m.GetWindowInfo(0);
    EXPECT_EQ(info.offset, 65536u);
    EXPECT_EQ(info.size, 65536u);
    std::memset(at, 0x11, 1024);
    std::byte back{};
    ASSERT_TRUE(owner->read(70000, {&back, 1}).ok());
    EXPECT_EQ(back, std::byte{0x11});

    // The last byte of a granule ends the window there; a request up to the declared size
    // stops at it.
    std::byte* at2 = nullptr;
    ASSERT_GT(m.MapWindow(0, 65536, true, &at2), 0);
    EXPECT_EQ(m.GetWindowInfo(1).size, 65536u);
    ASSERT_GT(m.MapWindow(140000, 10000, true, &at2), 0);
    EXPECT_EQ(m.GetWindowInfo(2).offset, 131072u);
    EXPECT_EQ(m.GetWindowInfo(2).size, 150000u - 131072u);
    EXPECT_EQ(m.MapWindow(140000, 10001, true, &at2), 0) << "past the declared size";
}

TEST_F(NamedMemoryMappingTest, WindowTableReusesCoveringViewsThenFillsRecyclesOrGrows) {
    auto owner = create("/Temp/disk", 1u << 20);
    CNamedMemoryMapping m;
    ASSERT_TRUE(m.Open("/Temp/disk", 1u << 20, true));
    const std::uint64_t g = m.GetWindowGranularity();
    std::byte* p = nullptr;

    const auto a = m.MapWindow(0, 10, true, &p);
    const auto b = m.MapWindow(g, 10, true, &p);
    EXPECT_EQ(m.GetSlotCount(), 2u);
    // Every window in use: the table grows by two.
    const auto c = m.MapWindow(2 * g, 10, true, &p);
    EXPECT_EQ(m.GetSlotCount(), 4u);
    EXPECT_EQ(m.GetMappedCount(), 3);
    // A covered request takes the same view again.
    EXPECT_EQ(m.MapWindow(g + 100, 10, true, &p), b);
    EXPECT_EQ(m.GetWindowInfo(static_cast<std::size_t>(b - 1)).useCount, 2);
    m.ReleaseWindow(b);
    m.ReleaseWindow(b);
    m.ReleaseWindow(a);

    // More than two mapped and one idle: the idle one is recycled, the fourth slot stays empty.
    const auto d = m.MapWindow(5 * g, 10, true, &p);
    EXPECT_TRUE(d == a || d == b);
    EXPECT_EQ(m.GetMappedCount(), 3);
    EXPECT_FALSE(m.GetWindowInfo(3).mapped);
    EXPECT_EQ(m.GetWindowInfo(static_cast<std::size_t>(d - 1)).offset, 5 * g);
    (void)c;

    m.UnmapWindows();
    EXPECT_EQ(m.GetSlotCount(), 0u);
    EXPECT_EQ(m.GetMappedCount(), 0);
}

TEST_F(NamedMemoryMappingTest, WritableRequestDoesNotReuseReadOnlyView) {
    auto owner = create("/Temp/disk", 1u << 18);
    CNamedMemoryMapping m;
    ASSERT_TRUE(m.Open("/Temp/disk", 1u << 18, true));
    std::byte* p = nullptr;
    const auto readOnly = m.MapWindow(0, 10, false, &p);
    m.ReleaseWindow(readOnly);
    const auto writable = m.MapWindow(0, 10, true, &p);
    EXPECT_NE(writable, readOnly);
    EXPECT_TRUE(m.GetWindowInfo(static_cast<std::size_t>(writable - 1)).writable);
    // A read request may use the writable view.
    EXPECT_TRUE(m.MapWindow(0, 10, false, &p, writable) == writable);
}

} // namespace
} // namespace mavik
