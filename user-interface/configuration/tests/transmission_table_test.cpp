// The transmitted-light intensity table: what a build appends, the order the sort leaves for any
// seed, and the directional search with its ends.
#include <user-interface/configuration/transmission_table.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

// Checks the table that turns pairs of filters on two wheels into a sorted list of transmissions,
// and the search that picks a pair for a requested percentage. Filter texts go in per wheel
// position, a build multiplies and sorts the pairs, and the slots are then read back or searched.
// Slot 0 stays empty, so the combinations in use start at slot 1. The seed drives the sort's
// choice of pivot and must not affect the sorted values.
const std::vector<std::string> kSteps{"1", "0.5", "0.25", "0.1"};

TransmissionTable Built(const std::vector<std::string>& front, const std::vector<std::string>& back,
                        std::uint32_t seed = 7) {
    TransmissionTable table(seed);
    // The setters count positions from 1 while the vectors count from 0. Positions without a text
    // are left as the new table has them, which is how a missing wheel is set up.
    for (std::size_t k = 0; k < front.size(); ++k)
        table.SetFrontFilterTransmission(static_cast<std::int32_t>(k + 1), front[k]);
    for (std::size_t k = 0; k < back.size(); ++k)
        table.SetBackFilterTransmission(static_cast<std::int32_t>(k + 1), back[k]);
    table.BuildTransmissionTable();
    return table;
}

std::vector<double> InUse(const TransmissionTable& table) {
    std::vector<double> values;
    // Both ends are inclusive, and the empty slot 0 is left out because the first slot in use is
    // 1.
    for (int s = table.TableFirst(); s <= table.TableLast(); ++s)
        values.push_back(table.Slot(s).Transmission);
    return values;
}

TEST(TransmissionTableTest, FourStepsOnBothWheelsGiveSixteenAscendingCombinations) {
    const TransmissionTable table = Built(kSteps, kSteps);
    EXPECT_EQ(table.TableFirst(), 1);
    ASSERT_EQ(table.TableLast(), 16);
    const std::vector<double> values = InUse(table);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_NEAR(values.front(), 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(values.back(), 1);
    EXPECT_EQ(table.Slot(0).Transmission, 0) << "the empty slot sorts first";
    // Each slot's indices name the pair whose product it holds.
    for (int s = 1; s <= 16; ++s) {
        // The sort has to move the two indices together with the transmission; otherwise a slot
        // would set the wheels to a different pair.
        const TransmissionSlot& slot = table.Slot(s);
        EXPECT_DOUBLE_EQ(slot.Transmission, table.Product(slot.FrontIndex, slot.BackIndex));
    }
}

TEST(TransmissionTableTest, WhatABuildAppendsFromTheTexts) {
    struct Case {
        const char* name;
        std::vector<std::string> front, back;
        int last;           // TableLast
        int zeroSlotsInUse; // slots of transmission 0 among TableFirst..TableLast
    };
    // The counts follow from the usable texts on each wheel. With one dark filter, 3 x 4 = 12
    // positive products plus a single zero make 13. Two readable front texts give 2 x 4 = 8, and
    // one gives 4. Without a back wheel there is no product, yet the table ends at slot 2 with two
    // zero slots.
    const Case cases[] = {
        {"a dark position gives one zero combination", {"1", "0", "0.5", "0.25"}, kSteps, 13, 1},
        {"six filters: positions 1-4 only",
         kSteps,
         {"1", "0.5", "0.25", "0.1", "0.05", "0.01"},
         16,
         0},
        {"a missing back wheel", kSteps, {}, 2, 2},
        {"a text that is no number drops its combinations", {"1", "x", "", "0.5"}, kSteps, 8, 0},
        {"non-finite or negative texts drop theirs too", {"1", "inf", "-0.5", "nan"}, kSteps, 4, 0},
    };
    for (const Case& c : cases) {
        const TransmissionTable table = Built(c.front, c.back);
        EXPECT_EQ(table.TableLast(), c.last) << c.name;
        const std::vector<double> values = InUse(table);
        EXPECT_EQ(std::count(values.begin(), values.end(), 0.0), c.zeroSlotsInUse) << c.name;
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << c.name;
    }
    // A product of 0 is valid for a dark filter, so a missing one is reported as -1.
    EXPECT_EQ(Built({"1", "x"}, kSteps).Product(1, 0), -1) << "no number: no product";
}

TEST(TransmissionTableTest, ForAnySeedTheSortEqualsAStableSortOfTheProducts) {
    const std::vector<std::string> front{"1", "0.5", "0.5", "0"};
    const std::vector<std::string> back{"0.5", "1", "0.25", "0.5"};
    // The leading zero stands for slot 0. With 3 x 4 = 12 positive products and one zero
    // combination the list has 14 entries, for slots 0 to 13. The factors are powers of two or
    // zero, so the products are exact and can be compared without a tolerance.
    std::vector<double> expected{0};
    for (const std::string& f : front)
        for (const std::string& b : back)
            if (const double p = std::stod(f) * std::stod(b); p > 0)
                expected.push_back(p);
    expected.push_back(0); // the first zero combination
    std::stable_sort(expected.begin(), expected.end());
    for (const std::uint32_t seed : {1U, 2U, 99U, 123456U}) {
        const TransmissionTable table = Built(front, back, seed);
        std::vector<double> sorted;
        for (int s = 0; s <= table.TableLast(); ++s)
            sorted.push_back(table.Slot(s).Transmission);
        EXPECT_EQ(sorted, expected) << "seed " << seed;
    }
}

TEST(TransmissionTableTest, APivotStaysWithinItsRange) {
    TransmissionTable table(5);
    for (int round = 0; round < 200; ++round) {
        // Both bounds belong to the range, so 3 and 9 are valid results.
        const std::int16_t r = table.PickPivotIndex(3, 9);
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 9);
    }
}

