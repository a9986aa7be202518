// The line-scan xy window offscreen: a 200 x 200 line-select image of 0.5 µm voxels, alone (a new
// document) or beside a line scan of 400 samples of 0.25 µm taken across its middle row. The line
// a new document starts with and the bar's tools; drawing, clicking, Delete and a locked line;
// a free path; zoom clicks; the busy document; a running scan's newer lines; the profiles in the
// bar's or the channels' colours, the frame, and a free path's profiles along the bottom quarter.
#include <data-server/analysis/ui/linescan_view_xy.h>
#include <data-server/analysis/ui/tests/display_test_fixture.h>
#include <data-server/analysis/ui/tests/pixel_count.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>
#include <vector>

namespace ostra {
namespace {

namespace Lxy = LinscanXyButton;
using test_support::CountPixelsNear;

constexpr int kSelectSide = 200;  // the line-select image, pixels
constexpr double kVoxel = 0.5e-6; // its voxels
constexpr int kScanSamples = 400; // the line scan across its middle row
constexpr std::uint32_t kChannel0Green = 0x00FF00;
constexpr std::uint32_t kChannel1Blue = 0xFF0000;
constexpr QRgb kRedPixel = qRgb(255, 0, 0);
constexpr QRgb kGreenPixel = qRgb(0, 255, 0);
constexpr QRgb kBluePixel = qRgb(0, 0, 255);

// The scan set-up above the window: counts what the window tells it and may lock the line.
class FakeScanSetup final : public CLineScanPipe {
public:
    bool ApplyLineToScanField() override { return ++applied, true; }
    bool IsScanning() override { return locked; }
    bool MoveScannerToPositions(const std::vector<double>& positions, std::int32_t count) override {
        paths.push_back(positions);
        counts.push_back(count);
        return true;
    }
    int applied = 0;
    bool locked = false;
    std::vector<std::vector<double>> paths;
    std::vector<std::int32_t> counts;
};

CImageContainer* NewContainer(std::uint32_t channels, std::uint32_t stacks, std::uint32_t lines,
                              std::uint32_t samples, std::int32_t type) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(channels, type);
    if (!image->Allocate(channels, stacks, 1, lines, samples, types, AllocationKind::kCommitted,
                         nullptr)) {
        image->Release();
        return nullptr;
    }
    return image;
}

class LinescanXyWindow : public test_support::DisplayTest<CLinescanViewXY> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_TRUE(Bar().FillStrips(EveryBarResource()));
        ASSERT_TRUE(m_owner.bars.zoom.FillStrips(EveryBarResource()));
        RouteCommands(Bar());
    }

    // The xy image: two dark channels, as a new document holds it.
    void MakeSelectImage() {
        CImageContainer* image = m_owner.image.MakeImage(2, 1, 1, kSelectSide, kSelectSide);
        ASSERT_TRUE(image);
        image->SetVoxelSize(kVoxel, kVoxel, kVoxel);
        SetChannels(2, {kChannel0Green, kChannel1Blue});
    }
    // The document after a line scan: the scan is its image, the xy image its second one.
    // Channel 0 reads 200 everywhere, channel 1 reads 50 at time point t (of 3) plus 20 · t.
    void MakeLineScan(std::int32_t scanKind = ImageScanKind::kLine) {
        MakeSelectImage();
        if (m_owner.image.source)
            m_owner.image.source->Release();
        m_owner.image.source = m_owner.image.container;
        m_owner.image.container = NewContainer(2, 3, 1, kScanSamples, SampleType::k8Bit);
        CImageContainer* scan = m_owner.image.container;
        ASSERT_TRUE(scan);
        scan->SetVoxelSize(kSelectSide * kVoxel / kScanSamples, kVoxel, kVoxel);
        scan->m_scanType = scanKind;
        std::vector<std::uint8_t> row(kScanSamples);
        for (int t = 0; t < 3; ++t)
            for (int c = 0; c < 2; ++c) {
                std::fill(row.begin(), row.end(), std::uint8_t(c == 0 ? 200 : 50 + 20 * t));
                ASSERT_TRUE(
                    scan->WriteLine(c, t, 0, 0, kScanSamples, SampleType::k8Bit, row.data()));
            }
        m_owner.bars.slice.SetTimeRange(1, 3);
    }
    void SetChannels(int count, const std::vector<std::uint32_t>& colours) {
        m_owner.channelControl.SetChannelCount(count);
        for (int c = 0; c < count; ++c)
            (void)m_owner.channelControl.SetChannelColor(c, colours[std::size_t(c)]);
    }
    CLinescanViewXY* Show() {
        delete m_view;
        m_frame.resize(500, 500);
        m_view = dynamic_cast<CLinescanViewXY*>(
            m_factory.Create(CLinescanViewXY::kWindowType, m_owner, &m_frame));
        if (!m_view)
            return nullptr;
        m_view->Pipes().lineScan.SetPeer(&m_setup);
        m_view->setGeometry(0, 0, 500, 500);
        m_frame.active = m_view;
        m_owner.activeView = m_view;
        m_frame.show();
        if (!QTest::qWaitForWindowExposed(&m_frame))
            return nullptr;
        m_view->OnInitialUpdate();
        m_view->ShowDisplayBars();
        m_view->OnSwitchComplete();
        return m_view;
    }

    CLinscanXyDialogBar& Bar() { return m_owner.bars.linscanXy; }
    CVectorOverlayModel* Model() {
        m_view->ApplyDisplayKind();
        return m_owner.painter.GetOverlayModel(m_view->Links().GetImageContainer(), false);
    }
    std::vector<OverlayPoint> Knots() {
        return m_view->LineKnots().value_or(std::vector<OverlayPoint>{});
    }
    QRect Tile() { return ToQRect(m_view->Tiles().at(0)); }
    QPoint At(double x, double y) {
        const QRect tile = Tile();
        return {tile.left() + int(x * tile.width() / kSelectSide),
                tile.top() + int(y * tile.height() / kSelectSide)};
    }
    // The window rectangle of image pixels x0..x1, y0..y1.
    QRect Area(double x0, double y0, double x1, double y1) { return {At(x0, y0), At(x1, y1)}; }
    void Mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), m_view->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(m_view, &e);
    }
    void Drag(const QPoint& from, const QPoint& to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            Mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Click(const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, at, button, button);
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    int CountPixels(QRgb colour, const QRect& area) {
        return CountPixelsNear(m_view->grab().toImage(), colour, area);
    }
    void ExpectNear(const std::vector<OverlayPoint>& knots, const StraightScanLine& line,
                    double tolerance) {
        ASSERT_GE(knots.size(), 2U);
        EXPECT_NEAR(knots[0].x, line.p0.x, tolerance);
        EXPECT_NEAR(knots[0].y, line.p0.y, tolerance);
        EXPECT_NEAR(knots[1].x, line.p1.x, tolerance);
        EXPECT_NEAR(knots[1].y, line.p1.y, tolerance);
    }

    FakeScanSetup m_setup;
};

