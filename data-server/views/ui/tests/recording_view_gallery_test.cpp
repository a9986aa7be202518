// The gallery window offscreen with the real painter: a z-stack as a grid of its planes with
// one-pixel separators and the strip-free layout, the tiles past the paint's budget black at
// first and then filled by the tile worker, a stale worker tile dropped, the tile under a
// screen point, and the worker stopped when the bars are hidden; a scan's new lines redrawn in
// the tiles that show them, the slice bar choosing the time point of a z gallery, the size
// reduction's dialog, and the copies of the gallery.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_gallery.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_snapshot.h>
#include <data-server/views/painter_format_records.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using GalleryFrame = test_support::FakeViewFrame;

constexpr std::uint32_t kGalleryPlanes = 16;
constexpr std::uint32_t kGallerySide = 32;

std::uint8_t PlaneValue(std::uint32_t plane, std::uint32_t time = 0) {
    return static_cast<std::uint8_t>(20 + 12 * plane + 60 * time);
}

// A scan job as the monitor leaves it.
class GalleryScanJob final : public CSharedObjectThread {
public:
    GalleryScanJob() { m_operationKind.store(CScanJob::kScanOperationKind); }
    void At(std::int32_t line, std::int32_t plane, std::int32_t time = 0) {
        SetCounter(ScanProgressCounter::kLine, line);
        SetCounter(ScanProgressCounter::kPlane, plane);
        SetCounter(ScanProgressCounter::kTimePoint, time);
        SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    }
    using CSharedObjectThread::Release;
};

// The rectangles of the paints a widget receives.
class GalleryPaints final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
    std::vector<QRect> rects;
};

