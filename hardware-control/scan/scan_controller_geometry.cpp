// The scan controller's geometry: timing and amplitudes of the recording, the zoom and offset
// DACs, the scan-parameter, rotation and sampling commands, pixel times and field sizes.
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mavik {

namespace {
// Pixel-time limits in seconds, 0.7 µs and 100 µs. CalculateSampleObservationTime moves the
// scanner frequency when the requested speed would give a pixel time outside them.
constexpr double kMinPixelTime = 7e-7;
constexpr double kMaxPixelTime = 1e-4;
// A line rate is sent a second time when it is further than this from the wanted one; smaller
// differences are accepted as they are.
constexpr double kSpeedTolerance = 1.0; // Hz
// Full deflection in the units of the line and frame amplitudes. The GetMaxScanfield methods
// measure against it how far the field can still grow.
constexpr double kFullRange = 4000.0;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// A stack counts as an area scan whatever the special mode is; the modes accepted by
// IsPlaneUnlessSpecial count only while the special mode is None. SendRotationAndOffsets sends
// zero frame and bleach amplitudes when this is false.
bool areaMode(ScanMode mode, std::int32_t special) {
    return mode == ScanMode::Stack ||
           (IsPlaneUnlessSpecial(mode) && SpecialScanModeOf(special) == SpecialScanMode::None);
}
} // namespace

// The inputs are gathered afresh on each call, scanner angles and objective included, so a timing
// computed after an objective change already uses the new magnification.
scan::ScanTimingInputs CScanController::timingInputs() {
    return scan::TimingInputsOf(m_recording.values, m_recording.ZoomX(), m_recording.ZoomY(),
                                optics());
}

// A scanner that is not found leaves its angle at the ScanOptics default, and hasObjective tells
// whether the magnification may be used.
scan::ScanOptics CScanController::optics() {
    scan::ScanOptics o;
    if (IScannerRole* x = m_devices.Scanner("ScannerX"))
        o.scannerAngleX = x->ReadMaxAngle();
    if (IScannerRole* y = m_devices.Scanner("ScannerY"))
        o.scannerAngleY = y->ReadMaxAngle();
    o.hasObjective = currentObjectiveMagnification(o.magnification);
    return o;
}

// The magnification is zeroed first, so the caller holds a defined value even when the revolver or
// its current objective is missing and the result is false.
bool CScanController::currentObjectiveMagnification(double& magnification) {
    magnification = 0.0;
    auto revolver = m_recording.devices().Find<IObjectiveRevolverRole>(BootSlot::ObjectiveRevolvers,
                                                                       CObjRevColl::kRevolverName);
    ObjectiveOptics objective;
    if (!revolver || !revolver->CurrentObjective(objective))
        return false;
    magnification = objective.magnification;
    return true;
}

// The first acquiring channel decides for the whole scan, searched track by track in the order of
// kScanChannelNames. 12-bit data takes 2 bytes, other depths 1. Zero means that no active track
// acquires, and SendSampling then refuses to send a format.
std::int32_t CScanController::bytesPerPixel() const {
    for (CScanTrack* track : m_recording.ActiveTracks())
        for (const char* name : kScanChannelNames)
            if (CScanDataChannel* data = track->FindDataChannelByName(name); data && data->Acquire)
                return data->BitsPerSample == 12 ? 2 : 1;
    return 0;
}

// Returns the line rate in Hz that the processor reports back, which may differ from the requested
// one; callers must go on with the result and not with their request. Without a processor it is
// 0.0.
double CScanController::setScanSpeed(double lineRate) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return 0.0;
    std::lock_guard lock(m_lock);
    // During an FCS acquisition the scanner speed must not change, so the stored rate is returned
    // and nothing is sent. The flag is tested under the same lock that covers the send.
    if (m_fcsAcquisition)
        return m_scanSpeed;
    return processor->SetScanSpeed(lineRate);
}

// Callers compute the full geometry each time and rely on this method to skip values that the DAC
// already holds. A missing DAC counts as success too.
bool CScanController::writeDac(const char* name, std::int32_t value) {
    IDacRole* dac = m_devices.Dac(name);
    if (!dac || dac->ReadValue() == value)
        return true;
    std::lock_guard lock(m_lock);
    if (m_fcsAcquisition) {
        // The write is held back and remembered in m_geometryHeldBack; the caller still sees
        // success, so true does not prove that the DAC has the new value.
        m_geometryHeldBack = true;
        return true;
    }
    return dac->ValueOut(value);
}

