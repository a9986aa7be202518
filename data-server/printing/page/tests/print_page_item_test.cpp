// The print page items: table layout, drawing of every kind, the data they offer and their round
// trips through the image clipboard block, and the pictures from other programs they refuse.
#include <data-server/printing/page/print_page_item.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/tests/relief_test_axes.h>
#include <data-server/printing/page/svg_entry_check.h>

#include <platform/testing/command_output.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/print_surface.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <climits>
#include <limits>
#include <set>

#include <cstdio>
#include <cstring>

namespace ostra {
namespace {

// Drives page items through their setters, draws them into images, PDF files and a counting
// device, and sends them through the clipboard block and back. Helpers build the inputs:
// ReliefBytes makes a block that is well-formed but holds no renderer's settings, RendererRelief
// one that can be drawn. ReadBack does the round trip that several tests compare with the
// original. Drawing is judged by pixels, by the number of texts or by text extracted from a PDF.
// The last tests feed the SVG check directly.
const QByteArray kRedSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" "
                           "viewBox=\"0 0 20 10\"><rect width=\"20\" height=\"10\" "
                           "fill=\"#ff0000\"/></svg>";

// A failed ASSERT leaves only this helper, and the test that called it goes on. A null text is
// passed on to SetCell as it is.
void FillTable(CTextTable& table, std::initializer_list<std::initializer_list<const char*>> rows) {
    std::int32_t r = 0;
    for (const auto& row : rows) {
        std::int32_t c = 0;
        for (const char* text : row)
            ASSERT_TRUE(table.SetCell(r, c++, text));
        ++r;
    }
}

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Compares with opaque white, which is what WhiteImage's RGB32 pixels report, so a single touched
// pixel gives false.
bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// A relief block with settings, as the 2.5-D view stores it.
std::vector<std::uint8_t> ReliefBytes() {
    CPropertyArchive settings;
    settings.SetStoring();
    std::uint32_t id = 0x10000;
    double angle = 0.75;
    std::int32_t mode = 2;
    // The block holds just the double, so it closes at byte 32 (16 for its header, id and length,
    // 16 for the double record) and the long follows outside it. That makes a settings part in
    // which a block ends before the settings do.
    EXPECT_TRUE(settings.BeginBlock(nullptr, id));
    EXPECT_TRUE(settings.ExchangeDoubleBinary(angle));
    EXPECT_TRUE(settings.EndBlock());
    EXPECT_TRUE(settings.ExchangeLongBinary(mode));
    ReliefBlock relief;
    relief.settings = settings.GetBufferCopy();
    relief.region = {0, 0, 4, 2};
    relief.width = 4;
    relief.height = 2;
    // Must be exactly width x height = 8 bytes, or WriteReliefBlock refuses the relief.
    relief.heights = {0, 50, 100, 150, 200, 250, 255, 1};
    CPropertyArchive archive;
    EXPECT_TRUE(WriteReliefBlock(relief, archive).ok());
    return archive.GetBufferCopy();
}

// The item read back from its own rendered block.
std::unique_ptr<CPrintPageItem> ReadBack(const CPrintPageItem& item) {
    const auto bytes = item.RenderData(QString::fromLatin1(kImageClipboardMimeType));
    if (!bytes)
        return nullptr;
    // The block and the clipboard data end with this function while the item is returned, so
    // whatever the item shows later has to be its own.
    const ImageClipboardBlock block(bytes->begin(), bytes->end());
    CImageClipboardData data;
    data.Attach(&block);
    auto copy = std::make_unique<CPrintPageItem>();
    const auto next = data.GetItem(1); // one entry, then the chain's end
    // Null stands for any failure: an item that offers no data, an entry that cannot be read, or a
    // chain that does not end right after its first entry.
    if (!copy->SetFromClipboardEntry(data, 0) || !next || next->itemType != kClipboardChainEnd)
        return nullptr;
    return copy;
}

TEST(PrintPageTable, MeasuredSizeCountsTheLineHeightBetweenColumns) {
    CTextTable table;
    FillTable(table, {{"Time", "Rate", "Mean"}, {"1", "2.50", "WWWWWW"}});
    const QFont font = platform::CreateStandardFont(kPageTableFontFace, kPageTableFontSize);
    // An empty rectangle asks for the natural layout, without any extra gaps, and the null painter
    // means that no device is needed for measuring.
    const auto layout = CPrintPageItem::LayoutTable(QRect(), table, font, nullptr);
    ASSERT_TRUE(layout);
    const std::int32_t h = layout->lineHeight;
    EXPECT_GT(h, 0);
    const auto& w = layout->columnWidths;
    // Three columns have two gaps of one line height each, and two rows are 2 * h high.
    EXPECT_EQ(layout->measured, QSize(w[0] + w[1] + w[2] + 2 * h, 2 * h));
    EXPECT_GT(w[2], w[0]);
    QRect measured;
    EXPECT_TRUE(CPrintPageItem::MeasureTable(nullptr, measured, table, kPageTableFontFace,
                                             kPageTableFontSize));
    EXPECT_EQ(measured.size(), layout->measured);
}

TEST(PrintPageTable, ExtraGapsSpreadTheRectangleAndVanishForASingleColumnOrRow) {
    const QFont font = platform::CreateStandardFont(kPageTableFontFace, kPageTableFontSize);
    CTextTable grid;
    FillTable(grid, {{"a", "bb", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    const auto natural = CPrintPageItem::LayoutTable(QRect(), grid, font, nullptr);
    ASSERT_TRUE(natural);
    const QSize size = natural->measured;
    // With three columns and three rows the surplus is shared by two gaps each way: 100 / 2 = 50
    // between columns and 40 / 2 = 20 between rows.
    const auto wide = CPrintPageItem::LayoutTable(
        QRect(0, 0, size.width() + 100, size.height() + 40), grid, font, nullptr);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->columnGap, 50);
    EXPECT_EQ(wide->rowGap, 20);
    // The last column ends at the rectangle's right edge.
    EXPECT_EQ(wide->columnLefts[2] + wide->columnWidths[2], size.width() + 100);

    CTextTable column;
    FillTable(column, {{"x"}, {"y"}});
    CTextTable row;
    FillTable(row, {{"x", "y"}});
    // Far larger than either table needs. A single column or row has no gap to put the surplus in,
    // so that direction must stay 0 while the other one grows.
    const QRect big(0, 0, 500, 500);
    const auto oneColumn = CPrintPageItem::LayoutTable(big, column, font, nullptr);
    const auto oneRow = CPrintPageItem::LayoutTable(big, row, font, nullptr);
    ASSERT_TRUE(oneColumn && oneRow);
    EXPECT_EQ(oneColumn->columnGap, 0);
    EXPECT_GT(oneColumn->rowGap, 0);
    EXPECT_EQ(oneRow->rowGap, 0);
    EXPECT_GT(oneRow->columnGap, 0);
    CTextTable empty;
    EXPECT_FALSE(CPrintPageItem::LayoutTable(big, empty, font, nullptr));
}

TEST(PrintPageItem, DrawingRulesHoldForEveryKind) {
    CPrintPageItem none;
    CPrintPageItem table;
    CTextTable cells;
    FillTable(cells, {{"Alpha"}});
    ASSERT_TRUE(table.SetTable(cells));
    QImage image = WhiteImage(200, 100);
    QPainter painter(&image);
    // False means that there is nothing to draw or no painter to draw with. A scale that is not
    // positive or an empty rectangle counts as success with nothing painted, so callers must not
    // take true as proof of output.
    EXPECT_FALSE(none.Draw(&painter, QRect(0, 0, 200, 100), 1.0, 1.0));
    EXPECT_FALSE(table.Draw(nullptr, QRect(0, 0, 200, 100), 1.0, 1.0));
    EXPECT_TRUE(table.Draw(&painter, QRect(0, 0, 200, 100), 0.0, 1.0));
    EXPECT_TRUE(table.Draw(&painter, QRect(0, 0, 200, 100), 1.0, -1.0));
    EXPECT_TRUE(table.Draw(&painter, QRect(10, 10, 0, 50), 1.0, 1.0));
    painter.end();
    EXPECT_TRUE(AllWhite(image));
}

TEST(PrintPageItem, PictureFillsItsRectangle) {
    CPrintPageItem item;
    ASSERT_TRUE(item.SetEnhMetaFile(kRedSvg));
    EXPECT_FALSE(item.DrawsScaled());
    EXPECT_FALSE(item.keepsAspect);
    QImage image = WhiteImage(200, 100);
    QPainter painter(&image);
    ASSERT_TRUE(item.Draw(&painter, QRect(0, 0, 200, 100), 1.0, 1.0));
    painter.end();
    // Points one pixel inside each corner: the picture has to be stretched over the whole
    // rectangle, without a margin.
    for (const QPoint corner : {QPoint(1, 1), QPoint(198, 1), QPoint(1, 98), QPoint(198, 98)})
        EXPECT_EQ(image.pixel(corner), qRgb(255, 0, 0)) << corner.x() << "," << corner.y();
}

// A relief block as the 2.5-D view stores it: the renderer's settings (axes titled, the
// rainbow, the mode given), then the render properties' records, a region and the heights.
ReliefBlock RendererRelief(void (CPseudo3dRenderer::*mode)()) {
    CPseudo3dRenderer renderer;
    test_support::AddTitledAxes(renderer, "Xaxle", "Yaxle", "Intensity");
    renderer.SetPaletteRainbow();
    (renderer.*mode)();
    CPropertyArchive settings;
    settings.SetStoring();
    // The renderer's records must come first, since a renderer loading these settings reads from
    // their start and leaves the render property after them alone.
    EXPECT_TRUE(renderer.Serialize(settings));
    double light = 0.5; // a render property after the renderer's records
    EXPECT_TRUE(settings.ExchangeDoubleBinary(light));
    ReliefBlock relief;
    relief.settings = settings.GetBufferCopy();
    relief.width = 48;
    relief.height = 40;
    // Left, top, right, bottom with the last two exclusive: 40 x 36 pixels inside the 48 x 40
    // heights.
    relief.region = {4, 2, 44, 38};
    // Rows top to bottom. The values run past one byte and wrap: the last pixel is 47 * 5 + 39 =
    // 274, stored as 18.
    for (std::int32_t y = 0; y < relief.height; ++y)
        for (std::int32_t x = 0; x < relief.width; ++x)
            relief.heights.push_back(static_cast<std::uint8_t>(x * 5 + y));
    return relief;
}

std::vector<std::uint8_t> BlockBytes(const ReliefBlock& relief) {
    CPropertyArchive archive;
    EXPECT_TRUE(WriteReliefBlock(relief, archive).ok());
    return archive.GetBufferCopy();
}

// Drops the alpha byte, so that the set can be searched for the palette's colours, which are
// compared without it.
std::set<QRgb> Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

TEST(PrintPageItem, AReliefIsDrawnByTheRendererItsSettingsMake) {
    const ReliefBlock block = RendererRelief(&CPseudo3dRenderer::SetModeFilled);
    CPrintPageItem relief;
    ASSERT_TRUE(relief.SetPseudo3d(BlockBytes(block)));
    EXPECT_TRUE(relief.DrawsScaled());
    // The painters in this test live in inner scopes, so that each has finished before its image
    // is compared.
    QImage page = WhiteImage(400, 300);
    {
        QPainter painter(&page);
        ASSERT_TRUE(relief.Draw(&painter, QRect(0, 0, 400, 300), 2.0, 2.0));
    }
    // What the renderer draws of the block's region at the page's scales.
    CPseudo3dRenderer renderer;
    CPropertyArchive settings;
    ASSERT_TRUE(settings.AttachCopy(block.settings.data(), block.settings.size()));
    // Serialize is used for both directions, so the archive has to be set to loading before the
    // renderer gets it.
    settings.SetLoading();
    ASSERT_TRUE(renderer.Serialize(settings));
    QImage expected = WhiteImage(400, 300);
    {
        // The region {4, 2, 44, 38} as a rectangle of origin and size: 44 - 4 = 40 wide and 38 - 2
        // = 36 high.
        QPainter painter(&expected);
        ASSERT_TRUE(renderer.Draw(&painter, QRect(0, 0, 400, 300), QRect(4, 2, 40, 36),
                                  block.heights.data(), 48, 40, 48, 1.2, 1.2, 1.2, true));
    }
    EXPECT_TRUE(page == expected);
    // Equal pages alone would not show that the palette was used, so the palette entries found on
    // the page are counted too. A colour that occurs twice in the palette counts twice.
    std::size_t rainbow = 0;
    const std::set<QRgb> colours = Colours(page);
    for (int v = 0; v < 256; ++v)
        rainbow += colours.count(renderer.PaletteColour(static_cast<std::uint8_t>(v)));
    EXPECT_GT(rainbow, 20u);
    // Read back from its own block, the relief draws the same.
    const std::unique_ptr<CPrintPageItem> copy = ReadBack(relief);
    ASSERT_TRUE(copy);
    QImage again = WhiteImage(400, 300);
    {
        QPainter painter(&again);
        ASSERT_TRUE(copy->Draw(&painter, QRect(0, 0, 400, 300), 2.0, 2.0));
    }
    EXPECT_TRUE(again == page);
}

TEST(PrintPageItem, AReliefWhoseSettingsOrRegionDoNotFitDrawsNothingAndStays) {
    ReliefBlock outside = RendererRelief(&CPseudo3dRenderer::SetModeFilled);
    outside.region = {40, 0, 60, 10}; // beyond the heights' 48 columns
    ReliefBlock reversed = RendererRelief(&CPseudo3dRenderer::SetModeFilled);
    reversed.region = {30, 0, 10, 10};
    // Three blocks that pass the record and shape checks yet cannot be drawn: settings that no
    // renderer wrote, a region past the last column and a region whose right side lies left of its
    // left side. The region is not part of those checks, so the fault shows only in Draw.
    for (const std::vector<std::uint8_t>& bytes :
         {ReliefBytes(), BlockBytes(outside), BlockBytes(reversed)}) {
        CPrintPageItem item;
        ASSERT_TRUE(item.SetPseudo3d(bytes));
        QImage page = WhiteImage(100, 80);
        QPainter painter(&page);
        EXPECT_FALSE(item.Draw(&painter, QRect(0, 0, 100, 80), 1.0, 1.0));
        painter.end();
        EXPECT_TRUE(AllWhite(page));
        // A failed drawing must not clear the item; only a failing setter does that.
        EXPECT_EQ(item.Kind(), PageItemKind::Relief);
    }
}

TEST(PrintPageItem, APdfOfReliefsShowsThePalettesColoursAndTheAxisTitles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("reliefs.pdf");
    CPrintPageItem filled, profiles;
    ASSERT_TRUE(filled.SetPseudo3d(BlockBytes(RendererRelief(&CPseudo3dRenderer::SetModeFilled))));
    ASSERT_TRUE(
        profiles.SetPseudo3d(BlockBytes(RendererRelief(&CPseudo3dRenderer::SetModeProfiles))));
    {
        // The inner scope finishes the document and lets go of the surface before the tools below
        // read the file.
        auto surface = platform::createPdfSurface(path, QSizeF(210, 297), 300);
        ASSERT_TRUE(surface.ok());
        QPainter& painter = (*surface)->painter();
        // The page's scales: printer pixels are about four screen pixels.
        EXPECT_TRUE(filled.Draw(&painter, QRect(100, 100, 2000, 1400), 4.0, 4.0));
        EXPECT_TRUE(profiles.Draw(&painter, QRect(100, 1600, 2000, 1400), 4.0, 4.0));
        ASSERT_TRUE((*surface)->endDoc().ok());
    }
    const std::string text = platform::testing::CommandOutput(
        "pdftotext -raw '" + path.toStdString() + "' - 2>/dev/null");
    // Finding the titles by text extraction shows that they went into the PDF as text and not as
    // part of an image.
    for (const char* title : {"Xaxle", "Yaxle", "Intensity"})
        EXPECT_NE(text.find(title), std::string::npos) << title << " in " << text;
    // Given without its ending, because pdftoppm adds .png itself; -singlefile keeps it from
    // adding a page number as well.
    const QString png = dir.filePath("page");
    (void)platform::testing::CommandOutput("pdftoppm -r 50 -png -singlefile '" +
                                           path.toStdString() + "' '" + png.toStdString() + "'");
    const QImage shown(png + QStringLiteral(".png"));
    ASSERT_FALSE(shown.isNull());
    CPseudo3dRenderer rainbow;
    rainbow.SetPaletteRainbow();
    // At 50 dpi the page shrinks to about 413 x 585 pixels and colours can blend on the way, so
    // the bound is lower than for the image drawn directly.
    std::size_t colours = 0;
    const std::set<QRgb> onPage = Colours(shown);
    for (int v = 0; v < 256; ++v)
        colours += onPage.count(rainbow.PaletteColour(static_cast<std::uint8_t>(v)));
    EXPECT_GT(colours, 10u) << "the rainbow, not a grey image";
}

// A device that draws nothing and counts the texts drawn on it.
class TextCountingDevice : public QPaintDevice {
public:
    // The size matters to the tests because the painter's visible area comes from it when no clip
    // is set.
    TextCountingDevice(int width, int height) : m_width(width), m_height(height) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    int Texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            // Whole-number form of 25.4 / 96, in line with the 96 dpi reported below: 960 pixels
            // are 254 mm, and 100 pixels give 26.
            return m_width * 254 / 960;
        case PdmHeightMM:
            return m_height * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            // A depth of 32 bits has more colours than an int can hold, so the largest int stands
            // in for the number.
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects the ratio multiplied by its own fixed factor here; the ratio is 1, so the
            // factor itself is the answer.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine : QPaintEngine {
        // Claims every feature, so that QPainter hands the work to this engine instead of
        // emulating parts of it.
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        // Must be true, or the painter would not become active and no text would be counted.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override { ++texts; }
        Type type() const override { return QPaintEngine::User; }
        int texts = 0;
    };
    // Mutable because paintEngine() is const but has to return a pointer through which the engine
    // can be changed.
    mutable Engine m_engine;
    int m_width;
    int m_height;
};

TEST(PrintPageItem, ALargeTableDrawsOnlyTheCellsInView) {
    CTextTable cells;
    constexpr int kRows = 400;
    constexpr int kColumns = 20;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            ASSERT_TRUE(cells.SetCell(r, c, std::to_string(r * kColumns + c).c_str()));
    CPrintPageItem item;
    ASSERT_TRUE(item.SetTable(cells));
    QRect measured;
    {
        // Measured on the same kind of device as the drawing, so that the fonts have the same
        // metrics. Its 100 x 100 size plays no part in the measuring.
        TextCountingDevice device(100, 100);
        QPainter painter(&device);
        ASSERT_TRUE(CPrintPageItem::MeasureTable(&painter, measured, cells, kPageTableFontFace,
                                                 kPageTableFontSize));
    }
    // Rows are equally high and the natural layout has no gap between them, so the division gives
    // the exact row height.
    const int rowHeight = measured.height() / kRows;

    // The whole table on a device that holds it: every cell.
    TextCountingDevice whole(measured.width() + 10, measured.height() + 10);
    {
        QPainter painter(&whole);
        ASSERT_TRUE(item.Draw(&painter, measured, 1.0, 1.0));
    }
    EXPECT_EQ(whole.Texts(), kRows * kColumns);

    // A repaint of a strip of three rows, and a window showing the table's top only.
    TextCountingDevice strip(measured.width() + 10, measured.height() + 10);
    {
        QPainter painter(&strip);
        // Starts one pixel inside row 10 and ends one pixel inside row 12, so that the
        // neighbouring rows are not touched and the count must be exactly 3 * 20 = 60.
        painter.setClipRect(QRect(0, 10 * rowHeight + 1, measured.width(), 3 * rowHeight - 2));
        ASSERT_TRUE(item.Draw(&painter, measured, 1.0, 1.0));
    }
    EXPECT_EQ(strip.Texts(), 3 * kColumns);
    // No clip is set here; the device's height of five rows limits the drawing. One further row at
    // the edge is allowed, hence 100 to 120 texts.
    TextCountingDevice window(measured.width(), 5 * rowHeight);
    {
        QPainter painter(&window);
        ASSERT_TRUE(item.Draw(&painter, measured, 1.0, 1.0));
    }
    EXPECT_GE(window.Texts(), 5 * kColumns);
    EXPECT_LE(window.Texts(), 6 * kColumns);
}

TEST(PrintPageItem, TableTextIsFoundInAPdfOfTheItem) {
    QTemporaryDir dir;
    const QString path = dir.filePath("table.pdf");
    CTextTable cells;
    FillTable(cells, {{"Quillon", "42.5"}, {"Varnet", "17"}});
    CPrintPageItem item;
    ASSERT_TRUE(item.SetTable(cells));
    {
        auto surface = platform::createPdfSurface(path, QSizeF(210, 297), 300);
        ASSERT_TRUE(surface.ok());
        QRect measured;
        // Measured with the PDF's own painter, whose resolution of 300 dpi gives other text sizes
        // than a screen.
        ASSERT_TRUE(CPrintPageItem::MeasureTable(&(*surface)->painter(), measured, cells,
                                                 kPageTableFontFace, kPageTableFontSize));
        EXPECT_TRUE(item.Draw(&(*surface)->painter(), measured.translated(100, 100), 1.0, 1.0));
        ASSERT_TRUE((*surface)->endDoc().ok());
    }
    const std::string text = platform::testing::CommandOutput(
        "pdftotext -raw '" + path.toStdString() + "' - 2>/dev/null");
    // The command's error output is thrown away, so a missing tool shows up only as empty text and
    // the test is skipped instead of failing.
    if (text.empty())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const char* word : {"Quillon", "42.5", "Varnet", "17"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
}

TEST(PrintPageItem, EveryKindSurvivesItsRoundTripThroughTheImageBlock) {
    CPrintPageItem picture;
    ASSERT_TRUE(picture.SetEnhMetaFile(kRedSvg));
    CPrintPageItem relief;
    ASSERT_TRUE(relief.SetPseudo3d(ReliefBytes()));
    CPrintPageItem table;
    CTextTable cells;
    FillTable(cells, {{"a", "b"}, {"c", nullptr}, {"e", "f"}});
    ASSERT_TRUE(table.SetTable(cells));
    // Each scale gives whole scaled sizes (400 x 300 at 0.25 is 100 x 75), and 1.5, 0.25 and 2.0
    // are exact doubles, so the scales can be compared without a tolerance. The aspect flag takes
    // both values.
    const struct {
        CPrintPageItem* item;
        QRect rect;
        double scale;
        bool keepsAspect;
    } cases[] = {
        {&picture, QRect(5, 6, 200, 100), 1.5, false},
        {&relief, QRect(0, 0, 400, 300), 0.25, true},
        {&table, QRect(0, 0, 120, 60), 2.0, true},
    };
    for (const auto& c : cases) {
        c.item->rect = c.rect;
        c.item->scaleX = c.item->scaleY = c.scale;
        c.item->keepsAspect = c.keepsAspect;
        const auto copy = ReadBack(*c.item);
        ASSERT_TRUE(copy) << static_cast<int>(c.item->Kind());
        EXPECT_EQ(copy->Kind(), c.item->Kind());
        // The entry carries the size but not the position: the picture placed at (5, 6) comes back
        // at (0, 0).
        EXPECT_EQ(copy->rect, QRect(QPoint(0, 0), c.rect.size()));
        EXPECT_EQ(copy->scaleX, c.scale);
        EXPECT_EQ(copy->scaleY, c.scale);
        EXPECT_EQ(copy->keepsAspect, c.keepsAspect);
        EXPECT_EQ(copy->DrawsScaled(), c.item->DrawsScaled());
    }
    EXPECT_EQ(*ReadBack(picture)->Picture(), kRedSvg);
    // Compares settings, region, sides and heights, so the settings must come back byte for byte
    // although they were written again record by record.
    EXPECT_EQ(*ReadBack(relief)->Relief(), *relief.Relief());
    // The item is kept in a variable because Table() points into it and is used over several
    // statements. In the two lines above, the temporary item lives until the comparison is done.
    const auto tableItem = ReadBack(table);
    const CTextTable* tableCopy = tableItem->Table();
    ASSERT_TRUE(tableCopy);
    EXPECT_EQ(tableCopy->GetRowCount(), 3);
    EXPECT_STREQ(tableCopy->GetCell(2, 1), "f");
    // The text form carries an empty cell as an empty field.
    const char* emptyCell = tableCopy->GetCell(1, 1);
    EXPECT_TRUE(!emptyCell || !*emptyCell);
}

TEST(PrintPageItem, DataSourceOffersOneFormatAndStillRendersAfterTheItemIsGone) {
    const struct {
        PageItemKind kind;
        const char* format;
    } formats[] = {{PageItemKind::Picture, kImageClipboardMimeType},
                   {PageItemKind::PackedBitmap, kPageBitmapMimeType}};
    for (const auto& f : formats) {
        auto item = std::make_unique<CPrintPageItem>();
        if (f.kind == PageItemKind::Picture)
            ASSERT_TRUE(item->SetEnhMetaFile(kRedSvg));
        else
            ASSERT_TRUE(item->SetPackedBitmap(WhiteImage(3, 2)));
        item->rect = QRect(0, 0, 30, 20);
        item->scaleX = item->scaleY = 0.5;
        auto source = item->PrepareDataSource();
        ASSERT_TRUE(source);
        EXPECT_EQ(source->formats(), QStringList{QString::fromLatin1(f.format)});
        item.reset(); // a move-drop deletes the item while the drag's data live on
        const QByteArray bytes = source->data(QString::fromLatin1(f.format));
        ASSERT_FALSE(bytes.isEmpty());
        if (f.kind == PageItemKind::PackedBitmap) {
            EXPECT_EQ(QImage::fromData(bytes, "PNG").size(), QSize(3, 2));
            continue;
        }
        const ImageClipboardBlock block(bytes.begin(), bytes.end());
        CImageClipboardData data;
        data.Attach(&block);
        const auto entry = data.GetItem(0);
        ASSERT_TRUE(entry);
        // The scaled extent comes from the rectangle and the scale: 30 * 0.5 = 15 and 20 * 0.5 =
        // 10. It must still be right although the item is gone.
        EXPECT_EQ(entry->extent.scaledWidth, 15);
        EXPECT_EQ(entry->extent.scaledHeight, 10);
    }
    CPrintPageItem empty;
    EXPECT_EQ(empty.PrepareDataSource(), nullptr);
    EXPECT_FALSE(empty.RenderData(QString::fromLatin1(kImageClipboardMimeType)));
}

TEST(PrintPageItem, FailingSetterLeavesTheItemEmpty) {
    CPrintPageItem item;
    ASSERT_TRUE(item.SetEnhMetaFile(kRedSvg));
    auto bytes = ReliefBytes();
    // The last record still announces 8 heights while 7 are left, so the walk over the records
    // refuses the block.
    bytes.pop_back();
    EXPECT_FALSE(item.SetPseudo3d(bytes));
    // The picture set before is gone as well: a setter that fails empties the item and does not
    // fall back to its earlier content.
    EXPECT_EQ(item.Kind(), PageItemKind::None);
    EXPECT_FALSE(item.DrawsScaled());
    ASSERT_TRUE(item.SetPseudo3d(ReliefBytes()));
    EXPECT_FALSE(item.SetEnhMetaFile("<svg"));
    EXPECT_EQ(item.Kind(), PageItemKind::None);
    EXPECT_FALSE(item.SetPackedBitmap(QImage()));
}

TEST(PrintPageItem, EntryHeadersThatEndTheChainAreNotRead) {
    // Each header claims a relief (type 4) but cannot be one: the chain ends there.
    const struct {
        const char* what;
        std::uint32_t totalSize, headerSize;
    } cases[] = {{"shorter than its header", 4, 4},
                 {"past the block", 4096, 48},
                 {"header larger than the entry", 60, 64}};
    for (const auto& c : cases) {
        ImageClipboardBlock block(96, 0);
        // Eight 32-bit words, of which the first is the entry's total size, the second its type
        // and the last its header size. The cases break one relation each: a total of 4 is shorter
        // than these 32 bytes, 4096 exceeds the block's 96, and a header of 64 exceeds its entry
        // of 60, which would itself fit the block.
        const std::uint32_t header[8] = {c.totalSize, 4, 10, 10, 10, 10, 1, c.headerSize};
        std::memcpy(block.data(), header, sizeof header);
        CImageClipboardData data;
        data.Attach(&block);
        CPrintPageItem item;
        EXPECT_FALSE(item.SetFromClipboardEntry(data, 0)) << c.what;
        EXPECT_EQ(item.Kind(), PageItemKind::None) << c.what;
    }
}

TEST(PrintPageItem, AnEntryOfAnyExtentGivesARectangleThatCannotOverflow) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Negative sides become 0, and sides that are too large are cut to 1 << 20 = 1048576. A scaled
    // side that is not positive leaves the size unscaled, as in the first two cases. The third is
    // an ordinary entry: 300 x 200 shown at 600 x 100, twice as wide and half as high.
    const struct {
        ClipboardItemExtent extent;
        QRect rect;
        QRect scaled;
    } cases[] = {
        {{kMin, 20, -1, -1, 0}, QRect(0, 0, 0, 20), QRect(0, 0, 0, 20)},
        {{kMax, kMax, kMax, kMin, 1}, QRect(0, 0, 1 << 20, 1 << 20), QRect(0, 0, 1 << 20, 1 << 20)},
        {{300, 200, 600, 100, 0}, QRect(0, 0, 300, 200), QRect(0, 0, 600, 100)},
    };
    CTextTable cells;
    FillTable(cells, {{"Alpha"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extent.width);
        CImageClipboardData data;
        ASSERT_TRUE(data.AddText(cells, c.extent));
        CPrintPageItem item;
        ASSERT_TRUE(item.SetFromClipboardEntry(data, 0));
        EXPECT_EQ(item.rect, c.rect);
        EXPECT_EQ(item.ScaledRect(), c.scaled);
    }
}

TEST(SvgEntryCheck, PicturesReferringOutsideThemselvesAreRefused) {
    // Each text breaks a rule in its own way: an href with and without a prefix, url(...) in an
    // attribute and, with blanks and quotes, in a style sheet, an @import, a document type, a
    // processing instruction and tags that do not match.
    const char* refused[] = {
        R"x(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)x"
        R"x(<image xlink:href="/etc/passwd" width="5" height="5"/></svg>)x",
        R"x(<svg xmlns="http://www.w3.org/2000/svg"><use href="http://example.invalid/a.svg#x"/></svg>)x",
        R"x(<svg xmlns="http://www.w3.org/2000/svg"><rect fill="url(file:///tmp/p.svg#g)"/></svg>)x",
        R"x(<svg xmlns="http://www.w3.org/2000/svg"><style>@import "other.css";</style></svg>)x",
        R"x(<svg xmlns="http://www.w3.org/2000/svg"><style>rect{fill:url( 'a.svg#g' )}</style></svg>)x",
        R"x(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY x SYSTEM "file:///etc/hostname">]>)x"
        R"x(<svg xmlns="http://www.w3.org/2000/svg"><text>&x;</text></svg>)x",
        R"x(<?xml-stylesheet href="s.css"?><svg xmlns="http://www.w3.org/2000/svg"/>)x",
        R"x(<svg xmlns="http://www.w3.org/2000/svg"><rect></svg>)x",
        "",
    };
    for (const char* svg : refused)
        EXPECT_FALSE(CheckSvgEntry(svg).ok()) << svg;
    // Holds the two permitted forms together: "#g" in a url(...) and in an href, and an image
    // whose data stand in the document itself.
    const char* accepted[] = {
        R"x(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)x"
        R"x(<defs><linearGradient id="g"/></defs><rect fill="url(#g)"/><use xlink:href="#g"/>)x"
        R"x(<image xlink:href="data:image/png;base64,AAAA"/></svg>)x",
    };
    for (const char* svg : accepted)
        EXPECT_TRUE(CheckSvgEntry(svg).ok()) << svg;
}

TEST(SvgEntryCheck, GeneratedPicturesPassAndHugeOnesAreRefused) {
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // Set before the painter starts, because the generator takes no new view box while painting is
    // under way.
    generator.setViewBox(QRect(0, 0, 40, 20));
    QPainter painter(&generator);
    painter.fillRect(QRect(0, 0, 40, 20), Qt::red);
    // The generator writes an image into the document as a data: reference, so this line covers
    // the rule that lets those pass.
    painter.drawImage(QPoint(0, 0), WhiteImage(4, 4));
    painter.drawText(QPoint(2, 12), "Label");
    // The document is complete only after this; without it the check would read unfinished XML and
    // refuse it.
    painter.end();
    EXPECT_TRUE(CheckSvgEntry(svg).ok()) << svg.left(400).toStdString();
    CPrintPageItem item;
    EXPECT_TRUE(item.SetEnhMetaFile(svg));

    QByteArray huge = kRedSvg;
    // Blanks between two tags keep the document well-formed, so that only its size of more than 64
    // MiB can be the reason for the refusal.
    huge.insert(huge.indexOf("<rect"), QByteArray(kMaxPictureEntryBytes, ' '));
    EXPECT_FALSE(CheckSvgEntry(huge).ok());
}

} // namespace
} // namespace ostra
