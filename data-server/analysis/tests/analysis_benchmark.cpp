// Built, never run by ctest: `analysis_benchmark [rounds [histogram|curves|linescan|intensity]]`
// prints the time of
// one page of a 10,000-row, 5-column table painted by the table renderer beside the same texts
// drawn with QPainter::drawText at the same places, the time of the table's text export beside an
// snprintf loop that formats the same values into one buffer, the histogram display's recompute of
// a 2048 x 2048 two-channel 12-bit plane in steps of 16 (the counts, both diagrams and the table
// built and painted), once of the same plane again (the bars alone drawn again) beside the two
// channels' histogram kernel calls alone, and once alternating between two planes (the diagrams
// drawn anew) beside the kernel calls on alternating planes, the colocalisation display's
// computation beside its kernel alone, the histogram's area measurement and scatter statistics
// beside their kernels, and one drag step of the 2.5-D window on a 512 x 512 relief beside reading
// and drawing the relief directly, all measured in the same run. With `histogram` it prints the
// histogram display's figures alone, with `curves` the profile, line-scan and intensity profile
// displays' alone, with `linescan` or `intensity` the line-scan or intensity profile display's,
// with `topography` the topography's tilt correction and roughness rows alone, with `pseudo3d` the
// 2.5-D window's drag step alone.
#include <data-server/analysis/histogram_area_measure.h>
#include <data-server/analysis/histogram_source.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/analysis/tests/mean_of_line_benchmark.h>
#include <data-server/analysis/tests/mean_of_roi_benchmark.h>
#include <data-server/analysis/tests/scan_mean_of_roi_benchmark.h>
#include <data-server/analysis/topography/tests/topography_benchmark.h>
#include <data-server/analysis/topography/ui/tests/topography_window_benchmark.h>
#include <data-server/analysis/ui/histogram_area_measure_view.h>
#include <data-server/analysis/ui/histogram_scatter_view.h>
#include <data-server/analysis/ui/tests/colocalisation_benchmark.h>
#include <data-server/analysis/ui/tests/histogram_view_fixture.h>
#include <data-server/analysis/ui/tests/intensity_profile_benchmark.h>
#include <data-server/analysis/ui/tests/linescan_benchmark.h>
#include <data-server/analysis/ui/tests/linescan_xy_benchmark.h>
#include <data-server/analysis/ui/tests/profile_benchmark.h>
#include <data-server/analysis/ui/tests/pseudo3d_benchmark.h>
#include <data-server/display/analysis/channel_histograms.h>
#include <data-server/display/analysis/colocalisation.h>
#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_data.h>

#include <platform/ui/gdi_drawing.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;
constexpr int kColumns = 5;
constexpr int kDecimals = 3;
constexpr int kLabelWidth = 12;

double Value(int column, int row) {
    return (column + 1) * 1000.0 + row * 0.125 + column * 0.001;
}

std::unique_ptr<ostra::CTableRenderer> MakeTable() {
    auto table = std::make_unique<ostra::CTableRenderer>();
    std::vector<double> values(kRows);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r)
            values[static_cast<std::size_t>(r)] = Value(c, r);
        auto data = std::make_unique<ostra::CDiagramData>();
        (void)data->CopyDoubles(values.data(), kRows, true);
        data->Color = 0x000080;
        auto axis = std::make_unique<ostra::CDiagramAxis>();
        (void)axis->SetTitle(("Column " + std::to_string(c + 1)).c_str());
        (void)axis->SetRange(0, 10000);
        axis->LabelDecimals = kDecimals;
        axis->LabelWidth = kLabelWidth;
        (void)table->AddColumn(data, std::move(axis), true);
    }
    return table;
}

// The best of `rounds` runs of `body`, in microseconds.
template <class Body>
double Best(int rounds, Body&& body) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        body();
        const std::chrono::duration<double, std::micro> took = Clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// The histogram display's recompute beside the kernel calls it makes, each the best of `rounds`.
