// Bar control timers on QTimer.
#include <data-server/panels/controls/ui/qt_timer_source.h>

#include <QTimer>

namespace ostra {
namespace {

// Wraps a QTimer as a control timer, created on request by one shared source that holds no state.
// A timer is idle until Start and then ticks repeatedly until Stop. The timer is also the context
// of its own connection, so destroying the object ends the ticks.
class QtControlTimer final : public ControlTimer {
public:
    explicit QtControlTimer(std::function<void()> tick) {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(tick));
    }
    void Start(int intervalMs) override { m_timer.start(intervalMs); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

// The timer id is not needed, since a request gets its own QTimer.
std::unique_ptr<ControlTimer> QtTimerSource::CreateTimer(int, std::function<void()> tick) {
    return std::make_unique<QtControlTimer>(std::move(tick));
}

QtTimerSource& QtTimerSource::Instance() {
    static QtTimerSource source;
    return source;
}

} // namespace ostra