// The pixel time of the current scan: the first active track's, as the processor quantises it.
double CScanController::lineTime(bool forFrameTime) {
    // The result is the time in seconds from one line to the next: pixel time, times the pixel
    // times in one sweep (lineLength), times the number of sweeps. Without a processor or an
    // active track it is 0.0, which callers must not divide by.
    IScanProcessorRole* processor = m_devices.Processor();
    const auto active = m_recording.ActiveTracks();
    if (!processor || active.empty())
        return 0.0;
    const scan::ScanTiming t = scan::ComputeScanTiming(timingInputs());
    const double pixel =
        processor->QuantiseSampleTime(active.front()->values.SampleObservationTime, 1);
    // With a nonzero ScanDirection both sweeps record. Otherwise the way back records nothing but
    // still takes its time, hence the factor 2 in the one-way cases below.
    const bool both = m_recording.values.ScanDirection != 0;
    // Without track switching by the controller, the active tracks share each line, so their line
    // averages add up. Three one-way tracks with averages 1, 2 and 1 give a sum of 4 and cost 8
    // sweeps per line.
    if (!IsControllerSwitched()) {
        double sum = 0.0;
        for (CScanTrack* track : active)
            sum += scan::LineAveragesOf(track->values);
        // For the frame time the first track's averages stand for those of the others: the tracks
        // 1, 2, 1 count as 1 * 3 = 3 instead of 4.
        if (forFrameTime)
            sum = scan::LineAveragesOf(active.front()->values) * static_cast<double>(active.size());
        const auto k = static_cast<double>(active.size());
        if (!both)
            return pixel * sum * t.lineLength * 2.0;
        if (active.size() == 1)
            return pixel * sum * t.lineLength;
        // The track count is rounded up to an even number of sweeps. Three two-way tracks with a
        // sum of 6 take 4 * 6 / 3 = 8 sweeps, while two tracks keep their sum unchanged. A single
        // track has returned above and is not padded.
        const double pairs =
            static_cast<double>((static_cast<std::int64_t>(k) + 1) & ~std::int64_t{1});
        return pixel * pairs * sum * t.lineLength / k;
    }
    // When the controller switches tracks, a line belongs to one track alone, so the averages of
    // the first active track suffice.
    return pixel * (both ? 1.0 : 2.0) * scan::LineAveragesOf(active.front()->values) * t.lineLength;
}

// More than a query: the sample and line spacings, and for on-the-fly scans the plane spacing, are
// written back into the recording. The sending methods call it first, so that what they read from
// the record fits the timing they use.
scan::ScanTiming CScanController::ComputeScanTiming() {
    wire::ScanRecordingRecord& r = m_recording.values;
    const scan::ScanTiming t = scan::ComputeScanTiming(timingInputs());
    r.SampleSpacing = t.sampleSpacing;
    r.LineSpacing = t.lineSpacing;
    // Either the group the controller is in or the one derived from the recorded modes is enough
    // to make the plane spacing depend on the focus speed.
    if (group() == scan::ScanGroup::OnTheFly ||
        scan::GroupOf(r.ScanMode, r.SpecialScanMode) == scan::ScanGroup::OnTheFly) {
        const double line = lineTime(false);
        // The focus moves during the scan, so the spacing must match a speed it can run. A spacing
        // of 2 at 0.01 s per line asks for speed 200; if the nearest is 190, the spacing becomes
        // 1.9. The lower bound keeps a zero line time out of the division.
        if (IFocusRole* focus = m_devices.Focus(); focus && line >= 1e-10)
            r.PlaneSpacing = focus->CalcNearestSpeed(r.PlaneSpacing / line) * line;
    }
    return t;
}

