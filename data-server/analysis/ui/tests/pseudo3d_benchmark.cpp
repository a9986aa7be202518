// One drag step of the 2.5-D window beside its relief read and drawn directly.
#include <data-server/analysis/ui/tests/pseudo3d_benchmark.h>

#include <data-server/analysis/ui/pseudo3d_view.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <vector>

namespace ostra::test_support {

namespace {

constexpr int kReliefSide = 512;

// Returns the shortest of the rounds in microseconds, so a round slowed by other work on the
// machine does not count as long as one round ran undisturbed. The body runs at least once only
// when rounds is 1 or more; otherwise the starting value 1e300 comes back.
template <class Body>
double BestRun(int rounds, Body&& body) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        body();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

// Gives back the zeros of a fresh Pseudo3dDragTimes when the image, the view or the exposed window
// does not come. The side is filled in only after these succeed, so a side of 0 tells that nothing
// was measured.
Pseudo3dDragTimes MeasurePseudo3dDragStep(int rounds) {
    Pseudo3dDragTimes times;
    FakeViewOwner owner;
    CImageContainer* image = owner.image.MakeImage(1, 1, 1, kReliefSide, kReliefSide);
    if (!image)
        return times;
    std::vector<std::uint8_t> line(kReliefSide);
    for (int y = 0; y < kReliefSide; ++y) {
        // Heights that change along both axes, wrapped to a byte: at x = 100, y = 200 the sum is
        // 300 + 1000 + 312 = 1612, stored as 76.
        for (int x = 0; x < kReliefSide; ++x)
            line[std::size_t(x)] = static_cast<std::uint8_t>((x * 3 + y * 5 + (x * y) / 64) & 0xFF);
        (void)image->WriteLine(0, 0, 0, y, kReliefSide, SampleType::k8Bit, line.data());
    }
    CRecordingViewFactory factory;
    factory.Register(
        RecordingWindowType::kPseudo3d,
        [](std::int32_t, QWidget* parent) -> CRecordingView* { return new CPseudo3dView(parent); });
    FakeViewFrame frame;
    frame.resize(800, 600);
    auto* view =
        dynamic_cast<CPseudo3dView*>(factory.Create(RecordingWindowType::kPseudo3d, owner, &frame));
    if (!view)
        return times;
    view->setGeometry(0, 0, 800, 600);
    frame.active = view;
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame))
        return times;
    view->OnInitialUpdate();
    view->ShowDisplayBars();
    view->OnSwitchComplete();
    // Work queued by showing and switching the view runs here, ahead of the timed steps.
    QCoreApplication::processEvents();

    const QPoint start(400, 300);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), view->mapToGlobal(QPointF(start)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    int x = start.x();
    int direction = -1;
    times.side = kReliefSide;
    const std::int32_t drawsBefore = view->ScreenDraws();
    // sendEvent returns only after the view has handled the move, so the handler's work falls
    // inside the timed span. The left button is passed as held, which makes the move part of the
    // drag begun by the press.
    times.dragStep = BestRun(rounds, [&] {
        // Eight pixels: two turning steps each time, back and forth.
        x += direction * 8;
        // x goes 392, 400, 392 and so on, so no round repeats the position before it and the
        // pointer stays near the middle of the view.
        direction = -direction;
        const QPoint to(x, start.y());
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    });
    // Every step drew the relief again; a step that drew nothing is no measure.
    if (view->ScreenDraws() - drawsBefore < rounds)
        times.dragStep = 0;
    const QRect relief = ToQRect(view->ControlLayout().relief);
    QImage target(relief.size(), QImage::Format_RGB32);
    times.direct = BestRun(rounds, [&] {
        // The map is read within the round, because the drag step it is compared with reads the
        // relief too. The painter also begins and ends inside the timing.
        HeightMap map;
        if (!view->GetReliefData(map))
            return;
        target.fill(Qt::white);
        QPainter painter(&target);
        (void)view->Renderer()->Draw(&painter, QRect(QPoint(), relief.size()),
                                     QRect(0, 0, map.width, map.height), map.pixels.data(),
                                     map.width, map.height, map.width, -1, -1, -1, true);
    });
    // Cleared first, so that the frame is not left pointing at a deleted view.
    frame.active = nullptr;
    delete view;
    return times;
}

} // namespace ostra::test_support
