// The multiple-image view offscreen with the real painter: tiles of a test view in their grid
// with one-pixel separators, the empty cell in the background, the failure without tiles, the
// view's bitmap against its grab, the zoom factor in fit-to-window, printing and fitted drawing.
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/recording_view_multiple_image.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using MultipleImageFrame = test_support::FakeViewFrame;

// n tiles of the document's one image, every one selected as it is drawn.
class TiledView final : public CRecordingViewMultipleImage {
public:
    using CRecordingViewMultipleImage::CRecordingViewMultipleImage;
    std::uint32_t GetTileCount() override { return tiles; }
    // Recording the index without switching anything means each tile draws the same picture, so
    // the grey checked in one tile holds for all; returning true tells the caller that the tile
    // can be drawn.
    bool SelectTile(std::uint32_t index) override {
        selected.push_back(index);
        return true;
    }
    // A test that changes this calls RecalcLayout afterwards, because the tile rectangles are
    // worked out there and not while painting.
    std::uint32_t tiles = 5;
    std::vector<std::uint32_t> selected;
};

constexpr QRgb kWhite = 0xFFFFFFFF;
// A sample of 128 in a channel coloured 0xFFFFFF comes out as 0x80 in red, green and blue; the
// leading FF is the opaque alpha that QImage::pixel reports.
constexpr QRgb kGrey = 0xFF808080;

// Puts a 400 x 300 view with five 40 x 40 tiles on screen before each test. Members are destroyed
// in reverse order, so the frame goes before the owner and the fake host that the view was set up
// with.
class MultipleImageView : public ::testing::Test {
protected:
    // The samples and the format come first, since the layout at the end depends on both. A failed
    // ASSERT here ends the setup, and gtest then skips the test body, so the tests can use m_view
    // without checking it.
    void SetUp() override {
        // Square tiles: five of them take three columns and two rows.
        CImageContainer* image = m_owner.image.MakeImage(1, 1, 1, 40, 40);
        ASSERT_TRUE(image);
        const std::vector<std::uint8_t> line(40, 128);
        for (std::int64_t y = 0; y < 40; ++y)
            ASSERT_TRUE(image->WriteLine(0, 0, 0, y, 40, SampleType::k8Bit, line.data()));
        CDisplayFormat& format = m_owner.painter.GetFormat();
        format.SetChannelValue(0, 0xFFFFFF); // grey
        // With fit off and exponent 0 one sample is one pixel, which is why the tests can count in
        // tiles of 40 pixels.
        format.SetFitFlag(0);
        format.SetZoomExponent(0);
        // The key 3 has to match the one given to Create below; the factory is the fixture's own,
        // so this registration touches no other test.
        m_factory.Register(3, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new TiledView(type, parent);
        });
        m_frame.resize(400, 300);
        m_view = dynamic_cast<TiledView*>(m_factory.Create(3, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 400, 300);
        m_view->SetSeparators(true);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        // The first argument silences the error box; false lets a failure show one. Tiles() and
        // ImageRect() are read by the tests only after this call.
        ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
    }

    testing::RegisteredFakeHost m_app;
    FakeViewOwner m_owner;
    MultipleImageFrame m_frame;
    CRecordingViewFactory m_factory;
    TiledView* m_view = nullptr;
};

