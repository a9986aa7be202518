// The brightness-and-contrast search scan with its set-up and the restore of the recording.
#include <automation/object-model/root/auto_bc_scan.h>

#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/ostra_recording_doc.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/root/kyr_links.h>
#include <automation/object-model/root/root_forwarding.h>

namespace kyr7vba {

namespace {

using RecordingRows = ostra::IOleRecording;
using TrackRows = ostra::IOleTrack;

// Scan mode numbers of the names.
constexpr std::int32_t kScanModePoint = 0;
constexpr std::int32_t kScanModeLine = 1;
constexpr std::int32_t kScanModeStack = 4;
constexpr std::int32_t kScanModeZScan = 5;
// A line is scanned in one direction, everything else in both.
constexpr std::int32_t kLineScanDirection = 0;
constexpr std::int32_t kFrameScanDirection = 1;
// A running scan or bleach is halted and given this long to stop.
constexpr std::int32_t kAutoBcStopWaitSeconds = 8;

// Has to run before SetUpSearch, which overwrites these values. The track is remembered by its
// order, since RestoreSettings binds it anew.
AutoBCSavedSettings SaveSettings(const COstraRecording& recording, const COstraTrack& track,
                                 std::int32_t order) {
    AutoBCSavedSettings saved;
    saved.multiplexOrder = order;
    saved.timeSeries = recording.Get<RecordingRows::TimeSeries>();
    saved.scanMode = recording.Get<RecordingRows::ScanMode>();
    saved.specialScanMode = recording.Get<RecordingRows::SpecialScanMode>();
    saved.scanDirection = recording.Get<RecordingRows::ScanDirection>();
    saved.frameSpacing = recording.Get<RecordingRows::PlaneSpacing>();
    saved.framesPerStack = recording.Get<RecordingRows::PlanesPerVolume>();
    saved.samplingNumber = track.Get<TrackRows::SamplingNumber>();
    return saved;
}

// One frame of the track, without time series or special mode, averaged once.
void SetUpSearch(COstraRecording& recording, COstraTrack& track) {
    recording.ApplyTimeSeries(false);
    recording.ApplySpecialScanMode(MakeSpecialScanModeName(kNoSpecialScanMode));
    // Derived from the mode the recording has now, so a user's line scan stays a line while a
    // stack becomes a plane.
    const std::string mode = AutoBCScanMode(recording.Get<RecordingRows::ScanMode>());
    recording.ApplyScanMode(mode);
    recording.ApplyFramesPerStack(1);
    // Follows the new mode and not the saved one: a point scan has become a line by now and gets
    // direction 0.
    recording.ApplyScanDirection(mode == MakeScanModeName(kScanModeLine) ? kLineScanDirection
                                                                         : kFrameScanDirection);
    (void)track.ApplySampling<TrackRows::SamplingNumber>(std::int32_t{1});
}

// Puts back what SetUpSearch changed; each value is written only where it differs.
void RestoreSettings(CKyrLinks& links, const AutoBCSavedSettings& saved) {
    COstraRecording& recording = links.recording;
    recording.ApplyScanMode(saved.scanMode);
    recording.ApplySpecialScanMode(saved.specialScanMode);
    recording.ApplyFrameSpacing(saved.frameSpacing);
    recording.ApplyFramesPerStack(saved.framesPerStack);
    recording.ApplyScanDirection(saved.scanDirection);
    // Saved as a number but applied as a flag, so a value other than 0 turns the time series back
    // on.
    recording.ApplyTimeSeries(saved.timeSeries != 0);
    COstraTrack track;
    // The recording's own values are already back at this point. If the track can no longer be
    // bound, its sampling number is left as it is.
    if (BindTrackOfOrder(links, saved.multiplexOrder, track))
        (void)track.ApplySampling<TrackRows::SamplingNumber>(saved.samplingNumber);
}

bool IsSpecialTrack(const COstraTrack& track) {
    return track.Get<TrackRows::IsBleachTrack>() != 0 || track.Get<TrackRows::IsRatioTrack>() != 0;
}

} // namespace

// Maps a mode to one that the search can scan: point and z scan become a line, a stack becomes a
// plane, and other names come back unchanged.
std::string AutoBCScanMode(const std::string& mode) {
    if (mode == MakeScanModeName(kScanModePoint) || mode == MakeScanModeName(kScanModeZScan))
        return MakeScanModeName(kScanModeLine);
    if (mode == MakeScanModeName(kScanModeStack))
        return MakeScanModeName(kScanModePlane);
    return mode;
}

// Answers null when a check refuses the scan. The checks all come before the first change to the
// recording, so a refusal leaves nothing to restore.
platform::ComPtr<platform::IDispatch> StartAutoBC(CKyrLinks& links, std::int32_t multiplexOrder) {
    if (!MayForward(links, kNeedsLogin | kNeedsScanCheck))
        return {};
    // The 1 asks for a running scan to be halted. If it has not ended within the limit, the search
    // is given up.
    if (!WaitForScanEnd(links.hardwareLink.m_scanControl, 1, kAutoBcStopWaitSeconds,
                        links.WaitClock()))
        return {};
    COstraTrack track;
    // Bleach and ratio tracks are refused, as is an order to which no track can be bound.
    if (!BindTrackOfOrder(links, multiplexOrder, track) || IsSpecialTrack(track))
        return {};
    const AutoBCSavedSettings saved = SaveSettings(links.recording, track, multiplexOrder);
    platform::ComPtr<platform::IDispatch> document;
    // Covers the set-up as well as the start, since an exception halfway through SetUpSearch would
    // leave some values changed. The settings are put back first and the same exception is then
    // passed on.
    try {
        SetUpSearch(links.recording, track);
        // The data server numbers tracks from 1.
        document = links.dataServer.Ostra().Call<ostra::IOstra::StartAutoBC>(multiplexOrder + 1);
    } catch (...) {
        RestoreSettings(links, saved);
        throw;
    }
    // On success the user's settings return before the document is wrapped, so the caller gets the
    // result with the recording already restored.
    RestoreSettings(links, saved);
    // Gives the document shared ownership of links, so links must itself be held by a shared_ptr;
    // shared_from_this throws otherwise.
    return BoundObject<OstraRecordingDoc>(links.shared_from_this(), std::move(document));
}

} // namespace kyr7vba