// Offsets come first, then the zoom DACs. Results of the DAC writes are discarded and the method
// returns true; a missing zoom DAC is reported as an error, a missing offset DAC is passed over.
bool CScanController::ApplyScanGeometry() {
    const scan::ScanTiming t = ComputeScanTiming();
    wire::ScanRecordingRecord& r = m_recording.values;
    // Both zooms are copied before the stored values are replaced by their optical form, so
    // clamping and DAC values below work from the same pair.
    const scan::Zoom zoomX = m_recording.ZoomX();
    const scan::Zoom zoomY = m_recording.ZoomY();
    r.ZoomX = zoomX.Optical();
    r.ZoomY = zoomY.Optical();
    r.ZoomZ = scan::Zoom::Stored(r.ZoomZ, 1.0).Optical();
    const double theta = radians(r.Rotation);
    const bool freeLine = IsFreeLine(ScanModeOf(r.ScanMode));
    if (IDacRole* dac = m_devices.Dac("DAC351")) {
        // A rotated frame reaches along X with both its width and its height, which is why the
        // extent depends on theta. The offset is clamped for that extent, and the clamped value
        // goes back into the record so that it agrees with the DAC.
        const scan::OffsetDac x =
            scan::ClampOffset(dac->ReadMaxValue(), r.Sample0X, t.umPerUnitX,
                              scan::OffsetExtentX(theta, t.frameAmplitude, t.lineAmplitude), zoomX);
        r.Sample0X = x.sample0;
        // Free-line scans keep the clamped offset in the record but leave the offset and zoom DACs
        // untouched.
        if (!freeLine)
            (void)writeDac("DAC351", x.value);
    }
    if (IDacRole* dac = m_devices.Dac("DAC361")) {
        const scan::OffsetDac y =
            scan::ClampOffset(dac->ReadMaxValue(), r.Sample0Y, t.umPerUnitY,
                              scan::OffsetExtentY(theta, t.frameAmplitude, t.lineAmplitude), zoomY);
        r.Sample0Y = y.sample0;
        if (!freeLine)
            (void)writeDac("DAC361", y.value);
    }
    if (freeLine)
        return true;
    // The zoom DAC takes its full scale divided by the zoom, rounded towards zero: a maximum of
    // 4095 at zoom 2 gives 2047. Higher zoom therefore means a smaller deflection.
    if (IDacRole* dac = m_devices.Dac("DAC350"))
        (void)writeDac(
            "DAC350", static_cast<std::int32_t>(std::trunc(dac->ReadMaxValue() / zoomX.Optical())));
    else
        m_services->ReportError("Could not find Zoom Dac X");
    if (IDacRole* dac = m_devices.Dac("DAC360"))
        (void)writeDac(
            "DAC360", static_cast<std::int32_t>(std::trunc(dac->ReadMaxValue() / zoomY.Optical())));
    else
        m_services->ReportError("Could not find Zoom Dac Y");
    return true;
}

// A region mask alone is not enough: in the PhaseScan store mode it is ignored and the full frame
// is scanned.
bool CScanController::roiInUse() {
    GrabRect rect;
    return m_grab.GetMaskRect(false, rect) && m_grab.GetStoreMode() != GrabStoreMode::PhaseScan;
}

namespace {
struct Bands {
    scan::ScanBand region;
    scan::ScanBand bleach;
    std::int32_t bleachCount = 1;
};
} // namespace

