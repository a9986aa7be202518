// A correlation measurement started by a client through IOstra against a separate mavik process
// on the offline instrument, with the correlation window in an MDI area: the curves arrive in the
// document's container, every point is finished, the clients hear once that it ended, and the
// poll thread reaches the views only through posts. The one-position start shows its progress in
// the status bar, and its Stop ends the measurement.
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/jobs/measure/fcs_evaluation_operation.h>
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>

#include "../../../dialogs/ui/tests/dialog_test_support.h"
#include "../../../dialogs/ui/tests/fcs_session_process_fixture.h"

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/correlation/dialogs/ui/fcs_control_windows.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_data_set.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/ole_fcs_document.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_correlation_view.h>
#include <data-server/correlation/presentation/ui/fcs_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_fit_parameters_view.h>
#include <data-server/correlation/presentation/ui/fcs_fit_view.h>
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>
#include <data-server/correlation/presentation/ui/fcs_preview_view.h>
#include <data-server/correlation/presentation/ui/fcs_status_bar_window.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/session/session_root.h>
#include <data-server/ui/binding_host.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/dispatch_map.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/print_target.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using I = IOleFcsMeasureParameters;

// The correlation that the offline instrument measures for an auto-correlation of channel 1,
// written out here as the reference: uncorrelated photons (1) plus its model curve
// (1 + T/(1 - T) e^(-tau/tauT)) / N x the sum of two diffusion terms.
double OfflineCorrelation(double tau) {
    constexpr double S = 6.440495259, T = 0.452140258, tauT = 9.05e-07, N = 0.674677438;
    constexpr double f1 = 0.150998539, tau1 = 5.5e-06, f2 = 0.849001461, tau2 = 0.000229968;
    const auto term = [&](double f, double tauD) {
        return f / ((1.0 + tau / tauD) * std::sqrt(1.0 + tau / (S * S * tauD)));
    };
    return 1.0 +
           (1.0 + T / (1.0 - T) * std::exp(-tau / tauT)) * (term(f1, tau1) + term(f2, tau2)) / N;
}

// The client's event sink: the numbers of the events it received.
class ClientEvents : public platform::DispatchObject<ClientEvents> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<IEventInferface::ThrowEvent>(
                 [](ClientEvents& e, std::int32_t number, const Variant& data) {
                     e.numbers.push_back(number);
                     e.withData.emplace_back(number, data.toI4().valueOr(-1));
                 }),
             platform::bind<IEventInferface::ThrowObjectPropertyChanged>(
                 [](ClientEvents& e, std::int32_t number, const std::string&, std::int32_t,
                    const Variant&) { e.numbers.push_back(number); })});
        return map;
    }
    int CountOf(std::int32_t number) const {
        return static_cast<int>(std::count(numbers.begin(), numbers.end(), number));
    }
    std::vector<std::int32_t> numbers;
    std::vector<std::pair<std::int32_t, std::int32_t>> withData; // ThrowEvent's (number, data)
};

// A program with windows for the correlation control and the correlation documents, whose frames
// go into the test's MDI area; silent otherwise.
class WindowedHost final : public testing::SilentDataServerHost {
public:
    std::unique_ptr<IFcsControlDialogs> MakeFcsControlDialogs() override {
        return std::make_unique<CFcsControlWindows>();
    }
    std::unique_ptr<IFcsWindowManager> MakeFcsWindowManager(CFcsDocument& document) override {
        return std::make_unique<CFcsWindowManager>(document, m_windows);
    }
    std::unique_ptr<QMdiArea> area = std::make_unique<QMdiArea>();

private:
    CQtFcsWindowSystem m_windows{[] { return nullptr; }, [this] { return area.get(); }};
};

