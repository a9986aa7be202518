// Fuzz entry for free-line paths: arbitrary positions (any doubles, NaN and infinities among
// them), sample counts and line rates. A path either is refused or gives a table of 2 t words
// inside the scanners' range, the second half the first reversed.
#include <hardware-control/scan/free_line_path.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace mavik::fuzz {

int FreeLinePathOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    scan::FreeLineInput in;
    in.pathSamples = 2 + data[0] * 4;
    in.dead = 1 + data[1] % 64;
    in.lineRate = 1.0 + data[2] * 20.0;
    in.metresPerUnit = 1e-8 * (1 + data[3]);
    in.offsetRangeX = 4095;
    in.offsetRangeY = 4095;
    std::vector<CurvePoint> points((size - 4) / 16);
    if (!points.empty())
        std::memcpy(points.data(), data + 4, points.size() * 16);
    in.positions = points;
    const scan::FreeLinePath path = scan::ComputeFreeLinePath(in);
    if (!path.computed || path.state != scan::kFreeLineValid)
        return path.table.empty() ? 0 : (std::abort(), 0);
    const std::size_t t = static_cast<std::size_t>(in.pathSamples + 2 * in.dead);
    if (path.table.size() != 2 * t)
        std::abort();
    for (std::size_t j = 0; j < t; ++j) {
        const std::int32_t word = path.table[j];
        if (word != path.table[2 * t - 1 - j] || (word >> 16) < 0 || (word >> 16) > 4095 ||
            (word & 0xFFFF) > 4095)
            std::abort();
    }
    return 0;
}

} // namespace mavik::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return mavik::fuzz::FreeLinePathOneInput(data, size);
}
#endif
