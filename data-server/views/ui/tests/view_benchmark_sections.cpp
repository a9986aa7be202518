// The orthogonal sections' drag step beside one painter Draw of a section.
#include <data-server/views/ui/tests/view_benchmark_sections.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/sample_line_access.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/display/render/z_run_stack.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view_orthogonal_sections.h>
#include <data-server/views/ui/tests/view_benchmark_timing.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <platform/testing/wait_until.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace ostra {

namespace {

constexpr std::uint32_t kVolumeSide = 512;

// One 8-bit channel of ramps that differ in every plane.
bool FillVolume(CImageContainer& image) {
    const std::vector<std::int32_t> types(1, SampleType::k8Bit);
    if (!image.Allocate(1, 1, kVolumeSide, kVolumeSide, kVolumeSide, types,
                        AllocationKind::kCommitted, nullptr))
        return false;
    std::vector<std::uint8_t> line(kVolumeSide);
    for (std::uint32_t z = 0; z < kVolumeSide; ++z)
        for (std::uint32_t y = 0; y < kVolumeSide; ++y) {
            for (std::uint32_t x = 0; x < kVolumeSide; ++x)
                line[x] = static_cast<std::uint8_t>(x + y + z);
            if (!image.WriteLine(0, 0, z, y, kVolumeSide, SampleType::k8Bit, line.data()))
                return false;
        }
    return true;
}

void SendMouse(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
}

// One painter Draw of its section into `picture`, the picture rendered again first.
void DrawSectionAnew(CImagePainter& painter, CImageContainer* volume, QImage& picture) {
    painter.GetFormat().OnFormatChanged(true);
    const ClipRect box{0, 0, picture.width(), picture.height()};
    QPainter into(&picture);
    QtPainterDevice device(into);
    (void)painter.Draw(volume, &device, false, box, box, true);
}

} // namespace

