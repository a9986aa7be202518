// The time-image windows offscreen with the real painter and a test owner: the time points a
// scan's notice redraws with the painter's clip region, the image following the newest time
// point until the user scrolls away, the split forms' tiles and separators, the read-out over a
// channel tile and the mixed one, and copies and prints of the visible part.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_time_image_forms.h>
#include <data-server/views/ui/view_cursor_shapes.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <data-server/views/view_cursors.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using TimeFrame = test_support::FakeViewFrame;

// The paints the view receives and the painter's time clip meanwhile.
class TimePaintLog final : public QObject {
public:
    // Takes the painter by reference, because the clip times have to be read at the moment of each
    // paint and not when the log is set up.
    explicit TimePaintLog(CImagePainter& painter) : m_painter(painter) {}
    // A filter runs before the view handles the event, so the clip noted here is the one in force
    // for that paint. Returning false passes the event on, and the view still draws.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            const CDisplayFormat& f = m_painter.GetFormat();
            paints.push_back({static_cast<QPaintEvent*>(e)->rect(), f.IsClipRegionValid(),
                              f.GetClipTimes().first, f.GetClipTimes().end});
        }
        return false;
    }
    struct Paint {
        QRect rect;
        bool clipped;
        std::int32_t firstTime, endTime;
    };
    std::vector<Paint> paints;

private:
    CImagePainter& m_painter;
};

// Carries the operation kind of a scan, so the view treats its notices as those of a scan, and
// lets a test set the progress counters without running one.
class FakeTimeScanJob final : public CSharedObjectThread {
public:
    FakeTimeScanJob() { m_operationKind.store(CScanJob::kScanOperationKind); }
    // Line and plane stay at 0, so two notices differ in their time point alone.
    void At(std::int32_t time) {
        SetCounter(ScanProgressCounter::kLine, 0);
        SetCounter(ScanProgressCounter::kPlane, 0);
        SetCounter(ScanProgressCounter::kTimePoint, time);
        SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    }
    using CSharedObjectThread::Release;
};

constexpr std::int32_t kSamples = 512;

