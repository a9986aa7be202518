// The mean-of-ROIs display offscreen on a two-channel time series of 30 time points and two
// planes: each region's mean reaches the diagrams and the table after the job's notice, in every
// arrangement; a time-point change computes nothing while a plane change measures the new plane;
// thresholds, regions drawn and deleted, pane visibility without regions, prints and the shared
// zoom.
#include <data-server/analysis/mean_of_roi_job.h>
#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/ui/mean_of_roi_diagram_view.h>
#include <data-server/analysis/ui/mean_of_roi_table_view.h>
#include <data-server/analysis/ui/mean_of_roi_view.h>
#include <data-server/analysis/ui/mean_of_roi_view_xy.h>
#include <data-server/analysis/ui/tests/display_test_fixture.h>
#include <data-server/analysis/ui/tests/shared_zoom_checks.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/mean_of_roi_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_multiple_image.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/ui/tests/pane_display_fixture.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

// Named, since the unity build joins this file with the other displays' tests.
namespace ostra::mean_of_roi_display_test {

namespace Bar = ::ostra::MeanOfRoiBarId;

// The image is split at sample 24, so a region's x range has to stay within 0 to 24 or 24 to 48
// for its mean to equal a pixel value exactly.
constexpr int kSamples = 48;
constexpr int kLines = 32;
constexpr int kTimes = 30;
constexpr int kPlanes = 2;
constexpr int kChannels = 2;

// Left half and right half of the image differ by 100: a region inside one half has a mean that
// is the value of that half.
int Value(int c, int t, int z, int x) {
    // The largest value is 3 * 29 + 40 + 5 + 100 = 232, so everything fits the 8-bit samples. More
    // time points or channels would have to keep it at 255 or less. The line number plays no part,
    // so the height of a region does not change its mean.
    return 3 * t + 40 * c + 5 * z + (x >= kSamples / 2 ? 100 : 0);
}

// Drives the real view and the real dialog bar against a fake owner that holds the image, the
// channel colours and the bars. Tests normally add regions, call Show, wait with AwaitResult and
// then compare Curve with Expected.
class MeanOfRoiDisplay : public test_support::DisplayTest<CMeanOfRoiView> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        (void)TheBar().FillStrips(EveryBarResource());
        // The bar's image pipe and its command route are connected before OnCreated, so that
        // whatever the bar reads or sends while it is being created already reaches the fake
        // owner.
        TheBar().ImagePipe().SetPeer(&m_owner.image);
        RouteCommands(TheBar());
        TheBar().OnCreated();
        RouteCommands(m_owner.bars.slice);
        CImageContainer* image =
            m_owner.image.MakeImage(kChannels, kTimes, kPlanes, kLines, kSamples);
        ASSERT_TRUE(image);
        // The 0.5 time interval places the last of the 30 time points at 29 * 0.5 = 14.5 on the
        // time axis, which the zoom test relies on.
        image->SetVoxelSize(1e-6, 1e-6, 2e-6);
        image->SetTimeInterval(0.5);
        std::vector<std::uint8_t> row(kSamples);
        for (int c = 0; c < kChannels; ++c)
            for (int t = 0; t < kTimes; ++t)
                for (int z = 0; z < kPlanes; ++z) {
                    // One row serves all 32 lines of a plane, because Value does not depend on y.
                    for (int x = 0; x < kSamples; ++x)
                        row[std::size_t(x)] = std::uint8_t(Value(c, t, z, x));
                    for (int y = 0; y < kLines; ++y)
                        ASSERT_TRUE(
                            image->WriteLine(c, t, z, y, kSamples, SampleType::k8Bit, row.data()));
                }
        (void)m_owner.image.colors.SetChannelColor(0, 0x00FF00);
        (void)m_owner.image.colors.SetChannelColor(1, 0x0000FF);
        m_owner.channelControl.SetChannelCount(kChannels);
    }
    // The overlay belongs to the image container and not to the view, so regions can be added
    // before the view is opened and are there when it starts.
    CVectorOverlayModel* Regions() {
        return m_owner.image.container->GetVectorOverlay(kMeanOfRoiRegionOverlay);
    }
    // A rectangle over samples [x0, x1) and lines [y0, y1).
    void AddRegion(double x0, double y0, double x1, double y1) {
        // Two opposite corners describe the rectangle. The upper bounds are exclusive, so x from 4
        // to 16 covers samples 4 to 15.
        const OverlayPoint corners[2] = {{x0, y0}, {x1, y1}};
        ASSERT_TRUE(Regions()->AddElement(OverlayMode::kRectangle, 2, corners));
    }
    // Opens the display in a known state, with the table on and one diagram per channel, and
    // returns null when the window does not open. It does not wait for results; callers that need
    // them use AwaitResult.
    CMeanOfRoiView* Show() {
        if (!Open(1100, 800))
            return nullptr;
        // The table button is clicked only when it is unchecked, so the table ends up on whatever
        // state the bar came up with.
        if (!TheBar().IsShowTableChecked())
            (void)TheBar().Click(Bar::kShowTable);
        (void)TheBar().Click(Bar::kPerChannel);
        m_view->OnSwitchComplete();
        return m_view;
    }
    CMeanOfRoiDialogBar& TheBar() { return m_owner.bars.meanOfRoi; }
    // Polls for up to 20 seconds and returns false on timeout. The host's queue is emptied by hand
    // before each check, since the job's notice arrives through it and Qt's own event processing
    // is not relied on to do so.
    template <typename Done>
    bool Await(Done done) {
        return QTest::qWaitFor(
            [&] {
                m_app.host.queue.processPending();
                return done();
            },
            20000);
    }
    // Waits until a pass after the `after`th has started and the results of the latest pass
    // have reached the panes.
    bool AwaitResult(std::int32_t after = 0) {
        // With the default of 0, a pass that is already shown satisfies this at once. A test that
        // needs a new pass reads PassesStarted before its change and hands that over: with one
        // pass started and shown, AwaitResult(1) holds out for the second.
        return Await([&] {
            return m_view->PassesStarted() > after &&
                   m_view->PassShown() == m_view->PassesStarted();
        });
    }
    // The curve values of diagram k, curve i.
    std::vector<double> Curve(std::int32_t k, std::int32_t i) {
        std::vector<double> values;
        CDiagramWithText* d = m_view->GetDiagramPane(k)->Diagram();
        // A missing diagram or curve gives an empty vector, so a comparison fails with a readable
        // message instead of reading out of range. The pane index k is not checked.
        if (!d || std::size_t(i) >= d->YData.size())
            return values;
        const CDiagramData* y = d->GetYData(i);
        for (std::int32_t t = 0; t < y->Count; ++t)
            values.push_back(y->GetValue(t));
        return values;
    }
    // Sample 0 stands for the left half and sample 47 for the right. Expected(1, 0, true) runs
    // from 140 in steps of 3 to 227.
    static std::vector<double> Expected(int c, int z, bool right) {
        std::vector<double> values;
        for (int t = 0; t < kTimes; ++t)
            values.push_back(Value(c, t, z, right ? kSamples - 1 : 0));
        return values;
    }
};

