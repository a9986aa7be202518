// The grab store's channel list.
#include <hardware-control/grab/grab_channel_list.h>

namespace mavik {

// Keeps a scan's channels in one vector per track, in the order they were added, and finds them
// again by counting. Plain and data channels share these vectors, so the n of a lookup counts
// entries of the requested kind and is not a vector position. Numbers over all tracks run through
// the tracks in ascending order, and every answer is counted afresh, so no index needs updating
// after a change.
bool CGrabChannelList::Add(std::int32_t track, std::int32_t bufferIndex,
                           const ScanRatioDefinition* ratio) {
    // Tracks cannot be skipped: with two tracks present, 0 and 1 append, 2 opens a new track and 3
    // is refused.
    if (track < 0 || track > GetNumberTracks())
        return false;
    if (track == GetNumberTracks())
        m_tracks.emplace_back();
    Entry entry;
    entry.track = track;
    entry.bufferIndex = bufferIndex;
    // With type 0 the channel stays plain and the constants passed along are not kept.
    if (ratio != nullptr && ratio->RatioType != 0) {
        entry.plain = false;
        entry.ratio = *ratio;
    }
    m_tracks[static_cast<std::size_t>(track)].push_back(std::move(entry));
    return true;
}

std::int32_t CGrabChannelList::GetNumberTracksWithPlainChannels() const {
    std::int32_t count = 0;
    for (std::int32_t t = 0; t < GetNumberTracks(); ++t)
        count += GetPlainChannels(t) > 0 ? 1 : 0;
    return count;
}

std::int32_t CGrabChannelList::GetPlainChannels(std::int32_t track) const {
    if (track < 0 || track >= GetNumberTracks())
        return 0;
    std::int32_t count = 0;
    for (const Entry& e : m_tracks[static_cast<std::size_t>(track)])
        count += e.plain ? 1 : 0;
    return count;
}

std::int32_t CGrabChannelList::GetPlainChannels() const {
    std::int32_t count = 0;
    for (std::int32_t t = 0; t < GetNumberTracks(); ++t)
        count += GetPlainChannels(t);
    return count;
}

// The pointer leads into the track's vector, so a later Add or Clear can invalidate it.
const CGrabChannelList::Entry* CGrabChannelList::plainEntry(std::int32_t track,
                                                            std::int32_t n) const {
    if (track < 0 || track >= GetNumberTracks() || n < 0)
        return nullptr;
    for (const Entry& e : m_tracks[static_cast<std::size_t>(track)])
        if (e.plain && n-- == 0)
            return &e;
    return nullptr;
}

std::int32_t CGrabChannelList::GetPlainBufferIndex(std::int32_t track, std::int32_t n) const {
    const Entry* e = plainEntry(track, n);
    return e ? e->bufferIndex : 0;
}

std::int32_t CGrabChannelList::GetPlainBufferIndex(std::int32_t n) const {
    for (std::int32_t t = 0; t < GetNumberTracks(); ++t) {
        const std::int32_t inTrack = GetPlainChannels(t);
        if (n < inTrack)
            return GetPlainBufferIndex(t, n);
        // With 2 and 3 plain channels in tracks 0 and 1, n = 3 becomes 1, the second of track 1.
        n -= inTrack;
    }
    return 0;
}

std::int32_t CGrabChannelList::GetGlobalPlainIndex(std::int32_t track, std::int32_t n) const {
    std::int32_t before = 0;
    for (std::int32_t t = 0; t < track && t < GetNumberTracks(); ++t)
        before += GetPlainChannels(t);
    return before + n;
}

std::int32_t CGrabChannelList::GetDataChannels() const {
    std::int32_t count = 0;
    for (const auto& track : m_tracks)
        for (const Entry& e : track)
            count += e.plain ? 0 : 1;
    return count;
}

const CGrabChannelList::Entry* CGrabChannelList::GetDataChannel(std::int32_t n) const {
    if (n < 0)
        return nullptr;
    for (const auto& track : m_tracks)
        for (const Entry& e : track)
            if (!e.plain && n-- == 0)
                return &e;
    return nullptr;
}

// The first match takes the type and constants; it remains a data channel even if the new type is
// 0.
bool CGrabChannelList::UpdateRatio(std::int32_t bufferIndex, const ScanRatioDefinition& ratio) {
    for (auto& track : m_tracks)
        for (Entry& e : track)
            if (!e.plain && e.bufferIndex == bufferIndex) {
                e.ratio.RatioType = ratio.RatioType;
                e.ratio.RatioConstant1 = ratio.RatioConstant1;
                e.ratio.RatioConstant2 = ratio.RatioConstant2;
                e.ratio.RatioConstant3 = ratio.RatioConstant3;
                e.ratio.RatioConstant4 = ratio.RatioConstant4;
                return true;
            }
    return false;
}

} // namespace mavik
