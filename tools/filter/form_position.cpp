// Window positions kept in the registry.
#include <tools/filter/form_position.h>

#include <tools/filter/registry_routines.h>
#include <tools/filter/run_time_error.h>

#include <platform/base/vb.h>

namespace filterdb {

// Keeps a form's place in the registry, under one key per form name that saving and restoring both
// build here. Restoring limits the place to the screen and swallows errors; saving lets them
// through.
std::string FormPositionKey(const std::string& formName) {
    return "\\Filter\\" + formName;
}

void RestoreFormPosition(FormPlacement& form) noexcept {
    try {
        const std::string key = FormPositionKey(form.FormName());
        double left = ReadRegLongCU(key, "Left");
        double top = ReadRegLongCU(key, "Top");
        if (left < 1)
            left = 0;
        if (top < 1)
            top = 0;
        // The far limits are applied last: on a screen 15000 twips wide, a stored left of 20000
        // becomes 14000.
        const double rightmost = form.ScreenWidthTwips() - 1000.0;
        const double lowest = form.ScreenHeightTwips() - 1000.0;
        if (left > rightmost)
            left = rightmost;
        if (top > lowest)
            top = lowest;
        form.SetLeft(left);
        form.SetTop(top);
    } catch (...) {
        // The form keeps the place it has.
    }
}

void SaveFormPosition(const FormPlacement& form) {
    const std::string key = FormPositionKey(form.FormName());
    // Both values are converted before the first write, so a failed conversion leaves the stored
    // place untouched.
    const std::int32_t left = orRaise(platform::vb::CLng(form.Left()));
    const std::int32_t top = orRaise(platform::vb::CLng(form.Top()));
    (void)EnsureRegKeyCU(key);
    WriteRegLongCU(key, "Left", left);
    WriteRegLongCU(key, "Top", top);
}

} // namespace filterdb
