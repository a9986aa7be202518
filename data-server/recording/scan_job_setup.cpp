// Setting a document up for a scan: its image memory handed to the hardware, the hardware
// started, the monitor thread started and the document stamped. Once the hardware runs, every
// failure halts it again, so that a failed start never leaves the instrument scanning.
#include <data-server/recording/scan_job.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_monitor_containers.h>
#include <data-server/recording/scan_monitor_job.h>
#include <data-server/recording/scan_session.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace ostra {

namespace {

namespace ScanType {
// Scan types stored in the primary container when a Line or ZScan recording follows a free curve;
// SetupDocument picks one from the scan mode and the time series flag.
constexpr std::int32_t kNoodleLine = 7;
constexpr std::int32_t kNoodleZScan = 8;
constexpr std::int32_t kNoodleZScanSeries = 9;
} // namespace ScanType

constexpr std::int32_t kSecondary = 1;
constexpr std::int32_t kReadBack = 4;
constexpr int kReceivingSlot = 3;
constexpr std::int32_t kProgressDisplayKind = 2;
constexpr std::int32_t kMaxUserNameLength = 256;

// Bytes per pixel as the hardware takes them: 32-bit floats travel as 4 bytes.
std::int32_t GrabBytes(COleRecording& recording, std::int32_t channel) {
    const std::int32_t type = recording.GetGrabSampleType(channel);
    return SampleTypeToBytes(type == SampleType::kFloat ? SampleType::k32Bit : type);
}

// The braces make the first factor 64 bits wide, and with it every later product. A scan of 2048 x
// 2048 samples, 100 planes, 20 stacks and 1 byte gives 8,388,608,000, which would wrap in 32 bits.
std::uint64_t ChannelBytes(const ImageDimensions& d, std::int32_t bytesPerPixel) {
    return std::uint64_t{d.samples} * d.lines * d.planes * d.stacks *
           static_cast<std::uint64_t>(bytesPerPixel);
}

// The mapping of one channel as the hardware writes it: from offset 0, over a channel of the
// size passed. False (nothing reported) when the container lays it out otherwise.
bool ChannelMapping(const CImageContainer& container, std::int32_t channel,
                    std::uint64_t bytesPassed, std::string& name, bool& paged) {
    // Starts at a non-zero value, so that a mapping call that succeeds without writing an offset
    // is refused as well.
    std::uint64_t offset = 1;
    if (!container.GetMappingOfLine(name, channel, 0, 0, &offset, &paged) || offset != 0)
        return false;
    const ImageDimensions d = container.GetDimensions();
    // The container's channel may be larger than what the hardware writes, never smaller. For 512
    // x 512 pixels at 4 bytes the hardware writes 1,048,576 bytes; a container with 2 bytes per
    // sample offers 524,288 and is refused.
    return ChannelBytes(d, d.GetBytesPerSample(channel)) >= bytesPassed;
}

// The document's hold on its window manager for the notices of a scan: released with the final
// notice, or with the notices when they are never delivered.
class NoticeTarget {
public:
    explicit NoticeTarget(CRecordingDocument& document) : m_document(&document) {
        m_document->AddRef();
    }
    ~NoticeTarget() { Drop(); }
    // A copy would release the document a second time without having added a reference.
    NoticeTarget(const NoticeTarget&) = delete;
    NoticeTarget& operator=(const NoticeTarget&) = delete;

    // Does nothing once the final notice has been delivered, because Drop has cleared the pointer
    // by then.
    void Deliver(bool final) {
        if (!m_document)
            return;
        IRecordingWindowManager& windows = m_document->GetWindowManager();
        if (final) {
            // The window manager belongs to the document, so it is told of the end before the
            // reference is dropped. A null operation marks the final notice.
            windows.OnScanProgress(nullptr);
            Drop();
            return;
        }
        // The scan the document still lists (its list keeps it alive during the call).
        const CSharedObjectThread* running = m_document->GetRunningOperation();
        // The document may list no operation by now, or one of another kind; the progress notice
        // is then passed over.
        if (running && running->m_operationKind.load() == CScanJob::kScanOperationKind)
            windows.OnScanProgress(running);
    }

private:
    // Clearing the pointer lets the destructor run after a final notice without a second Release.
    void Drop() {
        if (m_document)
            m_document->Release();
        m_document = nullptr;
    }
    CRecordingDocument* m_document;
};

// An unknown excitation is treated like lasers that are on: the image is marked dark just for the
// two states that say so.
DarkScan DarkScanOf(COleRecording::Excitation excitation) {
    switch (excitation) {
    case COleRecording::Excitation::NoLine:
        return DarkScan::NoLineTicked;
    case COleRecording::Excitation::LasersOff:
        return DarkScan::LasersOff;
    case COleRecording::Excitation::Unknown:
    case COleRecording::Excitation::On:
        break;
    }
    return DarkScan::No;
}

} // namespace

