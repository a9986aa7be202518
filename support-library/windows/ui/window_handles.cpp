// Window ids over QPointer, held by the widget itself.
#include <support-library/windows/ui/window_handles.h>

#include <support-library/windows/ui/owned_handles.h>

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace calivox {

namespace {

// Gives a widget its number once, remembers it in a dynamic property of the widget, and finds the
// widget again through the handle table.
constexpr const char* kHandleProperty = "_calivox_hwnd";

struct WindowRef {
    QPointer<QWidget> widget;
};

} // namespace

std::int32_t windowHandle(QWidget* widget) {
    if (widget == nullptr)
        return 0;
    if (const QVariant known = widget->property(kHandleProperty); known.isValid())
        return known.toInt();
    const std::int32_t hwnd = addHandleOwnedBy(widget, HandleKind::Window,
                                               std::make_shared<WindowRef>(WindowRef{widget}));
    // A failed registration (0) is not remembered, so a later call tries again.
    if (hwnd != 0)
        widget->setProperty(kHandleProperty, hwnd);
    return hwnd;
}

QWidget* widgetOf(std::int32_t hwnd) {
    if (hwnd <= 0)
        return nullptr;
    const auto ref = handleTable().find<WindowRef>(hwnd, HandleKind::Window);
    // QPointer turns null when the widget is destroyed, so even an entry still found yields no
    // dangling pointer.
    return ref ? ref->widget.data() : nullptr;
}

} // namespace calivox
