// The line-scan display offscreen on a line scan of three channels, 512 samples and six time
// points whose line t rises with t: the diagram and its legend, the modes and the marker table of
// the bar's buttons, a marker dragged with the mouse, the table behind Show Table with its saved
// file, following a scan's reports, and the print part and the copy's picture.
#include <data-server/analysis/ui/linescan_diagram_view.h>
#include <data-server/analysis/ui/linescan_table_view.h>
#include <data-server/analysis/ui/recording_view_linescan.h>
#include <data-server/analysis/ui/tests/display_test_fixture.h>
#include <data-server/analysis/ui/tests/pixel_count.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/panels/bars/linscan_diagram_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ostra {
namespace {

namespace LinT = LinscanDiagramButton;

// Checks the display against an image whose samples come from a formula, so expected values are
// computed instead of stored. The tests first fill the fake owner with MakeScan, then open the
// view with Show, since the view builds its diagram from what the owner holds. After that they
// drive it through bar clicks, commands, mouse events or a fake scan job, and read the chart, the
// table or the window's pixels. Time points count from one on the slice bar and from zero in the
// image and the diagram.
constexpr std::uint32_t kLineRed = 0x0000FF;
// These colours keep red in the lowest byte, the reverse of QRgb, where blue is lowest.
constexpr std::uint32_t kLineGreen = 0x00FF00;
constexpr std::uint32_t kLineBlue = 0xFF0000;
constexpr int kLineSamples = 512;
constexpr int kLineTimes = 6;

// Sample x of channel c in the line of time point t.
std::uint8_t LineSampleOf(int c, int t, int x) {
    // Rises by one every four samples, by 10 per time point and by 40 per channel: channel 1, time
    // 2, sample 300 is 75 + 20 + 40 = 135. The sum passes 255 just for channel 2, time 5 from
    // sample 504 on, where it starts again at 0.
    return static_cast<std::uint8_t>((x / 4 + 10 * t + 40 * c) % 256);
}

class LinescanDisplay : public test_support::DisplayTest<CRecordingViewLinescan> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        (void)Bar().FillStrips(EveryBarResource());
        // The tests click the bar and expect the view to act, so the bar's commands are routed to
        // it here.
        RouteCommands(Bar());
    }

    // Makes one channel per colour and must run before Show. The voxel size is in metres, so the
    // default puts samples 0.1 µm apart. It returns void because ASSERT_TRUE leaves a function
    // with a plain return.
    void MakeScan(std::vector<std::uint32_t> colours, double vx = 0.1e-6) {
        const int channels = static_cast<int>(colours.size());
        CImageContainer* image = m_owner.image.MakeImage(channels, kLineTimes, 1, 1, kLineSamples);
        ASSERT_TRUE(image);
        image->SetVoxelSize(vx, vx, vx);
        std::vector<std::uint8_t> row(kLineSamples);
        for (int c = 0; c < channels; ++c)
            for (int t = 0; t < kLineTimes; ++t) {
                for (int x = 0; x < kLineSamples; ++x)
                    row[std::size_t(x)] = LineSampleOf(c, t, x);
                ASSERT_TRUE(
                    image->WriteLine(c, t, 0, 0, kLineSamples, SampleType::k8Bit, row.data()));
            }
        for (int c = 0; c < channels; ++c)
            (void)m_owner.image.colors.SetChannelColor(c, colours[std::size_t(c)]);
        m_owner.channelControl.SetChannelCount(channels);
        m_owner.bars.slice.SetPlaneRange(1, 1);
        m_owner.bars.slice.SetTimeRange(1, kLineTimes);
    }
    // Replaces the view of an earlier call, if there is one, and gives null if the new one can't
    // be opened. OnSwitchComplete follows the opening, as after a real switch of windows.
    CRecordingViewLinescan* Show() {
        delete m_view;
        if (!Open(640, 720))
            return nullptr;
        m_view->OnSwitchComplete();
        return m_view;
    }

    CLinscanDiagramDialogBar& Bar() { return m_owner.bars.linscanDiagram; }
    CLinescanDiagramView* Diagram() { return m_view->DiagramPane(); }
    CLinescanTableView* Table() { return m_view->TablePane(); }
    CDiagramWithText& Chart() { return Diagram()->DiagramWindow().Diagram(); }
    // The call reports success and writes the state separately; a query that fails counts as not
    // shown.
    bool TableShown() {
        bool shown = false;
        return m_view->PaneLayout()->GetVisible(shown, 1, {1}) && shown;
    }
    // The window point of pixel index x on the chart's plot area, halfway up.
    QPoint ChartPoint(double x) {
        // Uses the range on show, so the point is right under a zoom too, but goes stale when the
        // zoom changes. With an axis of 0 to 511, left 60 and width 700, index 40 is at 114.
        const QRect plot = Diagram()->DiagramWindow().PlotArea();
        const CDiagramAxis& axis = *Chart().XAxis;
        const double share = (x - axis.DisplayMin) / (axis.DisplayMax - axis.DisplayMin);
        return {plot.left() + int(share * plot.width()), plot.center().y()};
    }
};

