// calivox_benchmark's figures of the windows classes, on an offscreen application:
//   subclassing: 100,000 key events sent to a widget with one C++ client (which lets the widget
//   have them first) against the same events through a bare Qt event filter.
#include "benchmark_report.h"

#include <support-library/interface/subclass_client.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace calivox::benchmark {

namespace {

constexpr int kKeyEvents = 100000;

class CountingClient : public platform::IUnknown, public ISubclassClient {
public:
    std::int32_t MsgResponse() override { return emrPreprocess; }
    std::int32_t WindowProc(std::int32_t, std::int32_t, std::int32_t wParam,
                            std::int32_t) override {
        sum += wParam;
        return 0;
    }
    std::int64_t sum = 0;
};

class CountingFilter : public QObject {
public:
    std::int64_t sum = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            sum += static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

void sendKeys(QWidget& widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    for (int i = 0; i < kKeyEvents; ++i)
        QCoreApplication::sendEvent(&widget, &press);
}

void subclassedKeys() {
    QWidget widget;
    CountingFilter filter;
    widget.installEventFilter(&filter);
    const double bare = bestSeconds([&] { sendKeys(widget); });
    widget.removeEventFilter(&filter);
    auto client = platform::makeCom<CountingClient>();
    const std::int32_t hwnd = windowHandle(&widget);
    mSubclass::AttachMessage(client, hwnd, message::WM_KEYDOWN);
    const double subclassed = bestSeconds([&] { sendKeys(widget); });
    mSubclass::DetachMessage(client.get(), hwnd, message::WM_KEYDOWN);
    report("subclassing: 100,000 key events, one client", subclassed, "a bare Qt event filter",
           bare);
    if (client->sum == 0 || filter.sum == 0)
        std::printf("(no key arrived)\n");
}

} // namespace

void windowsFigures(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    subclassedKeys();
}

} // namespace calivox::benchmark
