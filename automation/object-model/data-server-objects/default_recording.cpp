// Setting the current recording to the default configuration.
#include <automation/object-model/data-server-objects/default_recording.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/common/constants.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/events/local_events.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <hardware-control/interface/laser_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>

namespace kyr7vba {

namespace {

using S = ostra::IOleRecording;

// Removes the children of that kind from the last; again while some are left, unless a pass
// removed none (a server that refuses would keep the walk going for ever).
void RemoveAllChildren(COstraRecording& recording, RecordingChildKind kind) {
    for (;;) {
        // Counted afresh on each pass, since the removals of the pass before may have succeeded
        // only in part.
        const std::int32_t count = CountOf(recording.Children(kind));
        if (count <= 0)
            return;
        bool removed = false;
        // Going down from the last index keeps the remaining indexes valid: with three children
        // the calls are 2, 1, 0, and removing 2 does not move 1 or 0. RemoveChild stands left of
        // the `||` so that it is still called once `removed` is true.
        for (std::int32_t index = count - 1; index >= 0; --index)
            removed = recording.RemoveChild(kind, index) || removed;
        if (!removed)
            return;
    }
}

// The revolver's current objective, or the one at position 1 when the current one has no
// usable name; empty without a bound revolver or with none.
std::string DefaultObjective(const IKyrRoot& root) {
    using H = mavik::IObjRev;
    CMavikObjectives revolvers;
    if (!revolvers.Attach(root.GetHardware()) || revolvers.GetCount() == 0)
        return {};
    std::string name = revolvers.Item<H::strGetCurrentObjectiveID>();
    // An empty or one-character name counts as unusable. The fallback then replaces it even when
    // position 1 holds no objective, in which case the result is empty.
    if (name.size() < 2) {
        const CDispatchDriver<ObjectiveFace> first(revolvers.Item<H::pObjectiveByPosition>(1));
        name = first.IsBound() ? first.Call<mavik::IObjective::strName>() : std::string();
    }
    return name;
}

// Overwrites the recording's own values only; lasers, markers, timers and tracks are handled by
// ResetRecordData. `objective` may be empty and is then stored as such.
void SetDefaultValues(COstraRecording& recording, const std::string& objective) {
    const auto& item = recording.Item();
    item.Put<S::Name>(std::string(kDefaultRecordingName));
    item.Put<S::Description>(std::string());
    item.Put<S::Notes>(std::string());
    item.Put<S::AvailableObjective>(objective);
    // Together with the single plane and single stack below, this makes one frame of 512 x 512
    // samples.
    item.Put<S::SamplesPerLine>(kDefaultFrameSize);
    item.Put<S::LinesPerPlane>(kDefaultFrameSize);
    item.Put<S::PlanesPerVolume>(std::int32_t{1});
    item.Put<S::StacksPerRecord>(std::int32_t{1});
    item.Put<S::ZoomX>(1.0);
    item.Put<S::ZoomY>(1.0);
    item.Put<S::ZoomZ>(1.0);
    item.Put<S::Sample0X>(0.0);
    item.Put<S::Sample0Y>(0.0);
    item.Put<S::Sample0Z>(0.0);
    item.Put<S::PlaneSpacing>(1.0);
    item.Put<S::ScanDirection>(std::int32_t{0});
    item.Put<S::ScanMode>(MakeScanModeName(kScanModePlane));
    item.Put<S::SpecialScanMode>(MakeSpecialScanModeName(kNoSpecialScanMode));
    item.Put<S::TimeSeries>(std::int16_t{0});
    item.Put<S::ScanType>(std::string(kUnusedScanType));
    item.Put<S::StartScanEvent>(std::int32_t{0});
    item.Put<S::StopScanEvent>(std::int32_t{0});
    const std::string none = CConstants::kNothingString;
    item.Put<S::StartScanTriggerIn>(none);
    item.Put<S::StopScanTriggerIn>(none);
    item.Put<S::StartScanTriggerOut>(none);
    item.Put<S::StopScanTriggerOut>(none);
    // 0.0 is the zero point of OLE dates, midnight on 30 December 1899, and stands here for no set
    // time.
    item.Put<S::StartScanTime>(platform::OleDate{0.0});
    item.Put<S::StopScanTime>(platform::OleDate{0.0});
    item.Put<S::UseROIs>(std::int16_t{0});
}

} // namespace

bool AddLaserByIndex(COstraRecording& recording, std::int32_t index) {
    if (!recording.Bound())
        return false;
    CMavikLasers lasers;
    if (!lasers.Attach(recording.Root()->GetHardware()) || !lasers.SelectByIndex(index))
        return false;
    // The index serves only to find the name; AddLaserByName then selects the laser again by that
    // name in a list of its own.
    return AddLaserByName(recording,
                          lasers.Item<mavik::FamilyCommonRows<mavik::kLaserIds>::strName>());
}

bool AddLaserByName(COstraRecording& recording, const std::string& name) {
    if (!recording.Bound())
        return false;
    CMavikLasers lasers;
    // The selection acts as an existence test: a name the hardware does not know never reaches the
    // recording.
    if (!lasers.Attach(recording.Root()->GetHardware()) || !lasers.SelectByName(name))
        return false;
    return recording.AddChild(RecordingChildKind::Laser, name);
}

bool AddDefaultMarker(COstraRecording& recording, std::int32_t n) {
    // `n` counts from 0 and the names from 1, so the reset's n = 0 to 6 gives Marker1 to Marker7.
    return recording.Bound() &&
           recording.AddChild(RecordingChildKind::Marker, MakeMarkerName(n + 1));
}

bool AddDefaultTimer(COstraRecording& recording, std::int32_t n) {
    return recording.Bound() && recording.AddChild(RecordingChildKind::Timer, MakeTimerName(n + 1));
}

bool AddDefaultTrack(COstraRecording& recording) {
    return recording.Bound() && recording.AddTrack(kDefaultTrackName);
}

bool AddDefaultBleachTrack(COstraRecording& recording) {
    return recording.Bound() && recording.AddBleachTrack(kDefaultBleachTrackName);
}

bool AddDefaultRatioTrack(COstraRecording& recording) {
    return recording.Bound() && recording.AddRatioTrack(kDefaultRatioTrackName);
}

// True says nothing about success: without a root or a recording to attach, it returns at once,
// changing and announcing nothing.
bool ResetRecordData(const std::shared_ptr<IKyrRoot>& root) {
    if (!root)
        return true;
    COstraRecording recording;
    if (!recording.Attach(root, root->GetRecording()))
        return true;
    {
        // Lives until the end of this block, so the many single changes below stay unannounced.
        // The block must close before the final ThrowLocalEvent, which would otherwise be raised
        // while events are still off.
        CLocalEventsOff quiet;
        (void)recording.RemoveAllTracks();
        // The old children go before the defaults are added; otherwise both would end up mixed in
        // one recording.
        RemoveAllChildren(recording, RecordingChildKind::Laser);
        RemoveAllChildren(recording, RecordingChildKind::Marker);
        RemoveAllChildren(recording, RecordingChildKind::Timer);
        SetDefaultValues(recording, DefaultObjective(*root));

        CMavikLasers lasers;
        // Hardware that cannot be attached counts as zero lasers, and the recording is then set up
        // without any.
        const std::int32_t laserCount = lasers.Attach(root->GetHardware()) ? lasers.GetCount() : 0;
        // The first failure ends this loop but not the reset: if index 2 of 4 fails, lasers 0 and
        // 1 stay, 3 is not tried, and the markers follow.
        for (std::int32_t index = 0; index < laserCount; ++index)
            if (!AddLaserByIndex(recording, index))
                break;
        for (std::int32_t n = 0; n < kDefaultMarkerCount; ++n)
            if (!AddDefaultMarker(recording, n))
                break;
        for (std::int32_t n = 0; n < kDefaultTimerCount; ++n)
            if (!AddDefaultTimer(recording, n))
                break;
        (void)AddDefaultTrack(recording);
        (void)AddDefaultBleachTrack(recording);
        (void)AddDefaultRatioTrack(recording);

        // Has to follow the track additions, because the old tracks were removed above. Only the
        // track with order 0 receives the default observation time; if there is none, the step is
        // skipped.
        const TrackDriver first = recording.TrackWithOrder(0);
        COstraTrack track;
        if (first.IsBound() && track.Attach(root, first.GetDispatch()))
            track.ApplySampleObservationTime(kDefaultSampleObservationTime);
    }
    // Listeners get this one event after all changes are made, so they read the finished
    // recording.
    ThrowLocalEvent(root->GetEvents(), enumEvent::eEventDataChanged);
    return true;
}

} // namespace kyr7vba
