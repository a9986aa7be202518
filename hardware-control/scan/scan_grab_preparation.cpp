// Readying the grab store for a scan.
#include <hardware-control/scan/scan_grab_preparation.h>

#include <hardware-control/scan/scan_geometry.h>
#include <hardware-control/scan/scan_setup.h>

#include <hardware-control/grab/grab_buffers.h>

namespace mavik {

namespace {
constexpr std::int32_t kWideSampleBits = 12;
constexpr double kMetresPerMicrometre = 1e-6;

bool anyWideDataChannel(const CScanRecording& recording) {
    for (const CScanTrack* track : recording.ActiveTracks())
        for (const char* name : kScanChannelNames)
            if (const CScanDataChannel* data = track->FindDataChannelByName(name);
                data && data->acquired() && data->values.BitsPerSample == kWideSampleBits)
                return true;
    return false;
}
} // namespace

std::int32_t StoreBytesPerPixel(ScanMode mode, const CScanRecording& recording) {
    if (IsReadBack(mode))
        return 2;
    if (mode == ScanMode::MeanOfRoi)
        return anyWideDataChannel(recording) ? 2 : 1;
    return 0;
}

bool PrepareGrabStore(CGrabBuffers& grab, ScanMode mode, const scan::ScanTiming& timing) {
    // Each scan's region means start from nothing (the volume ends restart them as well).
    grab.ResetRegionSums();
    // A curve scan without a read-back to resample along stores its lines as the processor
    // delivers them.
    const bool curve = mode == ScanMode::FreeLine || mode == ScanMode::FreeLineZScan;
    (void)grab.BuildResamplingTable(curve);
    // Read-back samples are X scanner DAC units around the centre; they are stored in metres.
    grab.SetReadBackScale(timing.umPerUnitX * kMetresPerMicrometre);
    if (mode == ScanMode::ReadBackVector)
        return grab.PrepareReadBackList();
    return true;
}

} // namespace mavik
