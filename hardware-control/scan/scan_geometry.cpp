// The arithmetic of a scan.
#include <hardware-control/scan/scan_geometry.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

namespace mavik::scan {

namespace {
// The side of the square that fits, rotated by 45°, into the scanners' 4000-unit range.
constexpr double kSquareSide = 2828.0;
// Both the objective's field and the fixed field are divided by this to give µm per DAC unit; the
// fixed one gives 10000 / 2047.5, about 4.884.
constexpr double kHalfRange = 2047.5;
constexpr double kFieldConstant = 48000.0;
constexpr double kFieldWithoutObjective = 10000.0;

bool hasSpecial(std::int32_t special) {
    return SpecialScanModeOf(special) != SpecialScanMode::None;
}

// Stack and the modes without a name of their own (0, above 9) count like a stack.
bool countsLikeStack(ScanMode mode) {
    return mode == ScanMode::Stack || mode == ScanMode::None ||
           ScanModeField(mode) > ScanModeField(ScanMode::ReadBackVector);
}

// Frame lines span the frame height: Stack (and modes 0, above 9); Plane, MeanOfRoi and
// free-line ZScan only without a special mode.
std::int32_t frameLinesOf(const ScanTimingInputs& r) {
    const ScanMode mode = ScanModeOf(r.scanMode);
    if (countsLikeStack(mode))
        return r.linesPerPlane;
    if (IsPlaneUnlessSpecial(mode))
        return hasSpecial(r.specialScanMode) ? 1 : r.linesPerPlane;
    // One frame line means the line length normally sets the scale in ComputeScanTiming, since the
    // two are compared there.
    return 1;
}
} // namespace

namespace {
// The group of a plane mode by its special mode (unknown special modes scan a plane).
ScanGroup planeGroupOf(SpecialScanMode special) {
    switch (special) {
    case SpecialScanMode::None:
        return ScanGroup::Plane;
    case SpecialScanMode::FocusStep:
        return ScanGroup::FocusStep;
    case SpecialScanMode::OnTheFly:
        return ScanGroup::OnTheFly;
    case SpecialScanMode::ZScanner:
        return ScanGroup::ZScanner;
    }
    return ScanGroup::Plane;
}
} // namespace

// The special mode changes the group for Plane, FreeLineZScan and Stack alone; the other modes
// ignore it.
ScanGroup GroupOf(std::int32_t scanMode, std::int32_t special) {
    const SpecialScanMode s = SpecialScanModeOf(special);
    switch (ScanModeOf(scanMode)) {
    case ScanMode::Line:
    case ScanMode::ReadBack:
    case ScanMode::FreeLine:
    case ScanMode::ReadBackVector:
        return ScanGroup::Line;
    // A mean of regions keeps this group even with special mode ZScanner, although VariantOf then
    // gives it the ZStackByScanner form, so group and variant have to be looked up separately.
    case ScanMode::MeanOfRoi:
        return ScanGroup::Plane;
    case ScanMode::Plane:
    case ScanMode::FreeLineZScan:
        return planeGroupOf(s);
    case ScanMode::Stack:
        return s == SpecialScanMode::ZScanner ? ScanGroup::FineZStack : ScanGroup::FocusStack;
    case ScanMode::None:
    case ScanMode::Point:
        return ScanGroup::Other;
    }
    return ScanGroup::Other;
}

// The first matching test wins, from the most specific to the most general. A Stack with ZScanner
// has to be caught first, because the Area test accepts a Stack with any special mode: Stack with
// OnTheFly, for instance, becomes Area.
ScanParameterVariant VariantOf(std::int32_t scanMode, std::int32_t special) {
    const ScanMode mode = ScanModeOf(scanMode);
    const SpecialScanMode s = SpecialScanModeOf(special);
    const bool stackOrMean = mode == ScanMode::Stack || mode == ScanMode::MeanOfRoi;
    if (stackOrMean && s == SpecialScanMode::ZScanner)
        return ScanParameterVariant::ZStackByScanner;
    if (mode == ScanMode::Stack ||
        ((mode == ScanMode::Plane || mode == ScanMode::MeanOfRoi) && s == SpecialScanMode::None))
        return ScanParameterVariant::Area;
    if (HasZSpecialModes(mode)) {
        switch (s) {
        case SpecialScanMode::FocusStep:
            return ScanParameterVariant::FocusStep;
        case SpecialScanMode::OnTheFly:
            return ScanParameterVariant::OnTheFly;
        case SpecialScanMode::ZScanner:
            return ScanParameterVariant::ZScannerPlane;
        // A free-line z scan without a special mode ends as Simple, because the Area test above
        // takes only Plane and MeanOfRoi in that case, although GroupOf counts it as a plane.
        case SpecialScanMode::None:
            break;
        }
    }
    return ScanParameterVariant::Simple;
}

namespace {
// Held in 64 bits so that the products compared with it are also formed in 64 bits and cannot wrap
// before the comparison.
constexpr std::int64_t kLargestProcessorCount = 0x7FFFFFFF;
constexpr double kLargestZoom = 4000.0;
constexpr std::int64_t kReadBackBytesPerSample = 8;
// A read-back of positions: the processor's word pair per sample, which the grab store keeps in
// a line of its own and averages in 32-bit sums.
constexpr std::int64_t kPositionBytesPerSample = 4;

// Dead samples are already counted in subdivided samples, so they are added at both ends without
// the factor: 512 samples with subdivision 2 and 100 dead give 512 * 2 + 200 = 1224. Widening
// comes before the multiplication.
std::int64_t processorSamplesPerLine(std::int32_t samples) {
    const DeadSamples d = ComputeDeadSamples(samples);
    return std::int64_t{samples} * d.subdivision + 2 * std::int64_t{d.dead};
}

// The samples of a read-back of positions (ScanCounts of that mode), in 64 bits.
std::int64_t positionSamplesPerLine(std::int32_t samples) {
    // This repeats the ReadBackVector formula of CountsOf in 64 bits, and the two must change
    // together. With 512 samples, 100 dead and subdivision 2 it gives 2048 + 400 = 2448. The lower
    // bound of 1 keeps a zero subdivision from dividing.
    const DeadSamples d = ComputeDeadSamples(samples);
    return 4 * std::int64_t{samples} + 8 * std::int64_t{d.dead} / std::max(d.subdivision, 1);
}
} // namespace

// The first failing check supplies the text, so the order matters: signs and finiteness come
// first, and the size checks can then assume counts of 0 or more. CountsOf relies on the read-back
// limits, since it forms 4 * samples in 32 bits.
std::string RecordingBeyondHardware(const wire::ScanRecordingRecord& r) {
    const std::pair<const char*, std::int32_t> counts[] = {{"SamplesPerLine", r.SamplesPerLine},
                                                           {"LinesPerPlane", r.LinesPerPlane},
                                                           {"PlanesPerVolume", r.PlanesPerVolume},
                                                           {"StacksPerRecord", r.StacksPerRecord}};
    for (const auto& [name, count] : counts)
        if (count < 0)
            return std::string(name) + " " + std::to_string(count) + " is below 0";
    const std::pair<const char*, double> numbers[] = {{"SampleSpacing", r.SampleSpacing},
                                                      {"LineSpacing", r.LineSpacing},
                                                      {"PlaneSpacing", r.PlaneSpacing},
                                                      {"Rotation", r.Rotation},
                                                      {"Sample0X", r.Sample0X},
                                                      {"Sample0Y", r.Sample0Y},
                                                      {"Sample0Z", r.Sample0Z},
                                                      {"ZoomX", r.ZoomX},
                                                      {"ZoomY", r.ZoomY},
                                                      {"ZoomZ", r.ZoomZ},
                                                      {"StartScanTime", r.StartScanTime},
                                                      {"StopScanTime", r.StopScanTime}};
    // A NaN compares false with everything, so without this test it would pass the zoom and
    // rotation limits below.
    for (const auto& [name, number] : numbers)
        if (!std::isfinite(number))
            return std::string(name) + " is not a finite number";
    // The zoom divides the scanners' range of DAC units: a larger zoom leaves no field at all.
    for (const auto& [name, zoom] : {std::pair{"ZoomX", r.ZoomX}, std::pair{"ZoomY", r.ZoomY}})
        if (zoom > kLargestZoom)
            return std::string(name) + " " + platform::formatC("%g", zoom) + " is above " +
                   platform::formatC("%g", kLargestZoom);
    // The processor takes the rotation in degrees as a 32-bit float.
    if (std::abs(r.Rotation) > std::numeric_limits<float>::max())
        return "Rotation is beyond what the processor takes";
    // At 8 bytes each, a line may hold up to 268435455 processor samples, dead ones included.
    if (kReadBackBytesPerSample * processorSamplesPerLine(r.SamplesPerLine) >
        kLargestProcessorCount)
        return "SamplesPerLine " + std::to_string(r.SamplesPerLine) +
               " makes a line longer than the processor counts";
    if (kPositionBytesPerSample * positionSamplesPerLine(r.SamplesPerLine) > kLargestProcessorCount)
        return "SamplesPerLine " + std::to_string(r.SamplesPerLine) +
               " makes a read-back of positions longer than the processor counts";
    // Widening one factor is enough to make the product 64-bit. A plane of 46340 x 46340 passes,
    // one of 46341 x 46341 is refused.
    if (std::int64_t{r.SamplesPerLine} * r.LinesPerPlane > kLargestProcessorCount)
        return "SamplesPerLine " + std::to_string(r.SamplesPerLine) + " x LinesPerPlane " +
               std::to_string(r.LinesPerPlane) + " makes a plane larger than the processor counts";
    // The recording is judged with the largest step rather than the one a scan will use, so a
    // plane count that passes here fits every smaller positive step too. At 2048 counts per plane
    // the limit is 1048576 planes.
    if (SpecialScanModeOf(r.SpecialScanMode) == SpecialScanMode::ZScanner &&
        !FineZStepsOf(r.PlanesPerVolume, kLargestFineZStep))
        return "PlanesPerVolume " + std::to_string(r.PlanesPerVolume) +
               " makes more fine z steps than the processor counts";
    return {};
}

// The step may be negative, so both ends are tested. One plane gives 0 steps and zero planes give
// minus one step; neither is refused. The product of two 32-bit values fits in 64 bits.
std::optional<std::int32_t> FineZStepsOf(std::int32_t planes, std::int32_t step) {
    const std::int64_t steps = (std::int64_t{planes} - 1) * step;
    if (steps > kLargestProcessorCount || steps < -kLargestProcessorCount)
        return std::nullopt;
    return static_cast<std::int32_t>(steps);
}

ScanTimingInputs TimingInputsOf(const wire::ScanRecordingRecord& r, Zoom zoomX, Zoom zoomY,
                                const ScanOptics& optics) {
    // The values are matched to the members of ScanTimingInputs by position. The first seven are
    // all 32-bit integers, so a swapped pair would compile without complaint.
    return {r.SamplesPerLine,
            r.LinesPerPlane,
            r.PlanesPerVolume,
            r.StacksPerRecord,
            r.ScanMode,
            r.SpecialScanMode,
            r.TimeSeries,
            zoomX,
            zoomY,
            optics};
}

// Each count starts at 1 and is replaced only where the mode uses it, so a count that has no
// meaning for a mode still works as a factor or divisor.
ScanCounts CountsOf(const ScanTimingInputs& r, const DeadSamples& dead) {
    ScanCounts c;
    const ScanMode mode = ScanModeOf(r.scanMode);
    const bool special = hasSpecial(r.specialScanMode);
    // The range test depends on the numeric order of the enumerators from Line to FreeLineZScan. A
    // point scan lies outside it and keeps one sample.
    if (mode >= ScanMode::Line && mode <= ScanMode::FreeLineZScan)
        c.samples = r.samplesPerLine;
    else if (mode == ScanMode::ReadBackVector)
        c.samples = 4 * r.samplesPerLine + 8 * dead.dead / std::max(dead.subdivision, 1);
    if (IsPlaneUnlessSpecial(mode))
        c.lines = special ? 1 : r.linesPerPlane;
    else if (mode == ScanMode::Stack)
        c.lines = r.linesPerPlane;
    // A special mode scans its line or plane once per plane of the volume.
    const bool planesBySpecial = mode == ScanMode::Point || mode == ScanMode::Line ||
                                 mode == ScanMode::Plane || mode == ScanMode::MeanOfRoi ||
                                 mode == ScanMode::FreeLine || mode == ScanMode::FreeLineZScan;
    // A Stack takes its planes whatever the special mode. The two read-back modes are in neither
    // branch and keep one plane.
    if (mode == ScanMode::Stack)
        c.planes = r.planesPerVolume;
    else if (planesBySpecial)
        c.planes = special ? r.planesPerVolume : 1;
    // The stack count of the recording is ignored unless a time series is on.
    c.stacks = r.timeSeries != 0 ? r.stacksPerRecord : 1;
    // Kept apart from the line count because the two differ for mode 0 and modes above 9: lines
    // stays 1 there while the frame lines are the lines per plane.
    c.frameLines = frameLinesOf(r);
    return c;
}

double MicrometresPerUnit(double scannerAngle, const ScanOptics& optics) {
    // Dividing by 360 rather than 180 halves the full angle while converting it to radians.
    const double half = scannerAngle * std::numbers::pi / 360.0;
    double field = kFieldWithoutObjective;
    if (optics.hasObjective) {
        // The flag alone chooses between the two fields. A magnification of 0.1 or less, or NaN,
        // counts as 1, which keeps the division finite. At 20° and 40x the field is 0.17633 *
        // 48000 / 40, about 211.6, and the result about 0.1033 µm per unit.
        const double magnification = optics.magnification > 0.1 ? optics.magnification : 1.0;
        field = std::tan(half) * kFieldConstant / magnification;
    }
    return field / kHalfRange;
}

// The steps build on each other: dead samples feed the counts, the counts and line length give the
// scale, the scale gives the amplitudes, and the field sizes come from the truncated amplitudes,
// so they describe what the DAC can really output.
ScanTiming ComputeScanTiming(const ScanTimingInputs& r) {
    ScanTiming t;
    t.dead = ComputeDeadSamples(r.samplesPerLine);
    t.counts = CountsOf(r, t.dead);
    const ScanMode mode = ScanModeOf(r.scanMode);
    t.lineLength = mode == ScanMode::Point ? 1.0 : t.dead.lineLength;
    if (mode == ScanMode::Point)
        t.counts.frameLines = 1;

    // The sub-unit part of the zoom acts through the scale and so changes the amplitudes; the
    // optical part leaves them alone and only divides the field sizes further down.
    const double suzX = r.zoomX.SubUnit();
    const double suzY = r.zoomY.SubUnit();
    // The longer side, weighted by its zoom, must fit the square. With 512 frame lines, a line
    // length of 600 and both sub-unit zooms 1, the line wins: the scale is 2828 / 600, about
    // 4.713, and 512 samples get an amplitude of 2413.
    if (t.counts.frameLines * suzY >= suzX * t.lineLength) {
        // The frame is treated like a line of linesPerPlane samples with dead samples of its own,
        // brought back to pixels by the subdivision. For 512 lines, 100 dead and subdivision 2 the
        // span is 612.
        const DeadSamples lines = ComputeDeadSamples(r.linesPerPlane);
        const double span = 2.0 * lines.dead / lines.subdivision + r.linesPerPlane;
        t.scale = span > 0.0 ? kSquareSide / span / suzY : 0.0;
    } else {
        t.scale = t.lineLength > 0.0 ? kSquareSide / t.lineLength / suzX : 0.0;
    }
    // This amplitude follows the line length from ComputeDeadSamples, whereas sampleAmplitude
    // follows the sample count alone. The field width must use the latter.
    t.lineAmplitude = static_cast<std::int32_t>(std::trunc(t.scale * t.lineLength));
    t.frameAmplitude = static_cast<std::int32_t>(std::trunc(t.counts.frameLines * t.scale));
    t.sampleAmplitude = static_cast<std::int32_t>(std::trunc(t.counts.samples * t.scale));
    t.heightAmplitude = static_cast<std::int32_t>(std::trunc(t.counts.lines * t.scale));

    t.umPerUnitX = MicrometresPerUnit(r.optics.scannerAngleX, r.optics);
    t.umPerUnitY = MicrometresPerUnit(r.optics.scannerAngleY, r.optics);
    const double zoomX = r.zoomX.Optical();
    const double zoomY = r.zoomY.Optical();
    t.fieldWidth = t.umPerUnitX * t.sampleAmplitude / zoomX;
    t.fieldHeight = t.umPerUnitY * t.heightAmplitude / zoomY;
    t.sampleSpacing = t.counts.samples > 0 ? t.fieldWidth / t.counts.samples : 0.0;
    const bool areaLines =
        countsLikeStack(mode) || (IsPlaneUnlessSpecial(mode) && !hasSpecial(r.specialScanMode));
    // An area divides its height by its lines. Any other scan has no height to divide, so its line
    // is made as high as a sample is wide, corrected for unequal zooms: a spacing of 0.5 µm at
    // optical zooms 2 and 4 gives 0.25 µm. That replaces the field height computed above.
    if (areaLines) {
        t.lineSpacing = t.counts.lines > 0 ? t.fieldHeight / t.counts.lines : 0.0;
    } else {
        t.lineSpacing = t.sampleSpacing * zoomX / zoomY;
        t.fieldHeight = t.lineSpacing;
    }
    return t;
}

// The width of the box around the rotated frame. The absolute values keep the two parts from
// cancelling in other quadrants; at angle 0 it is the line amplitude, at 90° the frame amplitude.
double OffsetExtentX(double theta, std::int32_t frameAmplitude, std::int32_t lineAmplitude) {
    return std::abs(std::sin(theta) * frameAmplitude) + std::abs(std::cos(theta) * lineAmplitude);
}

double OffsetExtentY(double theta, std::int32_t frameAmplitude, std::int32_t lineAmplitude) {
    return std::abs(std::cos(theta) * frameAmplitude) + std::abs(std::sin(theta) * lineAmplitude);
}

// The returned offset can differ from the requested one, so it is the one to use. With range 4096,
// 0.1 µm per unit, extent 2828 and zoom 1, the limits are 1414 and 2682: a request of 10 µm gives
// 2148, while 100 µm asks for 3048, is held at 2682 and returns 63.4 µm.
OffsetDac ClampOffset(std::int32_t range, double sample0, double umPerUnit, double extent,
                      Zoom zoom) {
    const std::int32_t centre = range / 2;
    const double perUnit = umPerUnit > 0.0 ? umPerUnit : 1.0;
    // Clamped while still a double: an offset far outside the range goes to its edge.
    const double asked = std::trunc(centre + sample0 / perUnit + 0.5);
    // Half the extent must stay free on both sides of the offset. When that is impossible, or the
    // request is NaN, the centre set below remains; a NaN would pass through the clamp and its
    // conversion to an integer is undefined.
    const auto margin = static_cast<std::int32_t>(std::trunc(extent * 0.5 / zoom.Optical()));
    std::int32_t wanted = centre;
    // A frame wider than the range leaves no room: it is centred.
    if (margin <= range - margin && !std::isnan(asked))
        wanted = static_cast<std::int32_t>(
            std::clamp(asked, static_cast<double>(margin), static_cast<double>(range - margin)));
    return {wanted, umPerUnit * (wanted - centre)};
}

ScanBand BandOf(std::int32_t top, std::int32_t bottom, std::int32_t maskLines, std::int32_t L,
                std::int32_t frameAmplitude, std::int32_t heightAmplitude, double theta) {
    ScanBand band;
    band.lines = maskLines;
    // Without lines there is nothing to divide by, so the band keeps its line count with zero
    // amplitude and offset.
    if (L < 1)
        return band;
    band.amplitude = static_cast<std::int32_t>(
        std::trunc(static_cast<double>(frameAmplitude) * (bottom - top) / L));
    const double o = (L - top - bottom) * 0.5 * heightAmplitude / L;
    band.x = static_cast<std::int32_t>(std::trunc(-o * std::cos(theta)));
    band.y = static_cast<std::int32_t>(std::trunc(-o * std::sin(theta)));
    return band;
}

// Sampling mode 1 averages lines and mode 2 averages frames, so for one track at least one of the
// two functions returns 1.
std::int32_t LineAveragesOf(const wire::ScanTrackRecord& track) {
    return track.SamplingMode == 1 ? track.SamplingNumber : 1;
}

std::int32_t FrameAveragesOf(const wire::ScanTrackRecord& track, std::int32_t bytesPerPixel) {
    if (track.SamplingMode != 2)
        return 1;
    // Zero has this special meaning for frame averages alone; LineAveragesOf passes a zero on. Any
    // pixel width other than 2 gets the larger count.
    if (track.SamplingNumber == 0)
        return bytesPerPixel == 2 ? (1 << 20) : (1 << 24);
    return track.SamplingNumber;
}

DspScanParameters BuildScanParameters(ScanParameterVariant v, const ScanParameterInput& in) {
    using V = ScanParameterVariant;
    const bool area = v == V::Area || v == V::ZStackByScanner;
    const double perPosition =
        static_cast<double>(in.lineAmplitude) / (2.0 * in.dead + in.samplesPerLine);
    // Zero lines per plane give a step of 0 instead of a division by zero.
    const double perLine =
        in.linesPerPlane != 0 ? static_cast<double>(in.frameAmplitude) / in.linesPerPlane : 0.0;
    // An on-the-fly scan sends its planes as lines of a single plane: 40 planes put 40 in value 10
    // and leave value 17 at 1.
    std::int32_t lines = 1;
    if (area)
        lines = in.bandLines;
    else if (v == V::OnTheFly)
        lines = in.planes;
    // The Area form keeps 1 here even for a focus stack, so that stack's planes do not appear in
    // this command.
    std::int32_t planes = 1;
    if (v == V::ZStackByScanner || v == V::FocusStep)
        planes = in.switchedPlanes;
    else if (v == V::ZScannerPlane)
        planes = in.planes;
    // FocusStep and OnTheFly are left out, so they send 1 as value 18 whatever frame averages were
    // passed in.
    const bool averaged =
        v == V::Area || v == V::ZStackByScanner || v == V::Simple || v == V::ZScannerPlane;
    const bool zSteps = v == V::ZStackByScanner || v == V::ZScannerPlane;
    // The values are matched by position, so adding or dropping one shifts all that follow. Values
    // 7 and 14 pass through float to carry no more than 32-bit precision. Outside the area forms
    // the band and bleach values are 0, except the bleach lines, which become 1; the bleach count
    // is sent in every form.
    return DspScanParameters{
        static_cast<double>(in.lineAmplitude),                         // 1
        area ? static_cast<double>(in.bandY) : 0.0,                    // 2
        static_cast<double>(in.samplesPerLine * in.subdivision),       // 3
        1.0,                                                           // 4
        static_cast<double>(in.dead),                                  // 5
        static_cast<double>(in.dead),                                  // 6
        static_cast<double>(static_cast<float>(perPosition)),          // 7
        area ? static_cast<double>(in.bandFrameAmplitude) : 0.0,       // 8
        area ? static_cast<double>(in.bandX) : 0.0,                    // 9
        static_cast<double>(lines),                                    // 10
        static_cast<double>(in.lineAverages),                          // 11
        v == V::Simple && in.readBackVector ? 3.0 : 1.0,               // 12
        1.0,                                                           // 13
        area ? static_cast<double>(static_cast<float>(perLine)) : 0.0, // 14
        zSteps ? static_cast<double>(in.zSteps) : 0.0,                 // 15
        0.0,                                                           // 16
        static_cast<double>(planes),                                   // 17
        averaged ? static_cast<double>(in.frameAverages) : 1.0,        // 18
        0.0,                                                           // 19
        v == V::OnTheFly ? 1.0 : static_cast<double>(in.stacks),       // 20
        1.0,                                                           // 21
        area ? static_cast<double>(in.bleachY) : 0.0,                  // 22
        area ? static_cast<double>(in.bleachAmplitude) : 0.0,          // 23
        area ? static_cast<double>(in.bleachX) : 0.0,                  // 24
        area ? static_cast<double>(in.bleachLines) : 1.0,              // 25
        static_cast<double>(in.bleachCount),                           // 26
    };
}

} // namespace mavik::scan