// trackIndex counts within the active tracks including bleach tracks, not within the recording's
// own numbering. An index out of range returns false before anything is sent. With useStacks
// false, one stack is requested; linesOverride below zero means no override.
bool CScanController::SendScanParameters(std::int32_t trackIndex, bool useStacks, bool switched,
                                         std::int32_t linesOverride) {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    const auto tracks = ActiveTracksWithBleach();
    if (trackIndex < 0 || trackIndex >= static_cast<std::int32_t>(tracks.size()))
        return false;
    CScanTrack* track = tracks[static_cast<std::size_t>(trackIndex)];
    const scan::ScanTiming t = ComputeScanTiming();
    const wire::ScanRecordingRecord& r = m_recording.values;
    const ScanMode mode = ScanModeOf(r.ScanMode);
    const double theta = radians(r.Rotation);
    const std::int32_t L = r.LinesPerPlane;

    scan::ScanBand region{L, t.frameAmplitude, 0, 0};
    GrabRect rect;
    // roiInUse fills a rectangle of its own, so the mask is fetched again here. A plane without
    // lines is refused, as the band is expressed relative to L. When a region is in use it wins
    // over linesOverride.
    if (roiInUse() && m_grab.GetMaskRect(false, rect)) {
        if (L < 1)
            return false;
        region = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                              t.heightAmplitude, theta);
    } else if (linesOverride >= 0) {
        region.lines = linesOverride;
    }
    scan::ScanBand bleach{L, t.frameAmplitude, 0, 0};
    std::int32_t bleachCount = 1;
    CScanTrack* bleachTrack = FirstActiveBleachTrack();
    // The bleach mask sets the line count even without an active bleach track. Offsets, amplitude
    // and repeat count follow it only when such a track exists and the plane has lines; otherwise
    // they stay those of the full frame, bleached once.
    if (m_grab.GetMaskRect(true, rect)) {
        bleach.lines = rect.height();
        if (bleachTrack && L >= 1) {
            bleach = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                                  t.heightAmplitude, theta);
            bleachCount = bleachTrack->values.BleachCount;
        }
    }

    std::int32_t zSteps = 0;
    // The Z scanner steps between planes by itself. Its step value goes to register 2 before the
    // parameters that rely on it, and zSteps covers the gaps between planes: 10 planes at count 4
    // make 36. The lower limit 1 serves a single plane, whose product is 0.
    if (SpecialScanModeOf(r.SpecialScanMode) == SpecialScanMode::ZScanner &&
        (HasZSpecialModes(mode) || !switched)) {
        IFineZRole* fineZ = m_devices.FineZ();
        if (!fineZ) {
            m_services->ReportError("ZDR not available");
            return false;
        }
        std::int32_t count = 0;
        std::int32_t value = 0;
        if (!fineZ->ComputeSectionStep(r.PlaneSpacing, t.counts.planes, count, value))
            m_services->ReportError("ZDR: Stack Z Size Overflow");
        (void)processor->WriteRegister(2, value);
        zSteps = std::max((t.counts.planes - 1) * count, 1);
    }

    const auto active = m_recording.ActiveTracks();
    const std::int32_t bpp = bytesPerPixel();
    // Frame averages come from the first active track, whereas the line averages below come from
    // the addressed one. A byte count of 0, meaning that nothing acquires, is treated as 1.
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
    // With switched tracks a command covers one plane and one frame average; otherwise the
    // processor receives the full counts. The planes field above keeps the full number in both
    // cases.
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
        return ComputeFreeLinePath(true, true);
    // Read-back has already returned with the path's own command. Other free-line modes download
    // their path here and then still send the common parameters, so a failed path must stop them.
    if (IsFreeLine(mode) && !ComputeFreeLinePath(true, true))
        return false;
    const scan::ScanParameterVariant variant = scan::VariantOf(r.ScanMode, r.SpecialScanMode);
    if (!processor->SetScanParameters(scan::BuildScanParameters(variant, in)))
        return false;

    // Outside the two area variants both frame amplitudes are sent as 0, so the rotation command
    // carries no frame deflection.
    const bool area = variant == scan::ScanParameterVariant::Area ||
                      variant == scan::ScanParameterVariant::ZStackByScanner;
    std::lock_guard lock(m_lock);
    // The parameters have gone out by now; an FCS acquisition holds back just the rotation, and
    // this still counts as success.
    if (m_fcsAcquisition)
        return true;
    // The fields are filled by position: rotation, then Y before X, line amplitude and frame
    // amplitude for the region, then Y, X and amplitude for the bleach band. Swapping two of them
    // would still compile.
    return processor->SetScanRotation(DspScanRotation{
        r.Rotation, region.y, region.x, t.lineAmplitude, area ? region.amplitude : 0, bleach.y,
        bleach.x, area ? bleach.amplitude : 0});
}

// Sends the rotation command alone, without repeating the scan parameters. Unlike
// SendScanParameters, it does not fail on a plane without lines but falls back to full-frame
// bands.
bool CScanController::SendRotationAndOffsets() {
    IScanProcessorRole* processor = m_devices.Processor();
    if (!processor)
        return false;
    const scan::ScanTiming t = ComputeScanTiming();
    const wire::ScanRecordingRecord& r = m_recording.values;
    const double theta = radians(r.Rotation);
    const std::int32_t L = r.LinesPerPlane;
    scan::ScanBand region{L, t.frameAmplitude, 0, 0};
    scan::ScanBand bleach{L, t.frameAmplitude, 0, 0};
    GrabRect rect;
    if (roiInUse() && m_grab.GetMaskRect(false, rect) && L >= 1)
        region = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                              t.heightAmplitude, theta);
    if (m_grab.GetMaskRect(true, rect) && FirstActiveBleachTrack() && L >= 1)
        bleach = scan::BandOf(rect.top, rect.bottom, rect.height(), L, t.frameAmplitude,
                              t.heightAmplitude, theta);
    const bool area = areaMode(ScanModeOf(r.ScanMode), r.SpecialScanMode);
    std::lock_guard lock(m_lock);
    if (m_fcsAcquisition)
        return true;
    return processor->SetScanRotation(DspScanRotation{
        r.Rotation, region.y, region.x, t.lineAmplitude, area ? t.frameAmplitude : 0,
        area ? bleach.y : 0, area ? bleach.x : 0, area ? bleach.amplitude : 0});
}