// Make does the set-up in place of SetUp, because each test picks its own view type, length and
// client size. Its assertions only leave Make itself, so tests wrap the call in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class TimeImageView : public ::testing::Test {
protected:
    // A line of 512 samples over `times` time points in `channels` 8-bit channels: channel 0
    // holds t mod 256 at time point t, channel 1 the sample index / 2.
    void Make(std::int32_t type, std::uint32_t times = 2000, std::uint32_t channels = 2,
              QSize client = {600, 400}, std::int32_t exponent = 0) {
        CImageContainer* image = m_owner.image.MakeImage(channels, times, 1, 1, kSamples);
        ASSERT_TRUE(image);
        // Marks a line scan over time. The aspect test later sets 0 here, and the time axis then
        // no longer takes a new ratio.
        image->m_scanType = 2;
        std::vector<std::uint8_t> line(kSamples);
        for (std::uint32_t t = 0; t < times; ++t) {
            // The value repeats after 256 time points: time point 60 holds 60 and time point 300
            // holds 44.
            std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(t % 256));
            ASSERT_TRUE(image->WriteLine(0, t, 0, 0, kSamples, SampleType::k8Bit, line.data()));
            if (channels < 2)
                continue;
            // Half the index keeps 512 samples within a byte: sample 300 holds 150 and the last
            // one, 511, holds 255.
            for (std::int32_t x = 0; x < kSamples; ++x)
                line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x / 2);
            ASSERT_TRUE(image->WriteLine(1, t, 0, 0, kSamples, SampleType::k8Bit, line.data()));
        }
        m_owner.painter.SetContainerOverlaySource(&m_overlays);
        CDisplayFormat& format = m_owner.painter.GetFormat();
        // Colours have red in the lowest byte, so 0x0000FF is red and 0x00FF00 green.
        format.SetChannelValue(0, 0x0000FF);
        format.SetChannelValue(1, 0x00FF00);
        // With the fit flag off, the exponent alone sets the zoom, and 0 draws one pixel per
        // sample and time point.
        format.SetFitFlag(0);
        format.SetZoomExponent(exponent);
        // Red and green, in the painter's table and the read-out's.
        for (CChannelColorTable* colors : {&m_owner.image.colors, image->GetChannelColorTable()}) {
            (void)colors->SetChannelColor(0, 0x0000FF);
            (void)colors->SetChannelColor(1, 0x00FF00);
            (void)colors->SetChannelName(0, "Ch1");
            (void)colors->SetChannelName(1, "Ch2");
        }
        m_owner.channelControl.ContainerPipe().SetPeer(&m_owner.image);
        RegisterTimeImageViews();
        m_frame.resize(client);
        // The cast gives null when the type belongs to another kind of view, and the assertion
        // below then ends the set-up with the type's number.
        m_view = dynamic_cast<CRecordingViewTimeImages*>(
            CRecordingViewFactory::Instance().Create(type, m_owner, &m_frame));
        ASSERT_TRUE(m_view) << "type " << type << " is a time-image view";
        m_view->setGeometry(QRect(QPoint(), client));
        m_frame.active = m_view;
        m_frame.show();
        // The initial update comes after the window is exposed, so the view places the image in
        // the client area it really has.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_view->OnInitialUpdate();
        m_view->ShowDisplayBars();
        m_view->RefreshDisplayState();
    }
    // The pipe is detached and the view deleted here, while the owner, the overlays and the frame
    // still exist. A test that has deleted its view sets the pointer to null, which delete
    // accepts.
    ~TimeImageView() override {
        m_owner.channelControl.ContainerPipe().SetPeer(nullptr);
        delete m_view;
    }

    // Where time point t is drawn along the time axis, in client pixels.
    std::int32_t TimeAt(std::int32_t t) {
        // The painter maps indices to a point even when it lies outside the client. A result below
        // 0 or not less than ClientAlongTime() therefore means that the time point is out of
        // sight.
        IntPoint at;
        EXPECT_TRUE(m_owner.painter.IndicesToWindowPoint(0, 0, 0, t, at, m_owner.image.container,
                                                         m_view->Tiles().front(), true));
        return m_view->TimeRunsDown() ? at.y : at.x;
    }
    std::int32_t ClientAlongTime() const {
        return m_view->TimeRunsDown() ? m_view->ClientRect().height()
                                      : m_view->ClientRect().width();
    }
    // Sets the counters first, since the view reads the position from the job during the call.
    void Notice(std::int32_t time) {
        m_job->At(time);
        m_view->OnScanProgress(m_job);
    }
    // RGB32 pixels read back with full alpha, so they compare equal to qRgb values.
    QImage Grab() { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    test_support::FakeImageOverlays m_overlays;
    FakeViewOwner m_owner;
    TimeFrame m_frame;
    CRecordingViewTimeImages* m_view = nullptr;
    struct JobRelease {
        void operator()(FakeTimeScanJob* job) const { job->Release(); }
    };
    // The job is shared by reference count, so the owner ends it through Release and not through
    // delete.
    std::unique_ptr<FakeTimeScanJob, JobRelease> m_jobOwner{new FakeTimeScanJob};
    FakeTimeScanJob* m_job = m_jobOwner.get();
};

