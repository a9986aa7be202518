// LineBuffers: the samples of the newest scan line, as bytes and as 1-based vectors of doubles,
// with the weights and the smoothed line. The caller that sets up the scan allocates them for
// the scan's n samples; the engine reads into them.
#pragma once

#include <pinhole/shared/numerical.h>

#include <cstdint>
#include <memory>

namespace pinhole {

struct LineBuffers {
    std::int32_t n = 0;
    std::unique_ptr<std::uint8_t[]> pRawLine; // n bytes
    NumVector vLine, vWeights, vSmoothed;     // 1 .. n

    bool IsAllocated() const {
        return n > 0 && pRawLine && vLine.IsValid() && vWeights.IsValid() && vSmoothed.IsValid() &&
               vLine.First() == 1 && vLine.Last() >= n;
    }
    void Free() {
        pRawLine.reset();
        if (vLine.IsValid())
            FreeVector(vLine, 1, n);
        if (vWeights.IsValid())
            FreeVector(vWeights, 1, n);
        if (vSmoothed.IsValid())
            FreeVector(vSmoothed, 1, n);
    }
};

} // namespace pinhole
