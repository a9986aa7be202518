// fcs_view_benchmark [rounds]: the costs of a correlation window's busiest paths, each beside
// a baseline measured in the same run, offscreen:
// - a status-bar progress update through the frame's tick (the view reads the document's
//   operation, the bar stores the new progress and repaints only the progress bar) beside a
//   repaint of the unchanged status bar; goal: at most 2 times;
// - a switch between two existing views (the window manager's SwitchToView with its bars and
//   placement) beside showing and hiding the same two view widgets directly; goal: at most 3
//   times;
// - a correlation diagram pane of 16 curves of 256 points each drawn again in full (its plot and
//   its legend band), beside the chart engine drawing the same curves alone; goal: at most 1.5
//   times;
// - the same pane rebuilt from the document after new values within the same ranges (the plot's
//   curves redrawn alone), beside its full rebuild (chart, legend texts and band, the whole
//   plot); the values are written once, outside both figures; goal: at most a third;
// - one page of a 5000-row result table scrolled (the bar moved, the rows it shows drawn as the
//   event loop delivers the paint), beside drawing the same visible cell texts with QPainter
//   alone; goal: at most 3 times;
// - a curve of the page shown getting new values (its item reaching the table, then the
//   document's rebuild and a repaint): the rows filled again, counted by the table; goal: one;
// - a standard report of 50 fitted curves rebuilt as a print-bar choice rebuilds it (texts made,
//   the pictures drawn at the first rebuild taken again, everything inserted with its page
//   rhythm) beside inserting the same texts and pictures, made once before, into the editor
//   directly; goal: at most 3 times;
// - the coincidence histogram of 100 000 sample pairs (ranges, class counts, counting, scaling)
//   beside a plain loop counting the same samples into 256 x 256 bins; goal: at most 3 times;
// - the coincidence pane painted (axes, white margins, the kept image stretched into its square)
//   beside a widget of the same size drawing the same image into the same square alone; goal: at
//   most 2 times.
// Paired figures are taken in alternating batches, so that both meet the same load, each the
// figure of its best batch.
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/presentation/fcs_coincidence_histogram.h>
#include <data-server/correlation/presentation/fcs_print_dialog_bar.h>
#include <data-server/correlation/presentation/fcs_report.h>
#include <data-server/correlation/presentation/fcs_report_pictures.h>
#include <data-server/correlation/presentation/fcs_report_texts.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/correlation/presentation/ui/fcs_coincidence_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_coincidence_view.h>
#include <data-server/correlation/presentation/ui/fcs_correlation_view.h>
#include <data-server/correlation/presentation/ui/fcs_diagram_view.h>
#include <data-server/correlation/presentation/ui/fcs_status_bar_window.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/correlation/presentation/ui/tests/fcs_frame_fixture.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_stream.h>

#include <platform/ui/application.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// An operation that is never started: its progress is set by the benchmark.
class IdleOperation final : public ostra::CFcsQueuedOperation {
private:
    ~IdleOperation() override = default;
};

