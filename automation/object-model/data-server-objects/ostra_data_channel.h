// OstraDataChannel: one data channel of a track (the image data of a detection channel, or in
// the ratio track the channel computed from two sources), and COstraDataChannel, its binding
// object. Switching a channel on keeps to the channel limits of the track and the recording; a
// ratio source is taken only when its channel may be active; the bit depth is at least 8 and,
// with TrackDataForAll on, the same for every channel.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

#include <cstdint>
#include <string>

namespace kyr7vba {

// Shown when switching a channel on would exceed the limit of a track (A) or of the
// recording (B).
inline constexpr const char* kChannelLimitText =
    "Can't enable channels.\nMaximum number of active channels reached!";
inline constexpr const char* kTotalChannelLimitText =
    "Can't enable new channels.\nMaximum total number of active channels reached!";
// The fewest bits per sample a channel takes (fewer are ignored), and the most a client may put:
// a channel's samples are kept in a byte or a 16-bit word.
inline constexpr std::int32_t kMinBitsPerSample = 8;
inline constexpr std::int32_t kMaxBitsPerSample = 16;
inline constexpr const char* kBitsPerSampleText =
    "Can't set %ld bits per sample.\nA channel takes 8 to 16 bits per sample.";
// A client's bit depth: more than kMaxBitsPerSample is shown as refused (false); fewer than
// kMinBitsPerSample pass, to be ignored where they are set. Stored configurations are loaded
// as they were written, without this check.
bool AcceptBitDepth(IKyrRoot& root, std::int32_t bits);

class COstraDataChannel : public COstraItemHelper<OleDataChannelFace> {
public:
    COstraDataChannel() : COstraItemHelper("COstraDataChannel", "DataChannel") {}

    // Announces a change.
    bool SetColorRef(std::int32_t color);
    // This channel alone: written when at least 8 and different, then announced.
    bool SetBitsPerSample(std::int32_t bits);
    // The bit depth as the object model sets it: this channel, or with TrackDataForAll on every
    // data channel of every track that is not a bleach track.
    void ApplyBitsPerSample(std::int32_t bits);
    // A client's put: refused with a message beyond the most bits a channel takes, else applied.
    void ApplyClientBitsPerSample(std::int32_t bits);
    // Switches the channel; on only within the channel limits, which are tested before
    // anything is written (after a message the channel is off). The channels are made
    // consistent afterwards in either case.
    void ApplyAcquire(bool on);
    // One source of the ratio channel (1 or 2): taken when its channel may be active,
    // announced; the channels are made consistent afterwards in either case.
    void ApplyRatioTrack(int source, std::int32_t order);
    void ApplyRatioChannel(int source, const std::string& channel);
    void ApplyRatioTrack1(std::int32_t order) { ApplyRatioTrack(1, order); }
    void ApplyRatioTrack2(std::int32_t order) { ApplyRatioTrack(2, order); }
    void ApplyRatioChannel1(const std::string& channel) { ApplyRatioChannel(1, channel); }
    void ApplyRatioChannel2(const std::string& channel) { ApplyRatioChannel(2, channel); }
    // The values of a channel just added: off, no image memory (-1), black, 8 bits, no ratio.
    // False while unbound.
    bool SetDefaultValues();

private:
    bool SetAcquire(bool on);
    bool SetRatioTrack(int source, std::int32_t order);
    bool SetRatioChannel(int source, const std::string& channel);
    // The refusal message, or null when switching this channel on keeps to the limits.
    const char* ChannelLimitReached();
    void SyncChannels();
};

class OstraDataChannel : public COstraObject<OstraDataChannel, COstraDataChannel> {
public:
    static constexpr std::string_view kVariable = kMacroDataChannelVar;
    OstraDataChannel() : COstraObject("OstraDataChannel") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
