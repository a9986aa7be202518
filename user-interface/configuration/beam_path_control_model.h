// BeamPathControlModel: the rules of "Configuration Control", where the microscopist sets up the
// tracks of the current recording (ShellState::recording) before a scan: one track or all of them
// ("Single Track", "Multi Track"), which tracks exist, acquire and in which order, how the
// hardware switches between them ("Line" or "Frame", "Fast Switch"), and stored configurations.
// Every change goes at once to the automation server's objects; the model keeps only what the
// window shows: the layout, the track rows, the current track and the state of the controls.
// The window (ui/beam_path_control.h) draws that and feeds the model its clicks; the diagram, the
// ratio frame and the excitation panel are drawn through IBeamPathDrawing.
//
// The recording carries, beside its ordinary tracks, one ratio and one bleach track: the ordinary
// tracks are those of multiplex orders 0 to TrackCount − 3, row n of the list holds order n.
//
// Invariants, after every public call:
//   1. CurrentRow() is −1 or a row of TrackRows() holding CurrentIndex().
//   2. ModeRadio() is 0 ("Multi Track") exactly when ShellState::multitrackMode is set.
//
// Refusals beep (Tools::BeepIfEnabled) and change nothing: the mode switch, the Store/Apply
// buttons, the track type, and the track buttons while a scan runs; moves past the first or last
// track; removing or moving a special track. Handlers that the window runs as a person's action
// leave a failed automation call to their caller (a run-time error) unless noted. User-interface
// thread only.
#pragma once

#include <user-interface/configuration/beam_path_drawing.h>
#include <user-interface/configuration/beam_path_layout.h>
#include <user-interface/configuration/track_row.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

// The radios of the mode.
inline constexpr int kMultiTrackRadio = 0;
inline constexpr int kSingleTrackRadio = 1;
// The radios of the track type: the multiplex types they set.
inline constexpr int kLineTypeRadio = 0;
inline constexpr int kFrameTypeRadio = 1;

inline constexpr const char* kNoTrackText =
    "No track active, Please add Track or load a Configuration.";
inline constexpr const char* kUpdateErrorText = "Beampath Update Error";

// The controls of "Switch tracks after each" and "Fast Switch".
struct TrackTypeControls {
    // The selected radio, −1 for none.
    int selected = -1;
    bool radiosEnabled = true;
    bool radiosVisible = true;
    bool labelVisible = true;
    bool fastSwitchOn = false;
    bool fastSwitchEnabled = true;
    bool fastSwitchVisible = true;
    bool operator==(const TrackTypeControls&) const = default;
};

class BeamPathControlModel {
public:
    BeamPathControlModel(ShellState& state, Tools& tools, ScanFkt& scanFkt,
                         IBeamPathDrawing& drawing);

    // ---- the window's life ----
    // The Load event's steps after the window's own: panel hidden, layout, full refresh; the
    // window then restores its place and calls Opened.
    void Load();
    // The open flag set, and the first mode: "Multi Track" when more than one track acquires and
    // multitrack mode is on, else "Single Track", which leaves only the current track acquiring.
    void Opened();
    void Unload();

    // ---- what the dispatch and other forms call ----
    // The full refresh from the recording.
    void DisplayAllData();
    // Refills the list and shows the current track.
    void DisplayTrackList();
    // After a property event; swallows every failure and traces it.
    void Update(const FullEvent& event);
    // Refills the rows only.
    void FillTrackList();
    // Fills row `row` (from 0) from `track`; nothing for a row that does not exist.
    void FillTrackListItem(int row, const Object& track);
    // Makes the track of multiplex position `position` (multiplex order + 1) current and draws
    // it; without such a track there is no current track.
    void ShowTrack(std::int32_t position);
    void ShowTrackAcquire();
    // The track-type controls from the first track and the fast switch.
    void ShowMultiplexType();
    void ArrangeLayout();
    void ActivateOnlyCurrentTrack();
    void HideExcitationPanel();

    // ---- the window's controls ----
    // The mode radio `index` was chosen.
    void ChooseMode(int index);
    // The "Ratio" switch was turned on or off.
    void ClickShowRatio(bool on);
    // "Store/Apply" of the recording frame and of the track frame.
    void ClickConfigRecording();
    void ClickConfigTracks();
    // The excitation panel's "Close" and "Laser".
    void ClickLightFrameClose();
    void ClickLaser();
    // The window lost the focus.
    void LostFocus();
    // A click on row `row` (from 0).
    void ClickRow(int row);
    // A double click on the list: the current track's Acquire is switched.
    void DoubleClickList();
    // The user renamed the current track's row to `name`.
    void RenameCurrentTrack(const std::string& name);
    void AddTrack();
    void RemoveTrack();
    void MoveUp();
    void MoveDown();
    // The track-type radio `index` was chosen.
    void ChooseTrackType(int index);
    // "Fast Switch" was clicked into `on`.
    void ClickFastSwitch(bool on);

    // ---- what the window shows ----
    const BeamPathLayout& Layout() const { return m_layout; }
    int ModeRadio() const { return m_state.multitrackMode ? kMultiTrackRadio : kSingleTrackRadio; }
    bool RatioShown() const { return m_ratioShown; }
    // The text of the name field.
    const std::string& RecordingName() const { return m_recordingName; }
    bool ConfigTracksEnabled() const { return m_configTracksEnabled; }
    const TrackTypeControls& TrackType() const { return m_trackType; }
    const std::vector<TrackRow>& TrackRows() const { return m_rows; }
    // The row of the current track, −1 for none.
    int CurrentRow() const { return m_currentRow; }
    // The hidden mirror of the current track's Acquire: 0 unchecked, 1 checked.
    int AcquireBox() const { return m_acquireBox; }

    // ---- the form state the diagram and the ratio frame use ----
    const Object& CurrentTrack() const { return m_currentTrack; }
    std::int16_t CurrentIndex() const { return m_currentIndex; }

private:
    bool IsScanning();
    void Beep();
    std::int32_t TrackCount();
    // The acquire box's Click: it writes the current track's Acquire.
    void AcquireBoxClicked();
    // Row `row` selected and made the current row.
    void SelectRow(int row);
    // The ratio channels' sources after the tracks at `from` and `to` swapped their orders.
    void FollowRatioSources(std::int32_t from, std::int32_t to, const Object& moved,
                            const Object& other);
    void Move(std::int32_t k, std::int32_t to);
    void ShowCurrentName();
    void ShowRecordingName();
    // The stored configurations of the current track, which is handed back; null without one.
    Object ConfigureCurrentTrack();

    ShellState& m_state;
    Tools& m_tools;
    ScanFkt& m_scanFkt;
    IBeamPathDrawing& m_drawing;

    BeamPathLayout m_layout;
    bool m_ratioShown = false;
    std::string m_recordingName;
    bool m_configTracksEnabled = true;
    TrackTypeControls m_trackType;
    std::vector<TrackRow> m_rows;
    int m_currentRow = -1;
    int m_acquireBox = 0;

    Object m_currentTrack;
    std::int16_t m_currentIndex = 0;
};

} // namespace kyr710
