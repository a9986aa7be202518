// Fuzz target: the smoothing of the count rates that the hardware control program delivers for
// one pinhole adjustment scan.
//
// Input: a byte choosing the axis (bit 0: Z) and the window (the next two bytes: the first
// position 0..510 and the step 0..25.5 in tenths), then doubles, 8 bytes each, at most 64: the
// delivered values. Whatever they hold, the smoothing either refuses with a report and no
// profile, or gives one finite value per grid position with the first largest as its maximum
// and a result of 0 or 3.
#include "fuzz_check.h"

#include <data-server/correlation/dialogs/whittaker_smoothing.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const bool zAxis = (data[0] & 1) != 0;
    const double start = 2.0 * data[1];
    const double step = data[2] / 10.0;
    std::vector<double> values;
    for (std::size_t at = 3; at + sizeof(double) <= size && values.size() < 64; at += 8) {
        double v = 0;
        std::memcpy(&v, data + at, sizeof v);
        values.push_back(v);
    }
    const ostra::ProfileSmoothing s = ostra::SmoothPinholeProfile(values, start, step, zAxis);
    const std::string what = "values " + std::to_string(values.size()) + " start " +
                             std::to_string(start) + " step " + std::to_string(step);
    if (s.result == ostra::kScanFailed) {
        FUZZ_CHECK(s.error != 0, what);
        FUZZ_CHECK(s.smoothed.empty(), what);
        return 0;
    }
    FUZZ_CHECK(s.result == ostra::kScanMaximumFound || s.result == ostra::kScanMaximumAtBorder,
               what);
    const auto expected = static_cast<std::size_t>(std::trunc(start + (values.size() - 1) * step) -
                                                   std::trunc(start) + 1);
    FUZZ_CHECK(s.smoothed.size() == expected, what);
    FUZZ_CHECK(s.maximumIndex >= 0 && std::size_t(s.maximumIndex) < s.smoothed.size(), what);
    for (std::size_t k = 0; k < s.smoothed.size(); ++k) {
        FUZZ_CHECK(std::isfinite(s.smoothed[k]), what);
        FUZZ_CHECK(s.smoothed[k] <= s.smoothed[std::size_t(s.maximumIndex)], what);
        if (k < std::size_t(s.maximumIndex)) {
            FUZZ_CHECK(s.smoothed[k] < s.smoothed[std::size_t(s.maximumIndex)], what);
        }
    }
    FUZZ_CHECK(s.maximumPosition == s.gridStart + s.maximumIndex, what);
    return 0;
}
