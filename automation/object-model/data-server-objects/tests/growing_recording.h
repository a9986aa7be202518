// A data-server recording whose tracks and channels can be added and removed, for the tests of
// the recording and track objects. DISPIDs of the data server: IOleRecording
// GetNumberOfChannels 49, Tracks 50, Lasers 51, Timers 52, Markers 53; IOleTrack Name 1,
// MultiplexType 7, MultiplexOrder 8 (from 1), Acquire 13, IsBleachTrack 14, IsRatioTrack 20,
// BleachCount 21, DetectionChannels 22, IlluminationChannels 23, BeamSplitters 24,
// DataChannels 25; channels Name 1 (beam splitters 3), detection Acquire 20, data Acquire 6.
#pragma once

#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/data-server-objects/tests/growing_collection.h>

#include <memory>
#include <string>

namespace kyr7vba::test_support {

namespace growing_ids {
inline constexpr platform::DispId kLasers = 51;
inline constexpr platform::DispId kTimers = 52;
inline constexpr platform::DispId kMarkers = 53;
inline constexpr platform::DispId kIlluminationChannels = 23;
inline constexpr platform::DispId kMultiplexType = 7;
inline constexpr platform::DispId kBleachCount = 21;
} // namespace growing_ids

// Builds the recording once and lets tests grow it in two ways: by AddNew calls from the code
// under test, which are logged, or by AddTrack and AddChannel, which put items straight into the
// lists. The collections' factories hold `this`, so the object must stay at its address while
// AddNew can still be called.
class GrowingRecording {
public:
    explicit GrowingRecording(std::shared_ptr<FakeServerObject::Log> log) : m_log(std::move(log)) {
        using namespace fake_ids;
        m_recording = platform::makeCom<FakeServerObject>(m_log, "Recording");
        // The factory runs at each AddNew, so giveTracks and newTrackRaises can be changed between
        // two calls and act on the next track.
        m_tracks = Collection("Tracks", kTrackName, [this] { return NewTrack(); });
        m_recording->values[kTracks] = AsVariant(m_tracks);
        // The 1 is the name member by which items of these three collections are found.
        m_recording->values[growing_ids::kLasers] = AsVariant(Plain("Lasers", 1));
        m_recording->values[growing_ids::kTimers] = AsVariant(Plain("Timers", 1));
        m_recording->values[growing_ids::kMarkers] = AsVariant(Plain("Markers", 1));
        SetNumberOfChannels(0);
    }

    // Gives the same recording object as Recording(), but as the interface the code under test
    // attaches to.
    platform::ComPtr<platform::IDispatch> Dispatch() const {
        return platform::ComPtr<platform::IDispatch>(m_recording);
    }
    FakeServerObject& Recording() { return *m_recording; }
    GrowingCollection& Tracks() { return *m_tracks; }
    // Positions count from 0; `at` throws for one beyond the end.
    FakeServerObject& Track(std::size_t index) { return *m_tracks->items.at(index); }
    // The count is a value of its own: AddChannel doesn't raise it, so a test that depends on it
    // sets it here.
    void SetNumberOfChannels(std::int32_t count) {
        m_recording->values[fake_ids::kNumberOfChannels] = platform::Variant(count);
    }

