// fcs_windows_demo [--top-level] [settings folder]: a correlation document's window to use by
// hand: its frame in the MDI area of a main window (or, with --top-level, alone on the desktop)
// and a simulated measurement that runs for a minute in steps, showing "Measure running" with
// the time left and a moving progress until it ends or Stop ends it. It prints what happens
// ("stopped", "finished", the commands the view receives) so that a script can follow it.
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/presentation/ui/fcs_stand_in_view.h>
#include <data-server/correlation/presentation/ui/tests/fcs_frame_fixture.h>

#include <platform/ui/application.h>

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Sixty steps of a second; the status text tells the seconds left.
class SimulatedMeasurement final : public ostra::CFcsQueuedOperation {
public:
    SimulatedMeasurement() {
        SetBusy(true);
        SetStatusTextId(kStatusMeasureRunning);
        ResetProgress(1.0 / kSteps);
    }

private:
    static constexpr int kSteps = 60;
    ~SimulatedMeasurement() override = default;
    std::uint32_t Run() override {
        for (int step = 0; step < kSteps; ++step) {
            SetStatusText(" " + std::to_string(kSteps - step) + " s");
            if (WaitForStopRequest(1000)) {
                std::printf("stopped\n");
                std::fflush(stdout);
                return 0;
            }
            AdvanceProgress(1);
        }
        std::printf("finished\n");
        std::fflush(stdout);
        return 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    using namespace ostra;
    bool topLevel = false;
    std::filesystem::path settings = std::filesystem::temp_directory_path() / "fcs_windows_demo";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--top-level") == 0)
            topLevel = true;
        else
            settings = argv[i];
    }
    platform::Application app(argc, argv);
    testing::FcsFrameFixture fixture(settings, {1200, 900});
    if (topLevel) {
        fixture.system = CQtFcsWindowSystem([] { return nullptr; }, [] { return nullptr; });
        fixture.main.hide();
    }
    if (!fixture.Open()) {
        std::fprintf(stderr, "no correlation frame\n");
        return 1;
    }
    CFcsWindowManager& manager = fixture.Manager();
    auto* view = static_cast<CFcsStandInView*>(manager.View(eFcsViewCorrelation));
    for (std::int32_t type = eFcsViewCorrelation; type <= eFcsViewDocumentationEditor; ++type)
        if (auto* shown = static_cast<CFcsStandInView*>(manager.View(type)))
            shown->SetCommandObserver([](std::uint32_t command) {
                std::printf("command %u\n", command);
                std::fflush(stdout);
            });
    const QRect frame = fixture.Host()->Outer()->geometry();
    std::printf("frame %d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
    std::printf("view %d x %d, bars %d\n", view->width(), view->height(),
                manager.CommonBarLength());
    auto* measurement = new SimulatedMeasurement;
    if (!measurement->Create() || !fixture.document->AttachOperation(measurement) ||
        !measurement->Start())
        return 1;
    measurement->Release();
    std::fflush(stdout);
    return QApplication::exec();
}
