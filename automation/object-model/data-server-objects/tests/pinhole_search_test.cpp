// The pinhole search on rising quantities of known shape: the bounds, where it stops, and that a
// quantity which stops answering cannot keep it running.
#include <automation/object-model/data-server-objects/pinhole_search.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace kyr7vba {
namespace {

using Quantity = std::function<double(double)>;

// Airy units that grow in proportion to the diameter: 0.1 at 10 µm, 10 at 1000 µm.
double Linear(double d) {
    return d / 100.0;
}
// A section thickness that grows ever more slowly: about 0.3 at 10 µm, 3 at 1000 µm.
double Rooted(double d) {
    return std::sqrt(d) / 10.0;
}

TEST(PinholeSearch, TargetsOutsideTheRangeGiveItsBounds) {
    const struct {
        const char* what;
        Quantity quantity;
        double target;
        double diameter;
    } cases[] = {
        {"below the quantity at 10", Linear, 0.05, 10.0},
        {"nothing measured at 10", [](double) { return 0.0; }, 1.0, 10.0},
        {"above the quantity at 1000", Linear, 11.0, 1000.0},
        {"nothing measured at 1000", [](double d) { return d < 1000.0 ? d / 100.0 : 0.0; }, 5.0,
         1000.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchPinholeDiameter(c.quantity, c.target, kAiryUnitsTolerance), c.diameter)
            << c.what;
}

TEST(PinholeSearch, StopsOnceTheQuantityLiesWithinTheTolerance) {
    const struct {
        Quantity quantity;
        double target;
        double tolerance;
    } cases[] = {
        {Linear, 1.0, kAiryUnitsTolerance},  {Linear, 3.333, kAiryUnitsTolerance},
        {Linear, 9.87, kAiryUnitsTolerance}, {Linear, 0.1234, kAiryUnitsTolerance},
        {Rooted, 1.5, kSectionTolerance},    {Rooted, 2.9, kSectionTolerance},
        {Rooted, 0.45, kSectionTolerance},
    };
    for (const auto& c : cases) {
        int calls = 0;
        const Quantity counted = [&](double d) {
            ++calls;
            return c.quantity(d);
        };
        const double d = SearchPinholeDiameter(counted, c.target, c.tolerance);
        SCOPED_TRACE(c.target);
        EXPECT_GE(d, kSmallestPinholeDiameter);
        EXPECT_LE(d, kLargestPinholeDiameter);
        EXPECT_LT(std::fabs(c.quantity(d) - c.target), c.tolerance) << "at " << d;
        // Halving from a step of 250 reaches 1 within nine turns.
        EXPECT_LE(calls, 40);
    }
}

TEST(PinholeSearch, AHitAtTheMiddleEndsTheSearchThere) {
    int calls = 0;
    const double d = SearchPinholeDiameter(
        [&](double diameter) {
            ++calls;
            return Linear(diameter);
        },
        5.0, kAiryUnitsTolerance);
    EXPECT_EQ(d, 500.0);
    EXPECT_EQ(calls, 3) << "both bounds, then the middle";
}

TEST(PinholeSearch, ATargetBetweenTwoCoarseStepsEndsWhenTheStepFallsBelowOne) {
    // A staircase that is never within a tight tolerance of the target.
    const Quantity stairs = [](double d) { return 1.0 + std::floor(d / 100.0); };
    const double d = SearchPinholeDiameter(stairs, 5.5, 0.01);
    EXPECT_NEAR(d, 500.0, 2.0) << "the search closes in on the step from 5 to 6 at 500";
}

TEST(PinholeSearch, AQuantityThatStopsAnsweringEndsTheSearchAtABound) {
    // The bounds answer, then the device reads 0 for ever: the search climbs to 1000 and stays.
    int calls = 0;
    const Quantity failing = [&](double d) {
        if (++calls > 100)
            throw std::runtime_error("the search keeps asking");
        return calls <= 2 ? Linear(d) : 0.0;
    };
    double d = 0.0;
    EXPECT_NO_THROW(d = SearchPinholeDiameter(failing, 5.0, kAiryUnitsTolerance));
    EXPECT_EQ(d, 1000.0);
}

} // namespace
} // namespace kyr7vba
