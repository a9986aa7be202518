// The frame geometry: scan-parameter, rotation and sampling commands, pixel and frame times,
// field sizes.
#include <hardware-control/scan/scan_frame_geometry.h>

#include <hardware-control/scan/free_line_scan.h>
#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scan_track_switch.h>
#include <hardware-control/scan/scanner_outputs.h>

#include <hardware-control/grab/grab_buffers.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace mavik {

namespace {
// Seconds: CalculateSampleObservationTime steers the scanner frequency so that one sample takes
// between 0.7 µs and 100 µs.
constexpr double kMinPixelTime = 7e-7;
constexpr double kMaxPixelTime = 1e-4;
constexpr double kSpeedTolerance = 1.0; // Hz
// In the same units as the line and frame amplitudes, which fieldsInRange subtracts from it.
constexpr double kFullRange = 4000.0;
// 1048575; TotalTimePerFrame counts any larger number of averages as 1.
constexpr std::int32_t kLargestFrameAverages = 0xfffff;

// The frame spans its lines: a stack, or a plane mode without a special mode.
bool areaMode(ScanMode mode, std::int32_t special) {
    return mode == ScanMode::Stack ||
           (IsPlaneUnlessSpecial(mode) && SpecialScanModeOf(special) == SpecialScanMode::None);
}
} // namespace

ScanFrameGeometry::ScanFrameGeometry(ScanDevices& devices, CScanRecording& recording,
                                     CGrabBuffers& grab, ScannerOutputs& outputs,
                                     FreeLineScan& freeLine, ScanTrackSwitch& tracks,
                                     ScanControllerServices& services)
    : m_devices(&devices), m_recording(&recording), m_grab(&grab), m_outputs(&outputs),
      m_freeLine(&freeLine), m_tracks(&tracks), m_services(&services) {}

bool ScanFrameGeometry::RoiInUse() {
    GrabRect rect;
    // A bound mask does not count while the grab buffers store a phase scan; the whole frame is
    // scanned then.
    return m_grab->GetMaskRect(false, rect) && m_grab->GetStoreMode() != GrabStoreMode::PhaseScan;
}