bool CScanJob::StartMonitor(CScanMonitorJob& monitor) {
    return monitor.Start();
}

// Channel bytes and group channels are views of this job's lists, not copies, so the lists must be
// filled before the call and outlive the use of the shape. A cycle count of zero or less counts as
// one.
CScanJob::ByteCountShape CScanJob::Shape() const {
    ByteCountShape shape;
    shape.samples = m_acquired.samples;
    shape.lines = m_acquired.lines;
    shape.planes = m_acquired.planes;
    shape.timePoints = m_acquired.stacks;
    shape.cycles = static_cast<std::uint64_t>(std::max(m_cycles, 1));
    shape.cyclePerVolume = m_cyclePerVolume;
    shape.channelBytes = m_channelBytes;
    shape.groupChannels = m_groups.channelCounts;
    shape.interleaveMode = m_groups.interleaveMode;
    return shape;
}

// Order matters here: check the parameters, choose the container that receives the data, bind its
// memory, start the hardware, then start the monitor. Title, modified flag and redraw come last,
// so a failed start leaves them alone.
bool CScanJob::SetupDocument(CRecordingDocument& document, COleRecording& recording,
                             bool continuous, bool autoBC, std::int32_t multiplexOrder) {
    CImageContainer* primary = document.GetImageContainer();
    COleRecording* copy = primary ? document.GetAcquisitionParameters() : nullptr;
    const bool lineSelect = recording.IsScanMode("LineSelect");
    const bool readBack = recording.IsScanMode("ReadBack");
    CImageContainer* secondary = document.GetFurtherImageContainer(kSecondary, false);
    // A missing primary shows up as a null copy. LineSelect and ReadBack cannot run without their
    // own container, and a zero size or channel count would leave nothing to bind, so these cases
    // end here before the recording or the document is changed.
    if (!copy || (lineSelect && !secondary) ||
        (readBack && !document.GetFurtherImageContainer(kReadBack, false)) ||
        recording.GetFittedSamplesPerLine() == 0 || recording.GetFittedLinesPerPlane() == 0 ||
        recording.GetFittedPlanesPerVolume() == 0 || recording.GetEffectiveStacksPerRecord() == 0 ||
        recording.GetNumberOfChannels() == 0)
        return ReportInternalError(StringId::kInvalidScanOperationParameter);

    // A line scan follows a curve when the line-scan xy view shows a curved line.
    if (bool curved = false;
        (recording.IsScanMode("Line") || readBack || recording.IsScanMode("ZScan")) &&
        document.GetWindowManager().GetLineScanCurve(curved))
        recording.SetNoodleModeQuiet(curved);
    // Along a free curve the views lay the scan out by its curve; else no read-back curve.
    const bool noodle = recording.Read(&COleRecording::m_noodleMode) != 0;
    const bool series = recording.Read(&COleRecording::m_timeSeries) != 0;
    if (recording.IsScanMode("Line") || recording.IsScanMode("ZScan")) {
        if (noodle) {
            // The time series flag matters for a ZScan alone; a Line scan gets the same type with
            // or without it.
            primary->m_scanType = recording.IsScanMode("Line") ? ScanType::kNoodleLine
                                  : series                     ? ScanType::kNoodleZScanSeries
                                                               : ScanType::kNoodleZScan;
            recording.SetKeepOrigin(true);
            recording.SetKeepField(true);
        } else {
            // A straight Line or ZScan gives up the read-back container. The pointer to the
            // secondary container taken above belongs to another slot and stays in use.
            document.ReleaseFurtherImageContainer(kReadBack);
        }
    }

    // A new scan field makes a crop rectangle of the old image meaningless.
    document.GetWindowManager().LeaveCropMode();

    // The primary receives the data unless a mode below redirects it. The slot number is kept in
    // step with the pointer: 0 for the primary, otherwise the number of the further container.
    CImageContainer* receiving = primary;
    CImageContainer* second = nullptr;
    bool meansInSecondary = false;
    m_receivingSlot = 0;
    if (lineSelect) {
        receiving = secondary;
        m_receivingSlot = kSecondary;
    } else if (readBack) {
        receiving = document.GetFurtherImageContainer(kReadBack, false);
        // With a live image wanted, the means go to the secondary container while the image goes
        // to the primary. Without one, or without a secondary container, the means go to the
        // primary and no image buffer is bound.
        m_receivingSlot = kReadBack;
    } else if (recording.IsScanMode("MeanOfRoi") && m_session.GetLiveImage() && secondary) {
        receiving = secondary;
        m_receivingSlot = kSecondary;
        second = primary;
        meansInSecondary = true;
    }
    // The hardware must know its buffers before it starts, since it writes into them from then on.
    if (!BindGrabBuffers(recording, *receiving, second))
        return false;
    if (!recording.StartScanOnHardware(continuous, autoBC, false, m_session.GetWholeImage(),
                                       multiplexOrder))
        return false;

    // Continuous and automatic brightness and contrast scans have no last byte to wait for, so the
    // monitor treats both as endless.
    if (!StartMonitoring(document, recording, *receiving, meansInSecondary, continuous || autoBC)) {
        ReleaseMonitor();
        (void)recording.Halt();
        return false;
    }
    if (!readBack)
        (void)CopyGeometryToContainer(*primary, recording, true, false);
    // The document number is taken from the session at this point, so that a failed start uses
    // none up.
    TitleUnnamed(m_session, document);
    document.SetModifiedFlag(true);
    document.GetWindowManager().RedrawActiveWindow();
    return true;
}

