// Copy, drag and full-screen output of the image views: the Copy command's bitmap and aggregate
// on the clipboard (and what it leaves alone when it fails), the pictures of each tile as SVG,
// the texts, the drag's formats, and the full-screen window.
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/recording_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/ui/view_tool_window.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>
#include <platform/ui/clipboard.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>

#include <array>
#include <string>
#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using ExportFrame = test_support::FakeViewFrame;

// Indexed by tile number through `at`, so printing a fifth tile would throw instead of picking a
// wrong colour.
const std::array<QColor, 4> kTileColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};

// A view of invented tiles: tile i has the rectangle `tiles[i]` (empty ones too) and is drawn in
// its own colour; its texts are `texts`.
class TilesView final : public CRecordingView {
public:
    using CRecordingView::CRecordingView;
    // Two answers must stay distinct: no value means that the index lies past the last tile, while
    // an empty rectangle is a tile that exists but has nothing to draw. A caller can therefore
    // skip a gap without taking it for the end.
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override {
        if (tile < 0 || tile >= static_cast<std::int32_t>(tiles.size()))
            return std::nullopt;
        return tiles[static_cast<std::size_t>(tile)];
    }
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double,
                   double) override {
        // Noted before drawing, so a test can compare the tiles printed, and their order, with
        // those it expected.
        printed.push_back(tile);
        const ClipRect r = tiles.at(static_cast<std::size_t>(tile));
        // Only the size of the tile's rectangle is used; the position comes from `origin`. A tile
        // {0, 0, 30, 12} asked for at the origin (5, 5) fills 30 x 12 pixels from there.
        painter.fillRect(QRect(origin, QSize(RectWidth(r), RectHeight(r))),
                         kTileColours.at(static_cast<std::size_t>(tile)));
        return true;
    }
    bool GetClipboardText(std::string& text, std::int32_t index) override {
        if (index >= static_cast<std::int32_t>(texts.size()))
            return false;
        text = texts[static_cast<std::size_t>(index)];
        return true;
    }
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override {
        // The centre is the square's top left corner, not its middle: the square reaches 20 pixels
        // to the right and down from it. The full-screen test probes five pixels past the centre
        // for this reason.
        painter.fillRect(QRect(rect.center(), QSize(20, 20)), Qt::red);
        return true;
    }

    std::vector<ClipRect> tiles;
    std::vector<std::string> texts;
    std::vector<std::int32_t> printed;
};

// The clipboard the commands see: it counts its sessions, can refuse to open, and keeps what the
// last session published.
class RecordingClipboard final : public platform::CClipboard {
public:
    // Registers itself as the current clipboard for as long as the fixture lives, and the
    // destructor takes it back so that no pointer to a dead object stays behind.
    RecordingClipboard() { SetCurrent(this); }
    ~RecordingClipboard() override { SetCurrent(nullptr); }
    bool Open(QWidget* owner) override {
        // Counted before the refusal is looked at, so a refused attempt counts too and "tried and
        // failed" differs from "never tried".
        ++opens;
        return !refuse && CClipboard::Open(owner);
    }
    // Takes ownership and keeps the data here for the test to read. A second publication would
    // free the first.
    void Publish(std::unique_ptr<QMimeData> data) override { published = std::move(data); }

    int opens = 0;
    bool refuse = false;
    std::unique_ptr<QMimeData> published;
};

// The block is a begin and end pointer into the caller's bytes, with nothing copied. The byte
// array must outlive the block and must not be modified meanwhile.
ImageClipboardBlock BlockOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size()};
}