double MicrosecondsPerRound(int rounds, const std::function<void(int)>& step) {
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        step(i);
    QApplication::processEvents();
    // What an event loop deletes after the step: left posted, every later post would look
    // through them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

// Two steps timed in turns, a batch of rounds of one after a batch of the other, so that both
// meet the same load of a shared machine while each follows itself as it would in use: each
// one's microseconds a round in its best batch, so that a batch the machine's other work
// interrupted counts for neither.
std::pair<double, double> MicrosecondsPerRoundInTurns(int rounds,
                                                      const std::function<void(int)>& measured,
                                                      const std::function<void(int)>& baseline) {
    constexpr int kBatches = 8;
    const int batch = std::max(1, rounds / kBatches);
    double first = 1e300, second = 1e300;
    for (int b = 0; b < kBatches; ++b) {
        first = std::min(first, MicrosecondsPerRound(batch, measured));
        second = std::min(second, MicrosecondsPerRound(batch, baseline));
    }
    return {first, second};
}

bool Report(const char* what, double measured, const char* baseline, double base, double goal) {
    const double ratio = base > 0 ? measured / base : 0;
    std::printf("%-34s %9.2f us   %-30s %9.2f us   ratio %5.2f (goal <= %.2f)\n", what, measured,
                baseline, base, ratio, goal);
    return ratio <= goal;
}

// 16 selected auto-correlations of 256 points; curve 0 holds the extremes of all of them.
void FillCurves(ostra::CFcsDataContainer& data, int round) {
    for (int c = 0; c < 16; ++c) {
        std::vector<double> lags, values;
        for (int i = 1; i <= 256; ++i) {
            lags.push_back(1e-7 * i * i);
            const double wave = 0.5 + 0.4 * std::sin(0.05 * i + 0.3 * c + 0.2 * round);
            values.push_back(c == 0 && i == 1 ? 2.0 : c == 0 && i == 256 ? 1.0 : 1.0 + wave);
        }
        (void)data.SetCorrelationArray(0, 0, 0, 0, c, lags.data(), values.data(), 256);
        (void)data.SetCorrelationDataState(0, 0, 0, 0, c, 2);
    }
}

bool DiagramRedraws(ostra::testing::FcsFrameFixture& fixture, int rounds) {
    using namespace ostra;
    CFcsDataContainer& data = *fixture.document->GetDataContainer();
    testing::FcsCurveFixture curves(data);
    if (!curves.AddSet(std::vector<std::pair<int, int>>(16, {1, 0}), 1))
        return false;
    FillCurves(data, 0);
    for (int c = 0; c < 16; ++c)
        (void)data.SetSelected(c, 0, 1);
    auto* view = static_cast<CFcsCorrelationView*>(fixture.Manager().View(eFcsViewCorrelation));
    (void)fixture.Manager().SwitchToView(eFcsViewCorrelation);
    view->UpdateContents();
    QApplication::processEvents();
    CFcsDiagramView& pane = *view->CorrelationPane();
    CDiagramWithText& shown = pane.Plot().Diagram();

    // The engine alone: the same vectors and axes drawn into a picture of the plot's size.
    CDiagramWithText alone;
    alone.SetGrid(true, 0xD0D0D0, 0, 0);
    alone.FontSize = shown.FontSize;
    alone.UseAxisFonts = 0;
    for (std::size_t i = 0; i < shown.YData.size(); ++i) {
        auto x = std::make_unique<CDiagramData>();
        auto y = std::make_unique<CDiagramData>();
        (void)x->CopyDoubles(static_cast<const double*>(shown.XData[i]->Values),
                             shown.XData[i]->Count, true);
        (void)y->CopyDoubles(static_cast<const double*>(shown.YData[i]->Values),
                             shown.YData[i]->Count, true);
        y->SetLineStyle(shown.YData[i]->Color, 1, 0);
        x->SetValid(1);
        y->SetValid(1);
        (void)alone.AddXData(x, true);
        (void)alone.AddYData(y, true);
    }
    auto xAxis = std::make_unique<CDiagramAxis>();
    auto yAxis = std::make_unique<CDiagramAxis>();
    (void)xAxis->CopyFrom(*shown.XAxis);
    (void)yAxis->CopyFrom(*shown.YAxis);
    alone.SetXAxis(std::move(xAxis));
    alone.SetYAxis(std::move(yAxis));
    const QSize size = pane.Plot().size();
    QImage picture(size, QImage::Format_RGB32);
    // The pane drawn again as it is (the plot in full and the pane with its legend band) beside
    // the engine alone.
    const auto [redraw, engine] = MicrosecondsPerRoundInTurns(
        rounds,
        [&](int) {
            pane.Plot().RedrawAll();
            pane.repaint();
        },
        [&](int) {
            QPainter painter(&picture);
            (void)alone.DrawBuffered(painter, {0, 0, size.width(), size.height()}, true);
        });
    bool ok = Report("16 x 256 diagram, redraw", redraw, "the chart engine alone", engine, 1.5);
    // New values cost the pane what the same values cost it again: it copies every curve and
    // compares the ranges before it decides how much to draw. So the values are written once
    // and the writer's cost, which is the measurement's, stays out of both figures.
    FillCurves(data, 1);
    const auto [fresh, full] = MicrosecondsPerRoundInTurns(
        rounds,
        [&](int) {
            (void)pane.Rebuild(false);
            pane.repaint();
        },
        [&](int) {
            (void)pane.Rebuild(true);
            pane.repaint();
        });
    ok &= Report("16 x 256 diagram, new data", fresh, "its full rebuild", full, 1.0 / 3.0);
    return ok;
}

// A table of 1000 correlations of four repeats and their averages: 5000 rows.
bool TableRows(ostra::testing::FcsFrameFixture& fixture, int rounds) {
    using namespace ostra;
    CFcsDataContainer& data = *fixture.document->GetDataContainer();
    testing::FcsCurveFixture curves(data);
    constexpr int kCorrelations = 1000, kRepeats = 4;
    if (!curves.AddSet(std::vector<std::pair<int, int>>(kCorrelations, {1, 0}), kRepeats))
        return false;
    for (int c = 0; c < kCorrelations; ++c)
        for (int r = 0; r < kRepeats; ++r)
            if (!curves.Curve(c, r, 0.001 * c + 0.1 * r))
                return false;
    auto* view = static_cast<CFcsCorrelationView*>(fixture.Manager().View(eFcsViewCorrelation));
    (void)fixture.Manager().SwitchToView(eFcsViewCorrelation);
    // The diagrams off and the window as large as the main window's area: the table fills it.
    (void)fixture.Manager().SetCorrelationDiagrams(false, false, false, false);
    if (!fixture.area->subWindowList().isEmpty())
        fixture.area->subWindowList().front()->showMaximized();
    view->UpdateContents();
    QApplication::processEvents();
    auto* pane = static_cast<CFcsTableView*>(view->TablePane());
    pane->UpdateContents();
    QApplication::processEvents();
    CFcsResultTable& table = pane->Table();
    QScrollBar& bar = *pane->VerticalScrollBar();
    const int page = std::max(1, table.GetFullyVisibleRows());
    const int pages = (table.GetShownRowCount() + page - 1) / page;
    std::printf("result table: %d rows, %d a page, %d x %d pixels\n", table.GetShownRowCount(),
                page, pane->width(), pane->height());
    // Once through the table: every row's cells are made as it first shows.
    for (int k = 0; k < pages; ++k) {
        bar.setValue(k * page);
        pane->repaint();
    }
    // The visible cells' texts of every page, where the pane writes them.
    struct Text {
        QPoint at;
        QString text;
    };
    std::vector<std::vector<Text>> texts(static_cast<std::size_t>(pages));
    const QFontMetrics metrics(pane->CellFont());
    for (int k = 0; k < pages; ++k) {
        bar.setValue(k * page);
        const int end =
            std::min(table.GetShownRowCount(), table.GetTopRow() + table.GetPartlyVisibleRows());
        int y = table.GetHeaderHeight();
        for (int v = table.GetTopRow(); v < end; ++v, y += table.GetRowHeight()) {
            int x = -table.GetHorizontalScroll();
            for (int p = 0; p < table.GetColumnCount(); ++p) {
                if (!table.IsColumnShown(p))
                    continue;
                const std::string& cell =
                    table.GetCellText(table.VisibleRowToRow(v), table.GetDisplayedColumn(p));
                if (x < table.GetViewWidth() && !cell.empty())
                    texts[std::size_t(k)].push_back(
                        {QPoint(x + metrics.height() / 2, y + metrics.ascent()),
                         QString::fromUtf8(cell.c_str())});
                x += table.GetColumnWidth(p);
            }
        }
    }
    QImage picture(pane->size(), QImage::Format_RGB32);
    const auto [scroll, alone] = MicrosecondsPerRoundInTurns(
        rounds,
        [&](int i) {
            // As a click beside the bar's slider: the bar moves, the pane draws what it shows.
            bar.setValue((i % pages) * page);
            QApplication::processEvents();
        },
        [&](int i) {
            QPainter painter(&picture);
            painter.fillRect(picture.rect(), Qt::white);
            painter.setFont(pane->CellFont());
            for (const Text& t : texts[std::size_t(i % pages)])
                painter.drawText(t.at, t.text);
        });
    bool ok = Report("5000-row table, one page scrolled", scroll, "its cell texts with QPainter",
                     alone, 3);

    // A curve on the page shown gets new values: the item that says so reaches the table, which
    // the document then rebuilds.
    bar.setValue(0);
    pane->repaint();
    std::int32_t gi = -1, repeat = 0;
    for (int v = 0; v < table.GetPartlyVisibleRows() && (gi < 0 || repeat < 0); ++v)
        std::tie(gi, repeat) = table.GetRowCurve(table.VisibleRowToRow(v));
    auto* operation = new IdleOperation;
    (void)operation->Create();
    const std::int64_t before = table.GetFillCount();
    (void)curves.Curve(gi, repeat, 0.5);
    (void)operation->Items().Push({0, 0, repeat, gi, 0});
    (void)view->OnOperationUpdate(operation);
    view->UpdateContents();
    pane->repaint();
    QApplication::processEvents();
    operation->Release();
    const std::int64_t filled = table.GetFillCount() - before;
    std::printf("%-34s %9lld row(s) filled (goal 1)\n", "rebuild after one new curve",
                static_cast<long long>(filled));
    ok &= filled == 1;
    return ok;
}

// 50 fitted auto-correlations of 64 points in the standard report.
bool ReportRebuild(const std::filesystem::path& settings, int rounds) {
    using namespace ostra;
    testing::FcsFrameFixture fixture(settings);
    if (!fixture.Open())
        return false;
    CFcsWindowManager& manager = fixture.Manager();
    CFcsDataContainer& data = *fixture.document->GetDataContainer();
    testing::FcsCurveFixture curves(data);
    constexpr int kCurves = 50;
    if (!curves.AddSet(std::vector<std::pair<int, int>>(kCurves, {1, 0}), 1))
        return false;
    for (int c = 0; c < kCurves; ++c) {
        (void)curves.Curve(c, 0, 0.01 * c, 64);
        (void)curves.Fit(c, 0, 2.0, 5e-5, 4, 0);
    }
    (void)manager.PrintBar()->Click(FcsPrintButton::kStandard);
    CDocuEditor editor;
    (void)editor.Attach(nullptr);
    CFcsReport report(&editor);
    report.SetSources(
        {&data, manager.TableBar(), manager.PrintBar(), &manager.ResultTable(), true});

    // What the report inserts, made once for the baseline.
    struct Block {
        std::string header, results;
        std::optional<QPicture> picture;
    };
    std::vector<Block> blocks(kCurves);
    for (int c = 0; c < kCurves; ++c) {
        (void)FormatMeasurementHeader(data, manager.TableBar(), false, c, 0, blocks[c].header);
        (void)FormatFitResults(data, manager.TableBar(), false, c, 0, blocks[c].results);
        blocks[c].picture = CreateFcsCorrelationPicture(data, c, 0, true);
    }
    const std::string pageBreak(1, static_cast<char>(kPageBreakByte));
    const auto insert = [&](const std::string& text) {
        editor.MoveCaretToEnd();
        (void)editor.ReplaceSelection(text);
    };
    // The first rebuild draws the pictures that every later one takes again: not part of the
    // figure, which is a rebuild's as a print-bar choice makes it again.
    (void)report.Rebuild();
    const auto [rebuild, direct] = MicrosecondsPerRoundInTurns(
        rounds, [&](int) { (void)report.Rebuild(); },
        [&](int) {
            (void)editor.SetSelection(0, 0, -1, -1);
            (void)editor.ReplaceSelection({});
            const double width = editor.GetColumnsPerPage();
            for (int c = 0; c < kCurves; ++c) {
                insert(blocks[c].header);
                if (blocks[c].picture) {
                    editor.MoveCaretToEnd();
                    (void)editor.InsertPicture(width, width * 0.2, *blocks[c].picture);
                    insert("\r\n");
                }
                insert(blocks[c].results);
                insert(c % 2 == 1 ? pageBreak : std::string("\r\n\r\n\r\n"));
            }
        });
    return Report("standard report of 50, rebuilt", rebuild, "its texts and pictures inserted",
                  direct, 3);
}

// Count rates of two channels around 50 and 30 kHz, 100 000 samples at 10 µs.
struct CountRates {
    std::vector<double> a, b, times;
};
CountRates MakeCountRates() {
    CountRates r;
    std::uint32_t state = 1;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    };
    for (int i = 0; i < 100000; ++i) {
        r.times.push_back(1e-5 * i);
        r.a.push_back(50000.0 + 4000.0 * (next() + next() - 1.0));
        r.b.push_back(30000.0 + 3000.0 * (next() + next() - 1.0));
    }
    return r;
}

