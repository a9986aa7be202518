// Microseconds per repaint (thread CPU time, best of five rounds) of a 40-button strip whose
// looks are cached, beside 40 QPainter::drawImage calls of the same cached looks onto the same
// image, measured in the same run.
//   toolbar_strip_benchmark [repaints]
//   toolbar_strip_benchmark --show SECONDS [strip|colors|palette|text]
//     shows a bar with the strip and the colour controls under a window system, with the strip's
//     drop-down, a channel's colour list, the colour palette or the overlay text dialog open after
//     a second
#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>
#include <data-server/panels/controls/ui/color_field_window.h>
#include <data-server/panels/controls/ui/color_palette_window.h>
#include <data-server/panels/controls/ui/color_select_ctrl.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/overlay_text_dialog.h>
#include <data-server/panels/controls/ui/qt_geometry.h>

#include "fake_color_pipes.h"
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <platform/ui/application.h>

#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

using namespace ostra;

namespace {

// CPU time of this thread alone, so time spent waiting while other processes run is not counted.
// Only the difference of two calls means anything.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Averages each round over its calls and keeps the lowest average, since disturbances only add
// time. 2000 calls in 0.1 s give 50 microseconds. The count must be at least 1 because it divides;
// main sees to that.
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

// Twelve pictures for forty buttons: the index wraps, so button 12 shows the first picture again.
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
        // Disabling assigns the state and checking adds to it, so this order lets both apply:
        // button 31 (31 % 7 = 3, 31 % 5 = 1) ends up disabled and checked.
        if (i % 7 == 3)
            state = 0;
        if (i % 5 == 1)
            state |= ButtonState::kChecked;
        specs.push_back({9300 + i, kPictures[i % 12], 0, style, state});
    }
    return specs;
}

// Shows the strip in a bar with one button pressed, the colour controls beside it, and after a
// second one drop-down open.
int show(CKyrToolbarControl& strip, CExtendedDialogBar& bar, QMainWindow& frame, int seconds,
         const std::string& open) {
    strip.SetPressed(9305, true);
    // The last of the forty ids, 9300 + 39. Its drop-down gets six items below, which fill the 2
    // by 3 layout.
    constexpr std::int32_t kLast = 9339;
    for (int width = 1; width <= 6; ++width)
        strip.AddPopupItem(kLast, 1346 + width, 6016 + width, 0);
    strip.SetPopupLayout(kLast, 2, 3, false);
    strip.SelectPopupItemByIndex(kLast, 2);

    // The peers are declared before the controls that are connected to them. Locals go in reverse
    // order, so the controls are destroyed first and never outlive their peers.
    testing::FakeImage image;
    testing::FakeColorList colors;
    CChannelColorSelectCtrl channels;
    channels.ContainerPipe().SetPeer(&image);
    channels.ColorListPipe().SetPeer(&colors);
    channels.Create(kChannelColorControlId, &bar, nullptr);
    channels.SetChannelCount(3);
    QRect size;
    channels.CalcSize(size);
    channels.setGeometry(size.translated(8, 120));
    channels.SetMono(true);
    CColorSelectWindow field;
    CreateBarChildWindow(field, &bar, 1242);
    field.CalcSize(size);
    field.setGeometry(size.translated(90, 120));
    CProfileColorSelectWindow profile;
    CreateBarChildWindow(profile, &bar, 1360);
    profile.CalcSize(size);
    profile.setGeometry(size.translated(160, 120));
    CColorSelectCtrl low;
    low.ColorListPipe().SetPeer(&colors);
    low.SetLabel("Low");
    low.SetColor(0x00FFFF);
    low.Create(1243, &bar, nullptr);
    low.CalcSize(size);
    low.setGeometry(size.translated(210, 120));

    frame.setCentralWidget(&bar);
    frame.resize(520, 420);
    frame.move(60, 60);
    frame.show();
    // Becomes null by itself if the palette window is deleted while the loop runs, so the delete
    // after the loop cannot hit a window already gone.
    QPointer<CColorPaletteWindow> palette;
    COverlayTextDialog text(&bar);
    text.SetText("Nucleus 1");
    // The lambda holds references to locals of this function. That works because exec() below runs
    // it before the function returns.
    QTimer::singleShot(1000, &strip, [&] {
        if (open == "text") {
            text.CreateModeless();
            text.show();
        } else if (open == "colors") {
            // The list is opened by a press sent straight to the control, at the centre of Row(1).
            // sendEvent delivers before it returns, so the event can live on the stack.
            const QPointF at = ToQRect(channels.Rows().Row(1)).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, channels.mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(&channels, &press);
        } else if (open == "palette") {
            palette = new CColorPaletteWindow(&bar);
            CDropDownPicker::Create(*palette, &bar, 1289, 0x00FF00,
                                    QRect(low.mapToGlobal(QPoint(0, 0)), low.size()));
        } else {
            QRect r;
            // The button's rectangle is relative to the strip while the popup is placed on the
            // screen, so the corner is mapped and the size kept.
            strip.GetButtonRectById(kLast, r);
            strip.GetPopup(kLast)->Show(&strip, kLast,
                                        QRect(strip.mapToGlobal(r.topLeft()), r.size()));
        }
    });
    // A count of 0, which atoi also gives for text that is no number, quits before the one-second
    // timer can open anything.
    QTimer::singleShot(seconds * 1000, &frame, [] { QCoreApplication::quit(); });
    const int result = QCoreApplication::exec();
    delete palette.data();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    // "--show" without seconds counts as a benchmark run; atoi turns the word into 0, which is
    // raised to one repaint.
    const bool showing = argc > 2 && std::strcmp(argv[1], "--show") == 0;
    // Must come before the application object, because Qt chooses its platform plugin when that is
    // constructed.
    if (!showing)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    QMainWindow frame;
    auto* bar = new CExtendedDialogBar;
    bar->Create(&frame, 0x10000000, 59010);
    // Declared after the frame and so destroyed before it: the strip is gone before the window it
    // is shown in.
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
        return show(strip, *bar, frame, std::atoi(argv[2]), argc > 3 ? argv[3] : "strip");

    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    QImage target(natural.size(), QImage::Format_ARGB32_Premultiplied);
    {
        // Warming uses the image that is timed later, since a button drops its looks when the
        // device's ratio or depth changes. The block ends this painter, as an image takes only one
        // active painter at a time.
        QPainter warm(&target);
        strip.PaintStrip(warm); // renders and caches every look
    }
    std::vector<QImage> looks;
    std::vector<QPoint> places;
    for (int i = 0; i < strip.ButtonCount(); ++i) {
        CToolbarButton& button = strip.Button(i);
        // Takes the look that belongs to the button's present state, so the baseline draws the
        // same pictures at the same places as the strip.
        looks.push_back(button.CachedLook(ChooseButtonLook(button.state)));
        places.emplace_back(button.rect.left, button.rect.top);
        // An uncached look would make the baseline draw nothing and the ratio meaningless.
        if (looks.back().isNull()) {
            std::fprintf(stderr, "button %d has no cached look\n", i);
            return 1;
        }
    }
    // Both measurements make a painter in each repeat, so its cost is on both sides of the ratio.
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
    // 1.00 means that the strip costs no more than the bare image calls, 1.25 a quarter more.
    std::printf("ratio: %.2f\n", stripUs / baselineUs);
    return 0;
}