QImage Rendered(const QByteArray& svg, const QSize& size) {
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill makes whatever the picture leaves uncovered
    // black, a colour that none of the tiles has.
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The document's width in millimetres.
double SvgWidthMm(const QByteArray& svg) {
    // Takes the first width given in millimetres. Without one the result is -1, which fails the
    // comparisons with a positive width instead of passing unnoticed.
    const QRegularExpressionMatch m =
        QRegularExpression(R"(width="([0-9.]+)mm")").match(QString::fromUtf8(svg));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

class ViewExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Type 2 makes the view of invented tiles that most tests use, type 3 the real image view
        // for the bitmap test.
        m_factory.Register(2, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new TilesView(type, parent);
        });
        m_factory.Register(3, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new CRecordingImageView(type, parent);
        });
        m_frame.resize(300, 200);
        // The cast gives null both when the factory fails and when the view has another type, so
        // the one check below covers both. The frame owns the view as its Qt parent; `m_view` only
        // refers to it.
        m_view = dynamic_cast<TilesView*>(m_factory.Create(2, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 300, 200);
        m_frame.active = m_view;
    }

    // Looks for a part of any message shown so far, so a test need not know the full wording or
    // how many boxes appeared.
    bool Reported(const char* text) const {
        for (const std::string& shown : m_app.host.texts())
            if (shown.find(text) != std::string::npos)
                return true;
        return false;
    }

    testing::RegisteredFakeHost m_app;
    // The clipboard and the owner stand before the frame because destruction runs backwards: the
    // frame deletes its views first, while what they may still refer to exists.
    RecordingClipboard m_clipboard;
    FakeViewOwner m_owner;
    ExportFrame m_frame;
    CRecordingViewFactory m_factory;
    TilesView* m_view = nullptr;
};

