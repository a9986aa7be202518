// The widgets' event filters over their message hooks.
#include <support-library/windows/ui/subclass.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_errors.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/windows/message_hook.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/sync/report.h>
#include <platform/ui/vb_input.h>

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QVariant>
#include <QWidget>

#include <exception>
#include <string>
#include <unordered_map>

namespace calivox {

namespace {

constexpr const char* kHookProperty = "_calivox_hook";

// One per subclassed widget: the hook and the widget's property list. Not the widget's child: a
// client may destroy the widget inside its WindowProc, and the dispatch then ends on a hook that
// is still there; the hook goes once the event loop runs again.
class WidgetHook;

// The hooks of the thread's widgets by widget, beside the widget's property: every message
// looks its hook up, and a property lookup walks the widget's whole meta-object first. The
// last one found is kept at hand (messages come in runs to one widget); it is always an entry
// of the table, or null.
thread_local std::unordered_map<const QWidget*, WidgetHook*> t_hooks;
thread_local std::pair<const QWidget*, WidgetHook*> t_lastHook{nullptr, nullptr};

class WidgetHook : public QObject, public WindowPropertyList {
public:
    WidgetHook(QWidget* widget, std::int32_t hwnd)
        : m_widget(widget), m_key(widget), m_hook(hwnd, *this) {
        widget->setProperty(kHookProperty, QVariant::fromValue(static_cast<QObject*>(this)));
        if (t_lastHook.first == widget)
            t_lastHook = {nullptr, nullptr};
        t_hooks[widget] = this;
        widget->installEventFilter(this);
        connect(widget, &QObject::destroyed, this, [this] {
            forget();
            deleteLater();
        });
    }
    ~WidgetHook() override { forget(); }
    WidgetHook(const WidgetHook&) = delete;
    WidgetHook& operator=(const WidgetHook&) = delete;

    MessageHook& hook() { return m_hook; }

    // The last registration went: the filter goes at once, the object once no dispatch uses it.
    void remove() {
        if (m_widget) {
            m_widget->removeEventFilter(this);
            m_widget->setProperty(kHookProperty, QVariant());
        }
        forget();
        deleteLater();
    }

    void writeProperty(const std::string& name, std::int32_t value) override {
        if (m_widget)
            m_widget->setProperty(name.c_str(), value);
    }
    void removeProperty(const std::string& name) override {
        if (m_widget)
            m_widget->setProperty(name.c_str(), QVariant());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_widget)
            return false;
        const auto message = messageOfEvent(*event);
        if (!message || !m_hook.handles(message->msg))
            return false;
        QPointer<QWidget> widget = m_widget;
        bool delivered = false;
        std::int32_t answer = 0;
        const PreviousProcedure previous = [&](std::int32_t, std::int32_t, std::int32_t,
                                               std::int32_t) {
            if (!delivered && widget) {
                delivered = true;
                answer = static_cast<QObject*>(widget.data())->event(event) ? 1 : 0;
            }
            return answer;
        };
        try {
            (void)m_hook.dispatch(message->msg, message->wParam, message->lParam, previous);
        } catch (const std::exception& e) {
            platform::reportProblem(std::string("Calivox: a subclassing client failed: ") +
                                    e.what());
        } catch (...) {
            platform::reportProblem("Calivox: a subclassing client failed");
        }
        if (!delivered)
            event->accept(); // consumed: the widget and its parents never see it
        return true;
    }

private:
    void forget() {
        if (t_lastHook.second == this)
            t_lastHook = {nullptr, nullptr};
        if (const auto found = t_hooks.find(m_key); found != t_hooks.end() && found->second == this)
            t_hooks.erase(found);
    }

    QPointer<QWidget> m_widget;
    const QWidget* m_key; // the widget's address, which names its entry in t_hooks
    MessageHook m_hook;
};

WidgetHook* hookOf(const QWidget* widget) {
    if (widget == nullptr)
        return nullptr;
    if (widget == t_lastHook.first)
        return t_lastHook.second;
    const auto found = t_hooks.find(widget);
    if (found == t_hooks.end())
        return nullptr;
    t_lastHook = *found;
    return found->second;
}

[[noreturn]] void invalidWindow() {
    raiseLibraryError(subclass_error::kInvalidWindow, subclass_error::kSource,
                      subclass_error::kInvalidWindowText);
}

} // namespace

namespace mSubclass {

void AttachMessage(const platform::ComPtr<platform::IUnknown>& client, std::int32_t hwnd,
                   std::int32_t iMsg) {
    QWidget* widget = widgetOf(hwnd);
    if (widget == nullptr)
        invalidWindow();
    WidgetHook* hook = hookOf(widget);
    if (hook == nullptr) {
        if (widget->thread() != QThread::currentThread())
            raiseLibraryError(subclass_error::kCantSubclass, subclass_error::kSource,
                              subclass_error::kCantSubclassText);
        if (!client)
            raiseRunTimeError(runtime_error::kObjectRequired);
        hook = new WidgetHook(widget, hwnd);
    }
    try {
        hook->hook().attach(client, iMsg);
    } catch (...) {
        if (hook->hook().windowCount() == 0)
            hook->remove(); // an error leaves the window as it was
        throw;
    }
}

void DetachMessage(const platform::IUnknown* client, std::int32_t hwnd, std::int32_t iMsg) {
    WidgetHook* hook = hookOf(widgetOf(hwnd));
    if (hook == nullptr)
        return;
    hook->hook().detach(client, iMsg);
    if (hook->hook().windowCount() == 0)
        hook->remove();
}

std::int32_t CurrentMessage() {
    return currentMessage();
}

std::int32_t CallOldWindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                               std::int32_t lParam) {
    return callOldWindowProc(hwnd, iMsg, wParam, lParam);
}

std::int32_t SendMessage(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                         std::int32_t lParam) {
    return SendMessage(widgetOf(hwnd), iMsg, wParam, lParam);
}

std::int32_t SendMessage(const QWidget* widget, std::int32_t iMsg, std::int32_t wParam,
                         std::int32_t lParam) {
    WidgetHook* hook = hookOf(widget);
    if (hook == nullptr || !hook->hook().handles(iMsg))
        return 0;
    const PreviousProcedure defaultAnswer = [](std::int32_t, std::int32_t, std::int32_t,
                                               std::int32_t) { return 0; };
    return hook->hook().dispatch(iMsg, wParam, lParam, defaultAnswer);
}

bool IsSubclassed(const QWidget* widget) {
    return hookOf(widget) != nullptr;
}

} // namespace mSubclass

std::optional<WindowMessage> messageOfEvent(const QEvent& event) {
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.type() != QEvent::KeyRelease)
        return std::nullopt;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const int code = platform::vbKeyCode(key.key());
    if (code == 0)
        return std::nullopt;
    std::int32_t lParam = kKeyRepeatCountOne;
    if (key.modifiers() & Qt::AltModifier)
        lParam |= kKeyAltDown;
    if (!press)
        lParam |= kKeyWasDown | kKeyReleased;
    else if (key.isAutoRepeat())
        lParam |= kKeyWasDown;
    return WindowMessage{press ? message::WM_KEYDOWN : message::WM_KEYUP, code, lParam};
}

} // namespace calivox
