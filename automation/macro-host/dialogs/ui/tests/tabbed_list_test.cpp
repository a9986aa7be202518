// Where the parts of a tabbed list line start: at their stops, or past a part too long for its
// column, so that a long laser name is shown whole and the next column moves on.
#include <automation/macro-host/dialogs/ui/tabbed_list.h>

#include <gtest/gtest.h>

#include <vector>

namespace kyr7vba {
namespace {

TEST(TabbedList, EachPartStartsAtTheFirstStopPastThePartBeforeIt) {
    const std::vector<int> stops{100, 250};
    struct Case {
        const char* what;
        std::vector<int> widths;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {"parts that fit their columns", {40, 60, 20}, {0, 100, 250}},
        {"a name longer than its column", {130, 60, 20}, {0, 250, 316}},
        {"a name past every stop", {300, 60}, {0, 306}},
        {"a part ending on a stop moves to the next", {98, 60}, {0, 250}},
        {"more parts than stops", {10, 10, 10, 10}, {0, 100, 250, 266}},
        {"empty parts", {0, 0, 0}, {0, 100, 250}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabbedPartStarts(c.widths, stops, 4), c.starts) << c.what;
}

} // namespace
} // namespace kyr7vba
