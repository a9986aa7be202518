// Microseconds per repaint (thread CPU time, best of five rounds) of a 40-button strip whose
// looks are cached, beside 40 QPainter::drawImage calls of the same cached looks onto the same
// image, measured in the same run.
//   toolbar_strip_benchmark [repaints]
//   toolbar_strip_benchmark --show SECONDS   shows a bar with the strip under a window system
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <platform/ui/application.h>

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

using namespace ostra;

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class F>
double microsecondsPer(int repeats, F&& run) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const double start = threadSeconds();
        for (int i = 0; i < repeats; ++i)
            run();
        best = std::min(best, (threadSeconds() - start) * 1e6 / repeats);
    }
    return best;
}

constexpr int kPictures[] = {6004, 6006, 6047, 6048, 6049, 6105,
                             6106, 6107, 6130, 6131, 6132, 6133};

// 40 buttons in 4 rows of 10: radio groups, toggles, push buttons, some checked or disabled.
std::vector<ToolbarButtonSpec> FortyButtons() {
    std::vector<ToolbarButtonSpec> specs;
    for (int i = 0; i < 40; ++i) {
        const std::uint32_t style = i % 4 == 0   ? ButtonStyle::kRadio
                                    : i % 4 == 1 ? ButtonStyle::kToggle
                                                 : ButtonStyle::kPush;
        std::uint32_t state = ButtonState::kEnabled;
        if (i % 7 == 3)
            state = 0;
        if (i % 5 == 1)
            state |= ButtonState::kChecked;
        specs.push_back({9300 + i, kPictures[i % 12], 0, style, state});
    }
    return specs;
}

// Shows the strip in a bar with one button pressed and, after a second, the line-width drop-down
// of its last button open.
int show(CKyrToolbarControl& strip, CExtendedDialogBar& bar, QMainWindow& frame, int seconds) {
    strip.SetPressed(9305, true);
    constexpr std::int32_t kLast = 9339;
    for (int width = 1; width <= 6; ++width)
        strip.AddPopupItem(kLast, 1346 + width, 6016 + width, 0);
    strip.SetPopupLayout(kLast, 2, 3, false);
    strip.SelectPopupItemByIndex(kLast, 2);
    QTimer::singleShot(1000, &strip, [&strip] {
        QRect r;
        strip.GetButtonRectById(kLast, r);
        strip.GetPopup(kLast)->Show(&strip, kLast, QRect(strip.mapToGlobal(r.topLeft()), r.size()));
    });
    frame.setCentralWidget(&bar);
    frame.resize(420, 200);
    frame.move(60, 60);
    frame.show();
    QTimer::singleShot(seconds * 1000, &frame, [] { QCoreApplication::quit(); });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    const bool showing = argc > 2 && std::strcmp(argv[1], "--show") == 0;
    if (!showing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    QMainWindow frame;
    auto* bar = new CExtendedDialogBar;
    bar->Create(&frame, 0x10000000, 59010);
    CKyrToolbarControl strip;
    const std::vector<ToolbarButtonSpec> specs = FortyButtons();
    if (!strip.Create(bar, nullptr, specs)) {
        std::fprintf(stderr, "the strip could not be made\n");
        return 1;
    }
    strip.SetLayout(4, 10, false);
    QRect natural;
    strip.CalcLayoutSize(natural);
    strip.SetWindowRect(natural.translated(8, 8), true);
    if (showing)
        return show(strip, *bar, frame, std::atoi(argv[2]));

    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    QImage target(natural.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter warm(&target);
        strip.PaintStrip(warm); // renders and caches every look
    }
    std::vector<QImage> looks;
    std::vector<QPoint> places;
    for (int i = 0; i < strip.ButtonCount(); ++i) {
        CToolbarButton& button = strip.Button(i);
        looks.push_back(button.CachedLook(ChooseButtonLook(button.state)));
        places.emplace_back(button.rect.left, button.rect.top);
    }
    const double stripUs = microsecondsPer(repeats, [&] {
        QPainter painter(&target);
        strip.PaintStrip(painter);
    });
    const double baselineUs = microsecondsPer(repeats, [&] {
        QPainter painter(&target);
        for (std::size_t i = 0; i < looks.size(); ++i)
            painter.drawImage(places[i], looks[i]);
    });
    std::printf("40-button strip repaint, warm caches: %8.2f us\n", stripUs);
    std::printf("40 cached looks by drawImage:        %8.2f us (baseline)\n", baselineUs);
    std::printf("ratio: %.2f\n", stripUs / baselineUs);
    return 0;
}
