// The set-up of a track just added to the recording: an ordinary or bleach track from the
// installed hardware, or the ratio track.
#include <automation/object-model/data-server-objects/ostra_track.h>

#include <automation/object-model/common/constants.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/laser_line_names.h>
#include <automation/object-model/data-server-objects/ostra_illumination_channel.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/data-server-objects/track_harmonisation.h>
#include <automation/object-model/events/local_events.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

namespace kyr7vba {

namespace {
using TrackRows = ostra::IOleTrack;
using CollimatorRows = mavik::FamilyCommonRows<mavik::kCollimatorIds>;

inline constexpr double kNewIlluminationPower = 0.1;
inline constexpr double kNewTimeBetweenStacks = 1.0;
inline constexpr double kNewSampleObservationTime = 4.48e-6;
inline constexpr std::int32_t kNewChannelColor = 255;
inline constexpr std::int32_t kNewChannelBits = 8;
inline constexpr std::int32_t kChannelNumbers = 6;
inline constexpr std::int32_t kBeamSplitters = 4;
} // namespace

// Writes the values that ordinary, bleach and ratio tracks share. It does not test the binding
// itself: both initialisers check Bound() first and call it while announcements are off.
void COstraTrack::SetNewTrackValues(std::int32_t order) {
    const std::string none = CConstants::kNothingString;
    SetBool<TrackRows::Acquire>(false);
    // The stored order is one above the argument: order 0 is written as 1.
    Set<TrackRows::MultiplexOrder>(order + 1);
    Set<TrackRows::MultiplexType>(kMultiplexTypeFrame);
    Set<TrackRows::SamplingMode>(std::int32_t{1});
    Set<TrackRows::SamplingMethod>(std::int32_t{1});
    Set<TrackRows::SamplingNumber>(std::int32_t{1});
    Set<TrackRows::TimeBetweenStacks>(kNewTimeBetweenStacks);
    Set<TrackRows::SampleObservationTime>(kNewSampleObservationTime);
    SetBool<TrackRows::IsBleachAfterScanNumber>(false);
    Set<TrackRows::BleachScanNumber>(std::int32_t{1});
    Set<TrackRows::BleachCount>(std::int32_t{1});
    Set<TrackRows::TriggerIn>(none);
    Set<TrackRows::TriggerOut>(none);
}

bool COstraTrack::AddLaserLineChannels() {
    return AddLaserLineChannels(false);
}

bool COstraTrack::AddMissingLaserLineChannels() {
    return AddLaserLineChannels(true);
}

// Adds one illumination channel per answering laser line, in the hardware's order. It stops at the
// first failure and leaves the channels added so far in place. Without any laser line there is
// nothing to add and the result is true.
bool COstraTrack::AddLaserLineChannels(bool onlyMissing) {
    for (const std::int32_t wavelength : LaserLineWavelengths(*Root())) {
        // The same decimal text that MakeIlluminationChannelName builds, so a channel made here
        // can be found again by that name.
        const std::string name = std::to_string(wavelength);
        // A channel that already exists is passed over whole, so its power and acquire state
        // survive; only newly added ones get the defaults below.
        if (onlyMissing && ItemNamed(Children(TrackChildKind::IlluminationChannel), name))
            continue;
        if (!AddChild(TrackChildKind::IlluminationChannel, name))
            return false;
        COstraIlluminationChannel channel;
        // AddChild reports only success, so the new channel is looked up by name before it can be
        // filled in.
        if (!channel.Attach(SharedRoot(),
                            ItemNamed(Children(TrackChildKind::IlluminationChannel), name)))
            return false;
        channel.SetWavelength(wavelength);
        channel.SetPower(kNewIlluminationPower);
        channel.SetAcquire(false);
    }
    return true;
}

// Builds the track in two stages: values and child objects while announcements are off, then the
// switching on of the track and its first channel. A false result may leave a partly built track,
// since nothing already added is removed here.
bool COstraTrack::InitialiseNewTrack(bool bleach, std::int32_t order) {
    if (!Bound())
        return false;
    {
        // Lives only to the end of this block, so that the many writes of the set-up stay silent
        // while ApplyAcquire and SwitchDetectionChannel below run after it is gone.
        const CLocalEventsOff quiet;
        SetNewTrackValues(order);
        SetBool<TrackRows::IsRatioTrack>(false);
        SetBool<TrackRows::IsBleachTrack>(bleach);

        CMavikCollimators collimators;
        collimators.Attach(Root()->GetHardware());
        const std::int32_t count = collimators.GetCount();
        // A track has two collimator slots. A slot without hardware keeps the empty name and
        // position 0: with one collimator, the second slot is written as "" and 0. Collimators
        // beyond the second are ignored.
        std::string names[2];
        std::int32_t positions[2] = {0, 0};
        for (std::int32_t index = 0; index < 2 && index < count; ++index) {
            // The two reads below answer for the selected collimator, so the selection has to come
            // first.
            if (!collimators.SelectByIndex(index))
                return false;
            names[index] = collimators.Item<CollimatorRows::strName>();
            positions[index] = collimators.Item<mavik::ICollim::lValue>();
        }
        Set<TrackRows::IDAvailableCollimator1>(names[0]);
        Set<TrackRows::CollimatorPosition1>(positions[0]);
        Set<TrackRows::IDAvailableCollimator2>(names[1]);
        Set<TrackRows::CollimatorPosition2>(positions[1]);

        if (!bleach) {
            CMavikPmts pmts;
            pmts.Attach(Root()->GetHardware());
            // Channel numbers follow the detectors and are not closed up: if only detectors 1 and
            // 3 exist, the track gets channels 1 and 3 and no channel 2.
            for (std::int32_t channel = 1; channel <= kChannelNumbers; ++channel) {
                if (!pmts.Exists(MakePmtName(channel)))
                    continue;
                const std::string name = MakeChannelName(channel);
                // Both channels must bear the same name, because COstraDataChannel finds the
                // detection channel that belongs to it by its own name.
                if (!AddChild(TrackChildKind::DetectionChannel, name) ||
                    !AddChild(TrackChildKind::DataChannel, name))
                    return false;
            }
        }
        // Bleach tracks need laser lines too, so this step stands outside the conditions that give
        // detection channels and beam splitters to ordinary tracks only.
        if (!AddLaserLineChannels())
            return false;
        if (!bleach) {
            for (std::int32_t splitter = 1; splitter <= kBeamSplitters; ++splitter)
                if (!AddChild(TrackChildKind::BeamSplitter, MakeBeamSplitterName(splitter)))
                    return false;
            // Comes after the loop so that all four beam splitters exist when they are checked.
            CheckBeamSplitters(true);
        }
    }
    // SetNewTrackValues wrote Acquire as off; the track is switched on only now that its children
    // exist.
    ApplyAcquire(true);
    if (!bleach)
        SwitchDetectionChannel(1, true, kNewChannelColor, kNewChannelBits);
    return true;
}

// A ratio track has no light path of its own: both collimator slots are emptied, and it gets two
// data channels but no detection channels, laser lines or beam splitters. Unlike
// InitialiseNewTrack it also writes the track's name.
bool COstraTrack::InitialiseRatioTrack(std::int32_t order) {
    if (!Bound())
        return false;
    {
        const CLocalEventsOff quiet;
        Set<TrackRows::Name>(std::string(kRatioTrackName));
        SetBool<TrackRows::IsRatioTrack>(true);
        SetNewTrackValues(order);
        Set<TrackRows::IDAvailableCollimator1>(std::string());
        Set<TrackRows::CollimatorPosition1>(std::int32_t{0});
        Set<TrackRows::IDAvailableCollimator2>(std::string());
        Set<TrackRows::CollimatorPosition2>(std::int32_t{0});
    }
    ApplyAcquire(true);
    // Two separate statements rather than one && expression, so the second channel is tried even
    // when the first one fails.
    const bool first = AddChild(TrackChildKind::DataChannel, kRatioChannel1);
    const bool second = AddChild(TrackChildKind::DataChannel, kRatioChannel2);
    return first && second;
}

// Leaves ordinary tracks and ratio tracks that already hold two data channels untouched and
// answers true for them, so it can be called repeatedly.
bool COstraTrack::EnsureRatioChannels() {
    if (!Bound())
        return false;
    if (!IsRatioTrack(Item()) || CountOf(Children(TrackChildKind::DataChannel)) == 2)
        return true;
    const bool first = AddChild(TrackChildKind::DataChannel, kRatioChannel1);
    const bool second = AddChild(TrackChildKind::DataChannel, kRatioChannel2);
    return first && second;
}

} // namespace kyr7vba