TEST_F(LinescanXyWindow, ANewDocumentHoldsTheMiddleRowAndTheBarChoosesTheTool) {
    MakeSelectImage();
    ASSERT_TRUE(Show());
    EXPECT_EQ(m_owner.barsShown[RecordingDialogBar::LineScanXy], true);
    EXPECT_EQ(m_owner.mouseMode, MouseMode::kProfileTools);
    ASSERT_EQ(Model()->GetNumberElements(), 1);
    EXPECT_EQ(Model()->GetElementType(0), OverlayMode::kOpenArrow);
    EXPECT_EQ(Knots(), (std::vector<OverlayPoint>{{0, 100}, {200, 100}}));
    EXPECT_EQ(m_view->StoredLine(), (StraightScanLine{{0, 100}, {200, 100}}));
    EXPECT_EQ(Model()->DrawingMode(), OverlayMode::kOpenArrow) << "Set Line is down";
    EXPECT_EQ(m_owner.painter.GetFormat().m_formatWord & 0xFFFF, 0x80);
    EXPECT_GT(CountPixels(kRedPixel, Area(20, 97, 180, 103)), 100) << "the line in the bar's red";

    struct Case {
        std::int32_t button;
        std::int32_t tool;
    };
    for (const Case c :
         {Case{Lxy::kMoveLine, OverlayMode::kSelect}, Case{Lxy::kSpline, OverlayMode::kArrowBezier},
          Case{Lxy::kSetLine, OverlayMode::kOpenArrow}}) {
        m_owner.mouseMode = MouseMode::kNone;
        ASSERT_TRUE(Bar().Click(c.button)) << c.button;
        EXPECT_EQ(Model()->DrawingMode(), c.tool) << c.button;
        EXPECT_EQ(m_owner.mouseMode, MouseMode::kProfileTools) << c.button;
    }
    // The line through the pipe: the middle row of 100 µm.
    double length = 0;
    double angle = -1;
    ASSERT_TRUE(m_view->Pipes().lineScan.GetLineLength(length));
    ASSERT_TRUE(m_view->Pipes().lineScan.GetLineAngle(angle));
    EXPECT_NEAR(length, 100e-6, 1e-15);
    EXPECT_NEAR(angle, 0, 1e-12);
    EXPECT_TRUE(m_view->Pipes().lineScan.IsLineNotFrozen());
}