TEST_F(ViewExport, CopyWithoutImageDataReportsItAndNeverOpensTheClipboard) {
    // The command returns true although nothing could be copied: the result says that the id was
    // handled, and the failure is told by the message alone.
    EXPECT_TRUE(m_view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    EXPECT_TRUE(Reported("No valid image data avaliable for painting."));
    EXPECT_EQ(m_clipboard.opens, 0);
    EXPECT_FALSE(m_clipboard.published);
}

TEST_F(ViewExport, AClipboardThatWillNotOpenIsReportedAsLowMemory) {
    // Gives the document image data, so that the copy gets past the check of the previous test and
    // as far as opening the clipboard.
    ASSERT_TRUE(m_owner.image.MakeImage(1, 1, 1, 8, 8));
    m_clipboard.refuse = true;
    m_view->CopyViewToClipboard();
    EXPECT_EQ(m_clipboard.opens, 1);
    EXPECT_TRUE(Reported("System is low on memory."));
    EXPECT_FALSE(m_clipboard.published);
}

TEST_F(ViewExport, TheAggregateHoldsEachTilesPictureAndTheTextsUpToTheFirstEmptyOne) {
    // Tile 1 has an empty rectangle, tile 2 exists: its picture follows tile 0's.
    m_view->tiles = {{0, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 30, 12}};
    // The empty text at index 2 ends the list, so "never" at index 3 must not be stored. Two
    // pictures and two texts are then items 0 to 3, and the chain ends at item 4.
    m_view->texts = {"a\tb", "c", "", "never"};
    CImageClipboardData data;
    m_view->FillClipboardData(data);
    // Tile 1 is passed over without being printed, and it does not stop the walk before tile 2.
    EXPECT_EQ(m_view->printed, (std::vector<std::int32_t>{0, 2}));

    std::vector<std::uint8_t> picture;
    ClipboardItemExtent extent;
    ASSERT_TRUE(data.GetEnhMetaFile(0, picture, extent));
    EXPECT_EQ(extent.width, 20);
    EXPECT_EQ(extent.height, 10);
    EXPECT_EQ(extent.scaledWidth, -1) << "no fixed size";
    // Items are counted by what was stored, not by tile number: item 1 is the picture of tile 2,
    // hence the width of 30.
    ASSERT_TRUE(data.GetEnhMetaFile(1, picture, extent));
    EXPECT_EQ(extent.width, 30);
    const QByteArray svg(reinterpret_cast<const char*>(picture.data()),
                         static_cast<qsizetype>(picture.size()));
    EXPECT_TRUE(svg.contains("<title>KYR710</title>"));
    EXPECT_EQ(Rendered(svg, QSize(30, 12)).pixelColor(15, 6), QColor(Qt::blue)) << "tile 2";
    // The frame maps the tile's pixels to the screen's millimetres.
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The width is cut, not rounded, to hundredths of a millimetre. On a screen 300 mm and 1920
    // pixels wide, 30 * 300 * 100 / 1920 is 468.75, cut to 468, which gives 4.68 mm.
    const double expectedMm =
        std::trunc(30 * screen->physicalSize().width() * 100 / screen->geometry().width()) / 100;
    EXPECT_NEAR(SvgWidthMm(svg), expectedMm, 0.005);

    CTextTable table;
    // The texts follow the pictures in the same chain, so the first one is item 2. Its tab
    // separates two cells, which puts "b" at row 0, column 1.
    ASSERT_TRUE(data.GetText(2, table, extent));
    CSafeString cell;
    ASSERT_TRUE(table.GetCellString(cell, 0, 1));
    EXPECT_EQ(std::string(cell.GetString()), "b");
    ASSERT_TRUE(data.GetText(3, table, extent));
    EXPECT_EQ(data.GetItem(4).value().itemType, kClipboardChainEnd) << "the empty text ends them";
}

TEST_F(ViewExport, TheStandardPictureIsTenUnitsPerWindowPixelAndShowsTileZero) {
    m_view->tiles = {{0, 0, 300, 200}};
    ViewPicture picture;
    ASSERT_TRUE(m_view->CreateMetafilePicture(picture));
    EXPECT_EQ(picture.extents.mappingMode, 8);
    // The 300 x 200 window gives 3000 x 2000 units. With the 30 mm checked below, that is a
    // hundred units to the millimetre, so unlike the tile pictures the expected width does not
    // depend on the screen.
    EXPECT_EQ(picture.extents.xExtent, 3000);
    EXPECT_EQ(picture.extents.yExtent, 2000);
    EXPECT_NEAR(SvgWidthMm(picture.svg), 30.0, 0.005);
    EXPECT_EQ(Rendered(picture.svg, QSize(300, 200)).pixelColor(150, 100), QColor(Qt::red));
}

TEST_F(ViewExport, TheCopyCommandOfAnImageWindowPutsItsBitmapAndItsPicture) {
    CImageContainer* image = m_owner.image.MakeImage(1, 1, 1, 40, 40);
    ASSERT_TRUE(image);
    const std::vector<std::uint8_t> line(40, 200);
    for (std::int64_t y = 0; y < 40; ++y)
        ASSERT_TRUE(image->WriteLine(0, 0, 0, y, 40, SampleType::k8Bit, line.data()));
    // Set before the view is made. With both at 0 the image is shown at its own size, so the
    // picture's extent below is 40.
    m_owner.painter.GetFormat().SetFitFlag(0);
    m_owner.painter.GetFormat().SetZoomExponent(0);
    CRecordingView* view = m_factory.Create(3, m_owner, &m_frame);
    ASSERT_TRUE(view);
    view->setGeometry(0, 0, 300, 200);
    m_frame.active = view;
    m_frame.show();
    // Showing a window is asynchronous, so the test waits for its exposure before it relies on the
    // view's rectangles and pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));

    EXPECT_TRUE(view->OnCommand(RecordingViewCommand::kCopyToClipboard, 0));
    EXPECT_EQ(m_clipboard.opens, 1) << "one session: the aggregate goes into the open one";
    ASSERT_TRUE(m_clipboard.published);
    EXPECT_TRUE(m_app.host.texts().empty());

    const QImage bitmap = qvariant_cast<QImage>(m_clipboard.published->imageData());
    // The bitmap holds the part of the image inside the client area, not the whole 300 x 200 view
    // with its surroundings.
    const QRect visible = view->ClientRect() & ToQRect(view->ImageRect());
    ASSERT_EQ(bitmap.size(), visible.size());
    // QImage compares formats as well as pixels, so both sides are converted to the same one
    // first.
    EXPECT_EQ(bitmap.convertToFormat(QImage::Format_RGB32),
              view->grab(visible).toImage().convertToFormat(QImage::Format_RGB32));

    // Held in a named variable because the block points into these bytes and `data` is attached to
    // the block; a temporary would be gone before the items are read.
    const QByteArray bytes = m_clipboard.published->data(kImageClipboardMimeType);
    const ImageClipboardBlock block = BlockOf(bytes);
    CImageClipboardData data;
    data.Attach(&block);
    std::vector<std::uint8_t> picture;
    ClipboardItemExtent extent;
    ASSERT_TRUE(data.GetEnhMetaFile(0, picture, extent));
    EXPECT_EQ(extent.width, 40);
    // The image view adds one picture and no texts, so the chain ends right after item 0.
    EXPECT_EQ(data.GetItem(1).value().itemType, kClipboardChainEnd);
    const QByteArray svg(reinterpret_cast<const char*>(picture.data()),
                         static_cast<qsizetype>(picture.size()));
    // Bitmap and picture come by different routes, so the same pixel in both shows that they agree
    // on the image's content.
    EXPECT_EQ(Rendered(svg, QSize(40, 40)).pixel(20, 20), bitmap.pixel(20, 20));
}

TEST_F(ViewExport, ADragOffersThePictureAndTheAggregateForCopyingOnly) {
    m_view->tiles = {{0, 0, 50, 40}};
    QStringList formats;
    Qt::DropActions allowed;
    QByteArray svg;
    // Stands in for the real drag, which would wait for the mouse. The data is only lent for the
    // call, so what the checks need is copied out inside it.
    platform::SetDragRunner([&](const QMimeData& data, Qt::DropActions actions) {
        formats = data.formats();
        allowed = actions;
        svg = data.data(kSvgMimeType);
        return Qt::CopyAction;
    });
    m_view->StartDragCopy();
    // The runner refers to local variables of this test and must be removed before they go out of
    // scope.
    platform::SetDragRunner({});
    // Sorting makes the check independent of the order in which the formats were added; the
    // expected list has to be in sorted order too.
    formats.sort();
    EXPECT_EQ(formats, (QStringList{kImageClipboardMimeType, kSvgMimeType}));
    EXPECT_EQ(allowed, Qt::DropActions(Qt::CopyAction));
    EXPECT_EQ(Rendered(svg, QSize(300, 200)).pixelColor(150, 100), QColor(Qt::red));
}

TEST_F(ViewExport, TheFullScreenWindowCoversTheScreenInBlackWithTheViewsPicture) {
    ASSERT_TRUE(m_view->ShowFullScreenWindow());
    // Collects the tool windows on screen at the moment of the call; hidden ones are left out. The
    // QPointers turn null when their window is deleted, which lets the checks below tell a deleted
    // window from one merely closed.
    auto windows = [] {
        std::vector<QPointer<CViewToolWindow>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* tool = dynamic_cast<CViewToolWindow*>(w); tool && tool->isVisible())
                open.emplace_back(tool);
        return open;
    };
    ASSERT_EQ(windows().size(), 1u);
    QPointer<CViewToolWindow> first = windows().front();
    EXPECT_EQ(first->geometry(), QGuiApplication::primaryScreen()->geometry());
    const QImage shot = first->grab().toImage();
    // The corner lies outside the square that the view draws and shows the window's own
    // background.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(first->rect().center() + QPoint(5, 5)), QColor(Qt::red));

    // A second one replaces the first, which tells the view it closed.
    ASSERT_TRUE(m_view->ShowFullScreenWindow());
    // Null without any event processing in between: the replaced window is deleted within the
    // call, not later.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(m_view->Received().toolWindowsClosed, 1);

    // Deactivating the program closes it.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(windows().front(), &deactivate);
    // No event loop runs here, so a deletion put off with deleteLater would stay pending. This
    // carries out the pending ones now, before the windows and the closing count are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(m_view->Received().toolWindowsClosed, 2);

    // One still open when the view goes is closed with it.
    ASSERT_TRUE(m_view->ShowFullScreenWindow());
    QPointer<CViewToolWindow> last = windows().front();
    // Deleting a child widget by hand also takes it out of its parent's list, so the frame does
    // not delete it a second time. The pointer is cleared because the fixture lives on until the
    // test ends.
    delete m_view;
    m_view = nullptr;
    // The window is top-level and so not destroyed as a visible part of the frame; it has to go
    // with the view, or it would be left without one to draw it.
    EXPECT_TRUE(last.isNull());
}

} // namespace
} // namespace ostra
