// The split window offscreen with the real painter and a test owner: a tile per channel and the
// mix, with their words for plain images and images of one line per plane, each channel tile
// the painter's own single-channel picture, a scan's band redrawn in every tile, the read-out
// over a channel tile and the mix, event strips only for time series, and the fitted copy.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_split.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/recording/scan_job.h>
#include <data-server/recording/scan_monitor.h>
#include <data-server/views/tests/fake_image_overlays.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using SplitFrame = test_support::FakeViewFrame;

// Installed as an event filter on the view, it records the region of each paint event, which shows
// how much of the window an update covered.
class SplitPaintRects final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(e)->region());
        // Returning false lets the event go on to the view, which still paints as usual.
        return false;
    }
    std::vector<QRegion> regions;
};

// Carries only the operation kind and the progress counters of a scan. No test starts it as a
// thread; At() puts it at a given line instead.
class FakeSplitScanJob final : public CSharedObjectThread {
public:
    // The kind marks the object as a scan job and is set before any progress is reported with it.
    FakeSplitScanJob() { m_operationKind.store(CScanJob::kScanOperationKind); }
    void At(std::int32_t line) {
        SetCounter(ScanProgressCounter::kLine, line);
        SetCounter(ScanProgressCounter::kPlane, 0);
        SetCounter(ScanProgressCounter::kTimePoint, 0);
        SetCounter(ScanProgressCounter::kKind, kScanProgressPlain);
    }
    using CSharedObjectThread::Release;
};

// Red, green and blue as COLORREF.
constexpr std::uint32_t kSplitColors[] = {0x0000FF, 0x00FF00, 0xFF0000};

