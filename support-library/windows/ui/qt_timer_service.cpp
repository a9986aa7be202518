// cTimer's system timers over QTimer.
#include <support-library/windows/ui/qt_timer_service.h>

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>

namespace calivox {

namespace {

std::atomic<std::int32_t> g_lastId{0};

// The thread's Qt timers by id; they end with the thread.
thread_local std::map<std::int32_t, std::unique_ptr<QTimer>> t_timers;

} // namespace

std::int32_t QtTimerService::setTimer(std::int32_t interval, Callback callback) {
    if (interval < 1 || callback == nullptr ||
        QAbstractEventDispatcher::instance(QThread::currentThread()) == nullptr)
        return 0;
    const std::int32_t id = ++g_lastId;
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    QObject::connect(timer.get(), &QTimer::timeout, [callback, id] { callback(id); });
    timer->start();
    t_timers.emplace(id, std::move(timer));
    return id;
}

void QtTimerService::killTimer(std::int32_t id) {
    const auto it = t_timers.find(id);
    if (it == t_timers.end())
        return;
    // A tick may be running this timer's callback right now: the timer goes once it returns.
    QTimer* timer = it->second.release();
    t_timers.erase(it);
    timer->stop();
    timer->deleteLater();
}

int QtTimerService::liveTimers() {
    return static_cast<int>(t_timers.size());
}

void useQtTimers() {
    static QtTimerService service;
    mTimer::SetDefaultService(&service);
}

} // namespace calivox
