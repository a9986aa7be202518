// The scan set-up of the recording bound to the hardware: the recording with its tracks,
// timers and markers, and per track its beam splitters and data, detection and illumination
// channels. The data server sends each object as a packed record; the objects keep it as
// `values`, with its texts in UTF-8 (ReadRecord and WriteRecord convert them as the record
// arrives and leaves), and move the devices they name according to the apply mode.
#pragma once

#include <hardware-control/grab/scan_ratio_definition.h>
#include <hardware-control/interface/scan_setup_records.h>
#include <hardware-control/scan/scan_parameter.h>
#include <hardware-control/scan/zoom.h>

#include <hardware-control/core/device_directory.h>
#include <hardware-control/core/roles/amplifier_role.h>
#include <hardware-control/core/roles/collimator_role.h>
#include <hardware-control/core/roles/dsp_routing_role.h>
#include <hardware-control/core/roles/filter_set_role.h>
#include <hardware-control/core/roles/integrator_role.h>
#include <hardware-control/core/roles/laser_lines_role.h>
#include <hardware-control/core/roles/objective_revolver_role.h>
#include <hardware-control/core/roles/pinhole_role.h>
#include <hardware-control/core/roles/point_detector_role.h>

#include <platform/automation/variant.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mavik {

class CGrabBuffers;
class CScanRecording;
class CScanTrack;

// Apply modes passed with every record: when a channel or beam splitter moves its device.
enum ScanApplyMode : std::int32_t {
    kApplyOtherTrack = 0,   // never: values are only stored
    kApplyCurrentTrack = 1, // its track is the current track of a controller-switched scan
    kApplyMultiplexed = 2,  // first user of the device among the active tracks
    kApplyIdle = 3,         // the same, while no scan runs
};

// Channel names in the order that numbers the active channels.
inline constexpr const char* kScanChannelNames[] = {"Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6",
                                                    "Ch7", "Ch8", "ChM", "ChD", "R1",  "R2"};

// What the set-up objects ask of the system beyond its devices. The program implements it over
// the current root; tests implement it with fakes.
class ScanSetupServices {
public:
    virtual ~ScanSetupServices() = default;
    virtual bool IsVeltanSystem() = 0;
    virtual bool IsVeltanLaserModule() = 0;
    // Offline: every device is simulated.
    virtual bool IsDummy() = 0;
    virtual void ReportError(const std::string& text) = 0;
};

// What a record changed in the recording, told to the recording's observer, which acts on it
// (the scan controller recomputes and applies the geometry, or takes the new interval).
struct RecordingChange {
    enum class Kind {
        Recording,         // a recording record was taken
        TimeBetweenStacks, // a track's TimeBetweenStacks changed by more than 0.0001
    };
    Kind kind = Kind::Recording;
    const CScanTrack* track = nullptr; // the track whose TimeBetweenStacks changed
};

class IScanRecordingObserver {
public:
    virtual ~IScanRecordingObserver() = default;
    // Called on the thread that set the record, after the record was stored.
    virtual void RecordingChanged(const RecordingChange& change) = 0;
};

class CScanDetectionChannel : public CScanParameter {
public:
    wire::ScanDetectionChannelRecord values; // texts in UTF-8
    bool acquired() const { return values.Acquire != 0; }

    void ReadRecord(const wire::ScanDetectionChannelRecord& record, std::int32_t mode);
    wire::ScanDetectionChannelRecord WriteRecord() const;

    bool ApplyByMode(std::int32_t mode);
    bool ApplyDetector(std::int32_t mode);
    bool ApplyPinhole(std::int32_t mode);
    bool ApplyFilterSets(std::int32_t mode);
    bool ApplyAmplifier();
    void SetIntegrationTime(double seconds);
    void RouteToDsp(bool force);
    void ClearDspRouting(bool force);
    double GetDetectorGain();
    void SetDetectorGainFirstImage(double gain);
    void SetDetectorGainLastImage(double gain);
    bool IsBusy();
    // Reports "<device> is busy." for every busy device; true when one is.
    bool ReportBusy();
    // The amplifier's gain and offset belong to the track number.
    void ApplyTrackSettings(std::int32_t) override { (void)ApplyAmplifier(); }

    // The devices the channel names, found at each call; a missing one is reported.
    DeviceHandle<IPointDetectorRole> FindDetector();
    DeviceHandle<IAmplifierRole> FindAmplifier();
    DeviceHandle<IPinholeRole> FindPinhole();
    DeviceHandle<IFilterSetRole> FindFilterSet(const std::string& name);
    DeviceHandle<IIntegratorRole> FindIntegrator();

