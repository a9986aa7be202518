// How many pixel bytes the host asks the board for in one ping-pong cycle: the image rule, the
// correlation rule with its rate estimate, and the time of one pixel unit.
#pragma once

#include <cstdint>

namespace mavik {

// Request words 0 and 1: bytes per transfer (0: no pixel data) and number of transfers.
struct DspPixelRequest {
    std::int32_t bytesPerSet = 0;
    std::int32_t sets = 1;
};
inline bool operator==(const DspPixelRequest& a, const DspPixelRequest& b) {
    return a.bytesPerSet == b.bytesPerSet && a.sets == b.sets;
}

struct DspImageRequestInput {
    bool transferActive = false;   // the grab thread wants pixel data
    bool storeBound = false;       // a grab store is bound to the scan
    bool cleared = false;          // the processor has been drained
    std::int64_t restBytes = 0;    // R: bytes missing to the end of the plane
    std::int64_t unitSize = 0;     // U
    std::int64_t planeSize = 0;    // P
    std::int64_t waitingBytes = 0; // Oq: pixel bytes waiting on the board
    std::int64_t bufferSize = 0;   // one transfer buffer of the link
    bool planeEndProtocol = false; // including a continuous scan
    double unitTime = 0.02;        // seconds
    std::int64_t boardMemory = 0;  // bytes
};

// Aims at 90 ms of data plus what waits on the board, at most 32 units and one buffer less
// 2048 bytes per set, and at most 10 % of the board memory per cycle.
DspPixelRequest ComputeImageRequest(const DspImageRequestInput& in);

struct DspUnitTimeInput {
    bool storeBound = false;
    double pixelClockHz = 0.0;
    std::int32_t positionsPerLine = 0;
    std::int32_t lineAverages = 1;
    std::int32_t lineMultiplex = 1; // m
    bool bidirectional = false;
};
// Seconds per pixel unit (one line of every channel); 0.02 without a store or a pixel clock.
double ComputeUnitTime(const DspUnitTimeInput& in);

// The correlation rule keeps a rate estimate in bytes per millisecond across cycles.
struct DspFcsRate {
    static constexpr std::int32_t kStartRate = 155;
    std::int32_t rate = kStartRate;
    std::uint32_t previousTime = 0;     // processor time of the previous cycle
    std::int64_t previousInputFill = 0; // input-queue fill of the previous cycle
};

struct DspFcsRequestInput {
    bool transferRunning = false;
    bool cleared = false;
    std::int64_t waitingBytes = 0;   // Oq
    std::int64_t inputQueueFill = 0; // Iq
    std::int32_t recordSize = 8192;  // s
    std::int64_t boardMemory = 0;
};
struct DspFcsRequest {
    DspPixelRequest request;
    std::int32_t word2 = 100;
};
DspFcsRequest ComputeFcsRequest(const DspFcsRequestInput& in, std::int32_t rate);

// Follows the measured rate by a factor of 0.2 per cycle and drops at once to twice the
// measured rate when the data slow down. `tickMs` is the length of one processor tick.
void UpdateFcsRate(DspFcsRate& rate, std::uint32_t processorTime, std::int64_t validBytes,
                   std::int64_t waitingBytes, std::int64_t inputQueueFill, double tickMs);

} // namespace mavik
