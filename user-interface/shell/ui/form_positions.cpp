// Restoring and saving form positions.
#include <user-interface/shell/ui/form_positions.h>

#include <user-interface/shell/window_pos.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/forms/form.h>

namespace kyr710 {

void RestoreFormPosition(platform::Form& form, const ShellState& state) {
    try {
        const TwipsPoint place = WindowPos(state).RestoreFormPosition(
            form.objectName().toStdString(), platform::Screen::virtualWidthTwips(),
            platform::Screen::virtualHeightTwips());
        form.moveTwips(place.left, place.top);
        form.setFormWindowState(platform::Form::WindowState::Normal);
    } catch (const platform::DispatchException&) {
        // The form stays where it is.
    }
}

void SaveFormPosition(const platform::Form& form, const ShellState& state) {
    try {
        const QRect place = form.twipsGeometry();
        WindowPos(state).SaveFormPosition(
            form.objectName().toStdString(), place.left(), place.top(),
            form.formWindowState() == platform::Form::WindowState::Normal);
    } catch (const platform::DispatchException&) {
        // Not stored: the form opens where it was stored before.
    }
}

} // namespace kyr710