class GalleryView : public ::testing::Test {
protected:
    explicit GalleryView(std::uint32_t planes = kGalleryPlanes, std::uint32_t times = 1)
        : m_planes(planes), m_times(times) {}
    void SetUp() override {
        CImageContainer* image =
            m_owner.image.MakeImage(1, m_times, m_planes, kGallerySide, kGallerySide);
        ASSERT_TRUE(image);
        for (std::uint32_t t = 0; t < m_times; ++t)
            for (std::uint32_t p = 0; p < m_planes; ++p)
                ASSERT_NO_FATAL_FAILURE(Fill(p, t, 0, kGallerySide, PlaneValue(p, t)));
        CDisplayFormat& format = m_owner.painter.GetFormat();
        format.SetChannelValue(0, 0xFFFFFF);
        format.SetFitFlag(0);
        format.SetZoomExponent(0);
        m_factory.Register(kGalleryWindowType,
                           [](std::int32_t, QWidget* parent) -> CRecordingView* {
                               return new CRecordingViewGallery(parent);
                           });
        m_frame.resize(400, 300);
        m_view = dynamic_cast<CRecordingViewGallery*>(
            m_factory.Create(kGalleryWindowType, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 400, 300);
        m_frame.active = m_view;
    }
    void Show() {
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
    }
    // Lines first ... end - 1 of a plane at a time point in one grey.
    void Fill(std::uint32_t plane, std::uint32_t time, std::uint32_t first, std::uint32_t end,
              std::uint8_t value) {
        const std::vector<std::uint8_t> line(kGallerySide, value);
        for (std::uint32_t y = first; y < end; ++y)
            ASSERT_TRUE(m_owner.image.container->WriteLine(0, time, plane, y, kGallerySide,
                                                           SampleType::k8Bit, line.data()));
    }
    // Whether every pixel of tile i in the grab shows the grey of plane i (of `plane` at
    // `time` when given).
    bool TileShowsItsPlane(const QImage& shot, std::uint32_t i,
                           std::optional<std::uint32_t> plane = {}, std::uint32_t time = 0) {
        const QRect tile = ToQRect(m_view->Tiles()[i]);
        const QRgb want = ExpectedGrey(plane.value_or(i), time);
        for (const QPoint at : {tile.topLeft(), tile.bottomRight(), tile.center()})
            if (shot.pixel(at) != want)
                return false;
        return true;
    }
    // What the window shows, read without painting it again (a new paint defers anew).
    QImage OnScreen() {
        return m_frame.screen()
            ->grabWindow(m_frame.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The painter's picture of a plane alone, drawn as the plain view draws it.
    QImage PlanePicture(std::uint32_t plane, std::uint32_t time = 0) {
        IPainterIndices indices;
        indices.Bind(&m_owner.painter);
        const std::int32_t was = indices.GetPlaneIndex();
        const std::int32_t wasTime = indices.GetTimeIndex();
        indices.SetPlaneIndex(static_cast<std::int32_t>(plane));
        indices.SetTimeIndex(static_cast<std::int32_t>(time));
        QImage picture(kGallerySide, kGallerySide, QImage::Format_RGB32);
        {
            QPainter qp(&picture);
            QtPainterDevice device(qp);
            const ClipRect rect{0, 0, static_cast<std::int32_t>(kGallerySide),
                                static_cast<std::int32_t>(kGallerySide)};
            EXPECT_TRUE(
                m_owner.painter.Draw(m_owner.image.container, &device, true, rect, rect, false));
        }
        indices.SetPlaneIndex(was);
        indices.SetTimeIndex(wasTime);
        return picture;
    }
    QRgb ExpectedGrey(std::uint32_t plane, std::uint32_t time = 0) {
        return PlanePicture(plane, time).pixel(kGallerySide / 2, kGallerySide / 2);
    }

    std::uint32_t m_planes;
    std::uint32_t m_times;

    testing::RegisteredFakeHost m_app;
    FakeViewOwner m_owner;
    GalleryFrame m_frame;
    CRecordingViewFactory m_factory;
    CRecordingViewGallery* m_view = nullptr;
};

TEST_F(GalleryView, AZStackShowsEachPlaneInAGridWithSeparators) {
    Show();
    ASSERT_EQ(m_view->GetTileCount(), kGalleryPlanes);
    const std::vector<ClipRect>& tiles = m_view->Tiles();
    ASSERT_EQ(tiles.size(), kGalleryPlanes);
    EXPECT_EQ(tiles[1].left, tiles[0].right + 1);
    const QImage shot = m_view->grab().toImage();
    for (std::uint32_t i = 0; i < kGalleryPlanes; ++i) {
        EXPECT_TRUE(TileShowsItsPlane(shot, i)) << "tile " << i;
        const QRect tile = ToQRect(tiles[i]);
        EXPECT_EQ(shot.pixel(tile.right() + 1, tile.top()), 0xFFFFFFFFu) << i << ": separator";
    }
    // Different planes, different greys: the tiles are not all one plane.
    EXPECT_NE(qRed(shot.pixel(ToQRect(tiles[0]).center())),
              qRed(shot.pixel(ToQRect(tiles[15]).center())));
}

TEST_F(GalleryView, TilesPastTheBudgetAreBlackUntilTheWorkerDrawsThem) {
    // Every reading of the clock costs 60 ms: tiles 0 to 2 are drawn at once, the rest deferred.
    auto now = std::make_shared<std::atomic<std::int64_t>>(0);
    m_view->SetPaintClock([now] { return now->fetch_add(60); });
    Show();
    const auto onScreen = [&] { return OnScreen(); };
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !onScreen().isNull(); }));
    const QImage first = m_view->grab().toImage();
    const std::vector<ClipRect>& tiles = m_view->Tiles();
    EXPECT_TRUE(TileShowsItsPlane(first, 0));
    EXPECT_TRUE(TileShowsItsPlane(first, 2));
    EXPECT_EQ(first.pixel(ToQRect(tiles[3]).center()), 0xFF000000u) << "deferred";
    EXPECT_EQ(first.pixel(ToQRect(tiles[15]).center()), 0xFF000000u) << "deferred";
    ASSERT_TRUE(m_view->Worker());
    const std::uint64_t paint = m_view->Worker()->Generation();
    // The worker's tiles arrive as queued calls; each is copied in by a paint of its tile alone,
    // which defers nothing and so keeps the worker's requests.
    QImage later;
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        later = onScreen();
        for (std::uint32_t i = 0; i < kGalleryPlanes; ++i)
            if (!TileShowsItsPlane(later, i))
                return false;
        return true;
    })) << "tile 15 "
        << std::hex << later.pixel(ToQRect(tiles[15]).center());
    EXPECT_EQ(m_view->Worker()->Generation(), paint) << "copying a tile in is no new paint";
    EXPECT_EQ(m_view->WorkerTilesTaken(), 13U)
        << m_view->LastPaint().drawn.size() << " drawn " << m_view->LastPaint().deferred.size();
}