// Make builds image and view together. It overwrites m_view without deleting it, so a test that
// calls Make twice has to delete the first view itself.
class SplitView : public ::testing::Test {
protected:
    // A plane of 256 x 256 (or, with `linePerPlane`, 256 planes of one line) in `channels`
    // 8-bit channels: channel c holds (x + 40 c) mod 256 at sample x.
    void Make(std::uint32_t channels, std::uint32_t times = 1, bool linePerPlane = false) {
        // Both layouts give 256 rows of 256 samples with the same content, so only the image's
        // kind differs between them.
        const std::uint32_t lines = linePerPlane ? 1 : 256;
        const std::uint32_t planes = linePerPlane ? 256 : 1;
        CImageContainer* image = m_owner.image.MakeImage(channels, times, planes, lines, 256);
        ASSERT_TRUE(image);
        image->m_scanType = linePerPlane ? 1 : 0;
        image->SetVoxelSize(1e-6, 1e-6, 1e-6);
        std::vector<std::uint8_t> row(256);
        for (std::uint32_t c = 0; c < channels; ++c) {
            // Sample 100 holds 100 in channel 0 and 140 in channel 1. The value wraps at 256:
            // sample 220 of channel 1 is 260 - 256 = 4.
            for (std::size_t x = 0; x < row.size(); ++x)
                row[x] = static_cast<std::uint8_t>((x + 40 * c) % 256);
            for (std::uint32_t t = 0; t < times; ++t)
                for (std::uint32_t p = 0; p < planes; ++p)
                    for (std::uint32_t l = 0; l < lines; ++l)
                        ASSERT_TRUE(
                            image->WriteLine(c, t, p, l, 256, SampleType::k8Bit, row.data()));
        }
        // Colours and names go into the document's table as well as the container's own, so both
        // give the same answer whichever one is read.
        for (CChannelColorTable* colors : {&m_owner.image.colors, image->GetChannelColorTable()})
            for (std::uint32_t c = 0; c < channels; ++c) {
                (void)colors->SetChannelColor(static_cast<int>(c), kSplitColors[c % 3]);
                (void)colors->SetChannelName(static_cast<int>(c),
                                             ("Ch" + std::to_string(c + 1)).c_str());
            }
        m_owner.channelControl.ContainerPipe().SetPeer(&m_owner.image);
        m_owner.painter.SetContainerOverlaySource(&m_overlays);
        CDisplayFormat& format = m_owner.painter.GetFormat();
        format.SetFitFlag(0);
        // Exponent -1 shows the image at half size: 256 samples take 128 pixels, and pixel 50 of a
        // tile shows sample 100.
        format.SetZoomExponent(-1);
        RegisterSplitView();
        m_frame.resize(700, 560);
        m_view = dynamic_cast<CRecordingViewSplit*>(
            CRecordingViewFactory::Instance().Create(9, m_owner, &m_frame));
        ASSERT_TRUE(m_view) << "type 9 is the split view";
        m_view->setGeometry(0, 0, 700, 560);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_view->OnInitialUpdate();
        m_view->ShowDisplayBars();
        m_view->RefreshDisplayState();
    }
    ~SplitView() override {
        // The pipe is unhooked and the view deleted here, before the members they refer to are
        // destroyed.
        m_owner.channelControl.ContainerPipe().SetPeer(nullptr);
        delete m_view;
    }
    QImage Grab() { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The painter's own picture of the image with `preset` at `tile`.
    QImage PaintersPicture(int preset, std::int32_t channel, const ClipRect& tile) {
        // As large as the view, so that a tile's window coordinates can be used unchanged in this
        // picture.
        QImage picture(m_view->size(), QImage::Format_RGB32);
        // A new QImage has undefined contents, and the painter need not cover all of it.
        picture.fill(Qt::black);
        (void)m_view->Links().DisplayKind().SetPreset(preset, channel);
        QPainter painter(&picture);
        QtPainterDevice device(painter);
        const QRect client = m_view->ClientRect();
        // EXPECT and not ASSERT, because this function returns a value. The preset set above also
        // changes the painter's format, so a test takes the window's picture before calling this.
        EXPECT_TRUE(m_owner.painter.Draw(m_owner.image.container, &device, false, ToClip(client),
                                         tile, true));
        return picture;
    }

    test_support::FakeImageOverlays m_overlays;
    FakeViewOwner m_owner;
    SplitFrame m_frame;
    CRecordingViewSplit* m_view = nullptr;
};

TEST_F(SplitView, EachChannelHasATileBeforeTheMixWithTheWordOfItsImage) {
    struct Case {
        bool linePerPlane;
        std::int32_t channelWord, mixedWord;
    };
    // A channel tile adds 0x40 to the word of its image: 0 becomes 0x40, and 0x2001 becomes
    // 0x2041.
    for (const Case c : {Case{false, 0x40, 0}, Case{true, 0x2041, 0x2001}}) {
        SCOPED_TRACE(c.linePerPlane);
        // An ASSERT that fails inside Make leaves only Make; this wrapper ends the test too,
        // before it uses a null view.
        ASSERT_NO_FATAL_FAILURE(Make(3, 1, c.linePerPlane));
        ASSERT_EQ(m_view->Tiles().size(), 4u) << "three channels and the mix";
        for (std::uint32_t i = 0; i < 4; ++i) {
            // SelectTile puts the tile's settings into the painter's format, so the format is read
            // after it, once per tile.
            ASSERT_TRUE(m_view->SelectTile(i));
            const CDisplayFormat& format = m_owner.painter.GetFormat();
            // The top bit of the 16-bit word is masked out and plays no part in the comparison.
            EXPECT_EQ(format.m_formatWord & 0x7FFF, i < 3 ? c.channelWord : c.mixedWord) << i;
            if (i < 3) {
                EXPECT_EQ(format.m_singleChannel, static_cast<int>(i));
            }
        }
        // The view goes before the next round's Make, and the null pointer keeps the destructor
        // from deleting it again if that Make fails early.
        delete m_view;
        m_view = nullptr;
    }
}

TEST_F(SplitView, ChannelTilesAreThePaintersSingleChannelPicturesSeparatedByBackgroundLines) {
    ASSERT_NO_FATAL_FAILURE(Make(2));
    const QImage shot = Grab();
    const std::vector<ClipRect> tiles = m_view->Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const QRect tile = ToQRect(tiles[i]);
        // Preset 6 with the channel's index gives the single-channel picture, preset 0 the mix,
        // which is the last tile.
        const QImage expected = i < 2 ? PaintersPicture(6, static_cast<std::int32_t>(i), tiles[i])
                                      : PaintersPicture(0, 0, tiles[i]);
        int different = 0;
        // Every seventh pixel in both directions is compared, 19 x 19 points for a tile of 128 x
        // 128.
        for (int y = tile.top(); y <= tile.bottom(); y += 7)
            for (int x = tile.left(); x <= tile.right(); x += 7)
                different += shot.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(different, 0) << "tile " << i;
        // QRect::right() is the last column inside the tile, so right() + 1 is the first one of
        // the separator.
        EXPECT_EQ(shot.pixel(tile.right() + 1, tile.center().y()), qRgb(255, 255, 255))
            << "the separator right of tile " << i;
    }
    // Sample 100: channel 0 holds 100 (red), channel 1 140 (green).
    EXPECT_EQ(shot.pixel(ToQRect(tiles[0]).topLeft() + QPoint(50, 10)), qRgb(100, 0, 0));
    // The mix adds the channels' colours: 100 in red from channel 0 and 140 in green from channel
    // 1.
    EXPECT_EQ(shot.pixel(ToQRect(tiles[2]).topLeft() + QPoint(50, 10)), qRgb(100, 140, 0));
}