TEST_F(TimeImageView, ANoticeRedrawsOnlyTheNewTimePointsWithTheClipRegionSet) {
    ASSERT_NO_FATAL_FAILURE(Make(3, 20));
    TimePaintLog log(m_owner.painter);
    // Installed after Make, so the full paints of opening the window are not logged. Qt drops the
    // filter by itself when the log is destroyed at the end of the test, before the view.
    m_view->installEventFilter(&log);
    Notice(5);
    Notice(5);
    Notice(7);
    ASSERT_EQ(log.paints.size(), 2u) << "one band per later time point, none for the same one";
    for (const auto& p : log.paints)
        EXPECT_TRUE(p.clipped);
    // A band ends one before the noticed time point: notice 5 gives 0 to 4. Notice 7 starts where
    // that band ended and gives 4 to 6, so no time point is skipped between the two.
    EXPECT_EQ(log.paints[0].firstTime, 0);
    EXPECT_EQ(log.paints[0].endTime, 4);
    EXPECT_EQ(log.paints[1].firstTime, 4) << "5 to 7 redraws time points 4 to 6";
    EXPECT_EQ(log.paints[1].endTime, 6);
    // Two rows and a pixel on each side make 4, and the bound leaves one more for rounding.
    EXPECT_LE(log.paints[1].rect.height(), 5) << "two rows and a pixel on each side";
    EXPECT_FALSE(m_owner.painter.GetFormat().IsClipRegionValid()) << "closed after the band";
    // A null job stands for the end of the scan.
    m_view->OnScanProgress(nullptr);
    EXPECT_FALSE(m_view->Progress().HasPrevious()) << "the end of the scan clears the position";
    EXPECT_TRUE(m_view->TakeLinesArrived()) << "and renders the whole picture again";
}

TEST_F(TimeImageView, TheNewestTimePointStaysAtHalfTheClientUntilTheUserScrollsAway) {
    // Time runs down in type 3 and across in type 4. The client sizes are swapped to match, so
    // both have 400 pixels along the time axis.
    for (const std::int32_t type : {3, 4}) {
        SCOPED_TRACE(type);
        ASSERT_NO_FATAL_FAILURE(Make(type, 2000, 2, type == 3 ? QSize{600, 400} : QSize{400, 600}));
        const std::int32_t client = ClientAlongTime();
        ASSERT_LT(client, 2000) << "a long image at 1 : 1";
        // The window opens on the middle of the series.
        const std::int32_t middle = TimeAt(1000);
        ASSERT_GE(middle, 0);
        ASSERT_LT(middle, client);
        Notice(1000);
        EXPECT_EQ(TimeAt(1000), middle) << "in sight: nothing moves";
        Notice(1500);
        // Half of 400 is 200. Time point 1500 was out of sight before the notice, so the view has
        // to scroll and puts it there.
        EXPECT_NEAR(TimeAt(1500), client / 2, 2) << "the newest time point at half the client";
        Notice(1900);
        // Time point 1900 lies about 100 pixels from the end of the series, less than the half
        // client of 200. Centring it would leave a gap of about 100 pixels, so the image stops at
        // its end and the newest point sits about 100 pixels off the middle.
        const ClipRect image = m_view->ImageRect();
        const std::int32_t start = type == 3 ? image.top : image.left;
        const std::int32_t end = type == 3 ? image.bottom : image.right;
        EXPECT_TRUE(start <= 0 && end >= client) << "no gap: " << start << " " << end;
        // Either end may be the one that touches the client's edge, as this depends on the
        // direction in which time is drawn.
        EXPECT_TRUE(start >= -2 || end <= client + 2) << "pulled back to the image's end";
        const std::int32_t shownNewest = TimeAt(1900);
        EXPECT_GE(shownNewest, 0);
        EXPECT_LT(shownNewest, client);
        EXPECT_GT(std::abs(shownNewest - client / 2), 50) << "off the middle, not past the end";
        // The user pages back towards earlier time points: the newest is out of sight.
        const bool earlierAfter = TimeAt(0) > TimeAt(1999);
        m_view->OnScrollMessage(type == 3 ? ScrollBar::Vertical : ScrollBar::Horizontal,
                                earlierAfter ? ScrollCode::kPageDown : ScrollCode::kPageUp, 0);
        const std::int32_t away = TimeAt(1900);
        ASSERT_TRUE(away < 0 || away >= client) << away;
        Notice(1995);
        // Time point 1900 serves as a fixed mark: had the view followed the notice for 1995, the
        // mark would have moved.
        EXPECT_EQ(TimeAt(1900), away) << "no longer follows";
        m_view->OnScanProgress(nullptr);
        // The next pass calls Make again, which replaces the pointer, so the old view has to go
        // first.
        delete m_view;
        m_view = nullptr;
    }
}