bool ScanFrameGeometry::SendScanParameters(std::int32_t trackIndex, bool useStacks, bool switched,
                                           std::int32_t linesOverride) {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor)
        return false;
    const auto tracks = m_recording->ActiveTracksWithBleach();
    // The index counts through the active tracks with the bleach tracks included. One out of range
    // ends the call before anything reaches the hardware.
    if (trackIndex < 0 || trackIndex >= static_cast<std::int32_t>(tracks.size()))
        return false;
    CScanTrack* track = tracks[static_cast<std::size_t>(trackIndex)];
    const scan::ScanTiming t = m_outputs->Timing();
    const wire::ScanRecordingRecord& r = m_recording->values;
    const ScanMode mode = ScanModeOf(r.ScanMode);
    const double theta = scan::Radians(r.Rotation);
    const std::int32_t L = r.LinesPerPlane;

    scan::ScanBand region{L, t.frameAmplitude, 0, 0};
    GrabRect rect;
    // The mask takes precedence over `linesOverride`. The rectangle is fetched again because
    // RoiInUse answers only yes or no.
    if (RoiInUse() && m_grab->GetMaskRect(false, rect)) {
        if (L < 1)
            return false;
        region = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                              t.heightAmplitude, theta);
    } else if (linesOverride >= 0) {
        // 0 is a real override; only a negative value, such as the -1 the speed calculations pass,
        // keeps the lines of the recording.
        region.lines = linesOverride;
    }
    scan::ScanBand bleach{L, t.frameAmplitude, 0, 0};
    std::int32_t bleachCount = 1;
    CScanTrack* bleachTrack = m_recording->FirstActiveBleachTrack();
    // With a bleach mask but no active bleach track, only the line count follows the mask: the
    // offsets stay 0, the amplitude stays that of the frame and the count stays 1.
    if (m_grab->GetMaskRect(true, rect)) {
        bleach.lines = rect.height();
        if (bleachTrack && L >= 1) {
            bleach = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                                  t.heightAmplitude, theta);
            bleachCount = bleachTrack->values.BleachCount;
        }
    }

    std::int32_t zSteps = 0;
    // When this condition does not hold, zSteps stays 0 and the fine z drive is not needed. When
    // it holds, a missing drive fails the whole command.
    if (SpecialScanModeOf(r.SpecialScanMode) == SpecialScanMode::ZScanner &&
        (HasZSpecialModes(mode) || !switched)) {
        IFineZRole* fineZ = m_devices->FineZ();
        if (!fineZ) {
            m_services->ReportError("ZDR not available");
            return false;
        }
        std::int32_t count = 0;
        std::int32_t value = 0;
        // A stack the drive cannot cover still starts; one the processor cannot count does not.
        const bool covered =
            fineZ->ComputeSectionStep(r.PlaneSpacing, t.counts.planes, count, value);
        const std::optional<std::int32_t> steps = scan::FineZStepsOf(t.counts.planes, count);
        if (!covered || !steps)
            m_services->ReportError("ZDR: Stack Z Size Overflow");
        if (!steps)
            return false;
        (void)processor->WriteRegister(2, value);
        // At least 1, so that a z scan can be told from the 0 of a scan without the drive.
        zSteps = std::max(*steps, 1);
    }

    const auto active = m_recording->ActiveTracks();
    const std::int32_t bpp = m_recording->BytesPerPixel();
    // Frame averages come from the first active track, while the line averages below come from the
    // track asked for. Every pixel size other than 2 bytes counts as 1 byte here.
    const std::int32_t frameAverages =
        active.empty() ? 1 : scan::FrameAveragesOf(active.front()->values, bpp == 2 ? 2 : 1);
    scan::ScanParameterInput in;
    in.lineAmplitude = t.lineAmplitude;
    in.samplesPerLine = r.SamplesPerLine;
    in.subdivision = t.dead.subdivision;
    in.dead = t.dead.dead;
    in.bandX = region.x;
    in.bandY = region.y;
    in.bandFrameAmplitude = region.amplitude;
    in.bandLines = region.lines;
    in.frameAmplitude = t.frameAmplitude;
    in.linesPerPlane = L;
    in.lineAverages = scan::LineAveragesOf(track->values);
    in.zSteps = zSteps;
    in.planes = t.counts.planes;
    // A switched scan handles one plane and one frame average per start. With 10 planes and 4
    // averages, `planes` stays 10 while `switchedPlanes` and `frameAverages` are both 1;
    // unswitched they are 10 and 4.
    in.switchedPlanes = switched ? 1 : t.counts.planes;
    in.frameAverages = switched ? 1 : frameAverages;
    in.stacks = useStacks ? t.counts.stacks : 1;
    in.bleachX = bleach.x;
    in.bleachY = bleach.y;
    in.bleachAmplitude = bleach.amplitude;
    in.bleachLines = bleach.lines;
    in.bleachCount = bleachCount;
    in.readBackVector = mode == ScanMode::ReadBackVector;
    // Free paths carry their own scan-parameter command and are downloaded afresh, so that the
    // processor plays the path that belongs to this geometry.
    if (mode == ScanMode::ReadBack)
        return m_freeLine->ComputeFreeLinePath(true, true);
    // Read-back has already returned with the result of its path. A free line goes on to the
    // general command, but only once its path was accepted.
    if (IsFreeLine(mode) && !m_freeLine->ComputeFreeLinePath(true, true))
        return false;
    const scan::ScanParameterVariant variant = scan::VariantOf(r.ScanMode, r.SpecialScanMode);
    // The rotation follows only after the processor has taken the parameters, so a refused command
    // leaves the earlier rotation in place.
    if (!processor->SetScanParameters(scan::BuildScanParameters(variant, in)))
        return false;

    // Only these two variants move the frame axis through an area; for the others both frame
    // amplitudes go out as 0. The rotation record takes y before x for the region and for the
    // bleach band.
    const bool area = variant == scan::ScanParameterVariant::Area ||
                      variant == scan::ScanParameterVariant::ZStackByScanner;
    return m_outputs->SendRotation(DspScanRotation{r.Rotation, region.y, region.x, t.lineAmplitude,
                                                   area ? region.amplitude : 0, bleach.y, bleach.x,
                                                   area ? bleach.amplitude : 0});
}

