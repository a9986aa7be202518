// A data-server recording for the tests of the scan set-up objects: tracks with their flags and
// multiplex orders, detection and data channels of the same names, and beam splitters, every
// call logged. Items are found by position or by name, as the data server finds them.
//
// DISPIDs of the data server: IOleRecording GetNumberOfChannels 49, Tracks 50; IOleTrack Name 1,
// MultiplexOrder 8 (from 1), Acquire 13, IsBleachTrack 14, IsRatioTrack 20, DetectionChannels
// 22, IlluminationChannels 23, BeamSplitters 24, DataChannels 25; IOleDetectionChannel Name 1,
// IdAvailableAmplifier 5, Acquire 20; IOleDataChannel Name 1, Acquire 6; IOleBeamSplitter
// IDPotentialFilter 1, IDAvailableFilterSet 2, Name 3 (a beam splitter is named after its filter
// set here); collections Count 1, Item 2.
#pragma once

#include <automation/object-model/common/tests/fake_server_object.h>

#include <platform/automation/variant.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kyr7vba::test_support {

namespace fake_ids {
inline constexpr platform::DispId kNumberOfChannels = 49;
inline constexpr platform::DispId kTracks = 50;
inline constexpr platform::DispId kTrackName = 1;
inline constexpr platform::DispId kMultiplexOrder = 8;
inline constexpr platform::DispId kTrackAcquire = 13;
inline constexpr platform::DispId kIsBleachTrack = 14;
inline constexpr platform::DispId kIsRatioTrack = 20;
inline constexpr platform::DispId kDetectionChannels = 22;
inline constexpr platform::DispId kBeamSplitters = 24;
inline constexpr platform::DispId kDataChannels = 25;
inline constexpr platform::DispId kChannelName = 1;
inline constexpr platform::DispId kAmplifier = 5;
inline constexpr platform::DispId kDetectionAcquire = 20;
inline constexpr platform::DispId kDataAcquire = 6;
inline constexpr platform::DispId kFilter = 1;
inline constexpr platform::DispId kFilterSet = 2;
inline constexpr platform::DispId kSplitterName = 3;
inline constexpr FakeCollectionIds kCollection{.count = 1, .item = 2};
} // namespace fake_ids

// Members of the data server's channels that the tests of several objects read:
// IOleDetectionChannel DetectorGainFirstImage 3, DetectorGainLastImage 4, IdAvailablePinhole 10,
// PinholeDiameter 11; IOleIlluminationChannel Wavelength 2, Acquire 4.
namespace channel_ids {
inline constexpr platform::DispId kGainFirst = 3;
inline constexpr platform::DispId kGainLast = 4;
inline constexpr platform::DispId kPinhole = 10;
inline constexpr platform::DispId kDiameter = 11;
inline constexpr platform::DispId kWavelength = 2;
inline constexpr platform::DispId kLightAcquire = 4;
} // namespace channel_ids

struct FakeChannelSpec {
    const char* name;
    bool detectionOn = false;
    bool dataOn = false;
};

struct FakeTrackSpec {
    bool acquire = true;
    bool ratio = false;
    bool bleach = false;
    std::int32_t order = 0; // from 0
    std::vector<FakeChannelSpec> channels = {};
    std::vector<std::pair<const char*, const char*>> splitters = {}; // filter set, filter
};

inline platform::Variant ServerTruth(bool on) {
    return platform::Variant(static_cast<std::int16_t>(on ? -1 : 0));
}

class FakeRecording {
public:
    FakeRecording(std::shared_ptr<FakeServerObject::Log> log,
                  const std::vector<FakeTrackSpec>& specs)
        : m_log(std::move(log)) {
        using namespace fake_ids;
        m_recording = Make("Recording");
        auto tracks = Make("Tracks", kCollection);
        for (const FakeTrackSpec& spec : specs) {
            auto track = Make("Track" + std::to_string(m_tracks.size() + 1), kCollection);
            track->values[kTrackName] = platform::Variant(track->name());
            track->values[kTrackAcquire] = ServerTruth(spec.acquire);
            track->values[kIsRatioTrack] = ServerTruth(spec.ratio);
            track->values[kIsBleachTrack] = ServerTruth(spec.bleach);
            track->values[kMultiplexOrder] = platform::Variant(spec.order + 1);
            Entry entry{track, Make("DetectionChannels", kCollection),
                        Make("DataChannels", kCollection), Make("BeamSplitters", kCollection)};
            for (const FakeChannelSpec& channel : spec.channels) {
                auto detection = Make(channel.name);
                detection->values[kChannelName] = platform::Variant(std::string(channel.name));
                detection->values[kDetectionAcquire] = ServerTruth(channel.detectionOn);
                entry.detection->items.push_back(detection);
                auto data = Make(channel.name);
                data->values[kChannelName] = platform::Variant(std::string(channel.name));
                data->values[kDataAcquire] = ServerTruth(channel.dataOn);
                entry.data->items.push_back(data);
            }
            for (const auto& [set, filter] : spec.splitters) {
                auto splitter = Make(set);
                splitter->values[kFilterSet] = platform::Variant(std::string(set));
                splitter->values[kSplitterName] = platform::Variant(std::string(set));
                splitter->values[kFilter] = platform::Variant(std::string(filter));
                entry.splitters->items.push_back(splitter);
            }
            track->values[kDetectionChannels] = Dispatch(entry.detection);
            track->values[kDataChannels] = Dispatch(entry.data);
            track->values[kBeamSplitters] = Dispatch(entry.splitters);
            tracks->items.push_back(track);
            m_tracks.push_back(std::move(entry));
        }
        m_recording->values[kTracks] = Dispatch(tracks);
        m_recording->values[kNumberOfChannels] = platform::Variant(std::int32_t{0});
    }

    platform::ComPtr<platform::IDispatch> Dispatch() const {
        return platform::ComPtr<platform::IDispatch>(m_recording);
    }
    FakeServerObject& Recording() { return *m_recording; }
    FakeServerObject& Track(std::size_t track) { return *m_tracks.at(track).track; }
    FakeServerObject& Detection(std::size_t track, std::size_t index) {
        return *m_tracks.at(track).detection->items.at(index);
    }
    FakeServerObject& Data(std::size_t track, std::size_t index) {
        return *m_tracks.at(track).data->items.at(index);
    }
    FakeServerObject& Splitter(std::size_t track, std::size_t index) {
        return *m_tracks.at(track).splitters->items.at(index);
    }
    // What the data server reports as the recording's active channels.
    void SetNumberOfChannels(std::int32_t count) {
        m_recording->values[fake_ids::kNumberOfChannels] = platform::Variant(count);
    }

private:
    struct Entry {
        platform::ComPtr<FakeServerObject> track;
        platform::ComPtr<FakeServerObject> detection;
        platform::ComPtr<FakeServerObject> data;
        platform::ComPtr<FakeServerObject> splitters;
    };

    platform::ComPtr<FakeServerObject> Make(std::string name, FakeCollectionIds ids = {}) {
        return platform::makeCom<FakeServerObject>(m_log, std::move(name), ids);
    }
    static platform::Variant Dispatch(const platform::ComPtr<FakeServerObject>& object) {
        return platform::Variant(platform::ComPtr<platform::IDispatch>(object));
    }

    std::shared_ptr<FakeServerObject::Log> m_log;
    platform::ComPtr<FakeServerObject> m_recording;
    std::vector<Entry> m_tracks;
};

} // namespace kyr7vba::test_support
