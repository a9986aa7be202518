// The scanner outputs: the cached timing, the zoom and offset DACs, the line frequency and the
// rotation command, held back while a correlation measurement holds the scanners.
#include <hardware-control/scan/scanner_outputs.h>

#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_setup.h>

#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <cmath>

namespace mavik {

namespace {
// Turns the recording and the optics into settings of the scanner hardware. ApplyScanGeometry
// takes the timing first, because the offset limits need its amplitudes, then stores the limited
// values in the recording and passes the DAC values to WriteDac. WriteDac, SendScanSpeed and
// SendRotation look up their device and then test m_held under m_lock, so a hold cannot begin
// between the test and the write. Devices are looked up anew in each call, and a missing one
// leaves its setting untouched.
constexpr double kShortestLineTime = 1e-10; // s; below it the plane spacing is left alone
} // namespace

ScannerOutputs::ScannerOutputs(ScanDevices& devices, CScanRecording& recording,
                               const ScanRunState& run, ScanControllerServices& services)
    : m_devices(&devices), m_recording(&recording), m_run(&run), m_services(&services) {}

scan::ScanOptics ScannerOutputs::Optics() {
    scan::ScanOptics o;
    if (IScannerRole* x = m_devices->Scanner("ScannerX"))
        o.scannerAngleX = x->ReadMaxAngle();
    if (IScannerRole* y = m_devices->Scanner("ScannerY"))
        o.scannerAngleY = y->ReadMaxAngle();
    o.hasObjective = currentObjectiveMagnification(o.magnification);
    return o;
}

bool ScannerOutputs::currentObjectiveMagnification(double& magnification) {
    magnification = 0.0;
    auto revolver = m_recording->devices().Find<IObjectiveRevolverRole>(
        BootSlot::ObjectiveRevolvers, CObjRevColl::kRevolverName);
    ObjectiveOptics objective;
    if (!revolver || !revolver->CurrentObjective(objective))
        return false;
    magnification = objective.magnification;
    return true;
}

scan::ScanTiming ScannerOutputs::Timing() {
    wire::ScanRecordingRecord& r = m_recording->values;
    const scan::ScanTimingCache::Entry entry =
        m_timing.Get(scan::TimingInputsOf(r, m_recording->ZoomX(), m_recording->ZoomY(), Optics()));
    // On a cache hit the recording's spacings are left as they are; only a fresh computation
    // overwrites them.
    if (entry.computed) {
        r.SampleSpacing = entry.timing.sampleSpacing;
        r.LineSpacing = entry.timing.lineSpacing;
    }
    // This runs on a cache hit too, since the line time depends on track pixel times. Either the
    // running scan or the recorded mode being on the fly is enough.
    if (m_run->Group() == scan::ScanGroup::OnTheFly ||
        scan::GroupOf(r.ScanMode, r.SpecialScanMode) == scan::ScanGroup::OnTheFly)
        snapPlaneSpacing(entry.timing);
    return entry.timing;
}

void ScannerOutputs::snapPlaneSpacing(const scan::ScanTiming& timing) {
    const double line = LineTime(timing, false);
    wire::ScanRecordingRecord& r = m_recording->values;
    // Spacing over line time is a speed: 1 µm in 0.01 s asks for 100 µm/s, and if the drive
    // answers 90 the spacing becomes 0.9 µm. LineTime answers 0 without a processor or active
    // track, and the limit then also prevents a division by zero.
    if (IFocusRole* focus = m_devices->Focus(); focus && line >= kShortestLineTime)
        r.PlaneSpacing = focus->CalcNearestSpeed(r.PlaneSpacing / line) * line;
}

double ScannerOutputs::LineTime(const scan::ScanTiming& t, bool forFrameTime) {
    IScanProcessorRole* processor = m_devices->Processor();
    const auto active = m_recording->ActiveTracks();
    if (!processor || active.empty())
        return 0.0;
    const double pixel =
        processor->QuantiseSampleTime(active.front()->values.SampleObservationTime, 1);
    const bool both = m_recording->values.ScanDirection != 0;
    if (!m_recording->IsControllerSwitched()) {
        double sum = 0.0;
        for (CScanTrack* track : active)
            sum += scan::LineAveragesOf(track->values);
        // The frame time counts the first track's averages for each track: with averages 2 and 4
        // the sum is 4 instead of 6.
        if (forFrameTime)
            sum = scan::LineAveragesOf(active.front()->values) * static_cast<double>(active.size());
        const auto k = static_cast<double>(active.size());
        if (!both)
            return pixel * sum * t.lineLength * 2.0;
        if (active.size() == 1)
            return pixel * sum * t.lineLength;
        // Rounds the track count up to even: three tracks scanned both ways count as 4, so
        // averages of 1 each give 4 * 3 / 3 = 4 line lengths.
        const double pairs =
            static_cast<double>((static_cast<std::int64_t>(k) + 1) & ~std::int64_t{1});
        return pixel * pairs * sum * t.lineLength / k;
    }
    return pixel * (both ? 1.0 : 2.0) * scan::LineAveragesOf(active.front()->values) * t.lineLength;
}

bool ScannerOutputs::ApplyScanGeometry() {
    const scan::ScanTiming t = Timing();
    wire::ScanRecordingRecord& r = m_recording->values;
    const scan::Zoom zoomX = m_recording->ZoomX();
    const scan::Zoom zoomY = m_recording->ZoomY();
    r.ZoomX = zoomX.Optical();
    r.ZoomY = zoomY.Optical();
    r.ZoomZ = scan::Zoom::Stored(r.ZoomZ, 1.0).Optical();
    const double theta = scan::Radians(r.Rotation);
    const bool freeLine = IsFreeLine(ScanModeOf(r.ScanMode));
    if (IDacRole* dac = m_devices->Dac("DAC351")) {
        // ClampOffset yields a matching pair: the limited offset goes back into the recording,
        // even in the free-line modes, while the DAC value is written only outside them.
        const scan::OffsetDac x =
            scan::ClampOffset(dac->ReadMaxValue(), r.Sample0X, t.umPerUnitX,
                              scan::OffsetExtentX(theta, t.frameAmplitude, t.lineAmplitude), zoomX);
        r.Sample0X = x.sample0;
        if (!freeLine)
            (void)WriteDac("DAC351", x.value);
    }
    if (IDacRole* dac = m_devices->Dac("DAC361")) {
        const scan::OffsetDac y =
            scan::ClampOffset(dac->ReadMaxValue(), r.Sample0Y, t.umPerUnitY,
                              scan::OffsetExtentY(theta, t.frameAmplitude, t.lineAmplitude), zoomY);
        r.Sample0Y = y.sample0;
        if (!freeLine)
            (void)WriteDac("DAC361", y.value);
    }
    if (freeLine)
        return true; // the free-line path sets its own zoom
    const auto writeZoom = [this](const char* name, scan::Zoom zoom, const char* missing) {
        // A larger zoom means a smaller DAC value: a maximum of 4095 at zoom 2 gives 2047.5, cut
        // to 2047.
        if (IDacRole* dac = m_devices->Dac(name))
            (void)WriteDac(
                name, static_cast<std::int32_t>(std::trunc(dac->ReadMaxValue() / zoom.Optical())));
        else
            m_services->ReportError(missing);
    };
    writeZoom("DAC350", zoomX, "Could not find Zoom Dac X");
    writeZoom("DAC360", zoomY, "Could not find Zoom Dac Y");
    return true;
}

bool ScannerOutputs::WriteDac(const char* name, std::int32_t value) {
    IDacRole* dac = m_devices->Dac(name);
    // An equal value needs no write, so it does not count as held back even during a hold.
    if (!dac || dac->ReadValue() == value)
        return true;
    std::lock_guard lock(m_lock);
    if (m_held) {
        m_geometryHeldBack.store(true);
        return true;
    }
    return dac->ValueOut(value);
}

double ScannerOutputs::SendScanSpeed(double lineRate) {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor)
        return 0.0;
    std::lock_guard lock(m_lock);
    // Answering the kept speed means that a caller who stores the answer changes nothing.
    if (m_held)
        return m_scanSpeed.load();
    return processor->SetScanSpeed(lineRate);
}

bool ScannerOutputs::SendRotation(const DspScanRotation& rotation) {
    IScanProcessorRole* processor = m_devices->Processor();
    if (!processor)
        return false;
    std::lock_guard lock(m_lock);
    if (m_held)
        return true;
    return processor->SetScanRotation(rotation);
}

// Waits for a write in progress, as it takes the same lock. Releasing the hold writes nothing by
// itself; the DACs catch up at the next ApplyScanGeometry.
void ScannerOutputs::Hold(bool held) {
    std::lock_guard lock(m_lock);
    m_held = held;
}

} // namespace mavik
