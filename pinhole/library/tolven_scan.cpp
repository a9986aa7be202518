// The continuous line scan of an adjustment: its set-up, with the scan parameters and device
// settings it changes read first, and its end, which writes back what this call read.
#include <pinhole/library/tolven_doc.h>

#include <pinhole/library/write_back_p.h>

#include <platform/automation/dispatch_driver.h>
#include <platform/sync/report.h>

#include <array>
#include <new>

namespace tolven {

namespace {

using platform::Variant;

constexpr const char* kLineScanMode = "Line";
constexpr std::int32_t kLineSamples = 512;
constexpr double kLineZoom = 3.0;
constexpr std::int32_t kAdjustZ = 4;
constexpr const char* kProgressTitle = "Automatic Pinhole Adjustment";
constexpr const char* kNoneFilter = "None";
constexpr double kAdjustAmplifierGain = 1.0;
constexpr double kAdjustAmplifierOffset = 0.1;
// The smoother needs four samples; a line longer than this is no answer of a line scan.
constexpr std::int32_t kFewestSamples = 4;
constexpr std::int32_t kMostSamples = 65536;
// How long a halted scan may take to end, and how often the halt looks.
constexpr std::int64_t kHaltWaitMs = 10000;
constexpr std::int64_t kHaltPollMs = 20;

// The one row of the session root that opens a scan window; the shared faces name the rows every
// adjustment calls.
struct ScanWindowFace {
    static constexpr const char* kName = "IOstra";
    static constexpr std::array<const platform::MemberInfo*, 1> kRows{
        &ostra::IOstra::NewScanWindow};
};

} // namespace

// The data server scans into the image window that is active, and its image may be one a person
// has not saved: the line scan gets a window of its own, which the new window's session makes
// the active one. False when no window could be opened (the scan is not started then).
bool CTolvenDoc::OpenOwnScanWindow() {
    platform::CDispatchDriver<ScanWindowFace> session;
    session.AttachDispatch(m_pOstra.GetDispatch());
    const platform::ComPtr<platform::IDispatch> window =
        session.Call<ostra::IOstra::NewScanWindow>();
    if (!window) {
        platform::reportProblem("Tolven: no scan window of its own could be opened");
        return false;
    }
    return true;
}

bool CTolvenDoc::PrepareScan() {
    using R = ostra::IOleRecording;
    using D = ostra::IRecordingDocument;
    HaltScan();

    // All six are read before the first is written: the recording reports the extents that its
    // scan mode gives, so a read after the mode became "Line" would keep 1 line per plane.
    m_saved.scanMode = m_pRecording.Call<R::ScanMode>();
    m_saved.samplesPerLine = m_pRecording.Call<R::SamplesPerLine>();
    m_saved.linesPerPlane = m_pRecording.Call<R::LinesPerPlane>();
    m_saved.planesPerVolume = m_pRecording.Call<R::PlanesPerVolume>();
    m_saved.zoomX = m_pRecording.Call<R::ZoomX>();
    m_saved.zoomY = m_pRecording.Call<R::ZoomY>();
    m_pRecording.Put<R::ScanMode>(std::string(kLineScanMode));
    m_pRecording.Put<R::SamplesPerLine>(kLineSamples);
    m_pRecording.Put<R::LinesPerPlane>(std::int32_t{1});
    m_pRecording.Put<R::PlanesPerVolume>(std::int32_t{1});
    m_pRecording.Put<R::ZoomX>(kLineZoom);
    m_pRecording.Put<R::ZoomY>(kLineZoom);

    if (!m_pOstra.IsBound() || !OpenOwnScanWindow())
        return false;
    platform::ComPtr<platform::IDispatch> scan =
        m_pOstra.Call<ostra::IOstra::StartContinuousScan>();
    if (!scan)
        return false;
    m_pRecordingDocument.AttachDispatch(std::move(scan));

    m_pRecordingDocument.Call<D::ShowToolbars>(std::int16_t{0});
    (void)m_pRecordingDocument.Call<D::SwitchToLinescanDiagram>();
    (void)m_pRecordingDocument.Call<D::BringToTop>();

    if (m_lChannel == 1 && m_pPinhole.IsBound()) {
        m_saved.pinholeZ = m_pPinhole.Call<mavik::IPinhole::lZPosition>();
        m_pPinhole.Put<mavik::IPinhole::lZPosition>(kAdjustZ);
    }
    if (m_pFocus.IsBound())
        m_pFocus.Call<mavik::IFocus::Zero>();
    (void)m_pRecordingDocument.Call<D::SetTitle>(std::string(kProgressTitle));

    if (m_pEmissionFilter.IsBound() && m_bEfNone) {
        if (m_pEmissionFilter.Call<mavik::IFiltersets::bExistsFilter>(std::string(kNoneFilter)) !=
            0)
            (void)m_pEmissionFilter.Call<mavik::IFiltersets::bSetByFilterID>(
                std::string(kNoneFilter));
        else
            (void)m_pEmissionFilter.Call<mavik::IFiltersets::bSetByPosition>(std::int32_t{1});
    }
    for (pinhole::CCollimDriver* collimator : {&m_pCollimator1, &m_pCollimator2})
        if (collimator->IsBound())
            collimator->Put<mavik::ICollim::dPosition>(0.0);
    m_pAmplifier.Put<mavik::IAmplifier::dGain>(kAdjustAmplifierGain);
    m_pAmplifier.Put<mavik::IAmplifier::dOffset>(kAdjustAmplifierOffset);

    // One line tells how many samples the scan delivers; its data is not needed.
    Variant samples(std::int32_t{0});
    Variant bytesPerPixel(std::int32_t{1});
    (void)m_pRecordingDocument.Call<D::ScanLine>(m_lScanChannel, 0, 0, 0, Variant::byRef(samples),
                                                 Variant::byRef(bytesPerPixel));
    const std::int32_t n = samples.toI4().valueOr(0);
    if (n < kFewestSamples || n > kMostSamples) {
        platform::reportProblem("Tolven: the line scan reports " + std::to_string(n) +
                                " samples per line");
        return false;
    }
    m_lSamplesPerLine = n;

    FreeLineBuffers();
    m_line.n = n;
    m_line.pRawLine.reset(new (std::nothrow) std::uint8_t[n]);
    if (!CheckAllocated(m_line.pRawLine.get(), "raw line buffer"))
        return false;
    m_pSmoothedLine.reset(new (std::nothrow) std::uint8_t[n]);
    if (!CheckAllocated(m_pSmoothedLine.get(), "smoothed line buffer"))
        return false;
    // A vector that cannot be had has shown the numerical module's own box already.
    m_line.vLine = pinhole::CreateVector(1, n);
    if (!CheckAllocated(m_line.vLine.Elements(), "line vector"))
        return false;
    m_line.vWeights = pinhole::CreateVector(1, n);
    if (!CheckAllocated(m_line.vWeights.Elements(), "weight vector"))
        return false;
    m_line.vSmoothed = pinhole::CreateVector(1, n);
    if (!CheckAllocated(m_line.vSmoothed.Elements(), "smoothed line vector"))
        return false;
    for (std::int32_t k = 1; k <= n; ++k)
        m_line.vWeights[k] = 1.0;
    m_pSmoothedFirst = &m_line.vSmoothed[1];
    m_pSmoothedMiddle = &m_line.vSmoothed[n / 2];
    m_pSmoothedLast = &m_line.vSmoothed[n];

    if (m_pFocus.IsBound()) {
        m_saved.focusLimits = m_pFocus.Call<mavik::IFocus::bLimits>();
        m_pFocus.Put<mavik::IFocus::bLimits>(std::int16_t{0});
    }
    return true;
}

void CTolvenDoc::EndScan(WriteBack mode) {
    using R = ostra::IOleRecording;
    const bool eachOnItsOwn = mode == WriteBack::EachOnItsOwn;
    internal::WriteBackOne(eachOnItsOwn, "the scan's halt", [&] { HaltScan(); });
    if (m_pRecording.IsBound()) {
        if (m_saved.scanMode)
            internal::WriteBackOne(eachOnItsOwn, "ScanMode",
                                   [&] { m_pRecording.Put<R::ScanMode>(*m_saved.scanMode); });
        if (m_saved.samplesPerLine)
            internal::WriteBackOne(eachOnItsOwn, "SamplesPerLine", [&] {
                m_pRecording.Put<R::SamplesPerLine>(*m_saved.samplesPerLine);
            });
        if (m_saved.linesPerPlane)
            internal::WriteBackOne(eachOnItsOwn, "LinesPerPlane", [&] {
                m_pRecording.Put<R::LinesPerPlane>(*m_saved.linesPerPlane);
            });
        if (m_saved.planesPerVolume)
            internal::WriteBackOne(eachOnItsOwn, "PlanesPerVolume", [&] {
                m_pRecording.Put<R::PlanesPerVolume>(*m_saved.planesPerVolume);
            });
        if (m_saved.zoomX)
            internal::WriteBackOne(eachOnItsOwn, "ZoomX",
                                   [&] { m_pRecording.Put<R::ZoomX>(*m_saved.zoomX); });
        if (m_saved.zoomY)
            internal::WriteBackOne(eachOnItsOwn, "ZoomY",
                                   [&] { m_pRecording.Put<R::ZoomY>(*m_saved.zoomY); });
    }
    if (m_lChannel == 1 && m_pPinhole.IsBound() && m_saved.pinholeZ)
        internal::WriteBackOne(eachOnItsOwn, "the pinhole's Z", [&] {
            m_pPinhole.Put<mavik::IPinhole::lZPosition>(*m_saved.pinholeZ);
        });
    if (m_pRecordingDocument.IsBound())
        internal::WriteBackOne(eachOnItsOwn, "the closing of the scan windows", [&] {
            (void)m_pRecordingDocument.Call<ostra::IRecordingDocument::CloseAllWindows>();
        });
    if (m_pFocus.IsBound() && m_saved.focusLimits)
        internal::WriteBackOne(eachOnItsOwn, "the focus limits",
                               [&] { m_pFocus.Put<mavik::IFocus::bLimits>(*m_saved.focusLimits); });
    FreeLineBuffers();
}

// The scan's end reaches the data server as an event of this thread: parameters written back
// before it has been handled are overwritten by those of the ended scan. So the halt waits for
// the end, handing the thread's events on meanwhile.
void CTolvenDoc::HaltScan() {
    using S = mavik::IScanController;
    if (!m_pScanController.IsBound() || m_pScanController.Call<S::IsScanning>() == 0)
        return;
    m_pScanController.Call<S::Halt>();
    platform::Clock& clock = m_host.Clock();
    const std::int64_t deadline = clock.tickMilliseconds() + kHaltWaitMs;
    while (m_pScanController.Call<S::IsScanning>() != 0) {
        if (clock.tickMilliseconds() >= deadline) {
            platform::reportProblem("Tolven: the line scan did not stop within " +
                                    std::to_string(kHaltWaitMs) + " ms");
            break;
        }
        m_host.PumpEvents();
        clock.sleepMilliseconds(kHaltPollMs);
    }
    m_host.PumpEvents();
}

void CTolvenDoc::FreeLineBuffers() {
    m_line.Free();
    m_pSmoothedLine.reset();
    m_pSmoothedFirst = m_pSmoothedMiddle = m_pSmoothedLast = nullptr;
}

} // namespace tolven
