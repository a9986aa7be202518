// A galvanometer scanner for the calibration's tests: it passes each harmonic of its drive with
// its own gain and lag, and answers a read-back with the positions that gives.
#pragma once

#include <automation/macro-host/dialogs/scanner_calibration_steps.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace kyr7vba::test_support {

// A scanner that passes harmonic k of its drive with gain g[k] and a lag of lag[k] degrees; its
// positions as the read-back gives them, from the low turn: x and y of each sample in turn, y
// resting at 2048. A converged set has the phases -lag[k].
struct SimulatedScanner {
    std::array<double, kMaxCalibrationRows> gain{};
    std::array<double, kMaxCalibrationRows> lag{};

    std::vector<double> ReadBack(const CoefficientSet& set, const ReadbackTiming& timing,
                                 double amplitude) const {
        const int n = timing.samples;
        std::vector<double> values;
        for (int i = 0; i < n; ++i) {
            double sum = 0;
            for (int k = 0; k < set.count; ++k) {
                const double h = 2.0 * k + 1;
                const auto& row = set.rows[std::size_t(k)];
                const double angle = 2 * std::numbers::pi * i * h / n -
                                     (row.phase + lag[std::size_t(k)]) * std::numbers::pi / 180;
                sum += gain[std::size_t(k)] * std::cos(angle) / (h * h * row.gain);
            }
            // A line starts at the scanner's low turn.
            values.push_back(kModelOffset - amplitude * kModelAmplitude * sum);
            values.push_back(kModelOffset);
        }
        return values;
    }
};

} // namespace kyr7vba::test_support
