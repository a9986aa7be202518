// The geometry of the frame the processor scans, for the scan controller: the scan-parameter,
// rotation and sampling commands, the pixel time of a scanner speed and the speed of a pixel
// time, the frame times, and the field sizes clients ask for.
#pragma once

#include <atomic>
#include <cstdint>

namespace mavik {

class CGrabBuffers;
class CScanRecording;
class FreeLineScan;
class ScanControllerServices;
class ScanDevices;
class ScanTrackSwitch;
class ScannerOutputs;

// Threads: the user-interface thread; the grab thread asks for frame times.
class ScanFrameGeometry {
public:
    static constexpr double kDefaultPixelTime = 1.79e-6; // s, when it cannot be computed

    // All outlive the frame geometry.
    ScanFrameGeometry(ScanDevices& devices, CScanRecording& recording, CGrabBuffers& grab,
                      ScannerOutputs& outputs, FreeLineScan& freeLine, ScanTrackSwitch& tracks,
                      ScanControllerServices& services);

    // The scan-parameter command for the n-th active track (bleach tracks last) and the
    // rotation; `useStacks` sends the stack count, `switched` scans one plane per start, and
    // `linesOverride` (0 or more) replaces the lines of a frame without a region mask.
    bool SendScanParameters(std::int32_t trackIndex, bool useStacks, bool switched,
                            std::int32_t linesOverride);
    // The rotation with the region and bleach bands, as after each recording record.
    bool SendRotationAndOffsets();
    bool SendSampling();
    // A region mask is bound and scanned.
    bool RoiInUse();

    // The pixel time (s) of a scanner speed index for a track; the line frequency is set.
    double CalculateSampleObservationTime(std::int32_t speed, std::int32_t track);
    // The speed index for a pixel time (s).
    std::int32_t ScanSpeed(double pixelTime, std::int32_t track);
    // Seconds per frame with its averages, and without them; each keeps 1.5 line times for
    // the focus set-up.
    double TotalTimePerFrame();
    double ComputeFrameTime();
    double FocusLineTime() const { return m_focusLineTime.load(); }
    // The lines of interest that TotalTimePerFrame counts while regions are used.
    void SetRoiLines(std::int32_t lines) { m_roiLines.store(lines); }

    // µm at zoom 1 and the largest the scanners allow, turned by the rotation.
    double GetScanfieldWidthZoom1();
    double GetScanfieldHeightZoom1();
    double GetMaxScanfieldWidth();
    double GetMaxScanfieldHeight();
    std::int32_t GetSamplesPerLineIncludingDeads();

private:
    std::int32_t linesOfInterest(std::int32_t lines) const;

    ScanDevices* m_devices;
    CScanRecording* m_recording;
    CGrabBuffers* m_grab;
    ScannerOutputs* m_outputs;
    FreeLineScan* m_freeLine;
    ScanTrackSwitch* m_tracks;
    ScanControllerServices* m_services;
    std::atomic<double> m_focusLineTime{0.0}; // 1.5 line times
    std::atomic<std::int32_t> m_roiLines{0};
};

} // namespace mavik
