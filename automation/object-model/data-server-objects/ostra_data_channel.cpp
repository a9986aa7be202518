// The members of OstraDataChannel with the channel limits, the ratio sources and the common bit
// depth.
#include <automation/object-model/data-server-objects/ostra_data_channel.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/channel_consistency.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <platform/base/cformat.h>

#include <vector>

namespace kyr7vba {

namespace {
using S = ostra::IOleDataChannel;

// Event names and property numbers passed to AnnounceChange by the setters below. In the
// two-element arrays, index 0 belongs to ratio source 1 and index 1 to source 2.
constexpr const char* kColorEvent = "DataColorRef";
constexpr const char* kBitsEvent = "BitsPerSample";
constexpr const char* kAcquireEvent = "DataAcquire";
constexpr std::int32_t kAcquirePropertyNr = 3;
constexpr const char* kRatioTrackEvents[] = {"RatioTrack1", "RatioTrack2"};
constexpr const char* kRatioChannelEvents[] = {"RatioChannel1", "RatioChannel2"};

constexpr std::int32_t kNoImageMemory = -1;
constexpr double kRatioConstantDefaults[] = {1.0, 1.0, 128.0, 1.0};

// Whether the track holds this very data channel.
bool HoldsChannel(const TrackDriver& track, const platform::IDispatch* channel) {
    // Compares object pointers and not names, because channels of the same name can occur in
    // several tracks.
    for (const auto& data : ItemsOf<OleDataChannelFace>(DataChannelsOf(track)).items)
        if (data.GetDispatch().get() == channel)
            return true;
    return false;
}
} // namespace

bool COstraDataChannel::SetColorRef(std::int32_t color) {
    if (!Set<S::ColorRef>(color))
        return false;
    AnnounceChange(Root(), kColorEvent, 1, color);
    return true;
}

// Checks the upper limit only and tells the user when it is exceeded. Depths that are too small
// are turned down later, without a message, by SetBitsPerSample.
bool AcceptBitDepth(IKyrRoot& root, std::int32_t bits) {
    if (bits <= kMaxBitsPerSample)
        return true;
    ShowError(root.GetUi(), platform::formatC(kBitsPerSampleText, static_cast<long>(bits)).c_str(),
              0);
    return false;
}

bool COstraDataChannel::SetBitsPerSample(std::int32_t bits) {
    if (bits < kMinBitsPerSample || !Set<S::BitsPerSample>(bits))
        return false;
    AnnounceChange(Root(), kBitsEvent, 1, bits);
    return true;
}

// The entry for values from macros. The limit is checked once, before the value is spread, so one
// bad value shows one message and not one per channel.
void COstraDataChannel::ApplyClientBitsPerSample(std::int32_t bits) {
    if (Bound() && AcceptBitDepth(*Root(), bits))
        ApplyBitsPerSample(bits);
}

void COstraDataChannel::ApplyBitsPerSample(std::int32_t bits) {
    if (!Bound())
        return;
    // Without the common setting, only this channel changes.
    if (Root()->GetTrackDataForAll() == 0) {
        SetBitsPerSample(bits);
        return;
    }
    for (const TrackDriver& track : ItemsOf<OleTrackFace>(TracksOf(Root()->GetRecording())).items) {
        // Ratio tracks are not skipped: the common depth goes to the data channels of all but the
        // bleach tracks.
        if (IsBleachTrack(track))
            continue;
        for (const auto& data : ItemsOf<OleDataChannelFace>(DataChannelsOf(track)).items) {
            COstraDataChannel channel;
            // Calls SetBitsPerSample, since ApplyBitsPerSample would spread the value anew from
            // each channel.
            if (channel.Attach(SharedRoot(), data.GetDispatch()))
                channel.SetBitsPerSample(bits);
        }
    }
}

// Plain write and announcement, without the limit check and the synchronising that ApplyAcquire
// adds.
bool COstraDataChannel::SetAcquire(bool on) {
    if (!SetBool<S::Acquire>(on))
        return false;
    AnnounceChange(Root(), kAcquireEvent, kAcquirePropertyNr, ServerBool(on));
    return true;
}

// Answers null when this channel may be switched on, otherwise the text to show. It first counts
// the active detection channels of each normal track and then the channels of the whole recording.
// When a list cannot be read in full it refuses, since the count would not be reliable.
const char* COstraDataChannel::ChannelLimitReached() {
    // A channel that is already on is part of the server's counts and must not be added a second
    // time.
    const bool wasOff = Get<S::Acquire>() == 0;
    const std::string name = Get<S::Name>();
    const auto recording = Root()->GetRecording();
    const auto tracks = ItemsOf<OleTrackFace>(TracksOf(recording));
    if (!tracks.complete)
        return kChannelLimitText;
    bool ownTrackAcquired = false;
    for (const TrackDriver& track : tracks.items) {
        const bool own = HoldsChannel(track, Item().GetDispatch().get());
        // Noted before the test for normal tracks, so that it also holds when this channel sits in
        // a ratio track.
        ownTrackAcquired = ownTrackAcquired || (own && IsAcquired(track));
        if (!IsNormalTrack(track))
            continue;
        const auto active = ActiveDetectionChannels(track);
        if (!active)
            return kChannelLimitText;
        // Starts from the channels active now and adds the one that would follow this switch. With
        // two active detection channels and this channel's own still off, the count becomes 3; if
        // its own is already on, it stays 2.
        std::int32_t count = *active;
        // Its detection channel follows this channel on once it is switched on.
        if (own && wasOff && IsAcquired(track)) {
            const CDispatchDriver<OleDetectionChannelFace> detection(
                ItemNamed(DetectionChannelsOf(track), name));
            if (detection.IsBound() && detection.Call<ostra::IOleDetectionChannel::Acquire>() == 0)
                ++count;
        }
        // The count already includes the channel about to be switched on, so reaching the limit
        // exactly is still allowed.
        if (count > CConstants::kMaxActiveChannelsPerTrack)
            return kChannelLimitText;
    }
    std::int32_t total = CDispatchDriver<OleRecordingFace>(recording)
                             .Call<ostra::IOleRecording::GetNumberOfChannels>();
    if (wasOff && ownTrackAcquired)
        ++total;
    return total >= CConstants::kMaxActiveChannels ? kTotalChannelLimitText : nullptr;
}

// Tests the root itself because the Apply methods call it outside their Bound() check.
void COstraDataChannel::SyncChannels() {
    if (Root() != nullptr)
        SyncChannelAcquisition(*Root());
}

// Switching off is never refused. A refused switch-on shows the reason and then writes and
// announces "off", so listeners hear the state that really holds. The channels are synchronised in
// either case.
void COstraDataChannel::ApplyAcquire(bool on) {
    if (Bound()) {
        const char* refusal = on ? ChannelLimitReached() : nullptr;
        if (refusal != nullptr)
            ShowInformation(Root()->GetUi(), refusal, 0);
        SetAcquire(on && refusal == nullptr);
    }
    SyncChannels();
}

// Source 1 means the first ratio source and any other number the second; the write and the event
// name use the same test, so they stay in step.
bool COstraDataChannel::SetRatioTrack(int source, std::int32_t order) {
    const bool written = source == 1 ? Set<S::RatioTrack1>(order) : Set<S::RatioTrack2>(order);
    if (written)
        AnnounceChange(Root(), kRatioTrackEvents[source == 1 ? 0 : 1], 1, order);
    return written;
}

bool COstraDataChannel::SetRatioChannel(int source, const std::string& channel) {
    const bool written =
        source == 1 ? Set<S::RatioChannel1>(channel) : Set<S::RatioChannel2>(channel);
    if (written)
        AnnounceChange(Root(), kRatioChannelEvents[source == 1 ? 0 : 1], 1, channel);
    return written;
}

// Tests the new track order together with the channel name stored now. If the pair is not accepted
// the old order stays, and no message is shown here.
void COstraDataChannel::ApplyRatioTrack(int source, std::int32_t order) {
    if (Bound()) {
        const std::string channel = source == 1 ? Get<S::RatioChannel1>() : Get<S::RatioChannel2>();
        if (CanEnableChannel(*Root(), order, channel, Get<S::Acquire>() != 0))
            SetRatioTrack(source, order);
    }
    SyncChannels();
}

// The mirror of ApplyRatioTrack: the new name is tested with the stored track order. A macro that
// changes both therefore has its first change judged against the old value of the other.
void COstraDataChannel::ApplyRatioChannel(int source, const std::string& channel) {
    if (Bound()) {
        const std::int32_t order = source == 1 ? Get<S::RatioTrack1>() : Get<S::RatioTrack2>();
        if (CanEnableChannel(*Root(), order, channel, Get<S::Acquire>() != 0))
            SetRatioChannel(source, channel);
    }
    SyncChannels();
}

// Uses the Set methods and not the Apply ones, so a new channel gets its values without limit
// checks, without passing its bit depth on to other tracks and without synchronising. The Set
// methods still announce their changes.
bool COstraDataChannel::SetDefaultValues() {
    if (!Bound())
        return false;
    SetAcquire(false);
    Set<S::MMFIndex>(kNoImageMemory);
    SetColorRef(0);
    SetBitsPerSample(kMinBitsPerSample);
    Set<S::RatioType>(std::int32_t{0});
    SetRatioChannel(1, std::string());
    SetRatioChannel(2, std::string());
    SetRatioTrack(1, 0);
    SetRatioTrack(2, 0);
    Set<S::RatioConstant1>(kRatioConstantDefaults[0]);
    Set<S::RatioConstant2>(kRatioConstantDefaults[1]);
    Set<S::RatioConstant3>(kRatioConstantDefaults[2]);
    Set<S::RatioConstant4>(kRatioConstantDefaults[3]);
    return true;
}

// Members whose change can affect other channels, or must be checked first, are written through
// the Apply methods. ColorRef needs only its announcement and uses the plain setter; the rest are
// tied directly to their server rows.
const platform::DispatchMap& OstraDataChannel::dispatchMap() {
    using I = IOstraDataChannel;
    using H = COstraDataChannel;
    static const platform::DispatchMap map(
        "IOstraDataChannel", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            RecordedPropertyEntry<I::Name, S::Name>(),
            RecordedPropertyEntry<I::MMFIndex, S::MMFIndex>(),
            RecordedEntry<I::ColorRef, &H::Get<S::ColorRef>, &H::SetColorRef>(),
            RecordedEntry<I::BitsPerSample, &H::Get<S::BitsPerSample>,
                          &H::ApplyClientBitsPerSample>(),
            RecordedPropertyEntry<I::RatioType, S::RatioType>(),
            RecordedEntry<I::RatioTrack1, &H::Get<S::RatioTrack1>, &H::ApplyRatioTrack1>(),
            RecordedEntry<I::RatioTrack2, &H::Get<S::RatioTrack2>, &H::ApplyRatioTrack2>(),
            RecordedEntry<I::RatioChannel1, &H::Get<S::RatioChannel1>, &H::ApplyRatioChannel1>(),
            RecordedEntry<I::RatioChannel2, &H::Get<S::RatioChannel2>, &H::ApplyRatioChannel2>(),
            RecordedPropertyEntry<I::RatioConstant1, S::RatioConstant1>(),
            RecordedPropertyEntry<I::RatioConstant2, S::RatioConstant2>(),
            RecordedPropertyEntry<I::RatioConstant3, S::RatioConstant3>(),
            RecordedPropertyEntry<I::RatioConstant4, S::RatioConstant4>(),
            RecordedEntry<I::Acquire, &H::Get<S::Acquire>, &H::ApplyAcquire>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
