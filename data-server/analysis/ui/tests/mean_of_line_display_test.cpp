// The mean-of-line display offscreen on a two-channel line scan of 100 samples × 20 time points:
// the job's result in the diagrams and the table after its notice, thresholds typed in the bar,
// the panes of both arrangements, the shared zoom, and the job stopped when the display goes.
#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/ui/mean_of_line_diagram_view.h>
#include <data-server/analysis/ui/mean_of_line_table_view.h>
#include <data-server/analysis/ui/mean_of_line_view.h>
#include <data-server/analysis/ui/mean_of_line_view_xt.h>
#include <data-server/analysis/ui/tests/display_test_fixture.h>
#include <data-server/analysis/ui/tests/shared_zoom_checks.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

// Named, since the unity build joins this file with the other displays' tests.
namespace ostra::mean_of_line_display_test {

namespace Bar = ::ostra::MeanOfLineBarId;

constexpr int kSamples = 100;
constexpr int kTimes = 20;
constexpr double kVx = 0.5e-6;

// Value (3x + 7t + 40c) mod 256 at sample x, time point t, channel c.
std::uint8_t Value(int c, int t, int x) {
    return static_cast<std::uint8_t>((3 * x + 7 * t + 40 * c) % 256);
}

class MeanOfLineDisplay : public test_support::DisplayTest<CMeanOfLineView> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        (void)TheBar().FillStrips(EveryBarResource());
        TheBar().ImagePipe().SetPeer(&m_owner.image);
        RouteCommands(TheBar());
        TheBar().OnCreated();
        CImageContainer* image = m_owner.image.MakeImage(2, kTimes, 1, 1, kSamples);
        ASSERT_TRUE(image);
        image->SetVoxelSize(kVx, 1e-6, 1e-6);
        image->SetTimeInterval(0.25);
        std::vector<std::uint8_t> row(kSamples);
        for (int c = 0; c < 2; ++c)
            for (int t = 0; t < kTimes; ++t) {
                for (int x = 0; x < kSamples; ++x)
                    row[std::size_t(x)] = Value(c, t, x);
                ASSERT_TRUE(image->WriteLine(c, t, 0, 0, kSamples, SampleType::k8Bit, row.data()));
            }
        (void)m_owner.image.colors.SetChannelColor(0, 0x00FF00);
        (void)m_owner.image.colors.SetChannelColor(1, 0x0000FF);
        m_owner.channelControl.SetChannelCount(2);
    }
    CMeanOfLineView* Show() {
        if (!Open(1000, 800))
            return nullptr;
        if (!TheBar().IsShowImageChecked())
            (void)TheBar().Click(Bar::kShowImage);
        if (!TheBar().IsShowTableChecked())
            (void)TheBar().Click(Bar::kShowTable);
        // All channels in one diagram (the bar starts with one per channel).
        (void)TheBar().Click(Bar::kAllInOne);
        m_view->OnSwitchComplete();
        return m_view;
    }
    CMeanOfLineDialogBar& TheBar() { return m_owner.bars.meanOfLine; }
    void SetRegion(int l0, int l1, int t0, int t1) {
        TheBar().SetLineStart(l0 - 1);
        TheBar().SetLineEnd(l1);
        TheBar().SetFirstTime(t0 - 1);
        TheBar().SetLastTime(t1);
        (void)m_view->OnCommand(Bar::kRangeChanged, 0);
    }
    void SetThresholds(std::uint32_t c, std::int32_t low, std::int32_t high) {
        TheBar().Thresholds().SelectChannel(c);
        TheBar().Thresholds().Low() = low;
        TheBar().OnValueChanged(Bar::kLowEdit);
        TheBar().Thresholds().High() = high;
        TheBar().OnValueChanged(Bar::kHighEdit);
    }
    // Waits for `done`, with the notices the job posts to the application's queue delivered.
    template <typename Done>
    bool Await(Done done) {
        return QTest::qWaitFor(
            [&] {
                m_app.host.queue.processPending();
                return done();
            },
            20000);
    }
    std::int32_t Computed() const { return m_view->Job() ? m_view->Job()->Computations() : 0; }
    // Waits until a computation after the `before`th has reached the panes.
    bool AwaitResult(std::int32_t before) {
        return Await([&] { return m_view->ShownComputation() > before; });
    }
    // Waits until the first diagram shows `expected` (channel, time point) at every time point:
    // a result of a request the later ones replaced may reach the panes first.
    template <typename Value>
    bool AwaitShown(int channels, Value expected) {
        return Await([&] {
            CDiagramWithText* d = m_view->GetDiagramPane(0)->Diagram();
            if (!d || d->YData.size() < static_cast<std::size_t>(channels))
                return false;
            for (int c = 0; c < channels; ++c)
                for (int t = 0; t < kTimes; ++t)
                    if (std::abs(d->GetYData(c)->GetValue(t) - expected(c, t)) > 1e-9)
                        return false;
            return true;
        });
    }
    static double Expected(int c, int t, int left, int right, int low, int high, bool length) {
        double sum = 0;
        int count = 0;
        for (int x = left; x < right; ++x) {
            const int v = Value(c, t, x);
            if (v >= low && v <= high) {
                sum += v;
                ++count;
            }
        }
        return length ? count * kVx : count ? sum / count : 0;
    }
};