TEST_F(SplitView, TheReadOutNamesAChannelOverItsTileEvenWhenBlackAndLeavesItOutOfTheMix) {
    ASSERT_NO_FATAL_FAILURE(Make(2));
    (void)m_owner.image.colors.SetChannelColor(1, 0);
    const auto readAt = [&](std::size_t tile) {
        QCursor::setPos(
            m_view->mapToGlobal(ToQRect(m_view->Tiles()[tile]).topLeft() + QPoint(50, 10)));
        return m_view->AppendIntensityText().value_or("none");
    };
    EXPECT_EQ(readAt(1), ", Intensity (101,21) Ch2: 140") << "black, but its own tile";
    EXPECT_EQ(readAt(0), ", Intensity (101,21) Ch1: 100");
    EXPECT_EQ(readAt(2), ", Intensity (101,21) Ch1: 100") << "the mix leaves it out";
}

TEST_F(SplitView, OnlyTimeSeriesShowEventStrips) {
    ASSERT_NO_FATAL_FAILURE(Make(2, 1));
    EXPECT_TRUE(m_view->Strips().empty()) << "a single time point";
    delete m_view;
    m_view = nullptr;
    ASSERT_NO_FATAL_FAILURE(Make(2, 3));
    EXPECT_EQ(m_view->Strips().size(), 3u) << "one per tile";
    // The separator runs below the tile and its strip together.
    const QImage shot = Grab();
    for (std::size_t i = 0; i < 3; ++i) {
        const QRect strip = ToQRect(m_view->Strips()[i]);
        // The union of strip and tile; its bottom is the lower edge of whichever reaches further
        // down.
        const QRect cell = strip | ToQRect(m_view->Tiles()[i]);
        EXPECT_EQ(shot.pixel(strip.center().x(), cell.bottom() + 1), qRgb(255, 255, 255)) << i;
    }
}

TEST_F(SplitView, AScanBandIsRedrawnInEveryTile) {
    ASSERT_NO_FATAL_FAILURE(Make(2));
    SplitPaintRects log;
    m_view->installEventFilter(&log);
    auto* job = new FakeSplitScanJob;
    job->At(100);
    m_view->OnScanProgress(job);
    job->At(160);
    m_view->OnScanProgress(job);
    job->Release();
    // `band` below refers into log.regions. A further paint event could move the vector's storage,
    // so recording stops first.
    m_view->removeEventFilter(&log);
    // No events are processed in between, so both paints must have happened inside OnScanProgress
    // itself.
    ASSERT_EQ(log.regions.size(), 2u);
    const QRegion& band = log.regions[1];
    for (const ClipRect& tile : m_view->Tiles()) {
        // Lines 100 ... 160 at half size, across the tile.
        const QRect t = ToQRect(tile);
        const QRect expected(t.left(), t.top() + 51, t.width(), 28);
        EXPECT_TRUE(band.contains(expected)) << t.left() << "," << t.top();
        EXPECT_FALSE(band.contains(QPoint(t.center().x(), t.top() + 40))) << "lines before";
        EXPECT_FALSE(band.contains(QPoint(t.center().x(), t.top() + 90))) << "lines after";
    }
    m_view->OnScanProgress(nullptr);
}

TEST_F(SplitView, TheCopyFitsEveryTileIntoItsRectangleAndKeepsTheWindowsLayout) {
    ASSERT_NO_FATAL_FAILURE(Make(2));
    const ClipRect before = m_view->ImageRect();
    QImage copy(300, 100, QImage::Format_RGB32);
    copy.fill(Qt::black);
    {
        // The inner scope ends the painter before the pixels of the copy are read.
        QPainter painter(&copy);
        ASSERT_TRUE(m_view->DrawIntoDC(painter, copy.rect()));
    }
    // The tiles are fitted only for the copy; the window's own setting has to be 0 again
    // afterwards.
    EXPECT_EQ(m_owner.painter.GetFormat().GetFitFlag(), 0);
    EXPECT_EQ(RectWidth(m_view->ImageRect()), RectWidth(before));
    EXPECT_EQ(m_view->ImageRect().top, before.top);
    // Every tile fitted into the copy: red alone in channel 0's, red and green in the mix.
    int redAlone = 0;
    int both = 0;
    for (int y = 0; y < copy.height(); y += 3)
        for (int x = 0; x < copy.width(); x += 3) {
            const QRgb p = copy.pixel(x, y);
            // Counts are compared and not positions, so the test does not depend on where the
            // fitted tiles lie. The comparison adds 1 when true; pixels of the green tile have no
            // red and count in neither sum.
            redAlone += qRed(p) > 0 && qGreen(p) == 0 && qBlue(p) == 0;
            both += qRed(p) > 0 && qGreen(p) > 0;
        }
    EXPECT_GT(redAlone, 100);
    EXPECT_GT(both, 100);
}

} // namespace
} // namespace ostra