TEST_F(MultipleImageView, FiveTilesShowAsThreeByTwoWithSeparatorsAndAnEmptyCell) {
    const std::vector<ClipRect>& tiles = m_view->Tiles();
    ASSERT_EQ(tiles.size(), 5u);
    const ClipRect image = m_view->ImageRect();
    // Three columns of 40 and the two separators between them make 122 pixels; two rows and one
    // separator make 81.
    EXPECT_EQ(RectWidth(image), 3 * 40 + 2);
    EXPECT_EQ(RectHeight(image), 2 * 40 + 1);
    // A ClipRect's right and bottom lie one past its last pixel. Counted from the image's corner,
    // tile 0 covers columns 0 to 39 with right = 40, the separator is column 40 and tile 1 starts
    // at 41.
    EXPECT_EQ(tiles[1].left, tiles[0].right + 1);
    EXPECT_EQ(tiles[3].top, tiles[0].bottom + 1);

    // Showing the window may already have painted the tiles, so the list is emptied to hold just
    // the indices of the grab below.
    m_view->selected.clear();
    const QImage shot = m_view->grab().toImage();
    for (std::uint32_t i = 0; i < 5; ++i) {
        const QRect tile = ToQRect(tiles[i]);
        EXPECT_EQ(shot.pixel(tile.topLeft()), kGrey) << i;
        EXPECT_EQ(shot.pixel(tile.bottomRight()), kGrey) << i;
        // QRect::right() is the last pixel inside, so one more is the separator. For tile 2, the
        // last of its row, that pixel is already outside the 122-pixel image and the white is the
        // view's background.
        EXPECT_EQ(shot.pixel(tile.right() + 1, tile.top()), kWhite) << i << ": separator right";
        EXPECT_EQ(shot.pixel(tile.left(), tile.bottom() + 1), kWhite) << i << ": separator below";
    }
    // Tile 4 is the middle one of the second row, so the sixth cell begins one separator after it,
    // 82 pixels from the image's left edge.
    const QRect empty(tiles[4].right + 1, tiles[4].top, 40, 40);
    EXPECT_EQ(shot.pixel(empty.center()), kWhite) << "the empty cell";
    EXPECT_TRUE(QRect(ToQRect(image)).contains(empty.center()));
    EXPECT_EQ(m_view->selected, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
}

TEST_F(MultipleImageView, EventStripsShowTheEventsOfTheShownTimePointAndTheirPopup) {
    // Four time points a second apart and a marker during the third; the xy picture of one time
    // point shows its events as squares in the strip left of each tile.
    CImageContainer* image = m_owner.image.MakeImage(1, 4, 1, 40, 40);
    ASSERT_TRUE(image);
    const std::vector<std::uint8_t> line(40, 128);
    for (std::int64_t t = 0; t < 4; ++t)
        for (std::int64_t y = 0; y < 40; ++y)
            ASSERT_TRUE(image->WriteLine(0, t, 0, y, 40, SampleType::k8Bit, line.data()));
    double* stamps = image->GetTimeStamps().SetTimeStampCount(4, false);
    ASSERT_NE(stamps, nullptr);
    for (int t = 0; t < 4; ++t)
        stamps[t] = t;
    // 2.5 lies between the stamps 2 and 3, so the event belongs to time index 2 and must not show
    // at index 0.
    ASSERT_TRUE(image->AddEvent(2.5, "stimulus"));
    m_view->tiles = 2;
    m_view->SetStrips(true);
    ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
    ASSERT_EQ(m_view->Strips().size(), 2u);
    const QRect strip = ToQRect(m_view->Strips()[1]);
    EXPECT_EQ(strip.width(), 7);
    EXPECT_EQ(strip.right() + 1, m_view->Tiles()[1].left) << "left of its tile";
    // RGB32 gives every pixel an alpha of 0xFF, so the values compare directly with qRgb().
    const auto shot = [&] {
        return m_view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(shot().pixel(strip.left() + 3, strip.top() + 3), kWhite) << "time point 0: none";

    // Only the time index changes, so no new layout is needed and the strip's rectangle read above
    // stays valid.
    m_owner.painter.GetFormat().SetTimeIndex(2);
    const QImage third = shot();
    EXPECT_EQ(third.pixel(strip.left(), strip.top()), qRgb(255, 0, 0)) << "a red square";
    // The square is as high as the strip is wide: rows 0 to 6 are red and row 7 is white again.
    EXPECT_EQ(third.pixel(strip.right(), strip.top() + 6), qRgb(255, 0, 0));
    EXPECT_EQ(third.pixel(strip.left() + 3, strip.top() + 7), kWhite) << "of the strip's width";

    // Resting on the strip shows the popup left of the mouse; the tile closes it.
    const QPoint on = strip.topLeft() + QPoint(3, 10);
    QMouseEvent move(QEvent::MouseMove, QPointF(on), m_view->mapToGlobal(QPointF(on)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view, &move);
    // The time is padded to ten characters, hence the five spaces before 2.500.
    EXPECT_EQ(m_view->EventMarkers().AnnotationText(), "     2.500 s : stimulus");
    const QPoint off = ToQRect(m_view->Tiles()[1]).center();
    QMouseEvent away(QEvent::MouseMove, QPointF(off), m_view->mapToGlobal(QPointF(off)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view, &away);
    EXPECT_FALSE(m_view->EventMarkers().HasAnnotation());

    // Shown again; the pointer leaves without a move over the view: the frame's tick closes it.
    QCoreApplication::sendEvent(m_view, &move);
    ASSERT_TRUE(m_view->EventMarkers().HasAnnotation());
    // The tick has no mouse event to read a position from, so the cursor itself is moved, first
    // onto the strip and then off it.
    QCursor::setPos(m_view->mapToGlobal(on));
    EXPECT_TRUE(m_view->OnCommand(RecordingViewCommand::kTick, 0));
    EXPECT_TRUE(m_view->EventMarkers().HasAnnotation()) << "still on the strip";
    QCursor::setPos(m_view->mapToGlobal(off));
    EXPECT_TRUE(m_view->OnCommand(RecordingViewCommand::kTick, 0));
    EXPECT_FALSE(m_view->EventMarkers().HasAnnotation());
    EXPECT_EQ(m_view->CallsOffUiThread(), 0);

    // Drawn into a picture whose clip leaves the strip out: nothing drawn, and no failure.
    QImage picture(m_view->size(), QImage::Format_RGB32);
    // Green is neither the marker's red nor the strip's white, so any pixel that is still green
    // was not drawn on.
    picture.fill(Qt::green);
    const QRect tile = ToQRect(m_view->Tiles()[1]);
    const QRect visible = m_view->ClientRect() & ToQRect(m_view->ImageRect());
    {
        QPainter painter(&picture);
        painter.setClipRect(tile);
        EXPECT_TRUE(m_view->EventMarkers().DrawInImage(painter, strip, tile, visible, image,
                                                       &m_view->Links()));
    }
    EXPECT_EQ(picture.pixel(strip.left(), strip.top()), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(strip.left() + 3, strip.bottom()), qRgb(0, 255, 0));
    {
        QPainter painter(&picture);
        EXPECT_TRUE(m_view->EventMarkers().DrawInImage(painter, strip, tile, visible, image,
                                                       &m_view->Links()));
        // Without an image the call fails, and the checks below find the strip as the successful
        // call before it left it.
        EXPECT_FALSE(m_view->EventMarkers().DrawInImage(painter, strip, tile, visible, nullptr,
                                                        &m_view->Links()));
    }
    EXPECT_EQ(picture.pixel(strip.left(), strip.top()), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(strip.left() + 3, strip.bottom()), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(strip.left() - 1, strip.top()), qRgb(0, 255, 0)) << "inside the strip";
}

TEST_F(MultipleImageView, WithoutTilesEveryLayoutFailsLoudOrQuiet) {
    m_view->tiles = 0;
    // Boxes are counted from here, so the test doesn't depend on what the setup may have reported.
    const std::size_t boxes = m_app.host.boxes().size();
    EXPECT_FALSE(m_view->RecalcLayout(true, nullptr));
    EXPECT_EQ(m_app.host.boxes().size(), boxes) << "quiet";
    EXPECT_FALSE(m_view->RecalcLayout(false, nullptr));
    ASSERT_EQ(m_app.host.boxes().size(), boxes + 1);
    EXPECT_EQ(m_app.host.boxes().back().text,
              "Can not calculate the screen size.\n No access to image data. ");
    EXPECT_FALSE(m_view->GetZoomFactor().has_value());
}

TEST_F(MultipleImageView, TheViewBitmapEqualsTheGrabOfTheVisiblePart) {
    for (const bool dib : {true, false}) {
        const QImage bitmap = m_view->CreateViewBitmap(dib);
        ASSERT_FALSE(bitmap.isNull());
        EXPECT_EQ(bitmap.format(), dib ? QImage::Format_RGB888 : QImage::Format_RGB32);
        const QRect visible = m_view->ClientRect() & ToQRect(m_view->ImageRect());
        ASSERT_EQ(bitmap.size(), visible.size());
        const QImage shot = m_view->grab(visible).toImage();
        int differ = 0;
        // Differing pixels are summed so that a mismatch gives one failure with its size instead
        // of one for each pixel.
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                differ += bitmap.pixel(x, y) != shot.pixel(x, y);
        EXPECT_EQ(differ, 0) << dib;
    }
}

TEST_F(MultipleImageView, FitScalesTheTilesAndTheFactorIsTileZeroOverTheNaturalWidth) {
    m_view->tiles = 1;
    m_owner.painter.GetFormat().SetFitFlag(1);
    ASSERT_TRUE(m_view->RecalcLayout(false, nullptr));
    const ClipRect tile = m_view->Tiles().at(0);
    const QRect client = m_view->ClientRect();
    // 40 x 40 fitted into the client with its aspect, centred.
    EXPECT_EQ(RectHeight(tile), client.height());
    // The client is wider than high, so its height limits the square tile. With a client of 400 x
    // 300 the tile is 300 x 300 from x = 50, and the factor is 300 / 40 = 7.5.
    EXPECT_EQ(RectWidth(tile), client.height());
    EXPECT_NEAR(tile.left, (client.width() - RectWidth(tile)) / 2, 1);
    EXPECT_DOUBLE_EQ(m_view->GetZoomFactor().value_or(0), RectWidth(tile) / 40.0);
    ClipRect content;
    EXPECT_FALSE(m_view->GetContentRect(content)) << "no content size in fit-to-window";
}

TEST_F(MultipleImageView, PrintingPlacesTheWholeContentAndDrawsEveryTileAtTheOrigin) {
    const std::optional<PrintTileInfo> tile = m_view->GetPrintTile(0, {0, 0, 1000, 700});
    ASSERT_TRUE(tile);
    // The width decides: 1000 / 122 is about 8.2 and 700 / 81 about 8.6, and the smaller one is
    // taken down to the whole number 8.
    EXPECT_DOUBLE_EQ(tile->scaleX, 8.0) << "122 x 81 eight times on the page";
    EXPECT_FALSE(m_view->GetPrintTile(1, {0, 0, 1000, 700}));
    const std::optional<ClipRect> bitmap = m_view->GetBitmapTile(0);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(ToQRect(*bitmap), QRect(0, 0, 122, 81));

    // A zoom other than 0 shows that printing sets its own factor of 1 and afterwards restores the
    // user's.
    m_owner.painter.GetFormat().SetZoomExponent(1);
    QImage page(300, 200, QImage::Format_RGB32);
    page.fill(Qt::black);
    {
        QPainter painter(&page);
        ASSERT_TRUE(m_view->PrintTile(painter, QPoint(10, 20), false));
    }
    EXPECT_EQ(page.pixel(10, 20), kGrey) << "tile 0 at the origin, at factor 1";
    // Tile 4 sits in column 1 and row 1, so it starts 41 pixels from the origin both ways, and 39
    // more reach its last pixel.
    EXPECT_EQ(page.pixel(10 + 41 + 39, 20 + 41 + 39), kGrey) << "tile 4";
    // The setup switched separators on, yet the gap keeps the page's black; the tiles still stand
    // 41 pixels apart.
    EXPECT_EQ(page.pixel(10 + 40, 20), 0xFF000000u) << "separators are not printed";
    EXPECT_EQ(m_owner.painter.GetFormat().GetZoomExponent(), 1) << "the zoom comes back";
}

// The fixture has five tiles, but the fitted drawing holds the single 40 x 40 image and not the
// 122 x 81 grid, which would come out wider than 100 pixels.
TEST_F(MultipleImageView, TheFittedImageKeepsItsAspectCentred) {
    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        ASSERT_TRUE(m_view->DrawImageFitted(painter, QRect(0, 0, 200, 100)));
    }
    // 40 x 40 into 200 x 100: 100 x 100, from x = 50.
    EXPECT_EQ(canvas.pixel(50, 50), kGrey);
    // The image covers columns 50 to 149, so this is its last pixel, and the two checks below take
    // the columns just outside it.
    EXPECT_EQ(canvas.pixel(149, 99), kGrey);
    EXPECT_EQ(canvas.pixel(49, 50), 0xFF000000u);
    EXPECT_EQ(canvas.pixel(150, 50), 0xFF000000u);
}

} // namespace
} // namespace ostra
