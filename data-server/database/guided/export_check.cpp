// The guided-mode export's refusals.
#include <data-server/database/guided/export_check.h>

#include <data-server/acquisition/track.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

#include <strings.h>
#include <vector>

namespace ostra {

namespace {

constexpr ErrorCodeWord Refusal(std::uint32_t stringId) {
    return ErrorCode::kBoxOk | ErrorCode::kInternal | stringId;
}

bool Refuse(std::uint32_t stringId) {
    ReportError(Refusal(stringId));
    return false;
}

bool IsMode(const char* mode, const char* name) {
    return mode && strcasecmp(mode, name) == 0;
}

// The tracks of multiplex order 1, 2, ... up to the first order that no track has.
std::vector<platform::ComPtr<COleTrack>> TracksInMultiplexOrder(COleCollectionCommandTarget* all) {
    std::vector<platform::ComPtr<COleTrack>> reached;
    if (!all)
        return reached;
    for (std::int32_t order = 1;; ++order) {
        bool found = false;
        for (std::int32_t i = 0; i < all->GetCount(); ++i) {
            auto track = platform::comCast<COleTrack>(all->GetItemAt(i));
            if (track && track->m_multiplexOrder == order) {
                reached.push_back(track);
                found = true;
            }
        }
        if (!found)
            return reached;
    }
}

bool AcquiresRatioChannel(COleTrack& track) {
    if (!track.m_acquire || track.m_isBleachTrack)
        return false;
    COleDataChannels* channels = track.GetDataChannelsCollection();
    for (std::int32_t i = 0; channels && i < channels->GetCount(); ++i) {
        auto channel = channels->At(i);
        if (channel && channel->m_acquire && channel->m_ratioType != 0)
            return true;
    }
    return false;
}

bool Bleaches(const COleTrack& track) {
    return track.m_acquire && track.m_isBleachTrack && track.m_useBleachParameters;
}

} // namespace

bool CheckExportableToGuidedMode(const ExportedRecording& recording) {
    const auto tracks = TracksInMultiplexOrder(recording.tracks);
    if (IsMode(recording.scanMode, "TV") || tracks.empty())
        return Refuse(StringId::kNoScanParameterInformationForImage);
    if (IsMode(recording.scanMode, "MeanOfRoi"))
        return Refuse(StringId::kCannotExportMeanOfRois);
    for (const auto& track : tracks)
        if (AcquiresRatioChannel(*track))
            return Refuse(StringId::kCannotExportRatioChannels);
    if (recording.hasEnabledBleachRegion)
        for (const auto& track : tracks)
            if (Bleaches(*track))
                return Refuse(StringId::kCannotExportBleach);
    if (recording.scanDirection == 1)
        return Refuse(StringId::kCannotExportBidirectional);
    return true;
}

} // namespace ostra
