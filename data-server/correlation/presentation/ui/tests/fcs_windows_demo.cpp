// fcs_windows_demo [--top-level] [--curves] [--preview] [settings folder]: a correlation
// document's window to
// use by hand: its frame in the MDI area of a main window (or, with --top-level, alone on the
// desktop) and a simulated measurement that runs for a minute in steps, showing "Measure
// running" with the time left and a moving progress until it ends or Stop ends it. With
// --curves the document holds a finished measurement instead: three auto-correlations of
// channel 1 and a cross-correlation of diffusing molecules with their count rates and
// histograms, all selected, the first with a design fit. With --preview the curves are fitted
// and the window shows their full report in the print preview, printing into "report.pdf" in the
// settings folder. It prints what happens ("stopped", "finished", the commands the view
// receives, the preview's page scroll bar on the screen and the first page it shows) so that a
// script can follow it.
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/correlation/presentation/ui/fcs_preview_view.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/correlation/presentation/ui/tests/fcs_frame_fixture.h>
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/ui/docu_preview_view.h>

#include <platform/ui/application.h>
#include <platform/ui/print_target.h>

#include <QApplication>
#include <QPageSize>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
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

// Diffusion of one species: N molecules, diffusion time tau (s), structure parameter 5.
double Diffusion(double lag, double n, double tau) {
    return 1.0 + 1.0 / n / ((1.0 + lag / tau) * std::sqrt(1.0 + lag / (25.0 * tau)));
}

void StoreFinishedMeasurement(ostra::CFcsDataContainer& data) {
    ostra::testing::FcsCurveFixture curves(data);
    if (!curves.AddSet({{1, 0}, {1, 0}, {1, 0}, {1, 2}}, 1))
        return;
    std::vector<double> lags;
    for (int i = 0; i < 128; ++i)
        lags.push_back(1e-7 * std::pow(10.0, i * 6.0 / 127));
    const double particles[] = {2.0, 3.0, 5.0, 8.0};
    for (int c = 0; c < 4; ++c) {
        std::vector<double> values;
        for (const double lag : lags)
            values.push_back(Diffusion(lag, particles[c], 4e-5 * (1 + c)));
        (void)curves.Store(c, 0, lags, values);
        (void)data.SetSelected(c, 0, 1);
    }
    for (int channel = 0; channel < 2; ++channel) {
        std::vector<double> times, rates, classes, counts, rateClasses, frequencies;
        for (int i = 0; i < 8; ++i) {
            times.push_back(1.25 * i);
            rates.push_back((30000.0 + 20000 * channel) * (1 + 0.05 * std::sin(i + channel)));
            classes.push_back(1e-6 * std::pow(10.0, i * 0.5));
            counts.push_back(900.0 / (1 + i) + 10 * channel);
            rateClasses.push_back(20000.0 + 5000 * i + 10000 * channel);
            frequencies.push_back(100.0 * std::exp(-0.5 * (i - 3.5) * (i - 3.5)));
        }
        (void)data.SetCountRateArray(0, 0, 0, 0, channel, times.data(), rates.data(), 8);
        (void)data.SetCountRateHistogramArray(0, 0, 0, 0, channel, classes.data(), counts.data(),
                                              8);
        (void)data.SetPulseDensityHistogramArray(0, 0, 0, 0, channel, rateClasses.data(),
                                                 frequencies.data(), 8);
    }
    (void)data.SetContainerPair(0, 0);
    data.SetDesignFitNumberComponents(0, 0, 1);
    data.SetDesignUseTriplet(0, 0, 0);
    data.SetDesignFitNumberParticles(0, 0, particles[0]);
    data.SetDesignFitStructureParam(0, 0, 5.0);
    data.SetDesignFitFraction1(0, 0, 1.0);
    data.SetDesignFitDiffusionTime1(0, 0, 5e-5);
    data.SetDesignSkipStart(0, 0, 10);
    data.SetDesignSkipEnd(0, 0, 10);
    data.SetDesignFitState(0, 0, 1);
}

// The fit results of the curves.
void StoreFits(ostra::CFcsDataContainer& data) {
    ostra::testing::FcsCurveFixture curves(data);
    for (int c = 0; c < 4; ++c)
        (void)curves.Fit(c, 0, 2.0 + c, 4e-5 * (1 + c), 10, 10);
}

// The full report in the preview; the scroll bar's place and the first page shown whenever it
// changes.
void ShowPreview(ostra::CFcsWindowManager& manager, const std::filesystem::path& settings) {
    using namespace ostra;
    if (!manager.SwitchToView(eFcsViewPreview))
        return;
    auto* preview = static_cast<CFcsPreviewView*>(manager.View(eFcsViewPreview));
    preview->SetPrintTarget(
        platform::PrintTarget::pdf(QString::fromStdString((settings / "report.pdf").string()),
                                   QPageSize(QPageSize::A4), QPageLayout::Portrait, 150));
    (void)manager.PrintBar()->Click(FcsPrintButton::kFull);
    auto* timer = new QTimer(preview);
    QObject::connect(timer, &QTimer::timeout, preview, [preview, last = -1]() mutable {
        const int page = preview->Report().Editor()->GetPreviewPage();
        if (page == last)
            return;
        last = page;
        const QScrollBar& bar = *preview->Preview()->verticalScrollBar();
        const QPoint at = bar.mapToGlobal(QPoint(0, 0));
        std::printf("scrollbar %d %d %d %d pages %d\n", at.x(), at.y(), bar.width(), bar.height(),
                    preview->Report().Editor()->GetPageCount());
        std::printf("page %d\n", page);
        std::fflush(stdout);
    });
    timer->start(100);
}

} // namespace

int main(int argc, char** argv) {
    using namespace ostra;
    bool topLevel = false;
    bool finished = false;
    bool preview = false;
    std::filesystem::path settings = std::filesystem::temp_directory_path() / "fcs_windows_demo";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--top-level") == 0)
            topLevel = true;
        else if (std::strcmp(argv[i], "--curves") == 0)
            finished = true;
        else if (std::strcmp(argv[i], "--preview") == 0)
            finished = preview = true;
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
    auto* view = static_cast<CFcsView*>(manager.View(eFcsViewCorrelation));
    for (std::int32_t type = eFcsViewCorrelation; type <= eFcsViewDocumentationEditor; ++type)
        if (auto* shown = static_cast<CFcsView*>(manager.View(type)))
            shown->SetCommandObserver([](std::uint32_t command) {
                std::printf("command %u\n", command);
                std::fflush(stdout);
            });
    const QRect frame = fixture.Host()->Outer()->geometry();
    std::printf("frame %d %d %d %d\n", frame.x(), frame.y(), frame.width(), frame.height());
    std::printf("view %d x %d, bars %d\n", view->width(), view->height(),
                manager.CommonBarLength());
    if (finished) {
        StoreFinishedMeasurement(*fixture.document->GetDataContainer());
        view->OnEnter();
        view->UpdateContents();
        if (preview) {
            StoreFits(*fixture.document->GetDataContainer());
            ShowPreview(manager, settings);
        }
        std::fflush(stdout);
        return QApplication::exec();
    }
    auto* measurement = new SimulatedMeasurement;
    if (!measurement->Create() || !fixture.document->AttachOperation(measurement) ||
        !measurement->Start())
        return 1;
    measurement->Release();
    std::fflush(stdout);
    return QApplication::exec();
}
