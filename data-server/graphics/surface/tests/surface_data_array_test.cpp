// The array of saved channel surfaces: slots that hold a reference each (taken on SetAt and Copy,
// given back when overwritten, emptied or deleted), empty slots that stay empty, and the
// questions outside the slots.
#include <data-server/graphics/surface/surface_data_array.h>

#include <data-server/graphics/surface/surface_mesh.h>

#include <gtest/gtest.h>

#include <memory>

namespace ostra {
namespace {

TEST(SurfaceDataArray, SlotsHoldAReferenceEachUntilTheyAreOverwrittenEmptiedOrDeleted) {
    CSurfaceMesh* a = new CSurfaceMesh;
    CSurfaceMesh* b = new CSurfaceMesh;
    {
        auto saved = std::make_unique<CSurfaceDataArray>();
        ASSERT_TRUE(saved->SetAt(0, a));
        ASSERT_TRUE(saved->SetAt(2, b)); // slot 1 stays empty
        EXPECT_EQ(saved->GetSize(), 3);
        EXPECT_EQ(a->GetReferenceCount(), 2);
        EXPECT_EQ(saved->GetAt(1), nullptr);

        CSurfaceDataArray copy;
        ASSERT_TRUE(copy.Copy(*saved));
        EXPECT_EQ(copy.GetSize(), 3);
        EXPECT_EQ(copy.GetAt(0), a);
        EXPECT_EQ(copy.GetAt(1), nullptr);
        EXPECT_EQ(a->GetReferenceCount(), 3);
        EXPECT_EQ(b->GetReferenceCount(), 3);

        ASSERT_TRUE(copy.SetAt(0, b)); // a given back, b taken once more
        EXPECT_EQ(a->GetReferenceCount(), 2);
        EXPECT_EQ(b->GetReferenceCount(), 4);
        saved.reset(); // deleting releases
        EXPECT_EQ(a->GetReferenceCount(), 1);
        EXPECT_EQ(b->GetReferenceCount(), 3);
        copy.RemoveAll();
        EXPECT_EQ(copy.GetSize(), 0);
        EXPECT_EQ(b->GetReferenceCount(), 1);
    }
    a->Release();
    b->Release();
}

TEST(SurfaceDataArray, NegativeSizesFailAndQuestionsOutsideTheSlotsAnswerNothing) {
    CSurfaceDataArray array;
    EXPECT_FALSE(array.SetSize(-1));
    EXPECT_FALSE(array.SetAt(-3, nullptr));
    EXPECT_TRUE(array.SetSize(4));
    EXPECT_EQ(array.GetSize(), 5);
    EXPECT_TRUE(array.SetSize(1)); // never shrinks
    EXPECT_EQ(array.GetSize(), 5);
    for (const std::int32_t i : {-1, 0, 4, 5, 1 << 30})
        EXPECT_EQ(array.GetAt(i), nullptr) << i;
    EXPECT_TRUE(array.Copy(array));
    EXPECT_EQ(array.GetSize(), 5);
}

} // namespace
} // namespace ostra