TEST_F(GalleryView, EveryPixelOfTheWorkersTilesIsThePaintersAlsoInTheImagesItDrawsAgain) {
    // Planes of ramps, so that a tile shifted, cut or left partly stale in an image drawn before
    // shows.
    for (std::uint32_t p = 0; p < kGalleryPlanes; ++p)
        for (std::uint32_t y = 0; y < kGallerySide; ++y) {
            std::vector<std::uint8_t> line(kGallerySide);
            for (std::uint32_t x = 0; x < kGallerySide; ++x)
                line[x] = static_cast<std::uint8_t>(5 * x + 3 * y + 13 * p);
            ASSERT_TRUE(m_owner.image.container->WriteLine(0, 0, p, y, kGallerySide,
                                                           SampleType::k8Bit, line.data()));
        }
    std::vector<QImage> pictures;
    for (std::uint32_t p = 0; p < kGalleryPlanes; ++p)
        pictures.push_back(PlanePicture(p));
    // Every reading of the clock costs 60 ms: tiles 3 to 15 are the worker's.
    auto now = std::make_shared<std::atomic<std::int64_t>>(0);
    m_view->SetPaintClock([now] { return now->fetch_add(60); });
    const auto everyTileShowsItsPlane = [&] {
        const QImage shot = OnScreen();
        for (std::uint32_t i = 0; i < kGalleryPlanes; ++i)
            if (shot.copy(ToQRect(m_view->Tiles()[i])) != pictures[i])
                return false;
        return true;
    };
    Show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(everyTileShowsItsPlane));
    // A second paint: the worker draws into the images the window handed back.
    m_view->repaint();
    ASSERT_EQ(m_view->LastPaint().deferred.size(), 13U);
    EXPECT_EQ(OnScreen().pixel(ToQRect(m_view->Tiles()[15]).center()), 0xFF000000u);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(everyTileShowsItsPlane));
    EXPECT_EQ(m_view->WorkerTilesTaken(), 13U);
}

TEST_F(GalleryView, ATileDrawnBeforeTheTilesWereLaidOutAnewIsNotTaken) {
    Show();
    ASSERT_TRUE(m_view->Worker());
    const std::uint64_t paint = m_view->Worker()->Generation();
    // Zoomed in: the tiles are twice as large, the worker's tile of the last paint fits none.
    m_owner.painter.GetFormat().SetZoomExponent(1);
    ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
    QImage red(kGallerySide, kGallerySide, QImage::Format_RGB32);
    red.fill(Qt::red);
    m_view->TakeWorkerTile(paint, 4, red);
    EXPECT_EQ(m_view->WorkerTilesTaken(), 0U);
    const QImage shot = m_view->grab().toImage();
    EXPECT_GT(m_view->Worker()->Generation(), paint) << "the paint of the new layout is a new one";
    EXPECT_TRUE(TileShowsItsPlane(shot, 4));
}

TEST_F(GalleryView, APaintOfOneTileWhileTheWorkerIsBusyLeavesNoOtherTileBlack) {
    Show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !OnScreen().isNull(); }));
    // Every reading of the clock costs 60 ms: the full paint leaves tiles 3 to 15 to the worker,
    // whose tiles wait for the window, which takes none before the paint of tile 0 alone, a new
    // paint of the gallery.
    auto now = std::make_shared<std::atomic<std::int64_t>>(0);
    m_view->SetPaintClock([now] { return now->fetch_add(60); });
    m_view->repaint();
    ASSERT_EQ(m_view->LastPaint().deferred.size(), 13U);
    m_view->repaint(ToQRect(m_view->Tiles()[0]));
    EXPECT_EQ(m_view->LastPaint().drawn, std::vector<std::uint32_t>{0});
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] {
        const QImage shot = OnScreen();
        for (std::uint32_t i = 0; i < kGalleryPlanes; ++i)
            if (!TileShowsItsPlane(shot, i))
                return false;
        return true;
    }));
    EXPECT_EQ(m_view->WorkerTilesTaken(), 13U);
}