void HistogramRecompute(int rounds) {
    constexpr std::int32_t kSide = 2048;
    constexpr std::int32_t kStep = 16;
    ostra::test_support::HistogramDisplayFixture display;
    // Intensities spread as a microscope image's are, about a mean with a deviation (the sum
    // of four uniform draws), the mean and spread differing by channel and plane.
    const auto noise = [](std::int32_t c, std::int32_t z, std::int32_t y, std::int32_t x) {
        std::uint32_t h =
            static_cast<std::uint32_t>(((c * 2 + z) * kSide + y) * kSide + x) * 2654435761u;
        std::int32_t sum = 0;
        for (int i = 0; i < 4; ++i) {
            h ^= h >> 15;
            h *= 2246822519u;
            sum += static_cast<std::int32_t>(h >> 22); // 0 ... 1023
        }
        const std::int32_t value = 900 + 300 * c + 100 * z + (sum - 2046) / 2;
        return static_cast<std::uint16_t>(std::clamp(value, 0, 4095));
    };
    if (!display.MakeImage(2, 2, kSide, ostra::SampleType::k12Bit, noise, {0x0000FF, 0x00FF00})) {
        std::printf("histogram: no image\n");
        return;
    }
    ostra::CHistogramView* view = display.ShowView(420, 520);
    if (!view || display.Bar().Step() != kStep) {
        std::printf("histogram: no display\n");
        return;
    }
    ostra::CImagePainter& painter = display.owner.painter;
    ostra::CImageContainer* container = display.owner.image.container;
    std::vector<std::int32_t> bins;
    // The kernel counts through the mask the display hands it: in mask mode, the area measure's
    // selection.
    const ostra::CRowBuffer* mask =
        ostra::HistogramMask(painter, *container, display.Bar().IsMaskMode() != 0);
    const double kernel = Best(rounds, [&] {
        for (std::int32_t c = 0; c < 2; ++c)
            (void)ostra::ComputeChannelHistogram(bins, &painter.GetFormat(), container, c, kStep,
                                                 mask, true);
    });
    // The kernel calls on the two planes in turn, the plane set between the timed calls: what
    // the display's recompute of another plane reads.
    double kernelAlternating = 1e300;
    for (int i = 0; i < rounds; ++i) {
        painter.GetFormat().SetPlaneIndex(i % 2);
        kernelAlternating =
            std::min(kernelAlternating, Best(1, [&] {
                         for (std::int32_t c = 0; c < 2; ++c)
                             (void)ostra::ComputeChannelHistogram(bins, &painter.GetFormat(),
                                                                  container, c, kStep, mask, true);
                     }));
    }
    const double again = Best(rounds, [&] { view->RecomputeHistograms(false, 0, 0); });
    std::int32_t plane = 0;
    const double alternating =
        Best(rounds, [&] { view->RecomputeHistograms(false, plane ^= 1, 0); });
    std::printf("histogram recompute of %d x %d, 2 channels of 12 bits, step %d (diagrams, table "
                "and repaint): the same plane %.1f us, ratio %.2f to the two kernel calls %.1f us "
                "(goal <= 1.3); alternating planes %.1f us, ratio %.2f to the kernel calls on "
                "alternating planes %.1f us (goal <= 1.3), %.2f to those on one plane\n",
                kSide, kSide, kStep, again, again / kernel, kernel, alternating,
                alternating / kernelAlternating, kernelAlternating, alternating / kernel);
}