bool CScanController::SendSampling() {
    IScanProcessorRole* processor = m_devices.Processor();
    const auto active = m_recording.ActiveTracks();
    std::int32_t bpp = bytesPerPixel();
    // Without an acquiring channel there is no sample size to announce, so the format is refused
    // instead of sent with 0 bytes.
    if (!processor || bpp <= 0 || active.empty())
        return false;
    const scan::ScanTiming t = ComputeScanTiming();
    std::int32_t subdivision = t.dead.subdivision;
    std::int32_t count = scan::LineAveragesOf(active.front()->values);
    // Read-back uses one fixed format: 2 bytes, one sample, no averaging or subdivision. The
    // sampling settings of the recording's tracks, active or not, are overwritten and stay so
    // after the call. This must precede SetDataFormat, which reads SamplingMethod from the track.
    if (IsReadBack(ScanModeOf(m_recording.values.ScanMode))) {
        for (const auto& track : m_recording.tracks) {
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

bool CScanController::ApplyTrackTiming(std::int32_t trackIndex, std::int32_t applyMode) {
    IScanProcessorRole* processor = m_devices.Processor();
    CScanTrack* track = trackIndex >= 0 ? TrackByIndex(trackIndex) : nullptr;
    if (!processor || !track)
        return false;
    // A bleach track gets its timing applied but does not become the current track, so later calls
    // still address the imaging track chosen before.
    if (!track->isBleach()) {
        m_currentTrackIndex = trackIndex;
        m_recording.currentTrack = m_recording.GetTrackNumber(*track);
    }
    const scan::ScanTiming t = ComputeScanTiming();
    if (!track->ApplyAll(applyMode, t.dead.subdivision))
        return false;
    const double pixel =
        processor->QuantiseSampleTime(track->values.SampleObservationTime, t.dead.subdivision);
    // A sweep out and back must not be shorter than kMinimumLineTime. With lineLength 1000 and 1
    // µs per pixel it takes 2 ms, which corresponds to the 500 Hz computed below. The first test
    // also keeps a near-zero length out of that division.
    if (t.lineLength < 0.001 || t.lineLength * pixel * 2.0 < kMinimumLineTime)
        return false;
    m_scanSpeed = setScanSpeed(0.5 / t.lineLength / pixel);
    return true;
}

// Turns a speed step into a pixel time in seconds and, on the way, sets the line rate, the grab
// store's pixel rate and the track's sample time. It must therefore not be used as a mere query.
// Missing devices or unusable frequencies give kDefaultPixelTime.
double CScanController::CalculateSampleObservationTime(std::int32_t speed,
                                                       std::int32_t trackPosition) {
    IScanProcessorRole* processor = m_devices.Processor();
    IScannerRole* x = m_devices.Scanner("ScannerX");
    if (!processor || !x)
        return kDefaultPixelTime;
    scan::ScanTiming t;
    if (!IsScanning()) {
        m_scanSpeed = 2.0;
        (void)SendScanParameters(std::max(trackPosition, 0), true, false, -1);
    }
    t = ComputeScanTiming();
    const double maxFrequency = x->GetHighestFrequency();
    // Written as a negated comparison so that NaN is caught as well as zero; the same form guards
    // f and h below.
    if (!(maxFrequency >= 0.001)) {
        m_services->ReportError("ScannerX: maximum frequency 0 is a configuration error");
        return kDefaultPixelTime;
    }
    if (IsFreeLine(ScanModeOf(m_recording.values.ScanMode)))
        speed = FitFreeLineSpeed(*x, speed);
    double f = std::min(x->GetScannerFrequencyFromSpeed(speed), maxFrequency);
    // h turns a frequency into a pixel time and back: pixel = h / f. With lineLength 1000 and
    // subdivision 1, h is 0.0005, so 500 Hz gives 1 µs.
    const double h = 0.5 / (t.dead.subdivision * t.lineLength);
    if (!(f > 0.0) || !(h > 0.0))
        return kDefaultPixelTime;
    double pixel = processor->CalculateSampleObservationTime(h / f, 1);
    const double quantMin = processor->QuantiseSampleTime(kMinPixelTime, 1);
    // Too fast: take the speed step for the shortest quantised pixel time. With h = 0.0005 and 0.7
    // µs that is about 714 Hz. If the step found is still too fast, the exact frequency replaces
    // it.
    if (pixel < kMinPixelTime) {
        f = x->GetScannerFrequencyFromSpeed(x->GetSpeedFromFrequency(h / quantMin));
        if (f > 0.0)
            pixel = processor->QuantiseSampleTime(h / f, 1);
        if (pixel < kMinPixelTime)
            f = h / quantMin;
    } else if (pixel > kMaxPixelTime) {
        // Too slow: the step belonging to the longest pixel time could itself lie beyond the
        // limit, so the next step up is taken.
        const double quantMax = processor->QuantiseSampleTime(kMaxPixelTime, 1);
        f = x->GetScannerFrequencyFromSpeed(x->GetSpeedFromFrequency(h / quantMax) + 1);
    }
    double speedSet = setScanSpeed(f);
    // The rate the processor accepted is mapped back to the frequency of its speed step, so that
    // step and rate agree. If that frequency would undercut the shortest pixel time, the exact
    // limit is used instead.
    const double lookedUp = x->GetScannerFrequencyFromSpeed(x->GetSpeedFromFrequency(speedSet));
    double wanted = lookedUp;
    if (lookedUp > 0.0 && processor->QuantiseSampleTime(h / lookedUp, 1) < kMinPixelTime)
        wanted = h / quantMin;
    if (std::abs(wanted - speedSet) > kSpeedTolerance && wanted > 0.0)
        speedSet = setScanSpeed(wanted);
    m_scanSpeed = speedSet;
    if (t.lineLength < 0.001 || speedSet < 0.001)
        return kDefaultPixelTime;
    // Pixels per second: 2 * 1000 * 500 Hz gives one million. The floor keeps the rate above zero.
    m_grab.SetPixelRate(std::max(2.0 * t.lineLength * speedSet, 0.001));
    // The answer is derived from the rate that was finally set, so it can differ from the pixel
    // time estimated above.
    const double result = processor->CalculateSampleObservationTime(0.5 / t.lineLength / speedSet,
                                                                    t.dead.subdivision);
    // In a running scan without switching the active tracks share the sweep and need the same
    // pixel time; otherwise just the current track is changed.
    if (IsScanning() && !IsControllerSwitched()) {
        for (CScanTrack* track : m_recording.ActiveTracks())
            track->SetSampleTime(result, t.dead.subdivision);
    } else if (CScanTrack* current = TrackByIndex(m_currentTrackIndex)) {
        current->SetSampleTime(result, t.dead.subdivision);
    }
    return result;
}

// The reverse of CalculateSampleObservationTime: from a pixel time to a speed step. It answers 1
// without processor or scanner and 0 when the scanner states no usable maximum frequency.
std::int32_t CScanController::ScanSpeed(double pixelTime, std::int32_t trackPosition) {
    IScanProcessorRole* processor = m_devices.Processor();
    IScannerRole* x = m_devices.Scanner("ScannerX");
    if (!processor || !x)
        return 1;
    const double maxFrequency = x->GetHighestFrequency();
    if (maxFrequency < 0.001)
        return 0;
    if (!IsScanning())
        (void)SendScanParameters(std::max(trackPosition, 0), true, false, -1);
    const scan::ScanTiming t = ComputeScanTiming();
    const double q = processor->QuantiseSampleTime(pixelTime, t.dead.subdivision);
    double f = maxFrequency;
    // The scanner runs at its maximum unless the pixel time needs a longer period. At 2 µs and
    // lineLength 1000 the period is 4 ms, so a 1000 Hz scanner is slowed to 250 Hz.
    if (1.0 / f < q * t.lineLength * 2.0 && q > 0.0 && t.lineLength > 0.0)
        f = 0.5 / t.lineLength / q;
    double answer = f;
    // During a scan the rate is only calculated, not sent; the pixel rate below is updated in both
    // cases.
    if (!IsScanning())
        answer = setScanSpeed(f);
    m_grab.SetPixelRate(std::max(2.0 * t.lineLength * answer, 0.001));
    return x->GetSpeedFromFrequency(answer);
}

double CScanController::TotalTimePerFrame() {
    const scan::ScanTiming t = ComputeScanTiming();
    const double line = lineTime(false);
    // Kept as a side effect. ComputeFrameTime stores it too, from its own line time, so the last
    // of the two calls determines the value.
    m_focusLineTime = 1.5 * line;
    const auto active = m_recording.ActiveTracks();
    std::int32_t averages =
        active.empty() ? 1 : scan::FrameAveragesOf(active.front()->values, bytesPerPixel());
    // Counts beyond this limit are treated as no averaging.
    if (averages > 0xfffff)
        averages = 1;
    // With ROIs in use, a positive m_roiLines replaces the line count of the timing. A line time
    // of 2 ms with 4 averages and 512 lines gives 4.096 s.
    const std::int32_t lines =
        m_recording.values.UseROIs != 0 && m_roiLines > 0 ? m_roiLines : t.counts.lines;
    return line * averages * lines;
}

// Differs from TotalTimePerFrame in two ways: frame averages are left out, and the line time uses
// the first track's line averages for the other tracks.
double CScanController::ComputeFrameTime() {
    const scan::ScanTiming t = ComputeScanTiming();
    const double line = lineTime(true);
    m_focusLineTime = 1.5 * line;
    const std::int32_t lines =
        m_recording.values.UseROIs != 0 && m_roiLines > 0 ? m_roiLines : t.counts.lines;
    return line * lines;
}

double CScanController::GetScanfieldHeightZoom1() {
    const scan::ScanTiming t = ComputeScanTiming();
    const double theta = radians(m_recording.values.Rotation);
    // Height of the box around the rotated field, scaled back to zoom 1. At 90 degrees it equals
    // the field width; a height of 100 at zoom 2 gives 200.
    return (std::abs(std::cos(theta) * t.fieldHeight) + std::abs(std::sin(theta) * t.fieldWidth)) *
           m_recording.ZoomY().Optical();
}

double CScanController::GetScanfieldWidthZoom1() {
    const scan::ScanTiming t = ComputeScanTiming();
    const double theta = radians(m_recording.values.Rotation);
    return (std::abs(std::sin(theta) * t.fieldHeight) + std::abs(std::cos(theta) * t.fieldWidth)) *
           m_recording.ZoomX().Optical();
}

double CScanController::GetMaxScanfieldHeight() {
    const scan::ScanTiming t = ComputeScanTiming();
    const double theta = radians(m_recording.values.Rotation);
    const double s = std::abs(std::sin(theta));
    const double c = std::abs(std::cos(theta));
    const double across = s * t.sampleAmplitude + c * t.heightAmplitude;
    if (across <= 0.0)
        return 0.0;
    // The unused deflection is divided by what one field height needs at this rotation, and the 1
    // adds the field already covered. At 0 degrees, with both amplitudes 1000, this is (4000 -
    // 1000) / 1000 + 1 = 4 times the zoom-1 height.
    return ((kFullRange - (s * t.lineAmplitude + c * t.frameAmplitude)) / across + 1.0) *
           GetScanfieldHeightZoom1();
}

double CScanController::GetMaxScanfieldWidth() {
    const scan::ScanTiming t = ComputeScanTiming();
    const double theta = radians(m_recording.values.Rotation);
    const double s = std::abs(std::sin(theta));
    const double c = std::abs(std::cos(theta));
    const double across = c * t.sampleAmplitude + s * t.heightAmplitude;
    if (across <= 0.0)
        return 0.0;
    // As for the height, with sine and cosine exchanged because the width is measured along the
    // other axis.
    return ((kFullRange - (c * t.lineAmplitude + s * t.frameAmplitude)) / across + 1.0) *
           GetScanfieldWidthZoom1();
}

std::int32_t CScanController::GetSamplesPerLineIncludingDeads() {
    const scan::ScanTiming t = ComputeScanTiming();
    // Dead samples lie on both sides of a line, so they count twice: 512 samples with 64 dead ones
    // make 640.
    return m_recording.values.SamplesPerLine + 2 * t.dead.dead;
}

} // namespace mavik