TEST_F(TimeImageView, FitToWindowOrAClientLongerThanTheImageNeverFollows) {
    // 300 time points at 1 : 1 take 300 of the client's 400 pixels, so there is nothing to scroll
    // to.
    ASSERT_NO_FATAL_FAILURE(Make(3, 300));
    const std::int32_t shown = TimeAt(299);
    Notice(1);
    Notice(299);
    EXPECT_EQ(TimeAt(299), shown) << "the client holds the whole image";
    // Clears the scan position, so the direct call below does not depend on the notices before it.
    m_view->OnScanProgress(nullptr);
    ScanProgressSnapshot far;
    far.kind = kScanProgressPlain;
    far.time = 5000;
    m_owner.painter.GetFormat().SetFitFlag(1);
    // Even time point 5000, far beyond the 300 in the image, moves nothing while the image is
    // fitted to the window.
    EXPECT_FALSE(m_view->FollowScanPosition(far));
}

TEST_F(TimeImageView, SplitFormsShowEachChannelBesideTheMixSeparatedByBackgroundLines) {
    struct Case {
        std::int32_t type;
        std::int32_t channelWord, mixedWord;
    };
    // Within a form the two words differ in one bit: 0x2042 is 0x2002 plus 0x40, and 0x1049 is
    // 0x1009 plus 0x40. The mask in the check below leaves bit 15 out of the comparison.
    for (const Case c : {Case{5, 0x2042, 0x2002}, Case{6, 0x1049, 0x1009}}) {
        SCOPED_TRACE(c.type);
        // Three tiles of 512 samples side by side need 1536 pixels and the separators, so 1700
        // shows them whole at 1 : 1.
        ASSERT_NO_FATAL_FAILURE(Make(c.type, 120, 2, {1700, 1700}));
        const std::vector<ClipRect>& tiles = m_view->Tiles();
        ASSERT_EQ(tiles.size(), 3u) << "channel 0, channel 1, mixed";
        for (std::uint32_t i = 0; i < 3; ++i) {
            // Selecting a tile puts its settings into the painter's one shared format, so the
            // format must be read before the next tile is selected.
            ASSERT_TRUE(m_view->SelectTile(i));
            EXPECT_EQ(m_owner.painter.GetFormat().m_formatWord & 0x7FFF,
                      i < 2 ? c.channelWord : c.mixedWord);
            if (i < 2) {
                EXPECT_EQ(m_owner.painter.GetFormat().m_singleChannel, static_cast<int>(i));
            }
        }
        const QImage shot = Grab();
        for (std::size_t i = 1; i < 3; ++i) {
            const QRect was = ToQRect(tiles[i - 1]);
            const QRect tile = ToQRect(tiles[i]);
            if (c.type == 5) {
                EXPECT_EQ(tile.top(), was.top());
                EXPECT_GT(tile.left(), was.right()) << "side by side";
                // The first pixel past the previous tile belongs to neither tile and must have the
                // white of the background.
                EXPECT_EQ(shot.pixel(was.right() + 1, was.center().y()), qRgb(255, 255, 255))
                    << "the separator";
            } else {
                EXPECT_EQ(tile.left(), was.left());
                EXPECT_GT(tile.top(), was.bottom()) << "one above the other";
                EXPECT_EQ(shot.pixel(was.center().x(), was.bottom() + 1), qRgb(255, 255, 255));
            }
        }
        // Channel 0 holds t mod 256 (red), channel 1 half the sample index (green).
        for (std::size_t i = 0; i < 3; ++i) {
            const QPoint at = ToQRect(tiles[i]).center();
            // The painter's format has to be that of the probed tile before the point is turned
            // back into indices.
            ASSERT_TRUE(m_view->SelectTile(static_cast<std::uint32_t>(i)));
            std::int32_t x = 0, y = 0, z = 0, t = 0;
            ASSERT_TRUE(m_owner.painter.WindowPointToIndices(
                &x, &y, &z, &t, {at.x(), at.y()}, m_owner.image.container, tiles[i], true));
            // The expected colour comes from the indices found under the pixel. At time point 60
            // and sample 256 the tiles show (60, 0, 0), (0, 128, 0) and, mixed, (60, 128, 0).
            const int red = i == 1 ? 0 : t % 256;
            const int green = i == 0 ? 0 : x / 2;
            EXPECT_EQ(shot.pixel(at), qRgb(red, green, 0)) << "tile " << i;
        }
        delete m_view;
        m_view = nullptr;
    }
}