// The histogram display's area measurement and scatter statistics of a 2048 x 2048 plane beside
// the kernel calls alone, each the best of `rounds`.
void HistogramAreaAndScatter(int rounds) {
    constexpr std::int32_t kSide = 2048;
    ostra::test_support::HistogramDisplayFixture display;
    const auto values = [](std::int32_t c, std::int32_t, std::int32_t y, std::int32_t x) {
        return static_cast<std::uint16_t>(c == 0 ? (x * 7 + y) & 0xFF : (y * 5 + x / 3) & 0xFF);
    };
    if (!display.MakeImage(2, 1, kSide, ostra::SampleType::k8Bit, values, {0x0000FF, 0x00FF00})) {
        std::printf("histogram area: no image\n");
        return;
    }
    ostra::CHistogramView* view = display.ShowView(420, 520);
    ostra::CHistogramAreaMeasureView* area = view ? view->AreaMeasurePane() : nullptr;
    ostra::CHistogramScatterView* scatter = view ? view->ScatterPane() : nullptr;
    if (!area || !scatter || !scatter->OwnPainter()) {
        std::printf("histogram area: no display\n");
        return;
    }
    display.ClickBar(ostra::HistogramBarId::kArea);
    *display.Bar().ThresholdLowVariable() = 60;
    *display.Bar().ThresholdHighVariable() = 200;
    (void)view->OnCommand(ostra::HistogramBarId::kLowEdit, 0);
    ostra::CImagePainter& painter = display.owner.painter;
    ostra::CImageContainer* container = display.owner.image.container;
    // Mask mode: the ink over the upper half of the plane.
    ostra::CRowBuffer* ink = painter.GetWorkBufferForKind(ostra::kHistogramInkKind);
    if (!ink->Resize(kSide, kSide, 1, true))
        return;
    for (std::int32_t y = 0; y < kSide; ++y)
        std::memset(ink->m_rows[y], y < kSide / 2 ? 255 : 0, kSide);
    const double measure = Best(rounds, [&] { (void)area->Measure(); });
    ostra::CRowBuffer* thresholds = painter.GetWorkBufferForKind(ostra::kHistogramMeasureKind);
    ostra::CRowBuffer selection;
    (void)selection.Resize(kSide, kSide, 1, true);
    const double kernel = Best(rounds, [&] {
        ostra::ThresholdStats stats;
        (void)ostra::ComputeThresholdStatistics(thresholds, thresholds, &selection,
                                                &painter.GetFormat(), container, 0, &stats, true);
    });
    // Half of the diagram masked, in mask mode.
    ostra::CImagePainter* own = scatter->OwnPainter();
    ostra::CRowBuffer* scatterMask = own->GetWorkBufferForKind(0x90);
    if (!scatterMask->Resize(256, 256, 1, true))
        return;
    for (int r = 0; r < 256; ++r)
        std::memset(scatterMask->m_rows[r], r < 128 ? 255 : 0, 256);
    const double statistics = Best(rounds, [&] { view->ComputeScatterStatistics(); });
    ostra::CRowBuffer* marked = painter.GetWorkBufferForKind(0x50);
    const double colocalisation = Best(rounds, [&] {
        ostra::ColocalisationStats stats;
        (void)ostra::ComputeColocalisation(marked, scatterMask, &painter.GetFormat(),
                                           &own->GetFormat(), container, &stats, true);
    });
    std::printf("histogram area measurement of %d x %d (mask mode): %.1f us, the threshold "
                "kernel alone %.1f us, ratio %.2f (goal <= 1.3)\n",
                kSide, kSide, measure, kernel, measure / kernel);
    std::printf("histogram scatter statistics of %d x %d (mask mode): %.1f us, the two-channel "
                "kernel alone %.1f us, ratio %.2f (goal <= 1.3)\n",
                kSide, kSide, statistics, colocalisation, statistics / colocalisation);
}

// The line-scan xy window's paint with its profiles.
void LinescanXyPaint(int rounds) {
    const ostra::test_support::LinescanXyPaintTimes xy =
        ostra::test_support::MeasureLinescanXyPaint(rounds);
    std::printf("line-scan xy paint of a %d x %d line-select image with the profiles of %d "
                "channels: %.1f us, the same paint without profiles %.1f us, ratio %.2f "
                "(goal <= 1.5)\n",
                xy.side, xy.side, xy.channels, xy.withProfiles, xy.without,
                xy.withProfiles / xy.without);
}

// The profile display's figure.
void ProfileDisplay(int rounds) {
    const ostra::test_support::ProfileDragTimes profile =
        ostra::test_support::MeasureProfileDragStep(rounds);
    std::printf("profile line-drag step on a %d x %d three-channel plane (%d samples), both panes "
                "rebuilt, diagram repainted: %.1f us, the three ExtractProfileInt calls alone "
                "%.1f us, ratio %.2f (goal <= 4)\n",
                profile.side, profile.side, profile.samples, profile.step, profile.kernels,
                profile.step / profile.kernels);
}

// The line-scan display's figure.
void LinescanDisplay(int rounds) {
    const ostra::test_support::LinescanRefillTimes linescan =
        ostra::test_support::MeasureLinescanRefill(rounds);
    std::printf("line-scan report on %d channels x %d samples, curves refilled and the plot area "
                "and marker table redrawn: %.1f us, its floor (the plot's background and the "
                "curves' pixels written, nothing else) %.1f us, ratio %.2f (goal <= 1.5)\n",
                linescan.channels, linescan.samples, linescan.refill, linescan.floor,
                linescan.refill / linescan.floor);
    std::printf("  BuildDiagram and a full repaint %.1f us: the report costs %.3f of it, the floor "
                "%.3f\n",
                linescan.rebuild, linescan.refill / linescan.rebuild,
                linescan.floor / linescan.rebuild);
}

