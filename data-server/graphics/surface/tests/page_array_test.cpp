// The page buffer and the page array: the growth rule for every element size the engine uses,
// commitment without system calls for what is committed, the move to a larger range, every
// failing system call leaving the old contents, and a million triangles through an array into a
// mesh.
#include <data-server/graphics/surface/page_array.h>

#include <data-server/graphics/surface/surface_mesh.h>
#include <data-server/graphics/surface/tests/test_page_system.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace ostra {
namespace {

using testing::CountingPageSystem;
using testing::ScopedPageSystem;

template <std::size_t Size>
struct Element {
    std::array<std::uint8_t, Size> bytes;
};

struct GrowthRow {
    int elementSize;
    std::int32_t full; // elements of a full array
    bool push;         // grown by Push instead of Append(1)
    std::int32_t grown;
};

// The capacity a full array of `full` elements has after one more element.
template <std::size_t Size>
std::int32_t grownCapacity(std::int32_t full, bool push) {
    CPageArray<Element<Size>> a;
    if (a.Append(full) == nullptr || a.GetCapacity() != full)
        return -1;
    if ((push ? a.Push() : a.Append(1)) == nullptr)
        return -2;
    return a.GetCapacity();
}

std::int32_t grownCapacity(const GrowthRow& row) {
    switch (row.elementSize) {
    case 1:
        return grownCapacity<1>(row.full, row.push);
    case 4:
        return grownCapacity<4>(row.full, row.push);
    case 24:
        return grownCapacity<24>(row.full, row.push);
    case 32:
        return grownCapacity<32>(row.full, row.push);
    case 36:
        return grownCapacity<36>(row.full, row.push);
    default:
        return 0;
    }
}

TEST(PageArray, AFullArrayDoublesUpToOneMegabyteAndThenStepsByOneMegabyteOfElements) {
    const GrowthRow rows[] = {
        {36, 29128, false, 58256},      // 29129 x 36 bytes is above 1 MiB: + 29127
        {36, 20000, false, 40002},      // below: twice the 20001 needed
        {24, 43690, false, 87381},      // 43691 + 43690
        {24, 20000, false, 40002},      //
        {4, 0x40000, true, 0x80000},    // Push doubles the capacity up to 1 MiB
        {4, 0x80000, true, 0xC0000},    // then adds 0x40000
        {4, 0x40000, false, 0x80001},   // Append measures what is needed: 0x40001 + 0x40000
        {1, 0x100000, false, 0x200001}, // 0x100001 + 0x100000
        {32, 0x8000, false, 0x10001},   // 0x8001 + 0x8000
        {32, 0x4000, false, 0x8002},    //
    };
    for (const GrowthRow& row : rows)
        EXPECT_EQ(grownCapacity(row), row.grown)
            << row.elementSize << " bytes, " << row.full << (row.push ? " pushed" : " appended");
}

TEST(PageArray, TheFirstAppendCommitsTheInitialCapacityAndAnAppendOfNothingChangesNothing) {
    CountingPageSystem pages;
    ScopedPageSystem scope(pages);
    CPageArray<Element<36>> a;
    EXPECT_EQ(a.Append(0), nullptr);
    EXPECT_EQ(a.Append(-3), nullptr);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(pages.Calls(), 0);

    Element<36>* first = a.Append(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, a.Data());
    EXPECT_EQ(a.GetCount(), 1);
    EXPECT_EQ(a.GetCapacity(), 0x4000);
    EXPECT_EQ(a.Buffer().GetCommitted(), a.Buffer().RoundToPage(0x4000 * 36));
    std::memset(first, 0xAB, 36 * 0x4000); // all of it is writable
    const int calls = pages.Calls();
    EXPECT_NE(a.Append(0x4000 - 1), nullptr);
    EXPECT_EQ(pages.Calls(), calls); // within the capacity: no system call
    a.Reset();
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetInitialCapacity(), 0x4000);
    EXPECT_EQ(pages.releases, 1);
}

TEST(PageBuffer, CommittingWhatIsCommittedMakesNoSystemCallAndAForcedMoveKeepsEveryByte) {
    CountingPageSystem pages;
    ScopedPageSystem scope(pages);
    CPageBuffer buffer;
    const std::size_t page = buffer.RoundToPage(1);
    ASSERT_GT(page, 0u);
    std::byte* base = buffer.Commit(3 * page - 10);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(buffer.GetCommitted(), 3 * page);
    for (std::size_t i = 0; i < 3 * page; ++i)
        base[i] = static_cast<std::byte>(i * 7 + 1);
    const int calls = pages.Calls();
    EXPECT_EQ(buffer.Commit(2 * page), base);
    EXPECT_EQ(buffer.Commit(3 * page), base);
    EXPECT_EQ(pages.Calls(), calls);

    ASSERT_TRUE(buffer.Reserve(40 * page));
    EXPECT_NE(buffer.GetBase(), base);
    EXPECT_EQ(buffer.GetReserved(), 40 * page);
    EXPECT_EQ(buffer.GetCommitted(), 3 * page);
    for (std::size_t i = 0; i < 3 * page; ++i)
        ASSERT_EQ(buffer.GetBase()[i], static_cast<std::byte>(i * 7 + 1)) << i;
    EXPECT_EQ(pages.releases, 1);           // the old range
    EXPECT_TRUE(buffer.Reserve(20 * page)); // large enough: left alone
    EXPECT_EQ(buffer.GetReserved(), 40 * page);

    buffer.Release();
    EXPECT_EQ(buffer.GetBase(), nullptr);
    EXPECT_EQ(buffer.GetReserved(), 0u);
    const int reserves = pages.reserves;
    ASSERT_NE(buffer.Commit(page), nullptr);
    EXPECT_EQ(pages.reserves, reserves + 1); // a new range
    EXPECT_EQ(buffer.GetReserved(), page);
}

