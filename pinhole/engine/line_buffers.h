// LineBuffers: the samples of the newest scan line, as bytes and as 1-based vectors of doubles,
// with the weights and the smoothed line. The caller that sets up the scan allocates them for
// the scan's n samples (and, when it says so, room for more: a line may report more samples than
// the scan had, and is cut to the room); the engine reads into them.
#pragma once

#include <pinhole/shared/numerical.h>

#include <cstdint>
#include <memory>

namespace pinhole {

struct LineBuffers {
    std::int32_t n = 0;
    // The samples the buffers hold (0: n).
    std::int32_t capacity = 0;
    // The samples of the newest line read (0 before the first).
    std::int32_t samples = 0;
    std::unique_ptr<std::uint8_t[]> pRawLine; // Capacity() bytes
    NumVector vLine, vWeights, vSmoothed;     // 1 .. Capacity()

    std::int32_t Capacity() const { return capacity > 0 ? capacity : n; }
    bool IsAllocated() const {
        return n > 0 && pRawLine && vLine.IsValid() && vWeights.IsValid() && vSmoothed.IsValid() &&
               vLine.First() == 1 && vLine.Last() >= Capacity() && vWeights.Last() >= Capacity() &&
               vSmoothed.Last() >= Capacity() && Capacity() >= n;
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