// Builds the same bands as SendScanParameters but sends only the rotation, so the processor's scan
// parameters are left as they are.
bool ScanFrameGeometry::SendRotationAndOffsets() {
    if (!m_devices->Processor())
        return false;
    const scan::ScanTiming t = m_outputs->Timing();
    const wire::ScanRecordingRecord& r = m_recording->values;
    const double theta = scan::Radians(r.Rotation);
    const std::int32_t L = r.LinesPerPlane;
    scan::ScanBand region{L, t.frameAmplitude, 0, 0};
    scan::ScanBand bleach{L, t.frameAmplitude, 0, 0};
    GrabRect rect;
    // A plane without lines is no failure here, unlike in SendScanParameters: the band simply
    // stays the whole frame with offsets 0.
    if (RoiInUse() && m_grab->GetMaskRect(false, rect) && L >= 1)
        region = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                              t.heightAmplitude, theta);
    if (m_grab->GetMaskRect(true, rect) && m_recording->FirstActiveBleachTrack() && L >= 1)
        bleach = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                              t.heightAmplitude, theta);
    // Outside an area mode the frame amplitude and the entire bleach band go out as 0, while the
    // region's offsets are sent in every mode.
    const bool area = areaMode(ScanModeOf(r.ScanMode), r.SpecialScanMode);
    return m_outputs->SendRotation(DspScanRotation{
        r.Rotation, region.y, region.x, t.lineAmplitude, area ? t.frameAmplitude : 0,
        area ? bleach.y : 0, area ? bleach.x : 0, area ? bleach.amplitude : 0});
}

bool ScanFrameGeometry::SendSampling() {
    IScanProcessorRole* processor = m_devices->Processor();
    const auto active = m_recording->ActiveTracks();
    std::int32_t bpp = m_recording->BytesPerPixel();
    if (!processor || bpp <= 0 || active.empty())
        return false;
    const scan::ScanTiming t = m_outputs->Timing();
    std::int32_t subdivision = t.dead.subdivision;
    std::int32_t count = scan::LineAveragesOf(active.front()->values);
    // Read-back fixes the format at one 2-byte sample per pixel, without line averages or
    // subdivision. It writes this into every track of the recording, active or not, so the
    // sampling method read in the last line of this method is already 1.
    if (IsReadBack(ScanModeOf(m_recording->values.ScanMode))) {
        for (const auto& track : m_recording->tracks) {
            track->values.SamplingMode = 1;
            track->values.SamplingMethod = 1;
            track->values.SamplingNumber = 1;
        }
        subdivision = 1;
        bpp = 2;
        count = 1;
    }
    return processor->SetDataFormat(bpp, count, subdivision, active.front()->values.SamplingMethod);
}

// Turns a speed index into a line frequency, moves it into the allowed sample-time window, sets
// it, and derives the pixel time from the frequency the hardware reports back. Without a
// processor, an X scanner or usable timing it returns kDefaultPixelTime.
double ScanFrameGeometry::CalculateSampleObservationTime(std::int32_t speed,
                                                         std::int32_t trackPosition) {
    IScanProcessorRole* processor = m_devices->Processor();
    IScannerRole* x = m_devices->Scanner("ScannerX");
    if (!processor || !x)
        return kDefaultPixelTime;
    // Parameters are sent only while no scan runs, since they would change the geometry under a
    // running one. A negative track position stands for the first track.
    if (!m_devices->IsScanning()) {
        m_outputs->KeepScanSpeed(2.0);
        (void)SendScanParameters(std::max(trackPosition, 0), true, false, -1);
    }
    const scan::ScanTiming t = m_outputs->Timing();
    const double maxFrequency = x->GetHighestFrequency();
    // Written as a negated comparison so that a NaN frequency is refused too.
    if (!(maxFrequency >= 0.001)) {
        m_services->ReportError("ScannerX: maximum frequency 0 is a configuration error");
        return kDefaultPixelTime;
    }
    if (IsFreeLine(ScanModeOf(m_recording->values.ScanMode)))
        speed = m_freeLine->FitFreeLineSpeed(*x, speed);
    double f = std::min(x->GetScannerFrequencyFromSpeed(speed), maxFrequency);
    // A line period holds the line twice, so `h / f` is the time of one subdivided sample at
    // frequency f, and `h / time` is the frequency for a given time. With a line length of 1000
    // and subdivision 1, h is 0.0005 and 500 Hz gives 1 µs. With subdivision 2 it gives 0.5 µs,
    // which is too fast and enters the first branch below.
    const double h = 0.5 / (t.dead.subdivision * t.lineLength);
    if (!(f > 0.0) || !(h > 0.0))
        return kDefaultPixelTime;
    double pixel = processor->CalculateSampleObservationTime(h / f, 1);
    const double quantMin = processor->QuantiseSampleTime(kMinPixelTime, 1);
    if (pixel < kMinPixelTime) {
        // Too fast: the frequency for the shortest time is converted to a speed index and back, to
        // land on one the scanner offers. With h 0.00025 and 0.7 µs that aims at about 357 Hz.
        f = x->GetScannerFrequencyFromSpeed(x->GetSpeedFromFrequency(h / quantMin));
        if (f > 0.0)
            pixel = processor->QuantiseSampleTime(h / f, 1);
        // If the scanner's own step is still too fast, the exact limit frequency is used instead.
        if (pixel < kMinPixelTime)
            f = h / quantMin;
    } else if (pixel > kMaxPixelTime) {
        const double quantMax = processor->QuantiseSampleTime(kMaxPixelTime, 1);
        // Too slow: the limit is again a frequency, 5 Hz for h 0.0005 and 100 µs, and the index
        // after the one found for it is taken.
        f = x->GetScannerFrequencyFromSpeed(x->GetSpeedFromFrequency(h / quantMax) + 1);
    }
    // The answer may differ from the frequency asked for, so everything below works with the
    // answer.
    double speedSet = m_outputs->SendScanSpeed(f);
    const double lookedUp = x->GetScannerFrequencyFromSpeed(x->GetSpeedFromFrequency(speedSet));
    double wanted = lookedUp;
    // The step belonging to the set frequency may itself be too fast; the limit frequency replaces
    // it then.
    if (lookedUp > 0.0 && processor->QuantiseSampleTime(h / lookedUp, 1) < kMinPixelTime)
        wanted = h / quantMin;
    // Sends a second time only for a real difference: 500 Hz set against a step of 500.4 Hz is
    // kept, against 502 Hz it is corrected.
    if (std::abs(wanted - speedSet) > kSpeedTolerance && wanted > 0.0)
        speedSet = m_outputs->SendScanSpeed(wanted);
    m_outputs->KeepScanSpeed(speedSet);
    // Guards the divisions below against a line length or speed near zero.
    if (t.lineLength < 0.001 || speedSet < 0.001)
        return kDefaultPixelTime;
    // Pixels per second: a line length of 1000 at 500 Hz gives 2 × 1000 × 500 = 1,000,000. The
    // floor keeps the rate above zero.
    m_grab->SetPixelRate(std::max(2.0 * t.lineLength * speedSet, 0.001));
    // The time of the whole pixel, with the subdivision passed on to the processor; the trials
    // above used one subdivided sample and a subdivision of 1.
    const double result = processor->CalculateSampleObservationTime(0.5 / t.lineLength / speedSet,
                                                                    t.dead.subdivision);
    // In a running scan that is not controller-switched the new time applies to every active
    // track. Otherwise only the current track gets it, if there is one.
    if (m_devices->IsScanning() && !m_recording->IsControllerSwitched()) {
        for (CScanTrack* track : m_recording->ActiveTracks())
            track->SetSampleTime(result, t.dead.subdivision);
    } else if (CScanTrack* current = m_tracks->CurrentTrack()) {
        current->SetSampleTime(result, t.dead.subdivision);
    }
    return result;
}

