// Strip windows made from and following a bar's state.
#include <data-server/panels/bars/ui/bar_strip_windows.h>

#include <data-server/panels/bars/dialog_bar_with_pipes.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <platform/ui/ui_resources.h>

namespace ostra {

namespace {

// Builds a strip window from a strip model and keeps it in step with that model afterwards.
// MakeStripWindow creates the window and fills it through AddButtons; RebuildStripWindow fills it
// again when the set of labels has changed, and CopyStripState carries over state bits and labels
// in place. Model entries and window buttons are matched by index, so the buttons have to be in
// the model's order, and the model's entries have to be CBarButton objects for the casts to hold.
bool AddButtons(const ToolbarStripModel& strip, CKyrToolbarControl& window) {
    for (int i = 0; i < strip.Count(); ++i) {
        const auto& button = static_cast<const CBarButton&>(strip.At(i));
        const BarButtonSpec& spec = button.Spec();
        QImage picture;
        // Bitmap id 0 means a button without a picture, which is added with a null image; a
        // nonzero id that does not load fails the whole strip.
        if (spec.bitmap != 0) {
            picture = platform::loadBitmapResource(spec.bitmap);
            if (picture.isNull())
                return false;
        }
        if (!window.AddButtonBitmap(spec.id, picture, button.Label(), spec.style,
                                    strip.At(i).state & kStripMirroredBits))
            return false;
    }
    return true;
}

} // namespace

CKyrToolbarControl* MakeStripWindow(CExtendedDialogBar& bar, const ToolbarStripModel& strip,
                                    bool forwardCommands) {
    auto* window = new CKyrToolbarControl;
    if (!window->Create(&bar, nullptr, {}) || !AddButtons(strip, *window))
        return nullptr; // the bar, its parent, deletes it
    // Static entries are skipped, so their ids are not registered with the bar's control manager.
    if (forwardCommands)
        for (int i = 0; i < strip.Count(); ++i)
            if (!strip.At(i).IsStatic())
                (void)bar.controlManager().AddCreatedControlId(unsigned(strip.At(i).commandId));
    return window;
}

void RebuildStripWindow(const ToolbarStripModel& strip, CKyrToolbarControl& window) {
    // The comparison is by position and stops at the first difference: labels A, B against A, C
    // rebuild the strip. A changed state bit alone does not; CopyStripState handles that.
    bool same = strip.Count() == window.ButtonCount();
    for (int i = 0; same && i < strip.Count(); ++i)
        same = window.Button(i).Label() == static_cast<const CBarButton&>(strip.At(i)).Label();
    if (same)
        return;
    window.RemoveAllButtons();
    (void)AddButtons(strip, window);
    window.RecalcLayout();
}

void CopyStripState(const ToolbarStripModel& strip, CKyrToolbarControl& window) {
    bool shownChanged = false;
    // A click whose command is still queued is newer than the state: its checks stay.
    const std::uint32_t copied = window.HasUndeliveredCommand()
                                     ? kStripMirroredBits & ~ButtonState::kChecked
                                     : kStripMirroredBits;
    for (int i = 0; i < strip.Count() && i < window.ButtonCount(); ++i) {
        const auto& from = static_cast<const CBarButton&>(strip.At(i));
        CToolbarButton& to = window.Button(i);
        if (from.commandId != 0 && to.Label() != from.Label())
            (void)window.SetButtonText(from.commandId, from.Label());
        // Bits outside the mask stay the window's own: a pressed, unchecked button whose model
        // entry is checked and enabled ends up pressed, checked and enabled. With a command still
        // queued it stays unchecked.
        const std::uint32_t mirrored = (to.state & ~copied) | (from.state & copied);
        if (mirrored != to.state) {
            // The XOR leaves the bits that differ, so a change of check or enable alone redraws
            // the button without a new layout.
            shownChanged = shownChanged || ((mirrored ^ to.state) & ButtonState::kHidden) != 0;
            to.state = mirrored;
            to.FreeLooks();
            window.RedrawButton(i);
        }
    }
    // A button shown or hidden moves the others.
    if (shownChanged)
        window.RecalcLayout();
}

} // namespace ostra
