// BeamPathControl: the window "Configuration Control" over its model (beam_path_control_model.h):
// the mode radios and the ratio switch, the recording's or track's name with "Store/Apply", the
// "List of Tracks" frame with the track-type controls, the list and its buttons, the four parked
// beam-path diagrams, the ratio frame, the excitation panel with the laser-line panel, and the
// notice shown without ordinary tracks. The window draws what the model holds after every action
// and feeds it clicks, double clicks, label edits and focus changes; what the model asks of the
// diagram, the ratio frame and the excitation panel goes on to the drawing model
// (beam_path_drawing_model.h), whose diagram the window paints and whose pop-up menus it opens.
//
// States: not loaded --load--> loaded, hidden or shown; "Close" hides it and it stays loaded (the
// dispatch keeps refreshing it); the expert window's end unloads it. User-interface thread only.
#pragma once

#include <user-interface/configuration/beam_path_control_model.h>
#include <user-interface/configuration/beam_path_drawing_model.h>
#include <user-interface/configuration/ui/beam_path_diagram_view.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/pack_controls.h>

#include <QTreeWidget>

#include <array>
#include <memory>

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

    // The diagram, the ratio frame and the excitation panel without their widgets.
    BeamPathDrawingModel& Picture() { return *m_picture; }
    const BeamPathDrawingModel& Picture() const { return *m_picture; }
    // The widget of a diagram element; null for one the diagram lacks.
    QWidget* DiagramWidget(DiagramPart part, int index) const {
        return m_diagramView.Widget(part, index);
    }

    // IBeamPathDrawing, handed to the drawing model.
    void ShowDiagramCaption() override { m_picture->ShowDiagramCaption(); }
    void DrawDetector(std::int32_t channel) override { m_picture->DrawDetector(channel); }
    void DrawTransmissionDetector() override { m_picture->DrawTransmissionDetector(); }
    void DrawMonitorDetector() override { m_picture->DrawMonitorDetector(); }
    void DrawBeamSplitters() override { m_picture->DrawBeamSplitters(); }
    void ShowRatioChannels() override { m_picture->ShowRatioChannels(); }
    void FillRatioSourceLists() override { m_picture->FillRatioSourceLists(); }
    void HideExcitationPanel() override { m_picture->HideExcitationPanel(); }
    void UpdateExcitationPanel(const FullEvent& event) override {
        m_picture->UpdateExcitationPanel(event);
    }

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
    // The ratio frame's controls; row A is "R1", row B "R2".
    platform::ComboBox* CbRatioSrc1_A;
    platform::ComboBox* CbRatioSrc2_A;
    platform::ComboBox* CbRatioSrc1_B;
    platform::ComboBox* CbRatioSrc2_B;
    platform::Shape* PRatio1;
    platform::Shape* PRatio2;
    platform::Label* PicRatio1;
    platform::Label* PicRatio2;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildTrackFrame();
    void BuildParkedFrames();
    void BuildRatioFrame();
    void WireRatioFrame();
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
    void RenderDiagram();
    void RenderRatioFrame();
    // The four source lists in the order of RatioList.
    std::array<platform::ComboBox*, kRatioListCount> RatioLists() const;
    // A click on diagram element (part, index), then the menu it asks for.
    void ClickDiagram(DiagramPart part, int index);
    void OpenPendingMenu();
    // The screen position of the window's client area.
    WindowOrigin Origin() const;

    ShellForms& m_forms;
    BeamPathControlModel m_model;
    std::unique_ptr<BeamPathDrawingModel> m_picture;
    BeamPathDiagramView m_diagramView;
    // The diagram the view was built for; 0 before the first.
    int m_diagramGeneration = 0;
    int m_rendering = 0;
};

} // namespace kyr710