// All pixels of a region are equal at a given time point, so the means are whole numbers and can
// be compared exactly.
TEST_F(MeanOfRoiDisplay, EachRegionsMeanReachesTheDiagramsAndTheTable) {
    AddRegion(4, 4, 16, 20);  // left half
    AddRegion(30, 8, 44, 28); // right half
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult());
    ASSERT_EQ(m_view->GetDiagramCount(), 2) << "one diagram per channel";
    for (std::int32_t c = 0; c < kChannels; ++c) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(m_view->GetDiagramPane(c)->isVisible());
        EXPECT_EQ(Curve(c, 0), Expected(c, 0, false));
        EXPECT_EQ(Curve(c, 1), Expected(c, 0, true));
        const CDiagramWithText* d = m_view->GetDiagramPane(c)->Diagram();
        // The intensity axis is not fitted to the curves, whose largest value here is 227.
        EXPECT_EQ(d->YAxis->DisplayMax, 256);
        // Both curves share a single series of x values.
        ASSERT_EQ(d->XData.size(), 1u);
        EXPECT_EQ(d->XData[0]->Count, kTimes);
        EXPECT_EQ(m_view->GetDiagramPane(c)->Legend().size(), 2u) << "one entry per region";
    }
    std::string text;
    ASSERT_TRUE(m_view->GetTablePane()->ExportTable(text));
    const std::string header = text.substr(0, text.find("\r\n"));
    // Channel outer, region inner in the one-per-channel arrangement.
    EXPECT_NE(header.find("Intensity Ch"), std::string::npos) << header;
    EXPECT_NE(header.find("ROI 2"), std::string::npos) << header;
    // One header line and one row per time point make 31 line ends, the last row's included.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kTimes + 1);

    // A black channel keeps its pane, hidden.
    (void)m_owner.image.colors.SetChannelColor(1, 0);
    (void)m_view->OnCommand(RecordingViewCommand::kChannelColors, 0);
    EXPECT_EQ(m_view->GetDiagramCount(), 2);
    EXPECT_TRUE(m_view->GetDiagramPane(0)->isVisible());
    EXPECT_FALSE(m_view->GetDiagramPane(1)->isVisible());
    (void)m_owner.image.colors.SetChannelColor(1, 0x0000FF);
    (void)m_view->OnCommand(RecordingViewCommand::kChannelColors, 0);

    // All in one: both channels' two curves; one per region: region 2's two channels.
    (void)TheBar().Click(Bar::kAllInOne);
    ASSERT_EQ(m_view->GetDiagramCount(), 1);
    ASSERT_TRUE(AwaitResult());
    EXPECT_EQ(m_view->GetDiagramPane(0)->Diagram()->YData.size(), 4u);
    // Curve 3 is channel index 1 times two regions plus region index 1.
    EXPECT_EQ(Curve(0, 3), Expected(1, 0, true)) << "channels outer, regions inner";
    (void)TheBar().Click(Bar::kPerRoi);
    ASSERT_EQ(m_view->GetDiagramCount(), 2);
    // Now the pane index is the region and the curve index the channel. Nothing is awaited after
    // the click, so the rearranged curves must be in place when it returns.
    EXPECT_EQ(Curve(1, 0), Expected(0, 0, true));
    EXPECT_EQ(Curve(1, 1), Expected(1, 0, true));
    EXPECT_STREQ(m_view->GetDiagramPane(1)->Diagram()->YAxis->Title.GetString(), "Intensity ROI 2");
}

