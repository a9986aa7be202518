// Qt application start and the bridge from the UI message queue into Qt's event loop.
#include <platform/ui/application.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/queued_call.h>

#include <QApplication>

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

// Shared between the application and the wake hook, which the queue may still be calling on a
// posting thread while the application shuts down: the hook posts into Qt only while `app` is
// set, and the destructor clears it under the same lock before Qt goes away.
struct WakeBridge {
    std::mutex mutex;
    QApplication* app = nullptr;

    void wake() {
        std::lock_guard lock(mutex);
        if (!app)
            return;
        platform::postQueued(app, [] { uiQueue().processPending(); });
    }
};

} // namespace

struct Application::Impl {
    std::unique_ptr<QApplication> app;
    std::shared_ptr<WakeBridge> bridge = std::make_shared<WakeBridge>();
    bool nonInteractive = false;
};

Application::Application(int& argc, char** argv) : m_impl(std::make_unique<Impl>()) {
    m_impl->nonInteractive = nonInteractiveRequested(argc, argv);
    if (m_impl->nonInteractive) {
        setNonInteractive(true);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    m_impl->app = std::make_unique<QApplication>(argc, argv);
    if (!uiQueue().attachToCurrentThread())
        std::fprintf(stderr, "ui: the UI message queue belongs to another thread\n");
    {
        std::lock_guard lock(m_impl->bridge->mutex);
        m_impl->bridge->app = m_impl->app.get();
    }
    uiQueue().setWakeHook([bridge = m_impl->bridge] { bridge->wake(); });
}

Application::~Application() {
    uiQueue().setWakeHook(nullptr);
    {
        std::lock_guard lock(m_impl->bridge->mutex);
        m_impl->bridge->app = nullptr;
    }
    m_impl->app.reset();
}

QApplication& Application::qt() {
    return *m_impl->app;
}
bool Application::nonInteractive() const {
    return m_impl->nonInteractive;
}
int Application::exec() {
    return m_impl->app->exec();
}

} // namespace platform
