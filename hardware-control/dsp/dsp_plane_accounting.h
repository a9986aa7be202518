// Counting the valid pixel bytes of each transfer against the end of the current plane,
// volume and scan, with the split of a transfer that crosses a plane end.
#pragma once

#include <cstdint>

namespace mavik {

// Counters of one image scan. StartScan sets them; the grab thread sets the rest of the first
// plane; from then on AccountTransfer and CheckPlaneEnd keep them.
struct DspPlaneCounters {
    std::int64_t restBytes = 0;   // R: bytes missing to the end of the plane (0 between planes)
    std::int32_t restPlanes = 0;  // planes missing to the end of the volume
    std::int32_t restVolumes = 0; // volumes missing to the end of the scan
    std::int32_t planesPerVolume = 1;
    std::int64_t planeTotal = 0; // valid bytes received in the current plane
};

// How one transfer is handed to the grab thread.
struct DspTransferPlan {
    bool split = false;
    // Without a split: the valid bytes of the whole block (possibly cut to a plane).
    // With a split: the bytes that end the current plane (0 when the plane had not begun).
    std::int64_t firstBytes = 0;
    // With a split: the bytes behind the plane end, handed over as a second block (0: none).
    std::int64_t surplusBytes = 0;
    std::int32_t planesEnded = 0;
};

class CDspPlaneAccounting {
public:
    // The plane size P and whether the plane-end protocol applies (several volumes, start flag
    // 0x0080 or planes counted by records); `continuous` is a continuous scan.
    void Configure(std::int64_t planeSize, bool planeEndProtocol, bool continuous);

    DspPlaneCounters& Counters() { return m_counters; }
    const DspPlaneCounters& Counters() const { return m_counters; }
    std::int64_t PlaneSize() const { return m_planeSize; }
    bool PlaneEndProtocol() const { return m_planeEndProtocol; }
    // The image request asks for whole planes also in a continuous scan, whose planes the
    // accounting itself ends without the protocol.
    bool RequestsWholePlanes() const { return m_planeEndProtocol || m_continuous; }

    // Counts a transfer of `validBytes`; the plan says what to hand over.
    DspTransferPlan AccountTransfer(std::int64_t validBytes);
    // After the sets of a cycle with pixel data: true when the plane ended (the caller then
    // waits for the grab thread's plane end).
    bool CheckPlaneEnd(bool correlationMode, bool storeBound);

private:
    // One plane has ended: counts it and sets up the next one.
    void endPlane();

    DspPlaneCounters m_counters;
    std::int64_t m_planeSize = 0;
    bool m_planeEndProtocol = false;
    bool m_continuous = false;
};

} // namespace mavik
