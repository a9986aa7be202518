// The recording's tracks as the collimator optimisation reads them.
#include <hardware-control/scan/collimator_tracks.h>

#include <hardware-control/scan/scan_controller.h>
#include <hardware-control/scan/scan_setup.h>

#include <platform/base/strings.h>

namespace mavik {

namespace {
// Channel "Ch<n>" is filtered by the wheel "EF<n>": the channel's second filter when its second
// set is that wheel, else its first.
std::string emissionFilterOf(const wire::ScanDetectionChannelRecord& channel) {
    std::string wheel = channel.Name;
    if (wheel.size() > 2 && platform::equalsNoCase(wheel.substr(0, 2), "Ch"))
        wheel = "EF" + wheel.substr(2);
    if (!channel.IDAvailableFilterSet1.empty() &&
        platform::equalsNoCase(channel.IDAvailableFilterSet1, wheel))
        return channel.IDPotentialFilter1;
    return channel.IDPotentialFilter;
}
} // namespace

std::vector<CollimatorTrack> CollimatorTracksOf(const CScanRecording& recording) {
    std::vector<CollimatorTrack> tracks;
    tracks.reserve(recording.tracks.size());
    for (const auto& source : recording.tracks) {
        CollimatorTrack& track = tracks.emplace_back();
        for (const auto& channel : source->detectionChannels)
            track.detection.push_back(
                {channel->values.Name, channel->acquired(), emissionFilterOf(channel->values)});
        for (const auto& channel : source->illuminationChannels)
            track.illumination.push_back({channel->acquired(), channel->values.Wavelength});
    }
    return tracks;
}

bool CScanController::CurrentTracks(std::vector<CollimatorTrack>& tracks) {
    tracks = CollimatorTracksOf(m_recording);
    return true;
}

} // namespace mavik