// The intensity profile display's figure.
void IntensityProfileDisplay(int rounds) {
    const ostra::test_support::IntensityProfileRegionTimes region =
        ostra::test_support::MeasureIntensityProfileRegionChange(rounds);
    std::printf("intensity profile region change (1136) on a %d x %d x-t image, all panes "
                "rebuilt and repainted: %.1f us, its ExtractProfileInt and ExtractHeightMap calls "
                "alone %.1f us, ratio %.2f (goal <= 3)\n",
                region.samples, region.timePoints, region.change, region.kernels,
                region.change / region.kernels);
    const ostra::test_support::MeanOfLineJobTimes meanOfLine =
        ostra::test_support::MeasureMeanOfLineJob(rounds);
    std::printf("mean-of-line job over a %d x %d x-t image of 2 channels: %.1f us, the "
                "ComputeRowMeans calls alone on a thread of their own %.1f us, ratio %.2f "
                "(goal <= 1.2); a posted no-op answered within one event-loop turn while it ran: "
                "%s\n",
                meanOfLine.side, meanOfLine.side, meanOfLine.job, meanOfLine.kernels,
                meanOfLine.job / meanOfLine.kernels, meanOfLine.uiFree ? "yes" : "no");
}

void MeanOfRoiRestart(int rounds) {
    const ostra::test_support::MeanOfRoiRestartTimes restart =
        ostra::test_support::MeasureMeanOfRoiRestart(rounds);
    std::printf("mean-of-ROIs restart after one new time point (20 regions, 2 channels, 500 time "
                "points of 256 x 256): %.1f us, recompute of everything %.1f us, ratio %.4f "
                "(goal <= 0.02)\n",
                restart.oneNewTimePoint, restart.recomputeAll,
                restart.oneNewTimePoint / restart.recomputeAll);
}

void ScanMeanOfRoiRebuild(int rounds) {
    const ostra::test_support::ScanMeanOfRoiRebuildTimes rebuild =
        ostra::test_support::MeasureScanMeanOfRoiRebuild(rounds);
    std::printf("scan mean-of-ROIs rebuild of 4 diagrams and the table (8 regions, 4 channels, "
                "10000 time points): %.1f us, the means' reads alone %.1f us, ratio %.2f (goal "
                "<= 3)\n",
                rebuild.rebuild, rebuild.reads,
                rebuild.reads > 0 ? rebuild.rebuild / rebuild.reads : 0.0);
}

// One drag step of the 2.5-D window beside its relief read and drawn directly.
void Pseudo3dDrag(int rounds) {
    const ostra::test_support::Pseudo3dDragTimes drag =
        ostra::test_support::MeasurePseudo3dDragStep(rounds);
    std::printf("2.5-D drag step on a %d x %d relief: %.1f us, relief read and drawn directly "
                "%.1f us, ratio %.2f (goal <= 1.5)\n",
                drag.side, drag.side, drag.dragStep, drag.direct, drag.dragStep / drag.direct);
}

