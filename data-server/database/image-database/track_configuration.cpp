// The tracks, channels and same-configuration tests of the acquisition texts.
#include <data-server/database/image-database/track_configuration.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>

#include <cmath>
#include <functional>
#include <strings.h>

namespace ostra {

namespace {

using platform::ComPtr;

bool SameTrackText(const char* a, const char* b) {
    return ::strcasecmp(a ? a : "", b ? b : "") == 0;
}

bool IsEmptyText(const char* text) {
    return !text || !*text;
}

template <class T, class C>
std::vector<ComPtr<T>> ElementsOf(C* collection) {
    std::vector<ComPtr<T>> elements;
    for (std::int32_t i = 0, n = collection ? collection->GetCount() : 0; i < n; ++i)
        if (auto element = platform::comCast<T>(collection->GetItemAt(i)))
            elements.push_back(std::move(element));
    return elements;
}

// The position of the reference track; nothing when an order before it has no track, the end
// of `tracks` when no track has an acquired channel.
std::optional<std::size_t> ReferenceTrack(COleRecording& recording,
                                          const std::vector<TrackRef>& tracks) {
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!tracks[i])
            return std::nullopt;
        if (recording.TrackHasAcquiredChannel(*tracks[i]))
            return i;
    }
    return tracks.size();
}

// Runs `matches(reference, other, otherIsSecond)` for every qualifying track after the
// reference track.
std::optional<bool>
CompareWithReference(COleRecording& recording, const std::vector<TrackRef>& tracks,
                     const std::function<bool(COleTrack&, COleTrack&, bool)>& matches) {
    const std::optional<std::size_t> reference = ReferenceTrack(recording, tracks);
    if (!reference)
        return std::nullopt;
    for (std::size_t i = *reference + 1; i < tracks.size(); ++i) {
        if (!tracks[i] || !IsQualifyingTrack(recording, *tracks[i]))
            continue;
        if (!matches(*tracks[*reference], *tracks[i], i + 1 == 2))
            return false;
    }
    return true;
}

// Every counted detection channel of `from` has a counted one of the same name in `to` for
// which `agree` holds.
bool EveryChannelHasCounterpart(
    COleTrack& from, COleTrack& to,
    const std::function<bool(const COleDetectionChannel&, const COleDetectionChannel&)>& agree) {
    const auto others = CountedDetectionChannelsOf(to);
    for (const auto& channel : CountedDetectionChannelsOf(from)) {
        bool found = false;
        for (const auto& other : others)
            if (SameTrackText(channel->m_name, other->m_name) && agree(*channel, *other)) {
                found = true;
                break;
            }
        if (!found)
            return false;
    }
    return true;
}

std::optional<bool> HaveSameDetectionChannels(
    COleRecording& recording, const std::vector<TrackRef>& tracks,
    const std::function<bool(const COleDetectionChannel&, const COleDetectionChannel&)>& agree) {
    return CompareWithReference(
        recording, tracks, [&](COleTrack& reference, COleTrack& other, bool otherIsSecond) {
            return EveryChannelHasCounterpart(reference, other, agree) &&
                   (!otherIsSecond || EveryChannelHasCounterpart(other, reference, agree));
        });
}

struct LaserLine {
    double wavelength;
    double power;
    bool operator==(const LaserLine&) const = default;
};

std::vector<LaserLine> CountedLaserLines(COleTrack& track) {
    std::vector<LaserLine> lines;
    for (const auto& line : AcquiredLaserLinesOf(track, kSmallestCountedPower))
        lines.push_back({line->m_wavelength, line->m_power});
    return lines;
}

} // namespace

std::optional<std::vector<TrackRef>> TracksByMultiplexOrder(COleRecording& recording) {
    COleTracks* all = recording.GetTracks();
    if (!all)
        return std::nullopt;
    std::vector<TrackRef> tracks;
    for (std::int32_t order = 1, n = all->GetCount(); order <= n; ++order)
        tracks.push_back(recording.FindTrackByMultiplexOrder(order));
    return tracks;
}

bool TrackAcquires(const COleTrack& track) {
    return track.m_acquire != 0;
}

bool IsQualifyingTrack(COleRecording& recording, COleTrack& track) {
    return TrackAcquires(track) && recording.TrackHasAcquiredChannel(track);
}

