// COleRecording: the acquisition parameters of one recording (frame, spacings, zoom, origin,
// scan mode, triggers, times, texts) above its tracks, lasers, timers and markers. The session's
// live recording is bound to the scan controller: every change is sent as a ScanRecordingRecord
// and read back, so it holds what the hardware accepted. Documents and images hold unbound
// copies that describe how they were acquired.
//
// States:
//   unbound --BindToHardware--> bound --UnbindFromHardware / Disconnect / failed bind--> unbound
// While unbound every put stores its value and everything that sends returns false. While bound
// and the hardware scans, sends are merge writes: the hardware keeps its frame, spacings, scan
// mode and flags.
//
// Invariants:
//  1. The tree is bound exactly while the root holds a scan-controller driver.
//  2. Every stored spacing is -1.0 or lies within 0.0 .. 100000.0 after a read-back.
//  3. After a read-back PlaneWidth, PlaneHeight and VolumeDepth follow the stored dimensions
//     and spacings (-1.0 where the spacing is -1.0).
// Fields are guarded by the tree lock (re-entrant: a put holds it across its send and the
// read-back that follows), except the four atomics, whose puts take no lock.
#pragma once

#include <data-server/acquisition/parameter_tree_root.h>
#include <data-server/acquisition/scan_region_list.h>
#include <data-server/core/safe_string.h>
#include <data-server/interface/pipes/pipes.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CVectorOverlayModel;

class COleRecording : public CParameterTreeRoot {
public:
    static const platform::DispatchMap& dispatchMap();

    COleRecording();
    ~COleRecording() override;

    // ---- binding ----
    // Takes the scan controller and the system flags from the hardware document and sends the
    // whole tree; false (and unbound) when a step fails.
    bool BindToHardware(const CMavikDriver& hardwareDocument);
    void UnbindFromHardware();
    bool IsHardwareScanning() override;

    // ---- sending and reading back ----
    // Builds the ScanRecordingRecord and hands it to the scan controller, then reads back. A
    // merge write starts from the hardware's own record and changes only what may change
    // during a scan.
    bool WriteScanRecord(bool merge);
    bool SendToHardware() override; // a merge write while the hardware scans
    bool SendAllToHardware() override;
    bool SendAllToHardwareFull();
    // Empties the hardware's tracks, timers and markers and adds the whole tree again.
    bool ResendAllToHardware();
    bool ReadFromHardware() override;
    bool ReadAllFromHardware() override;
    bool ReadTracksFromHardware();
    void Disconnect() override;

    // ---- copies ----
    // The automation Copy: zoom and origin, then CopyParametersFrom.
    bool CopyRecording(platform::IDispatch* source);
    bool CopyParametersFrom(COleRecording& other);
    void DuplicateFrom(COleRecording& other);
    bool ApplyParametersFrom(COleRecording& other);

    // ---- queries ----
    // The dimensions as the scan mode makes them.
    std::int32_t GetEffectiveSamplesPerLine();
    std::int32_t GetEffectiveLinesPerPlane();
    std::int32_t GetEffectivePlanesPerVolume();
    std::int32_t GetEffectiveStacksPerRecord();
    // The first track in collection order with that multiplex order (values below 1 count as 1).
    platform::ComPtr<COleTrack> FindTrackByMultiplexOrder(std::int32_t order);
    std::int32_t GetNumberOfChannels();
    bool IsScanMode(const char* word);

    // ---- for the session root ----
    void SetScanField(std::int32_t samples, std::int32_t lines, double rotation, double originX,
                      double originY, double zoomX, double zoomY);
    void SetNoodleModeQuiet(bool noodle);
    bool IsInvertedStand() const { return m_invertedStand; }
    bool IsCorrelationOnSidePort() const { return m_correlationOnSidePort; }
    void SetKeepOrigin(bool keep) { m_keepOrigin = keep; }
    void SetKeepField(bool keep) { m_keepField = keep; }
    void SetKeepDirection(bool keep) { m_keepDirection = keep; }