// The reverse of CalculateSampleObservationTime. It answers 1 without a processor or X scanner,
// and 0 when the scanner reports no usable highest frequency.
std::int32_t ScanFrameGeometry::ScanSpeed(double pixelTime, std::int32_t trackPosition) {
    IScanProcessorRole* processor = m_devices->Processor();
    IScannerRole* x = m_devices->Scanner("ScannerX");
    if (!processor || !x)
        return 1;
    const double maxFrequency = x->GetHighestFrequency();
    if (maxFrequency < 0.001)
        return 0;
    if (!m_devices->IsScanning())
        (void)SendScanParameters(std::max(trackPosition, 0), true, false, -1);
    const scan::ScanTiming t = m_outputs->Timing();
    const double q = processor->QuantiseSampleTime(pixelTime, t.dead.subdivision);
    double f = maxFrequency;
    // Starts from the highest frequency and slows down only if its period is too short for two
    // lines of pixels. With a line length of 1000 and a 2 µs pixel, two lines need 4 ms; a 1000 Hz
    // scanner has a 1 ms period, so f becomes 250 Hz. A quantised time of 0 keeps the highest
    // frequency.
    if (1.0 / f < q * t.lineLength * 2.0 && q > 0.0 && t.lineLength > 0.0)
        f = 0.5 / t.lineLength / q;
    double answer = f;
    // During a scan the speed is only computed and not sent; the pixel rate below is updated
    // either way.
    if (!m_devices->IsScanning())
        answer = m_outputs->SendScanSpeed(f);
    m_grab->SetPixelRate(std::max(2.0 * t.lineLength * answer, 0.001));
    return x->GetSpeedFromFrequency(answer);
}

std::int32_t ScanFrameGeometry::linesOfInterest(std::int32_t lines) const {
    // Loaded once, so the test and the returned value agree even if another thread stores a new
    // count in between.
    const std::int32_t roiLines = m_roiLines.load();
    return m_recording->values.UseROIs != 0 && roiLines > 0 ? roiLines : lines;
}