TEST_F(LinescanXyWindow, ANewLineReplacesTheOldAClickKeepsItAndDeleteNeverRemovesIt) {
    MakeSelectImage();
    ASSERT_TRUE(Show());
    // Drawn left to right and upwards.
    Drag(At(20, 150), At(150, 40));
    ASSERT_EQ(Model()->GetNumberElements(), 1) << "the new line alone";
    const std::vector<OverlayPoint> drawn = Knots();
    ExpectNear(drawn, {{20, 150}, {150, 40}}, 2.0);
    EXPECT_EQ(m_view->StoredLine(), (StraightScanLine{drawn[0], drawn[1]}));
    EXPECT_EQ(m_setup.applied, 1) << "the scan set-up heard of the new line";
    double angle = 0;
    ASSERT_TRUE(m_view->Pipes().lineScan.GetLineAngle(angle));
    EXPECT_NEAR(angle, std::atan2(110.0, 130.0) * 180 / std::numbers::pi, 1.5);

    // A click without a drag brings the stored line back and tells nobody.
    Click(At(60, 60));
    EXPECT_EQ(Model()->GetNumberElements(), 1);
    EXPECT_EQ(Knots(), drawn);
    EXPECT_EQ(m_setup.applied, 1);

    m_view->setFocus();
    QTest::keyClick(m_view, Qt::Key_Delete);
    EXPECT_EQ(Model()->GetNumberElements(), 1) << "Delete leaves the line";
    EXPECT_EQ(Knots(), drawn);

    // While the scan set-up locks the line the mouse does not edit it.
    m_setup.locked = true;
    Drag(At(30, 30), At(180, 180));
    EXPECT_EQ(Knots(), drawn);
    EXPECT_EQ(m_setup.applied, 1);
}

TEST_F(LinescanXyWindow, AFreePathSendsItsPointsAndNotTheLineChange) {
    MakeSelectImage();
    ASSERT_TRUE(Show());
    ASSERT_TRUE(Bar().Click(Lxy::kSpline));
    Click(At(20, 20));
    Click(At(180, 40));
    Click(At(100, 170));
    Click(At(100, 170), Qt::RightButton);
    EXPECT_TRUE(m_view->IsSplineLine());
    EXPECT_TRUE(m_view->Pipes().lineScan.IsLineFrozen());
    ASSERT_FALSE(m_setup.paths.empty());
    EXPECT_GE(m_setup.counts.back(), 2);
    EXPECT_EQ(m_setup.paths.back().size(), 2 * std::size_t(m_setup.counts.back()));
    // The first knot's stage position: 80 pixels left of and above the image centre.
    EXPECT_NEAR(m_setup.paths.back()[0], -80 * kVoxel, 2 * kVoxel);
    EXPECT_NEAR(m_setup.paths.back()[1], -80 * kVoxel, 2 * kVoxel);
    EXPECT_EQ(m_setup.applied, 0);
}

