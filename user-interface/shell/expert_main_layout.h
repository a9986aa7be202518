// The expert main window's button bar as designed (its page selectors and the command buttons of
// its eleven pages, in twips) and the layout that the system's kind makes of it: what is hidden
// or disabled, which controls move, the window's width, and its height with and without the
// button bar. Names are the controls' and menu items' own ("RbKyrMode(2)" for an array's item).
#pragma once

#include <user-interface/shell/bar_control.h>

#include <map>
#include <set>
#include <span>
#include <string>

namespace kyr710 {

inline constexpr int kExpertPageCount = 11;
inline constexpr int kRadioFrameWidth = 14205;
inline constexpr int kRadioFrameHeight = 675;
inline constexpr int kPageTop = 655;
inline constexpr int kPageHeight = 945;

// Every selector, then the pages' controls in the order of their page and design Left.
std::span<const BarControl> ExpertMainBarControls();

struct ExpertSystemKind {
    bool combined = false; // scanning head and correlation unit
    bool fixedStage = false;
    bool veltan = false;
    bool veltanLaserModule = false;
};

struct ExpertMainLayout {
    // The Left of each control that moves.
    std::map<std::string, int> lefts;
    // Controls and menu items hidden, and those disabled as well.
    std::set<std::string> hidden;
    std::set<std::string> disabled;
    // The settings item's caption, when it is not the designed one.
    std::string userOpCaption;
    // The window's width in twips.
    int width = 0;
};

ExpertMainLayout LayoutExpertMain(const ExpertSystemKind& kind);

// The window's height in twips: the title and menu bar alone, or with the button bar.
int ExpertMainHeight(bool toolBarTicked);

} // namespace kyr710