TEST(PageBuffer, TheSystemsPagesMoveToALargerRangeWithEveryByte) {
    CPageBuffer buffer;
    const std::size_t page = buffer.RoundToPage(1);
    std::byte* base = buffer.Commit(5 * page);
    ASSERT_NE(base, nullptr);
    for (std::size_t i = 0; i < 5 * page; ++i)
        base[i] = static_cast<std::byte>(i * 13 + 5);
    // Growing beyond the range by commitment, then by reservation: both move.
    std::byte* grown = buffer.Commit(6 * page);
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, base);
    EXPECT_EQ(buffer.GetReserved(), 10 * page); // twice the old range
    grown[6 * page - 1] = std::byte{42};
    ASSERT_TRUE(buffer.Reserve(64 * page));
    EXPECT_NE(buffer.GetBase(), grown);
    for (std::size_t i = 0; i < 5 * page; ++i)
        ASSERT_EQ(buffer.GetBase()[i], static_cast<std::byte>(i * 13 + 5)) << i;
    EXPECT_EQ(buffer.GetBase()[6 * page - 1], std::byte{42});
    EXPECT_EQ(buffer.Commit(64 * page), buffer.GetBase()); // in place
}

TEST(PageBuffer, EveryFailingSystemCallLeavesTheOldContentsReadable) {
    CountingPageSystem pages;
    ScopedPageSystem scope(pages);
    CPageArray<std::int32_t> a(1024);
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(a.PushValue(i * 3));
    const std::int32_t* data = a.Data();
    const auto unchanged = [&] {
        if (a.Data() != data || a.GetCount() != 1024 || a.GetCapacity() != 1024)
            return false;
        for (int i = 0; i < 1024; ++i)
            if (a[i] != i * 3)
                return false;
        return true;
    };
    // The range must move for the growth: a failing reservation, a failing commitment in the
    // new range, and one that lands elsewhere.
    pages.failReserves = true;
    EXPECT_EQ(a.Push(), nullptr);
    EXPECT_TRUE(unchanged());
    pages.failReserves = false;
    pages.failCommitsAfter = 0;
    EXPECT_EQ(a.Append(5000), nullptr);
    EXPECT_TRUE(unchanged());
    pages.failCommitsAfter = -1;
    pages.commitElsewhere = true;
    EXPECT_EQ(a.Append(1), nullptr);
    EXPECT_TRUE(unchanged());
    pages.commitElsewhere = false;

    // Within a reserved range: the commitment of the rest fails.
    ASSERT_TRUE(a.ReserveBytes(1 << 20));
    data = a.Data();
    ASSERT_TRUE(unchanged());
    pages.failCommitsAfter = 0;
    EXPECT_EQ(a.Append(100), nullptr);
    EXPECT_TRUE(unchanged());
    pages.failCommitsAfter = -1;
    ASSERT_NE(a.Append(100), nullptr);
    EXPECT_EQ(a.Data(), data); // grown in place
    EXPECT_EQ(a[1023], 3069);
}

TEST(PageArray, AMillionTrianglesAppendedRecordByRecordReadBackEqualFromTheMeshTheyMovedInto) {
    constexpr std::int32_t kTriangles = 1000000;
    const auto vertexOf = [](std::int32_t t, int corner) {
        const float f = static_cast<float>(t);
        return MeshVertex{f, f + 0.25f * corner, -f, static_cast<float>(corner), 1.0f, f * 0.5f};
    };
    CSurfaceMesh built;
    CPageArray<MeshVertex>& vertices = built.Vertices(MeshGroup::kSurfaceTriangles);
    CPageArray<std::int32_t>& indices = *built.Lengths(MeshGroup::kSurfaceStrips);
    for (std::int32_t t = 0; t < kTriangles; ++t) {
        MeshVertex* v = vertices.Append(3);
        ASSERT_NE(v, nullptr);
        for (int c = 0; c < 3; ++c)
            v[c] = vertexOf(t, c);
        ASSERT_TRUE(indices.PushValue(t * 3));
    }
    const MeshVertex* data = vertices.Data();
    CSurfaceMesh published;
    published.MoveFrom(built);
    EXPECT_EQ(built.Vertices(MeshGroup::kSurfaceTriangles).GetCount(), 0);
    EXPECT_EQ(built.Vertices(MeshGroup::kSurfaceTriangles).Data(), nullptr);
    const CPageArray<MeshVertex>& moved = published.Vertices(MeshGroup::kSurfaceTriangles);
    ASSERT_EQ(moved.Data(), data); // taken over, not copied
    ASSERT_EQ(moved.GetCount(), 3 * kTriangles);
    const CPageArray<std::int32_t>& movedIndices = *published.Lengths(MeshGroup::kSurfaceStrips);
    ASSERT_EQ(movedIndices.GetCount(), kTriangles);
    for (std::int32_t t = 0; t < kTriangles; ++t) {
        ASSERT_EQ(movedIndices[t], t * 3);
        for (int c = 0; c < 3; ++c) {
            const MeshVertex want = vertexOf(t, c);
            const MeshVertex& got = moved[t * 3 + c];
            ASSERT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z &&
                        got.nx == want.nx && got.ny == want.ny && got.nz == want.nz)
                << t << " " << c;
        }
    }
}

} // namespace
} // namespace ostra