class MeasureProcess : public testing::FcsSessionProcess<WindowedHost> {
protected:
    void SetUp() override {
        m_area = m_host.area.get();
        m_area->resize(1400, 1000);
        m_area->show();
        FcsSessionProcess::SetUp();
        if (HasFatalFailure())
            return;
        // The drives are initialised when the warning asks.
        platform::presetAnswer("Warning", 1);
        m_root = dynamic_cast<COstraSessionRoot*>(m_session.get());
        ASSERT_NE(m_root, nullptr) << "the data server runs in this process";
        ASSERT_EQ(Call("SetEventHandler", ComPtr<IDispatch>(m_events)).toI2().valueOr(0), -1);
        const ComPtr<IDispatch> parameters =
            Call("FcsMeasureParameters").toDispatch().valueOr(nullptr);
        m_method = dynamic_cast<CFcsMeasureParameters*>(parameters.get());
        ASSERT_NE(m_method, nullptr);
    }
    void TearDown() override {
        m_method = nullptr;
        m_root = nullptr;
        FcsSessionProcess::TearDown();
    }

    // Measures with the method set up and waits until the document's operations have ended.
    void MeasureToTheEnd(CFcsDocument*& document) {
        const ComPtr<IDispatch> started = Call("FcsStartMeasure").toDispatch().valueOr(nullptr);
        ASSERT_TRUE(started) << LastShown();
        document = DocumentOf(started);
        ASSERT_NE(document, nullptr);
        ASSERT_TRUE(testing::PumpUntil(
            [&] { return m_events->CountOf(DataserverEvent::eRootScanStopped) > 0; }, 90000))
            << LastShown();
        ASSERT_TRUE(testing::PumpUntil(
            [&] {
                (void)document->GetCurrentOperation(true);
                return !document->HasOperations();
            },
            60000));
    }
    // The same, then the document's window maximised in the fit view.
    void MeasureIntoFitView(CFcsDocument*& document, CFcsFitView*& fit) {
        ASSERT_NO_FATAL_FAILURE(MeasureToTheEnd(document));
        auto* windows = dynamic_cast<CFcsWindowManager*>(&document->GetWindowManager());
        ASSERT_TRUE(document->GetDataContainer() && windows);
        if (!m_area->subWindowList().isEmpty())
            m_area->subWindowList().front()->showMaximized();
        ASSERT_TRUE(windows->SwitchToView(eFcsViewFit));
        fit = dynamic_cast<CFcsFitView*>(windows->View(eFcsViewFit));
        ASSERT_NE(fit, nullptr);
    }

    // A method of one auto-correlation of channel 1 over the carrier's first two wells.
    void Method(std::int32_t repeats, double seconds) {
        m_method->PutText(SettingIndex(I::MeasureTask), "Dye Series");
        m_method->PutInteger(SettingIndex(I::AutoSave), 0);
        m_method->PutInteger(SettingIndex(I::KineticsCount), 1);
        m_method->PutInteger(SettingIndex(I::MeasureRepeatCount), repeats);
        m_method->PutReal(SettingIndex(I::MeasureTime), seconds);
        m_method->PutEntryCount<CFcsCorrelationEntry>(1);
        m_method->PutEntryInteger<CFcsCorrelationEntry>(0, 0, 1);
        m_method->PutEntryInteger<CFcsCorrelationEntry>(0, 1, 0);
        // The fit: two components with the triplet term, the second fraction and S held.
        const auto real = [&](std::size_t field, double value, std::int32_t type) {
            m_method->PutEntryReal<CFcsCorrelationEntry>(0, field, value);
            m_method->PutEntryInteger<CFcsCorrelationEntry>(0, field + 1, type);
        };
        m_method->PutEntryInteger<CFcsCorrelationEntry>(0, 2, 2);
        real(3, 5e-6, 1);   // tauD1
        real(5, 2e-4, 1);   // tauD2
        real(9, 0.15, 1);   // F1
        real(11, 0.849, 0); // F2
        real(15, 0.5, 1);   // N
        real(17, 6.44, 0);  // S
        real(19, 0.4, 1);   // T
        real(21, 1e-6, 1);  // tauT
        CFcsSampleCarrier* carrier = m_method->GetSampleCarrierObject();
        ASSERT_NE(carrier, nullptr);
        carrier->PutKyrPositions(false);
        carrier->PutRows(1);
        carrier->PutColumns(2);
        carrier->PutSampleInChamber(0, true);
        carrier->PutSampleInChamber(1, true);
    }

    CFcsDocument* DocumentOf(const ComPtr<IDispatch>& automation) {
        auto* face = dynamic_cast<COleFcsDocument*>(automation.get());
        return face ? face->Document() : nullptr;
    }