TEST(TransmissionTableTest, TheSearchSnapsInTheDirectionOfTheMoveAndStopsAtTheEnds) {
    const TransmissionTable table = Built(kSteps, kSteps);
    struct Case {
        double percent, last, expected; // expected: percent applied
    };
    // The previous percentage gives the direction: 20 lies between 12.5 and 25, so coming from 0
    // it becomes 25 and coming from 50 it becomes 12.5.
    const Case cases[] = {
        {20, 0, 25},     // between 12.5 and 25 going up: the higher
        {20, 50, 12.5},  // going down: the lower
        {50, 10, 50},    // a combination itself
        {100, 50, 100},  // the top
        {150, 100, 100}, // above the highest: the highest
        {0.5, 50, 1},    // below the lowest: the lowest in use
    };
    for (const Case& c : cases) {
        const auto slot = table.Search(c.percent, c.last);
        ASSERT_TRUE(slot) << c.percent;
        EXPECT_NEAR(slot->Transmission * 100, c.expected, 1e-9) << c.percent << " from " << c.last;
        // Several pairs can share one transmission, such as 1 x 0.25 and 0.5 x 0.5, so the test
        // checks the pair's product and not which pair was chosen.
        EXPECT_NEAR(table.Product(slot->FrontIndex, slot->BackIndex), slot->Transmission, 1e-12);
    }
    EXPECT_FALSE(table.Search(25, 25)) << "the same request as last time changes nothing";
}

TEST(TransmissionTableTest, ARebuildStartsFromAnEmptyTable) {
    TransmissionTable table = Built(kSteps, kSteps);
    for (int k = 1; k <= 4; ++k)
        table.SetBackFilterTransmission(k, "");
    table.BuildTransmissionTable();
    EXPECT_EQ(table.TableLast(), 2);
    // The loop covers the whole capacity, not just the slots in use, so leftovers of the first
    // build's 16 combinations would show.
    for (int s = 0; s < TransmissionTable::kSlots; ++s)
        EXPECT_EQ(table.Slot(s).Transmission, 0) << "slot " << s;
}

} // namespace
} // namespace kyr710