// The profile, line-scan, line-scan xy and intensity profile displays' figures. The line-scan
// refill is short beside the others; it takes its best of as many rounds as a run of it alone.
void CurveDisplays(int rounds, int linescanRounds) {
    ProfileDisplay(rounds);
    LinescanDisplay(linescanRounds);
    LinescanXyPaint(rounds);
    IntensityProfileDisplay(rounds);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    // `analysis_benchmark rounds histogram` measures the histogram display alone.
    if (argc > 2 && std::string(argv[2]) == "histogram") {
        HistogramRecompute(rounds);
        HistogramAreaAndScatter(rounds);
        return 0;
    }
    // `analysis_benchmark rounds linescan-xy` measures the line-scan xy window alone.
    if (argc > 2 && std::string(argv[2]) == "linescan-xy") {
        LinescanXyPaint(rounds);
        return 0;
    }
    // `analysis_benchmark rounds curves` measures the profile, line-scan, line-scan xy and
    // intensity profile displays alone.
    if (argc > 2 && std::string(argv[2]) == "curves") {
        CurveDisplays(rounds, rounds);
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "linescan") {
        LinescanDisplay(rounds);
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "scan-mean-of-rois") {
        ScanMeanOfRoiRebuild(rounds);
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "mean-of-rois") {
        MeanOfRoiRestart(rounds);
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "intensity") {
        IntensityProfileDisplay(rounds);
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "pseudo3d") {
        Pseudo3dDrag(rounds);
        return 0;
    }
    if (argc > 2 && std::string(argv[2]) == "topography") {
        ostra::test_support::PrintTopographyFigures(rounds);
        ostra::test_support::PrintTopographyWindowFigures(rounds);
        return 0;
    }

    std::unique_ptr<ostra::CTableRenderer> table = MakeTable();
    QImage page(640, 800, QImage::Format_RGB32);
    const QRect client = page.rect();
    (void)table->Layout(client, true);
    table->SetTopRow(kRows / 2);
    const int shown = std::min(table->VisibleRows(), kRows - table->TopRow());

    // The same texts at the same places as the renderer draws them, prepared beforehand.
    struct Placed {
        QPoint at;
        QString text;
    };
    std::vector<Placed> texts;
    const QFont font = platform::CreateStandardFont(ostra::CTableRenderer::kFontFace,
                                                    ostra::CTableRenderer::kFontSize);
    const QFontMetrics metrics(font);
    int x = 0;
    for (int c = 0; c < kColumns; ++c) {
        const int width = table->DisplayedWidths()[static_cast<std::size_t>(c)];
        for (int j = 0; j < shown; ++j) {
            const QString text = QString::fromStdString(*table->CellText(c, table->TopRow() + j));
            const int y = table->HeaderHeight() + j * table->RowHeight() + metrics.ascent();
            texts.push_back({QPoint(x + width - 1 - metrics.horizontalAdvance(text) - 4, y), text});
        }
        x += width;
    }

    QPainter painter(&page);
    const double paint = Best(rounds, [&] { (void)table->Paint(painter, client, true); });
    const double drawText = Best(rounds, [&] {
        painter.fillRect(client, Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::darkRed);
        for (const Placed& p : texts)
            painter.drawText(p.at, p.text);
    });
    painter.end();

    std::string exported;
    const double exportText =
        Best(std::max(1, rounds / 10), [&] { (void)table->ExportText(exported); });
    std::vector<char> buffer(static_cast<std::size_t>(kRows) * kColumns * 24 + 16);
    std::size_t written = 0;
    const double snprintfLoop = Best(std::max(1, rounds / 10), [&] {
        written = 0;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int n = std::snprintf(buffer.data() + written, buffer.size() - written,
                                            "%*.*lf\t", kLabelWidth, kDecimals, Value(c, r));
                written += static_cast<std::size_t>(std::max(n, 0));
            }
    });

    std::printf("table page (%d rows x %d columns of %d): paint %.1f us, drawText %.1f us, "
                "ratio %.2f (goal <= 1.5)\n",
                shown, kColumns, kRows, paint, drawText, paint / drawText);
    std::printf("export of %d x %d values (%zu bytes): %.1f us, snprintf loop %.1f us (%zu bytes), "
                "ratio %.2f (goal <= 2)\n",
                kRows, kColumns, exported.size(), exportText, snprintfLoop, written,
                exportText / snprintfLoop);
    HistogramRecompute(rounds);
    HistogramAreaAndScatter(std::max(1, rounds / 10));
    const ostra::test_support::ColocalisationTimes colocalisation =
        ostra::test_support::MeasureColocalisationCompute(std::max(1, rounds / 10));
    std::printf("colocalisation Compute of a %d x %d two-channel plane, panes invalidated: "
                "%.1f us, the kernel alone %.1f us, ratio %.2f (goal <= 1.3)\n",
                colocalisation.side, colocalisation.side, colocalisation.display,
                colocalisation.kernel, colocalisation.display / colocalisation.kernel);
    Pseudo3dDrag(std::max(1, rounds / 5));
    CurveDisplays(std::max(1, rounds / 10), rounds);
    MeanOfRoiRestart(std::max(1, rounds / 10));
    ScanMeanOfRoiRebuild(std::max(1, rounds / 10));
    ostra::test_support::PrintTopographyFigures(std::max(1, rounds / 10));
    ostra::test_support::PrintTopographyWindowFigures(std::max(1, rounds / 10));
    return 0;
}
