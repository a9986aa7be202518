// ScanControl: "Scan Control", the editor of the current recording's acquisition parameters and
// the place where the user starts scans. Every change of a control is written to the recording
// at once. It shows one of three pages (scan geometry, channels, z-stack) below the scan-mode
// selectors, and the column of scan buttons beside them, whose layout follows the z-stack option.
//
// This form holds its frame, the mode selectors and the page switch, the full refresh, the
// scan-mode display and selection, the objective selection, the property-event handler, the
// scan buttons with the automatic brightness and contrast run, and its load, activation and
// unload (scan_control.cpp); the raster page's frame size, speed, averaging, data depth,
// direction and scan correction (scan_control_raster.cpp); its zoom, rotation, offset and
// pan/zoom display (scan_control_pan_zoom.cpp). The channel and z-stack pages' controls stand
// as empty frames, and the procedures that refresh them do nothing yet.
//
// States: not loaded --load (the dispatch's first event, or a show)--> loaded, hidden or shown;
// "Close" only hides it (the dispatch keeps refreshing it); unload ends it. The form's own
// refreshes set controls whose change events would write the recording back: those events are
// ignored while a refresh runs. User-interface thread only.
#pragma once

#include <user-interface/scan/blende.h>
#include <user-interface/scan/raster_rules.h>
#include <user-interface/scan/scan_fkt.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <map>
#include <string>

namespace platform {
class TabPages;
}

namespace kyr710 {

class ShellForms;
struct FullEvent;

class ScanControl : public platform::Form {
    Q_OBJECT
public:
    ScanControl(ShellForms& forms, ScanFkt& scanFkt, Blende& blende);

    // ---- called by the dispatch, the main windows and the other scan forms ----
    void DisplayAllData();
    void UpdataDisplayMode();
    void Update(const FullEvent& event);
    void DisplayNoodle();
    void ZInfoPosUpdate();
    void PrepareForMarkFirstLastScan();
    void CmdAutoBC_Click();
    // The procedures of the pages still to come: nothing yet.
    void CalculateNewLineScan() {}
    void CalculateNewCutLine() {}
    void CalculateNewZRange() {}
    void DisplayRoiState(std::int16_t /*state*/) {}

    // ---- the raster page: frame size, speed, averaging, depth, direction, correction ----
    // Averaging made consistent with the scan mode, then averaging, speed, pixel time and scan
    // time shown. `checkPixelTime`: the pixel time is written back so that the recording checks
    // it against the set-up (not when its own change event asks for the refresh).
    void DisplayTimeMode(bool checkPixelTime = true);
    void DisplayScanTime();
    // The pixel time follows a new raster at the same speed index.
    void AdjustPixelTime();
    void FillAverageNumbers();
    void ShowFinishButton(bool show);
    void SendScanCorrection();
    void DisplayScanSize();
    void SetFrameSize(std::int32_t x, std::int32_t y);
    void SetLineLength(std::int32_t n);
    void DisplayFrameSizeMode();
    void DisplayFrameSize();
    void DisplayDataDepth();
    void DisplayScanDirection();
    void DisplayScanCorrection();
    void ReadScanCorrection();

    // ---- zoom, rotation, offset and the pan/zoom display ----
    void CalculatePanZoomDisplay();
    void DisplayZoom();
    void DisplayRotation();
    void MarkHighZoom();
    // A crop drawn in an image window is in the recording: zoom, display and pixel time follow.
    void CropSelect();

    // ---- the page switch and the scan mode ----
    // Shows page `index` (1 to 3); the z-stack page falls back to the channel page while the
    // z-stack option is off, and `index` says so.
    void SelectDisplayMode(int& index);
    void DisplayScanMode();
    void ApplyScanMode();
    int DisplayMode() const { return m_displayMode; }

    // ---- objectives ----
    void FillObjectives();
    void DisplayObjective();

    // The control of that name (a scan button, a page, a selector ...), or null.
    QWidget* Control(const std::string& name) const;

