// The configuration window's track list and track management: the rows, the current track, its
// Acquire and name, adding, removing and moving tracks, and how the hardware switches between
// them.
#include <user-interface/configuration/beam_path_control_model.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;

constexpr const char* kNewTrackName = "Track";
constexpr const char* kRemoveFailed = "Error Remove Track";
constexpr const char* kLastTrack = "Cannot delete track.";
constexpr const char* kLastTrackReason = "1 track must exist.";
constexpr std::int32_t kMultiplexTypeLine = 0;
constexpr std::int32_t kMultiplexTypeFrame = 1;
// The ratio track's two ratio channels, by data channel index.
constexpr std::int32_t kRatioChannels = 2;

bool IsSpecialTrack(const Object& track) {
    return Call<IOstraTrack::IsRatioTrack>(track) || Call<IOstraTrack::IsBleachTrack>(track);
}

} // namespace

// ---- the list -------------------------------------------------------------------------------

void BeamPathControlModel::DisplayTrackList() {
    const std::int32_t last = TrackCount() - 3;
    const bool none = last < 0;
    m_layout.noTrackVisible = none;
    m_layout.beamFrame.visible = !none;
    m_layout.ratioFrame.visible = !none;
    if (!none)
        m_layout.configurationFrameVisible = true;
    m_configTracksEnabled = !none;

    if (m_currentIndex < 0 || m_currentIndex > last)
        m_currentIndex = 0;
    FillTrackList();
    if (none)
        return;
    m_currentTrack = TrackOfOrder(m_state.recording, m_currentIndex);
    SelectRow(m_currentIndex);
    ShowMultiplexType();
    ShowTrack(m_currentIndex + 1);
}

void BeamPathControlModel::FillTrackList() {
    m_rows.clear();
    m_currentRow = -1;
    const std::int32_t last = TrackCount() - 3;
    for (std::int32_t order = 0; order <= last; ++order)
        if (const Object track = TrackOfOrder(m_state.recording, order))
            m_rows.push_back(ReadTrackRow(track));
    if (last < 0)
        return;
    if (m_currentIndex > last)
        m_currentIndex = 0;
    m_currentTrack = TrackOfOrder(m_state.recording, m_currentIndex);
    if (m_currentTrack)
        SelectRow(m_currentIndex);
}

void BeamPathControlModel::FillTrackListItem(int row, const Object& track) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !track)
        return;
    m_rows[static_cast<std::size_t>(row)] = ReadTrackRow(track);
}

