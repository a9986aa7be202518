// calivox_benchmark's figures of the windows classes, on an offscreen application:
//   subclassing: 100,000 key events sent to a widget with one C++ client (which lets the widget
//   have them first) against the same events through a bare Qt event filter.
//   image list: 10,000 DrawImage of 16 x 16 cells into a memory device context against
//   QPainter::drawPixmap of the same pixmaps into the same image, a painter for each draw as
//   DrawImage opens one.
//   shades: ShadeColor of 100,000 distinct colours against a plain HLS loop written here (the
//   same lightening, in doubles); gradient: FillGradient of 510 x 22 into a device context
//   against QPainter::fillRect of the same bands.
//   timer: the thread's CPU time of 10,000 ticks of a 1 ms cTimer to a C++ sink against 10,000
//   ticks of a bare 1 ms QTimer to a lambda (one round each: a round lasts 10 s or more).
//   scroll bars: 100,000 line-down steps of a widget's vertical bar driven by cScrollBars (the
//   bar's action, the scroll message, the class's move and its Change to a C++ sink) against
//   QScrollBar::triggerAction of the same steps on a bare bar.
#include "benchmark_report.h"

#include <support-library/controls/ui/img_list.h>
#include <support-library/controls/ui/qt_scroll_bars.h>
#include <support-library/interface/subclass_client.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/windows/colour_model.h>
#include <support-library/windows/gdi_routines.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/timer.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/gdi.h>
#include <support-library/windows/ui/pixmaps.h>
#include <support-library/windows/ui/qt_timer_service.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace calivox::benchmark {

namespace {

// Key presses per timed round; the report's caption spells the number out, so the two change
// together.
constexpr int kKeyEvents = 100000;

// Adds up wParam of the messages it receives. The total is read after the timing to tell whether
// any message got here.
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

// The counterpart of CountingClient. It returns false, so the widget still handles each event, as
// it does with the subclass client.
class CountingFilter : public QObject {
public:
    std::int64_t sum = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A filter sees every kind of event sent to the widget; the type has to be checked before
        // the cast, which is valid for key events only.
        if (event->type() == QEvent::KeyPress)
            sum += static_cast<QKeyEvent*>(event)->key();
        return false;
    }
};

// One event on the stack serves all the sends: sendEvent delivers at once and does not take
// ownership, unlike postEvent, which needs a heap object.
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
    // Taken off before the second timing; otherwise the subclassed figure would include the cost
    // of this filter too.
    widget.removeEventFilter(&filter);
    auto client = platform::makeCom<CountingClient>();
    const std::int32_t hwnd = windowHandle(&widget);
    mSubclass::AttachMessage(client, hwnd, message::WM_KEYDOWN);
    const double subclassed = bestSeconds([&] { sendKeys(widget); });
    // Must name the same client, window and message as the attach, and comes while both the widget
    // and the client are still alive.
    mSubclass::DetachMessage(client.get(), hwnd, message::WM_KEYDOWN);
    report("subclassing: 100,000 key events, one client", subclassed, "a bare Qt event filter",
           bare);
    // Qt::Key_A is 65, so a round that reached the filter adds 6,500,000. A total of zero means
    // that nothing was delivered and the figure is void.
    if (client->sum == 0 || filter.sum == 0)
        std::printf("(no key arrived)\n");
}

constexpr int kDraws = 10000;

void imageListDraws() {
    auto list = platform::makeCom<cImgList>();
    list->model().Create();
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        QImage cell(16, 16, QImage::Format_ARGB32);
        cell.fill(colour);
        cell.setPixelColor(3, 3, Qt::magenta);
        // The handle is needed only for the add and is freed in the same pass, so the handle table
        // does not gather one bitmap per colour.
        const std::int32_t bitmap = addPixmap(HandleKind::Bitmap, QPixmap::fromImage(cell));
        list->model().AddFromHandle(bitmap, IMG_BITMAP, platform::Variant::missing(), kNoColour,
                                    platform::Variant::missing());
        (void)handleTable().free(bitmap);
    }
    QImage canvas(400, 400, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const std::int32_t hdc = createMemoryContext(canvas);
    // The image held by the device context, so the painter draws into the very target DrawImage
    // used. The reference is good only until hdc is freed, which is why the free waits for both
    // timings.
    QImage& target = *deviceContextOf(hdc)->image();
    const platform::Variant none(false);
    const double library = bestSeconds([&] {
        // Image keys count from 1 and store cells from 0, so i = 0 draws key 1 here and cell 0
        // below. Positions reach 379 and 369, and with 16 pixels added the cells stay inside the
        // 400 x 400 canvas, unclipped.
        for (int i = 0; i < kDraws; ++i)
            list->DrawImage(platform::Variant(std::int32_t{i % 3 + 1}), hdc,
                            static_cast<std::int16_t>(i % 380), static_cast<std::int16_t>(i % 370),
                            none, none, none, 0, 0);
    });
    // Fetched before the timing, so the baseline pays for drawing and not for looking cells up.
    const QPixmap cells[] = {list->store().cell(0), list->store().cell(1), list->store().cell(2)};
    const double painter = bestSeconds([&] {
        for (int i = 0; i < kDraws; ++i) {
            QPainter p(&target);
            p.drawPixmap(i % 380, i % 370, cells[i % 3]);
        }
    });
    (void)handleTable().free(hdc);
    report("cImgList: 10,000 DrawImage of 16 x 16", library, "QPainter::drawPixmap, same cells",
           painter);
}

