// Built, never run by ctest: `lut_drag_benchmark [steps]` prints the time of a ramp knot drag
// step in the lookup-table editor over a 2048 x 2048 two-channel image shown whole (the mouse
// move, the table change, 4057 and the view's redraw) beside the view's redraw on 4057 without a
// table change, in the same run; the drag step should take at most 1.25 times as long.
#include <data-server/panels/dialogs/ui/lut_editor_dialog_window.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/ui/recording_view.h>

#include <platform/ui/application.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ostra;

namespace {

constexpr std::uint32_t kBenchSide = 2048;

// Gives the cost of one run in microseconds: each of the five rounds averages over its repeats,
// and the lowest average wins, since other load on the machine can only add time. A round of 20
// repeats that takes 50000 us counts as 2500. The division needs repeats to be at least 1, which
// main sees to.
double BenchMicrosecondsPer(int repeats, const std::function<void()>& run) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeats; ++i)
            run();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / repeats);
    }
    return best;
}

// Gives the two channels different diagonal gradients, written line by line through one reused
// buffer. The first allocation or write that fails ends the fill with false.
bool FillBenchImage(CImageContainer& image) {
    const std::vector<std::int32_t> types(2, SampleType::k8Bit);
    if (!image.Allocate(2, 1, 1, kBenchSide, kBenchSide, types, AllocationKind::kCommitted,
                        nullptr))
        return false;
    std::vector<std::uint8_t> line(kBenchSide);
    for (std::uint32_t y = 0; y < kBenchSide; ++y)
        for (std::int64_t channel = 0; channel < 2; ++channel) {
            // The cast keeps the low eight bits, so the gradients wrap: at x = 200, y = 100 the
            // first channel gets 300 - 256 = 44 and the second 100. Where y exceeds x the unsigned
            // difference wraps too, so x = 0, y = 1 gives 255.
            for (std::uint32_t x = 0; x < kBenchSide; ++x)
                line[x] = static_cast<std::uint8_t>(channel == 0 ? x + y : x - y);
            if (!image.WriteLine(channel, 0, 0, y, kBenchSide, SampleType::k8Bit, line.data()))
                return false;
        }
    return true;
}

// The buttons argument is the state after the event: left while pressing and dragging, none on
// release. sendEvent runs the handlers before it returns, so the event can live on the stack.
void SendPlotMouse(QWidget* plot, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), plot->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &event);
}

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name while the application object is constructed, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    // Text that is no number makes atoi return 0, which is raised to 1 so that each round has
    // something to average.
    const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    RegisterRecordingViews();
    test_support::FakeRecordingWindowHost host;
    auto* document = new CRecordingDocument(std::make_unique<CRecordingWindowManager>(host));
    auto& windows = static_cast<CRecordingWindowManager&>(document->GetWindowManager());
    // The window is asked for only once the image is filled, as a failed fill ends the condition
    // early.
    if (!FillBenchImage(*document->GetImageContainer()) ||
        !windows.ShowWindowOfType(*document, 2, 0, true)) {
        std::fprintf(stderr, "lut_drag_benchmark: no image window\n");
        return 1;
    }
    CRecordingView* view = windows.GetActiveWindow();
    CDisplayFormat& format = windows.GetPainter()->GetFormat();
    format.SetFitFlag(0);
    format.SetZoomExponent(0);
    QWidget* outer = windows.Frame()->Outer();
    // Resizes the outer widget by what the view lacks, keeping the space around the view: an outer
    // of 1000 x 800 with a view of 900 x 700 becomes 2148 x 2148.
    outer->resize(outer->size() - view->size() + QSize(int(kBenchSide), int(kBenchSide)));
    QCoreApplication::processEvents();
    view->Relayout();
    // Painted once here, so that the first paint at the new size is not part of a measurement.
    view->repaint();

    CLutEditorDialog* state = windows.GetViewReferences().lutEditor;
    (void)state->SetAvailable(true);
    (void)state->SetDocumentActive(true);
    auto* editor = windows.ShowDisplayDialog(RecordingDisplayDialog::LutEditor, true)
                       ? dynamic_cast<CLutEditorDialogWindow*>(
                             windows.DisplayDialog(RecordingDisplayDialog::LutEditor))
                       : nullptr;
    // Null both when the dialog could not be shown and when it is of another class.
    if (!editor) {
        std::fprintf(stderr, "lut_drag_benchmark: no lookup-table editor\n");
        return 1;
    }
    qobject_cast<QAbstractButton*>(platform::findControl(editor, LutEditorCommand::kMore))->click();
    QCoreApplication::processEvents();

    // The view's redraw on 4057 with the table as it is, events handled as in a drag step.
    const double redraw = BenchMicrosecondsPer(steps, [&] {
        (void)view->OnCommand(LutEditorCommand::kLutChanged, 0);
        QCoreApplication::processEvents();
        // repaint paints before it returns, while update would only schedule it and leave the
        // painting out of the time.
        view->repaint();
    });
    // The ramp's upper end dragged up and down.
    QWidget* plot = editor->Plot();
    SendPlotMouse(plot, QEvent::MouseButtonPress, {kLutPlotWidth - 1, 1}, Qt::LeftButton);
    // Without a knot held by the press, the moves below would not measure a drag.
    if (state->DragKnot() < 0) {
        std::fprintf(stderr, "lut_drag_benchmark: no knot picked\n");
        return 1;
    }
    // Kept outside the lambda, so the alternation runs on from round to round and the release
    // lands where the last move ended.
    int y = 1;
    const double drag = BenchMicrosecondsPer(steps, [&] {
        // Each move goes to another height than the one before, starting with 40 after the press
        // at 1, so that no step repeats a position.
        y = y == 1 ? 40 : 1;
        SendPlotMouse(plot, QEvent::MouseMove, {kLutPlotWidth - 1, y}, Qt::LeftButton);
        QCoreApplication::processEvents(); // the posted 4057
        view->repaint();
    });
    SendPlotMouse(plot, QEvent::MouseButtonRelease, {kLutPlotWidth - 1, y}, Qt::NoButton);

    std::printf("view redraw on 4057, table unchanged: %.0f us\n", redraw);
    std::printf("knot drag step with redraw:          %.0f us\n", drag);
    // The ratio is only printed: 3000 us against 2500 us gives 1.20, and a value above the goal
    // still exits with 0.
    std::printf("drag / redraw: %.2f (goal <= 1.25)\n", drag / redraw);
    delete outer;
    document->Release();
    return 0;
}
