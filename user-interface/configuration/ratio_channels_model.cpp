// The ratio frame: the two ratio channels, their colours and their source lists.
#include <user-interface/configuration/ratio_channels_model.h>

#include <user-interface/configuration/beam_path_control_model.h>
#include <user-interface/configuration/track_row.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/combo_text.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using namespace ratio_geometry;

// Shows the two ratio channels of the recording's ratio track and writes a person's choices back
// to them. ShowRatioChannels reads the track, sets circles and list states, then refills the
// source lists, which in turn selects the stored sources. The track last read is kept in
// m_ratioTrack, and the channel lookups work on it, so a show call has to come before a choice or
// a click can take effect. Both actions end by showing the stored state again, so the frame
// follows the recording and not the input.
constexpr const char* kTrackMark = "-T";
constexpr int kRatioPickerAbove = 200;

// Which ratio channel a list sets, and which of its two sources.
struct ListRole {
    int channel;
    bool second;
};
// Indexed by the value of RatioList, so the rows must keep the order of that enum: Source1A,
// Source2A, Source1B, Source2B.
constexpr std::array<ListRole, kRatioListCount> kListRoles = {
    {{0, false}, {0, true}, {1, false}, {1, true}}};

// The order counts from 0 and the text from 1: channel "Ch2" with order 0 gives "Ch2-T1".
// ParseSource is the inverse.
std::string EntryText(const std::string& channel, std::int32_t order) {
    return channel + kTrackMark + std::to_string(order + 1);
}

// The casts are needed because std::tolower is undefined for negative values, which a signed char
// above 127 would give.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

// "Ch2-T1" -> channel "Ch2", order 0; nothing for a text without a channel and a track.
struct ParsedSource {
    std::string channel;
    std::int32_t order = 0;
};
std::optional<ParsedSource> ParseSource(const std::string& text) {
    // The last mark splits the text, so a channel name may contain the mark itself: "Ch-T1-T2"
    // gives channel "Ch-T1" and order 1.
    const std::size_t mark = text.rfind(kTrackMark);
    if (mark == std::string::npos)
        return std::nullopt;
    const std::string channel = text.substr(0, mark);
    const char* first = text.data() + mark + 2;
    const char* last = text.data() + text.size();
    std::int32_t position = 0;
    const auto [end, error] = std::from_chars(first, last, position);
    // The whole rest must be a number of at least 1: "Ch2-T", "Ch2-T0" and "Ch2-T1x" are all
    // refused.
    if (error != std::errc() || end != last || first == last || position < 1)
        return std::nullopt;
    if (!channel.starts_with("Ch"))
        return std::nullopt;
    return ParsedSource{channel, position - 1};
}

} // namespace

// Refreshes the kept track, also to null when the recording has none, after which RatioChannel
// finds nothing.
Object RatioChannelsModel::ReadRatioTrack() {
    m_ratioTrack = FoundObject<IOstraRecording::TrackObjectRatio>(m_state.recording);
    return m_ratioTrack;
}

Object RatioChannelsModel::RatioChannel(int index) const {
    if (!m_ratioTrack)
        return {};
    return FoundObject<IOstraTrack::DataChannelObjectByIndex>(m_ratioTrack, std::int32_t{index});
}

void RatioChannelsModel::ShowRatioChannels() {
    // Cleared first, so a channel that is not found below is left without a click area.
    for (RatioCircle& circle : m_circles)
        circle.enabled = false;
    if (ReadRatioTrack()) {
        for (int index = 0; index < kRatioChannelCount; ++index) {
            const Object channel = RatioChannel(index);
            if (!channel)
                continue;
            RatioCircle& circle = m_circles[static_cast<std::size_t>(index)];
            circle.enabled = true;
            const bool computed = Call<IOstraDataChannel::Acquire>(channel);
            // Channel 0 switches lists 0 and 1, channel 1 lists 2 and 3.
            for (int list = 0; list < kRatioListCount; ++list)
                if (kListRoles[static_cast<std::size_t>(list)].channel == index)
                    m_lists[static_cast<std::size_t>(list)].enabled = computed;
            // A channel that is not computed has no colour.
            if (!computed && Call<IOstraDataChannel::ColorRef>(channel) != 0)
                Put<IOstraDataChannel::ColorRef>(channel, std::int32_t{0});
            const std::int32_t color = computed ? Call<IOstraDataChannel::ColorRef>(channel) : 0;
            // Colour 0 is drawn grey also for a computed channel.
            circle.fill = color == 0 ? kDetectorGrey : static_cast<BgrColor>(color);
        }
    }
    FillRatioSourceLists();
}