constexpr int kShades = 100000;

// The baseline: a textbook HLS round trip with the same lightening.
std::int32_t plainShade(std::int32_t colour) {
    // Red is the lowest byte, then green, then blue: 0x0000FF is pure red.
    const double r = (colour & 255) / 255.0;
    const double g = ((colour >> 8) & 255) / 255.0;
    const double b = ((colour >> 16) & 255) / 255.0;
    const double most = std::max({r, g, b});
    const double least = std::min({r, g, b});
    double l = (most + least) / 2.0;
    double s = 0.0;
    double h = 0.0;
    // For a grey the channels are equal; hue and saturation stay 0 and the divisions by d, which
    // would be by zero, are skipped.
    if (most != least) {
        const double d = most - least;
        s = l <= 0.5 ? d / (most + least) : d / (2.0 - most - least);
        // Hue in sixths of the circle: around 0 for red, 2 for green and 4 for blue. With red the
        // largest and blue above green it is negative, down to -1.
        h = r == most ? (g - b) / d : g == most ? 2.0 + (b - r) / d : 4.0 + (r - g) / d;
    }
    // Lightness grows by a quarter, capped at 1. What is already nearly white is darkened instead:
    // white goes from 1.0 to 0.8, giving 204 in each channel.
    l = l <= 0.99 ? std::min(l * 1.25, 1.0) : l * 0.8;
    // q is the highest channel value and p the lowest. Pure red has l = 0.5 and s = 1; lightened
    // to 0.625 it gives q = 1 and p = 0.25, so the result is 255, 64, 64, or 0x4040FF.
    const double q = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    auto channel = [&](double t) {
        // Adding 6 before fmod brings the shifted hue into 0 to 6: -2 becomes 4, and 7 becomes 1.
        t = std::fmod(t + 6.0, 6.0);
        const double v = t < 1.0   ? p + (q - p) * t
                         : t < 3.0 ? q
                         : t < 4.0 ? p + (q - p) * (4.0 - t)
                                   : p;
        return static_cast<std::int32_t>(std::lround(v * 255.0));
    };
    return channel(h + 2.0) | (channel(h) << 8) | (channel(h - 2.0) << 16);
}

void shadesAndGradients() {
    // Both loops add to this and it is tested at the end, so their results count as used and the
    // compiler cannot drop the calls.
    std::int64_t sum = 0;
    const double library = bestSeconds([&] {
        // The factor spreads the colours and keeps them distinct. The largest, 99,999 * 167 =
        // 16,699,833, is still below 2^24, so each is a valid three-byte colour.
        for (std::int32_t i = 0; i < kShades; ++i)
            sum += mWinAPI::ShadeColor(i * 167);
    });
    const double plain = bestSeconds([&] {
        for (std::int32_t i = 0; i < kShades; ++i)
            sum += plainShade(i * 167);
    });
    report("ShadeColor: 100,000 distinct colours", library, "a plain HLS loop", plain);

    QImage canvas(510, 22, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const std::int32_t hdc = createMemoryContext(canvas);
    constexpr int kRounds = 200;
    const GdiRect rect{0, 0, 510, 22};
    std::vector<std::pair<GdiRect, std::int32_t>> bands;
    // Draws nothing and notes each fill that FillGradient asks for. The painter loop then replays
    // exactly those bands without the cost of working them out.
    class Recording : public GdiTarget {
    public:
        explicit Recording(std::vector<std::pair<GdiRect, std::int32_t>>& into) : m_into(into) {}
        void blit(int, int, int, int, int, int) override {}
        void fill(const GdiRect& r, std::int32_t c) override { m_into.emplace_back(r, c); }

    private:
        std::vector<std::pair<GdiRect, std::int32_t>>& m_into;
    } recording(bands);
    mWinAPI::FillGradient(recording, rect, 0x0000FF, 0xFF0000, false);
    const double gradient = bestSeconds([&] {
        for (int i = 0; i < kRounds; ++i) {
            // A new target per round, matched by the new QPainter per round in the baseline.
            ContextTarget target(deviceContextOf(hdc), nullptr);
            mWinAPI::FillGradient(target, rect, 0x0000FF, 0xFF0000, false);
        }
    });
    QImage& image = *deviceContextOf(hdc)->image();
    const double painter = bestSeconds([&] {
        for (int i = 0; i < kRounds; ++i) {
            QPainter p(&image);
            // GdiRect holds edges while QRect takes a width and height, hence the differences.
            for (const auto& [r, c] : bands)
                p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                           colourOfRef(c));
        }
    });
    (void)handleTable().free(hdc);
    report("FillGradient: 200 of 510 x 22", gradient, "QPainter::fillRect, same bands", painter);
    if (sum == 0)
        std::printf("(no shade)\n");
}

