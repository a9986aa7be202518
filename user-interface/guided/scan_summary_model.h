// Step 5's rules without its window (ExperimentWizzardScan, "Image Save, Print & Export"): the
// read-only summary of the method as the current recording now holds it (the ordinary tracks,
// the active channels of the shown track in their colours, its laser lines with a colour chip
// each, the scan-type pictograms, objective, zoom, the frame time the image setup step left and,
// for a stack method, the stack geometry), and the four output buttons, which act only while
// the user is logged in. The view says what the window shows.
//
// Rules beyond the plain reading of the step:
//  - a track entry keeps the multiplex order of its track, and a choice shows the track of that
//    order, never the one whose order equals the list position;
//  - a power or wavelength that is not finite, or a wavelength outside 0..10000 nm, is shown as
//    "n.a." and keeps the grey chip; no chip colour is ever read outside the spectrum.
// User-interface thread only; a failed call raises what the server raised.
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

class ScanFkt;
struct GuideState;

inline constexpr int kSummaryChannelCount = 4;
inline constexpr int kLaserChipCount = 6;
// The spectrum band: its ends, its width in scale units and the row the chips take their colour
// from.
inline constexpr double kSpectrumFirstNm = 350;
inline constexpr double kSpectrumLastNm = 720;
inline constexpr int kSpectrumWidth = 370;
inline constexpr int kSpectrumRow = 30;
inline constexpr ChannelColour kSummaryGrey = 0x00808080;   // RGB 128, 128, 128
inline constexpr ChannelColour kLineOffColour = 0x00000042; // RGB 66, 0, 0
inline constexpr const char* kMethodCaption = "  Information For Method : ";

// The colour of the spectrum band at x (0 at 350 nm, kSpectrumWidth at 720 nm), &H00BBGGRR; 0
// outside the band. The window paints the band from it, and the chips read it.
ChannelColour SpectrumColourAt(int x);

// One laser-list entry: "  488 nm :    5.0 %     On", the power right-aligned in seven places.
std::string LaserLineText(double wavelength, double power, bool on);

struct LaserChip {
    ChannelColour colour = kSummaryGrey;
    bool border = false;
};

struct SummaryChannelView {
    std::string caption;
    ChannelColour colour = kInactiveChannelColour;
};

struct ScanSummaryView {
    std::string methodCaption;
    std::vector<TrackEntry> tracks;
    int trackIndex = -1;
    bool tracksEnabled = true;
    std::array<SummaryChannelView, kSummaryChannelCount> channels{};
    std::vector<std::string> laserLines; // sorted as text
    std::array<LaserChip, kLaserChipCount> chips{};
    std::string zoom;
    std::string objective;
    std::optional<std::string> totalScanTime; // unset until a track is shown
    bool stackShown = false;
    std::string stackRange;
    std::string slicesInRange;
    std::string sliceInterval;
    std::string sliceThickness;
    ScanTypeView scanType;
};

// The output buttons; each calls its root member once while the user is logged in.
enum class SummaryOutput : std::uint8_t { Save, SaveAs, Print, Export };

class ScanSummaryModel {
public:
    ScanSummaryModel(ShellState& state, GuideState& guide, ScanFkt& scan);

    const ScanSummaryView& View() const { return m_view; }
    const Object& ShownTrack() const { return m_track; }

    // The form's load: the caption, the tracks, the time series ended, the pictograms.
    void Load();
    void ChooseTrack(int index);
    // The form's activation: the stack labels and the chips (also run by the laser list).
    void Activate();
    // Only the objective event is handled.
    void Update(const FullEvent& event);
    // False when not logged in: nothing was called.
    bool Output(SummaryOutput output);

private:
    void ShowTrack();
    void FillLaserList();
    void ColourChips();

    struct LaserLine {
        std::string text;
        std::optional<double> wavelength; // none: not shown as a number
        bool on = false;
    };

    ShellState& m_state;
    GuideState& m_guide;
    ScanFkt& m_scan;
    ScanSummaryView m_view;
    Object m_track;
    std::vector<LaserLine> m_lines; // in list order
};

} // namespace kyr710
