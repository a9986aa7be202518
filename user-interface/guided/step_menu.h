// StepMenu: the floating step menu's rules without its window (ExperimentWizzardTrack): its
// layout from the step list, the highlight of the step on view, the bullets of the steps shown
// since the program started, the jump to a step by its button, and the dormant editor of the step
// list (per-step check boxes and bullets, placed beyond the window's right edge).
//
// Twips throughout. The buttons of the listed steps stand one under the other, 600 apart, in
// step order; the panel and the window follow their number. The model is made when the window is
// created and lives as long as it. User-interface thread only.
#pragma once

#include <user-interface/guided/glob_guide.h>

#include <array>
#include <string_view>

namespace kyr710 {

// Each begins with 13 blanks, room for the button's picture.
inline constexpr std::array<const char*, kMenuEntryCount> kStepMenuCaptions{
    "             Examination Method", "             Microscope Setup",
    "             Image Setup",        "             Image Stack Setup",
    "             Time Setup",         "             Image Save, Print && Export",
    "             Customize"};

inline constexpr const char* kStepMenuCaption = "Routine Mode : Menu";
inline constexpr int kStepMenuRowPitch = 600;
inline constexpr int kStepMenuBulletOffset = 240;
inline constexpr int kStepMenuCheckOffset = 480;
// The editor's left edge: beyond Picture1 (3585 wide) and the window (3570), out of sight.
inline constexpr int kStepMenuEditorLeft = 3600;

// The design's heights and tops, as the window has them before any change.
struct StepMenuDesign {
    int picture1Top = 0;
    int picture1Height = 4395;
    int picture2Top = 60;
    int picture2Height = 4275;
    int innerHeight = 4395; // of the window
    int frameHeight = 0;    // the window's outer height less its inner height
};

struct StepMenuLayout {
    struct Entry {
        bool listed = false;
        int buttonTop = 0;
        int bulletTop = 0;
        int checkTop = 0;
    };
    std::array<Entry, kMenuEntryCount> entries{};
    int count = 0;
    int picture2Height = 0;
    int picture1Height = 0;
    int windowHeight = 0; // outer
};

StepMenuLayout LayOutStepMenu(std::string_view stepList, const StepMenuDesign& design);

enum class MenuBullet : std::uint8_t { None, Grey, Green, Red };

class StepMenu {
public:
    // Lays the menu out from the step list of this moment; the menu regards step 5 as current.
    StepMenu(GlobGuide& guide, const StepMenuDesign& design);

    const StepMenuLayout& Layout() const { return m_layout; }
    bool IsHighlighted(int entry) const { return m_highlighted.at(entry); }
    MenuBullet Bullet(int entry) const { return m_bullets.at(entry); }
    bool IsEnabled(int entry) const { return m_enabled.at(entry); }
    bool IsChecked(int entry) const { return m_checked.at(entry); }

    // The step on view: highlighted, its bullet green, remembered as visited.
    void SetButtonStatus(int step);
    // A click on a step's button: that step is on view and every other step window 1-5 closed
    // (step 0's only hidden). A click on step 0 while the menu regards step 0 as current does
    // nothing: it is on view.
    void ButtonClick(int entry);
    // The editor: a click turns the button's enabled state; the release writes the step into
    // the list, or "*" for a disabled button.
    void CheckClick(int entry);
    void CheckRelease(int entry);

private:
    GlobGuide& m_glob;
    StepMenuLayout m_layout;
    int m_lastButton = 0;
    std::array<bool, kMenuEntryCount> m_highlighted{};
    std::array<MenuBullet, kMenuEntryCount> m_bullets{};
    std::array<bool, kMenuEntryCount> m_enabled{};
    std::array<bool, kMenuEntryCount> m_checked{};
};

} // namespace kyr710
