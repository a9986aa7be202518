// The pinhole panel's track and channel from the current recording, and the mean excitation
// wavelength of its first track.
#include <user-interface/hardware-admin/pinhole_panel_model.h>

#include <user-interface/hardware-admin/pinhole_rows.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/shell_state.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;

// The child a lookup with a success flag hands out; none when it found nothing.
template <const platform::MemberInfo& Row, class... A>
Object Found(const Object& owner, A&&... args) {
    platform::Variant found(std::int16_t{0});
    Object object = Call<Row>(owner, std::forward<A>(args)..., platform::Variant::byRef(found));
    return found.toI4().valueOr(0) != 0 ? object : Object();
}

// The recording's track list: the ordinary tracks are the orders 0 to TrackCount - 3 (the last
// two are the recording's own bleach and ratio tracks); a track is active while it acquires, as
// the configuration window marks it.
struct ActiveTracks {
    int count = 0;
    std::int32_t lastOrder = -1;
};

ActiveTracks CountActiveTracks(const Object& recording, std::int32_t trackCount) {
    ActiveTracks active;
    for (std::int32_t order = 0; order <= trackCount - 3; ++order) {
        const Object track = Found<IOstraRecording::TrackObjectByMultiplexOrder>(recording, order);
        if (track && Call<IOstraTrack::Acquire>(track)) {
            ++active.count;
            active.lastOrder = order;
        }
    }
    return active;
}

} // namespace

Object PinholePanelModel::GetCurrentTrack() {
    const Object& recording = m_state.recording;
    try {
        if (!recording) {
            ErrMsg(
                CrLines({"Can't find current track :", "no dispatch pointer to Ostra Recording"}),
                "");
            return {};
        }
        const std::int32_t trackCount = Call<IOstraRecording::TrackCount>(recording);
        if (trackCount < 3) {
            ErrMsg(CrLines({"No active track found.", "Add one in Configuration Control"}), "");
            return {};
        }
        const ActiveTracks active = CountActiveTracks(recording, trackCount);
        if (active.count == 0) {
            ErrMsg("Select a track.", "");
            return {};
        }
        if (active.count > 1) {
            ErrMsg(CrLines({"Select only 1 track.", "Delete or deactivate all others."}), "");
            return {};
        }
        Object track;
        (void)EndsSilently([&] {
            track =
                Found<IOstraRecording::TrackObjectByMultiplexOrder>(recording, active.lastOrder);
        });
        if (!track) {
            ErrMsg("No track got.", "");
            return {};
        }
        m_currentTrack = track;
        return track;
    } catch (const platform::DispatchException& error) {
        ErrMsg("GetCurrentTrack()", "Pinhole Adjustment for Channel " + ChannelText(), &error);
        return {};
    }
}

std::int32_t PinholePanelModel::GetCurrentChannel() {
    try {
        const std::string name =
            pinhole_rows::HardwareCalls(Shared().names)
                .pinholes.Call<pinhole_rows::PinholeCommon::strName>(m_pinhole);
        const int digit = name.empty() ? -1 : name.back() - '0';
        if (digit < 1 || digit > kPinholeCount)
            return -1;
        m_channel = static_cast<std::uint8_t>(digit);
    } catch (const platform::DispatchException& error) {
        ErrMsg("GetCurrentChannel()", "Pinhole Adjustment for Channel " + ChannelText(), &error);
        return -1;
    }
    Object track;
    (void)EndsSilently([&] { track = GetCurrentTrack(); });
    if (!track) {
        ErrMsg("current selected track", "Pinhole Adjustment for Channel " + ChannelText());
        return -1;
    }
    std::int32_t channels = 0;
    (void)EndsSilently([&] { channels = Call<IOstraTrack::DetectionChannelCount>(track); });
    if (channels <= 0) {
        ErrMsg("Can't adjust : in track no valid channels found.", "");
        return -1;
    }
    if (IsVeltan()) {
        for (std::int32_t k = 1; k <= channels; ++k) {
            bool taken = false;
            (void)EndsSilently([&] {
                const Object channel =
                    Found<IOstraTrack::DetectionChannelObjectByChannel>(track, k);
                if (!channel || !Call<kyr7vba::IOstraDetectionChannel::Acquire>(channel))
                    return;
                const std::string name = Call<kyr7vba::IOstraDetectionChannel::Name>(channel);
                const int digit = name.empty() ? -1 : name.back() - '0';
                if (digit >= 1 && digit <= kPinholeCount) {
                    m_channel = static_cast<std::uint8_t>(digit);
                    taken = true;
                }
            });
            if (taken)
                break;
        }
    }
    return m_channel;
}

std::int32_t PinholePanelModel::GetMeanExcitationWavelength() {
    const Object& recording = m_state.recording;
    if (!recording)
        return 0;
    std::int64_t sum = 0;
    int count = 0;
    (void)EndsSilently([&] {
        const Object track =
            Found<IOstraRecording::TrackObjectByMultiplexOrder>(recording, std::int32_t{0});
        if (!track)
            return;
        const std::int32_t lines = Call<IOstraTrack::IlluminationChannelCount>(track);
        for (std::int32_t k = 0; k < lines; ++k) {
            const Object line = Found<IOstraTrack::IlluminationObjectByIndex>(track, k);
            if (line && Call<kyr7vba::IOstraIlluminationChannel::Acquire>(line)) {
                sum += Call<kyr7vba::IOstraIlluminationChannel::Wavelength>(line);
                ++count;
            }
        }
    });
    if (count == 0)
        return 0;
    return static_cast<std::int32_t>(
        platform::vb::bankersRound(static_cast<double>(sum) / static_cast<double>(count)));
}

} // namespace kyr710
