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
// pan/zoom display (scan_control_pan_zoom.cpp); the channel page's channel buttons, filters,
// gains, excitation and ratio (scan_control_channels.cpp); "Use ROI ", the bleach frame and the
// line scan after a line selection (scan_control_regions.cpp); the z-stack page with its range
// scan (scan_control_z_stack.cpp), whose arithmetic is ZStack's.
//
// States: not loaded --load (the dispatch's first event, or a show)--> loaded, hidden or shown;
// "Close" only hides it (the dispatch keeps refreshing it); unload ends it. The form's own
// refreshes set controls whose change events would write the recording back: those events are
// ignored while a refresh runs. User-interface thread only.
#pragma once

#include <user-interface/scan/blende.h>
#include <user-interface/scan/channel_page_rules.h>
#include <user-interface/scan/raster_rules.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/scan/z_stack.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <array>
#include <map>
#include <string>

namespace platform {
class TabPages;
}

namespace kyr710 {

class ChPinhole;
class ShellForms;
class User_MavikAOM;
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
    // A moved cut line changes nothing that this form shows.
    void CalculateNewCutLine() {}

    // ---- the channel page ----
    // Rebuilds the channel buttons and their table from the recording's acquiring tracks, then
    // selects the channel selected before (or the first).
    void DisplayChannels();
    // Selects button p + 1 (the first shown when it is not) and shows its channel's controls.
    void SelectChannel(int p);
    void DisplayExcitationCaption();
    void DisplayBleachTrack(const Object& track);
    void DisplayRatioChannel(int ratioIndex);
    void RatioTab_Click();
    // The buttons and table as last built.
    const ChannelLayout& Channels() const { return m_channels; }
    int SelectedChannel() const { return m_selectedChannel; }

    // ---- the z-stack page ----
    // The page's sliders and labels from the recording and ZStack (nothing while the z option is
    // off).
    void DisplayZStack();
    void DisplayMarks();
    void DisplayZTabs();
    void DisplayOnTheFly();
    void DisplayRefractionCorrection();
    void DisplayKeepInterval();
    void SetIntervalLimits();
    void SetCurrentSliceOffset(double offset);
    void SliceCountFromMarks();
    double GetZInterval() const { return m_z.GetZInterval(); }
    // The range drawn in an image window changed.
    void CalculateNewZRange();
    // The handler of the on-the-fly options; re-entered from the event dispatch, it runs once.
    void ObOnTheFly_Click();
    ZStack& ZModel() { return m_z; }

    // ---- regions of interest and the line selection ----
    void SetUseRois(bool state);
    void DisplayUseRois();
    void DisplayRoiState(std::int16_t state);
    // After a line selection: the page shows it, and without a continuous scan one line scan
    // starts half a second later.
    void CalculateNewLineScan();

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
    platform::ControlArray<platform::PackSlider> SlNumberZ;
    platform::ControlArray<platform::PackSlider> SlIntervallZ;
    platform::PackSlider* SlCurrentZ;
    platform::PackSlider* SlZdrStageCorr;
    platform::PackSlider* SlRefractionCorrection;
    platform::ControlArray<platform::PackRadio> RbKeepInterval;
    platform::Label* LMArkFirstPos;
    platform::Label* LMArkLastPos;
    platform::Label* LIntervalZ1;
    platform::PackFrame* FrameXYRot;
    platform::PackFrame* FrameXYRotVeltan;
    // The channel page.
    platform::PackFrame* ButtonFrame;
    platform::ControlArray<platform::PackRadio> Channel;
    platform::Label* LDetectors;
    platform::Label* LNoActiveTrack;
    platform::Label* LFilter;
    platform::Label* LFilter2;
    platform::ComboBox* CbFilter;
    platform::ComboBox* CbFilter2;
    platform::Label* LDetectorGain;
    platform::Label* LAmplifierOffset;
    platform::Label* LAmplifierGain;
    platform::PackSlider* SlDetectorGain;
    platform::PackSlider* SlAmplifierOffset;
    platform::PackSlider* SlAmplifierGain;
    kyr710::ChPinhole* ChPinhole;
    platform::PackFrame* ExcitationFrame;
    kyr710::User_MavikAOM* User_MavikAOM1;
    platform::TabPages* RatioTab;
    platform::ControlArray<platform::Label> LCh1;
    platform::ControlArray<platform::Label> LCh2;
    // EdConst[k] holds the copies of the box of constant k + 1, one a ratio page.
    std::array<platform::ControlArray<platform::TextBox>, 4> EdConst;
    // The bleach frame.
    platform::PackFrame* BleachFrame;
    platform::CheckBox* CbIsBleachAfterScanNumber;
    platform::TextBox* EdBeachScanNumber;
    platform::TextBox* EdBleachScans;
    platform::ComboBox* CbBleachTriggerIn;
    platform::ComboBox* CbBleachTriggerOut;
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
    void BuildChannelPage(platform::PackFrame& page);
    void BuildRatioTab(platform::PackFrame& page);
    void BuildBleachFrame(platform::PackFrame& page);
    void BuildZPage(platform::PackFrame& page);
    // ZStack's sliders shown on the page's sliders.
    void ShowZSliders();
    void OnZTab(int previous);
    void OnZMove(ZMove move);
    void OnRangeScan();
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

    // The channel page's parts and handlers.
    void InitChannelPinhole();
    void FillFilterList(bool second);
    void DisplayDetectorGain();
    void DisplayAmplifier(bool gain);
    void OnFilterChosen(bool second);
    void OnFilterKey(bool second, int& key);
    void OnGainSlider(const platform::MemberInfo& member, platform::PackSlider& slider);
    void OnConstant(int k, platform::TextBox& box);
    void FillBleachTriggerLists();
    void OnBleachAfterScanNumber();
    void OnBleachNumberKey(platform::TextBox& box, int& key);
    void OnBleachTrigger(bool out);
    bool IsPageShown(int page) const { return m_displayMode == page; }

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
    ChannelLayout m_channels;
    int m_ratioTag = 0;
    ZStack m_z;
};

} // namespace kyr710