    CScanTrack& track() const { return *GetTrack(); }

private:
    template <class T>
    friend class CScanParameterList;
    CScanDetectionChannel();
};

class CScanDataChannel : public CScanParameter {
public:
    wire::ScanDataChannelRecord values; // texts in UTF-8
    bool acquired() const { return values.Acquire != 0; }
    // The ratio fields of `values`, with both source indexes unresolved.
    ScanRatioDefinition Ratio() const;

    void ReadRecord(const wire::ScanDataChannelRecord& record);
    wire::ScanDataChannelRecord WriteRecord() const;
    CScanTrack& track() const { return *GetTrack(); }

private:
    template <class T>
    friend class CScanParameterList;
    CScanDataChannel();
};

class CScanBeamSplitter : public CScanParameter {
public:
    wire::ScanBeamSplitterRecord values; // texts in UTF-8

    void ReadRecord(const wire::ScanBeamSplitterRecord& record, std::int32_t mode);
    wire::ScanBeamSplitterRecord WriteRecord() const;
    bool Apply();
    bool ApplyByMode(std::int32_t mode);
    bool IsBusy();
    bool ReportBusy();
    CScanTrack& track() const { return *GetTrack(); }

private:
    template <class T>
    friend class CScanParameterList;
    CScanBeamSplitter() = default;
    DeviceHandle<IFilterSetRole> findFilterSet();
};

class CScanIlluminationChannel : public CScanParameter {
public:
    wire::ScanIlluminationChannelRecord values; // Name stays empty: the channel has none
    bool acquired() const { return values.Acquire != 0; }

    void ReadRecord(const wire::ScanIlluminationChannelRecord& record);
    wire::ScanIlluminationChannelRecord WriteRecord();
    bool ApplyLaserLine();
    // The laser line belongs to the track number.
    void ApplyTrackSettings(std::int32_t) override { (void)ApplyLaserLine(); }
    std::int32_t wavelengthNm() const;
    CScanTrack& track() const { return *GetTrack(); }

private:
    template <class T>
    friend class CScanParameterList;
    CScanIlluminationChannel() = default;
};

// Timers and markers are only stored here; the time series reads them while it runs.
class CScanTimer : public CScanParameter {
public:
    wire::ScanTimerRecord values{0, 0, 1.0, -1.0, 0};

private:
    template <class T>
    friend class CScanParameterList;
    CScanTimer() = default;
};

class CScanMarker : public CScanParameter {
public:
    wire::ScanMarkerRecord values;

private:
    template <class T>
    friend class CScanParameterList;
    CScanMarker() = default;
};

class CScanTrack : public CScanParameter {
public:
    wire::ScanTrackRecord values; // texts in UTF-8
    bool acquired() const { return values.Acquire != 0; }
    bool isBleach() const { return values.IsBleachTrack != 0; }
    // Acquire set, no bleach track, and an acquired detection channel named "Ch1" ... "R2".
    bool IsActive() const;
    // The track index: MultiplexOrder - 1.
    std::int32_t TrackIndex() const { return values.MultiplexOrder - 1; }
    CScanTrack* GetTrack() const override { return const_cast<CScanTrack*>(this); }
    CScanRecording& recording() const { return *GetRecording(); }
    IDeviceDirectory& devices() const;
    ScanSetupServices& services() const;

    void ReadRecord(const wire::ScanTrackRecord& record, std::int32_t mode);
    wire::ScanTrackRecord WriteRecord();

    // ---- channel lists (positions are zero-based; a missing position does nothing) ----
    CScanParameterList<CScanBeamSplitter> beamSplitters{*this};
    CScanParameterList<CScanDataChannel> dataChannels{*this};
    CScanParameterList<CScanDetectionChannel> detectionChannels{*this};
    CScanParameterList<CScanIlluminationChannel> illuminationChannels{*this};