TEST_F(MeanOfRoiDisplay, ATimePointChangeComputesNothingAPlaneChangeMeasuresTheNewPlane) {
    AddRegion(4, 4, 16, 20);
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult());
    CMeanOfRoiJob* job = m_view->Job();
    // The job has to be finished before the passes are counted, so that the count is a steady
    // baseline for the time-point change.
    ASSERT_TRUE(job->WaitUntilEnded(20000));
    const std::int32_t started = m_view->PassesStarted();
    CSliceDialogBar& slice = m_owner.bars.slice;
    // The sliders count from 1 and the slice from 0: position 7 is time index 6, and plane
    // position 2 below is plane index 1.
    slice.MoveTimeSlider(7);
    m_app.host.queue.processPending();
    // Leaves time for a pass started late to show up in the count, as the next check proves an
    // absence.
    QTest::qWait(50);
    EXPECT_EQ(m_view->GetImagePane()->Slice().time, 6u);
    EXPECT_EQ(m_view->PassesStarted(), started) << "no pass for a new time point";
    slice.MovePlaneSlider(2);
    // The count is needed here because the results of the old plane are already shown and would
    // pass at once.
    ASSERT_TRUE(AwaitResult(started));
    // On plane index 1 the left half of channel 0 runs from 5 to 92, against 0 to 87 before, so
    // stale curves cannot match.
    EXPECT_EQ(Curve(0, 0), Expected(0, 1, false));
    EXPECT_EQ(Curve(1, 0), Expected(1, 1, false));
}

