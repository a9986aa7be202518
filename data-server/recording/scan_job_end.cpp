// What a scan job does once its scan runs and when it ends: hardware events, the end of the
// scan, set-up changes during the scan and markers set by the user.
#include <data-server/recording/scan_job.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/scan_end_counts.h>
#include <data-server/recording/scan_session.h>

namespace ostra {

namespace {

// The hardware's event code of a scan that ended.
constexpr std::int32_t kScanEndEvent = 8;
constexpr std::int32_t kEndlessCycles = 0x7fffffff;
constexpr std::int32_t kMeansScanType = 6;

bool InvalidScanParameter() {
    return ReportInternalError(StringId::kInvalidScanOperationParameter);
}

// The secondary container when it holds the means of a scan of regions, else null.
CImageContainer* MeansContainer(CRecordingDocument& document) {
    CImageContainer* secondary = document.GetFurtherImageContainer(1, false);
    return secondary && secondary->m_scanType == kMeansScanType ? secondary : nullptr;
}

} // namespace

bool CScanJob::OnPropertyChanged(std::int32_t event, COleRecording& recording) {
    return event == kScanEndEvent ? OnScanEnd(recording) : true;
}

bool CScanJob::OnScanEnd(COleRecording& recording) {
    recording.SetTracksKeepFirst(false);
    recording.SetTracksKeepSecond(false);
    recording.SetKeepOrigin(false);
    recording.SetKeepField(false);
    recording.SetKeepDirection(false);
    CRecordingDocument* document = LiveTarget();
    if (m_kind == ScanKind::ReadBack || !document) {
        (void)recording.SendAllToHardwareFull();
        return true;
    }
    CImageContainer* primary = document->GetImageContainer();
    COleRecording* copy = primary ? document->GetAcquisitionParameters() : nullptr;
    if (!copy)
        return InvalidScanParameter();

    const std::uint64_t total = recording.GetTotalNumberBytesGrabbed();
    std::int32_t cycles = copy->GetSamplingNumberMethod2();
    if (cycles <= 1)
        cycles = copy->GetSamplingNumberMethodOther();
    const ByteCountShape shape = Shape();
    const auto kept = KeptTimePoints(total, shape, static_cast<std::uint64_t>(std::max(cycles, 1)));
    // An interrupted series keeps its whole time points; a scan stopped within its first time
    // point keeps what it has rather than nothing.
    if (kept && *kept > 0) {
        primary->SetStackCount(static_cast<std::uint32_t>(*kept));
        if (CImageContainer* means = MeansContainer(*document))
            means->SetStackCount(static_cast<std::uint32_t>(*kept));
    }

    const bool refreshed = RefreshDocumentGeometry(document, &recording);
    // A laser switched on while the scan ran lit at least its end.
    if (CImageContainer* receiving = ReceivingContainer();
        receiving && recording.GetExcitation() == COleRecording::Excitation::On)
        receiving->m_darkScan = DarkScan::No;
    if (m_cycles == kEndlessCycles)
        copy->SetSamplingNumberMode2(static_cast<std::int32_t>(
            std::min<std::uint64_t>(CyclesDone(total, shape), kEndlessCycles)));
    (void)recording.SendAllToHardwareFull();
    return refreshed;
}

bool CScanJob::RefreshDocumentGeometry(CRecordingDocument* document, COleRecording* recording,
                                       bool closeTimeStamps) {
    CImageContainer* primary = document ? document->GetImageContainer() : nullptr;
    COleRecording* copy = primary ? document->GetAcquisitionParameters() : nullptr;
    if (!recording || !copy)
        return InvalidScanParameter();
    (void)copy->ApplyParametersFrom(*recording);
    (void)CopyGeometryToContainer(*primary, *recording, true, false);
    CImageContainer* means = MeansContainer(*document);
    if (closeTimeStamps) {
        primary->FinishTimeStamps();
        if (means)
            means->FinishTimeStamps();
    }
    // A scan of region means keeps its stamps and events with the means: the image gets a copy.
    if (means)
        (void)primary->GetTimeStamps().CopyRange(means->GetTimeStamps(), 0, -1, 1);
    return true;
}

bool CScanJob::ApplySetupChange(COleRecording& recording) {
    CRecordingDocument* document = LiveTarget();
    if (!RefreshDocumentGeometry(document, &recording, false))
        return false;
    document->GetWindowManager().RedrawActiveWindow();
    return true;
}

CImageContainer* CScanJob::ReceivingContainer() const {
    CRecordingDocument* document = LiveTarget();
    if (!document)
        return nullptr;
    return m_receivingSlot == 0 ? document->GetImageContainer()
                                : document->GetFurtherImageContainer(m_receivingSlot, false);
}

bool CScanJob::RecordMarker(COleRecording& recording, std::int32_t marker) {
    if (!recording.IsHardwareScanning())
        return false;
    CImageContainer* receiving = ReceivingContainer();
    if (!receiving)
        return InvalidScanParameter();
    std::string text;
    (void)recording.GetMarkerDescription(marker, text);
    recording.MarkerActivatedInUi(marker);
    return receiving->AddEvent(recording.GetDspTime(), std::move(text));
}

} // namespace ostra
