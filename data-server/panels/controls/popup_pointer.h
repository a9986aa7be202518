// The mouse rules every drop-down grid shares: the click that opened it may still be held and
// chooses where it is released over an item; afterwards a click on an item chooses it and a click
// elsewhere closes without a choice.
//
// States: held (the opening click is down; the hot item follows the cursor) --Up over no item-->
// open (a hot item is dropped when the cursor leaves it) --Down/Up--> closed. Up while held over
// an item chooses it and closes.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <optional>

namespace ostra {

class PopupPointer {
public:
    // What the window does after an event.
    struct Outcome {
        bool repaint = false;
        bool close = false;
        int chosen = -1; // the item chosen when closing, -1 for none
    };

    // Starts a showing. `parkedAt`: the cursor lay over an item when the popup opened and should
    // have been moved to the popup's corner; where the platform cannot move it, the release of
    // the opening click at that point, with no move before it, counts as a release off the items.
    void Begin(std::optional<ControlPoint> parkedAt);

    // `item` is the item under `point`, -1 between or outside the items.
    Outcome Move(ControlPoint point, int item);
    Outcome Down(int item);
    Outcome Up(ControlPoint point, int item);
    // Any key, or the application losing the focus: close without a choice.
    Outcome Dismiss();

    int Hot() const { return m_hot; }
    bool StillDown() const { return m_stillDown; }

private:
    bool m_stillDown = true;
    int m_hot = -1;
    std::optional<ControlPoint> m_parkedAt;
};

} // namespace ostra