    platform::ControlArray<platform::PackRadio> RbDisplayMode;
    platform::ControlArray<platform::PackRadio> RbMode;
    platform::ControlArray<platform::PackFrame> DisplayFrame;
    platform::ControlArray<platform::PackRadio> ObObjective;
    platform::PackOptionButton* ObZMode;
    platform::PackOptionButton* ObUseRois;
    platform::PackOptionButton* ObOnTheFly;
    platform::PackOptionButton* ObOnTheFly2;
    platform::ComboBox* ObjectivesCmb;
    // The raster page.
    platform::PackFrame* FrameSizeFrame;
    platform::PackFrame* FrameSizeLine;
    platform::TextBox* EdFrameXSize;
    platform::TextBox* EdFrameYSize;
    platform::TextBox* EdLineLength;
    platform::PackSlider* SlIntTime;
    platform::Label* LIntTime;
    platform::Label* LScanTime;
    platform::Label* LScanTimeText;
    platform::ControlArray<platform::PackRadio> Ob12Bit;
    platform::ControlArray<platform::PackRadio> ScanDirection;
    platform::ComboBox* AvMode;
    platform::ComboBox* AvMethod;
    platform::ComboBox* CbAverageNumber;
    platform::PackSlider* SlDDSKorrX;
    platform::PackSlider* SlDDSKorrY;
    platform::Label* LScanOffset;
    platform::Label* LScanOffsetY;
    // Zoom, rotation and offset.
    platform::PackSlider* SlZoom;
    platform::PackSlider* SlRotation;
    platform::Label* LRotation;
    platform::PackFrame* PanZoomFrame;
    platform::ControlArray<platform::Line> LineProbe;
    platform::Label* LOffsetX;
    platform::Label* LOffsetY;
    // The z-stack page.
    platform::Label* LScanSize;
    platform::Label* LPosZInfo;
    platform::PackFrame* FrameXYRot;
    platform::PackFrame* FrameXYRotVeltan;
    platform::PackFrame* ButtonFrame;
    platform::PackFrame* ChPinhole;
    platform::PackFrame* ExcitationFrame;
    platform::TabPages* ZTab;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void BuildModeSelectors();
    void BuildScanButtons();
    void BuildPages();
    void BuildRasterPage(platform::PackFrame& page);
    void BuildZoomFrame(platform::PackFrame& frame);
    platform::PackButton* Button(const char* name) const;
    platform::PackButton* AddButton(QWidget* parent, const char* name, const char* caption,
                                    QRect twips);
    platform::PackFrame* AddFrame(QWidget* parent, const char* name, const char* caption, int top,
                                  int height);

    // Runs `action`; a failure of a call ends it with the run-time error box.
    void Guarded(const std::function<void()>& action);
    // The user's choices.
    void OnModeChosen();
    void OnZModeChosen();
    void OnObjectiveChosen();
    void OnObjectiveRadio(int index);
    // The scan buttons: a stop, the time series off, the start, the scan mode shown again.
    void StopThenStart(const std::function<void()>& start);
    void FinishAutoBC();
    // The objective revolver's kind and the stand's.
    bool IsFixedStage();
    bool PageShown(int page) const { return m_displayMode == page && !m_loading; }
    bool FocusSelected();
    double GetZInterval();
    void SelectComboText(platform::ComboBox& combo, const std::string& text);

    // The raster page's handlers.
    // `key` becomes 0 when the box takes no more of it.
    void OnRasterKey(platform::TextBox& box, int& key);
    void OnSpeedChosen();
    void OnAveragingModeChosen();
    void OnAveragingMethodChosen();
    void OnAverageNumberChosen();
    void OnAverageNumberTyped();
    void OnDataDepthChosen(int index);
    void OnScanDirectionChosen(int index);
    void OnScanCorrectionChosen(bool x);
    void OnAutoCorrection();
    // True (after a beep where the refusal beeps) when a running scan refuses the change.
    bool Refused(RasterControl control);
    // The handler of the z-stack page's on-the-fly option.
    void ObOnTheFly_Click() {}

    // The zoom frame's handlers.
    void OnZoomChosen();
    void OnRotationChosen();
    void OnOffset(double dx, double dy);
    void OnOffsetCenter();
    void OnPanMouse(int kind, int x, int y);
    // The pan/zoom frame's size in its own units, and the field at zoom 1 in µm.
    bool FieldAtZoom1(double& maxW, double& maxH);
    // The first signal processor of the hardware tree, reached by name.
    Object FirstDsp();

    ShellForms& m_forms;
    ScanFkt& m_scanFkt;
    Blende& m_blende;
    std::map<std::string, QWidget*> m_controls;

    int m_displayMode = 1;
    bool m_loading = false;
    // The form sets its controls: their change events are not the user's.
    int m_refreshing = 0;
    int m_selectedChannel = 0;
    Object m_track;
    Object m_detectionChannel;
    Object m_ratioTrack;
    std::string m_lastScanMode;
    Object m_autoBCTrack;
    double m_speedBeforeAutoBC = 0;
    bool m_onTheFlyBusy = false;
    bool m_panDragging = false;
    double m_panLastX = 0;
    double m_panLastY = 0;
};

} // namespace kyr710