void CScanJob::TitleUnnamed(IScanSession& session, CRecordingDocument& document) {
    // A longer resource text is cut to fit the buffer. The number follows the text directly,
    // without padding: the 0 in the format has no width to act on.
    char title[64];
    std::snprintf(title, sizeof title, "%s%0ld", FindResourceText(StringId::kUnnamedDocument),
                  static_cast<long>(session.TakeDocumentNumber()));
    document.SetTitle(title);
}

// The container and its acquisition parameters must exist; SetupDocument has checked both before
// it gets here.
void CScanJob::StampParameters(CRecordingDocument& document, COleRecording& recording) {
    CImageContainer* primary = document.GetImageContainer();
    COleRecording* copy = document.GetAcquisitionParameters();
    const ImageDimensions d = primary->GetDimensions();
    {
        // The lock covers the writes to the parameter copy and ends with this block, before the
        // image sizes are stored.
        CTreeLock lock(copy->GetTreeLockTarget());
        copy->m_sample0Time = platform::OleDate{m_session.GetSessionTime()};
        (void)copy->m_processingSummary.Assign("");
        // The variable may be unset; the user then becomes an empty text. Longer names are cut to
        // 256 bytes.
        const char* user = std::getenv("USERNAME");
        (void)copy->m_user.AssignN(user ? user : "",
                                   static_cast<std::int32_t>(std::min<std::size_t>(
                                       user ? std::strlen(user) : 0, kMaxUserNameLength)));
    }
    KeepImageSizes(*primary, *copy);
    // The colours and names of the acquiring channels, in order, on the acquired channels.
    CChannelColorTable* colors = primary->GetChannelColorTable();
    // Counts the recording's channels apart from the container's, since derived channels have no
    // counterpart in the recording. If container channel 1 of 0 to 2 is derived, recording
    // channels 0 and 1 go to container channels 0 and 2.
    std::int32_t acquiring = 0;
    for (std::uint32_t c = 0; colors && c < d.channels; ++c) {
        const auto channel = static_cast<std::int32_t>(c);
        if (primary->IsDerivedChannel(channel))
            continue;
        std::string name;
        (void)colors->SetChannelColor(
            channel, static_cast<std::uint32_t>(recording.GetDataChannelColor(acquiring)));
        (void)colors->SetChannelName(
            channel, recording.GetDataChannelName(acquiring, name) ? name.c_str() : "");
        ++acquiring;
    }
}