bool RunSectionsBenchmark(int repeats) {
    test_support::FakeRecordingWindowHost host;
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    CImageContainer* volume = document->GetImageContainer();
    if (!FillVolume(*volume) ||
        !windows.ShowWindowOfType(*document, CRecordingViewOrthogonalSections::kWindowType, 0,
                                  true)) {
        document->Release();
        return false;
    }
    auto* view = dynamic_cast<CRecordingViewOrthogonalSections*>(windows.GetActiveWindow());
    if (!view) {
        document->Release();
        return false;
    }
    CImagePainter& painter = *windows.GetPainter();
    CDisplayFormat& format = painter.GetFormat();
    format.SetFitFlag(0);
    format.SetZoomExponent(0);
    QWidget* outer = windows.Frame()->Outer();
    outer->resize(outer->size() - view->size() + QSize(1100, 1100));
    QCoreApplication::processEvents();
    view->Relayout();
    view->SetMouseMode(MouseMode::kOrthoPoint);
    view->repaint();

    // A drag of the crossing in xy, one voxel to and fro: x and y move, so xz and yz are rendered
    // again; xy, whose plane stays, keeps its picture. The first steps start the copy of the
    // stack with its z runs together (its time is measured apart below); the steps are timed
    // once it is there, drawing yz from it.
    const QRect xy = ToQRect(view->Layout().xy);
    const QPoint crossing = xy.topLeft() + QPoint(view->SectionPoint().x, view->SectionPoint().y);
    SendMouse(view, QEvent::MouseButtonPress, crossing, Qt::LeftButton, Qt::LeftButton);
    bool forth = true;
    const auto dragStep = [&] {
        forth = !forth;
        SendMouse(view, QEvent::MouseMove, crossing + (forth ? QPoint(1, 1) : QPoint()),
                  Qt::NoButton, Qt::LeftButton);
    };
    dragStep();
    dragStep();
    (void)platform::testing::WaitUntil(
        [&] { return view->ZRunCopies().TakeFinished() || !view->ZRunCopies().IsCopying(); },
        std::chrono::seconds(60));
    // The goal's baseline, its rounds taken in turn with the steps': a painter's Draw of the xy
    // section, rendered again each time, by a painter of the same format beside the view's
    // (whose pictures it would otherwise leave stale for the next step).
    const std::int32_t word = format.m_formatWord;
    QImage xyPicture(ToQRect(view->Layout().xy).size(), QImage::Format_RGB32);
    CImagePainter besidePainter;
    CDisplayFormat& beside = besidePainter.GetFormat();
    beside.SetFitFlag(0);
    beside.SetZoomExponent(0);
    beside.SetChannelValue(0, format.GetChannelValue(0));
    beside.SetPlaneIndex(format.GetPlaneIndex());
    beside.m_formatWord = SectionFormatWord(OrthoSection::kXy, word);
    const auto drawXy = [&] { DrawSectionAnew(besidePainter, volume, xyPicture); };
    // Rounds long enough that the first run of each, after the other's round, counts little.
    const int roundRuns = std::max(repeats, 50);
    const auto [step, xyInTurn] =
        view_benchmark::MicrosecondsPerInTurn(roundRuns, dragStep, drawXy);
    // The same steps with the frame's bars hidden: what the bars that follow the point add.
    const QList<QDockWidget*> bars = outer->findChildren<QDockWidget*>();
    for (QDockWidget* bar : bars)
        bar->hide();
    const auto [stepWithoutBars, xyBesideIt] =
        view_benchmark::MicrosecondsPerInTurn(roundRuns, dragStep, drawXy);
    for (QDockWidget* bar : bars)
        bar->show();
    SendMouse(view, QEvent::MouseButtonRelease, crossing, Qt::LeftButton, Qt::NoButton);
    const bool copied = view->ZRunCopies().HasCopies();
    // The view's repaint with every picture kept: its own share of the step (frames, lines,
    // the copies of the pictures onto the window, the bars that follow the point).
    const double keptRepaint = view_benchmark::MicrosecondsPer(repeats, [&] { view->repaint(); });

    // The painter's Draw of each section alone, rendered again each time: the sum of the three
    // is what the step cannot undercut.
    double draws[3] = {};
    // The yz Draw as the view makes it during the drag: with its copies published.
    view->ZRunCopies().BeforeYzDraw(*volume, view->SectionPoint().x, 0);
    for (std::size_t i = 0; i < kOrthoSectionStyles.size(); ++i) {
        const OrthoSection section = kOrthoSectionStyles[i].section;
        format.m_formatWord = SectionFormatWord(section, word);
        QImage picture(ToQRect(view->Layout().Of(section)).size(), QImage::Format_RGB32);
        draws[i] = view_benchmark::MicrosecondsPer(
            repeats, [&] { DrawSectionAnew(painter, volume, picture); });
    }
    view->ZRunCopies().AfterYzDraw();
    // The yz Draw gathered from the image, as without a copy.
    view->ZRunCopies().OnSamplesChanged();
    double gatheredYz = 0.0;
    {
        format.m_formatWord = SectionFormatWord(OrthoSection::kYz, word);
        QImage picture(ToQRect(view->Layout().yz).size(), QImage::Format_RGB32);
        gatheredYz = view_benchmark::MicrosecondsPer(
            repeats, [&] { DrawSectionAnew(painter, volume, picture); });
    }
    format.m_formatWord = word;
    const double sum = draws[0] + draws[1] + draws[2];

    // What the yz section reads, alone: the samples of one column of every line of every
    // plane, a row at a time across the planes and in blocks walking each plane once.
    std::vector<std::uint8_t> section(std::size_t{kVolumeSide} * kVolumeSide);
    const ImageTable channels = volume->LockData();
    const ImageTable stacks = ImageTables::Child(channels, 0);
    const ImageTable planes = ImageTables::Child(stacks, 0);
    const std::int64_t x = view->SectionPoint().x;
    const double byRows = view_benchmark::MicrosecondsPer(repeats, [&] {
        for (std::uint32_t y = 0; y < kVolumeSide; ++y)
            ReadSamplesAlongZ(section.data() + std::size_t{y} * kVolumeSide, planes,
                              SampleType::k8Bit, x, y, 0, kVolumeSide);
    });
    const std::int64_t fixed[4] = {x, 0, 0, 0};
    const double byBlocks = view_benchmark::MicrosecondsPer(repeats, [&] {
        (void)ReadViewRowBlock(section.data(), stacks, 7, SampleType::k8Bit, fixed, 0, kVolumeSide,
                               0, kVolumeSide);
    });
    // The copy of the stack that a drag across x makes once.
    const auto buildStart = std::chrono::steady_clock::now();
    const bool built =
        ZRunStack::Build(planes, 1, kVolumeSide, kVolumeSide, kVolumeSide) != nullptr;
    const std::chrono::duration<double> buildTook = std::chrono::steady_clock::now() - buildStart;
    volume->UnlockData();

    std::printf("ortho drag step (512^3, three sections): %.0f us\n", step);
    std::printf("painter's Draw of xy, in turn with it:   %.0f us\n", xyInTurn);
    std::printf("painter's Draws of xy, xz, yz:           %.0f, %.0f, %.0f us (yz %s)\n", draws[0],
                draws[1], draws[2], copied ? "from the z-run copy" : "gathered");
    std::printf("painter's Draw of yz gathered:           %.0f us\n", gatheredYz);
    std::printf("view repaint, every picture kept:        %.0f us\n", keptRepaint);
    std::printf("drag step / Draw of xy: %.2f (goal <= 3.5)\n", step / xyInTurn);
    // The draw in turn starts its rounds after the steps' (its caches colder than alone).
    std::printf("drag step / Draw of xy measured alone: %.2f\n", step / draws[0]);
    std::printf("drag step, the bars hidden: %.0f us (%.2f x Draw of xy in turn with it)\n",
                stepWithoutBars, stepWithoutBars / xyBesideIt);
    std::printf("drag step / the three Draws: %.2f (the view's own share)\n", step / sum);
    std::printf(
        "yz samples read by rows, by blocks:       %.0f, %.0f us (%.2f, %.2f x Draw of xy)\n",
        byRows, byBlocks, byRows / draws[0], byBlocks / draws[0]);
    std::printf("z-run copy of the 512^3 stack built once: %.0f ms%s\n", buildTook.count() * 1e3,
                built ? "" : " (failed)");
    delete outer;
    document->Release();
    return true;
}

} // namespace ostra
