// Readies the grab store for a scan: the width of the samples a scan mode stores, and at every
// start the region sums, the resampling table of curve scans, the scale of read-back positions
// and the line that receives a read-back vector.
#pragma once

#include <hardware-control/interface/scan_mode.h>

#include <cstdint>

namespace mavik {

class CGrabBuffers;
class CScanRecording;
namespace scan {
struct ScanTiming;
}

// Bytes per sample of a scan of `mode`: 2 for the read-backs (position words), for a mean of
// regions 2 when an acquired data channel of an active track has 12 bits, else 1; 0 for the
// image scans, which store in the width of the image memory.
std::int32_t StoreBytesPerPixel(ScanMode mode, const CScanRecording& recording);

// Called once the grab buffers are bound to the channels; false when the store refuses.
bool PrepareGrabStore(CGrabBuffers& grab, ScanMode mode, const scan::ScanTiming& timing);

} // namespace mavik