TEST_F(MeanOfLineDisplay, ResultReachesDiagramsAndTableAndFollowsTheThresholds) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    SetThresholds(1, 50, 200);
    std::int32_t before = Computed();
    SetThresholds(0, 50, 200);
    SetRegion(1, 10, 1, kTimes);
    ASSERT_TRUE(AwaitResult(before));
    EXPECT_TRUE(AwaitShown(2, [](int c, int t) { return Expected(c, t, 0, 10, 50, 200, false); }));
    CMeanOfLineWorker* job = m_view->Job();
    EXPECT_EQ(job->Request(), (MeanOfLineRect{0, 0, 10, kTimes}));
    CDiagramWithText* d = m_view->GetDiagramPane(0)->Diagram();
    ASSERT_TRUE(d && d->YAxis);
    ASSERT_EQ(d->YData.size(), 2u);
    EXPECT_EQ(d->YAxis->DisplayMax, 256);
    for (int c = 0; c < 2; ++c)
        for (int t = 0; t < kTimes; ++t)
            EXPECT_NEAR(d->GetYData(c)->GetValue(t), Expected(c, t, 0, 10, 50, 200, false), 1e-9)
                << c << " " << t;
    std::string text;
    ASSERT_TRUE(m_view->GetTablePane()->ExportTable(text));
    EXPECT_NE(text.find("Intensity"), std::string::npos);

    // Typed thresholds recompute; the length mode gives count × vx.
    before = Computed();
    SetThresholds(0, 0, 30);
    ASSERT_TRUE(AwaitResult(before));
    EXPECT_TRUE(AwaitShown(1, [](int c, int t) { return Expected(c, t, 0, 10, 0, 30, false); }));
    d = m_view->GetDiagramPane(0)->Diagram();
    ASSERT_TRUE(d);
    for (int t = 0; t < kTimes; ++t)
        EXPECT_NEAR(d->GetYData(0)->GetValue(t), Expected(0, t, 0, 10, 0, 30, false), 1e-9) << t;
    before = Computed();
    (void)TheBar().Click(Bar::kLength);
    ASSERT_TRUE(AwaitResult(before));
    d = m_view->GetDiagramPane(0)->Diagram();
    ASSERT_TRUE(d);
    for (int t = 0; t < kTimes; ++t)
        EXPECT_NEAR(d->GetYData(0)->GetValue(t), Expected(0, t, 0, 10, 0, 30, true), 1e-15) << t;
}