TEST_F(MeanOfRoiDisplay, ThresholdsRecomputeEveryRegion) {
    AddRegion(4, 4, 16, 20);
    AddRegion(30, 8, 44, 28);
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult());
    // Channel 0 below 100 is excluded: the left region has no pixel inside, the right all.
    TheBar().Thresholds().SelectChannel(0);
    // The left half of channel 0 holds 0 to 87 and the right half 100 to 187. The right curve's
    // first value equals the threshold, so this also checks that the lower bound is inclusive.
    TheBar().Thresholds().Low() = 100;
    TheBar().OnThresholdChanged(Bar::kLowEdit);
    (void)m_view->OnCommand(Bar::kLowEdit, 0);
    // Without a count this accepts the latest pass already shown, so it relies on the command
    // having started its pass before returning.
    ASSERT_TRUE(AwaitResult());
    // A region without a pixel inside the thresholds has a mean of 0 at every time point, and its
    // curve keeps its full length.
    EXPECT_EQ(Curve(0, 0), std::vector<double>(kTimes, 0.0));
    EXPECT_EQ(Curve(0, 1), Expected(0, 0, true));
    // Area: the right region's pixels times the pixel area, the left region none.
    (void)TheBar().Click(Bar::kArea);
    ASSERT_TRUE(AwaitResult());
    EXPECT_TRUE(m_view->Job()->ResultIsArea());
    const std::vector<double> right = Curve(0, 1);
    ASSERT_EQ(right.size(), std::size_t(kTimes));
    // Only the sign is checked, which leaves the unit of the area open. The low threshold of 100
    // still applies, which is why the left region's area is 0.
    EXPECT_GT(right[0], 0.0);
    EXPECT_EQ(Curve(0, 0), std::vector<double>(kTimes, 0.0));
    const CDiagramAxis* y = m_view->GetDiagramPane(0)->Diagram()->YAxis.get();
    // For areas the axis must include 0 and the measured values, unlike the intensity axis with
    // its fixed end.
    EXPECT_LE(y->DisplayMin, 0.0);
    EXPECT_GE(y->DisplayMax, right[0]);
    EXPECT_STREQ(y->Title.GetString(), "Area Ch1");
}

TEST_F(MeanOfRoiDisplay, ALookupTableChangeMeasuresEveryRegionAgain) {
    AddRegion(4, 4, 16, 20);
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult());
    const std::vector<double> before = Curve(0, 0);
    // The regions are unchanged, but the values are measured after the lookup tables: none of
    // the old values may stay.
    CChannelDisplayTable* tables = m_owner.image.container->GetChannelDisplayTable();
    ASSERT_TRUE(tables);
    std::uint8_t inverted[256];
    for (int v = 0; v < 256; ++v)
        inverted[v] = std::uint8_t(255 - v);
    // The table is changed behind the view's back, and only for channel 0. The view learns of it
    // from the command that follows.
    ASSERT_TRUE(tables->SetDirectTable8(0, inverted));
    std::int32_t started = m_view->PassesStarted();
    (void)m_view->OnCommand(ViewCommand::kLutTablesChanged, 0);
    ASSERT_TRUE(AwaitResult(started));
    const std::vector<double> after = Curve(0, 0);
    ASSERT_EQ(after.size(), before.size());
    // Mirroring each pixel mirrors the mean: 0 at the first time point becomes 255, and 87 at the
    // last becomes 168.
    for (std::size_t t = 0; t < after.size(); ++t)
        EXPECT_EQ(after[t], 255 - before[t]) << t;
    // A full restart must give the same curve, which shows that the pass after the table change
    // left no old value behind.
    started = m_view->PassesStarted();
    m_view->RestartJob(true);
    ASSERT_TRUE(AwaitResult(started));
    EXPECT_EQ(Curve(0, 0), after) << "as measured from scratch";
}