TEST_F(LinescanDisplay, TheDiagramShowsTheSliceBarsLineWithALegendAndTheTableHidden) {
    MakeScan({kLineRed, kLineGreen, kLineBlue});
    m_owner.bars.slice.SetTimeIndex(3, false);
    ASSERT_TRUE(Show());
    EXPECT_EQ(m_owner.barsShown[RecordingDialogBar::LineScanDiagram], true);
    ASSERT_TRUE(Diagram()->Diagram());
    ASSERT_EQ(Chart().YData.size(), 3u);
    EXPECT_EQ(Diagram()->TimeIndex(), 2);
    // The three channels give 95, 135 and 175 at sample 300, so curves in the wrong order would be
    // noticed.
    for (int c = 0; c < 3; ++c)
        EXPECT_DOUBLE_EQ(Chart().YData[std::size_t(c)]->GetValue(300), LineSampleOf(c, 2, 300))
            << c;
    // The axis runs over sample indices, so it ends at 511, not 512.
    EXPECT_DOUBLE_EQ(Chart().XAxis->FullMax, kLineSamples - 1);
    EXPECT_FALSE(Diagram()->LegendRect().isEmpty()) << "three channels: a legend";
    EXPECT_TRUE(Diagram()->MarkerTableRect().isEmpty()) << "zoom mode: no marker table";
    EXPECT_FALSE(TableShown());
    const QImage shown = Diagram()->grab().toImage();
    // Half of 0xFF is 0x7F: the curve's red is looked for at half its brightness, and more than 50
    // such pixels rule out a stray match.
    EXPECT_GT(test_support::CountPixelsNear(shown, qRgb(0x7F, 0, 0)), 50) << "red halved";

    // Another time point keeps the markers; a channel turned black leaves the chart.
    Chart().SetLeftMarker(40);
    m_owner.bars.slice.SetTimeIndex(5, false);
    (void)m_view->OnCommand(1298, 0);
    EXPECT_EQ(Diagram()->TimeIndex(), 4);
    EXPECT_DOUBLE_EQ(Chart().YData[0]->GetValue(0), LineSampleOf(0, 4, 0));
    EXPECT_EQ(Chart().LeftMarker, 40);
    (void)m_owner.image.colors.SetChannelColor(1, 0);
    (void)m_view->OnCommand(1231, 0);
    // Black means not shown, so two of the three curves remain.
    EXPECT_EQ(Chart().YData.size(), 2u);
}

TEST_F(LinescanDisplay, OneChannelHasNoLegend) {
    MakeScan({kLineGreen});
    ASSERT_TRUE(Show());
    EXPECT_TRUE(Diagram()->LegendRect().isEmpty());
}

