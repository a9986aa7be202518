// What drives the scanners for the scan controller: the timing of the recording (cached), the
// zoom and offset DACs, the line frequency and the rotation, each write held back while the
// correlation controller holds the scanners.
#pragma once

#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_geometry.h>
#include <hardware-control/scan/scan_run_state.h>
#include <hardware-control/scan/scan_timing_cache.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace mavik {

class CScanRecording;
class ScanControllerServices;
struct DspScanRotation;

// Invariants:
//   1. Every zoom or offset DAC write, every line-frequency change and every rotation command
//      happens under m_lock after the hold was found clear; a write skipped for the hold sets
//      m_geometryHeldBack, and the next geometry writes it, as it compares each wanted DAC value
//      with the DAC's.
//   2. The recording's SampleSpacing and LineSpacing are those of the timing last computed: a
//      timing computed afresh writes them back.
// Threads: the user-interface thread and the grab thread (track switching) read the timing
// and write the outputs; the correlation controller sets the hold from its own thread.
class ScannerOutputs {
public:
    static constexpr double kInitialScanSpeed = 1e8; // Hz, before the processor's first answer

    // All outlive the outputs.
    ScannerOutputs(ScanDevices& devices, CScanRecording& recording, const ScanRunState& run,
                   ScanControllerServices& services);

    // The timing of the recording as it is now: computed when the recording's counts, modes
    // or zooms, or the optics, changed since the last call. For an on-the-fly z scan the
    // recording's PlaneSpacing is moved to the focus drive's nearest speed at the current line
    // time, which the tracks' pixel times decide.
    scan::ScanTiming Timing();
    // A record was taken: the next timing is computed and written back whatever changed.
    void RecordingChanged() { m_timing.Invalidate(); }
    std::uint64_t TimingComputations() const { return m_timing.Computations(); }
    scan::ScanOptics Optics();

    // The line time of the current scan (s), from the first active track's pixel time: all
    // tracks' line averages while they alternate inside the processor, the first track's
    // otherwise (also when `forFrameTime`).
    double LineTime(const scan::ScanTiming& timing, bool forFrameTime);

    // The offset DACs (clamped so that the rotated frame stays in range) and, outside the
    // free-line modes, the zoom DACs.
    bool ApplyScanGeometry();
    bool WriteDac(const char* name, std::int32_t value);
    // Sets the line frequency (Hz) and answers what the processor set; while held, the speed
    // kept; without a processor 0. The caller keeps the answer with KeepScanSpeed.
    double SendScanSpeed(double lineRate);
    double ScanSpeed() const { return m_scanSpeed.load(); }
    void KeepScanSpeed(double lineRate) { m_scanSpeed.store(lineRate); }
    // Sends the rotation and offsets unless held (then true).
    bool SendRotation(const DspScanRotation& rotation);

    // The correlation controller holds the scanners while it measures.
    void Hold(bool held);
    bool IsGeometryHeldBack() const { return m_geometryHeldBack.load(); }

private:
    bool currentObjectiveMagnification(double& magnification);
    // On the fly the focus moves one plane per frame at a speed it can go.
    void snapPlaneSpacing(const scan::ScanTiming& timing);

    ScanDevices* m_devices;
    CScanRecording* m_recording;
    const ScanRunState* m_run;
    ScanControllerServices* m_services;
    scan::ScanTimingCache m_timing;
    std::atomic<double> m_scanSpeed{kInitialScanSpeed};
    std::mutex m_lock;
    bool m_held = false;                         // guarded by m_lock
    std::atomic<bool> m_geometryHeldBack{false}; // set under m_lock
};

} // namespace mavik