TEST_F(LinescanXyWindow, ANewerLineDrawsTheWindowAtOnceAndOnlyThenKeepsTheCounts) {
    MakeLineScan();
    ASSERT_TRUE(Show());
    // A line moved before the scan: the first report shows the line the scan follows.
    Drag(At(20, 20), At(150, 60));
    ASSERT_NE(Knots()[0].y, 100);
    auto* job = new test_support::FakeOperation;
    job->m_operationKind = CScanJob::kScanOperationKind;
    job->SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    const auto report = [&](std::int32_t passes, std::int32_t timePoints) {
        job->SetCounter(ScanProgressCounter::kCompleted, passes);
        job->SetCounter(ScanProgressCounter::kTimePoint, timePoints);
        m_view->OnScanProgress(job);
    };
    struct Step {
        std::int32_t passes, timePoints;
        std::int32_t draws;       // immediate draws so far
        std::int32_t profileTime; // the line drawn
    };
    const Step steps[] = {{0, 2, 1, 1}, {0, 2, 1, 1}, {0, 3, 2, 2}, {1, 1, 3, 0}, {1, 1, 3, 0}};
    for (const Step& s : steps) {
        report(s.passes, s.timePoints);
        ExpectNear(Knots(), {{0, 100}, {200, 100}}, 1e-9);
        EXPECT_EQ(m_view->ImmediateDraws(), s.draws) << s.passes << "/" << s.timePoints;
        EXPECT_EQ(m_view->ProfileTime(), s.profileTime) << s.passes << "/" << s.timePoints;
        EXPECT_EQ(m_view->DrawnCounters(),
                  (LinescanXyCounters{std::uint32_t(s.passes), std::uint32_t(s.timePoints)}));
    }
    // Without a window to draw on the counts stay, so that the next report tries again.
    m_view->hide();
    report(1, 3);
    EXPECT_EQ(m_view->ImmediateDraws(), 3);
    EXPECT_EQ(m_view->DrawnCounters(), (LinescanXyCounters{1, 1}));
    m_view->show();
    report(1, 3);
    EXPECT_EQ(m_view->ImmediateDraws(), 4);
    // The scan's end forgets the counts.
    m_view->OnScanProgress(nullptr);
    EXPECT_EQ(m_view->DrawnCounters(), (LinescanXyCounters{0, 0}));
    EXPECT_EQ(m_view->CallsOffUiThread(), 0);
    job->Release();
}

TEST_F(LinescanXyWindow, ZoomClicksStopAtTheirLimitsAndDoNothingInAutomaticZoom) {
    MakeSelectImage();
    ASSERT_TRUE(Show());
    CZoomDialogBar& zoom = m_owner.bars.zoom;
    (void)zoom.SetAuto(false);
    (void)zoom.SetMouseZoom(true);
    m_owner.mouseMode = MouseMode::kZoom;
    const std::vector<OverlayPoint> line = Knots();
    for (int i = 0; i < 12; ++i)
        Click(m_view->rect().center());
    EXPECT_EQ(zoom.GetZoomStep(), 6);
    for (int i = 0; i < 14; ++i)
        Click(m_view->rect().center(), Qt::RightButton);
    EXPECT_EQ(zoom.GetZoomStep(), -4);
    EXPECT_EQ(Knots(), line) << "zooming leaves the line";
    (void)zoom.SetAuto(true);
    const std::int32_t fitted = zoom.GetZoomStep();
    Click(m_view->rect().center());
    EXPECT_EQ(zoom.GetZoomStep(), fitted);
}

TEST_F(LinescanXyWindow, ABusyDocumentHidesTheBarDropsTheToolAndFollowsTheScansPathKind) {
    struct Case {
        const char* what;
        std::int32_t scanKind;
        bool spline;
    };
    for (const Case c : {Case{"a straight line scan", ImageScanKind::kLine, false},
                         Case{"a free path", ImageScanKind::kNoodleLine, true},
                         Case{"a free path's planes", ImageScanKind::kNoodleZScan, true}}) {
        SCOPED_TRACE(c.what);
        MakeLineScan(c.scanKind);
        m_owner.scanIntoAllowed = 1;
        ASSERT_TRUE(Show());
        EXPECT_TRUE(m_owner.barsShown[RecordingDialogBar::LineScanXy]);
        m_owner.scanIntoAllowed = 0;
        m_view->OnBusyChanged();
        EXPECT_FALSE(m_owner.barsShown[RecordingDialogBar::LineScanXy]);
        EXPECT_EQ(Model()->DrawingMode(), OverlayMode::kNone);
        EXPECT_EQ(m_view->IsSplineLine(), c.spline);
        // The document may be scanned into again: the frame's tick brings the bar back.
        m_owner.scanIntoAllowed = 1;
        (void)m_view->OnCommand(RecordingViewCommand::kTick, 0);
        EXPECT_TRUE(m_owner.barsShown[RecordingDialogBar::LineScanXy]);
        EXPECT_NE(Model()->DrawingMode(), OverlayMode::kNone);
    }
    // A running operation counts as busy too.
    test_support::FakeOperation operation;
    m_owner.operation = &operation;
    (void)m_view->OnCommand(RecordingViewCommand::kTick, 0);
    EXPECT_FALSE(m_owner.barsShown[RecordingDialogBar::LineScanXy]);
    m_owner.operation = nullptr;
}