std::vector<ComPtr<COleBeamSplitter>> BeamSplittersOf(COleTrack& track) {
    return ElementsOf<COleBeamSplitter>(track.GetBeamSplittersCollection());
}

std::vector<ComPtr<COleDataChannel>> AcquiredDataChannelsOf(COleTrack& track) {
    auto channels = ElementsOf<COleDataChannel>(track.GetDataChannelsCollection());
    std::erase_if(channels, [](const auto& c) { return c->m_acquire == 0; });
    return channels;
}

std::vector<ComPtr<COleDetectionChannel>> CountedDetectionChannelsOf(COleTrack& track) {
    auto channels = ElementsOf<COleDetectionChannel>(track.GetDetectionChannelsCollection());
    COleDataChannels* data = track.GetDataChannelsCollection();
    std::erase_if(channels, [data](const auto& c) {
        return c->m_acquire == 0 || !data || !data->FindByName(c->m_name.GetString());
    });
    return channels;
}

std::vector<ComPtr<COleIlluminationChannel>> AcquiredLaserLinesOf(COleTrack& track,
                                                                  double minimumPower) {
    auto lines = ElementsOf<COleIlluminationChannel>(track.GetIlluminationChannelsCollection());
    std::erase_if(lines, [minimumPower](const auto& line) {
        return line->m_acquire == 0 || !(line->m_power > minimumPower);
    });
    return lines;
}

std::string BeamSplitterDisplayName(const char* name) {
    const std::string text = name ? name : "";
    if (text.starts_with("NT"))
        return "DBS" + text.substr(2);
    if (text.starts_with("HT"))
        return "MBS" + text.substr(2);
    return text;
}

const char* DetectionFilterOf(const COleDetectionChannel& channel) {
    return channel.m_idPotentialFilter.GetString();
}

const char* BeamSplitterFilterOf(const COleBeamSplitter& splitter) {
    return splitter.m_idPotentialFilter.GetString();
}

std::optional<bool> HaveSameBeamSplitters(COleRecording& recording,
                                          const std::vector<TrackRef>& tracks) {
    return CompareWithReference(
        recording, tracks, [](COleTrack& reference, COleTrack& other, bool) {
            const auto others = BeamSplittersOf(other);
            for (const auto& splitter : BeamSplittersOf(reference)) {
                const char* name = splitter->m_name.GetString();
                const char* filter = BeamSplitterFilterOf(*splitter);
                // A beam splitter without name or filter is never found in another track.
                if (IsEmptyText(name) || IsEmptyText(filter))
                    return false;
                bool present = false;
                for (const auto& candidate : others)
                    present = present || (SameTrackText(name, candidate->m_name) &&
                                          SameTrackText(filter, BeamSplitterFilterOf(*candidate)));
                if (!present)
                    return false;
            }
            return true;
        });
}

std::optional<bool> HaveSameLaserLines(COleRecording& recording,
                                       const std::vector<TrackRef>& tracks) {
    std::optional<std::vector<LaserLine>> first;
    for (const TrackRef& track : tracks) {
        if (!track || !IsQualifyingTrack(recording, *track))
            continue;
        std::vector<LaserLine> lines = CountedLaserLines(*track);
        if (!first)
            first = std::move(lines);
        else if (lines != *first)
            return false;
    }
    return true;
}

std::optional<bool> HaveSameFilters(COleRecording& recording, const std::vector<TrackRef>& tracks) {
    return HaveSameDetectionChannels(
        recording, tracks, [](const COleDetectionChannel& a, const COleDetectionChannel& b) {
            if (SameTrackText(a.m_name, "ChD"))
                return true;
            return !IsEmptyText(DetectionFilterOf(a)) &&
                   SameTrackText(DetectionFilterOf(a), DetectionFilterOf(b));
        });
}

std::optional<bool> HaveSamePinholes(COleRecording& recording,
                                     const std::vector<TrackRef>& tracks) {
    return HaveSameDetectionChannels(
        recording, tracks, [](const COleDetectionChannel& a, const COleDetectionChannel& b) {
            return std::fabs(a.m_pinholeDiameter - b.m_pinholeDiameter) < 1e-6;
        });
}

} // namespace ostra