TEST_F(TimeImageView, TheReadOutOverAChannelTileNamesOnlyItsChannelEvenWhenBlack) {
    ASSERT_NO_FATAL_FAILURE(Make(5, 120, 2, {800, 300}, -1));
    (void)m_owner.image.colors.SetChannelColor(1, 0);
    // The text at sample 300 of time point 60 of a tile, and the position the painter finds.
    std::string position;
    // The point is mapped to the window and back, because at this zoom the pixel need not stand
    // for exactly sample 300 and time point 60. The expected text uses the indices found on the
    // way back.
    const auto readAt = [&](std::size_t tile) {
        const ClipRect& rect = m_view->Tiles()[tile];
        IntPoint p;
        EXPECT_TRUE(m_owner.painter.IndicesToWindowPoint(300, 0, 0, 60, p, m_owner.image.container,
                                                         rect, true));
        std::int32_t x = 0, y = 0, z = 0, t = 0;
        EXPECT_TRUE(m_owner.painter.WindowPointToIndices(&x, &y, &z, &t, p, m_owner.image.container,
                                                         rect, true));
        // The read-out counts from 1 and the indices from 0, hence the + 1: sample 300 at time
        // point 60 reads (301,61).
        position = ", Intensity (" + std::to_string(x + 1) + "," + std::to_string(t + 1) + ")";
        // AppendIntensityText is given no position and goes by the mouse cursor, so the cursor has
        // to be placed before the call.
        QCursor::setPos(m_view->mapToGlobal(QPoint(p.x, p.y)));
        return m_view->AppendIntensityText().value_or("none");
    };
    const std::string channel1 = readAt(1);
    EXPECT_EQ(channel1, position + " Ch2: 150") << "black, but its own tile";
    const std::string channel0 = readAt(0);
    // Searching from index 2 passes over the leading comma and finds the one between the two
    // numbers. From "(301,61)" this reads 61 and gives 60, which is also channel 0's value there,
    // as all 120 time points lie below 256.
    const std::string time =
        std::to_string(std::stoi(position.substr(position.find(',', 2) + 1)) - 1);
    EXPECT_EQ(channel0, position + " Ch1: " + time);
    const std::string mixed = readAt(2);
    EXPECT_EQ(mixed, position + " Ch1: " + time) << "the mix leaves the black one out";
    QCursor::setPos(m_view->mapToGlobal(QPoint(-20, -20)));
    EXPECT_FALSE(m_view->AppendIntensityText()) << "not over the view";
}