    // A track at the end of the collection (no call is logged).
    FakeServerObject& AddTrack(const std::string& name, std::int32_t order, bool bleach = false,
                               bool ratio = false, bool acquire = true) {
        // giveTracks has to be true for this call, as NewTrack gives no track otherwise. A member
        // set in newTrackRaises fails on tracks made this way too.
        auto track = NewTrack();
        track->values[fake_ids::kTrackName] = platform::Variant(name);
        // Callers count the order from 0 and the server from 1, so order 0 is stored as 1.
        track->values[fake_ids::kMultiplexOrder] = platform::Variant(order + 1);
        track->values[fake_ids::kIsBleachTrack] = ServerTruth(bleach);
        track->values[fake_ids::kIsRatioTrack] = ServerTruth(ratio);
        track->values[fake_ids::kTrackAcquire] = ServerTruth(acquire);
        m_tracks->items.push_back(track);
        // The reference stays good while the collection holds the track.
        return *track;
    }
    // A detection channel and the data channel of the same name in `track`.
    void AddChannel(FakeServerObject& track, const std::string& name, bool on) {
        using namespace fake_ids;
        // Each pass pairs a collection with the Acquire member of its own channel kind, since the
        // two kinds use different numbers.
        for (auto [member, acquire] : {std::pair{kDetectionChannels, kDetectionAcquire},
                                       std::pair{kDataChannels, kDataAcquire}}) {
            auto& channels = CollectionOf(track, member);
            // Two separate objects share the name, so switching one off later leaves the other as
            // it was.
            auto channel = platform::makeCom<FakeServerObject>(m_log, name);
            channel->values[kChannelName] = platform::Variant(name);
            channel->values[acquire] = ServerTruth(on);
            // Added to the list directly, so no AddNew shows up in the log.
            channels.items.push_back(channel);
        }
    }
    // `member` must be one of the collections NewTrack puts on a track: the cast relies on a
    // GrowingCollection being there, and `at` throws if the member has no value. The reference
    // outlives the local `dispatch` because the track's own value still holds the collection.
    static GrowingCollection& CollectionOf(FakeServerObject& track, platform::DispId member) {
        auto dispatch = track.values.at(member).toDispatch().valueOr(nullptr);
        return *static_cast<GrowingCollection*>(dispatch.get());
    }

    // Whether AddNew of the tracks gives a track.
    bool giveTracks = true;
    // A member that fails on the tracks AddNew gives (DISPID_UNKNOWN: none).
    platform::DispId newTrackRaises = platform::DISPID_UNKNOWN;

private:
    platform::ComPtr<GrowingCollection> Collection(std::string name, platform::DispId nameMember,
                                                   GrowingCollection::Factory factory) {
        // All collections share the one log, so a test can read the calls to different objects in
        // the order they came.
        return platform::makeCom<GrowingCollection>(m_log, std::move(name), nameMember,
                                                    std::move(factory));
    }
    platform::ComPtr<GrowingCollection> Plain(std::string name, platform::DispId nameMember) {
        // `name` is copied into both the call and the factory, because the factory needs it for
        // later items: AddNew on "Lasers" gives an object called "Lasers item". No name member is
        // set on it here.
        return Collection(name, nameMember, [this, name] {
            return platform::makeCom<FakeServerObject>(m_log, name + " item");
        });
    }
    platform::ComPtr<FakeServerObject> NewTrack() {
        using namespace fake_ids;
        // An empty result makes AddNew answer an empty object and leave the collection unchanged.
        if (!giveTracks)
            return {};
        auto track = platform::makeCom<FakeServerObject>(m_log, "Track");
        // Set per track at its creation, so tracks made earlier keep working.
        if (newTrackRaises != platform::DISPID_UNKNOWN)
            track->raising.insert(newTrackRaises);
        // Each track gets collections of its own, so a channel added to one track doesn't appear
        // in another.
        track->values[kDetectionChannels] = AsVariant(Plain("DetectionChannels", kChannelName));
        track->values[kDataChannels] = AsVariant(Plain("DataChannels", kChannelName));
        // Beam splitters keep their name under a different member than channels do, hence the
        // other name id.
        track->values[kBeamSplitters] = AsVariant(Plain("BeamSplitters", kSplitterName));
        track->values[growing_ids::kIlluminationChannels] =
            AsVariant(Plain("IlluminationChannels", kChannelName));
        return track;
    }
    template <class T>
    static platform::Variant AsVariant(const platform::ComPtr<T>& object) {
        // Converts to the plain dispatch interface first, so collections and simple objects are
        // stored in the same form.
        return platform::Variant(platform::ComPtr<platform::IDispatch>(object));
    }

    std::shared_ptr<FakeServerObject::Log> m_log;
    platform::ComPtr<FakeServerObject> m_recording;
    platform::ComPtr<GrowingCollection> m_tracks;
};

} // namespace kyr7vba::test_support