    QMdiArea* m_area = nullptr;
    COstraSessionRoot* m_root = nullptr;
    CFcsMeasureParameters* m_method = nullptr;
    ComPtr<ClientEvents> m_events = platform::makeCom<ClientEvents>();
};

TEST_F(MeasureProcess, TwoPositionsOfTwoRepeatsMeasureIntoTheContainerAndEndOnce) {
    Method(2, 1.0);
    m_method->PutInteger(SettingIndex(I::AutoSave), 1);
    m_method->PutText(SettingIndex(I::AutoSaveDirectory), m_folder.string());
    const ComPtr<IDispatch> started = Call("FcsStartMeasure").toDispatch().valueOr(nullptr);
    ASSERT_TRUE(started) << LastShown();
    CFcsDocument* document = DocumentOf(started);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Dye Series *");
    EXPECT_EQ(m_area->subWindowList().size(), 1) << "the correlation window is an MDI child";

    ASSERT_TRUE(testing::PumpUntil(
        [&] { return m_events->CountOf(DataserverEvent::eRootScanStopped) > 0; }, 90000))
        << LastShown();
    // The operation has ended: nothing else is to come.
    ASSERT_TRUE(testing::PumpUntil(
        [&] {
            CFcsOperation* operation = document->GetCurrentOperation(false);
            return !operation || operation->IsFinished();
        },
        30000));
    (void)testing::PumpUntil([] { return false; }, 300);
    EXPECT_EQ(m_events->CountOf(DataserverEvent::eRootScanStopped), 1);
    EXPECT_EQ(Call("FcsIsMeasureRunning").toI2().valueOr(-1), 0);

    CFcsDataContainer* container = document->GetDataContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->GetNumberDataSets(), 1);
    CFcsDataSet* set = container->GetDataSet(0);
    std::int32_t channels = 0, correlations = 0, repeats = 0, kinetics = 0, positions = 0;
    ASSERT_TRUE(
        container->GetDataSetDimensions(0, channels, correlations, repeats, kinetics, positions));
    EXPECT_EQ(positions, 2);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(correlations, 1);
    for (std::int32_t p = 0; p < 2; ++p) {
        for (std::int32_t r = 0; r < 2; ++r) {
            SCOPED_TRACE("position " + std::to_string(p) + ", repeat " + std::to_string(r));
            EXPECT_EQ(set->GetMeasureFlags(p, 0, r, 0), 2) << "finished";
            std::vector<double> values, lags;
            const std::int32_t n = set->GetCorrelation(p, 0, r, 0, values, lags);
            ASSERT_GT(n, 10);
            int near = 0, compared = 0;
            for (std::int32_t i = 0; i < n; ++i) {
                ASSERT_TRUE(std::isfinite(values[i]));
                if (i > 0) {
                    ASSERT_GT(lags[i], lags[i - 1]) << "lag times rise";
                }
                if (lags[i] < 1e-5)
                    continue; // the shortest lags carry the most noise
                ++compared;
                near += std::fabs(values[i] - OfflineCorrelation(lags[i])) < 0.05 ? 1 : 0;
            }
            ASSERT_GT(compared, 0);
            EXPECT_GE(near, compared * 8 / 10) << "the curve follows the offline model";
        }
    }
    // The evaluation fitted every curve and the averages near the offline model's constants.
    ASSERT_TRUE(testing::PumpUntil(
        [&] {
            (void)document->GetCurrentOperation(true);
            return !document->HasOperations();
        },
        60000));
    for (std::int32_t gi = 0; gi < 2; ++gi)
        for (std::int32_t r = -1; r < 2; ++r) {
            SCOPED_TRACE("curve " + std::to_string(gi) + ", repeat " + std::to_string(r));
            CSafeString state;
            (void)container->GetFitStateString(gi, r, state);
            EXPECT_EQ(container->GetFitState(gi, r), 1) << state.View();
            EXPECT_NEAR(container->GetFitNumberParticles(gi, r), 0.674677438, 0.1);
            EXPECT_NEAR(container->GetFitDiffusionTime2(gi, r), 0.000229968, 0.00003);
        }
    // The automatic file reads back with the fit results.
    auto* saved = new CFcsDataContainer;
    EXPECT_TRUE(ReadFcsFile(*saved, (m_folder / "Dye Series.fcs").string(), nullptr));
    for (std::int32_t gi = 0; gi < 2; ++gi) {
        EXPECT_EQ(saved->GetFitState(gi, 0), 1) << gi;
        // The text form keeps three decimals.
        EXPECT_NEAR(saved->GetFitNumberParticles(gi, 0), container->GetFitNumberParticles(gi, 0),
                    0.0006);
    }
    saved->Release();
    EXPECT_FALSE(document->IsModified()) << "saved automatically";
    EXPECT_EQ(CFcsView::OffThreadUpdates(), 0) << "no poll-thread call reached a view";
    auto* windows = dynamic_cast<CFcsWindowManager*>(&document->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    auto* view = dynamic_cast<CFcsView*>(windows->View(eFcsViewCorrelation));
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->OperationUpdates(), 0) << "the poll thread's notices arrived by post";

    // The measured curves in the correlation view's diagrams: both positions' repeats and
    // averages selected, in the colours of channel 1's auto-correlations.
    auto* diagrams = dynamic_cast<CFcsCorrelationView*>(view);
    ASSERT_NE(diagrams, nullptr);
    ASSERT_EQ(diagrams->CorrelationPane()->Model().Curves().size(), 1u)
        << "without a selection the first measured curve shows";
    for (std::int32_t gi = 0; gi < 2; ++gi)
        for (std::int32_t r = -1; r < 2; ++r)
            ASSERT_TRUE(container->SetSelected(gi, r, 1));
    diagrams->OnCommand(FcsPaneCommand::kSelectionChanged);
    const CFcsDiagramModel& shown = diagrams->CorrelationPane()->Model();
    ASSERT_TRUE(shown.HasChart());
    ASSERT_EQ(shown.Curves().size(), 6u);
    const std::uint32_t colours[] = {0x0000C0, 0x00C0C0, 0x00FF7F, 0x00007F, 0x0000C0, 0x00C0C0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(shown.Curves()[i].color, colours[i]) << i;
        EXPECT_GT(shown.Curves()[i].points, 0) << i;
    }
    EXPECT_TRUE(diagrams->CountRatePane()->Model().HasChart());

    // A fit of one curve on request, against its design record; the views hear of it (1456).
    std::vector<std::uint32_t> commands;
    view->SetCommandObserver([&](std::uint32_t command) { commands.push_back(command); });
    container->SetDesignFitState(1, 0, 0);
    ASSERT_TRUE(document->Evaluate(1, 0)) << LastShown();
    ASSERT_TRUE(testing::PumpUntil(
        [&] {
            (void)document->GetCurrentOperation(true);
            return !document->HasOperations() &&
                   std::find(commands.begin(), commands.end(),
                             CFcsEvaluationOperation::kCommandFitResultsChanged) != commands.end();
        },
        60000));
    EXPECT_EQ(container->GetDesignFitState(1, 0), 1);
}