TEST_F(LinescanDisplay, MarkerButtonsShowTheTableAndADraggedMarkerChecksItsButton) {
    MakeScan({kLineRed, kLineGreen, kLineBlue});
    ASSERT_TRUE(Show());
    // A zoom that leaves marker 2 outside; Marker 2 brings it back into view.
    Chart().XAxis->DisplayMin = 0;
    Chart().XAxis->DisplayMax = 100;
    ASSERT_TRUE(Bar().Click(LinT::kMarker2));
    // One click has to change three things together: the mouse mode of the chart, the view mode of
    // the pane, and the marker's place if it lay outside the zoom.
    EXPECT_EQ(Chart().MouseMode, CDiagram::kMouseRightMarker);
    EXPECT_EQ(Diagram()->ViewMode(), 2);
    EXPECT_GE(Chart().RightMarker, Chart().XAxis->DisplayMin);
    EXPECT_LE(Chart().RightMarker, Chart().XAxis->DisplayMax);
    const QRect table = Diagram()->MarkerTableRect();
    EXPECT_FALSE(table.isEmpty()) << "markers shown: their table";
    // QRect's bottom is the last row inside it, so the plot window starts one row further down,
    // right below the table.
    EXPECT_EQ(Diagram()->DiagramWindow().geometry().top(), table.bottom() + 1);

    ASSERT_TRUE(Bar().Click(LinT::kAutoZoom));
    // Remembered after Marker 2 may have moved it, so the check below sees the effect of Auto Zoom
    // alone.
    const std::int32_t right = Chart().RightMarker;
    EXPECT_DOUBLE_EQ(Chart().XAxis->DisplayMax, kLineSamples - 1) << "autozoom drops the zoom";
    EXPECT_EQ(Chart().RightMarker, right) << "and keeps the markers";

    // Grabbing marker 1 in marker-2 mode: the bar's Marker 1 is checked.
    CDiagramPane& pane = Diagram()->DiagramWindow();
    // Worked out after Auto Zoom, because the marker's pixel depends on the range on show. A press
    // beside the marker would not grab it.
    const QPoint from = ChartPoint(Chart().LeftMarker);
    QTest::mousePress(&pane, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&pane, from + QPoint(40, 0));
    QTest::mouseRelease(&pane, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
    // The mode was 2 before the drag, so grabbing the other marker changes both the view's mode
    // and the checked button.
    EXPECT_EQ(Diagram()->ViewMode(), 1);
    EXPECT_TRUE(Bar().IsChecked(LinT::kMarker1));
    EXPECT_GT(Chart().LeftMarker, kLineSamples / 3) << "moved right";

    ASSERT_TRUE(Bar().Click(LinT::kDiagramZoom));
    EXPECT_EQ(Chart().MouseMode, CDiagram::kMouseZoom);
    // Leaving the marker modes takes the table away again.
    EXPECT_TRUE(Diagram()->MarkerTableRect().isEmpty());
}

TEST_F(LinescanDisplay, TheTableShowsOnRequestAndIsSavedWithAZeroByte) {
    MakeScan({kLineRed, kLineGreen});
    (void)m_owner.image.colors.SetChannelName(0, "Ch1");
    (void)m_owner.image.colors.SetChannelName(1, "Ch2");
    ASSERT_TRUE(Show());
    ASSERT_TRUE(Bar().Click(LinT::kShowTable));
    EXPECT_TRUE(TableShown());
    ASSERT_TRUE(Table()->Table());
    // Two position columns, in pixels and in µm, and one column for each of the two channels.
    EXPECT_EQ(Table()->Table()->GetColumnCount(), 4);
    std::string text;
    ASSERT_TRUE(Table()->ExportTable(text));
    // Cuts out the first row with its line end. The two escaped bytes are the µ sign in UTF-8; the
    // literal is split after them so that the m isn't joined to the escape.
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              "Position ( Pixel ) \tPosition  (\xC2\xB5m)\tIntensity Ch1 \tIntensity Ch2 \r\n");
    // The line end in front pins the match to the start of a row, and the tab behind the value
    // stops 25 from matching a longer number. Sample 100 at 0.1 µm each is 10.00.
    EXPECT_NE(text.find("\r\n100\t10.00\t" + std::to_string(LineSampleOf(0, 0, 100)) + "\t"),
              std::string::npos)
        << "pixel 100 at 10.00 um";

    const std::string path = (std::filesystem::path(m_profile.path()) / "line.txt").string();
    // Set before the click, which asks for the file, and cleared straight after, so no later test
    // inherits the path.
    platform::presetFilePath("", path);
    ASSERT_TRUE(Bar().Click(LinT::kSaveTable));
    platform::clearPresets();
    // Binary mode keeps the line ends and the zero byte as they were written.
    std::ifstream saved(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), {});
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\r\n") + '\0') << "one zero byte";
}

TEST_F(LinescanDisplay, ScanReportsRefillFromTheNewestLineAndTheEndRepaintsIt) {
    MakeScan({kLineRed, kLineGreen, kLineBlue});
    ASSERT_TRUE(Show());
    ASSERT_TRUE(Bar().Click(LinT::kShowTable));
    // Held by reference count and given up with Release at the end of the test.
    auto* job = new test_support::FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    // Stands for one report of the scan: the pass it is in and how many time points it has
    // written.
    const auto report = [&](int passes, int times) {
        job->SetCounter(ScanProgressCounter::kCompleted, passes);
        job->SetCounter(ScanProgressCounter::kTimePoint, times);
        m_view->OnScanProgress(job);
    };
    // Kept from before the reports, to show that a refill leaves the axis alone.
    const double axisMax = Chart().YAxis->DisplayMax;

    report(1, 0);
    EXPECT_EQ(Diagram()->TimeIndex(), 0) << "no line yet: the first";
    EXPECT_FALSE(Bar().IsTableAllowed()) << "no copy while the scan writes";
    report(1, 5);
    EXPECT_EQ(Diagram()->TimeIndex(), 4);
    // Channel 2 has 25 + 40 + 80 = 145 here. In the table the first two columns are positions, so
    // column 2 is channel 0, with 65.
    EXPECT_DOUBLE_EQ(Chart().YData[2]->GetValue(100), LineSampleOf(2, 4, 100));
    EXPECT_DOUBLE_EQ(Table()->Table()->GetColumnData(2)->GetValue(100), LineSampleOf(0, 4, 100));
    EXPECT_EQ(Chart().YAxis->DisplayMax, axisMax) << "axes not rebuilt";

    // A channel turned black since the build: the refill fails and nothing is drawn.
    (void)m_owner.image.colors.SetChannelColor(0, 0);
    report(1, 6);
    EXPECT_DOUBLE_EQ(Chart().YData[0]->GetValue(100), LineSampleOf(0, 4, 100)) << "kept";

    // The end re-reads the line shown.
    (void)m_owner.image.colors.SetChannelColor(0, kLineRed);
    // A null job tells the view that the scan is over.
    m_view->OnScanProgress(nullptr);
    EXPECT_EQ(Diagram()->Follower().TimePoints(), 0);
    EXPECT_TRUE(Bar().IsTableAllowed());
    EXPECT_DOUBLE_EQ(Chart().YData[0]->GetValue(100), LineSampleOf(0, 5, 100));
    job->Release();
    EXPECT_EQ(m_view->CallsOffUiThread(), 0);
}

