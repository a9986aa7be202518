// CScanJob: one scan from the request that starts it to the filled recording document: the
// entries of each scan kind, choosing the document that receives the scan, creating new scan
// and image documents, sizing a document's image containers for the recording's scan mode,
// copying the recording's spatial calibration into a container, handing the image memory to
// the hardware, starting the scan with its monitor thread, and concluding it at its end.
//
// The session keeps its most recent job; the receiving document's pending operations hold the
// job's monitor thread (operation kind 110) until it ends or the document closes. The job holds
// a reference of its target document. All members run on the UI thread.
#pragma once

#include <data-server/acquisition/ole_recording.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/scan_window_choice.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CImageContainer;
class COleRecording;
class CRecordingDocument;
class CScanMonitorJob;
class IScanSession;

// Where a scan of `recording` lies: its images take the origin of the scan's first sample
// (micrometres in the recording, metres in the images) and the scan's angles.
void PlaceImagesAsScanned(CImageContainer& images, COleRecording& recording);
// The reverse, for a save: the recording takes the images' origin (moved by hand, perhaps) as
// the scan's first sample, so that the stored recording opens where its images lay.
void KeepImagePlacement(const CImageContainer& images, COleRecording& recording);
// The image's sizes (samples, lines, planes, time points, channels) into the recording's record
// fields: a scan stamps them, and every save stamps them again, so that no record keeps sizes
// its recording never learnt (a calculated, imported or grabbed image's).
void KeepImageSizes(const CImageContainer& images, COleRecording& recording);

class CScanJob {
public:
    // The operation kind by which a document recognises a running scan.
    static constexpr std::uint32_t kScanOperationKind = 110;

    explicit CScanJob(IScanSession& session);
    virtual ~CScanJob();
    CScanJob(const CScanJob&) = delete;
    CScanJob& operator=(const CScanJob&) = delete;

    // ---- entries: each returns the document that receives the scan (no reference added; the
    // job and the session hold theirs), or null when the scan did not start ----
    CRecordingDocument* Start(CRecordingDocument* offered, COleRecording* recording, bool visible);
    CRecordingDocument* StartContinuous(CRecordingDocument* offered, COleRecording* recording,
                                        bool visible);
    CRecordingDocument* StartAutoBC(CRecordingDocument* offered, COleRecording* recording,
                                    std::int32_t multiplexOrder);
    CRecordingDocument* StartFastScan(CRecordingDocument* offered, COleRecording* recording);
    CRecordingDocument* StartPlaneAndSelectLine(CRecordingDocument* offered,
                                                COleRecording* recording);
    CRecordingDocument* StartVerticalPlaneAndSelectRange(CRecordingDocument* offered,
                                                         COleRecording* recording);
    CRecordingDocument* StartMeanOfRois(CRecordingDocument* offered, COleRecording* recording);
    CRecordingDocument* StartReadBack(CRecordingDocument* offered, COleRecording* recording);

    // Chooses or creates the receiving document, sets it up and starts the scan; the document
    // or null. A document this call created is closed again when the scan does not start.
    CRecordingDocument* Prepare(CRecordingDocument* offered, COleRecording* recording,
                                ScanKind kind, bool visible, std::int32_t multiplexOrder);
    // Binds the image memory, starts the hardware and the monitor, stamps the document. Once
    // the hardware was started, any failure halts it again: the instrument never scans on
    // unmonitored behind a failed start.
    bool SetupDocument(CRecordingDocument& document, COleRecording& recording, bool continuous,
                       bool autoBC, std::int32_t multiplexOrder);
    // Hands the receiving container's channel mappings (and those of `second`, the image of a
    // scan of region means) to the hardware.
    bool BindGrabBuffers(COleRecording& recording, CImageContainer& receiving,
                         CImageContainer* second);

    // A hardware property event for this job: the scan end concludes it; others are accepted.
    bool OnPropertyChanged(std::int32_t event, COleRecording& recording);
    // The hardware ended the scan: keep flags cleared, an interrupted series cut to its whole
    // time points, the document's parameters and geometry refreshed, the set-up sent again.
    bool OnScanEnd(COleRecording& recording);
    // The document's parameter copy and geometry from the live recording after a scan; with
    // `closeTimeStamps` the stamp tables are closed as well.
    bool RefreshDocumentGeometry(CRecordingDocument* document, COleRecording* recording,
                                 bool closeTimeStamps = true);
    // The set-up changed while scanning: the document follows it (stamps stay open) and redraws.
    bool ApplySetupChange(COleRecording& recording);
    // Marker `marker` was set while scanning: an event with its text at the hardware's time.
    bool RecordMarker(COleRecording& recording, std::int32_t marker);