TEST_F(GalleryView, APaintOfOneTileDrawsThatTileAlone) {
    Show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !OnScreen().isNull(); }));
    QCoreApplication::processEvents();
    m_view->repaint(ToQRect(m_view->Tiles()[5]));
    EXPECT_EQ(m_view->LastPaint().drawn, std::vector<std::uint32_t>{5});
    EXPECT_TRUE(m_view->LastPaint().deferred.empty());
}

TEST_F(GalleryView, AStaleWorkerTileIsDroppedAndHidingStopsTheWorker) {
    Show();
    m_view->ShowDisplayBars();
    CGalleryTileThread* worker = m_view->Worker();
    ASSERT_TRUE(worker);
    const std::uint64_t stale = worker->Generation();
    (void)worker->BeginPaint();
    QImage red(kGallerySide, kGallerySide, QImage::Format_RGB32);
    red.fill(Qt::red);
    m_view->TakeWorkerTile(stale, 4, red);
    const QImage shot = m_view->grab().toImage();
    EXPECT_TRUE(TileShowsItsPlane(shot, 4));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return worker->IsRunning(); }));
    m_view->HideDisplayBars();
    EXPECT_FALSE(worker->IsRunning());
}

TEST_F(GalleryView, TheTileUnderAScreenPointGivesItsPlane) {
    Show();
    const QRect tile5 = ToQRect(m_view->Tiles()[5]);
    const auto picked = m_view->GetTileAtScreenPoint(m_view->mapToGlobal(tile5.center()));
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, (GalleryPickedTile{5, -1}));
    // The voxel under a point of tile 5 is in plane 5, at the point's place within the tile.
    CRecordingViewState::Position voxel;
    ASSERT_TRUE(m_view->GetVoxelAtPoint(tile5.topLeft() + QPoint(3, 4), voxel));
    EXPECT_EQ(voxel.column, 3);
    EXPECT_EQ(voxel.line, 4);
    EXPECT_EQ(voxel.plane, 5);
    EXPECT_EQ(voxel.time, 0);
    const QRect tile0 = ToQRect(m_view->Tiles()[0]);
    EXPECT_FALSE(m_view->GetTileAtScreenPoint(
        m_view->mapToGlobal(QPoint(tile0.right() + 1, tile0.center().y()))))
        << "the separator";
}

TEST_F(GalleryView, AScanRedrawsOnlyItsNewLinesInTheTilesThatShowThem) {
    Show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !OnScreen().isNull(); }));
    ASSERT_TRUE(m_view->Worker());
    const std::uint64_t paint = m_view->Worker()->Generation();
    GalleryPaints paints;
    m_view->installEventFilter(&paints);
    // The scan writes new greys: all of plane 0, lines 0 to 19 of plane 1.
    const QRgb old1 = ExpectedGrey(1);
    constexpr std::uint8_t kNew = 250;
    ASSERT_NO_FATAL_FAILURE(Fill(0, 0, 0, kGallerySide, kNew));
    ASSERT_NO_FATAL_FAILURE(Fill(1, 0, 0, 20, kNew));
    auto* job = new GalleryScanJob;
    job->At(10, 0);
    m_view->OnScanProgress(job);
    ASSERT_EQ(paints.rects.size(), 1u);
    const QRect tile0 = ToQRect(m_view->Tiles()[0]);
    const QRect tile1 = ToQRect(m_view->Tiles()[1]);
    EXPECT_TRUE(tile0.contains(paints.rects[0])) << "lines 0 to 9 of plane 0 only";
    EXPECT_LE(paints.rects[0].height(), 12);
    job->At(20, 1);
    m_view->OnScanProgress(job);
    m_view->OnScanProgress(job); // the same position again
    job->Release();
    // The rest of plane 0 and the first 20 lines of plane 1; nothing for the repeat.
    ASSERT_EQ(paints.rects.size(), 3u);
    EXPECT_TRUE(tile0.contains(paints.rects[1]));
    EXPECT_TRUE(tile1.contains(paints.rects[2]));
    EXPECT_LE(paints.rects[2].height(), 22);
    EXPECT_FALSE(m_owner.painter.GetFormat().IsClipRegionValid()) << "closed after each band";

    const QImage shot = OnScreen();
    const QRgb fresh = qRgb(kNew, kNew, kNew);
    EXPECT_EQ(shot.pixel(tile0.center()), fresh);
    EXPECT_EQ(shot.pixel(tile0.bottomRight()), fresh);
    EXPECT_EQ(shot.pixel(tile1.topLeft() + QPoint(5, 15)), fresh) << "a new line of plane 1";
    EXPECT_EQ(shot.pixel(tile1.topLeft() + QPoint(5, 25)), old1)
        << "a line not yet scanned keeps its picture";
    EXPECT_TRUE(TileShowsItsPlane(shot, 3)) << "tiles the scan did not reach are untouched";
    EXPECT_EQ(m_view->Worker()->Generation(), paint) << "a scan's redraw is no new paint";
    m_view->removeEventFilter(&paints);

    m_view->OnScanProgress(nullptr);
    EXPECT_EQ(m_view->Received().scanEnds, 1);
}

