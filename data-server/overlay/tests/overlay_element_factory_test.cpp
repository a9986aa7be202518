// Elements by type code: each type gets its class, family and kind name.
#include <data-server/overlay/overlay_element_factory.h>

#include <gtest/gtest.h>

#include <string>

namespace ostra {
namespace {

// Elements are created from a table of type codes, and each new element must report the same type,
// its family and its kind name. Several codes share one kind name, such as 11 and 14 for "Line",
// so the name alone does not identify a type. Codes 1 and 13 have no class and give null.
TEST(OverlayElementFactory, EveryTypeHasItsFamilyAndKindName) {
    const struct {
        std::int32_t type, family;
        const char* name;
    } table[] = {
        {2, 2, "Polyline"},   {3, 2, "Polyline"},   {4, 2, "Bezier"},    {5, 2, "Bezier"},
        {6, 1, "Arrow"},      {7, 1, "Arrow"},      {8, 2, "Ellipse"},   {9, 1, "Circle"},
        {10, 1, "Rectangle"}, {11, 1, "Line"},      {12, 3, "Text"},     {14, 1, "Line"},
        {15, 4, "Rectangle"}, {16, 1, "Rectangle"}, {17, 2, "Polyline"}, {18, 2, "Bezier"},
    };
    for (const auto& row : table) {
        const auto e = CreateOverlayElement(row.type);
        // Stops the test on null, because the next checks dereference the element; the printed
        // type tells which row failed.
        ASSERT_NE(e, nullptr) << row.type;
        EXPECT_EQ(e->Type(), row.type);
        EXPECT_EQ(e->Family(), row.family) << row.type;
        CSafeString name;
        ASSERT_TRUE(e->GetTypeName(name));
        EXPECT_STREQ(name, row.name) << row.type;
        EXPECT_FALSE(e->EnclosesArea()) << row.type; // nothing is finished yet
    }
    EXPECT_EQ(CreateOverlayElement(13), nullptr);
    EXPECT_EQ(CreateOverlayElement(1), nullptr);
}

} // namespace
} // namespace ostra