void BeamPathControlModel::SelectRow(int row) {
    m_currentRow = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void BeamPathControlModel::ClickRow(int row) {
    SelectRow(row);
    m_currentIndex = static_cast<std::int16_t>(row);
    HideExcitationPanel();
    m_currentTrack = TrackOfOrder(m_state.recording, m_currentIndex);
    if (m_currentTrack)
        ShowTrack(m_currentIndex + 1);
}

void BeamPathControlModel::ShowTrack(std::int32_t position) {
    m_currentTrack = TrackOfOrder(m_state.recording, position - 1);
    if (!m_currentTrack)
        return;
    m_drawing.ShowDiagramCaption();
    if (!m_state.multitrackMode)
        ShowCurrentName();
    m_currentIndex = static_cast<std::int16_t>(position - 1);
    ShowTrackAcquire();
    if (Call<IOstraTrack::IsRatioTrack>(m_currentTrack))
        return;
    for (std::int32_t channel = 1; channel <= m_state.pmtCount; ++channel)
        m_drawing.DrawDetector(channel);
    if (m_state.transmissionPmtCount > 0)
        m_drawing.DrawTransmissionDetector();
    if (m_state.monitorPmtCount > 0)
        m_drawing.DrawMonitorDetector();
    m_drawing.DrawBeamSplitters();
}

void BeamPathControlModel::ShowTrackAcquire() {
    m_acquireBox = Call<IOstraTrack::Acquire>(m_currentTrack) ? 1 : 0;
}

// ---- Acquire and name of the current track --------------------------------------------------

void BeamPathControlModel::DoubleClickList() {
    m_acquireBox = m_acquireBox == 0 ? 1 : 0;
    AcquireBoxClicked();
}

void BeamPathControlModel::AcquireBoxClicked() {
    (void)EndsSilently([&] {
        if (IsScanning()) {
            Beep();
            ShowTrackAcquire();
            return;
        }
        // The row's icon follows when the server reports the new Acquire.
        Put<IOstraTrack::Acquire>(m_currentTrack, m_acquireBox == 1);
    });
}

void BeamPathControlModel::RenameCurrentTrack(const std::string& name) {
    if (!m_currentTrack)
        return;
    Put<IOstraTrack::Name>(m_currentTrack, name);
    if (m_currentRow >= 0)
        m_rows[static_cast<std::size_t>(m_currentRow)].name = name;
    m_drawing.ShowDiagramCaption();
}

// ---- adding, removing, moving ---------------------------------------------------------------

void BeamPathControlModel::AddTrack() {
    (void)EndsSilently([&] {
        if (IsScanning()) {
            Beep();
            return;
        }
        // Refused with the server's own message beyond its track and channel limits; the last
        // track becomes current either way.
        (void)Call<IOstraRecording::TrackAddNew>(m_state.recording, std::string(kNewTrackName));
        m_currentIndex = static_cast<std::int16_t>(TrackCount() - 3);
        DisplayTrackList();
        m_drawing.FillRatioSourceLists();
    });
}

void BeamPathControlModel::RemoveTrack() {
    if (IsScanning()) {
        Beep();
        return;
    }
    const Object track = TrackOfOrder(m_state.recording, m_currentIndex);
    if (!track || IsSpecialTrack(track)) {
        Beep();
        return;
    }
    if (TrackCount() <= 3) {
        m_tools.ShowErrorMessage(kLastTrack, kLastTrackReason);
        return;
    }
    // The server closes the gap in the orders and settles the ratio sources itself.
    if (!Call<IOstraRecording::TrackRemoveByMultiplexOrder>(m_state.recording,
                                                            std::int32_t{m_currentIndex})) {
        m_tools.ShowErrorMessage(kRemoveFailed, "");
        return;
    }
    m_currentTrack.reset();
    DisplayTrackList();
    m_drawing.ShowRatioChannels();
}

void BeamPathControlModel::MoveUp() {
    const std::int32_t k = m_currentIndex;
    if (IsScanning() || k == 0) {
        Beep();
        return;
    }
    const Object track = TrackOfOrder(m_state.recording, k);
    if (!track || IsSpecialTrack(track)) {
        Beep();
        return;
    }
    Move(k, k - 1);
}

void BeamPathControlModel::MoveDown() {
    const std::int32_t k = m_currentIndex;
    if (IsScanning() || k >= TrackCount() - 3) {
        Beep();
        return;
    }
    Move(k, k + 1);
}

void BeamPathControlModel::Move(std::int32_t k, std::int32_t to) {
    const Object moved = TrackOfOrder(m_state.recording, k);
    const Object other = TrackOfOrder(m_state.recording, to);
    Put<IOstraTrack::MultiplexOrder>(moved, to);
    Put<IOstraTrack::MultiplexOrder>(other, k);
    FillTrackListItem(k, other);
    FillTrackListItem(to, moved);
    FollowRatioSources(k, to, moved, other);
    SelectRow(to);
    m_currentIndex = static_cast<std::int16_t>(to);
    ShowTrack(to + 1);
    m_drawing.ShowRatioChannels();
}

void BeamPathControlModel::FollowRatioSources(std::int32_t from, std::int32_t to,
                                              const Object& moved, const Object& other) {
    // A source names its track by multiplex order: it follows its track to the new order.
    const bool movedIsBleach = Call<IOstraTrack::IsBleachTrack>(moved);
    const bool otherIsBleach = Call<IOstraTrack::IsBleachTrack>(other);
    const auto follow = [&](std::int32_t order) {
        if (order == from && !movedIsBleach)
            return to;
        if (order == to && !otherIsBleach)
            return from;
        return order;
    };
    platform::Variant found(std::int16_t{0});
    const Object ratio =
        Call<IOstraRecording::TrackObjectRatio>(m_state.recording, platform::Variant::byRef(found));
    if (!ratio || !found.toBool().valueOr(false))
        return;
    for (std::int32_t index = 0; index < kRatioChannels; ++index) {
        const Object channel = FoundObject<IOstraTrack::DataChannelObjectByIndex>(ratio, index);
        if (!channel || !Call<IOstraDataChannel::Acquire>(channel))
            continue;
        const std::int32_t first = Call<IOstraDataChannel::RatioTrack1>(channel);
        const std::int32_t second = Call<IOstraDataChannel::RatioTrack2>(channel);
        if (follow(first) != first)
            Put<IOstraDataChannel::RatioTrack1>(channel, follow(first));
        if (follow(second) != second)
            Put<IOstraDataChannel::RatioTrack2>(channel, follow(second));
    }
}

// ---- how the hardware switches between tracks -----------------------------------------------

void BeamPathControlModel::ShowMultiplexType() {
    TrackTypeControls& shown = m_trackType;
    shown.fastSwitchOn = Call<IKyr7Tools::FastTrackSwitch>(m_state.kyr7Tools) != 0;
    const Object first = TrackOfOrder(m_state.recording, 0);
    if (!first) {
        shown.radiosEnabled = false;
        return;
    }
    if (!Call<IKyr7Info::IsVeltanLaserModule>(m_state.kyr7Info)) {
        const std::int32_t type = Call<IOstraTrack::MultiplexType>(first);
        const bool known = type == kMultiplexTypeLine || type == kMultiplexTypeFrame;
        shown.radiosEnabled = known;
        if (known)
            shown.selected = type;
        shown.fastSwitchEnabled = type != kMultiplexTypeLine;
        return;
    }
    // The Veltan laser module switches tracks by frame only, without the fast switch.
    if (Call<IOstraTrack::MultiplexType>(first) != kMultiplexTypeFrame)
        Put<IOstraTrack::MultiplexType>(first, kMultiplexTypeFrame);
    shown.selected = kFrameTypeRadio;
    shown.radiosEnabled = false;
    shown.radiosVisible = false;
    shown.labelVisible = false;
    shown.fastSwitchOn = false;
    Put<IKyr7Tools::FastTrackSwitch>(m_state.kyr7Tools, std::int16_t{0});
    shown.fastSwitchVisible = false;
}

void BeamPathControlModel::ChooseTrackType(int index) {
    if (IsScanning()) {
        ShowMultiplexType();
        Beep();
        return;
    }
    const auto fastSwitch = [&] { return Call<IKyr7Tools::FastTrackSwitch>(m_state.kyr7Tools); };
    // Switching by line needs the fast switch; the server may ask and leave it off.
    if (index == kLineTypeRadio && fastSwitch() == 0)
        Put<IKyr7Tools::FastTrackSwitch>(m_state.kyr7Tools, platform::VARIANT_TRUE);
    if (index == kFrameTypeRadio || fastSwitch() != 0)
        if (const Object first = TrackOfOrder(m_state.recording, 0))
            Put<IOstraTrack::MultiplexType>(first, std::int32_t{index});
    ShowMultiplexType();
}

void BeamPathControlModel::ClickFastSwitch(bool on) {
    Put<IKyr7Tools::FastTrackSwitch>(m_state.kyr7Tools,
                                     on ? platform::VARIANT_TRUE : std::int16_t{0});
    m_trackType.fastSwitchOn = Call<IKyr7Tools::FastTrackSwitch>(m_state.kyr7Tools) != 0;
}

} // namespace kyr710
