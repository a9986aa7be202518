// The slice bar's plane slider against the view it drives, measured in the same run (wall-clock
// time, best of five rounds): stepping the slider through a 100-plane 1024 x 1024 stack, each step
// posted to the frame and shown by the view, beside switching the view's plane directly the same
// number of times. The slider path should take at most 1.25 times as long.
//   slice_bar_benchmark
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/ui/slice_dialog_bar_window.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view.h>

#include <platform/ui/application.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QSlider>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace ostra;

namespace {

constexpr std::uint32_t kSide = 1024;
constexpr std::uint32_t kPlanes = 100;

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The best of five rounds of `run`, in microseconds per step of `steps`.
template <class F>
double microsecondsPerStep(int steps, F&& run) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const double start = wallSeconds();
        run();
        best = std::min(best, (wallSeconds() - start) * 1e6 / steps);
    }
    return best;
}

// Plane p holds the level p * 2 + x, so that every plane's picture differs.
bool FillStack(CImageContainer& image) {
    const std::vector<std::int32_t> types(1, SampleType::k8Bit);
    if (!image.Allocate(1, 1, kPlanes, kSide, kSide, types, AllocationKind::kCommitted, nullptr))
        return false;
    std::vector<std::uint8_t> line(kSide);
    for (std::uint32_t plane = 0; plane < kPlanes; ++plane)
        for (std::uint32_t y = 0; y < kSide; ++y) {
            for (std::uint32_t x = 0; x < kSide; ++x)
                line[x] = static_cast<std::uint8_t>(plane * 2 + x + y);
            if (!image.WriteLine(0, 0, plane, y, kSide, SampleType::k8Bit, line.data()))
                return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    RegisterRecordingViews();
    test_support::FakeRecordingWindowHost host;
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    if (!FillStack(*document->GetImageContainer())) {
        std::fprintf(stderr, "slice_bar_benchmark: no image memory\n");
        return 1;
    }
    if (!windows.ShowWindowOfType(*document, 2, 0, true)) {
        std::fprintf(stderr, "slice_bar_benchmark: no window\n");
        return 1;
    }
    CRecordingView* view = windows.GetActiveWindow();
    view->OnGeometryChanged();
    if (!windows.ShowDialogBar(RecordingDialogBar::Slice, true)) {
        std::fprintf(stderr, "slice_bar_benchmark: no slice bar\n");
        return 1;
    }
    QDockWidget* dock = windows.Bar(RecordingDialogBar::Slice);
    auto* bar = dock ? dynamic_cast<CSliceDialogBarWindow*>(dock->widget()) : nullptr;
    if (!bar) {
        std::fprintf(stderr, "slice_bar_benchmark: the slice bar has no window\n");
        return 1;
    }
    QCoreApplication::processEvents();
    view->repaint();
    QSlider* slider = bar->PlaneSlider();
    constexpr int kSteps = int(kPlanes) - 1;

    // Through the bar: each step posts the slider's command, which the frame delivers to the view.
    bool down = true;
    slider->setValue(1);
    (void)view->SetPosition(0, 0, 0, 0, 0);
    const double throughBar = microsecondsPerStep(kSteps, [&] {
        for (int i = 0; i < kSteps; ++i) {
            slider->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd
                                       : QAbstractSlider::SliderSingleStepSub);
            QCoreApplication::sendPostedEvents();
        }
        down = !down;
    });
    const std::int32_t reached = view->State().GetPosition().plane;

    // Directly: the view switches its plane (and tells the bar) the same number of times.
    std::int32_t plane = 0;
    int step = 1;
    const double direct = microsecondsPerStep(kSteps, [&] {
        for (int i = 0; i < kSteps; ++i) {
            plane += step;
            view->SetPosition(0, 0, plane, 0, 0);
            QCoreApplication::sendPostedEvents();
        }
        step = -step;
    });

    std::printf("slice bar: plane slider step through %u planes of %u x %u: %.1f us\n", kPlanes,
                kSide, kSide, throughBar);
    std::printf("baseline: the view's plane switched directly: %.1f us\n", direct);
    std::printf("ratio %.2f (goal at most 1.25); the slider's rounds end on plane %d\n",
                throughBar / direct, reached + 1);
    document->Release();
    return throughBar <= 1.25 * direct ? 0 : 2;
}