TEST_F(TimeImageView, TheAspectBarStretchesTheTimeAxisAndMouseZoomShowsTheMagnifier) {
    // The client is 900 high so that the image still fits when its 300 rows are doubled to 600.
    ASSERT_NO_FATAL_FAILURE(Make(3, 300, 2, {600, 900}));
    const std::int32_t height = RectHeight(m_view->Tiles().front());
    const std::int32_t width = RectWidth(m_view->Tiles().front());
    // The ratio is set on the bar first. The command carries no value, and the view fetches the
    // ratio while handling it.
    m_owner.bars.aspectXt.SetRatio(2.0);
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kAspectSlider, 0));
    EXPECT_EQ(m_owner.painter.GetFormat().m_aspectT, 2.0);
    EXPECT_NEAR(RectHeight(m_view->Tiles().front()), 2 * height, 2) << "time twice as long";
    EXPECT_EQ(RectWidth(m_view->Tiles().front()), width);
    m_owner.image.container->m_scanType = 0;
    m_owner.bars.aspectXt.SetRatio(1.0);
    // The command still counts as handled, but the ratio of 1.0 is not taken over and 2.0 stays.
    ASSERT_TRUE(m_view->OnCommand(RecordingViewCommand::kAspectField, 0));
    EXPECT_EQ(m_owner.painter.GetFormat().m_aspectT, 2.0) << "only line scans over time";

    const QPoint inside = m_view->ClientRect().center();
    m_view->SetMouseMode(MouseMode::kZoom);
    // The cursor shape is checked after a mouse move, in both modes. The second move goes to a
    // point one pixel away, so that the position really changes.
    QTest::mouseMove(m_view, inside);
    EXPECT_EQ(m_view->cursor().shape(), ViewCursorShape(ViewCursor::kZoom).shape());
    m_view->SetMouseMode(MouseMode::kNone);
    QTest::mouseMove(m_view, inside + QPoint(1, 1));
    EXPECT_EQ(m_view->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TimeImageView, CopiesAndPrintsTakeTheVisiblePart) {
    ASSERT_NO_FATAL_FAILURE(Make(3, 2000, 2, {300, 200}));
    const QRect visible = m_view->VisiblePart();
    ASSERT_TRUE(m_view->ClientRect().contains(visible)) << "the client's share of the image";
    // These bounds fix the print factor tested below. For a width of 251 to 300 the page's 1000
    // pixels hold it three times but not four, and a height of up to 200 fits three times into
    // 700.
    ASSERT_GT(visible.width(), 250);
    ASSERT_GT(visible.height(), 170);
    const auto tile = m_view->GetPrintTile(0, {0, 0, 1000, 700});
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->scaleX, 3.0) << "the largest whole factor that fits the page";
    // The tile keeps the unscaled size and the factor is handed over beside it, so scaling the
    // tile as well would enlarge the print twice.
    EXPECT_EQ(RectWidth(tile->tile), visible.width()) << "the printer scales it";
    // With a visible width of 300 the print is 900 wide, which leaves a margin of 50 on each side.
    EXPECT_EQ(tile->tile.left, (1000 - 3 * visible.width()) / 2) << "centred";
    // The visible part makes a single page, so index 1 has no tile.
    EXPECT_FALSE(m_view->GetPrintTile(1, {0, 0, 1000, 700}));
    const auto bitmap = m_view->GetBitmapTile(0);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(RectWidth(*bitmap), visible.width());
    EXPECT_EQ(RectHeight(*bitmap), visible.height());

    // Twice the visible part fills a copy: its pixels are the window's, doubled.
    const QImage shot = Grab();
    QImage copy(visible.size() * 2, QImage::Format_RGB32);
    copy.fill(Qt::white);
    {
        // The inner scope ends the painter before the copy's pixels are read.
        QPainter painter(&copy);
        ASSERT_TRUE(m_view->DrawIntoDC(painter, copy.rect()));
    }
    int different = 0;
    // Steps of 37 and 41 are odd, so the samples alternate between the first and the second pixel
    // of a doubled pair. Halving the coordinate leads both back to the same window pixel: 10 and
    // 11 both give 5.
    for (int y = 10; y < copy.height(); y += 37)
        for (int x = 10; x < copy.width(); x += 41)
            different +=
                copy.pixel(x, y) != shot.pixel(visible.left() + x / 2, visible.top() + y / 2);
    EXPECT_EQ(different, 0);
    EXPECT_EQ(m_owner.painter.GetFormat().GetFitFlag(), 0) << "the fit setting is restored";
}

} // namespace
} // namespace ostra
