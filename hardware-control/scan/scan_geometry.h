// The arithmetic of a scan: dead samples and subdivision, the counts of a scan mode, the
// amplitudes in scanner DAC units, field sizes, the offset clamp and the 26 values of the
// signal processor's scan-parameter command. Pure functions, so every rule is testable alone.
#pragma once

#include <hardware-control/scan/zoom.h>

#include <hardware-control/dsp/dsp_command_builders.h>
#include <hardware-control/interface/scan_line_timing.h>
#include <hardware-control/interface/scan_mode.h>
#include <hardware-control/interface/scan_setup_records.h>

#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

namespace mavik::scan {

// The recording's rotation is in degrees.
constexpr double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// The groups that decide how a run is started and continued.
enum class ScanGroup {
    Line,       // modes 2, 6, 7, 9
    Plane,      // modes 3, 8 without (or with an unknown) special mode, mode 5
    FocusStep,  // modes 3, 8 with special mode 1
    OnTheFly,   // modes 3, 8 with special mode 2
    ZScanner,   // modes 3, 8 with special mode 3
    FocusStack, // mode 4 with special mode other than 3
    FineZStack, // mode 4 with special mode 3
    Other,      // point scans and unknown modes
};
ScanGroup GroupOf(std::int32_t scanMode, std::int32_t specialMode);

// The six forms of the scan-parameter command.
enum class ScanParameterVariant {
    Area,
    ZStackByScanner,
    Simple,
    FocusStep,
    OnTheFly,
    ZScannerPlane
};
ScanParameterVariant VariantOf(std::int32_t scanMode, std::int32_t specialMode);

// The most output counts the fine z drive steps per plane.
inline constexpr std::int32_t kLargestFineZStep = 2048;

// Why the processor could not scan a recording record as sent; empty when it can. It counts
// the bytes of a plane, of a read-back line (8 bytes per processor sample, the dead samples
// included) and of a read-back of positions (4 bytes per sample, which the grab store keeps in a
// line of its own), and the fine z drive's steps through a stack (planes - 1 times the step),
// in 32-bit signed words, so none may exceed 2^31 - 1, and takes the rotation as a 32-bit
// float; counts below 0 and numbers that are not finite describe no scan at all. Read-back can
// be started on any recording, so every line must fit it.
std::string RecordingBeyondHardware(const wire::ScanRecordingRecord& recording);
// The fine z drive's steps through `planes` planes of `step` counts each; none when the
// processor could not count them.
std::optional<std::int32_t> FineZStepsOf(std::int32_t planes, std::int32_t step);

// What the field computation needs beyond the recording.
struct ScanOptics {
    double scannerAngleX = 20.0; // degrees; 20 without a scanner
    double scannerAngleY = 20.0;
    // Of the current objective; 0 or less: none (the field is then 10000 µm).
    double magnification = 0.0;
    bool hasObjective = false;

    bool operator==(const ScanOptics&) const = default;
};

// Everything the timing of a scan depends on, and nothing else: a timing computed for equal
// inputs is the same timing.
struct ScanTimingInputs {
    std::int32_t samplesPerLine = 0;
    std::int32_t linesPerPlane = 0;
    std::int32_t planesPerVolume = 0;
    std::int32_t stacksPerRecord = 0;
    std::int32_t scanMode = 0; // the record's fields
    std::int32_t specialScanMode = 0;
    std::int32_t timeSeries = 0;
    Zoom zoomX;
    Zoom zoomY;
    ScanOptics optics;

    bool operator==(const ScanTimingInputs&) const = default;
};
// The record's counts and modes with the zooms of its axes (the record keeps only the optical
// part).
ScanTimingInputs TimingInputsOf(const wire::ScanRecordingRecord& recording, Zoom zoomX, Zoom zoomY,
                                const ScanOptics& optics);

// The counts of a recording by scan mode (samples, lines, planes, stacks, frame lines).
struct ScanCounts {
    std::int32_t samples = 1;
    std::int32_t lines = 1;
    std::int32_t planes = 1;
    std::int32_t stacks = 1;
    std::int32_t frameLines = 1;

