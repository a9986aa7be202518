// The description of the correlation unit's "Warning".
#include <data-server/correlation/dialogs/ui/fcs_warning_template.h>

#include <data-server/ui/binding_host.h>

#include <platform/ui/dialog_template.h>

#include <cstdint>

namespace ostra {

// Builds the 200 by 90 warning layout on the first call and registers it under
// kFcsWarningTemplate; the title and text items start empty, so a dialog using the template has to
// fill them itself.
void RegisterFcsWarningTemplate() {
    using namespace platform;
    // Later calls return at once, so a dialog constructor can call this each time before it names
    // the template.
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    const std::uint32_t stop = visible | WS_TABSTOP;
    DialogTemplate warning;
    warning.cx = 200;
    warning.cy = 90;
    warning.title = "Warning";
    warning.items = {
        {kStaticClass, "", int(kFcsWarningTitle), 7, 7, 186, 12, visible, 0, {}},
        {kStaticClass, "", int(kFcsWarningText), 7, 22, 186, 44, visible, 0, {}},
        {kButtonClass, "C&ontinue", int(kIdOk), 50, 70, 44, 14, stop | BS_DEFPUSHBUTTON, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 106, 70, 44, 14, stop, 0, {}},
    };
    registerDialogTemplate(kFcsWarningTemplate, warning);
}

} // namespace ostra