// A widget that draws an image into a square of its area, as the pane stretches its own.
class SquareImageWidget final : public QWidget {
public:
    SquareImageWidget(const QImage& image, QRect square) : m_image(image), m_square(square) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(m_square, m_image);
    }

private:
    const QImage& m_image;
    QRect m_square;
};

bool CoincidenceRows(ostra::testing::FcsFrameFixture& fixture, int rounds) {
    using namespace ostra;
    const CountRates rates = MakeCountRates();
    std::vector<std::uint32_t> bins(256 * 256);
    volatile std::uint32_t sink = 0;
    const auto [histogram, loop] = MicrosecondsPerRoundInTurns(
        rounds,
        [&](int) {
            const auto h = BuildFcsCoincidenceHistogram(rates.a, rates.times, rates.b);
            sink = sink + (h ? h->pairs : 0);
        },
        [&](int) {
            // The bins of the known ranges: one pass over the samples.
            std::fill(bins.begin(), bins.end(), 0u);
            const double sA = 256.0 / 8000.0, sB = 256.0 / 6000.0;
            for (std::size_t i = 0; i < rates.a.size(); ++i) {
                const auto col = std::min(255u, std::uint32_t((rates.a[i] - 46000.0) * sA));
                const auto row = std::min(255u, std::uint32_t((rates.b[i] - 27000.0) * sB));
                ++bins[row * 256 + col];
            }
            sink = sink + bins[0];
        });
    bool ok = Report("coincidence histogram, 100 000", histogram, "a plain counting loop", loop, 3);

    CFcsDataContainer& data = *fixture.document->GetDataContainer();
    testing::FcsCurveFixture curves(data);
    const auto n = std::int32_t(rates.a.size());
    if (!data.AddDataSet(1, 1, 1, 1, 2) || !data.SetMeasureParameters(0, curves.method.get()) ||
        !data.AllocateBuffers(0, 64, n, 16, 16))
        return false;
    std::vector<double> lags, values;
    for (int i = 1; i <= 20; ++i) {
        lags.push_back(1e-6 * i);
        values.push_back(1.2);
    }
    (void)data.SetCorrelationArray(0, 0, 0, 0, 0, lags.data(), values.data(), 20);
    (void)data.SetCorrelationDataState(0, 0, 0, 0, 0, 2);
    (void)data.SetCountRateArray(0, 0, 0, 0, 0, rates.times.data(), rates.a.data(), n);
    (void)data.SetCountRateArray(0, 0, 0, 0, 1, rates.times.data(), rates.b.data(), n);
    (void)data.SetContainerPair(0, 0);
    if (!fixture.Manager().SwitchToView(eFcsViewCoincidence))
        return false;
    auto* view = static_cast<CFcsCoincidenceView*>(fixture.Manager().View(eFcsViewCoincidence));
    view->UpdateContents();
    QApplication::processEvents();
    CFcsCoincidenceDiagramView& pane = *view->DiagramPane();
    if (!pane.HasImage())
        return false;
    const QSize size = pane.size();
    const FcsCoincidenceLayout layout =
        LayoutFcsCoincidence({0, 0, size.width(), size.height()}, -1);
    const ClipRect& q = layout.plot;
    SquareImageWidget alone(pane.Image(), QRect(q.left, q.top, q.right - q.left, q.bottom - q.top));
    alone.resize(size);
    alone.show();
    QApplication::processEvents();
    std::printf("coincidence pane: %d x %d pixels, image %d x %d\n", size.width(), size.height(),
                pane.Image().width(), pane.Image().height());
    const auto [paint, image] = MicrosecondsPerRoundInTurns(
        rounds, [&](int) { pane.repaint(); }, [&](int) { alone.repaint(); });
    ok &= Report("coincidence pane, paint", paint, "drawImage into the square", image, 2);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    using namespace ostra;
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    const auto settings = std::filesystem::temp_directory_path() / "fcs_view_benchmark";
    bool ok = true;
    {
        testing::FcsFrameFixture fixture(settings);
        if (!fixture.Open()) {
            std::fprintf(stderr, "no correlation frame\n");
            return 1;
        }
        CFcsWindowManager& manager = fixture.Manager();
        auto* operation = new IdleOperation;
        (void)operation->Create();
        operation->SetStatusTextId(CFcsOperation::kStatusMeasureRunning);
        operation->ResetProgress(1.0 / rounds);
        (void)fixture.document->AttachOperation(operation);
        operation->Release();
        auto* view = static_cast<CFcsView*>(manager.View(eFcsViewCorrelation));
        CFcsStatusBarWindow* status = fixture.Host()->StatusBarWindow();
        view->OnTick();
        QApplication::processEvents();

        const auto [tick, repaint] = MicrosecondsPerRoundInTurns(
            rounds,
            [&](int) {
                operation->AdvanceProgress(1);
                view->OnTick();
            },
            [&](int) { status->repaint(); });
        ok &=
            Report("status progress (tick path)", tick, "repaint of the unchanged bar", repaint, 2);

        (void)manager.SwitchToView(eFcsViewFit);
        (void)manager.SwitchToView(eFcsViewCorrelation);
        QApplication::processEvents();
        const int switches = std::max(10, rounds / 10);
        const double switching = MicrosecondsPerRound(switches, [&](int i) {
            (void)manager.SwitchToView(i % 2 == 0 ? eFcsViewFit : eFcsViewCorrelation);
            QApplication::processEvents();
        });
        auto* fit = static_cast<CFcsView*>(manager.View(eFcsViewFit));
        QStackedWidget& views = fixture.Host()->Frame()->Views();
        const double direct = MicrosecondsPerRound(switches, [&](int i) {
            views.setCurrentWidget(i % 2 == 0 ? static_cast<QWidget*>(fit) : view);
            QApplication::processEvents();
        });
        ok &= Report("switch between two views", switching, "showing and hiding them", direct, 3);
        ok &= DiagramRedraws(fixture, std::max(16, rounds / 5));
    }
    {
        testing::FcsFrameFixture fixture(settings);
        if (!fixture.Open()) {
            std::fprintf(stderr, "no correlation frame\n");
            return 1;
        }
        ok &= TableRows(fixture, std::max(16, rounds / 5));
    }
    {
        testing::FcsFrameFixture fixture(settings);
        if (!fixture.Open()) {
            std::fprintf(stderr, "no correlation frame\n");
            return 1;
        }
        ok &= CoincidenceRows(fixture, std::max(16, rounds / 20));
    }
    ok &= ReportRebuild(settings, std::max(8, rounds / 100));
    std::filesystem::remove_all(settings);
    return ok ? 0 : 2;
}
