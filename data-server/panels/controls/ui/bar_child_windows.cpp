// Bar child windows.
#include <data-server/panels/controls/ui/bar_child_windows.h>

#include <platform/ui/control_id.h>

#include <QWidget>

namespace ostra {

// Moves an existing widget into a bar, gives it a control id and shows it; the short form passes
// no rectangle and so takes the default one.
bool CreateBarChildWindow(QWidget& window, QWidget* bar, unsigned id) {
    return CreateBarControlWindow(window, id, bar, nullptr);
}

bool CreateBarControlWindow(QWidget& control, unsigned id, QWidget* bar, const QRect* rect) {
    if (!bar)
        return false;
    control.setParent(bar);
    platform::setControlId(control, int(id));
    control.setGeometry(rect ? *rect : QRect(0, 0, 10, 10));
    // setParent() leaves a widget hidden, so it has to be shown again.
    control.show();
    return true;
}

} // namespace ostra