TEST_F(LinescanXyWindow, TheScannedLinesProfilesTakeTheBarsColourAloneAndTheirOwnTogether) {
    MakeLineScan();
    ASSERT_TRUE(Show());
    // The line scan lies across the middle row.
    ExpectNear(Knots(), {{0, 100}, {200, 100}}, 1e-9);
    // Band from y = 150 (value 0) to y = 50 (full scale): channel 0 at 150 - 200 · 100 / 256.
    const QRect curve0 = Area(20, 68, 180, 76);
    const QRect curve1 = Area(20, 126, 180, 134); // channel 1 at time point 0: 50
    const QRect frameTop = Area(20, 48, 180, 52);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return m_view->isVisible(); }));
    EXPECT_GT(CountPixels(kGreenPixel, curve0), 50) << "channel 0 in its own green";
    EXPECT_GT(CountPixels(kBluePixel, curve1), 50) << "channel 1 in its own blue";
    EXPECT_EQ(CountPixels(kRedPixel, curve0), 0);
    EXPECT_GT(CountPixels(kRedPixel, frameTop), 50) << "the frame in the bar's colour";

    // Channel 1 hidden: the one curve is drawn in the bar's colour.
    SetChannels(2, {kChannel0Green, 0});
    m_view->update();
    EXPECT_GT(CountPixels(kRedPixel, curve0), 50);
    EXPECT_EQ(CountPixels(kGreenPixel, curve0), 0);
    EXPECT_EQ(CountPixels(kBluePixel, curve1), 0);
    // The profiles live only for the paint: the temporary overlay is empty after it.
    (void)m_view->grab();
    CVectorOverlayModel* temporary = m_view->Links().Overlay().GetTemporaryModel();
    ASSERT_TRUE(temporary);
    EXPECT_EQ(temporary->GetNumberElements(), 0);

    // Copies and drawings into other devices carry the profiles too, and leave none behind.
    SetChannels(2, {kChannel0Green, kChannel1Blue});
    EXPECT_GT(CountPixelsNear(m_view->CreateViewBitmap(true), kGreenPixel), 50) << "the copy";
    QImage into(300, 300, QImage::Format_RGB32);
    into.fill(Qt::white);
    {
        QPainter painter(&into);
        ASSERT_TRUE(m_view->DrawIntoDC(painter, into.rect()));
    }
    EXPECT_GT(CountPixelsNear(into, kGreenPixel), 50) << "the drawing into a device";
    EXPECT_EQ(temporary->GetNumberElements(), 0);

    // The slice bar's time point 3 (value 90) moves channel 1's curve up.
    m_owner.bars.slice.SetTimeIndex(3, false);
    (void)m_view->OnCommand(SliceBarControl::kTimeSlider, 0);
    EXPECT_EQ(m_view->ProfileTime(), 2);
    EXPECT_GT(CountPixels(kBluePixel, Area(20, 111, 180, 119)), 50);
    EXPECT_EQ(CountPixels(kBluePixel, curve1), 0);
}

TEST_F(LinescanXyWindow, AFreePathsProfilesRunAlongTheBottomQuarterUnderTheWhitePath) {
    MakeLineScan(ImageScanKind::kNoodleLine);
    // The recorded path: four points (x, y pairs in metres) around the image centre.
    CImageContainer* path = NewContainer(1, 1, 1, 8, SampleType::kFloat);
    ASSERT_TRUE(path);
    const float points[8] = {-40e-6F, -40e-6F, 40e-6F, -40e-6F, 40e-6F, 0, -40e-6F, 0};
    ASSERT_TRUE(path->WriteLine(0, 0, 0, 0, 8, SampleType::kFloat, points));
    m_owner.image.path = path;
    m_owner.scanIntoAllowed = 0; // the scan's own path: the window shows what was scanned
    ASSERT_TRUE(Show());
    ASSERT_TRUE(m_view->IsSplineLine());
    // Channel 0 (200 of 256) at y = 200 - 200 · 50 / 256 ≈ 161, channel 1 at 200 - 50 · 50 / 256.
    EXPECT_GT(CountPixels(kGreenPixel, Area(20, 158, 180, 164)), 50);
    EXPECT_GT(CountPixels(kBluePixel, Area(20, 188, 180, 193)), 50);
    EXPECT_GT(CountPixels(kRedPixel, Area(20, 148, 180, 152)), 50) << "the band's top edge";
    // The path's top edge from (20, 20) to (180, 20) in white.
    EXPECT_GT(CountPixels(qRgb(255, 255, 255), Area(30, 17, 170, 23)), 50);
    EXPECT_EQ(CountPixels(kGreenPixel, Area(0, 0, 200, 140)), 0) << "no band across the middle";
}

} // namespace
} // namespace ostra