    bool operator==(const ScanCounts&) const = default;
};
ScanCounts CountsOf(const ScanTimingInputs& inputs, const DeadSamples& dead);

struct ScanTiming {
    DeadSamples dead;
    ScanCounts counts;
    double lineLength = 0.0;
    double scale = 0.0; // DAC units per pixel
    std::int32_t lineAmplitude = 0;
    std::int32_t frameAmplitude = 0;
    std::int32_t sampleAmplitude = 0;
    std::int32_t heightAmplitude = 0;
    double umPerUnitX = 0.0;
    double umPerUnitY = 0.0;
    double fieldWidth = 0.0;
    double fieldHeight = 0.0;
    double sampleSpacing = 0.0;
    double lineSpacing = 0.0;

    bool operator==(const ScanTiming&) const = default;
};
ScanTiming ComputeScanTiming(const ScanTimingInputs& inputs);

// µm per DAC unit of an axis for the scanner's full angle (degrees).
double MicrometresPerUnit(double scannerAngle, const ScanOptics& optics);

// The offset DAC of one axis: the wanted value clamped so that the rotated frame stays inside
// the DAC range, and the offset (µm) that value gives.
struct OffsetDac {
    std::int32_t value = 0;
    double sample0 = 0.0;
};
// `extent` is the rotated extent of the frame on this axis (OffsetExtentX, OffsetExtentY); the
// optical zoom shrinks it.
OffsetDac ClampOffset(std::int32_t range, double sample0, double umPerUnit, double extent,
                      Zoom zoom);
double OffsetExtentX(double thetaRadians, std::int32_t frameAmplitude, std::int32_t lineAmplitude);
double OffsetExtentY(double thetaRadians, std::int32_t frameAmplitude, std::int32_t lineAmplitude);

// The values that vary between the forms of code 11.
struct ScanParameterInput {
    std::int32_t lineAmplitude = 0;
    std::int32_t samplesPerLine = 0;
    std::int32_t subdivision = 1;
    std::int32_t dead = 0;
    std::int32_t bandX = 0;
    std::int32_t bandY = 0;
    std::int32_t bandFrameAmplitude = 0;
    std::int32_t bandLines = 1;
    std::int32_t frameAmplitude = 0;
    std::int32_t linesPerPlane = 1;
    std::int32_t lineAverages = 1;
    std::int32_t zSteps = 0;
    std::int32_t planes = 1;         // the planes count of the recording
    std::int32_t switchedPlanes = 1; // the same, 1 when controller-switched
    std::int32_t frameAverages = 1;  // already 1 when controller-switched
    std::int32_t stacks = 1;         // already 1 without the use-stacks flag
    std::int32_t bleachX = 0;
    std::int32_t bleachY = 0;
    std::int32_t bleachAmplitude = 0;
    std::int32_t bleachLines = 1;
    std::int32_t bleachCount = 1;
    bool readBackVector = false; // read back by StartReadBack: mode word 3
};
DspScanParameters BuildScanParameters(ScanParameterVariant variant, const ScanParameterInput& in);

// The frame averages of the first active track: SamplingNumber with SamplingMode 2 (0 standing
// for "until stopped", 2^20 or 2^24 by the pixel width), else 1.
std::int32_t FrameAveragesOf(const wire::ScanTrackRecord& track, std::int32_t bytesPerPixel);
std::int32_t LineAveragesOf(const wire::ScanTrackRecord& track);

// The region band of a mask: its line count, amplitude and centre offset in DAC units.
struct ScanBand {
    std::int32_t lines = 0;
    std::int32_t amplitude = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};
ScanBand BandOf(std::int32_t maskTop, std::int32_t maskBottom, std::int32_t maskLines,
                std::int32_t linesPerPlane, std::int32_t frameAmplitude,
                std::int32_t heightAmplitude, double thetaRadians);

} // namespace mavik::scan
