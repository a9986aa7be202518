// The pinhole search: bisection from the middle of the range, turning on each crossing.
#include <automation/object-model/data-server-objects/pinhole_search.h>

#include <algorithm>
#include <cmath>

namespace kyr7vba {

namespace {
constexpr double kStartDiameter = 500.0;
constexpr double kStartStep = 250.0;
constexpr double kSmallestStep = 1.0;

enum class Move { None, Up, Down };
} // namespace

double SearchPinholeDiameter(const std::function<double(double)>& quantity, double target,
                             double tolerance) {
    const double atSmallest = quantity(kSmallestPinholeDiameter);
    if (atSmallest == 0.0 || atSmallest > target)
        return kSmallestPinholeDiameter;
    const double atLargest = quantity(kLargestPinholeDiameter);
    if (atLargest == 0.0 || atLargest < target)
        return kLargestPinholeDiameter;

    double diameter = kStartDiameter;
    double step = kStartStep;
    Move last = Move::None;
    double value = quantity(diameter);
    while (std::fabs(std::fabs(target) - std::fabs(value)) >= tolerance) {
        double next = diameter;
        if (value < target) {
            if (last == Move::Down)
                step /= 2.0;
            next = std::min(diameter + step, kLargestPinholeDiameter);
            last = Move::Up;
        } else {
            if (last == Move::Up)
                step /= 2.0;
            next = std::max(diameter - step, kSmallestPinholeDiameter);
            last = Move::Down;
        }
        // Pushed against a bound: a quantity that stopped rising (a device that no longer
        // answers reads 0) would otherwise keep the search there for ever.
        if (next == diameter)
            break;
        diameter = next;
        value = quantity(diameter);
        if (step < kSmallestStep)
            break;
    }
    return diameter;
}

} // namespace kyr7vba
