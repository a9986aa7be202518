// The guided mode's six steps as data: which window fills each step, the captions, the step
// list of a loaded method and the two searches through it, without any window.
//
// A step list has seven places: place k (0-6) holds the digit k when step k belongs to the method,
// otherwise "*" ("012345*", "0*2**5*"). A step is looked up by searching the list for its digit as
// text. The searches walk the list the way "Next >>" and "<< Previous" do: the forward one skips
// missing steps towards higher numbers and, past the list's end, goes on at step 1 (never at
// step 0); the backward one skips towards lower numbers and, below step 0, goes on at step 4.
// Each ends after one full round, so that a list without any step it can reach leaves the
// caller where it is.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kyr710 {

inline constexpr int kGuideStepCount = 6;
// The step menu has a seventh entry, "Customize", which no method lists.
inline constexpr int kMenuEntryCount = 7;

// The windows that fill the steps; step 1 has one per stand.
enum class GuideWindow : std::uint8_t {
    Main,        // 0: method selection
    Brevanto,    // 1: microscope setup, upright stand
    Tallorin,    // 1: microscope setup, inverted stand
    ImageQual,   // 2: image setup
    Z,           // 3: image stack setup
    TimeControl, // 4: time setup
    Scan,        // 5: image save, print and export
};
inline constexpr std::size_t kGuideWindowCount = 7;

struct GuideWindowRow {
    GuideWindow window;
    int step;
    const char* name;          // the form's name, also its key among the window positions
    const char* designCaption; // as the window is designed
};

inline constexpr std::array<GuideWindowRow, kGuideWindowCount> kGuideWindowRows{{
    {GuideWindow::Main, 0, "ExperimentWizzardMain", "Guided Mode - Select Examination Method"},
    {GuideWindow::Brevanto, 1, "ExperimentWizzardBrevantoForm", "Guided Mode - Microscope Setup"},
    {GuideWindow::Tallorin, 1, "ExperimentWizzardTallorinForm", "Guided Mode - Microscope Setup"},
    {GuideWindow::ImageQual, 2, "ExperimentWizzardImageQual", "Guided Mode - Image Setup"},
    {GuideWindow::Z, 3, "ExperimentWizzardZ", "Guided Mode - Image Stack Setup"},
    {GuideWindow::TimeControl, 4, "RoutineTimeControlFrm", "Guided Mode - Time Setup"},
    {GuideWindow::Scan, 5, "ExperimentWizzardScan", "Guided Mode - Image Save, Print & Export"},
}};

const GuideWindowRow& RowOf(GuideWindow window);

// The caption each step's window gets when it is shown; empty for a number that is no step.
std::string StepCaption(int step);

// The window of step 1 for the stand type: the upright stand's when the type equals the upright
// stand's text exactly (letter case counts), the inverted stand's for every other type.
GuideWindow MicroscopeSetupWindow(std::string_view standType, std::string_view standBrev);

// The window of each step, in step order, for the stand type.
std::array<GuideWindow, kGuideStepCount> GuideStepWindows(std::string_view standType,
                                                          std::string_view standBrev);

// The step list holds step (or menu entry) `entry`.
bool ListHolds(std::string_view list, int entry);

// Where a search settles, and whether the forward search found it (only that one brings the
// step menu into view on step 5).
struct StepFound {
    int step;
    bool forward;
    bool operator==(const StepFound&) const = default;
};

// The first listed step at or after `from` (0-8 as the step windows pass it); none when a full
// round finds no step.
std::optional<StepFound> SearchForward(std::string_view list, int from);
// The first listed step at or before `from`; none when a full round finds no step.
std::optional<StepFound> SearchBackward(std::string_view list, int from);

// The text with its first "&" doubled, so that a label shows it as it stands.
std::string EscapeAmpersand(std::string_view text);

} // namespace kyr710