// Everything the byte count depends on (track groups, cycles, channel bytes) is set before
// MakeMonitor, which takes it over into the job's settings. On false the caller releases the
// monitor and halts the hardware.
bool CScanJob::StartMonitoring(CRecordingDocument& document, COleRecording& recording,
                               CImageContainer& receiving, bool meansInSecondary, bool endless) {
    StampParameters(document, recording);
    receiving.m_dataType = CImageContainer::kDataAcquired;
    receiving.m_darkScan = DarkScanOf(recording.GetExcitation());

    m_endless = endless;
    m_groups = {};
    if (!recording.GetTrackGroups(m_groups))
        return ReportLowMemory();
    // The second sampling method has precedence; the other one is asked when the first gives one
    // cycle or less.
    m_cycles = recording.GetSamplingNumberMethod2();
    if (m_cycles <= 1)
        m_cycles = recording.GetSamplingNumberMethodOther();
    m_cycleText = m_cycles > 1;
    m_cyclePerVolume = recording.HasCycleSpecialMode();
    constexpr std::int32_t kEndlessCycles = 0x7fffffff;
    // The largest 32-bit value stands for cycling without end. The cycle text stays on, so the
    // current cycle is still shown.
    if (m_cycles == kEndlessCycles)
        m_endless = true;
    m_channelBytes.clear();
    for (const std::int32_t type : m_acquired.sampleTypes)
        m_channelBytes.push_back(SampleTypeToBytes(type));

    ReleaseMonitor();
    m_monitor = MakeMonitor(document, receiving, meansInSecondary);
    if (!m_monitor)
        return ReportLowMemory();
    // These fields are filled before the thread starts, so that the monitor and the windows never
    // meet a half-described job.
    m_monitor->m_jobFlag = 0;
    m_monitor->m_displayKind = kProgressDisplayKind;
    m_monitor->m_operationKind = kScanOperationKind;
    // 1 when the primary container receives the scan, 2 for the secondary or the read-back
    // container.
    m_monitor->m_containerSelector = &receiving == document.GetImageContainer() ? 1 : 2;
    m_monitor->m_busy = true;
    (void)m_monitor->SetObject(kReceivingSlot, &receiving);
    if (!StartMonitor(*m_monitor))
        return ReportError(ErrorCode::kSystemResources | ErrorCode::kSystemText |
                           StringId::kCannotStartGrab),
               false;
    return true;
}

CScanMonitorJob* CScanJob::MakeMonitor(CRecordingDocument& document, CImageContainer& receiving,
                                       bool meansInSecondary) {
    CImageContainer* primary = document.GetImageContainer();
    CImageContainer* secondary = document.GetFurtherImageContainer(kSecondary, false);
    // In a scan of means the monitor gets both containers: events go to the secondary and are
    // mirrored to the primary. Otherwise it gets the receiving container alone.
    CImageContainer& events = meansInSecondary ? *primary : receiving;
    CScanMonitorJob::Parts parts;
    parts.createHardwareDocument = m_session.GetHardwareDocumentFactory();
    parts.postScanStopped = m_session.GetScanStoppedPoster();
    parts.settings.shape = Shape();
    parts.settings.endless = m_endless;
    parts.settings.cycleText = m_cycleText;
    // Copies for the job: its constructor points the shape's views at them, so the thread does not
    // read this object's lists.
    parts.channelBytes = m_channelBytes;
    parts.groupChannels = m_groups.channelCounts;
    // Shared because the callback can be copied and NoticeTarget cannot. The document's reference
    // goes with the final notice or with the last copy of the callback.
    auto target = std::make_shared<NoticeTarget>(document);
    parts.notices = CScanProgressNotices([target](bool final) { target->Deliver(final); });
    // The containers get a copy of the same notices that the job uses for its final one; both
    // share one state and one document hold.
    parts.target = std::make_unique<CScanMonitorContainers>(
        events, meansInSecondary ? secondary : nullptr, meansInSecondary, parts.notices);
    return new (std::nothrow) CScanMonitorJob(std::move(parts));
}