TEST_F(MeanOfRoiDisplay, WithoutAnEnabledRegionNothingIsComputedAndThePanesHide) {
    AddRegion(4, 4, 16, 20);
    // Disabled before the display opens, so the view starts with a region that exists but does not
    // count.
    Regions()->SetElementEnabled(0, false);
    ASSERT_TRUE(Show());
    // Either no job at all or a job without results is accepted.
    EXPECT_FALSE(m_view->Job() && m_view->Job()->HasResults());
    // The panes still exist for both channels; they are only hidden.
    EXPECT_EQ(m_view->GetDiagramCount(), 2);
    EXPECT_FALSE(m_view->GetDiagramPane(0)->isVisible());
    EXPECT_FALSE(m_view->GetTablePane()->isVisible());
    EXPECT_FALSE(TheBar().IsEnabled(Bar::kShowTable));
    // Enabled again through the bar's row check: computed and shown.
    TheBar().OnRoiCheck(0, true);
    ASSERT_TRUE(AwaitResult());
    EXPECT_TRUE(m_view->GetDiagramPane(0)->isVisible());
    EXPECT_TRUE(m_view->GetTablePane()->isVisible());
    EXPECT_TRUE(TheBar().IsEnabled(Bar::kShowTable));
}

// The first region brings the diagram and table panes, which shrink the image pane: they come
// once the region is drawn, so that the image does not move under the pointer while it is.
TEST_F(MeanOfRoiDisplay, TheFirstRegionIsStoredWhereItWasDrawn) {
    ASSERT_TRUE(Show());
    ASSERT_TRUE(TheBar().Click(Bar::kRectangle));
    auto* xy = dynamic_cast<CRecordingViewMultipleImage*>(m_view->GetOverlayPane());
    ASSERT_NE(xy, nullptr);
    ASSERT_FALSE(xy->Tiles().empty());
    // The tile is taken once, before the button goes down, and used for the whole drag. If the
    // panes appeared during the drag, the image would shrink under these fixed positions and the
    // stored region would miss the expected one.
    const QRect image = ToQRect(xy->Tiles().front()); // where the plane is drawn
    ASSERT_FALSE(image.isEmpty());
    const auto at = [&](double x, double y) {
        return QPoint(image.left() + int(x * image.width() / kSamples),
                      image.top() + int(y * image.height() / kLines));
    };
    // Gives layout changes and queued notices a chance to take effect between the pointer steps,
    // where they would do harm.
    const auto settle = [&] {
        QTest::qWait(50);
        m_app.host.queue.processPending();
    };
    QTest::mousePress(xy, Qt::LeftButton, {}, at(10, 8));
    settle();
    // The steps go through (15, 12), (20, 16) and (25, 20) to (30, 24), where the button is
    // released.
    for (int step = 1; step <= 4; ++step) {
        QTest::mouseMove(xy, at(10 + 5 * step, 8 + 4 * step));
        settle();
    }
    QTest::mouseRelease(xy, Qt::LeftButton, {}, at(30, 24));
    ASSERT_TRUE(AwaitResult());
    ASSERT_EQ(Regions()->GetNumberElements(), 1);
    double cx = 0, cy = 0, width = 0, height = 0;
    ASSERT_TRUE(Regions()->GetElementCenterAndSize(0, cx, cy, width, height));
    // Corners (10, 8) and (30, 24) give the centre (20, 16) and a size of 20 by 16.
    EXPECT_NEAR(cx, 20, 1.5);
    EXPECT_NEAR(cy, 16, 1.5);
    EXPECT_NEAR(width, 20, 1.5);
    EXPECT_NEAR(height, 16, 1.5);
    EXPECT_TRUE(Await([&] { return m_view->GetTablePane()->isVisible(); }));
}

