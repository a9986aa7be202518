// The hook's event filter.
#include <support-library/windows/ui/keyboard_hook_filter.h>

#include <support-library/windows/keyboard_hook.h>

#include <platform/ui/vb_input.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace calivox {

namespace {

class KeyFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
            watched->thread() != thread())
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A key its receiver does not take goes on to the parents, through this filter again:
        // it is offered once.
        if (key == m_last && m_receiver && widget != m_receiver && widget->isAncestorOf(m_receiver))
            return false;
        m_last = key;
        m_receiver = widget;
        const int code = platform::vbKeyCode(key->key());
        // A modifier pressed alone is no accelerator.
        if (code == 0 || key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
            key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta)
            return false;
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        return mWinAPI::OfferKey(code, modifiers.testFlag(Qt::ShiftModifier),
                                 modifiers.testFlag(Qt::ControlModifier),
                                 modifiers.testFlag(Qt::AltModifier), false);
    }

private:
    const QKeyEvent* m_last = nullptr;
    QPointer<QWidget> m_receiver;
};

thread_local QPointer<KeyFilter> t_filter;

class QtHookInstaller : public KeyboardHookInstaller {
public:
    void install() override {
        if (t_filter || QCoreApplication::instance() == nullptr)
            return;
        t_filter = new KeyFilter;
        QCoreApplication::instance()->installEventFilter(t_filter);
    }
    void remove() override {
        delete t_filter.data(); // an event filter leaves the application with its object
        t_filter = nullptr;
    }
};

} // namespace

void useQtKeyboardHook() {
    static QtHookInstaller installer;
    mWinAPI::SetKeyboardHookInstaller(&installer);
}

bool isQtKeyboardHookInstalled() {
    return !t_filter.isNull();
}

} // namespace calivox