// Gives the hardware the memory of each channel by mapping name. A null `second` means that no
// live image is grabbed beside the means. Buffers of an earlier scan are released first.
bool CScanJob::BindGrabBuffers(COleRecording& recording, CImageContainer& receiving,
                               CImageContainer* second) {
    (void)recording.ReleaseGrabBuffers();
    const std::int32_t samples = recording.GetFittedSamplesPerLine();
    const std::int32_t lines = recording.GetFittedLinesPerPlane();
    const std::int32_t planes = recording.GetFittedPlanesPerVolume();
    const std::int32_t stacks = recording.GetEffectiveStacksPerRecord();
    // One channel of the size the hardware will deliver, used to check that each container channel
    // is large enough.
    ImageDimensions fitted;
    fitted.channels = 1;
    fitted.stacks = static_cast<std::uint32_t>(stacks);
    fitted.planes = static_cast<std::uint32_t>(planes);
    fitted.lines = static_cast<std::uint32_t>(lines);
    fitted.samples = static_cast<std::uint32_t>(samples);
    const ImageDimensions d = receiving.GetDimensions();
    std::string name;
    bool paged = false;
    if (recording.IsScanMode("MeanOfRoi")) {
        const std::int32_t channels = recording.GetNumberOfChannels();
        for (std::int32_t i = 0; i < channels; ++i) {
            const std::int32_t bytes = GrabBytes(recording, i);
            if (!ChannelMapping(receiving, i, ChannelBytes(fitted, bytes), name, paged) ||
                !recording.SetSecondaryGrabBuffer(bytes, samples, lines, planes, stacks, i, name,
                                                  paged))
                return ReportLowMemory();
            if (!second)
                continue;
            // The live image is bound with the primary's own dimensions and sample size, not with
            // the fitted size of the means.
            const ImageDimensions image = second->GetDimensions();
            const std::int32_t imageBytes = image.GetBytesPerSample(i);
            if (!ChannelMapping(*second, i, ChannelBytes(image, imageBytes), name, paged) ||
                !recording.SetGrabBuffer(imageBytes, static_cast<std::int32_t>(image.samples),
                                         static_cast<std::int32_t>(image.lines),
                                         static_cast<std::int32_t>(image.planes),
                                         static_cast<std::int32_t>(image.stacks), i, name, paged))
                return ReportLowMemory();
        }
        if (second && !second->PrepareTimeStampBuffer(name, d.stacks))
            return ReportLowMemory();
    } else {
        const bool firstOnly = recording.IsScanMode("ReadBack");
        // The recording numbers the acquired channels without gaps, while the container also
        // counts derived ones. With container channel 0 derived, channel 1 is bound as recording
        // channel 0. ReadBack stops after the first acquired channel.
        std::int32_t j = 0;
        for (std::uint32_t c = 0; c < d.channels; ++c) {
            const auto i = static_cast<std::int32_t>(c);
            if (receiving.IsDerivedChannel(i))
                continue;
            const std::int32_t bytes = GrabBytes(recording, j);
            if (!ChannelMapping(receiving, i, ChannelBytes(fitted, bytes), name, paged) ||
                !recording.SetGrabBuffer(bytes, samples, lines, planes, stacks, j, name, paged))
                return ReportLowMemory();
            ++j;
            if (firstOnly)
                break;
        }
    }
    if (recording.Read(&COleRecording::m_timeSeries) != 0) {
        // The container prepares one stamp per stack and hands back the buffer's name, which
        // replaces the last channel's name before it goes to the hardware.
        if (!receiving.PrepareTimeStampBuffer(name, d.stacks) ||
            !recording.SetTimeStampBuffer(stacks, name))
            return ReportLowMemory();
    } else {
        // Takes a previous scan's stamp buffer away; there may have been none.
        (void)recording.SetTimeStampBuffer(0, std::string());
    }
    return true;
}

} // namespace ostra
