// The gallery of a z-stack scanned by the offline instrument in a separate mavik, in an MDI
// frame: its planes as a 4 x 4 grid of tiles with one-pixel separators, each tile the painter's
// picture of its plane, the depth captions in the caption colour, and the window export of the
// gallery's contents drawing the same picture. The acquisition headers name members "slots",
// which Qt's headers make a keyword: they come first.
#include <data-server/views/ui/tests/views_in_area_process_fixture.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/display/render/ui/qt_painter_device.h>
#include <data-server/files/conversion/ui/window_export_bitmaps.h>
#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/tests/fake_recording_window_host.h>
#include <data-server/views/gallery_model.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/painter_format_records.h>
#include <data-server/views/ui/recording_view_gallery.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/testing/qt_wait_until.h>

#include <QMdiArea>
#include <QPainter>
#include <QTest>

#include <set>
#include <string>

namespace ostra {
namespace {

using platform::Variant;
using platform::testing::WaitProcessingEvents;
using test_support::Put;

constexpr std::int32_t kStackPlanes = 16;
constexpr std::int32_t kYellowLabels = 0x00FFFF; // as the bar keeps colours: blue, green, red

class GalleryOfAScannedStack : public test_support::ViewsInAreaProcessTest {
protected:
    void SetUp() override {
        ViewsInAreaProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenWindowsInArea(1000, 800);
    }

    // A 256 x 256 x 16 z-stack of two channels at 1 µm, shown in the gallery at half size.
    void ScanAndShow() {
        ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels("Stack", 256, 256));
        Put(m_recording.get(), "PlanesPerVolume", Variant(kStackPlanes));
        Put(m_recording.get(), "PlaneSpacing", Variant(1.0));
        m_doc = NewJob().Start(nullptr, m_recording.get(), true);
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(WaitForScanEnd(1, 1));
        ASSERT_EQ(m_doc->GetImageContainer()->GetDimensions().planes,
                  static_cast<std::uint32_t>(kStackPlanes));
        m_windows = dynamic_cast<CRecordingWindowManager*>(&m_doc->GetWindowManager());
        ASSERT_TRUE(m_windows);
        ASSERT_TRUE(m_windows->SwitchToWindowType(RecordingWindowType::kGallery, true, false));
        ASSERT_TRUE(WaitProcessingEvents([&] {
            CRecordingView* view = m_windows->GetActiveWindow();
            return view && view->WindowType() == RecordingWindowType::kGallery && view->isVisible();
        }));
        m_view = dynamic_cast<CRecordingViewGallery*>(m_windows->GetActiveWindow());
        ASSERT_TRUE(m_view) << "type 10 is the gallery";
        // Room for the whole gallery.
        QWidget* outer = m_windows->Frame()->Outer();
        outer->resize(outer->size() - m_view->size() + QSize(640, 640));
        CDisplayFormat& format = m_windows->GetPainter()->GetFormat();
        format.SetFitFlag(0);
        format.SetZoomExponent(-1);
        m_view->Relayout();
        ASSERT_TRUE(WaitProcessingEvents([&] {
            return m_view->Tiles().size() == static_cast<std::size_t>(kStackPlanes) &&
                   ToQRect(m_view->Tiles()[0]).width() == 128 &&
                   m_view->ClientRect().contains(ToQRect(m_view->ImageRect()));
        })) << "16 tiles of 128 x 128, all in the window: "
            << m_view->Tiles().size() << " tiles, "
            << (m_view->Tiles().empty() ? 0 : ToQRect(m_view->Tiles()[0]).width())
            << " wide, image " << ToQRect(m_view->ImageRect()).width() << " x "
            << ToQRect(m_view->ImageRect()).height() << " client " << m_view->ClientRect().width()
            << " x " << m_view->ClientRect().height() << " zoom "
            << m_windows->GetPainter()->GetFormat().GetZoomExponent();
    }

    QImage Grab() const { return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The painter's own picture of a plane at the tile's size, with the caption when given, as
    // a person would expect the tile to look.
    QImage ExpectedTile(std::int32_t plane, const QSize& size, const QString& caption = {}) {
        CImagePainter painter;
        EXPECT_TRUE(painter.CopyFrom(*m_windows->GetPainter()));
        IPainterDisplayKind kind;
        kind.Bind(&painter);
        (void)kind.SetPreset(GalleryFormatPreset(GalleryKind::kOther, kGalleryZ));
        painter.GetFormat().SetPlaneIndex(plane);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter qp(&picture);
        {
            QtPainterDevice device(qp);
            const ClipRect rect{0, 0, size.width(), size.height()};
            EXPECT_TRUE(painter.Draw(m_doc->GetImageContainer(), &device, false, rect, rect, true));
        }
        if (!caption.isEmpty()) {
            QFont font = m_view->font();
            font.setPixelSize(16);
            qp.setFont(font);
            qp.setPen(QColor(0xFF, 0xFF, 0x00));
            qp.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop, caption);
        }
        return picture;
    }
    // How many pixels of tile i in the shot differ from the expected picture.
    int TileDifferences(const QImage& shot, std::size_t i, const QImage& expected) const {
        const QRect tile = ToQRect(m_view->Tiles()[i]);
        int different = 0;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                different += shot.pixel(tile.left() + x, tile.top() + y) != expected.pixel(x, y);
        return different;
    }