    // ---- around a scan (the scan job and the session root) ----
    // Sets up the regions, the mean-of-regions list and the bleach region and starts a scan, an
    // automatic brightness-and-contrast run (bAutoBC) or a bleach of the track with multiplex
    // order `track`.
    bool StartScanOnHardware(bool continuous, bool autoBC, bool bleach, bool noMeanOfRoiMask,
                             std::int32_t track);
    // Says why the hardware did not start: a line too short for a track's pixel time, else
    // the plain refusal.
    void ReportStartRefused();
    bool SendRoiLines();
    bool Halt();
    // Halts and polls every 100 ms until neither scanning nor bleaching, for up to `milliseconds`.
    bool HaltAndWait(std::int32_t milliseconds);
    bool RebootDsp();
    double GetDspTime();
    std::int16_t AutoDdsCorrection();
    void MarkerActivatedInUi(std::int32_t marker);
    void TimeIntervalActivated(std::int32_t timer);
    bool UseIntervalInsteadOfDelay(bool interval);
    // Two doubles per position.
    bool SetScannerPositions(std::span<const double> positions, std::int32_t count);
    double GetNoodleLength();
    bool GetCurrentAbsolutePosition(double& x, double& y, double& z);
    std::uint64_t GetTotalNumberBytesGrabbed();
    bool SetGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samplesPerLine,
                       std::int32_t linesPerPlane, std::int32_t planesPerVolume,
                       std::int32_t volumesPerRecord, std::int32_t channel,
                       const std::string& mappingName, bool disk);
    bool SetSecondaryGrabBuffer(std::int32_t bytesPerPixel, std::int32_t samplesPerLine,
                                std::int32_t linesPerPlane, std::int32_t planesPerVolume,
                                std::int32_t volumesPerRecord, std::int32_t channel,
                                const std::string& mappingName, bool disk);
    bool SetTimeStampBuffer(std::int32_t volumesPerRecord, const std::string& mappingName);
    bool ReleaseGrabBuffers();
    std::int32_t GetScanModeNumber();
    std::int32_t GetSpecialScanModeNumber();

    // ---- channels and tracks (no hardware access) ----
    // Gives every acquiring data channel of the acquiring tracks its grab-buffer index, in track
    // order and the fixed channel order.
    void NumberDataChannelBuffers();
    std::int32_t GetDataChannelSampleType(std::int32_t n);
    std::int32_t GetGrabSampleType(std::int32_t n);
    bool SetDataChannelSampleType(std::int32_t n, std::int32_t type);
    std::int32_t GetDataChannelColor(std::int32_t n);
    bool SetDataChannelColor(std::int32_t n, std::int32_t color);
    bool GetDataChannelName(std::int32_t n, std::string& name);
    double GetTimeBetweenStacks();
    std::int32_t GetSamplingNumberMode1();
    void SetSamplingNumberMode2(std::int32_t number);
    std::int32_t GetSamplingNumberMethodOther();
    std::int32_t GetSamplingNumberMode1Method2();
    std::int32_t GetSamplingNumberMethod2();
    bool HasCycleSpecialMode();
    std::int32_t CountRatioChannels();
    bool TrackHasAcquiredChannel(COleTrack& track);
    // The pixel time of the first scanning track (acquiring, not bleaching, with an acquiring
    // channel) whose line, there and back, is shorter than the scanners sweep; none when every
    // such line is long enough.
    std::optional<double> FindPixelTimeTooShortForLine();
    bool HasSeveralScanTracks();
    // The wavelengths (nm) of the acquiring laser lines of the scanning tracks (acquiring, not
    // bleaching, with an acquiring channel), each once.
    std::vector<std::int32_t> GetExcitationWavelengths();
    // What lights the scanning tracks: no line ticked, lines whose lasers are all off, or a
    // laser on; unknown while unbound or when the laser lines do not answer.
    enum class Excitation : std::uint8_t { Unknown, NoLine, LasersOff, On };
    Excitation GetExcitation();
    bool IsRatioSourceTrack(std::int32_t order);
    bool HasActiveBleachTrack();
    bool HasScanTrack();
    bool GetMarkerDescription(std::int32_t index, std::string& text);
    bool GetMarkerDescriptionForTrigger(std::int32_t n, std::int32_t trigger, std::string& text);
    bool AddTrackWithChannel(const char* trackName, const char* channelName);
    void SetTracksKeepFirst(bool keep);
    void SetTracksKeepSecond(bool keep);
    // How the channels share image buffers: a channel count per group and the interleave mode.
    struct TrackGroups {
        std::vector<std::int32_t> channelCounts;
        std::int32_t interleaveMode = 0;
    };
    bool GetTrackGroups(TrackGroups& groups);

    // ---- the frame fitted to the regions ----
    std::int32_t GetFittedSamplesPerLine();
    std::int32_t GetFittedLinesPerPlane();
    std::int32_t GetFittedPlanesPerVolume();
    std::int32_t GetScanImageWidth();
    std::int32_t GetScanImageHeight();
    std::int32_t GetRoiFrameLeft();
    std::int32_t GetRoiFrameTop();
    bool HasEnabledRoi();
    bool HasEnabledBleachRoi();
    std::int32_t GetBleachRoiMessage() { return Read(&COleRecording::m_bleachRoiMessage); }

    // The region lists (null while the recording has none).
    std::shared_ptr<IScanRegionList> GetRoiListIfAny();
    std::shared_ptr<IScanRegionList> GetBleachRoiListIfAny();
    void SetRoiLists(std::shared_ptr<IScanRegionList> regions,
                     std::shared_ptr<IScanRegionList> bleachRegions);
    // The region lists as overlay models, each created empty with numbered elements when
    // missing; null when the recording holds a list of another kind.
    platform::ComPtr<CVectorOverlayModel> GetRoiList();
    platform::ComPtr<CVectorOverlayModel> GetBleachRoiList();

    CRoiPipe& RoiPipe() { return m_roiPipe; }
    CEventPipe& EventPipe() { return m_eventPipe; }
    CDatabasePipe& DatabasePipe() { return m_databasePipe; }

    // Stored values, for the members that read them (and the tests).
    template <class V>
    V Read(V COleRecording::*field) {
        CTreeLock lock(GetTreeLockTarget());
        return this->*field;
    }
    // Stores under the lock, sends, and with `notify` tells the event pipe when it changed.
    template <class V>
    void Store(V COleRecording::*field, V value, bool notify) {
        bool changed = false;
        {
            CTreeLock lock(GetTreeLockTarget());
            changed = !(this->*field == value);
            this->*field = value;
            (void)SendToHardware();
        }
        if (notify && changed)
            (void)m_eventPipe.OnScanFieldChanged();
    }
    // The four values whose puts take no lock: one 32-bit store each.
    void StoreUnlocked(std::atomic<std::int32_t> COleRecording::*field, std::int32_t value) {
        (this->*field).store(value, std::memory_order_relaxed);
        (void)SendToHardware();
    }
    bool StoreText(CSafeString COleRecording::*field, std::string_view text);
    void PutUseRois(bool use);

    std::int32_t m_idRecording = 0;
    std::int32_t m_stacksPerRecord = 1;
    std::int32_t m_linesPerPlane = 512;
    std::int32_t m_samplesPerLine = 512;
    std::int32_t m_planesPerVolume = 1;
    std::int32_t m_imagesWidth = -1;
    std::int32_t m_imagesHeight = -1;
    std::int32_t m_imagesNumberPlanes = -1;
    std::int32_t m_imagesNumberStacks = -1;
    std::int32_t m_imagesNumberChannels = -1;
    std::atomic<std::int32_t> m_lineScanXyDisplaySize{512};
    std::atomic<std::int32_t> m_scanDirection{0};
    std::atomic<std::int32_t> m_startScanEvent{0};
    std::atomic<std::int32_t> m_stopScanEvent{0};
    std::int32_t m_bleachRoiMessage = 0; // string id of the last bleach-region problem, 0 none
    platform::OleDate m_startScanTime{};
    platform::OleDate m_stopScanTime{};
    platform::OleDate m_sample0Time{};
    std::int32_t m_timeSeries = 0;
    std::int32_t m_isOriginalScanData = 0;
    std::int32_t m_useRois = 0;
    std::int32_t m_fitFramesizeToRois = 0;
    std::int32_t m_scanToDisk = 0;
    std::int32_t m_noodleMode = 0;
    bool m_readBackStarted = false;
    double m_zoomX = 1.0;
    double m_zoomY = 1.0;
    double m_zoomZ = 1.0;
    double m_sample0X = 0.0;
    double m_sample0Y = 0.0;
    double m_sample0Z = 0.0;
    double m_sampleSpacing = 1.0; // -1.0: not valid
    double m_lineSpacing = 1.0;
    double m_planeSpacing = 1.0;
    double m_planeWidth = 512.0;
    double m_planeHeight = 512.0;
    double m_volumeDepth = 1.0;
    double m_nutation = 0.0;
    double m_precession = 0.0;
    double m_rotation = 0.0;
    std::vector<std::byte> m_fastViewBlock;
    CSafeString m_name;
    CSafeString m_databasePath;
    CSafeString m_sampleData;
    CSafeString m_description;
    CSafeString m_notes;
    CSafeString m_availableObjective;
    CSafeString m_processingSummary;
    CSafeString m_specialScanMode;
    CSafeString m_scanType;
    CSafeString m_scanMode;
    CSafeString m_startScanTriggerIn;
    CSafeString m_stopScanTriggerIn;
    CSafeString m_startScanTriggerOut;
    CSafeString m_stopScanTriggerOut;
    CSafeString m_user;