    // The document of the most recent start (no reference added), or null.
    CRecordingDocument* GetTargetDocument() const { return m_target; }
    // The monitor thread of the most recent start (no reference added), or null.
    CScanMonitorJob* GetMonitor() const { return m_monitor; }
    const ImageDimensions& GetAcquiredDimensions() const { return m_acquired; }

protected:
    // Lets the monitor thread run; false when it cannot start.
    virtual bool StartMonitor(CScanMonitorJob& monitor);

public:
    // What a scan fills, for reading its progress from the hardware's byte count.
    struct ByteCountShape {
        std::uint64_t samples = 0;
        std::uint64_t lines = 0;
        std::uint64_t planes = 0;
        std::uint64_t timePoints = 0;
        std::uint64_t cycles = 1;
        bool cyclePerVolume = false;                 // the cycles repeat volumes, else planes
        std::span<const std::int32_t> channelBytes;  // bytes per sample of every channel
        std::span<const std::int32_t> groupChannels; // channels of each track group, in order
        std::int32_t interleaveMode = 0;             // 2 line by line, 3 frame by frame

        // B: the bytes of one sample of every channel together.
        std::uint64_t BytesPerSample() const;
    };
    // Where the scan is once `count` bytes were grabbed; all 0 for a shape without bytes.
    struct ByteCountPosition {
        std::uint64_t completed = 0; // whole acquisitions
        std::uint64_t timePoint = 0;
        std::uint64_t plane = 0;
        std::uint64_t line = 0;
        std::uint64_t cycle = 0;
        std::uint64_t track = 0; // the track group being filled, frame by frame only
        bool operator==(const ByteCountPosition&) const = default;
    };
    static ByteCountPosition DecomposeByteCount(std::uint64_t count, const ByteCountShape& shape);

    // Whether `document` may take the next scan of `recording` into its windows.
    static bool CanReuseDocument(IScanSession& session, COleRecording& recording,
                                 CRecordingDocument& document);
    // Sizes the document's containers for `recording` (its parameter copy takes every value of
    // it); `acquired` receives the dimensions the hardware fills.
    static bool ApplyRecordingToDocument(IScanSession& session, CRecordingDocument& document,
                                         COleRecording& recording, ImageDimensions& acquired);
    // A new document sized for `recording` with its window of `windowType`; one reference for
    // the caller, null (reported) on failure. `acquired`, when given, receives the dimensions
    // the hardware fills. `titled` names it "Unnamed" and the session's next number before its
    // window opens (a scan names the document it goes into itself).
    static CRecordingDocument* CreateScanDocument(IScanSession* session, COleRecording* recording,
                                                  std::int32_t windowType, bool visible,
                                                  ImageDimensions* acquired = nullptr,
                                                  bool titled = true);
    // Names the document "Unnamed" and the session's next document number.
    static void TitleUnnamed(IScanSession& session, CRecordingDocument& document);
    // A new empty image document of the given shape; null (reported) on failure.
    static CRecordingDocument* CreateImageDocument(IScanSession* session, std::int32_t samples,
                                                   std::int32_t lines, std::int32_t planes,
                                                   std::int32_t timePoints, std::int32_t channels,
                                                   std::int32_t sampleType, std::int32_t windowType,
                                                   bool visible);
    // Position, time interval, voxel sizes, origin and angles of `recording` into `container`.
    static bool CopyGeometryToContainer(CImageContainer& container, COleRecording& recording,
                                        bool curve, bool freshScan);

    static bool SizePrimaryContainer(CImageContainer& container, COleRecording& recording,
                                     bool& changed);
    static bool SizeLineSelectContainer(CImageContainer& container, COleRecording& recording,
                                        bool& changed);
    static bool SizeReadBackContainer(CImageContainer& container, COleRecording& recording,
                                      bool& changed);
    static bool SizeMeanOfRoiContainers(IScanSession& session, CImageContainer& means,
                                        CImageContainer* image, COleRecording& recording,
                                        bool& changed);

    // The container scan type of the recording's mode (0 plane ... 5 stack series).
    static std::int32_t ScanTypeOf(COleRecording& recording);

private:
    // Start and StartContinuous: a z-scan keeps its origin.
    CRecordingDocument* StartKeepingZScanOrigin(CRecordingDocument* offered,
                                                COleRecording* recording, ScanKind kind,
                                                bool visible);
    // SetupDocument's steps after the hardware started; false leaves the hardware to be halted.
    bool StartMonitoring(CRecordingDocument& document, COleRecording& recording,
                         CImageContainer& receiving, bool meansInSecondary, bool endless);
    void StampParameters(CRecordingDocument& document, COleRecording& recording);
    CScanMonitorJob* MakeMonitor(CRecordingDocument& document, CImageContainer& receiving,
                                 bool meansInSecondary);
    ByteCountShape Shape() const;
    void SetTarget(CRecordingDocument* document);
    void ReleaseMonitor();
    // The target when it still belongs to the session, else null.
    CRecordingDocument* LiveTarget() const;
    // The live target's container that takes the scan, or null.
    CImageContainer* ReceivingContainer() const;

    IScanSession& m_session;
    ImageDimensions m_acquired; // what the hardware fills, set while sizing
    std::vector<std::int32_t> m_channelBytes;
    COleRecording::TrackGroups m_groups;
    std::int32_t m_cycles = 1;
    bool m_cyclePerVolume = false;
    bool m_cycleText = false;
    bool m_endless = false;
    ScanKind m_kind = ScanKind::Single;
    std::int32_t m_receivingSlot = 0; // the document's container that takes the scan: 0 primary
    CRecordingDocument* m_target = nullptr; // one reference
    CScanMonitorJob* m_monitor = nullptr;   // one reference
};

} // namespace ostra