// Each case makes one channel the bar's threshold channel: the x-t image shows that channel's
// pixels below its window in the low colour, above it in the high one, the others as mixed.
TEST_F(MeanOfLineDisplay, TheImageMarksTheThresholdChannelsPixelsBelowAndAboveItsWindow) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    // The region's outline on the image's border only, which the check leaves out.
    SetRegion(1, kSamples, 1, kTimes);
    constexpr int kOutline = 3;
    const QColor low(0, 0, 255);
    const QColor high(255, 0, 255);
    TheBar().SetThresholdLowColor(0xFF0000);  // COLORREF blue
    TheBar().SetThresholdHighColor(0xFF00FF); // magenta
    (void)m_view->OnCommand(Bar::kThresholdColorsChanged, 0);
    CMeanOfLineViewXT* xt = m_view->GetXtPane();
    ASSERT_TRUE(xt);
    struct Case {
        std::uint32_t channel;
        int low, high;
    };
    for (const Case& c : {Case{0, 50, 200}, Case{1, 100, 150}}) {
        SetThresholds(c.channel, c.low, c.high);
        const QImage shot = xt->grab().toImage();
        int below = 0, above = 0, inside = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                CRecordingViewState::Position v;
                if (!xt->GetVoxelAtPoint({x, y}, v) || v.column < kOutline || v.time < kOutline ||
                    v.column >= kSamples - kOutline || v.time >= kTimes - kOutline)
                    continue;
                const int value = Value(int(c.channel), v.time, v.column);
                const QColor seen = shot.pixelColor(x, y);
                if (value < c.low) {
                    ASSERT_EQ(seen, low) << c.channel << " at " << v.column << "," << v.time;
                    ++below;
                } else if (value > c.high) {
                    ASSERT_EQ(seen, high) << c.channel << " at " << v.column << "," << v.time;
                    ++above;
                } else {
                    // The mix of the green and the red channel holds no blue.
                    ASSERT_EQ(seen.blue(), 0) << c.channel << " at " << v.column << "," << v.time;
                    ++inside;
                }
            }
        EXPECT_GT(below, 0) << c.channel;
        EXPECT_GT(above, 0) << c.channel;
        EXPECT_GT(inside, 0) << c.channel;
    }
}

// As the program switches to the display: the frame is placed around the display's natural size
// while the x-t pane is still hidden and has never been laid out (the bar starts without Show
// Image); then Show Image and Show Table. The pane shows the x-t image, not a zoom step chosen as
// if the rest of the display were the frame's border around the pane.
TEST_F(MeanOfLineDisplay, ThePaneShownAfterTheFrameWasPlacedShowsTheImage) {
    ASSERT_TRUE(Open(1000, 800));
    if (TheBar().IsShowImageChecked())
        (void)TheBar().Click(Bar::kShowImage);
    CMeanOfLineViewXT* xt = m_view->GetXtPane();
    ASSERT_TRUE(xt);
    ASSERT_FALSE(xt->isVisible());
    (void)m_view->PreferredSize();
    m_view->OnSwitchComplete();
    (void)TheBar().Click(Bar::kShowImage);
    if (!TheBar().IsShowTableChecked())
        (void)TheBar().Click(Bar::kShowTable);
    ASSERT_TRUE(AwaitResult(0));
    ASSERT_TRUE(xt->isVisible());
    // At least a pixel for every other voxel: the image at a size it can be read at.
    EXPECT_GE(ShownVoxelPixels(*xt), kSamples * kTimes / 2);
}

TEST_F(MeanOfLineDisplay, LegendNamesEachShownChannelInBlackBesideASampleOfItsCurve) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    CMeanOfLineDiagramView* pane = m_view->GetDiagramPane(0);
    const QRect legend = pane->LegendRect();
    ASSERT_FALSE(legend.isEmpty());
    const QImage shot = pane->grab(legend).toImage();
    // The curves are the channels' colours halved: green (0, 127, 0) and red (127, 0, 0).
    const auto isCurve = [](QColor p, bool green) {
        const int strong = green ? p.green() : p.red();
        const int other = green ? p.red() : p.green();
        return strong > 90 && strong < 160 && other < 40 && p.blue() < 40;
    };
    int firstGreen = shot.width(), firstRed = shot.width(), text = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            if (isCurve(p, true))
                firstGreen = std::min(firstGreen, x);
            else if (isCurve(p, false))
                firstRed = std::min(firstRed, x);
            else if (p != QColor(Qt::white)) {
                // The names are black on white: grey where smoothed, never coloured.
                ASSERT_LE(std::max({p.red(), p.green(), p.blue()}) -
                              std::min({p.red(), p.green(), p.blue()}),
                          8)
                    << x << "," << y;
                ++text;
            }
        }
    EXPECT_GT(text, 0);
    // Name 0, sample 0, name 1, sample 1: each sample right of some text.
    ASSERT_LT(firstRed, shot.width());
    EXPECT_GT(firstGreen, 0);
    EXPECT_LT(firstGreen, firstRed);
    // One shown channel: no legend, the chart takes the pane.
    (void)m_owner.image.colors.SetChannelColor(1, 0);
    (void)m_view->OnCommand(RecordingViewCommand::kChannelColors, 0);
    EXPECT_TRUE(m_view->GetDiagramPane(0)->LegendRect().isEmpty());
}