TEST_F(GalleryView, CopiesDrawEveryTileFittedAndRestoreTheWindowsLayout) {
    Show();
    const auto corners = [&] {
        std::vector<std::array<std::int32_t, 4>> out;
        for (const ClipRect& r : m_view->Tiles())
            out.push_back({r.left, r.top, r.right, r.bottom});
        return out;
    };
    const auto before = corners();
    // 4 x 4 tiles of 16 x 16 with one-pixel separators fill 67 x 67.
    const QImage thumbnail = m_view->CreateThumbnailBitmap(67, 67);
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.format(), QImage::Format_RGB888);
    for (std::uint32_t i = 0; i < kGalleryPlanes; ++i) {
        const QPoint centre(8 + 17 * static_cast<int>(i % 4), 8 + 17 * static_cast<int>(i / 4));
        EXPECT_EQ(thumbnail.pixel(centre), ExpectedGrey(i)) << "tile " << i;
    }
    EXPECT_EQ(thumbnail.pixel(16, 8), 0xFFFFFFFFu) << "the separator";
    EXPECT_EQ(corners(), before) << "the window's layout is restored";

    // Into another device at an offset: the same picture there.
    QImage page(100, 90, QImage::Format_RGB32);
    page.fill(Qt::black);
    {
        QPainter painter(&page);
        ASSERT_TRUE(m_view->DrawIntoDC(painter, QRect(20, 10, 67, 67)));
    }
    EXPECT_EQ(page.copy(20, 10, 67, 67).convertToFormat(QImage::Format_RGB888), thumbnail);
    EXPECT_EQ(page.pixel(10, 5), 0xFF000000u) << "nothing outside the rectangle";
    EXPECT_EQ(m_view->GetThumbnailSize().width(), RectWidth(m_view->ImageRect()));

    // Nothing to draw: no copy at all.
    CImageContainer* image = m_owner.image.container;
    m_owner.image.container = nullptr;
    EXPECT_TRUE(m_view->CreateThumbnailBitmap(67, 67).isNull());
    m_owner.image.container = image;
}

// Four planes at three time points: a stack time series, with a strip column in a z gallery.
class GalleryOfTimeSeries : public GalleryView {
protected:
    GalleryOfTimeSeries() : GalleryView(4, 3) {}
    void Show() {
        GalleryView::Show();
        m_view->RefreshDisplayState(); // the slice bar's ranges
    }
};