// The picture of a widget as it shows: on a display (FCS_MEASURE_ON_DISPLAY, under Xvfb) the
// screen's pixels where it lies, offscreen its own drawing.
QImage PictureOf(QWidget& widget) {
    if (std::getenv("FCS_MEASURE_ON_DISPLAY")) {
        const QPoint at = widget.mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
            .toImage();
    }
    return widget.grab().toImage();
}

// A left click at a point of a widget: on a display a real pointer click through xdotool,
// offscreen a synthesised one.
void ClickAt(QWidget& widget, QPoint point) {
    if (std::getenv("FCS_MEASURE_ON_DISPLAY")) {
        const QPoint at = widget.mapToGlobal(point);
        if (const char* folder = std::getenv("FCS_MEASURE_SHOTS"))
            (void)QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromUtf8(folder) + QStringLiteral("/before_click.png"));
        const std::string command = "xdotool mousemove --sync " + std::to_string(at.x()) + " " +
                                    std::to_string(at.y()) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        return;
    }
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
}

// The result table of a finished measurement in the fit view: its rows, a click that makes a
// row's curve the fit view's, and the parameter the method's fit design holds fixed in the fixed
// parameter's colour.
TEST_F(MeasureProcess, TheFitViewsTableChoosesItsCurveAndShowsAFixedParameter) {
    Method(2, 1.0);
    m_method->PutEntryInteger<CFcsCorrelationEntry>(0, 4, 0); // tauD1 fixed
    CFcsDocument* document = nullptr;
    CFcsFitView* fit = nullptr;
    ASSERT_NO_FATAL_FAILURE(MeasureIntoFitView(document, fit));
    CFcsDataContainer* container = document->GetDataContainer();
    ASSERT_NE(fit, nullptr);
    auto* table =
        dynamic_cast<CFcsTableView*>(fit->findChild<QWidget*>(QStringLiteral("fcsResultTable")));
    ASSERT_NE(table, nullptr);
    (void)testing::PumpUntil([&] { return table->isVisible() && table->height() > 100; }, 10000);
    const CFcsResultTable& rows = table->Table();
    // Two positions of two repeats: each repeat and the average.
    ASSERT_EQ(rows.GetShownRowCount(), 6);
    const auto rowCentre = [&](int visibleRow, int x) {
        return QPoint(x, rows.GetHeaderHeight() + rows.GetRowHeight() * visibleRow +
                             rows.GetRowHeight() / 2);
    };

    // A click on the second row: its curve is the fit view's. On a display the program's other
    // windows (the instrument's error list) may lie over the area: it comes to the top.
    const std::pair<std::int32_t, std::int32_t> clicked = rows.GetRowCurve(rows.VisibleRowToRow(1));
    const std::int32_t gi = clicked.first, repeat = clicked.second;
    ASSERT_GE(gi, 0);
    m_area->raise();
    (void)testing::PumpUntil([] { return false; }, 500);
    ClickAt(*table, rowCentre(1, 20));
    std::int32_t current = -1, currentRepeat = 0;
    ASSERT_TRUE(testing::PumpUntil(
        [&] {
            const CFcsDiagramModel& model = fit->FitPane()->Model();
            return container->GetContainerPair(current, currentRepeat) && current == gi &&
                   currentRepeat == repeat && !model.Curves().empty() &&
                   model.Curves().front().address.index == gi &&
                   model.Curves().front().address.repeat == repeat;
        },
        10000))
        << "current " << current << "/" << currentRepeat << ", clicked " << gi << "/" << repeat;

    // The first diffusion time, written fixed into the method's fit design, is fixed in every
    // curve's fit: its column shows the fixed parameter's colour (light grey at first), the
    // second diffusion time's, free, white. The fourth row is neither current nor selected.
    const auto cellAt = [&](std::int32_t column) {
        int cellX = -1;
        for (std::int32_t p = 0, x = 0; p < rows.GetColumnCount(); ++p) {
            if (!rows.IsColumnShown(p))
                continue;
            if (rows.GetDisplayedColumn(p) == column)
                cellX = x;
            x += rows.GetColumnWidth(p);
        }
        return cellX;
    };
    const int tau1 = cellAt(11), tau2 = cellAt(12);
    ASSERT_TRUE(tau1 >= 0 && tau2 > tau1) << "the diffusion times' columns show";
    table->HorizontalScrollBar()->setValue(tau1);
    (void)testing::PumpUntil([] { return false; }, 500);
    const int scrolled = rows.GetHorizontalScroll();
    const QPoint first = rowCentre(3, tau1 - scrolled + 3) - QPoint(0, 3);
    const QPoint second = rowCentre(3, tau2 - scrolled + 3) - QPoint(0, 3);
    ASSERT_LT(second.x(), table->width()) << "both cells lie on the pane";
    const QImage picture = PictureOf(*table);
    if (const char* folder = std::getenv("FCS_MEASURE_SHOTS"))
        (void)picture.save(QString::fromUtf8(folder) + QStringLiteral("/fit_table.png"));
    EXPECT_EQ(container->GetFitDiffusionTime1Type(rows.GetRowCurve(rows.VisibleRowToRow(3)).first,
                                                  rows.GetRowCurve(rows.VisibleRowToRow(3)).second),
              0);
    EXPECT_EQ(picture.pixelColor(first).rgb() & 0xFFFFFF, 0xC0C0C0u)
        << "at " << first.x() << ", " << first.y();
    EXPECT_EQ(picture.pixelColor(second).rgb() & 0xFFFFFF, 0xFFFFFFu)
        << "at " << second.x() << ", " << second.y();
}