TEST_F(MeanOfRoiDisplay, TheDeleteKeyDeletesTheSelectedRegion) {
    AddRegion(4, 4, 16, 20);
    AddRegion(30, 8, 44, 28);
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult());
    // Element 0 is the left region. After the deletion the right region moves up to index 0, and
    // so does its curve.
    Regions()->SetCurrentElement(0);
    const std::int32_t started = m_view->PassesStarted();
    QTest::keyClick(m_view, Qt::Key_Delete);
    EXPECT_EQ(Regions()->GetNumberElements(), 1);
    ASSERT_TRUE(AwaitResult(started));
    ASSERT_EQ(m_view->GetDiagramPane(0)->Diagram()->YData.size(), 1u);
    EXPECT_EQ(Curve(0, 0), Expected(0, 0, true)) << "the right region is left";
}

TEST_F(MeanOfRoiDisplay, PrintsAndCopiesTheImageAndTheDiagramsNeverTheTable) {
    AddRegion(4, 4, 16, 20);
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult());
    // The table is visible at this point, so its absence shows that it is left out on purpose and
    // not because it is hidden.
    const std::vector<CRecordingView*> panes = m_view->PrintPanes();
    ASSERT_EQ(panes.size(), 3u);
    EXPECT_EQ(panes[0], static_cast<CRecordingView*>(m_view->GetImagePane()));
    for (const CRecordingView* pane : panes)
        EXPECT_NE(pane, static_cast<CRecordingView*>(m_view->GetTablePane()));
    const ClipRect landscape{0, 0, 1000, 600};
    const std::optional<PrintTileInfo> image = m_view->GetPrintTile(0, landscape);
    const std::optional<PrintTileInfo> second = m_view->GetPrintTile(2, landscape);
    ASSERT_TRUE(image && second);
    // On a landscape page the image takes the right part from 700 on, and the diagrams are stacked
    // to its left, the second in the lower half.
    EXPECT_GE(image->tile.left, 700);
    // The tile's width is in the pane's own units and has to be multiplied by scaleX to get its
    // extent on the page. The half unit allows for rounding.
    EXPECT_LE(second->tile.left + (second->tile.right - second->tile.left) * second->scaleX, 700.5);
    EXPECT_GE(second->tile.top, 300);
    // Index 3 is one past the last printed pane and yields no tile.
    EXPECT_FALSE(m_view->GetPrintTile(3, landscape).has_value());
    // Portrait: three bands, the image on top.
    const ClipRect portrait{0, 0, 600, 900};
    const std::optional<PrintTileInfo> top = m_view->GetPrintTile(0, portrait);
    const std::optional<PrintTileInfo> last = m_view->GetPrintTile(2, portrait);
    ASSERT_TRUE(top && last);
    // A page height of 900 gives bands of 300, with one unit of slack for the image's lower edge.
    EXPECT_LT(top->tile.bottom, 301);
    EXPECT_GE(last->tile.top, 600);

    // Copy: one picture of the image and both diagrams.
    test_support::PanesClipboard clipboard;
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    ASSERT_TRUE(clipboard.published);
    const QByteArray svg = clipboard.published->data(QString::fromLatin1(kSvgMimeType));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(svg.contains("<image")) << "the image";
    // The search in the raw bytes works because the title is written into the picture as text.
    EXPECT_TRUE(svg.contains("Intensity Ch2")) << "the second diagram's title";
}

TEST_F(MeanOfRoiDisplay, ZoomInOneDiagramZoomsAllAndTheRightButtonResetsAll) {
    AddRegion(4, 4, 16, 20);
    ASSERT_TRUE(Show());
    ASSERT_TRUE(AwaitResult());
    CDiagramPane& window = m_view->GetDiagramPane(0)->DiagramWindow();
    // The zoom is done with the pointer inside the plot area, which stays empty until the diagram
    // has been laid out.
    ASSERT_TRUE(Await([&] { return !window.PlotArea().isEmpty(); }));
    test_support::ExpectSharedZoom(*m_view->GetDiagramPane(0), *m_view->GetDiagramPane(1),
                                   (kTimes - 1) * 0.5);
}

} // namespace ostra::mean_of_roi_display_test