TEST_F(GalleryOfTimeSeries, TheSliceBarChoosesTheTimeOfAZGalleryAndNothingOfABothGallery) {
    Show();
    CSliceDialogBar& slice = m_owner.bars.slice;
    slice.SetTimeIndex(3, true);
    EXPECT_TRUE(m_view->OnCommand(SliceBarControl::kTimeSlider, 0));
    EXPECT_EQ(m_view->Current().time, 2u) << slice.GetTimeIndex() << " of " << slice.Time().maximum;
    QImage shot = m_view->grab().toImage();
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(TileShowsItsPlane(shot, i, i, 2))
            << "plane " << i << " at time 2: " << std::hex
            << shot.pixel(ToQRect(m_view->Tiles()[i]).center()) << " not " << ExpectedGrey(i, 2);

    // Both: 3 columns of time points, 4 rows of planes; the slider changes nothing shown.
    ASSERT_TRUE(m_view->OnCommand(GalleryBarButton::kZAndTime, 0));
    ASSERT_EQ(m_view->GetTileCount(), 12u);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !OnScreen().isNull(); }));
    QCoreApplication::processEvents();
    GalleryPaints paints;
    m_view->installEventFilter(&paints);
    slice.SetTimeIndex(1, true);
    EXPECT_TRUE(m_view->OnCommand(SliceBarControl::kTimeSlider, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(paints.rects.empty());
    m_view->removeEventFilter(&paints);
    shot = m_view->grab().toImage();
    EXPECT_TRUE(TileShowsItsPlane(shot, 7, 2, 1)) << "tile 7: time 7 mod 3, plane 7 div 3";
}

TEST_F(GalleryOfTimeSeries, NewDataRedrawsTheStripOfEveryTimePoint) {
    Show();
    ASSERT_TRUE(m_view->OnCommand(GalleryBarButton::kTime, 0));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !OnScreen().isNull(); }));
    QCoreApplication::processEvents();
    const std::vector<ClipRect> strips = m_view->Strips();
    ASSERT_EQ(strips.size(), 3u);
    GalleryPaints paints;
    m_view->installEventFilter(&paints);
    m_view->OnImageDataReset();
    m_view->removeEventFilter(&paints);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const QRect strip = ToQRect(strips[i]);
        ASSERT_FALSE(strip.isEmpty()) << i;
        EXPECT_TRUE(
            std::ranges::any_of(paints.rects, [&](const QRect& r) { return r.contains(strip); }))
            << "strip " << i;
    }
}

TEST_F(GalleryOfTimeSeries, ATimeGalleryFollowingAScanLeavesAFinishedTimePointOnItsLastPlane) {
    Show();
    ASSERT_TRUE(m_view->OnCommand(GalleryBarButton::kTime, 0));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !OnScreen().isNull(); }));
    QCoreApplication::processEvents();
    auto* job = new GalleryScanJob;
    job->At(5, 1, 0);
    m_view->OnScanProgress(job);
    // On to time point 1 before planes 2 and 3 of time 0 were reported: tile 0 shows all of
    // plane 3, the last one scanned at time 0.
    job->At(3, 0, 1);
    m_view->OnScanProgress(job);
    job->Release();
    const QImage shot = OnScreen();
    const QRect tile0 = ToQRect(m_view->Tiles()[0]);
    for (const QPoint at : {tile0.topLeft(), tile0.center(), tile0.bottomRight()})
        EXPECT_EQ(shot.pixel(at), ExpectedGrey(3, 0))
            << at.x() << "," << at.y() << ": " << std::hex << shot.pixel(at);
    EXPECT_EQ(shot.pixel(ToQRect(m_view->Tiles()[1]).topLeft()), ExpectedGrey(0, 1))
        << "the new lines of time point 1";
    m_view->OnScanProgress(nullptr);
}

TEST_F(GalleryOfTimeSeries, ABothGalleryFollowingAScanRedrawsEveryPlaneItPassed) {
    Show();
    ASSERT_TRUE(m_view->OnCommand(GalleryBarButton::kZAndTime, 0));
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return !OnScreen().isNull(); }));
    QCoreApplication::processEvents();
    auto* job = new GalleryScanJob;
    job->At(5, 0, 0);
    m_view->OnScanProgress(job);
    // Between two reports the scan finished planes 1 to 3 of time 0 and plane 0 of time 1, and
    // reached line 10 of plane 1 at time 1.
    constexpr std::uint8_t kScanned = 250;
    for (std::uint32_t p = 1; p < 4; ++p)
        ASSERT_NO_FATAL_FAILURE(Fill(p, 0, 0, kGallerySide, kScanned));
    ASSERT_NO_FATAL_FAILURE(Fill(0, 1, 0, kGallerySide, kScanned));
    ASSERT_NO_FATAL_FAILURE(Fill(1, 1, 0, 10, kScanned));
    job->At(10, 1, 1);
    m_view->OnScanProgress(job);
    job->Release();
    const QImage shot = OnScreen();
    const QRgb scanned = qRgb(kScanned, kScanned, kScanned);
    // Tile = time + 3 x plane.
    for (const std::uint32_t tile : {3u, 6u, 9u, 1u}) {
        const QRect rect = ToQRect(m_view->Tiles()[tile]);
        for (const QPoint at : {rect.topLeft(), rect.center(), rect.bottomRight()})
            EXPECT_EQ(shot.pixel(at), scanned) << "tile " << tile << " at " << at.x() << ","
                                               << at.y() << ": " << std::hex << shot.pixel(at);
    }
    const QRect tile4 = ToQRect(m_view->Tiles()[4]);
    EXPECT_EQ(shot.pixel(tile4.topLeft() + QPoint(5, 5)), scanned) << "a new line of plane 1";
    EXPECT_EQ(shot.pixel(tile4.bottomRight()), ExpectedGrey(1, 1)) << "a line not yet scanned";
    EXPECT_TRUE(TileShowsItsPlane(shot, 2, 0, 2)) << "time 2, not reached";
    m_view->OnScanProgress(nullptr);
}

