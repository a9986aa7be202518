// The configuration window's life, refreshes, modes, layout and frame buttons.
#include <user-interface/configuration/beam_path_control_model.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <exception>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Application;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;

constexpr std::int32_t kServerPropertyEvent = 33;

} // namespace

BeamPathControlModel::BeamPathControlModel(ShellState& state, Tools& tools, ScanFkt& scanFkt,
                                           IBeamPathDrawing& drawing)
    : m_state(state), m_tools(tools), m_scanFkt(scanFkt), m_drawing(drawing) {}

bool BeamPathControlModel::IsScanning() {
    return m_scanFkt.IsScanning();
}

void BeamPathControlModel::Beep() {
    m_tools.BeepIfEnabled();
}

std::int32_t BeamPathControlModel::TrackCount() {
    return Call<IOstraRecording::TrackCount>(m_state.recording);
}

// ---- life ---------------------------------------------------------------------------------

void BeamPathControlModel::Load() {
    HideExcitationPanel();
    ArrangeLayout();
    DisplayAllData();
}

void BeamPathControlModel::Opened() {
    m_state.open.beamPathControl = true;
    const bool several = Call<IOstraRecording::GetActiveTrackCount>(m_state.recording) > 1;
    ChooseMode(several && m_state.multitrackMode ? kMultiTrackRadio : kSingleTrackRadio);
}

void BeamPathControlModel::Unload() {
    m_currentTrack.reset();
    m_currentRow = -1;
    m_state.open.beamPathControl = false;
}

void BeamPathControlModel::HideExcitationPanel() {
    m_drawing.HideExcitationPanel();
}

// ---- refreshes ------------------------------------------------------------------------------

void BeamPathControlModel::DisplayAllData() {
    HideExcitationPanel();
    if (Call<IOstraRecording::GetActiveTrackCount>(m_state.recording) > 1 &&
        !m_state.multitrackMode) {
        // A macro may have switched tracks on behind the window's back.
        m_state.multitrackMode = true;
        ArrangeLayout();
    }
    const bool anyTrack = TrackCount() != 0;
    m_layout.beamFrame.visible = anyTrack;
    m_layout.ratioFrame.visible = anyTrack;
    if (anyTrack)
        m_layout.configurationFrameVisible = true;
    m_trackType.fastSwitchOn = Call<IKyr7Tools::FastTrackSwitch>(m_state.kyr7Tools) != 0;
    m_drawing.ShowRatioChannels();
    DisplayTrackList();
    if (m_state.multitrackMode)
        ShowRecordingName();
    else if (m_currentTrack)
        ShowCurrentName();
}

void BeamPathControlModel::ArrangeLayout() {
    const LayoutFacts facts{
        m_state.multitrackMode,       TrackCount() - 2, m_state.pmtCount, m_state.monitorPmtCount,
        m_state.transmissionPmtCount, m_ratioShown};
    kyr710::ArrangeLayout(facts, m_layout);
    if (m_state.multitrackMode)
        ShowRecordingName();
}

void BeamPathControlModel::ShowRecordingName() {
    m_recordingName = Call<IOstraRecording::Name>(m_state.recording);
}

void BeamPathControlModel::ShowCurrentName() {
    m_recordingName = Call<IOstraTrack::Name>(m_currentTrack);
}

void BeamPathControlModel::Update(const FullEvent& event) {
    try {
        m_drawing.UpdateExcitationPanel(event);
        if (event.code != kServerPropertyEvent)
            return;
        const std::string& name = event.objectName;
        if (name == "DetectionFilter" || name == "BeamFilter") {
            ShowTrack(m_currentIndex + 1);
        } else if (name == "TrackAcquire") {
            m_drawing.ShowRatioChannels();
            DisplayTrackList();
        } else if (name == "MultiplexType") {
            ShowMultiplexType();
        } else if (name == "AotfAcquire") {
            FillTrackList();
        }
    } catch (const platform::DispatchException&) {
        m_tools.TraceText(kUpdateErrorText);
    } catch (const std::exception&) {
        m_tools.TraceText(kUpdateErrorText);
    }
}

// ---- modes ----------------------------------------------------------------------------------

void BeamPathControlModel::ChooseMode(int index) {
    HideExcitationPanel();
    if (IsScanning()) {
        // The radios keep showing the mode that stays.
        Beep();
        return;
    }
    if (index == kSingleTrackRadio) {
        m_state.multitrackMode = false;
        ActivateOnlyCurrentTrack();
        DisplayTrackList();
        ArrangeLayout();
    } else {
        m_state.multitrackMode = true;
        ArrangeLayout();
        DisplayTrackList();
    }
}

void BeamPathControlModel::ActivateOnlyCurrentTrack() {
    if (m_state.multitrackMode || IsScanning())
        return;
    const std::int32_t keep =
        m_currentTrack ? Call<IOstraTrack::MultiplexOrder>(m_currentTrack) : 0;
    const std::int32_t last = TrackCount() - 3;
    for (std::int32_t order = 0; order <= last; ++order) {
        const Object track = TrackOfOrder(m_state.recording, order);
        if (!track)
            continue;
        if (order != keep)
            Put<IOstraTrack::Acquire>(track, false);
        else if (!Call<IOstraTrack::Acquire>(track))
            Put<IOstraTrack::Acquire>(track, true);
    }
    m_drawing.ShowRatioChannels();
}

void BeamPathControlModel::ClickShowRatio(bool on) {
    m_ratioShown = on;
    if (TrackCount() == 2) {
        // Without an ordinary track there is no ratio to set up.
        Beep();
        m_ratioShown = false;
    }
    ArrangeLayout();
}

// ---- frame buttons --------------------------------------------------------------------------

void BeamPathControlModel::ClickConfigRecording() {
    if (IsScanning()) {
        Beep();
        return;
    }
    if (m_state.multitrackMode) {
        (void)Call<IKyr7Tools::LoadSaveConfiguration>(m_state.kyr7Tools, std::int16_t{0}, Object());
        ShowRecordingName();
        return;
    }
    const Object track = ConfigureCurrentTrack();
    if (!track)
        return;
    m_recordingName = Call<IOstraTrack::Name>(track);
    m_drawing.ShowDiagramCaption();
}

void BeamPathControlModel::ClickConfigTracks() {
    if (IsScanning()) {
        Beep();
        return;
    }
    (void)ConfigureCurrentTrack();
}

Object BeamPathControlModel::ConfigureCurrentTrack() {
    // The dialog lets events run: a refresh may fetch the current track anew meanwhile.
    const Object track = m_currentTrack;
    if (track)
        (void)Call<IKyr7Tools::LoadSaveConfiguration>(m_state.kyr7Tools, platform::VARIANT_TRUE,
                                                      track);
    return track;
}

void BeamPathControlModel::ClickLightFrameClose() {
    HideExcitationPanel();
    // The row's light column follows what was changed in the panel.
    FillTrackListItem(m_currentRow, m_currentTrack);
}

void BeamPathControlModel::ClickLaser() {
    const Object root = Call<IKyr7Application::Kyr7>(m_state.kyr7App);
    (void)Call<IKyr7::ShowLaserDialog>(root);
}

void BeamPathControlModel::LostFocus() {
    HideExcitationPanel();
}

} // namespace kyr710