TEST_F(MeanOfLineDisplay, MarkerEventsAppearInTheDiagram) {
    CImageContainer* image = m_owner.image.container;
    double* stamps = image->GetTimeStamps().SetTimeStampCount(kTimes, false);
    ASSERT_NE(stamps, nullptr);
    for (int t = 0; t < kTimes; ++t)
        stamps[t] = 0.25 * t;
    ASSERT_GE(image->GetTimeStamps().AddEvent(1.0, EventType::kMarker, "stimulus"), 0);
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    CDiagramWithText* d = m_view->GetDiagramPane(0)->Diagram();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->XLabels.size(), 1u);
    EXPECT_EQ(d->XLabels[0].value, 1.0);
}

TEST_F(MeanOfLineDisplay, PanesOfBothArrangements) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    EXPECT_EQ(m_view->GetDiagramCount(), 1);
    ASSERT_EQ(m_view->GetDiagramPane(0)->Diagram()->YData.size(), 2u);
    (void)TheBar().Click(Bar::kPerChannel);
    ASSERT_EQ(m_view->GetDiagramCount(), 2);
    for (std::int32_t k = 0; k < 2; ++k) {
        CDiagramWithText* d = m_view->GetDiagramPane(k)->Diagram();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->YData.size(), 1u);
        EXPECT_TRUE(m_view->GetDiagramPane(k)->isVisible());
    }
    // No channel shown: the first diagram stays, the table goes.
    (void)m_owner.image.colors.SetChannelColor(0, 0);
    (void)m_owner.image.colors.SetChannelColor(1, 0);
    (void)m_view->OnCommand(RecordingViewCommand::kChannelColors, 0);
    EXPECT_TRUE(m_view->GetDiagramPane(0)->isVisible());
    EXPECT_FALSE(m_view->GetDiagramPane(1)->isVisible());
    EXPECT_FALSE(m_view->GetTablePane()->isVisible());
}

TEST_F(MeanOfLineDisplay, PrintsTheImageRightOfTheDiagramsAndNeverTheTable) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    (void)TheBar().Click(Bar::kPerChannel);
    const std::vector<CRecordingView*> panes = m_view->PrintPanes();
    ASSERT_EQ(panes.size(), 3u);
    EXPECT_EQ(panes[0], static_cast<CRecordingView*>(m_view->GetXtPane()));
    const ClipRect landscape{0, 0, 1000, 600};
    const std::optional<PrintTileInfo> image = m_view->GetPrintTile(0, landscape);
    const std::optional<PrintTileInfo> second = m_view->GetPrintTile(2, landscape);
    ASSERT_TRUE(image && second);
    EXPECT_GE(image->tile.left, 700);
    // A diagram's tile holds its unscaled size; on the page it spans that times the scale.
    EXPECT_LE(second->tile.left + (second->tile.right - second->tile.left) * second->scaleX, 700.5);
    EXPECT_GE(second->tile.top, 300);
    EXPECT_FALSE(m_view->GetPrintTile(3, landscape).has_value());
}

TEST_F(MeanOfLineDisplay, ZoomInOneDiagramZoomsAllAndTheRightButtonResetsAll) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    (void)TheBar().Click(Bar::kPerChannel);
    ASSERT_EQ(m_view->GetDiagramCount(), 2);
    CDiagramPane& window = m_view->GetDiagramPane(0)->DiagramWindow();
    ASSERT_TRUE(Await([&] { return !window.PlotArea().isEmpty(); }));
    test_support::ExpectSharedZoom(*m_view->GetDiagramPane(0), *m_view->GetDiagramPane(1),
                                   (kTimes - 1) * 0.25);
}

TEST_F(MeanOfLineDisplay, LeavingTheDisplayStopsTheJobAndComingBackRecomputes) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult(0));
    CMeanOfLineWorker* job = m_view->Job();
    const std::int32_t before = Computed();
    m_view->HideDisplayBars();
    EXPECT_TRUE(job->WaitUntilEnded(0));
    EXPECT_EQ(job->ResultRows(), 2); // the result stays
    m_view->ShowDisplayBars();
    m_view->OnSwitchComplete();
    ASSERT_TRUE(AwaitResult(before));
    m_view->OnImageChanged();
    EXPECT_TRUE(job->WaitUntilEnded(0));
}

} // namespace ostra::mean_of_line_display_test
