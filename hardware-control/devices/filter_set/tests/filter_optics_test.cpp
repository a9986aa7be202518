// The filter wheel's choices from its filters' data: nearest filters, blocking positions, and
// the optics of each kind of filter.
#include <hardware-control/devices/filter_set/filter_optics.h>

#include <gtest/gtest.h>

#include <vector>

namespace mavik::filter_optics {
namespace {

// Checks the pure selection and optics functions of the filter wheel against literal values,
// without building a wheel or a device link. The first test calls the nearest-value search
// directly, while the other two run through tables of cases and name the current case in a trace,
// so a failure inside the loop can be told apart. Expected values are worked out by hand, so a
// changed rule in the functions shows up as a changed row here.
TEST(FilterOpticsTest, NearestFilterPrefersTheFirstOfEqualCandidates) {
    // The value 500 stands at indexes 2 and 3, both 1 away from 501, so the expected 2 shows that
    // a tie goes to the lower index.
    const std::vector<std::int32_t> centres{480, 520, 500, 500};
    EXPECT_EQ(NearestIndex(std::vector<std::int32_t>{480, 520}, 500), 0);
    EXPECT_EQ(NearestIndex(centres, 501), 2);
    // An empty list gives -1, since 0 would be a valid index.
    EXPECT_EQ(NearestIndex(std::vector<std::int32_t>{}, 500), -1);
    // The distances from 0.2 are 0.3, 0.1 and 0.19, so index 1 wins.
    EXPECT_EQ(NearestIndex(std::vector<double>{0.5, 0.1, 0.01}, 0.2), 1);
    EXPECT_EQ(NearestIndex(std::vector<double>{}, 0.2), -1);
}

TEST(FilterOpticsTest, BlockPositionsLieBetweenFiltersOrOnAFreePlace) {
    // Gives eight filters at 1, 51, up to 351. On 400 places the gap from 351 round to 1 is 50 as
    // well, so the spacing is even across the wrap.
    std::vector<std::int32_t> spaced;
    for (std::int32_t p = 1; p <= 351; p += 50)
        spaced.push_back(p);
    struct Case {
        const char* what;
        std::vector<std::int32_t> filters;
        std::int32_t current;
        std::int32_t positions;
        // Places count from 1, which leaves 0 free to mean that no place blocks.
        std::int32_t block;
    };
    // From 51 with spacing 50, half a spacing down is 51 - 25 = 26. From 1 the same step gives
    // -24, and adding the 400 places gives 376.
    const Case cases[] = {
        {"half a spacing below the nearest filter", spaced, 51, 400, 26},
        {"wrapped below position 1", spaced, 1, 400, 376},
        {"nearest found across the wrap", spaced, 399, 400, 376},
        {"irregular: above the lower neighbour", {1, 11, 31, 51}, 31, 80, 16},
        {"upper neighbour one spacing above, across the wrap", {1, 11, 31}, 31, 40, 36},
        {"one neighbour only: the free side", {10, 20}, 10, 40, 5},
        // Filters on neighbouring places: half a spacing is no place, so a free one is taken.
        {"spacing 1 with free places", {1, 2, 3, 4, 5, 6}, 1, 8, 8},
        {"spacing 1 on a full wheel: none", {1, 2, 3, 4, 5, 6, 7, 8}, 4, 8, 0},
        {"a single filter has no spacing", {3}, 3, 8, 0},
        {"no filters", {}, 3, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BlockPosition(c.filters, c.current, c.positions), c.block);
    }
}

TEST(FilterOpticsTest, ReflectionAndTransmissionFollowTheFilterKind) {
    struct Case {
        FilterData filter;
        std::int32_t wavelength;
        double reflection;
        double transmission;
    };
    // The band limits belong to the band: 505, 560 and 685 still pass, while 531, 559 and 686 do
    // not. The 0.9 in these rows does not scale the result, which is 1.0 or 0.0.
    const Case cases[] = {
        {{"BP", "b", 505, 518, 530, 0.9}, 505, 0.0, 1.0},
        {{"bp", "b", 505, 518, 530, 0.9}, 531, 0.0, 0.0},
        {{"LP", "l", 560, 0, 1000, 0.9}, 560, 0.0, 1.0},
        {{"LP", "l", 560, 0, 1000, 0.9}, 559, 0.0, 0.0},
        {{"KP", "k", 200, 0, 685, 0.9}, 685, 0.0, 1.0},
        {{"KP", "k", 200, 0, 685, 0.9}, 686, 0.0, 0.0},
        {{"NF", "n", 0, 0, 0, 0.1}, 488, 0.0, 0.1},
        {{"NFT", "s", 0, 545, 0, 1.0}, 544, 1.0, 0.0},
        {{"NFT", "s", 0, 545, 0, 1.0}, 545, 0.0, 1.0},
        // Main splitters reflect within 5 nm of each of their lines.
        {{"HFT", "h", 488, 0, 0, 1.0}, 488, 0.0, 0.0},
        {{"HFT", "h", 458, 0, 0, 1.0}, 488, 0.0, 1.0},
        {{"HFT", "h", 488, 543, 0, 1.0}, 548, 0.0, 0.0},
        {{"HFT", "h", 488, 543, 0, 1.0}, 549, 0.0, 1.0},
        {{"HFT", "h", 364, 543, 633, 1.0}, 500, 0.0, 1.0},
        {{"HFT", "h", 364, 543, 633, 1.0}, 640, 0.0, 1.0},
        {{"", "None", 0, 0, 0, 1.0}, 500, 0.0, 1.0},
        {{"x", "mirror", 0, 0, 0, 1.0}, 500, 1.0, 0.0},
        // A plate's reflection is what it does not pass, on the same 0..1 scale.
        {{"", "Plate", 0, 0, 0, 0.8}, 500, 0.2, 0.8},
        {{"", "glass", 0, 0, 0, 0.8}, 500, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter.type) + "/" + std::string(c.filter.name) + " at " +
                     std::to_string(c.wavelength));
        // The comparison tolerates a few units in the last place; 1 - 0.8 in binary floating point
        // is not exactly 0.2, so plain equality would be too strict for the plate.
        EXPECT_DOUBLE_EQ(Reflection(c.filter, c.wavelength), c.reflection);
        EXPECT_DOUBLE_EQ(Transmission(c.filter, c.wavelength), c.transmission);
    }
}

} // namespace
} // namespace mavik::filter_optics