// What a scan's refills leave on the window, the plot drawn straight onto it and the marker
// table's changed numbers, is what a full repaint of the same lines shows.
TEST_F(LinescanDisplay, ARefillShowsWhatAFullRepaintOfTheSameLineShows) {
    MakeScan({kLineRed, kLineGreen, kLineBlue});
    ASSERT_TRUE(Show());
    // Puts the marker table on the pane, so that the refills have its numbers to redraw as well.
    ASSERT_TRUE(Bar().Click(LinT::kMarker1));
    ASSERT_FALSE(Diagram()->MarkerTableRect().isEmpty());
    Diagram()->repaint();
    auto* job = new test_support::FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    job->SetCounter(ScanProgressCounter::kCompleted, 1);
    // The window's pixels as they are, not painted anew for the grab: its backing store.
    const auto onWindow = [&] {
        // The cast to QImage holds just for a device of image type, so that is tested first and an
        // empty image returned otherwise. The copy is deep, because later painting goes into the
        // same memory. EXPECT is used since a lambda that returns a value can't hold an ASSERT.
        QPaintDevice* device = m_frame.backingStore()->paintDevice();
        EXPECT_TRUE(device && device->devType() == QInternal::Image);
        return device && device->devType() == QInternal::Image
                   ? static_cast<QImage*>(device)->copy()
                   : QImage();
    };
    for (int t = 1; t <= kLineTimes; ++t) {
        job->SetCounter(ScanProgressCounter::kTimePoint, t);
        m_view->OnScanProgress(job);
        ASSERT_EQ(Diagram()->TimeIndex(), t - 1);
        // Must be taken before the repaints below, which overwrite what the refill left.
        const QImage refilled = onWindow();
        // The pane drawn in full, the plot through the chart's picture.
        Diagram()->repaint();
        // The plot is a window of its own inside the pane, so both are repainted before the second
        // copy is taken.
        Diagram()->DiagramWindow().repaint();
        EXPECT_EQ(refilled, onWindow()) << "line " << t;
    }
    job->Release();
}

TEST_F(LinescanDisplay, OnlyTheDiagramPrintsAndTheCopyIsOnePicture) {
    MakeScan({kLineRed, kLineGreen});
    ASSERT_TRUE(Show());
    ASSERT_TRUE(Bar().Click(LinT::kShowTable));
    const std::optional<QSize> minimum = Diagram()->GetMinimumChartSize();
    ASSERT_TRUE(minimum);
    const ClipRect page{0, 0, 3000, 3000};
    const std::optional<PrintTileInfo> part = m_view->GetPrintTile(0, page);
    ASSERT_TRUE(part);
    // The tile is one and a half times the smallest chart size, cut to whole pixels.
    const int w = int(minimum->width() * 1.5);
    const int h = int(minimum->height() * 1.5);
    EXPECT_EQ(part->tile.right - part->tile.left, w);
    EXPECT_EQ(part->tile.bottom - part->tile.top, h);
    // The smaller ratio makes the tile fit both ways. A tile of 450 by 600 is scaled by 5 to 2250
    // by 3000, which leaves 375 on each side.
    const double s = std::min(3000.0 / w, 3000.0 / h);
    EXPECT_DOUBLE_EQ(part->scaleX, s);
    EXPECT_EQ(part->tile.left, int((3000 - w * s) / 2)) << "centred";
    // The table is on show at this point, so it is left out by rule and not because it is hidden.
    EXPECT_FALSE(m_view->GetPrintTile(1, page)) << "the table does not print";

    // Emptied first, so that a picture found afterwards can come from this copy alone.
    QApplication::clipboard()->clear();
    (void)m_view->OnCommand(1011, 0);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const QByteArray svg = data->data("image/svg+xml");
    ASSERT_FALSE(svg.isEmpty());
    // The picture's text must hold ten times the pane's width: 6400 for a pane 640 wide.
    EXPECT_TRUE(svg.contains(QByteArray::number(Diagram()->width() * 10)));
}

} // namespace
} // namespace ostra
