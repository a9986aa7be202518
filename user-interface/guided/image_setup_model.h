// Step 2's rules without its window (ExperimentWizzardImageQual, "Image Setup"): the choice of an
// ordinary track and one of its active detection channels, the channel's contrast (detector
// gain), brightness (amplifier offset) and pinhole, the integration time as a scan speed of the
// track of multiplex order 0 with its averaging, the scan field's zoom, rotation and offsets,
// the objective, the scans and the automatic brightness and contrast search. Every change goes
// into the current recording or the hardware proxies at once; the view says what the window
// shows.
//
// Rules beyond the plain reading of the step:
//  - a track entry keeps the multiplex order of its track, and a choice takes the track of that
//    order, never the one whose order equals the list position;
//  - of more than four active channels the first four are offered, and the note says so;
//  - "Find" without a chosen track beeps and starts nothing;
//  - a typed pinhole diameter outside the pinhole's range, not a number or not finite is
//    refused with an info box, and nothing is written;
//  - contrast and brightness are clamped to the detector's and the amplifier's ranges before
//    they are written.
//
// The procedures that the step lets end silently (the averaging and speed display, the pinhole's
// Enter, the end of the search) end at their first failed call; the others raise what the
// server raised, for the window's guard. User-interface thread only.
#pragma once

#include <user-interface/guided/guided_tracks.h>
#include <user-interface/guided/method_steps.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

class Blende;
class ILaserLinePanel;
class ScanFkt;
class Tools;
struct GuideState;

inline constexpr int kChannelButtonCount = 4;
// The integration-time slider: speed 1 (slowest) at its right end, 10 at its left.
inline constexpr int kSpeedSliderMin = 1;
inline constexpr int kSpeedSliderMax = 10;
inline constexpr double kMinZoom = 0.7;
inline constexpr double kMaxZoom = 8.0;
// Captions of this many characters or more use the objective radio's long-caption setting.
inline constexpr std::size_t kLongObjectiveCaption = 17;
inline constexpr const char* kPinholeRefusedTitle = "Pinhole diameter";

// The scan speed of an integration-time slider value, and back: s = max + min - value.
int SpeedOfSliderValue(int value);
int SliderValueOfSpeed(int speed);
// The part after the first blank; the whole text without one.
std::string StripFirstWord(const std::string& text);
// The averaging texts of a track's sampling mode and method.
std::string SamplingModeText(std::int32_t mode);
std::string SamplingMethodText(std::int32_t method);
// A typed pinhole diameter within [min, max]; nothing for text that is no finite number or lies
// outside.
std::optional<double> ParsePinholeDiameter(const std::string& text, double min, double max);

struct ChannelButtonView {
    std::string caption;
    std::optional<ChannelColour> back; // none: the button face
    bool enabled = false;
    bool visible = true;
};

struct ObjectiveRadioView {
    std::string caption;
    bool longCaption = false;
    bool visible = false;
    bool chosen = false;
};

struct ImageQualView {
    std::vector<TrackEntry> tracks;
    int trackIndex = -1;
    bool tracksEnabled = true;
    std::array<ChannelButtonView, kChannelButtonCount> channels{};
    int chosenChannel = -1;
    // "4 of n channels shown" when the track has more than four active channels, else empty.
    std::string channelsNote;

    double contrast = 80;
    double brightness = -2;
    double pinhole = 10;
    double pinholeMin = 10;
    double pinholeMax = 1000;
    bool contrastVisible = true;
    // The pinhole slider with the Airy and slice labels.
    bool pinholeVisible = true;
    std::string pinholeText; // EdPinhole
    std::string airy;        // LAiry
    std::string slice;       // LZRes

    int speedValue = kSpeedSliderMin;
    std::string speedText; // EdIntTime
    std::string intTime;   // LIntTime, µs
    std::string scanTime;  // LScanTime
    std::string avMode;
    std::string avMethod;
    std::string avNumber;
    bool continuousAveraging = false; // "Finish Scan" in place of "Contin. Scan"

    std::string zoom = "1";
    std::string rotation = "0";
    std::string offsetX = "0";
    std::string offsetY = "0";

    bool fixedStage = false;
    std::string objective; // LObjective, other stands
    std::array<ObjectiveRadioView, 2> objectives{};

    ScanTypeView scanType;
};

class ImageQualModel {
public:
    ImageQualModel(ShellState& state, GuideState& guide, Tools& tools, ScanFkt& scan,
                   Blende& blende, ILaserLinePanel& laserLines);

    const ImageQualView& View() const { return m_view; }
    const Object& SelectedTrack() const { return m_track; }
    const Object& SelectedChannel() const { return m_channel; }

    // The form's load: one section of the recording, the tracks, the laser-line panel on,
    // the scan field (reset for a newly applied method), the objectives and the scan-kind icons.
    void Load();
    void ChooseTrack(int index);
    void ChooseChannel(int button);
    void ContrastChanged(double value);
    void BrightnessChanged(double value);
    void PinholeDragged(double value);
    void PinholeChanged(double value);
    // Enter in the pinhole box with `text`: false when the text was refused (the user is told).
    bool EnterPinhole(const std::string& text);
    void SpeedSliderChanged(int value);
    void ChooseObjective(int button);
    void Reset();
    void CropSelect();
    void SingleScan();
    void ContinuousScan();
    void StopScan();
    void FastXY();
    void Find();
    void NewImage();
    void StageDialog();
    void LaserDialog();
    // The property events the step engine hands on.
    void Update(const FullEvent& event);
    // "Next >>" (the stage dialog hidden) and "<< Previous" before the step engine goes on: the
    // recording's scan mode is the method's again.
    void BeforeLeaving(bool next);
    // The form's unload: the method's frames per stack and scan mode back into the recording.
    void Unload();

    // The automatic search: the speed shown at its start.
    int SpeedBeforeAutoBC() const { return m_speedBeforeAutoBc; }

private:
    std::string ModeName(std::int32_t mode);
    bool MethodIsLineLike();
    void LoadTrackList();
    void ShowTrackChannels();
    void ApplyChannelPinhole();
    void ShowPinholeRange();
    void ShowAiryAndSlice();
    bool SelectChannelPinhole();
    void ShowScanSpeed();
    void ShowScanTime();
    void DisplayAverageMode();
    void RequantiseScanSpeed();
    void ShowObjectives();
    void MatchObjectiveRadios();
    void ShowObjectiveInPath(bool writeRecording);
    void ShowScanField();
    void ForceLineModeForLineMethods();
    void FinishAutoBC();
    void AfterAutoBC();
    // The detector's gain range and the amplifier's offset range of the chosen channel, from the
    // hardware tree; nothing when it does not name one.
    std::optional<std::pair<double, double>> DetectorRange();
    std::optional<std::pair<double, double>> AmplifierRange();

    ShellState& m_state;
    GuideState& m_guide;
    Tools& m_tools;
    ScanFkt& m_scan;
    Blende& m_blende;
    ILaserLinePanel& m_laserLines;
    ImageQualView m_view;
    Object m_track;   // SelTrack
    Object m_channel; // SelChannel, valid exactly while it is set (SelChannelValid)
    Object m_autoBcTrack;
    int m_speedBeforeAutoBc = kSpeedSliderMax;
};

} // namespace kyr710