    std::int32_t DetectionChannelAdd();
    std::int32_t DataChannelAdd();
    std::int32_t BeamSplitterAdd();
    std::int32_t IlluminationChannelAdd();
    // Deleting hands the devices on as deleting each one does: a detection channel has the
    // remaining ones applied, a beam splitter's filter set goes to its next user, and an
    // illumination channel switches its laser line off for the track.
    bool DetectionChannelDelete(std::int32_t position);
    bool DataChannelDelete(std::int32_t position);
    bool BeamSplitterDelete(std::int32_t position);
    bool IlluminationChannelDelete(std::int32_t position);
    void DetectionChannelsDeleteAll();
    void DataChannelsDeleteAll();
    void BeamSplittersDeleteAll();
    void IlluminationChannelsDeleteAll();
    void DetectionChannelSet(std::int32_t position, const platform::Variant& record,
                             std::int32_t mode);
    void DataChannelSet(std::int32_t position, const platform::Variant& record);
    void BeamSplitterSet(std::int32_t position, const platform::Variant& record, std::int32_t mode);
    void IlluminationChannelSet(std::int32_t position, const platform::Variant& record);
    platform::Variant DetectionChannelGet(std::int32_t position) const;
    platform::Variant DataChannelGet(std::int32_t position) const;
    platform::Variant BeamSplitterGet(std::int32_t position) const;
    platform::Variant IlluminationChannelGet(std::int32_t position);

    // ---- lookups (case-insensitive, first match) ----
    CScanDetectionChannel* FindDetectionChannelByName(const std::string& name) const;
    CScanDataChannel* FindDataChannelByName(const std::string& name) const;
    CScanDetectionChannel* GetActiveDetectionChannel(std::int32_t n) const;
    CScanDataChannel* GetActiveDataChannel(std::int32_t n, bool plain, bool ratio) const;

    // ---- applying ----
    bool ApplyAll(std::int32_t mode, std::int32_t divisor);
    void SetSampleTime(double seconds, std::int32_t divisor);
    bool ApplyCollimators();
    void ReadCollimators();
    void MovePinholes();
    void ApplyLaserLines();
    void ApplyAmplifiers();
    void RouteChannelsToDsp();
    // Every channel and beam splitter moves what depends on the track number.
    void ApplyTrackSettings(std::int32_t mode) override;
    bool IsBusy();
    bool ReportBusy();
    // Appends " <pinhole>" to `text` and counts each acquired channel whose pinhole has no
    // stored position for the present beam path; true when there is one. False offline.
    bool CheckPinholesAdjusted(std::string& text, std::int32_t& count);

private:
    template <class T>
    friend class CScanParameterList;
    CScanTrack();
    bool collimatorsBusy(bool report);
    void setIntegrationTimes(std::int32_t divisor);
};

// Invariants:
//   1. Every track, channel, beam splitter, timer and marker sits in a list of the object that
//      owns it (CScanParameterList); owners outlive what they own.
//   2. Texts are kept in UTF-8 and cross the record boundary as Windows-1252.
//   3. The observer hears of every stored recording record and every real change of a track's
//      TimeBetweenStacks, after the values were stored.
//   4. While a scan runs, the set-up changes only under SetupMutex(): the automation members
//      that take records hold it, and so do the grab and scan threads and the scan controller's
//      event thread while they read the set-up (never while they wait for an interval, a pause
//      or a bleach to end). The processor's transfer and answer threads never take it: a holder
//      may wait for a processor answer (ScanEventRelay).
// Changed on the automation thread; read by the scan controller's callbacks on the grab thread
// and by its scan thread while a scan runs; the integration-time hold is set from another thread.
class CScanRecording : public CScanParameter {
public:
    // `devices` and `services` outlive the recording. Reports the objective revolver and the
    // scanners that the system's families lack.
    CScanRecording(IDeviceDirectory& devices, ScanSetupServices& services);

    // Held by whoever changes the set-up or reads it from another thread than the automation
    // thread. Re-entrant: a record's reader calls back into the controller, which reads it.
    std::recursive_mutex& SetupMutex() const { return m_setupMutex; }

    wire::ScanRecordingRecord values; // AvailableObjective in UTF-8
    std::int32_t currentTrack = 0;    // track number, set while tracks are switched

    // The zoom of each axis: its optical part is kept in `values`, its sub-unit part here.
    scan::Zoom ZoomX() const { return scan::Zoom::Stored(values.ZoomX, m_subUnitZoomX); }
    scan::Zoom ZoomY() const { return scan::Zoom::Stored(values.ZoomY, m_subUnitZoomY); }