protected:
    const platform::DispatchMap& MemberTable() const override { return dispatchMap(); }

private:
    // The record's values from the stored fields (a full write).
    void FillFullRecord(mavik::wire::ScanRecordingRecord& record);
    // The values a merge write changes in the hardware's record.
    void FillMergeRecord(mavik::wire::ScanRecordingRecord& record);
    void TakeRecord(const mavik::wire::ScanRecordingRecord& record, bool scanning);
    // ReadFromHardware; `merged`: the record was just written as a merge into a running scan.
    bool ReadBackAfterWrite(bool merged);
    // The simple fields and texts shared by the three copies; false when a text cannot be
    // stored.
    bool CopyCommonFields(const COleRecording& other);
    void CopyZoomAndOrigin(const COleRecording& other);
    // The four dimensions, direction, events and the flags Copy and DuplicateFrom both carry.
    void CopyFrameAndFlags(const COleRecording& other);
    // One dimension as the scan mode takes it, from its stored value.
    std::int32_t EffectiveExtent(std::uint8_t axis, std::int32_t stored);
    // The scan frame the regions are rasterised into, and its y scale, for the current mode.
    RegionRect RegionFrame(double& scaleY);
    // The bounding rectangle of the enabled regions in `frame` (empty without one).
    RegionRect EnabledRegionBounds(const RegionRect& frame, double scaleY);
    RegionRect StoredFrameRegionBounds(std::initializer_list<const char*> modes, RegionRect& frame);
    // Sends the scan's region mask (step 4c of a start); false when the start must end.
    bool SendScanRegionMask(const CMavikScanControllerDriver& driver, bool noMeanOfRoiMask);
    bool SendMeanOfRoiList(const CMavikScanControllerDriver& driver);
    // Sets up the bleach region between scans; false when the start must end.
    bool SendBleachRegion(const CMavikScanControllerDriver& driver, bool& bleach);
    void CopyRegionListsFrom(COleRecording& other);
    // Each of the four collections, created when missing; false when one cannot be made.
    template <class F>
    bool ForEachCollection(F&& f);

    CRoiPipe m_roiPipe;
    CEventPipe m_eventPipe;
    CDatabasePipe m_databasePipe;
    std::shared_ptr<IScanRegionList> m_roiList;       // guarded by the tree lock
    std::shared_ptr<IScanRegionList> m_bleachRoiList; // guarded by the tree lock
    bool m_keepOrigin = false;
    bool m_keepField = false;
    bool m_keepDirection = false;
    bool m_invertedStand = false;
    bool m_correlationOnSidePort = false;
    CMavikLaserLinesDriver m_laserLines; // set while bound; UI thread
};

} // namespace ostra
