// The gallery window offscreen with the real painter: a z-stack as a grid of its planes with
// one-pixel separators and the strip-free layout, the tiles past the paint's budget black at
// first and then filled by the tile worker, a stale worker tile dropped, the tile under a
// screen point, and the worker stopped when the bars are hidden.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_gallery.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/painter_format_records.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QPainter>
#include <QScreen>
#include <QTest>

#include <atomic>
#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

class GalleryFrame final : public QWidget, public IViewFrame {
public:
    void SetActiveView(QWidget* view, bool) override { active = view; }
    QWidget* GetActiveView() const override { return active; }
    QWidget* OuterWindow() override { return this; }
    QWidget* active = nullptr;
};

constexpr std::uint32_t kGalleryPlanes = 16;
constexpr std::uint32_t kGallerySide = 32;

std::uint8_t PlaneValue(std::uint32_t plane) {
    return static_cast<std::uint8_t>(20 + 12 * plane);
}

class GalleryView : public ::testing::Test {
protected:
    void SetUp() override {
        CImageContainer* image =
            m_owner.image.MakeImage(1, 1, kGalleryPlanes, kGallerySide, kGallerySide);
        ASSERT_TRUE(image);
        for (std::uint32_t p = 0; p < kGalleryPlanes; ++p) {
            const std::vector<std::uint8_t> line(kGallerySide, PlaneValue(p));
            for (std::uint32_t y = 0; y < kGallerySide; ++y)
                ASSERT_TRUE(
                    image->WriteLine(0, 0, p, y, kGallerySide, SampleType::k8Bit, line.data()));
        }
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
    // Whether every pixel of tile i in the grab shows the grey of plane i.
    bool TileShowsItsPlane(const QImage& shot, std::uint32_t i) {
        const QRect tile = ToQRect(m_view->Tiles()[i]);
        const QRgb want = ExpectedGrey(i);
        for (const QPoint at : {tile.topLeft(), tile.bottomRight(), tile.center()})
            if (shot.pixel(at) != want)
                return false;
        return true;
    }
    // The painter's picture of plane i alone, drawn as the plain view draws it.
    QRgb ExpectedGrey(std::uint32_t plane) {
        IPainterIndices indices;
        indices.Bind(&m_owner.painter);
        const std::int32_t was = indices.GetPlaneIndex();
        indices.SetPlaneIndex(static_cast<std::int32_t>(plane));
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
        return picture.pixel(kGallerySide / 2, kGallerySide / 2);
    }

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
    // What the window shows, read without painting it again (a new paint defers anew).
    const auto onScreen = [&] {
        return m_frame.screen()
            ->grabWindow(m_frame.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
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

} // namespace
} // namespace ostra