// The fit parameters form on a measured curve: "Calculate" fits it on the evaluation thread from
// the typed values, the form reads the design record again only when the document posts 1456,
// the fit diagram draws the new model; "Write to Method" puts the values into the current
// method's correlation of the curve's channels (root event 16 with 1 for channel 1) and, without
// such a correlation, reports 32883.
TEST_F(MeasureProcess, TheFitFormCalculatesInTheBackgroundAndWritesToTheMethod) {
    Method(1, 1.0);
    ASSERT_EQ(Call("SetWriteToMethodAllowed", std::int16_t{1}).toI2().valueOr(0), -1);
    CFcsDocument* document = nullptr;
    CFcsFitView* fit = nullptr;
    ASSERT_NO_FATAL_FAILURE(MeasureIntoFitView(document, fit));
    CFcsDataContainer* container = document->GetDataContainer();
    ASSERT_TRUE(fit && fit->ParametersPane());
    CFcsFitParametersView& form = *fit->ParametersPane();
    const std::int32_t gi = 1;
    ASSERT_TRUE(container->SetContainerPair(gi, 0));
    ASSERT_TRUE(container->SetDesignFitState(gi, 0, 0));
    fit->OnCommand(FcsFitFormCommand::kCurveChanged);
    (void)testing::PumpUntil([] { return false; }, 300);
    ASSERT_EQ(form.ShownCurve(), gi);
    ASSERT_EQ(fit->FitPane()->Model().Curves().size(), 1u) << "no model before a fit";
    const auto click = [&](std::uint32_t id) {
        QRect r;
        ASSERT_TRUE(form.CommandStrip()->GetButtonRectById(std::int32_t(id), r));
        QTest::mouseClick(form.CommandStrip(), Qt::LeftButton, {}, r.center());
    };

    // N typed as 2: the start of the fit.
    QLineEdit* particles = form.ValueEdit(kFcsFitParticlesRow);
    particles->setFocus();
    particles->selectAll();
    QTest::keyClicks(particles, QStringLiteral("2"));
    const unsigned particlesEdit = FcsFitParameterRows()[kFcsFitParticlesRow].editId;
    ASSERT_TRUE(form.routeCommand(particlesEdit, EN_KILLFOCUS, particles));
    (void)testing::PumpUntil([] { return false; }, 200);
    ASSERT_DOUBLE_EQ(container->GetDesignFitNumberParticles(gi, 0), 2.0);
    std::vector<std::uint32_t> seen;
    form.SetCommandObserver([&](std::uint32_t c) { seen.push_back(c); });
    click(FcsFitFormCommand::kCalculate);
    QApplication::processEvents(); // the strip's queued command: the fit starts
    // The user-interface thread waits here without handling anything: the evaluation operation
    // ends all the same, on its own thread, and the form still shows what was typed.
    auto* evaluation = dynamic_cast<CFcsEvaluationOperation*>(document->GetCurrentOperation(false));
    ASSERT_NE(evaluation, nullptr) << "the fit runs as the document's evaluation operation";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!evaluation->IsFinished() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(evaluation->IsFinished());
    ASSERT_EQ(container->GetDesignFitState(gi, 0), 1) << LastShown();
    const double fitted = container->GetDesignFitNumberParticles(gi, 0);
    EXPECT_NE(fitted, 2.0);
    EXPECT_EQ(particles->text().toDouble(), 2.0) << "read again only after 1456";
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(testing::PumpUntil(
        [&] {
            return std::find(seen.begin(), seen.end(), FcsFitFormCommand::kFitFinished) !=
                   seen.end();
        },
        30000));
    // The form reads the record again and the fit diagram takes the model as the notice is
    // handled: on a busy machine that may take more than one turn of the loop.
    const CFcsDiagramModel& model = fit->FitPane()->Model();
    (void)testing::PumpUntil(
        [&] {
            return std::abs(particles->text().toDouble() - fitted) <= 0.001 &&
                   model.Curves().size() == 2u;
        },
        30000);
    EXPECT_NEAR(particles->text().toDouble(), fitted, 0.001);
    // The fit diagram's model: none before the fit, the fitted curve after it.
    ASSERT_EQ(model.Curves().size(), 2u) << "measured and model";
    const CDiagramWithText& chart = fit->FitPane()->Plot().Diagram();
    ASSERT_TRUE(chart.YData[1] && chart.YData[1]->Count > 1);
    EXPECT_GT(chart.YData[1]->GetValue(0), chart.YData[1]->GetValue(chart.YData[1]->Count - 1))
        << "the model decays";
    // At the first lag the model is at most its value at 0: 1 + (1/N) (1/(1 - T)) sum Fj (the
    // triplet factor only where the fit has one, the fractions as fitted, not normalised).
    const double tripletFraction = container->GetDesignFitTripletFraction(gi, 0);
    const double tripletFactor =
        tripletFraction >= 0.0 && tripletFraction < 1.0 ? 1.0 / (1.0 - tripletFraction) : 1.0;
    const std::int32_t components = container->GetDesignFitNumberComponents(gi, 0);
    double fractions = std::abs(container->GetDesignFitFraction1(gi, 0));
    if (components > 1)
        fractions += std::abs(container->GetDesignFitFraction2(gi, 0));
    if (components > 2)
        fractions += std::abs(container->GetDesignFitFraction3(gi, 0));
    EXPECT_LT(chart.YData[1]->GetValue(0), 1.0 + tripletFactor * fractions / fitted + 1e-9)
        << "at most G(0) of the fitted parameters";

    // Write to Method: the method's correlation (1, 0) takes the fitted N; root event 16 says 1.
    CFcsMeasureParameters* current = m_root->GetFcsControl()->CurrentMeasureParameters();
    ASSERT_NE(current, nullptr);
    ASSERT_TRUE(form.CommandStrip()->IsEnabled(std::int32_t(FcsFitFormCommand::kWriteToMethod)));
    click(FcsFitFormCommand::kWriteToMethod);
    ASSERT_TRUE(testing::PumpUntil(
        [&] { return m_events->CountOf(DataserverEvent::eRootFcsWriteToMethod) > 0; }, 10000));
    EXPECT_NEAR(current->GetEntryReal<CFcsCorrelationEntry>(0, 15), fitted, 1e-9);
    const auto event =
        std::find_if(m_events->withData.begin(), m_events->withData.end(), [](const auto& e) {
            return e.first == DataserverEvent::eRootFcsWriteToMethod;
        });
    ASSERT_NE(event, m_events->withData.end());
    EXPECT_EQ(event->second, 1) << "an auto-correlation of channel 1";

    // A method without a correlation of these channels: 32883, no event.
    current->PutEntryInteger<CFcsCorrelationEntry>(0, 0, 2);
    click(FcsFitFormCommand::kWriteToMethod);
    (void)testing::PumpUntil([] { return false; }, 500);
    EXPECT_EQ(LastShown(), "The correlation type could not be found in the method.");
    EXPECT_EQ(m_events->CountOf(DataserverEvent::eRootFcsWriteToMethod), 1);
}

