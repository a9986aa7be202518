// BeamPathControl: the window "Configuration Control" over its model (beam_path_control_model.h):
// the mode radios and the ratio switch, the recording's or track's name with "Store/Apply", the
// "List of Tracks" frame with the track-type controls, the list and its buttons, the four parked
// beam-path diagrams, the ratio frame, the excitation panel with the laser-line panel, and the
// notice shown without ordinary tracks. The window draws what the model holds after every action
// and feeds it clicks, double clicks, label edits and focus changes; what the model asks of the
// diagram, the ratio frame and the excitation panel reaches the window through IBeamPathDrawing.
//
// States: not loaded --load--> loaded, hidden or shown; "Close" hides it and it stays loaded (the
// dispatch keeps refreshing it); the expert window's end unloads it. User-interface thread only.
#pragma once

#include <user-interface/configuration/beam_path_control_model.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>

#include <QTreeWidget>

namespace kyr710 {

class ShellForms;
class ScanFkt;
class User_MavikAOM;

// The track list: its name column is edited by a click on the selected row or F2; a click on a
// row, or a move of the selection by keys, is the list's item click.
class TrackListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TrackListView(QWidget* parent);

signals:
    void itemClick(int row);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class BeamPathControl : public platform::Form, public IBeamPathDrawing {
    Q_OBJECT
public:
    BeamPathControl(ShellForms& forms, ScanFkt& scanFkt);

    // ---- called by the dispatch ----
    void DisplayAllData();
    void Update(const FullEvent& event);

    BeamPathControlModel& Model() { return m_model; }
    const BeamPathControlModel& Model() const { return m_model; }

    // IBeamPathDrawing: the diagram and the ratio frame draw nothing yet; the excitation panel is
    // the laser-line panel on LightFrame.
    void ShowDiagramCaption() override {}
    void DrawDetector(std::int32_t /*channel*/) override {}
    void DrawTransmissionDetector() override {}
    void DrawMonitorDetector() override {}
    void DrawBeamSplitters() override {}
    void ShowRatioChannels() override {}
    void FillRatioSourceLists() override {}
    void HideExcitationPanel() override;
    void UpdateExcitationPanel(const FullEvent& event) override;

    // The controls, named as the form's design names them.
    platform::PackFrame* ConfigurationFrame;
    platform::ControlArray<platform::PackRadio> RbMultitrack;
    platform::PackOptionButton* ObShowRatio;
    platform::PackButton* Close;
    platform::PackFrame* RecordingFrame;
    platform::TextBox* EdRecordingName;
    platform::PackButton* CmdConfigRecording;
    platform::PackFrame* TrackFrame;
    platform::Label* LabelTrackSwitch;
    platform::ControlArray<platform::PackRadio> RbType;
    platform::PackOptionButton* ObFastTrack;
    TrackListView* TrackList;
    platform::PackButton* CmdUp;
    platform::PackButton* CmdDown;
    platform::PackButton* CmdAddNew;
    platform::PackButton* CmdDelete;
    platform::PackButton* CmdConfigTracks;
    platform::ControlArray<platform::PackFrame> BeamFrame;
    platform::PackFrame* RatioFrame;
    platform::PackFrame* LightFrame;
    User_MavikAOM* User_MavikAOM1;
    platform::PackButton* LightFrameClose;
    platform::PackButton* CmdLaser;
    platform::Label* LNoActiveTrack;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void BuildControls();
    void BuildTrackFrame();
    void BuildParkedFrames();
    void Wire();
    void WireTrackFrame();
    // A click on `button` runs the model's `handler` as a person's action.
    void OnClick(platform::PackButton* button, void (BeamPathControlModel::*handler)());
    // Runs a handler of the model as a person's action (a failed call is a run-time error),
    // then draws the model.
    void Act(const std::function<void()>& action);
    // Every control from the model; their change events are not the user's meanwhile.
    void Render();
    void RenderFrames();
    void RenderTrackFrame();
    void RenderRows();

    ShellForms& m_forms;
    BeamPathControlModel m_model;
    int m_rendering = 0;
};

} // namespace kyr710
