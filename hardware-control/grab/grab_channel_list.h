// The channels a scan stores, track by track: plain channels from the detectors and data
// channels computed from two others, each with the buffer it is written into.
#pragma once

#include <hardware-control/grab/scan_ratio_definition.h>

#include <cstdint>
#include <vector>

namespace mavik {

// A buffer index >= 0 names the primary (or secondary) buffer of that index; < 0 is the one's
// complement of a private channel plane.
class CGrabChannelList {
public:
    struct Entry {
        std::int32_t track = 0;
        std::int32_t bufferIndex = 0;
        bool plain = true;
        ScanRatioDefinition ratio;
    };

    // Appends a channel to `track`, which must exist or be the next track number. A ratio
    // definition with a type other than 0 makes a data channel.
    bool Add(std::int32_t track, std::int32_t bufferIndex, const ScanRatioDefinition* ratio);
    void Clear() { m_tracks.clear(); }

    std::int32_t GetNumberTracks() const { return static_cast<std::int32_t>(m_tracks.size()); }
    std::int32_t GetNumberTracksWithPlainChannels() const;
    std::int32_t GetPlainChannels(std::int32_t track) const;
    std::int32_t GetPlainChannels() const;
    // Buffer index of the n-th plain channel of a track, or of all tracks; 0 when absent.
    std::int32_t GetPlainBufferIndex(std::int32_t track, std::int32_t n) const;
    std::int32_t GetPlainBufferIndex(std::int32_t n) const;
    // Position of a track's n-th plain channel among the plain channels of all tracks.
    std::int32_t GetGlobalPlainIndex(std::int32_t track, std::int32_t n) const;
    std::int32_t GetDataChannels() const;
    // The n-th data channel over all tracks; null when absent.
    const Entry* GetDataChannel(std::int32_t n) const;
    // Type and constants of the data channel written into `bufferIndex`; false when none.
    bool UpdateRatio(std::int32_t bufferIndex, const ScanRatioDefinition& ratio);

private:
    const Entry* plainEntry(std::int32_t track, std::int32_t n) const;
    std::vector<std::vector<Entry>> m_tracks;
};

} // namespace mavik