double ScanFrameGeometry::TotalTimePerFrame() {
    const scan::ScanTiming t = m_outputs->Timing();
    // The flag is the difference from ComputeFrameTime, which passes true and does not multiply by
    // the frame averages.
    const double line = m_outputs->LineTime(t, false);
    // Both frame-time methods write this value, so FocusLineTime returns the one from the latest
    // call.
    m_focusLineTime.store(1.5 * line);
    const auto active = m_recording->ActiveTracks();
    std::int32_t averages = active.empty() ? 1
                                           : scan::FrameAveragesOf(active.front()->values,
                                                                   m_recording->BytesPerPixel());
    if (averages > kLargestFrameAverages)
        averages = 1;
    // With a 1 ms line, 2 averages and 512 lines this is 1.024 s. The product starts with the
    // double, so large averages times lines cannot overflow an integer.
    return line * averages * linesOfInterest(t.counts.lines);
}

double ScanFrameGeometry::ComputeFrameTime() {
    const scan::ScanTiming t = m_outputs->Timing();
    const double line = m_outputs->LineTime(t, true);
    m_focusLineTime.store(1.5 * line);
    return line * linesOfInterest(t.counts.lines);
}

double ScanFrameGeometry::GetScanfieldHeightZoom1() {
    const scan::ScanTiming t = m_outputs->Timing();
    const double theta = scan::Radians(m_recording->values.Rotation);
    // The height of the upright box around the turned field: at 0° the field's height, at 90° its
    // width. For a field 200 wide and 100 high at 30° it is 86.6 + 100 = 186.6, before the optical
    // zoom factor.
    return (std::abs(std::cos(theta) * t.fieldHeight) + std::abs(std::sin(theta) * t.fieldWidth)) *
           m_recording->ZoomY().Optical();
}

double ScanFrameGeometry::GetScanfieldWidthZoom1() {
    const scan::ScanTiming t = m_outputs->Timing();
    const double theta = scan::Radians(m_recording->values.Rotation);
    // The same box across, with sine and cosine exchanged: the field above gives 50 + 173.2 =
    // 223.2.
    return (std::abs(std::sin(theta) * t.fieldHeight) + std::abs(std::cos(theta) * t.fieldWidth)) *
           m_recording->ZoomX().Optical();
}

namespace {
// How many fields at zoom 1 fit on an axis: the scanners' range beside the frame, in fields,
// plus the field. A line counts `lineShare` of its amplitude on the axis, the frame's height
// `frameShare` (|sin| and |cos| of the rotation). None without a field.
std::optional<double> fieldsInRange(const scan::ScanTiming& t, double lineShare,
                                    double frameShare) {
    // One field is measured by the sample amplitude, but the range left over is reduced by the
    // full line amplitude. With shares 1 and 0, a sample amplitude of 1000 and a line amplitude of
    // 1200, the result is (4000 - 1200) / 1000 + 1 = 3.8 fields.
    const double field = lineShare * t.sampleAmplitude + frameShare * t.heightAmplitude;
    // Also keeps the division below from a zero field; both callers turn the empty result into a
    // size of 0.
    if (field <= 0.0)
        return std::nullopt;
    return (kFullRange - (lineShare * t.lineAmplitude + frameShare * t.frameAmplitude)) / field +
           1.0;
}
} // namespace

double ScanFrameGeometry::GetMaxScanfieldHeight() {
    const double theta = scan::Radians(m_recording->values.Rotation);
    // Vertically the line counts by the sine and the frame by the cosine, so without rotation only
    // the frame's amplitudes limit the height.
    const std::optional<double> fields =
        fieldsInRange(m_outputs->Timing(), std::abs(std::sin(theta)), std::abs(std::cos(theta)));
    return fields ? *fields * GetScanfieldHeightZoom1() : 0.0;
}

double ScanFrameGeometry::GetMaxScanfieldWidth() {
    const double theta = scan::Radians(m_recording->values.Rotation);
    // The shares are exchanged for the horizontal axis: without rotation only the line's
    // amplitudes count.
    const std::optional<double> fields =
        fieldsInRange(m_outputs->Timing(), std::abs(std::cos(theta)), std::abs(std::sin(theta)));
    return fields ? *fields * GetScanfieldWidthZoom1() : 0.0;
}

std::int32_t ScanFrameGeometry::GetSamplesPerLineIncludingDeads() {
    const scan::ScanTiming t = m_outputs->Timing();
    // The dead samples count twice per line: 512 samples with 40 dead give 592.
    return m_recording->values.SamplesPerLine + 2 * t.dead.dead;
}

} // namespace mavik
