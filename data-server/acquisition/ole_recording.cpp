// The recording's acquisition parameters: its members, its binding to the scan controller and
// the sending and reading back of the whole tree.
#include <data-server/acquisition/ole_recording.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

#include <platform/base/oledate.h>

#include <array>
#include <strings.h>

namespace ostra {

namespace {

using R = COleRecording;
using I = IOleRecording;
using Record = mavik::wire::ScanRecordingRecord;

// Automation booleans are -1 for true, with all bits set, and 0 for false. The recording's own
// flags are 0 or 1, so they pass through here on the way out.
std::int16_t AsVariantBool(bool value) {
    return static_cast<std::int16_t>(value ? -1 : 0);
}

// For a record that was read from the controller and is about to be sent back: FillMergeRecord
// sets no spacing, so these three values would otherwise return just as they came.
void SanitiseSpacings(Record& record) {
    record.SampleSpacing = SanitisedSpacing(record.SampleSpacing);
    record.LineSpacing = SanitisedSpacing(record.LineSpacing);
    record.PlaneSpacing = SanitisedSpacing(record.PlaneSpacing);
}

// A length of `count` steps of `spacing`, or -1.0 when the spacing is not valid.
double Extent(double count, double spacing) {
    // Without the test the marker would be multiplied like a real spacing: 512 steps of -1.0 would
    // give -512.0 instead of -1.0. A valid 512 steps of 0.5 give 256.0.
    return spacing == -1.0 ? -1.0 : count * spacing;
}

// ---- member table helpers: a property over a stored field ----

enum class Notify : bool { No, Yes };

template <const platform::MemberInfo& Row>
platform::DispatchEntry Whole(std::int32_t R::*field, Notify notify) {
    return platform::bindProperty<Row>([field](R& r) { return r.Read(field); },
                                       [field, notify](R& r, std::int32_t value) {
                                           r.Store(field, value, notify == Notify::Yes);
                                       });
}

template <const platform::MemberInfo& Row>
platform::DispatchEntry Real(double R::*field, Notify notify) {
    return platform::bindProperty<Row>(
        [field](R& r) { return r.Read(field); },
        [field, notify](R& r, double value) { r.Store(field, value, notify == Notify::Yes); });
}

// Any nonzero value from a client is stored as 1. A client that puts -1 therefore has 1 in the
// field and gets -1 back on reading.
template <const platform::MemberInfo& Row>
platform::DispatchEntry Flag(std::int32_t R::*field) {
    return platform::bindProperty<Row>(
        [field](R& r) { return AsVariantBool(r.Read(field) != 0); },
        [field](R& r, std::int16_t value) { r.Store(field, value != 0 ? 1 : 0, false); });
}

template <const platform::MemberInfo& Row>
platform::DispatchEntry Date(platform::OleDate R::*field) {
    return platform::bindProperty<Row>(
        [field](R& r) { return r.Read(field); },
        [field](R& r, platform::OleDate value) { r.Store(field, value, false); });
}

template <const platform::MemberInfo& Row>
platform::DispatchEntry Text(CSafeString R::*field) {
    return platform::bindProperty<Row>(
        [field](R& r) {
            // The view refers to the field's own text, so the lock is held until the std::string
            // copy is made; the caller then owns its copy and needs no lock.
            CTreeLock lock(r.GetTreeLockTarget());
            return std::string((r.*field).View());
        },
        [field](R& r, std::string_view value) { (void)r.StoreText(field, value); });
}

// The scan mode a client sets must name one: any other text is refused and the mode kept.
template <const platform::MemberInfo& Row>
platform::DispatchEntry ScanModeText() {
    return platform::bindProperty<Row>(
        [](R& r) {
            CTreeLock lock(r.GetTreeLockTarget());
            return std::string(r.m_scanMode.View());
        },
        [](R& r, std::string_view value) {
            // The test comes before the store because EffectiveExtent treats a word it has no row
            // for like "Stack": a mistyped mode would be kept and quietly change the frame sizes.
            if (!IsScanModeName(value)) {
                (void)ReportError(ErrorCode::kUserInput | StringId::kInvalidOleParameter);
                return;
            }
            (void)r.StoreText(&R::m_scanMode, value);
        });
}

// For the atomic fields, which are read without the tree lock. Relaxed order gives a whole value
// but says nothing about the state of other fields, so do not use one of them to signal a change
// elsewhere.
template <const platform::MemberInfo& Row>
platform::DispatchEntry Unlocked(std::atomic<std::int32_t> R::*field) {
    return platform::bindProperty<Row>(
        [field](R& r) { return (r.*field).load(std::memory_order_relaxed); },
        [field](R& r, std::int32_t value) { r.StoreUnlocked(field, value); });
}

// Binds a method and no property, so a client can read the value but has no way to put one.
template <const platform::MemberInfo& Row, class V>
platform::DispatchEntry Getter(V R::*field) {
    return platform::bind<Row>([field](R& r) { return r.Read(field); });
}

template <const platform::MemberInfo& Row>
platform::DispatchEntry TextGetter(CSafeString R::*field) {
    return platform::bind<Row>([field](R& r) {
        CTreeLock lock(r.GetTreeLockTarget());
        return std::string((r.*field).View());
    });
}

template <const platform::MemberInfo& Row, class C>
platform::DispatchEntry CollectionGetter(C* (CParameterTreeRoot::*get)()) {
    return platform::bind<Row>(
        [get](R& r) { return platform::ComPtr<platform::IDispatch>((r.*get)()); });
}

} // namespace

// The four frame sizes are asymmetric: a put stores the raw number, while a get returns the size
// that the scan mode really uses. With mode "Line", putting 512 into LinesPerPlane stores 512, yet
// reading it gives 1; in mode "Plane" a stored 512 reads as 512.
const platform::DispatchMap& COleRecording::dispatchMap() {
    static const platform::DispatchMap map(
        "IOleRecording", I::kRows,
        std::initializer_list<platform::DispatchEntry>{
            Text<I::Name>(&R::m_name),
            Text<I::Description>(&R::m_description),
            Text<I::Notes>(&R::m_notes),
            platform::bindProperty<I::SamplesPerLine>(
                [](R& r) { return r.GetEffectiveSamplesPerLine(); },
                [](R& r, std::int32_t v) { r.Store(&R::m_samplesPerLine, v, true); }),
            platform::bindProperty<I::LinesPerPlane>(
                [](R& r) { return r.GetEffectiveLinesPerPlane(); },
                [](R& r, std::int32_t v) { r.Store(&R::m_linesPerPlane, v, true); }),
            platform::bindProperty<I::PlanesPerVolume>(
                [](R& r) { return r.GetEffectivePlanesPerVolume(); },
                [](R& r, std::int32_t v) { r.Store(&R::m_planesPerVolume, v, true); }),
            platform::bindProperty<I::StacksPerRecord>(
                [](R& r) { return r.GetEffectiveStacksPerRecord(); },
                [](R& r, std::int32_t v) { r.Store(&R::m_stacksPerRecord, v, true); }),
            Real<I::PlaneSpacing>(&R::m_planeSpacing, Notify::Yes),
            Real<I::Rotation>(&R::m_rotation, Notify::Yes),
            Real<I::Nutation>(&R::m_nutation, Notify::Yes),
            Real<I::Precession>(&R::m_precession, Notify::Yes),
            Real<I::Sample0X>(&R::m_sample0X, Notify::Yes),
            Real<I::Sample0Y>(&R::m_sample0Y, Notify::Yes),
            Real<I::Sample0Z>(&R::m_sample0Z, Notify::Yes),
            Text<I::AvailableObjective>(&R::m_availableObjective),
            Real<I::ZoomX>(&R::m_zoomX, Notify::Yes),
            Real<I::ZoomY>(&R::m_zoomY, Notify::Yes),
            Real<I::ZoomZ>(&R::m_zoomZ, Notify::Yes),
            Text<I::ScanType>(&R::m_scanType),
            ScanModeText<I::ScanMode>(),
            Flag<I::TimeSeries>(&R::m_timeSeries),
            Text<I::SpecialScanMode>(&R::m_specialScanMode),
            Unlocked<I::ScanDirection>(&R::m_scanDirection),
            Unlocked<I::LineScanXyDisplaySize>(&R::m_lineScanXyDisplaySize),
            platform::bindProperty<I::UseROIs>(
                [](R& r) { return AsVariantBool(r.Read(&R::m_useRois) != 0); },
                [](R& r, std::int16_t v) { r.PutUseRois(v != 0); }),
            Unlocked<I::StartScanEvent>(&R::m_startScanEvent),
            Unlocked<I::StopScanEvent>(&R::m_stopScanEvent),
            Text<I::StartScanTriggerIn>(&R::m_startScanTriggerIn),
            Text<I::StopScanTriggerIn>(&R::m_stopScanTriggerIn),
            Text<I::StartScanTriggerOut>(&R::m_startScanTriggerOut),
            Text<I::StopScanTriggerOut>(&R::m_stopScanTriggerOut),
            Date<I::StartScanTime>(&R::m_startScanTime),
            Date<I::StopScanTime>(&R::m_stopScanTime),
            Flag<I::ScanToDisk>(&R::m_scanToDisk),
            TextGetter<I::GetSampleData>(&R::m_sampleData),
            Getter<I::GetSampleSpacing>(&R::m_sampleSpacing),
            platform::bind<I::GetLineSpacing>([](R& r) {
                // Taken around both the mode test and the read, so that the spacing belongs to the
                // mode that was tested. IsScanMode locks the same tree again, which means the lock
                // has to allow nesting on one thread.
                CTreeLock lock(r.GetTreeLockTarget());
                return r.IsScanMode("ZScan") ? r.m_sampleSpacing : r.m_lineSpacing;
            }),
            Getter<I::GetSample0Time>(&R::m_sample0Time),
            platform::bind<I::IsOriginalScanData>(
                [](R& r) { return AsVariantBool(r.Read(&R::m_isOriginalScanData) != 0); }),
            TextGetter<I::GetProcessingSummary>(&R::m_processingSummary),
            Getter<I::GetImagesWidth>(&R::m_imagesWidth),
            Getter<I::GetImagesHeight>(&R::m_imagesHeight),
            Getter<I::GetImagesNumberPlanes>(&R::m_imagesNumberPlanes),
            Getter<I::GetImagesNumberStacks>(&R::m_imagesNumberStacks),
            Getter<I::GetImagesNumberChannels>(&R::m_imagesNumberChannels),
            Getter<I::GetPlaneWidth>(&R::m_planeWidth),
            Getter<I::GetPlaneHeight>(&R::m_planeHeight),
            Getter<I::GetVolumeDepth>(&R::m_volumeDepth),
            platform::bind<I::GetNumberOfChannels>([](R& r) { return r.GetNumberOfChannels(); }),
            CollectionGetter<I::Tracks>(&CParameterTreeRoot::GetTracks),
            CollectionGetter<I::Lasers>(&CParameterTreeRoot::GetLasers),
            CollectionGetter<I::Timers>(&CParameterTreeRoot::GetTimers),
            CollectionGetter<I::Markers>(&CParameterTreeRoot::GetMarkers),
            platform::bind<I::Copy>([](R& r, const platform::ComPtr<platform::IDispatch>& source) {
                return AsVariantBool(r.CopyRecording(source.get()));
            }),
            platform::bind<I::TimeIntervalActivated>(
                [](R& r, std::int32_t timer) { r.TimeIntervalActivated(timer); }),
            Flag<I::FitFramesizeToROIs>(&R::m_fitFramesizeToRois),
            Flag<I::NoodleMode>(&R::m_noodleMode),
        });
    return map;
}

// The sample time starts as the local time of creation. The copy methods of this class do not
// carry it over, so a copy keeps its own.
COleRecording::COleRecording() : m_sample0Time{platform::oleDateNowLocal()} {}

COleRecording::~COleRecording() = default;

bool COleRecording::StoreText(CSafeString R::*field, std::string_view text) {
    // Held across the assignment and the send, so the record is built from the text just stored. A
    // refused assignment sends nothing. A failed send does not undo the text: the result is still
    // true, which lets a recording without a controller be edited.
    CTreeLock lock(GetTreeLockTarget());
    if (!(this->*field).Assign(text))
        return false;
    (void)SendToHardware();
    return true;
}

// The flag is stored before the region lines are sent, so it is already on during that send.
// Switching it off sends no region lines.
void COleRecording::PutUseRois(bool use) {
    Store(&R::m_useRois, use ? 1 : 0, false);
    if (use)
        (void)SendRoiLines();
}

// ---- binding ----

bool COleRecording::BindToHardware(const CMavikDriver& hardwareDocument) {
    // The old binding goes first, so a failure further down leaves the recording unbound and not
    // tied to the previous instrument.
    UnbindFromHardware();
    const auto hardware =
        hardwareDocument.Step<MavikHardwareFace, mavik::IMavik::pHardwareObjects>();
    CMavikScanControllerDriver controller =
        hardware.Step<MavikScanControllerFace, mavik::IHardware::pScanController>();
    if (!controller)
        return false;
    // Has to come before ResendAllToHardware, which reaches the controller through this binding.
    BindToScanController(std::move(controller));

    // Reset before asking, since an instrument without a system info object skips the block below
    // and would otherwise keep the answers of the one before it.
    m_invertedStand = false;
    m_correlationOnSidePort = false;
    if (const auto info = hardware.Step<MavikSystemInfoFace, mavik::IHardware::pSystemInfo>()) {
        // A call that fails counts as 0, so an unanswered question leaves its flag off.
        auto flag = [](auto value) { return value.valueOr(0) != 0; };
        m_invertedStand = flag(info.Call<mavik::ISystemInfo::bIsTall>());
        m_correlationOnSidePort = flag(info.Call<mavik::ISystemInfo::bIsFCS>()) &&
                                  flag(info.Call<mavik::ISystemInfo::bIsKYR>()) &&
                                  flag(info.Call<mavik::ISystemInfo::bIsSidePort>());
    }
    // A recording that could not hand over its whole tree does not stay bound: the binding made
    // above is undone before FALSE is returned.
    if (!ResendAllToHardware()) {
        UnbindFromHardware();
        return false;
    }
    // Fetched last and not checked, because a missing laser line object is no reason to fail the
    // bind. GetExcitation then answers Unknown.
    m_laserLines = hardware.Step<MavikLaserLinesFace, mavik::IHardware::pLaserLines>();
    return true;
}

// Harmless on a recording that is not bound to laser lines. Clearing m_laserLines makes
// GetExcitation answer Unknown from here on.
void COleRecording::UnbindFromHardware() {
    m_laserLines = {};
    Unbind();
}

// One line that is on decides the answer at once. Otherwise a line that gave no answer outweighs
// those that are off: off, no answer, off gives Unknown, while off, no answer, on gives On.
// LasersOff needs an answer of off from each line in the list.
COleRecording::Excitation COleRecording::GetExcitation() {
    if (!m_laserLines)
        return Excitation::Unknown;
    const std::vector<std::int32_t> lines = GetExcitationWavelengths();
    if (lines.empty())
        return Excitation::NoLine;
    Excitation found = Excitation::LasersOff;
    for (const std::int32_t nm : lines) {
        const auto answer = m_laserLines.Call<mavik::ILaserLines::bIsLaserOn>(nm);
        if (!answer)
            found = Excitation::Unknown;
        else if (*answer != 0)
            return Excitation::On;
    }
    return found;
}

// No controller and a failed call both count as not scanning. SendToHardware then chooses the full
// record and not the merged one.
bool COleRecording::IsHardwareScanning() {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    return driver && driver.Call<IScanController::IsScanning>().valueOr(0) != 0;
}

// ---- sending and reading back ----

void COleRecording::FillFullRecord(Record& record) {
    // Line selection needs a square overview image, not the user's frame: a display size of 256 is
    // sent as 256 samples, 256 lines, 1 plane and 1 stack. The stored sizes are left alone here.
    if (IsScanMode("LineSelect")) {
        const std::int32_t size = m_lineScanXyDisplaySize.load(std::memory_order_relaxed);
        record.SamplesPerLine = size;
        record.LinesPerPlane = size;
        record.PlanesPerVolume = 1;
        record.StacksPerRecord = 1;
    } else {
        record.SamplesPerLine = m_samplesPerLine;
        record.LinesPerPlane = m_linesPerPlane;
        record.PlanesPerVolume = m_planesPerVolume;
        record.StacksPerRecord = m_stacksPerRecord;
    }
    record.SampleSpacing = m_sampleSpacing;
    record.LineSpacing = m_lineSpacing;
    record.PlaneSpacing = m_planeSpacing;
    // Origin, zoom and scan direction are set here although FillMergeRecord sets them too. That
    // method skips them under the keep flags, and the record starts zeroed, so without these lines
    // a full write could send a zoom of 0.
    record.Sample0X = m_sample0X;
    record.Sample0Y = m_sample0Y;
    record.Sample0Z = m_sample0Z;
    record.ZoomX = m_zoomX;
    record.ZoomY = m_zoomY;
    record.Reserved = 0;
    record.ScanMode = GetScanModeNumber();
    record.SpecialScanMode = GetSpecialScanModeNumber();
    record.TimeSeries = m_timeSeries != 0 ? 1 : 0;
    record.ScanDirection = m_scanDirection.load(std::memory_order_relaxed);
    record.UseROIs = m_useRois != 0 ? 1 : 0;
    record.ScanToDisk = m_scanToDisk != 0 ? 1 : 0;
    FillMergeRecord(record);
}

// Writes the part of the record that may change during a scan. Frame sizes, spacings, scan mode
// and the region and series flags are not touched, so in a merge they stay as the controller
// reported them. Each keep flag likewise leaves the controller's origin, zoom or direction in
// place.
void COleRecording::FillMergeRecord(Record& record) {
    record.Rotation = m_rotation;
    if (!m_keepOrigin) {
        record.Sample0X = m_sample0X;
        record.Sample0Y = m_sample0Y;
        record.Sample0Z = m_sample0Z;
    }
    if (!m_keepField) {
        record.ZoomX = m_zoomX;
        record.ZoomY = m_zoomY;
    }
    record.ZoomZ = m_zoomZ;
    record.StartScanTriggerIn = TriggerNumber(m_startScanTriggerIn);
    record.StopScanTriggerIn = TriggerNumber(m_stopScanTriggerIn);
    record.StartScanTriggerOut = TriggerNumber(m_startScanTriggerOut);
    record.StopScanTriggerOut = TriggerNumber(m_stopScanTriggerOut);
    record.StartScanEvent = m_startScanEvent.load(std::memory_order_relaxed);
    record.StopScanEvent = m_stopScanEvent.load(std::memory_order_relaxed);
    record.StartScanTime = m_startScanTime.value;
    record.StopScanTime = m_stopScanTime.value;
    if (!m_keepDirection)
        record.ScanDirection = m_scanDirection.load(std::memory_order_relaxed);
    record.AvailableObjective = ToRecordText(m_availableObjective);
}

// With merge, the controller's current record is read, changed in part and written back; without
// it, a zeroed record is filled from the tree. The result tells whether the controller accepted
// the record. A read-back that fails afterwards does not turn it into FALSE.
bool COleRecording::WriteScanRecord(bool merge) {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    if (!driver)
        return false;
    CTreeLock lock(GetTreeLockTarget());
    // Saved before the write because ReadBackAfterWrite can overwrite these four members through
    // TakeRecord. The order of the entries must match the restore at the end.
    const std::int32_t saved[] = {m_samplesPerLine, m_linesPerPlane, m_planesPerVolume,
                                  m_stacksPerRecord};

    Record record{};
    if (merge) {
        // A merge needs the controller's own values as its base. If they cannot be read or
        // unpacked, nothing is sent, since the gaps would go out as zeros.
        auto answer = driver.Call<IScanController::RecordingGet>();
        if (!answer || !UnpackScanRecord(*answer, record))
            return false;
        SanitiseSpacings(record);
        FillMergeRecord(record);
    } else {
        FillFullRecord(record);
    }
    platform::Variant packed;
    if (!PackScanRecord(record, packed))
        return false;
    // The status is kept and tested only after the packed record has been cleared, so a refused
    // record is released like an accepted one.
    const platform::Status sent = driver.Call<IScanController::RecordingSet>(packed);
    (void)ScanRecordVariantClear(&packed);
    if (!sent.ok())
        return false;
    (void)ReadBackAfterWrite(merge);
    if (IsScanMode("LineSelect")) {
        // The read-back brought the line-selection frame; the stored frame stays the user's.
        m_samplesPerLine = saved[0];
        m_linesPerPlane = saved[1];
        m_planesPerVolume = saved[2];
        m_stacksPerRecord = saved[3];
    }
    return true;
}

// During a scan only the merge part is replaced, so that the frame of the running scan is sent
// back unchanged.
bool COleRecording::SendToHardware() {
    return WriteScanRecord(IsHardwareScanning());
}

void COleRecording::TakeRecord(const Record& record, bool scanning) {
    // During a scan the controller's frame, region and series values belong to that scan, and the
    // stored ones may already describe the next. They are therefore taken only when idle.
    if (!scanning) {
        m_samplesPerLine = record.SamplesPerLine;
        m_linesPerPlane = record.LinesPerPlane;
        m_planesPerVolume = record.PlanesPerVolume;
        m_stacksPerRecord = record.StacksPerRecord;
        m_useRois = record.UseROIs != 0 ? 1 : 0;
        m_timeSeries = record.TimeSeries != 0 ? 1 : 0;
    }
    m_sampleSpacing = SanitisedSpacing(record.SampleSpacing);
    m_lineSpacing = SanitisedSpacing(record.LineSpacing);
    m_planeSpacing = SanitisedSpacing(record.PlaneSpacing);
    m_rotation = record.Rotation;
    // The keep flags count only during a scan. When idle, the controller's origin and zoom are
    // taken even if a flag is set.
    if (!scanning || !m_keepOrigin) {
        m_sample0X = record.Sample0X;
        m_sample0Y = record.Sample0Y;
        m_sample0Z = record.Sample0Z;
    }
    if (!scanning || !m_keepField) {
        m_zoomX = record.ZoomX;
        m_zoomY = record.ZoomY;
    }
    m_zoomZ = record.ZoomZ;
    // Must follow the frame and spacing assignments above, whose results it multiplies. During a
    // scan that means the stored frame sizes with the controller's spacing.
    m_planeWidth = Extent(m_samplesPerLine, m_sampleSpacing);
    m_planeHeight = Extent(m_linesPerPlane, m_lineSpacing);
    // Depth counts the gaps between planes, so it uses one less than the number of planes: 11
    // planes at 0.5 give 5.0, and a single plane gives 0.0. Width and height use the full count.
    m_volumeDepth = Extent(double(m_planesPerVolume) - 1.0, m_planeSpacing);
}

// Passes false so that the controller is asked whether it is scanning, and its frame is taken when
// it is not.
bool COleRecording::ReadFromHardware() {
    return ReadBackAfterWrite(false);
}

bool COleRecording::ReadBackAfterWrite(bool merged) {
    ScanObjectAddress address;
    const CMavikScanControllerDriver driver = GetScanController(address);
    if (!driver)
        return false;
    auto answer = driver.Call<IScanController::RecordingGet>();
    Record record{};
    if (!answer || !UnpackScanRecord(*answer, record))
        return false;
    // After a merged write the hardware still holds the scan's frame and kept values, even
    // when that scan has ended since: taking them would replace what was just stored here.
    const bool scanning = merged || IsHardwareScanning();
    // Taken after the driver calls, so a plain read does not hold the tree while it waits for
    // them. WriteScanRecord calls this method with the lock already held.
    CTreeLock lock(GetTreeLockTarget());
    TakeRecord(record, scanning);
    return StoreRecordText(m_availableObjective, record.AvailableObjective);
}

template <class F>
bool COleRecording::ForEachCollection(F&& f) {
    // All four collections are checked before the first call of f, so f never runs on a few of
    // them and then finds one missing. The second pass stops at the first FALSE. Callers also use
    // it with a function that just returns true, purely as that check.
    COleCollectionCommandTarget* collections[] = {GetTracks(), GetLasers(), GetTimers(),
                                                  GetMarkers()};
    for (COleCollectionCommandTarget* collection : collections)
        if (!collection)
            return false;
    for (COleCollectionCommandTarget* collection : collections)
        if (!f(*collection))
            return false;
    return true;
}

namespace {
// The element loops raise the scan controller's failures; here they end the send with FALSE.
template <class F>
bool WithoutThrowing(F&& f) {
    // Catches the dispatch exception alone; any other exception goes on to the caller.
    try {
        return f();
    } catch (const platform::DispatchException&) {
        return false;
    }
}
} // namespace

bool COleRecording::SendAllToHardware() {
    if (!IsBound())
        return false;
    return WithoutThrowing([this] {
        // The check comes first so that no record leaves when a collection is missing. The
        // recording's own record goes before its tracks, lasers, timers and markers, and a failure
        // ends the chain there.
        return ForEachCollection([](auto&) { return true; }) && SendToHardware() &&
               ForEachCollection(
                   [](COleCollectionCommandTarget& c) { return c.SendAllToHardware(); });
    });
}

bool COleRecording::SendAllToHardwareFull() {
    if (!IsBound())
        return false;
    return WithoutThrowing([this] {
        // Same sequence as SendAllToHardware, but with the full record even during a scan, where
        // SendToHardware would merge.
        return ForEachCollection([](auto&) { return true; }) && WriteScanRecord(false) &&
               ForEachCollection(
                   [](COleCollectionCommandTarget& c) { return c.SendAllToHardware(); });
    });
}

bool COleRecording::ResendAllToHardware() {
    // Done before the lists in the controller are deleted: a recording with an incomplete tree
    // must not empty them when it cannot fill them again.
    if (!ForEachCollection([](auto&) { return true; }))
        return false;
    ScanObjectAddress address;
    // Lasers have no delete call here because they have no twin in the controller.
    if (const CMavikScanControllerDriver driver = GetScanController(address)) {
        // Markers too: each element is added again below, so a list left in place would keep
        // a twin of every marker from the last connect.
        (void)driver.Call<IScanController::TimersDeleteAll>();
        (void)driver.Call<IScanController::TracksDeleteAll>();
        (void)driver.Call<IScanController::MarkersDeleteAll>();
    }
    // The elements are added first, so that the settings sent next have something to go to. The
    // recording's record goes out twice, before the elements' settings inside SendAllToHardware
    // and once more after them; the second read-back thus sees the complete tree.
    return WithoutThrowing([this] {
        return ForEachCollection(
                   [](COleCollectionCommandTarget& c) { return c.AddAllToHardware(); }) &&
               SendAllToHardware() && SendToHardware();
    });
}

bool COleRecording::ReadAllFromHardware() {
    bool all = ReadFromHardware();
    (void)ForEachCollection([](auto&) { return true; });
    // The read stands to the left of "&& all", so the remaining collections are still read after
    // one has failed. The failure is kept in the result.
    for (COleCollectionCommandTarget* collection : CollectionsIfAny())
        if (collection)
            all =
                WithoutThrowing([collection] { return collection->ReadAllFromHardware(); }) && all;
    return all;
}

bool COleRecording::ReadTracksFromHardware() {
    if (!IsBound() || !GetTracks())
        return false;
    return WithoutThrowing([this] {
        // Follows the multiplex order from 1 up to the first number that no track has. With orders
        // 1, 2 and 4, tracks 1 and 2 are read and the loop ends at 3. A track whose read returns
        // FALSE does not stop it; a dispatch exception does.
        for (std::int32_t order = 1;; ++order) {
            const platform::ComPtr<COleTrack> track = FindTrackByMultiplexOrder(order);
            if (!track)
                return true;
            (void)track->ReadFromHardware();
        }
    });
}

// Goes from the outside in: the pipes lose their peers, then the collections are disconnected
// while the controller is still bound, then the binding goes. The base class comes last.
void COleRecording::Disconnect() {
    m_eventPipe.SetPeer(nullptr);
    m_databasePipe.SetPeer(nullptr);
    DisconnectCollections();
    UnbindFromHardware();
    COleAndDatabaseCommandTarget::Disconnect();
}

// ---- copies ----

bool COleRecording::CopyRecording(platform::IDispatch* source) {
    // The cast gives null for a null source as well as for an object of another class, and both
    // are refused.
    auto* other = dynamic_cast<COleRecording*>(source);
    if (!other)
        return false;
    // CopyParametersFrom leaves out zoom and origin, so they are copied here. This has to come
    // first, because that method ends by sending the tree. Copying a recording onto itself changes
    // nothing and succeeds.
    if (other != this) {
        const CTreeLockPair locks(other->GetTreeLockTarget(), GetTreeLockTarget());
        CopyZoomAndOrigin(*other);
    }
    return CopyParametersFrom(*other);
}

void COleRecording::CopyZoomAndOrigin(const COleRecording& other) {
    m_zoomX = other.m_zoomX;
    m_zoomY = other.m_zoomY;
    m_zoomZ = other.m_zoomZ;
    m_sample0X = other.m_sample0X;
    m_sample0Y = other.m_sample0Y;
    m_sample0Z = other.m_sample0Z;
}

// Left out by ApplyParametersFrom, which therefore keeps the target's own frame sizes, series flag
// and region flag.
void COleRecording::CopyFrameAndFlags(const COleRecording& other) {
    m_scanDirection.store(other.m_scanDirection.load());
    m_samplesPerLine = other.m_samplesPerLine;
    m_linesPerPlane = other.m_linesPerPlane;
    m_planesPerVolume = other.m_planesPerVolume;
    m_stacksPerRecord = other.m_stacksPerRecord;
    m_isOriginalScanData = other.m_isOriginalScanData;
    m_timeSeries = other.m_timeSeries;
    m_startScanEvent.store(other.m_startScanEvent.load());
    m_stopScanEvent.store(other.m_stopScanEvent.load());
    m_useRois = other.m_useRois;
}

// Not all or nothing: if a trigger text cannot be assigned, the numbers and the texts before it
// have already been replaced when FALSE is returned.
bool COleRecording::CopyCommonFields(const COleRecording& other) {
    m_planeWidth = other.m_planeWidth;
    m_planeHeight = other.m_planeHeight;
    m_volumeDepth = other.m_volumeDepth;
    m_sampleSpacing = other.m_sampleSpacing;
    m_lineSpacing = other.m_lineSpacing;
    m_planeSpacing = other.m_planeSpacing;
    m_nutation = other.m_nutation;
    m_precession = other.m_precession;
    m_rotation = other.m_rotation;
    m_startScanTime = other.m_startScanTime;
    m_stopScanTime = other.m_stopScanTime;
    for (CSafeString R::*text : {&R::m_startScanTriggerIn, &R::m_stopScanTriggerIn,
                                 &R::m_startScanTriggerOut, &R::m_stopScanTriggerOut})
        if (!(this->*text).Assign((other.*text).View()))
            return false;
    return true;
}

bool COleRecording::CopyParametersFrom(COleRecording& other) {
    if (&other == this)
        return true;
    {
        // Covers just the recording's own fields. The block ends before the collections are
        // assigned and before anything is sent.
        const CTreeLockPair locks(other.GetTreeLockTarget(), GetTreeLockTarget());
        CopyFrameAndFlags(other);
        if (!CopyCommonFields(other))
            return false;
        for (CSafeString R::*text :
             {&R::m_processingSummary, &R::m_specialScanMode, &R::m_scanType, &R::m_scanMode})
            if (!(this->*text).Assign((other.*text).View()))
                return false;
    }
    // The target is made to match the source, so a collection the source does not have empties
    // ours. A missing collection on our side is skipped.
    const auto assign = [](COleCollectionCommandTarget* ours, COleCollectionCommandTarget* theirs) {
        if (!ours)
            return;
        if (theirs)
            (void)ours->AssignFrom(*theirs);
        else
            ours->DeleteAll();
    };
    // A dispatch exception skips the collections that follow, but the copy still reports success,
    // since the recording's own fields are in place by then.
    WithoutThrowing([&] {
        assign(GetTracks(), other.GetTracksIfAny());
        assign(GetLasers(), other.GetLasersIfAny());
        assign(GetTimers(), other.GetTimersIfAny());
        assign(GetMarkers(), other.GetMarkersIfAny());
        return true;
    });
    // A running scan is not disturbed: the copied values stay in memory and are not sent from
    // here.
    if (!IsHardwareScanning())
        (void)SendAllToHardware();
    return true;
}

void COleRecording::CopyRegionListsFrom(COleRecording& other) {
    const auto copy = [](std::shared_ptr<IScanRegionList>& ours,
                         const std::shared_ptr<IScanRegionList>& theirs) {
        // Three cases: no source list empties ours but keeps the object; no list of our own gets a
        // clone, so the two recordings do not share one; otherwise the contents are loaded into
        // our existing object, and whoever holds a pointer to it sees the new regions.
        if (!theirs) {
            if (ours)
                ours->DeleteAll();
        } else if (!ours) {
            ours = theirs->Clone();
        } else {
            (void)ours->LoadFromMemory(theirs->SaveToMemory(), 1.0, 1.0);
        }
    };
    copy(m_roiList, other.m_roiList);
    copy(m_bleachRoiList, other.m_bleachRoiList);
}

void COleRecording::DuplicateFrom(COleRecording& other) {
    if (&other == this)
        return;
    // Held to the end, unlike in CopyParametersFrom, because no scan record is sent from here.
    // Both trees stay still while fields, collections and region lists are copied.
    const CTreeLockPair locks(other.GetTreeLockTarget(), GetTreeLockTarget());
    for (CSafeString R::*text : {&R::m_processingSummary, &R::m_specialScanMode, &R::m_scanType,
                                 &R::m_scanMode, &R::m_availableObjective})
        (void)(this->*text).AssignShared(other.*text);
    (void)CopyCommonFields(other);
    CopyZoomAndOrigin(other);
    CopyFrameAndFlags(other);
    m_fitFramesizeToRois = other.m_fitFramesizeToRois;
    // Uses CopyFrom where CopyParametersFrom uses AssignFrom. The field sets differ: COleLaser's
    // power is in kCopied but not in kAssigned.
    const auto duplicate = [](COleCollectionCommandTarget* ours,
                              COleCollectionCommandTarget* theirs) {
        if (!ours)
            return;
        if (theirs)
            (void)ours->CopyFrom(*theirs);
        else
            ours->DeleteAll();
    };
    duplicate(GetTracks(), other.GetTracksIfAny());
    duplicate(GetLasers(), other.GetLasersIfAny());
    duplicate(GetTimers(), other.GetTimersIfAny());
    duplicate(GetMarkers(), other.GetMarkersIfAny());
    CopyRegionListsFrom(other);
}

bool COleRecording::ApplyParametersFrom(COleRecording& other) {
    if (&other == this)
        return true;
    const CTreeLockPair locks(other.GetTreeLockTarget(), GetTreeLockTarget());
    // Takes zoom, origin, spacings, rotation, triggers and the objective, but neither the frame
    // sizes nor the scan mode. Nothing is sent, and a text that cannot be assigned returns FALSE
    // with the numbers already changed.
    CopyZoomAndOrigin(other);
    if (!CopyCommonFields(other) || !m_availableObjective.Assign(other.m_availableObjective.View()))
        return false;
    // Settings are adopted only where both sides have the collection. Unlike the other two copies,
    // a collection missing in the source leaves ours as it is.
    const auto adopt = [](COleCollectionCommandTarget* ours, COleCollectionCommandTarget* theirs) {
        if (ours && theirs)
            (void)ours->AdoptSettingsFrom(*theirs);
    };
    adopt(GetTracksIfAny(), other.GetTracksIfAny());
    adopt(GetLasersIfAny(), other.GetLasersIfAny());
    adopt(GetTimersIfAny(), other.GetTimersIfAny());
    adopt(GetMarkersIfAny(), other.GetMarkersIfAny());
    CopyRegionListsFrom(other);
    return true;
}

// ---- queries ----

bool COleRecording::IsScanMode(const char* word) {
    // Upper and lower case are equal, so "zscan" matches "ZScan". A null mode is compared as an
    // empty string, because strcasecmp must not be given null.
    CTreeLock lock(GetTreeLockTarget());
    const char* mode = m_scanMode;
    return ::strcasecmp(mode ? mode : "", word) == 0;
}

namespace {

// How a scan mode takes each of the four dimensions.
enum class DimensionRule : std::uint8_t {
    Stored,         // the stored value
    One,            // 1
    DisplaySize,    // LineScanXyDisplaySize
    EnabledRegions, // the enabled regions with UseROIs, at least 1
    StoredInSeries, // the stored value for a time series, else 1
};

// Samples, lines, planes and stacks per scan mode.
enum Axis : std::uint8_t { kSamples, kLines, kPlanes, kStacks };
// The axes are indexed by Axis, so a row must list samples, lines, planes and stacks in that
// order.
struct ModeExtents {
    const char* mode;
    std::array<DimensionRule, 4> axes;
};

using E = DimensionRule;
// For example, 512 samples, 512 lines, 20 planes and 5 stacks in "ZScan" without a time series
// count as 512, 1, 20 and 1. A new mode without a row here behaves like a stack.
constexpr ModeExtents kModeExtents[] = {
    {"MeanOfRoi", {E::One, E::One, E::EnabledRegions, E::StoredInSeries}},
    {"LineSelect", {E::DisplaySize, E::DisplaySize, E::One, E::One}},
    {"Point", {E::One, E::One, E::One, E::StoredInSeries}},
    {"Line", {E::Stored, E::One, E::One, E::StoredInSeries}},
    {"Plane", {E::Stored, E::Stored, E::One, E::StoredInSeries}},
    {"ReadBack", {E::Stored, E::One, E::One, E::One}},
    {"ZScan", {E::Stored, E::One, E::Stored, E::StoredInSeries}},
};
// "Stack" and every other word.
constexpr ModeExtents kOtherModes{"", {E::Stored, E::Stored, E::Stored, E::StoredInSeries}};

} // namespace

std::int32_t COleRecording::EffectiveExtent(std::uint8_t axis, std::int32_t stored) {
    CTreeLock lock(GetTreeLockTarget());
    // The fallback stays in place when no row matches the mode.
    const ModeExtents* extents = &kOtherModes;
    for (const ModeExtents& row : kModeExtents)
        if (IsScanMode(row.mode))
            extents = &row;
    switch (extents->axes.at(axis)) {
    case DimensionRule::Stored:
        return stored;
    case DimensionRule::One:
        return 1;
    case DimensionRule::DisplaySize:
        return m_lineScanXyDisplaySize.load(std::memory_order_relaxed);
    case DimensionRule::EnabledRegions: {
        // Regions count only when they are switched on and a list exists; the result is never
        // below 1. Three enabled regions give 3 planes in "MeanOfRoi", an empty or missing list
        // gives 1.
        const std::int32_t enabled = m_useRois != 0 && m_roiList ? m_roiList->EnabledCount() : 0;
        return enabled > 0 ? enabled : 1;
    }
    case DimensionRule::StoredInSeries:
        // Outside a time series the stored number is hidden, not lost: a stored 10 counts as 1
        // until the series flag is set.
        return m_timeSeries != 0 ? stored : 1;
    }
    return stored;
}

std::int32_t COleRecording::GetEffectiveSamplesPerLine() {
    // EffectiveExtent locks too, but its argument is read before that call. This outer lock keeps
    // the stored size and the scan mode from the same moment; the three methods below do the same.
    CTreeLock lock(GetTreeLockTarget());
    return EffectiveExtent(kSamples, m_samplesPerLine);
}

std::int32_t COleRecording::GetEffectiveLinesPerPlane() {
    CTreeLock lock(GetTreeLockTarget());
    return EffectiveExtent(kLines, m_linesPerPlane);
}

std::int32_t COleRecording::GetEffectivePlanesPerVolume() {
    CTreeLock lock(GetTreeLockTarget());
    return EffectiveExtent(kPlanes, m_planesPerVolume);
}

std::int32_t COleRecording::GetEffectiveStacksPerRecord() {
    CTreeLock lock(GetTreeLockTarget());
    return EffectiveExtent(kStacks, m_stacksPerRecord);
}

platform::ComPtr<COleTrack> COleRecording::FindTrackByMultiplexOrder(std::int32_t order) {
    COleTracks* tracks = GetTracks();
    if (!tracks)
        return nullptr;
    // Orders below 1 count as 1 both here and for the tracks compared below, so a track whose
    // order is 0 is found as the first. If several tracks share an order, the one that comes first
    // in the collection wins.
    order = std::max(order, 1);
    CTreeLock lock(GetTreeLockTarget());
    for (std::int32_t i = 0, n = tracks->GetCount(); i < n; ++i) {
        auto track = platform::comCast<COleTrack>(tracks->GetItemAt(i));
        if (track && std::max(track->m_multiplexOrder, 1) == order)
            return track;
    }
    return nullptr;
}

std::int32_t COleRecording::GetNumberOfChannels() {
    COleTracks* tracks = GetTracks();
    if (!tracks)
        return 0;
    CTreeLock lock(GetTreeLockTarget());
    std::int32_t channels = 0;
    // Expects the orders 1 to n without a gap. Two tracks with orders 1 and 3 give 0 channels,
    // because order 2 finds no track, whatever was counted before. With complete orders, an
    // acquired track with 2 of its 3 data channels acquired adds 2, and a track that is off adds
    // none.
    for (std::int32_t order = 1, n = tracks->GetCount(); order <= n; ++order) {
        const platform::ComPtr<COleTrack> track = FindTrackByMultiplexOrder(order);
        if (!track)
            return 0;
        if (track->m_acquire == 0)
            continue;
        COleDataChannels* data = track->GetDataChannelsCollection();
        for (std::int32_t i = 0, m = data ? data->GetCount() : 0; i < m; ++i) {
            auto channel = platform::comCast<COleDataChannel>(data->GetItemAt(i));
            if (channel && channel->m_acquire != 0)
                ++channels;
        }
    }
    return channels;
}

// ---- for the session root ----

void COleRecording::SetScanField(std::int32_t samples, std::int32_t lines, double rotation,
                                 double originX, double originY, double zoomX, double zoomY) {
    {
        // The fields change together under the lock, which is released before the send.
        CTreeLock lock(GetTreeLockTarget());
        if (samples > 0)
            m_samplesPerLine = samples;
        if (lines > 0)
            m_linesPerPlane = lines;
        m_rotation = rotation;
        m_sample0X = originX;
        m_sample0Y = originY;
        m_zoomX = zoomX;
        m_zoomY = zoomY;
    }
    (void)SendToHardware();
}

void COleRecording::SetNoodleModeQuiet(bool noodle) {
    {
        // Writes the field directly instead of going through Store, whose last argument in the
        // property setters is the notify choice.
        CTreeLock lock(GetTreeLockTarget());
        m_noodleMode = noodle ? 1 : 0;
    }
    (void)SendToHardware();
}

std::shared_ptr<IScanRegionList> COleRecording::GetRoiListIfAny() {
    CTreeLock lock(GetTreeLockTarget());
    // The caller gets its own share of the list, so the object outlives a later SetRoiLists. It
    // can be null, and CopyRegionListsFrom may change its contents in place.
    return m_roiList;
}

std::shared_ptr<IScanRegionList> COleRecording::GetBleachRoiListIfAny() {
    CTreeLock lock(GetTreeLockTarget());
    return m_bleachRoiList;
}

void COleRecording::SetRoiLists(std::shared_ptr<IScanRegionList> regions,
                                std::shared_ptr<IScanRegionList> bleachRegions) {
    // Both lists are replaced under one lock. The recording shares the objects it is given and
    // makes no clone; a null pointer leaves it without that list.
    CTreeLock lock(GetTreeLockTarget());
    m_roiList = std::move(regions);
    m_bleachRoiList = std::move(bleachRegions);
}

} // namespace ostra
