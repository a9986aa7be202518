// A scan job's entries and their preparation: what each scan kind changes in the recording
// around the start, the choice of the receiving document and its window.
#include <data-server/recording/scan_job.h>

#include <data-server/core/error_report.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_monitor_job.h>
#include <data-server/recording/scan_recording_check.h>
#include <data-server/recording/scan_session.h>

#include <optional>
#include <string>

namespace ostra {

namespace {

// Passed to the monitor's Stop in Prepare, when a scan is already running but could not be listed
// with its document.
constexpr std::int64_t kMonitorStopMs = 1000;

// Sets a mode text of the recording for one start and puts the old text back when it ends.
class TemporaryText {
public:
    // The old text is copied into a string of its own before the body overwrites the field, so it
    // outlives the change. The recording is held by reference and must outlive this object.
    TemporaryText(COleRecording& recording, CSafeString COleRecording::*field,
                  std::string_view text)
        : m_recording(recording), m_field(field), m_saved(recording.Read(field).View()) {
        (void)m_recording.StoreText(m_field, text);
    }
    ~TemporaryText() { (void)m_recording.StoreText(m_field, m_saved); }
    // A copy would put the old text back a second time, perhaps over a value stored in between.
    TemporaryText(const TemporaryText&) = delete;
    TemporaryText& operator=(const TemporaryText&) = delete;

private:
    COleRecording& m_recording;
    CSafeString COleRecording::*m_field;
    std::string m_saved;
};

// The same for a number.
template <class V>
class TemporaryValue {
public:
    // m_saved is read in the initialiser list, before Store replaces the value. Several of these
    // in one scope are undone in reverse order of declaration.
    TemporaryValue(COleRecording& recording, V COleRecording::*field, V value)
        : m_recording(recording), m_field(field), m_saved(recording.Read(field)) {
        m_recording.Store(m_field, value, false);
    }
    ~TemporaryValue() { m_recording.Store(m_field, m_saved, false); }
    TemporaryValue(const TemporaryValue&) = delete;
    TemporaryValue& operator=(const TemporaryValue&) = delete;

private:
    COleRecording& m_recording;
    V COleRecording::*m_field;
    V m_saved;
};

// Takes the track flags back after a start that failed. When the scan does start they stay set,
// and OnScanEnd clears them.
void ClearTrackKeepFlags(COleRecording& recording) {
    recording.SetTracksKeepFirst(false);
    recording.SetTracksKeepSecond(false);
}

ScanWindowInputs WindowInputs(COleRecording& recording, ScanKind kind) {
    ScanWindowInputs inputs;
    inputs.kind = kind;
    inputs.timeSeries = recording.Read(&COleRecording::m_timeSeries) != 0;
    inputs.acquiringChannels = recording.GetNumberOfChannels();
    inputs.planesPerVolume = recording.Read(&COleRecording::m_planesPerVolume);
    return inputs;
}

} // namespace

CScanJob::CScanJob(IScanSession& session) : m_session(session) {}

// Gives back the job's two references. It neither halts the hardware nor deletes the document
// through the session.
CScanJob::~CScanJob() {
    ReleaseMonitor();
    SetTarget(nullptr);
}

// The new document gains its reference before the old one loses its own, so setting the same
// document again cannot drop its last reference in between. Null just lets go of the current
// target.
void CScanJob::SetTarget(CRecordingDocument* document) {
    if (document)
        document->AddRef();
    if (m_target)
        m_target->Release();
    m_target = document;
}

// The pointer is cleared as well, so a second call does nothing.
void CScanJob::ReleaseMonitor() {
    if (m_monitor)
        (void)m_monitor->Release();
    m_monitor = nullptr;
}

// The job's reference keeps the object in memory, but the session may no longer count it among its
// documents. The end of a scan and set-up changes therefore ask here instead of using m_target
// directly.
CRecordingDocument* CScanJob::LiveTarget() const {
    return m_target && m_session.IsRecordingDocument(*m_target) ? m_target : nullptr;
}

// ---- entries ----

CRecordingDocument* CScanJob::Start(CRecordingDocument* offered, COleRecording* recording,
                                    bool visible) {
    return StartKeepingZScanOrigin(offered, recording, ScanKind::Single, visible);
}

CRecordingDocument* CScanJob::StartContinuous(CRecordingDocument* offered, COleRecording* recording,
                                              bool visible) {
    return StartKeepingZScanOrigin(offered, recording, ScanKind::Continuous, visible);
}

CRecordingDocument* CScanJob::StartKeepingZScanOrigin(CRecordingDocument* offered,
                                                      COleRecording* recording, ScanKind kind,
                                                      bool visible) {
    // A z-scan stays where the set-up has put it.
    if (recording && recording->IsScanMode("ZScan"))
        recording->SetKeepOrigin(true);
    CRecordingDocument* document = Prepare(offered, recording, kind, visible, -1);
    // Both flags are cleared whatever the scan mode was, so a failed start leaves neither behind.
    // After a successful start they stay as they are until OnScanEnd.
    if (!document && recording) {
        recording->SetKeepOrigin(false);
        recording->SetKeepField(false);
    }
    return document;
}

CRecordingDocument* CScanJob::StartAutoBC(CRecordingDocument* offered, COleRecording* recording,
                                          std::int32_t multiplexOrder) {
    // Without a recording there are no flags to set or take back; the null goes on to Prepare,
    // whose first step is the recording check. The other entries that change the recording do the
    // same.
    if (!recording)
        return Prepare(offered, recording, ScanKind::AutoBC, true, multiplexOrder);
    // These flags have to be set before Prepare, which starts the hardware. They outlast this call
    // when the scan runs, unlike the temporary texts and values of other entries.
    recording->SetTracksKeepFirst(true);
    recording->SetTracksKeepSecond(true);
    recording->SetKeepDirection(true);
    CRecordingDocument* document =
        Prepare(offered, recording, ScanKind::AutoBC, true, multiplexOrder);
    if (!document) {
        ClearTrackKeepFlags(*recording);
        recording->SetKeepDirection(false);
    }
    return document;
}

CRecordingDocument* CScanJob::StartFastScan(CRecordingDocument* offered, COleRecording* recording) {
    if (!recording)
        return Prepare(offered, recording, ScanKind::Fast, true, -1);
    CRecordingDocument* document = nullptr;
    {
        // The block ends the temporary mode as soon as Prepare returns: the scan is set up as a
        // plane, while the recording has its own mode texts back before the caller sees it.
        TemporaryText mode(*recording, &COleRecording::m_scanMode, "Plane");
        TemporaryText special(*recording, &COleRecording::m_specialScanMode, "NoSpecialMode");
        recording->SetTracksKeepFirst(true);
        recording->SetTracksKeepSecond(true);
        document = Prepare(offered, recording, ScanKind::Fast, true, -1);
    }
    if (!document)
        ClearTrackKeepFlags(*recording);
    return document;
}

CRecordingDocument* CScanJob::StartPlaneAndSelectLine(CRecordingDocument* offered,
                                                      COleRecording* recording) {
    if (!recording)
        return Prepare(offered, recording, ScanKind::PlaneAndSelectLine, true, -1);
    TemporaryText mode(*recording, &COleRecording::m_scanMode, "Plane");
    TemporaryText special(*recording, &COleRecording::m_specialScanMode, "NoSpecialMode");
    // Regions and the time series are switched off for this start only; both return to their
    // stored values when the function ends, whether or not the scan started.
    TemporaryValue<std::int32_t> rois(*recording, &COleRecording::m_useRois, 0);
    TemporaryValue<std::int32_t> series(*recording, &COleRecording::m_timeSeries, 0);
    CRecordingDocument* document =
        Prepare(offered, recording, ScanKind::PlaneAndSelectLine, true, -1);
    // The result is dropped on purpose: the scan is already running, and a missing selection
    // window does not turn it into a failed start.
    if (document)
        (void)document->GetWindowManager().EnsureSelectLineWindow();
    return document;
}

CRecordingDocument* CScanJob::StartVerticalPlaneAndSelectRange(CRecordingDocument* offered,
                                                               COleRecording* recording) {
    if (!recording)
        return Prepare(offered, recording, ScanKind::VerticalPlaneAndSelectRange, true, -1);
    // Read before the temporaries below replace the plane count and the position, so both formulas
    // work from the stored range.
    const std::int32_t planes = recording->Read(&COleRecording::m_planesPerVolume);
    const double spacing = recording->Read(&COleRecording::m_planeSpacing);
    const double sample0Z = recording->Read(&COleRecording::m_sample0Z);
    CRecordingDocument* document = nullptr;
    {
        TemporaryText mode(*recording, &COleRecording::m_scanMode, "ZScan");
        TemporaryValue<std::int32_t> rois(*recording, &COleRecording::m_useRois, 0);
        TemporaryValue<std::int32_t> series(*recording, &COleRecording::m_timeSeries, 0);
        // Centred on the stored range: as many planes again on the other side of its middle.
        TemporaryValue<double> z(*recording, &COleRecording::m_sample0Z,
                                 sample0Z + (planes - 1) * spacing * 0.5);
        // With 5 stored planes, a spacing of 2 and a first sample at 10, the position becomes 10 +
        // 4 * 2 * 0.5 = 14 and the count 2 * 5 - 1 = 9. The planes then span 16 instead of 8. A
        // single plane keeps its position and its count of 1.
        TemporaryValue<std::int32_t> range(*recording, &COleRecording::m_planesPerVolume,
                                           2 * planes - 1);
        // The flag outlives this block after a successful start, although m_sample0Z gets its
        // stored value back at the closing brace. OnScanEnd clears it.
        recording->SetKeepOrigin(true);
        document = Prepare(offered, recording, ScanKind::VerticalPlaneAndSelectRange, true, -1);
        if (document)
            (void)document->GetWindowManager().EnsureSelectRangeWindow();
        else
            recording->SetKeepOrigin(false);
    }
    return document;
}

CRecordingDocument* CScanJob::StartMeanOfRois(CRecordingDocument* offered,
                                              COleRecording* recording) {
    if (!recording)
        return Prepare(offered, recording, ScanKind::MeanOfRois, true, -1);
    TemporaryText mode(*recording, &COleRecording::m_scanMode, "MeanOfRoi");
    // The result is formed before `mode` is destroyed, so the whole preparation runs under the
    // temporary text. No keep flags are set here, so a failure leaves nothing to undo.
    return Prepare(offered, recording, ScanKind::MeanOfRois, true, -1);
}

CRecordingDocument* CScanJob::StartReadBack(CRecordingDocument* offered, COleRecording* recording) {
    if (!recording)
        return Prepare(offered, recording, ScanKind::ReadBack, true, -1);
    CRecordingDocument* document = nullptr;
    {
        TemporaryText mode(*recording, &COleRecording::m_scanMode, "ReadBack");
        recording->SetTracksKeepSecond(true);
        document = Prepare(offered, recording, ScanKind::ReadBack, true, -1);
    }
    // Clears every keep flag, not just the one set above, which leaves the same state as
    // OnScanEnd.
    if (!document) {
        ClearTrackKeepFlags(*recording);
        recording->SetKeepOrigin(false);
        recording->SetKeepField(false);
        recording->SetKeepDirection(false);
    }
    return document;
}

// ---- preparation ----

CRecordingDocument* CScanJob::Prepare(CRecordingDocument* offered, COleRecording* recording,
                                      ScanKind kind, bool visible, std::int32_t multiplexOrder) {
    if (!CheckRecordingForScan(recording))
        return nullptr;
    m_kind = kind;
    // An entry's temporary values are in force here, so the choice of window follows the scan as
    // it will run: a line selection is seen as a plane without time series, whatever the recording
    // stores.
    ScanWindowInputs inputs = WindowInputs(*recording, kind);
    // Kept in a named local so that the text behind View() lasts until the function returns.
    const CSafeString mode = recording->Read(&COleRecording::m_scanMode);
    inputs.scanMode = mode.View();

    CRecordingDocument* document = nullptr;
    bool created = false;
    // The order matters: the offered document is resized only after it was found reusable, and its
    // window is seen to last. An invisible scan never takes the offered document. If any step
    // fails, a new document is created instead.
    if (offered && visible && CanReuseDocument(m_session, *recording, *offered) &&
        ApplyRecordingToDocument(m_session, *offered, *recording, m_acquired) &&
        EnsureScanWindow(offered->GetWindowManager(), inputs)) {
        document = offered;
        // Matches the reference that CreateScanDocument hands over, so that both branches leave
        // this function owning one, which every later path releases.
        document->AddRef();
    } else {
        document = CreateScanDocument(&m_session, recording, NewScanDocumentWindowType(inputs),
                                      visible, &m_acquired, false);
        if (!document)
            return nullptr;
        created = true;
    }

    const bool continuous = IsContinuousScan(kind);
    const bool autoBC = kind == ScanKind::AutoBC;
    if (SetupDocument(*document, *recording, continuous, autoBC, multiplexOrder)) {
        // The document's pending operations must know the monitor before the start counts as
        // successful. SetupDocument halts the hardware itself when it fails, so only a failure at
        // this point needs the stop and halt below.
        if (document->AddPendingOperation(m_monitor)) {
            const bool selection = kind == ScanKind::PlaneAndSelectLine ||
                                   kind == ScanKind::VerticalPlaneAndSelectRange;
            // Called for every scan that starts, so a start of another kind clears the document of
            // an earlier line or range selection.
            m_session.SetLineSelectionDocument(selection ? document : nullptr);
            // The target takes its own reference before the local one is released; the returned
            // pointer therefore rests on the job's reference and adds none for the caller.
            SetTarget(document);
            document->Release();
            return m_target;
        }
        // Not listed, the scan could not be stopped with its document: it does not go on.
        (void)m_monitor->Stop(kMonitorStopMs);
        (void)recording->Halt();
        ReleaseMonitor();
    }
    // Only a document made by this call is deleted; an offered one stays open. The local reference
    // is still held during the deletion and is released afterwards.
    if (created)
        m_session.DeleteDocument(*document);
    document->Release();
    return nullptr;
}

} // namespace ostra