    IDeviceDirectory& devices() const { return *m_devices; }
    ScanSetupServices& services() const { return *m_services; }
    // The signal processor's routing face; empty without one.
    DeviceHandle<IDspRoutingRole> Dsp() const;
    DeviceHandle<ILaserLinesRole> LaserLines() const;
    // The observer outlives the recording or is unset first; null: none.
    void SetObserver(IScanRecordingObserver* observer) { m_observer = observer; }
    // While held, the tracks leave their detectors' integration times alone: a correlation
    // measurement sets them itself.
    void HoldIntegrationTimes(bool held) { m_integrationTimesHeld.store(held); }
    bool AreIntegrationTimesHeld() const { return m_integrationTimesHeld.load(); }
    // Tells the observer what a record changed.
    void ReportChange(const RecordingChange& change) {
        if (m_observer)
            m_observer->RecordingChanged(change);
    }

    void RecordingSet(const platform::Variant& record);
    platform::Variant RecordingGet() const;
    // False from a recording record that was refused until one is taken: the client's last
    // word describes no scan, so none starts on the values it meant to replace.
    bool IsScannable() const { return !m_recordRefused; }

    CScanParameterList<CScanTrack> tracks{*this};
    CScanParameterList<CScanTimer> timers{*this};
    CScanParameterList<CScanMarker> markers{*this};

    std::int32_t TrackAdd();
    std::int32_t TimerAdd();
    std::int32_t MarkerAdd();
    bool TrackDelete(std::int32_t position);
    bool TimerDelete(std::int32_t position);
    bool MarkerDelete(std::int32_t position);
    // A deleted track's laser lines go off while it still has its track number; once it has
    // left, the remaining tracks take over its detectors and filter sets.
    bool TracksDeleteAll();
    bool TimersDeleteAll();
    bool MarkersDeleteAll();
    void TrackSet(std::int32_t position, const platform::Variant& record, std::int32_t mode);
    void TimerSet(std::int32_t position, const platform::Variant& record);
    void MarkerSet(std::int32_t position, const platform::Variant& record);
    platform::Variant TrackGet(std::int32_t position);
    platform::Variant TimerGet(std::int32_t position) const;
    platform::Variant MarkerGet(std::int32_t position) const;
    CScanTrack* Track(std::int32_t position) const;

    // Active tracks in track-number order (MultiplexOrder 1, 2, ...).
    std::vector<CScanTrack*> ActiveTracks() const;
    // The track whose MultiplexOrder is index + 1; null when none.
    CScanTrack* TrackByIndex(std::int32_t index) const;
    // Active tracks first, then the acquired bleach tracks.
    std::vector<CScanTrack*> ActiveTracksWithBleach() const;
    CScanTrack* FirstActiveBleachTrack() const;
    // Some active track after the first is switched to by frame or by stack: the controller
    // switches the tracks, not the processor.
    bool IsControllerSwitched() const;
    // 2 when the first acquired data channel of the active tracks has 12 bits, 1 for another
    // width, 0 without one.
    std::int32_t BytesPerPixel() const;
    // The position of the track `child` among the active tracks, 4 for an acquired bleach
    // track, -1 for an inactive track or another object.
    std::int32_t GetTrackNumber(const CScanParameter& child) const override;
    using CScanParameter::GetTrackNumber;
    CScanRecording* GetRecording() const override { return const_cast<CScanRecording*>(this); }
    void ApplyDetectionChannels(std::int32_t mode);
    void ApplyBeamSplitters(std::int32_t mode);
    // Devices whose user was deleted go to their next users: the detection channels are
    // applied again (`detectors`), and each filter set to the first beam splitter naming it.
    void HandOverDevices(const std::vector<std::string>& filterSets, bool detectors);
    // The detection channel, among the acquired ones of the active tracks, that first names
    // the device (compared without regard to case); null when none does.
    using DetectionText = std::string wire::ScanDetectionChannelRecord::*;
    const CScanDetectionChannel*
    FirstDetectionUser(const std::string& name, std::initializer_list<DetectionText> fields) const;
    const CScanBeamSplitter* FirstBeamSplitterUser(const std::string& filterSet) const;

    // The grab store the ratio definitions go to during a scan (null: none bound).
    void BindGrabBuffers(CGrabBuffers* store) { m_grab = store; }
    void CopyRatiosToGrabStore();

private:
    IDeviceDirectory* m_devices;
    ScanSetupServices* m_services;
    IScanRecordingObserver* m_observer = nullptr;
    mutable std::recursive_mutex m_setupMutex;
    bool m_recordRefused = false; // guarded by m_setupMutex
    std::atomic<bool> m_integrationTimesHeld{false};
    CGrabBuffers* m_grab = nullptr;
    double m_subUnitZoomX = 1.0;
    double m_subUnitZoomY = 1.0;
};

} // namespace mavik
