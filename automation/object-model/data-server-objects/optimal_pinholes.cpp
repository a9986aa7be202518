// The Airy-unit and sectioning pinholes, both found by the pinhole search over the detection
// channel's own computations.
#include <automation/object-model/data-server-objects/optimal_pinholes.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/pinhole_search.h>
#include <automation/object-model/data-server-objects/track_binding.h>
#include <automation/object-model/events/local_events.h>

#include <thread>

namespace kyr7vba {

namespace {
// The optical section wanted, in frame spacings.
constexpr double kSectionsPerFrameSpacing = 2.0;

// Any non-zero server value counts as on.
bool IsOn(const COstraDetectionChannel& channel) {
    return channel.Get<ostra::IOleDetectionChannel::Acquire>() != 0;
}

// Gives each switched-on detection channel of one track the diameter whose optical section comes
// to `section`. Channels that cannot be bound or are switched off keep their pinhole, and the loop
// goes on with the next.
void SetSectioningPinholes(const std::shared_ptr<IKyrRoot>& root, const TrackDriver& track,
                           double section) {
    const ChildCollection channels = DetectionChannelsOf(track);
    const std::int32_t count = channels.Call<ostra::IOleAcquisitionCollection::Count>();
    for (std::int32_t index = 0; index < count; ++index) {
        COstraDetectionChannel channel;
        // The order of the two tests matters: IsOn reads through the binding that Attach makes.
        if (!channel.Attach(
                root,
                channels.Call<ostra::IOleAcquisitionCollection::Item>(platform::Variant(index)),
                track) ||
            !IsOn(channel))
            continue;
        // The search tries diameters by asking the channel what section each would give. The
        // lambda only computes; the pinhole itself is set once, with the result.
        const double diameter = SearchPinholeDiameter(
            [&](double d) { return channel.ZResolution(track, d); }, section, kSectionTolerance);
        channel.SetPinholeDiameter(diameter);
        // The search asks the hardware many times: let the other threads of the process run.
        std::this_thread::yield();
    }
}
} // namespace

// Runs the same search as the sectioning pinholes, but measures each trial diameter in Airy units
// and returns the result instead of setting it.
double CalcPinholeDiameterFromAiry(const platform::ComPtr<platform::IDispatch>& track,
                                   const platform::ComPtr<platform::IDispatch>& channel,
                                   double airy) {
    // dynamic_cast gives null for a null pointer as well as for an object of another class, so a
    // missing object and a foreign one both end in the 0.0 below.
    const auto* trackObject = dynamic_cast<const ITrackBinding*>(track.get());
    const auto* channelObject = dynamic_cast<const OstraDetectionChannel*>(channel.get());
    if (trackObject == nullptr || channelObject == nullptr)
        return 0.0;
    const TrackDriver bound = trackObject->BoundTrack();
    const COstraDetectionChannel& helper = channelObject->GetHelper();
    return SearchPinholeDiameter([&](double d) { return helper.AiryUnits(bound, d); }, airy,
                                 kAiryUnitsTolerance);
}

// Walks the recording's tracks and hands each acquired normal track to SetSectioningPinholes.
// Without a recording no pinhole is touched, but the closing event is still announced.
void CalculateOptimalPinholes(const std::shared_ptr<IKyrRoot>& root) {
    if (!root)
        return;
    {
        // The inner block ends this guard before the closing event; inside the block that event
        // would fall under the same silence as the single changes.
        CLocalEventsOff quiet;
        COstraRecording recording;
        if (recording.Attach(root, root->GetRecording())) {
            // A plane spacing of 0.5 asks for sections of 1.0, in the same unit as the spacing.
            // The value is read once and serves all tracks.
            const double section =
                kSectionsPerFrameSpacing * recording.Get<ostra::IOleRecording::PlaneSpacing>();
            const ChildCollection tracks = recording.Tracks();
            const std::int32_t count = recording.TrackCount();
            for (std::int32_t index = 0; index < count; ++index) {
                const TrackDriver track(
                    tracks.Call<ostra::IOleAcquisitionCollection::Item>(platform::Variant(index)));
                // The binding is tested first because the other two tests read from the track.
                if (track.IsBound() && IsNormalTrack(track) && IsAcquired(track))
                    SetSectioningPinholes(root, track, section);
            }
        }
    }
    ThrowLocalEvent(root->GetEvents(), enumEvent::eEventCalculateOptimalPinholes);
}

} // namespace kyr7vba
