// Tests of the short argument lists: values and references survive the move to the heap.
#include <platform/automation/variant_slots.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace platform {
namespace {

TEST(VariantSlots, ValuesAndReferencesStayWhatTheyWereInlineAndOnTheHeap) {
    // Up to and past the inline ones: the last length moves the list to the heap midway.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, VariantSlots::kInline,
                               VariantSlots::kInline + 1, VariantSlots::kInline * 3}) {
        SCOPED_TRACE(length);
        std::array<Variant, VariantSlots::kInline * 3> targets;
        VariantSlots slots;
        for (std::size_t i = 0; i < length; ++i) {
            if (i % 2 == 0)
                slots.push_back(Variant("text " + std::to_string(i)));
            else
                slots.pushReference(targets[i]);
        }
        ASSERT_EQ(slots.size(), length);
        ASSERT_EQ(slots.view().size(), length);
        for (std::size_t i = 0; i < length; ++i) {
            if (i % 2 == 0) {
                EXPECT_EQ(slots[i], Variant("text " + std::to_string(i)));
                EXPECT_FALSE(slots[i].isByRef());
            } else {
                ASSERT_TRUE(slots[i].isByRef());
                slots[i].deref() = Variant(static_cast<std::int32_t>(i));
                EXPECT_EQ(targets[i], Variant(static_cast<std::int32_t>(i)));
            }
        }
        slots.clear();
        EXPECT_EQ(slots.size(), 0u);
        slots.push_back(Variant(7));
        EXPECT_EQ(slots[0], Variant(7));
    }
}

TEST(VariantSlots, ACopyOfItsOwnElementSurvivesTheMoveToTheHeap) {
    VariantSlots slots;
    for (std::size_t i = 0; i < VariantSlots::kInline; ++i)
        slots.push_back(Variant("element " + std::to_string(i)));
    slots.push_back(slots[0]); // the list moves to the heap while this is made
    ASSERT_EQ(slots.size(), VariantSlots::kInline + 1);
    EXPECT_EQ(slots[0], Variant("element 0"));
    EXPECT_EQ(slots[VariantSlots::kInline], Variant("element 0"));
}

} // namespace
} // namespace platform