// The pages of a PDF file as its page objects count them; 0 when there is no such file.
int PdfPages(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST_F(MeasureProcess, AutomaticPrintingPrintsEveryPageOfTheReportOnce) {
    if (platform::PrintTarget::systemDefault())
        GTEST_SKIP() << "a printer is set up: the report would go to it";
    Method(2, 1.0);
    m_method->PutInteger(SettingIndex(I::AutoPrintMode), 2); // the standard report
    // Without a printer every job asks for its PDF file: each gets a file of its own.
    std::vector<std::filesystem::path> files;
    for (int k = 0; k < 8; ++k) {
        files.push_back(m_folder / ("report" + std::to_string(k) + ".pdf"));
        platform::presetFilePath("Print", files.back().string(), 1);
    }
    CFcsDocument* document = nullptr;
    ASSERT_NO_FATAL_FAILURE(MeasureToTheEnd(document));
    auto* windows = dynamic_cast<CFcsWindowManager*>(&document->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    auto* preview = dynamic_cast<CFcsPreviewView*>(windows->View(eFcsViewPreview));
    ASSERT_NE(preview, nullptr);
    const std::int32_t reportPages = windows->GetDocuEditor()->GetPageCount();
    // Two positions of two repeats and their averages: six curves, at most two a page.
    EXPECT_EQ(preview->Report().ReportItems(), 6);
    EXPECT_GE(reportPages, 3);
    int printed = 0, jobs = 0;
    for (const auto& file : files) {
        const int pages = PdfPages(file);
        printed += pages;
        jobs += pages > 0 ? 1 : 0;
    }
    EXPECT_EQ(printed, reportPages) << "every page printed once";
    EXPECT_GE(jobs, 2) << "completed pages go out while the series runs";
    EXPECT_EQ(preview->Report().PagesPrinted(), reportPages);
    for (const std::string& shown : m_host.shown)
        EXPECT_EQ(shown.find("Auto print failed."), std::string::npos) << shown;
}

TEST_F(MeasureProcess, AOnePositionMeasurementShowsItsProgressAndItsStopEndsIt) {
    Method(3, 4.0);
    const ComPtr<IDispatch> started =
        Call("FcsStartMeasureOnePosition", std::int32_t{1}).toDispatch().valueOr(nullptr);
    ASSERT_TRUE(started) << LastShown();
    CFcsDocument* document = DocumentOf(started);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Method Development1 *");
    ASSERT_EQ(m_area->subWindowList().size(), 1) << "the correlation window is an MDI child";
    CFcsFrameHost* host = FcsFrameHostOf(*document);
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(m_area->subWindowList().front()->isAncestorOf(host->Outer()) ||
                m_area->subWindowList().front() == host->Outer());
    auto* windows = dynamic_cast<CFcsWindowManager*>(&document->GetWindowManager());
    ASSERT_NE(windows, nullptr);
    CFcsStatusBar* bar = windows->StatusBar();
    CFcsStatusBarWindow* status = host->StatusBarWindow();
    ASSERT_TRUE(bar && status);

    // The frame's tick shows the measurement: its text, a progress that moves, and Stop.
    ASSERT_TRUE(testing::PumpUntil(
        [&] {
            return bar->StatusText().rfind("Measure running", 0) == 0 &&
                   bar->Values().progressShown && status->StopButton()->isVisible() &&
                   bar->Progress() > 0.0;
        },
        60000))
        << bar->StatusText();
    const double first = bar->Progress();
    ASSERT_TRUE(testing::PumpUntil([&] { return bar->Progress() > first; }, 60000))
        << "the progress moves";
    EXPECT_LT(bar->Progress(), 1.0);

    if (std::getenv("FCS_MEASURE_STOP_BY_HAND")) {
        // Under a display, a person (or xdotool) presses Stop.
        const QPoint centre =
            status->StopButton()->mapToGlobal(status->StopButton()->rect().center());
        std::printf("Stop at %d %d\n", centre.x(), centre.y());
        std::fflush(stdout);
    } else {
        QTest::mouseClick(status->StopButton(), Qt::LeftButton);
    }
    ASSERT_TRUE(testing::PumpUntil(
        [&] { return m_events->CountOf(DataserverEvent::eRootScanStopped) > 0; }, 120000));
    ASSERT_TRUE(testing::PumpUntil([&] { return !status->StopButton()->isVisible(); }, 30000));
    EXPECT_EQ(bar->StatusText(), "Ready");
    EXPECT_EQ(Call("FcsIsMeasureRunning").toI2().valueOr(-1), 0);
    // Stopped before its end: the point being measured counts as finished, the last repeat was
    // never measured.
    CFcsDataSet* set = document->GetDataContainer()->GetDataSet(0);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetMeasureFlags(0, 0, 0, 0), 2);
    EXPECT_EQ(set->GetMeasureFlags(0, 0, 2, 0), 0);
}

} // namespace
} // namespace ostra
