// A control of a main window's button bar as designed: a page selector, a command button or a
// tube-slider radio, with its page and place in twips.
#pragma once

namespace kyr710 {

enum class BarControlKind { Selector, Button, Radio };

struct BarControl {
    BarControlKind kind;
    const char* name;
    const char* caption;
    // The page the control sits on; a selector's is the page it shows.
    int page;
    int left;
    int top = 75;
    int width = 900;
    int height = 795;
    // False for the controls that are never shown.
    bool visible = true;
};

} // namespace kyr710