constexpr int kTicks = 10000;

// Processor time of the calling thread, not elapsed time. The waits between ticks hardly count, so
// the difference of two readings is the work of handling them.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A sink that counts ThatTime and ends the event loop at kTicks.
class QuittingSink : public platform::DispatchObject<QuittingSink> {
public:
    explicit QuittingSink(QEventLoop& loop) : m_loop(loop) {}
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            IcTimerEvents::kName, IcTimerEvents::kRows,
            {platform::bind<IcTimerEvents::ThatTime>([](QuittingSink& sink) {
                // Compared with ==, so quit is called once, on tick 10,000, and not again if more
                // ticks follow.
                if (++sink.count == kTicks)
                    sink.m_loop.quit();
            })});
        return map;
    }
    int count = 0;

private:
    QEventLoop& m_loop;
};

void timerTicks() {
    double bareSeconds = 0.0;
    {
        // The loop and counter are declared before the timer, whose lambda refers to them, and the
        // block ends all three before the cTimer half starts.
        QEventLoop loop;
        int ticks = 0;
        QTimer bare;
        bare.setTimerType(Qt::PreciseTimer);
        bare.setInterval(1);
        QObject::connect(&bare, &QTimer::timeout, [&] {
            if (++ticks == kTicks)
                loop.quit();
        });
        bare.start();
        const double begin = threadSeconds();
        loop.exec();
        bareSeconds = threadSeconds() - begin;
    }
    QtTimerService service;
    // The service lives on this stack frame and is registered by pointer. It is set before the
    // timer is created and cleared after the interval returns to 0, so the pointer does not
    // outlast the object.
    mTimer::SetThreadService(&service);
    QEventLoop loop;
    auto timer = platform::makeCom<cTimer>();
    auto sink = platform::makeCom<QuittingSink>(loop);
    (void)timer->eventPoint().Advise(sink);
    timer->SetInterval(1);
    const double begin = threadSeconds();
    loop.exec();
    const double timerSeconds = threadSeconds() - begin;
    timer->SetInterval(0);
    mTimer::SetThreadService(nullptr);
    report("cTimer: CPU of 10,000 ticks of 1 ms, a sink", timerSeconds,
           "a bare 1 ms QTimer to a lambda", bareSeconds);
}

constexpr int kLineSteps = 100000;

// A C++ sink, called through the events' typed face.
class ChangeSink : public platform::DispatchObject<ChangeSink>, public IcScrollBarsEvents::Sink {
public:
    static const platform::DispatchMap& dispatchMap() {
        using E = IcScrollBarsEvents;
        // Binds both events for callers that come by dispatch id; the overrides below serve the
        // typed calls.
        static const platform::DispatchMap map(E::kName, E::kRows,
                                               {platform::bind<E::Scroll>(&ChangeSink::Scroll),
                                                platform::bind<E::Change>(&ChangeSink::Change)});
        return map;
    }
    void Scroll(std::int32_t&) override {}
    void Change(std::int32_t&) override { ++changes; }
    int changes = 0;
};

void scrollBarSteps() {
    QScrollBar plain(Qt::Vertical);
    // Six times the steps of one round, while the check at the end counts five rounds. At one unit
    // a step the bar reaches 500,000 of 600,000, so it never hits its end, where steps would stop
    // causing changes.
    plain.setRange(0, kLineSteps * 6);
    const double bare = bestSeconds([&] {
        for (int i = 0; i < kLineSteps; ++i)
            plain.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    QWidget widget;
    widget.resize(200, 200);
    QtScrollBars service;
    auto bars = platform::makeCom<cScrollBars>(&service);
    auto sink = platform::makeCom<ChangeSink>();
    (void)bars->eventPoint().Advise(sink);
    bars->Create(windowHandle(&widget));
    bars->SetValMax(eskVert, kLineSteps * 6);
    bars->SetVisible(eskVert, true);
    // The bar can be fetched only after Create has been given the widget. Triggering it directly
    // takes the same entry point as the plain bar's loop.
    QScrollBar* vertical = QtScrollBars::barOf(windowHandle(&widget), eskVert);
    const double library = bestSeconds([&] {
        for (int i = 0; i < kLineSteps; ++i)
            vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    });
    report("cScrollBars: 100,000 line-down steps", library, "QScrollBar::triggerAction", bare);
    // Five rounds must have raised one Change per step, 500,000 in all, and left both bars at the
    // same value; otherwise the two loops did different work.
    if (sink->changes != 5 * kLineSteps || bars->Value(eskVert) != plain.value())
        std::printf("(the steps went astray: %d changes, at %d)\n", sink->changes,
                    bars->Value(eskVert));
}

} // namespace

void windowsFigures(int argc, char** argv) {
    // Has to precede the QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    subclassedKeys();
    imageListDraws();
    shadesAndGradients();
    scrollBarSteps();
    stretchResize();
    // By far the longest figure: two runs of 10,000 ticks at 1 ms take about 20 seconds or more.
    timerTicks();
    headerColumnAdds();
}

} // namespace calivox::benchmark