void RatioChannelsModel::FillRatioSourceLists() {
    std::vector<std::string> entries;
    // A track count of 5 gives last = 2, so orders 0 to 2 are visited; with a count below 3 the
    // loop does not run and the lists come out empty.
    const std::int32_t last = Call<IOstraRecording::TrackCount>(m_state.recording) - 3;
    for (std::int32_t order = 0; order <= last; ++order) {
        const Object track = TrackOfOrder(m_state.recording, order);
        if (!track || !Call<IOstraTrack::Acquire>(track))
            continue;
        const std::int32_t count = Call<IOstraTrack::DetectionChannelCount>(track);
        for (std::int32_t i = 0; i < count; ++i)
            if (const Object detection =
                    FoundObject<IOstraTrack::DetectionChannelObjectByIndex>(track, i))
                entries.push_back(EntryText(Call<IOstraDetectionChannel::Name>(detection), order));
    }
    // The sort is stable, so entries that differ only in case keep the order in which the tracks
    // gave them.
    std::stable_sort(entries.begin(), entries.end(), LessIgnoringCase);
    // All four lists offer the same sources. The old selection is dropped because its index
    // belonged to the former entries.
    for (RatioSourceList& list : m_lists) {
        list.entries = entries;
        list.selected = -1;
    }
    ShowRatioSources();
}

void RatioChannelsModel::ShowRatioSources() {
    if (!ReadRatioTrack())
        return;
    for (int list = 0; list < kRatioListCount; ++list) {
        const ListRole role = kListRoles[static_cast<std::size_t>(list)];
        const Object channel = RatioChannel(role.channel);
        if (!channel)
            continue;
        const std::string name = role.second ? Call<IOstraDataChannel::RatioChannel2>(channel)
                                             : Call<IOstraDataChannel::RatioChannel1>(channel);
        const std::int32_t order = role.second ? Call<IOstraDataChannel::RatioTrack2>(channel)
                                               : Call<IOstraDataChannel::RatioTrack1>(channel);
        RatioSourceList& shown = m_lists[static_cast<std::size_t>(list)];
        shown.selected = SelectComboIndex(shown.entries, EntryText(name, order));
    }
}

void RatioChannelsModel::ChooseSource(RatioList list, const std::string& text) {
    // The channel comes from the track as last read; the track is read again only in the closing
    // ShowRatioSources.
    const ListRole role = kListRoles[static_cast<std::size_t>(list)];
    const Object channel = RatioChannel(role.channel);
    if (!channel)
        return;
    if (const std::optional<ParsedSource> source = ParseSource(text)) {
        if (role.second) {
            Put<IOstraDataChannel::RatioChannel2>(channel, source->channel);
            Put<IOstraDataChannel::RatioTrack2>(channel, source->order);
        } else {
            Put<IOstraDataChannel::RatioChannel1>(channel, source->channel);
            Put<IOstraDataChannel::RatioTrack1>(channel, source->order);
        }
    }
    // Runs for a refused text too, which puts the stored source back in the list.
    ShowRatioSources();
}

void RatioChannelsModel::ClickColor(int index, WindowOrigin origin) {
    // Nothing about a channel is changed while a scan is running.
    if (m_scanFkt.IsScanning())
        return;
    const Object channel = RatioChannel(index);
    if (!channel)
        return;
    const FramePlace& frame = m_control.Layout().ratioFrame;
    const int row = kRowTop[index == 0 ? 0 : 1];
    const std::int32_t x = WholePixels(frame.left + kCircleLeft + kCircleSize) + origin.left;
    // The twips are added up before the conversion to pixels. Row A gives 450 - 123 - 200 = 127
    // twips below the frame's top, row B 960 - 123 - 200 = 637.
    const std::int32_t y =
        WholePixels(frame.top + row - kCircleAbove - kRatioPickerAbove) + origin.top;
    // Passed by reference for the picker to fill in. It starts as 0, so a picker that leaves it
    // untouched counts as cancelled.
    platform::Variant success(std::int16_t{0});
    const std::int32_t color = Call<IKyr7Tools::SelectChannelColor>(
        m_state.kyr7Tools, x, y, platform::Variant::byRef(success));
    if (!success.toBool().valueOr(false))
        return;
    // Colour 0 switches the channel off; any other colour switches it on.
    if (color != 0) {
        Put<IOstraDataChannel::Acquire>(channel, true);
        Put<IOstraDataChannel::BitsPerSample>(channel, std::int32_t{m_state.scan.bitsPerSample});
        if (Call<IOstraDataChannel::RatioType>(channel) == 0)
            Put<IOstraDataChannel::RatioType>(channel, std::int32_t{1});
    } else {
        Put<IOstraDataChannel::Acquire>(channel, false);
    }
    // Read back from the channel, so the colour is stored only if the channel really is on.
    if (Call<IOstraDataChannel::Acquire>(channel)) {
        Put<IOstraDataChannel::ColorRef>(channel, color);
        m_circles[static_cast<std::size_t>(index)].fill = static_cast<BgrColor>(color);
    }
    // After switching off, this redraw turns the circle grey and disables the channel's two lists.
    ShowRatioChannels();
}

} // namespace kyr710
