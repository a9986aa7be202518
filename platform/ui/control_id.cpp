// Control ids kept as a dynamic property of the widget.
#include <platform/ui/control_id.h>

#include <QVariant>
#include <QWidget>

namespace platform {
namespace {

// Stores a number on a widget as a dynamic property and finds the widget by it again. findControl
// goes through a window's descendants and returns the first with that number which isControlOf
// accepts.
constexpr const char* kIdProperty = "kyrControlId";

} // namespace

bool isControlOf(const QWidget* control, const QWidget* window) {
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        // Compared before the isWindow test, since `window` is usually a window itself and that
        // test would end the climb with false.
        if (w == window)
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

void setControlId(QWidget& control, int id) {
    control.setProperty(kIdProperty, id);
}

int controlId(const QWidget* control) {
    if (!control)
        return 0;
    const QVariant v = control->property(kIdProperty);
    return v.isValid() ? v.toInt() : 0;
}

QWidget* findControl(const QWidget* window, int id) {
    // Id 0 is refused because a widget without an id reads as 0 too.
    if (!window || id == 0)
        return nullptr;
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (controlId(child) == id && isControlOf(child, window))
            return child;
    }
    return nullptr;
}

} // namespace platform