// A subset dialog that answers as told and notes what it was asked.
class FakeSubsetFlow final : public IGallerySubsetFlow {
public:
    bool AskSubset(GallerySubsetAsk& ask) override {
        asked.push_back(ask);
        if (!answer)
            return false;
        ask.block = *answer;
        return true;
    }
    bool ExtractSubset(const GalleryExtractParameters& block) override {
        extracted.push_back(block);
        return true;
    }
    std::optional<GalleryExtractParameters> answer;
    std::vector<GallerySubsetAsk> asked;
    std::vector<GalleryExtractParameters> extracted;
};

TEST_F(GalleryOfTimeSeries, TheSizeReductionAsksItsDialogAndClearsTheOptionTheModeDoesNotApply) {
    Show();
    m_view->ShowDisplayBars();
    const CGalleryDialogBar& bar = m_owner.bars.gallery;
    EXPECT_EQ(bar.IsEnabled(GalleryBarButton::kSubset), 0) << "no size reduction to offer";
    auto flow = std::make_shared<FakeSubsetFlow>();
    m_view->SetSubsetFlow(flow);
    EXPECT_NE(bar.IsEnabled(GalleryBarButton::kSubset), 0);
    auto* running = new test_support::FakeOperation;
    m_owner.operation = running;
    m_view->RefreshDisplayState();
    EXPECT_EQ(bar.IsEnabled(GalleryBarButton::kSubset), 0) << "while an operation runs";
    m_owner.operation = nullptr;
    running->Release();
    m_view->RefreshDisplayState();
    ASSERT_TRUE(m_view->OnCommand(GalleryBarButton::kTime, 0));
    m_owner.bars.slice.SetPlaneIndex(2, true);
    ASSERT_TRUE(m_view->OnCommand(SliceBarControl::kPlaneSlider, 0));

    // Cancelled: nothing extracted.
    EXPECT_TRUE(m_view->OnCommand(GalleryBarButton::kSubset, 0));
    ASSERT_EQ(flow->asked.size(), 1u);
    EXPECT_TRUE(flow->extracted.empty());
    const GallerySubsetAsk& ask = flow->asked[0];
    EXPECT_EQ(ask.dialogTemplate, 4083) << "the time gallery's dialog";
    EXPECT_EQ(ask.block.NumberTimePoints, 3);
    EXPECT_EQ(ask.block.NumberPlanes, 4);
    EXPECT_EQ(ask.block.CurrentZ, 1);
    EXPECT_EQ(ask.block.CurrentTime, 0);
    // The dialog's "Click" finds the tile under a screen point: time 2 at plane -1.
    ASSERT_TRUE(ask.tileAt);
    const QRect tile2 = ToQRect(m_view->Tiles()[2]);
    EXPECT_EQ(ask.tileAt(m_view->mapToGlobal(tile2.center())), (GalleryPickedTile{-1, 2}));

    // OK with both flags set: the time gallery keeps the plane, never the time point, and the
    // extraction gets the dialog's block.
    GalleryExtractParameters chosen = ask.block;
    chosen.FirstTime = 2;
    chosen.ForceCurrentZ = chosen.ForceCurrentTime = chosen.Force8Bit = 1;
    flow->answer = chosen;
    EXPECT_TRUE(m_view->OnCommand(GalleryBarButton::kSubset, 0));
    ASSERT_EQ(flow->extracted.size(), 1u);
    GalleryExtractParameters expected = chosen;
    expected.ForceCurrentTime = 0;
    EXPECT_EQ(flow->extracted[0], expected);
}

} // namespace
} // namespace ostra