    CRecordingDocument* m_doc = nullptr;
    CRecordingWindowManager* m_windows = nullptr;
    CRecordingViewGallery* m_view = nullptr;
};

TEST_F(GalleryOfAScannedStack, ShowsEveryPlaneCaptionedInItsTileAndExportsTheSamePicture) {
    ASSERT_NO_FATAL_FAILURE(ScanAndShow());
    const std::vector<ClipRect>& tiles = m_view->Tiles();
    std::set<std::int32_t> lefts;
    std::set<std::int32_t> tops;
    for (const ClipRect& tile : tiles) {
        lefts.insert(tile.left);
        tops.insert(tile.top);
    }
    EXPECT_EQ(lefts.size(), 4u);
    EXPECT_EQ(tops.size(), 4u);
    EXPECT_EQ(tiles[1].left, tiles[0].right + 1) << "one pixel between columns";
    EXPECT_EQ(tiles[4].top, tiles[0].bottom + 1) << "one pixel between rows";

    // Without captions every tile is the painter's picture of its plane, between white lines.
    const QImage plain = Grab();
    const QSize tileSize = ToQRect(tiles[0]).size();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(TileDifferences(plain, i, ExpectedTile(static_cast<std::int32_t>(i), tileSize)),
                  0)
            << "tile " << i;
        EXPECT_EQ(plain.pixel(tiles[i].right, tiles[i].top), 0xFFFFFFFFu) << i << ": separator";
    }
    EXPECT_NE(plain.pixel(ToQRect(tiles[0]).center()), plain.pixel(ToQRect(tiles[15]).center()))
        << "the planes differ";

    // The window export of the gallery's contents at the gallery's size: the same picture.
    const QRect image = ToQRect(m_view->ImageRect());
    auto bitmaps = CWindowExportBitmaps::Capture(*m_windows, m_doc->GetImageContainer());
    ASSERT_TRUE(bitmaps);
    const QImage exported =
        bitmaps->GetExportBitmap(ExportContent::kGalleryBitmap, image.width(), image.height(), 0, 0)
            .Image();
    ASSERT_EQ(exported.size(), image.size());
    const QImage shown = plain.copy(image).convertToFormat(QImage::Format_RGB888);
    int different = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            different += exported.pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(different, 0);

    // Captions on, in yellow: "0.0 µm", "1.0 µm" ... at each tile's top left.
    CGalleryDialogBar* bar = m_windows->GetViewReferences().galleryBar;
    ASSERT_TRUE(bar);
    bar->SetLabelColor(kYellowLabels);
    ASSERT_TRUE(bar->Click(GalleryBarButton::kDataLabels));
    ASSERT_TRUE(WaitProcessingEvents([&] { return bar->IsLabelsOn() != 0; }));
    const auto caption = [](std::size_t i) {
        return QString::fromUtf8(std::to_string(i) + ".0 \xC2\xB5m");
    };
    const auto differences = [&](const QImage& picture, std::size_t i) {
        return TileDifferences(picture, i,
                               ExpectedTile(static_cast<std::int32_t>(i), tileSize, caption(i)));
    };
    // The worker draws the captioned tiles after the switch: the picture is taken once it has
    // drawn them all (or the wait gives up and the tiles below say which are not).
    QImage captioned;
    (void)WaitProcessingEvents([&] {
        captioned = Grab();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (differences(captioned, i) != 0)
                return false;
        return true;
    });
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(differences(captioned, i), 0)
            << "tile " << i << " captioned " << caption(i).toStdString();
        int yellow = 0;
        const QRect tile = ToQRect(tiles[i]);
        for (int y = tile.top(); y < tile.top() + 16; ++y)
            for (int x = tile.left(); x < tile.left() + 48; ++x)
                yellow += captioned.pixel(x, y) == qRgb(0xFF, 0xFF, 0x00);
        EXPECT_GT(yellow, 10) << "tile " << i << ": the caption's colour";
    }
}

} // namespace
} // namespace ostra
