// Fuzz entry for the scan geometry of a recording record as a client sends it: a record that
// the recording reader accepts must go through every computation of the geometry (timing,
// counts of every scan mode, offsets, region bands, fine z steps, the scan-parameter command)
// without an integer overflow or a conversion out of range, which the undefined-behaviour
// sanitizer turns into a finding.
#include <hardware-control/scan/scan_geometry.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <span>

namespace mavik::fuzz {

// Kept, so that the sum is computed and checked.
volatile std::int32_t samplesWithDeads = 0;

namespace {
void computeEveryMode(const wire::ScanRecordingRecord& sent) {
    scan::ScanOptics optics;
    optics.hasObjective = true;
    optics.magnification = 63.0;
    // As the recording reader keeps the zoom a client asked for.
    const scan::Zoom zoomX = scan::Zoom::Requested(sent.ZoomX);
    const scan::Zoom zoomY = scan::Zoom::Requested(sent.ZoomY);
    for (std::int32_t mode = 0; mode <= 9; ++mode) {
        wire::ScanRecordingRecord r = sent;
        r.ScanMode = mode;
        const scan::ScanTiming t =
            scan::ComputeScanTiming(scan::TimingInputsOf(r, zoomX, zoomY, optics));
        const double theta = r.Rotation * std::numbers::pi / 180.0;
        (void)scan::ClampOffset(4095, r.Sample0X, t.umPerUnitX,
                                scan::OffsetExtentX(theta, t.frameAmplitude, t.lineAmplitude),
                                zoomX);
        (void)scan::ClampOffset(4095, r.Sample0Y, t.umPerUnitY,
                                scan::OffsetExtentY(theta, t.frameAmplitude, t.lineAmplitude),
                                zoomY);
        const scan::ScanBand band =
            scan::BandOf(0, r.LinesPerPlane, r.LinesPerPlane, r.LinesPerPlane, t.frameAmplitude,
                         t.heightAmplitude, theta);
        scan::ScanParameterInput in;
        in.lineAmplitude = t.lineAmplitude;
        in.samplesPerLine = r.SamplesPerLine;
        in.subdivision = t.dead.subdivision;
        in.dead = t.dead.dead;
        in.bandX = band.x;
        in.bandY = band.y;
        in.bandFrameAmplitude = band.amplitude;
        in.bandLines = band.lines;
        in.frameAmplitude = t.frameAmplitude;
        in.linesPerPlane = r.LinesPerPlane;
        in.planes = t.counts.planes;
        in.stacks = t.counts.stacks;
        // A fine z stack the reader accepts has steps the processor counts at any drive step.
        if (SpecialScanModeOf(r.SpecialScanMode) == SpecialScanMode::ZScanner) {
            const std::optional<std::int32_t> steps =
                scan::FineZStepsOf(t.counts.planes, scan::kLargestFineZStep);
            if (!steps)
                std::abort();
            in.zSteps = *steps;
        }
        (void)scan::BuildScanParameters(scan::VariantOf(r.ScanMode, r.SpecialScanMode), in);
        // The samples of a line with its dead samples, as GetSamplesPerLineIncludingDeads
        // answers them.
        samplesWithDeads = r.SamplesPerLine + 2 * t.dead.dead;
    }
}
} // namespace

int RecordingGeometryOneInput(const std::uint8_t* data, std::size_t size) {
    wire::ScanRecordingRecord record;
    if (!wire::readRecord(
            std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size), record))
        return 0;
    if (scan::RecordingBeyondHardware(record).empty())
        computeEveryMode(record);
    return 0;
}

} // namespace mavik::fuzz
