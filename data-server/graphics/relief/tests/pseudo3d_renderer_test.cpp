// The relief renderer: its palettes, its records (and the older block it still reads), the
// surfaces it chooses by device, its measuring, and the pictures of its draw modes on small
// planes, the filled relief checked against a z-buffered rendering of the same blocks.
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/relief_scan_conversion_p.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace ostra {
namespace {

using relief_internal::ReliefPixels;

// The samples lie row by row without gaps, so `width` is also the row step handed to Draw. The
// function is called once for each sample with x first and then y, and what it returns has already
// been cut down to a byte.
struct Plane {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> samples;

    Plane(std::int32_t w, std::int32_t h,
          const std::function<std::uint8_t(std::int32_t, std::int32_t)>& f)
        : width(w), height(h), samples(std::size_t(w) * std::size_t(h)) {
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                samples[std::size_t(y) * std::size_t(w) + std::size_t(x)] = f(x, y);
    }
    QRect Whole() const { return {0, 0, width, height}; }
};

// A renderer without axes and box: the relief alone.
void ReliefOnly(CPseudo3dRenderer& renderer) {
    // Clearing the flags is more than a matter of looks: a renderer that is to show axes but has
    // no axis objects refuses to draw, and these tests give it none.
    renderer.ShowXYAxes = renderer.ShowIntensityAxis = renderer.ShowBox = 0;
}

// The white ground is what IsWhite and ColumnUpwards later take for "no relief here", so a test
// must not use a palette entry that is white. A print scale of -1 stands for drawing on the
// screen.
QImage Drawn(CPseudo3dRenderer& renderer, const Plane& plane, QSize size = {400, 300},
             double printScale = -1) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(renderer.Draw(&painter, QRect(QPoint(), size), plane.Whole(), plane.samples.data(),
                              plane.width, plane.height, plane.width, printScale, printScale, -1,
                              true));
    return image;
}

QRgb Rgb(std::uint32_t rgb) {
    // QImage::pixel gives opaque colours for Format_RGB32, while palette entries have no alpha, so
    // the two compare equal only once the alpha is set.
    return 0xFF000000u | rgb;
}

// With KYR_SHOT_DIR set, the picture is kept there for a look.
void KeepShot(const QImage& image, const char* name) {
    // Without the variable nothing is written, and a failed save is ignored, so the pictures have
    // no say in whether a test passes.
    if (const char* dir = std::getenv("KYR_SHOT_DIR"))
        (void)image.save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromLatin1(name));
}

bool IsWhite(QRgb pixel) {
    return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

// ---- palettes ----

TEST(Pseudo3dRenderer, PalettesGiveTheirAnchorColours) {
    struct Case {
        std::int32_t kind;
        int entry;
        std::uint32_t rgb;
    };
    // Entries 42 and 43 of the six-step palette sit on either side of a step, so an index that is
    // off by one shows there. In the monochrome palette an entry is its own grey: 77 is 0x4D in
    // all three channels.
    for (const Case c : {Case{ReliefPaletteKind::kRainbow, 0, 0x0000AF},
                         Case{ReliefPaletteKind::kRainbow, 32, 0x0000FF},
                         Case{ReliefPaletteKind::kRainbow, 255, 0xB10000},
                         Case{ReliefPaletteKind::kSixStep, 0, 0x000081},
                         Case{ReliefPaletteKind::kSixStep, 42, 0x0000FF},
                         Case{ReliefPaletteKind::kSixStep, 43, 0x008282},
                         Case{ReliefPaletteKind::kSixStep, 85, 0x008000},
                         Case{ReliefPaletteKind::kMonochrome, 77, 0x4D4D4D}}) {
        // A new renderer for every case, so no palette or offset is carried over from the one
        // before.
        CPseudo3dRenderer renderer;
        if (c.kind == ReliefPaletteKind::kRainbow)
            renderer.SetPaletteRainbow();
        else if (c.kind == ReliefPaletteKind::kSixStep)
            renderer.SetPaletteSixStep();
        else
            renderer.SetPaletteMonochrome();
        EXPECT_EQ(renderer.PaletteKind(), c.kind);
        EXPECT_EQ(renderer.PaletteColour(std::uint8_t(c.entry)), c.rgb)
            << c.kind << " entry " << c.entry;
    }
}

TEST(Pseudo3dRenderer, TheOffsetTurnsEveryPaletteAndStaysWithinOne) {
    CPseudo3dRenderer renderer;
    // The dereferenced table is copied, since the offsets set below change the renderer's own. The
    // palette is built first so that there is a table to copy.
    const ReliefPalette mono = *[&] {
        (void)renderer.BuildPalette();
        return renderer.PaletteTable();
    }();
    // An offset above 1 is cut to 1, not wrapped to 0.5. A turn of 1 moves all 256 entries once
    // round, which gives the same table again; 0.5 would have swapped its halves.
    renderer.SetPaletteOffset(1.5);
    EXPECT_DOUBLE_EQ(renderer.PaletteOffset(), 1.0);
    EXPECT_EQ(*renderer.PaletteTable(), mono) << "a whole turn";
    renderer.SetFillLevel(-0.2);
    EXPECT_DOUBLE_EQ(renderer.FillLevel(), 0.0);
    renderer.SetPaletteOffset(0.25);
    // A quarter turn is 0.25 x 256 = 64 entries, so entry 0 shows grey 64, which is 0x40 in each
    // channel.
    EXPECT_EQ(renderer.PaletteColour(0), 0x404040u);
    // Choosing another palette keeps the offset: entry 0 is still taken from 64 places on.
    renderer.SetPaletteRainbow();
    EXPECT_EQ(renderer.PaletteColour(0), 0x00CDCDu) << "entry 64 of the rainbow";

    // A user table is turned like the others, and an offset keeps its colours.
    std::vector<std::uint32_t> table(256);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::uint32_t(i) << 16; // red ramp
    CPseudo3dRenderer user;
    ASSERT_TRUE(user.SetColourTable(table));
    EXPECT_EQ(user.PaletteKind(), ReliefPaletteKind::kUserTable);
    EXPECT_EQ(user.PaletteColour(10), 0x0A0000u);
    user.SetPaletteOffset(0.5);
    // Half a turn is 128 entries: entry 10 now shows the user's entry 138, which is 0x8A in the
    // red ramp.
    EXPECT_EQ(user.PaletteColour(10), 0x8A0000u);
    EXPECT_FALSE(user.SetColourTable(std::vector<std::uint32_t>(3)));
}

// ---- settings and records ----

TEST(Pseudo3dRenderer, SettersHoldTheirRanges) {
    // Two kinds of limits are held here. The aspect ratio is moved to the nearest end of 0.001 to
    // 1000, while units and the intensity scale refuse a value at or next to zero by returning
    // false and keep what they had.
    CPseudo3dRenderer renderer;
    for (const auto& [asked, kept] : {std::pair{0.0001, 0.001}, std::pair{5000.0, 1000.0},
                                      std::pair{4.0, 4.0}, std::pair{-3.0, 0.001}}) {
        renderer.SetAspectRatio(asked);
        // The tolerance is a fraction of the expected value, as the values run from 0.001 to 1000
        // and one fixed tolerance would be too wide at one end or too narrow at the other.
        EXPECT_NEAR(renderer.AspectRatio(), kept, kept * 1e-12) << asked;
    }
    EXPECT_FALSE(renderer.SetUnitX(0));
    EXPECT_FALSE(renderer.SetIntensityScale(1e-51));
    EXPECT_DOUBLE_EQ(renderer.UnitX(), 1.0);
    EXPECT_TRUE(renderer.SetUnitY(1e-7));
    // The axes are numbered 0 to 2, so 3 names none. The call must be ignored and must not switch
    // on the marker of another axis.
    renderer.SetAxisMarker(3, true, 5);
    for (std::int32_t axis = 0; axis < 3; ++axis)
        EXPECT_FALSE(renderer.MarkerEnabled(axis));
    renderer.SetHeight(20);
    // What goes in as 20 reads back as 0.2, a hundredth of it.
    EXPECT_DOUBLE_EQ(renderer.Height(), 0.2);
    EXPECT_TRUE(renderer.SetTilt(true, 33));
    EXPECT_DOUBLE_EQ(renderer.Tilt(), 33);
}

std::vector<std::uint8_t> Stored(CPseudo3dRenderer& renderer) {
    CPropertyArchive archive;
    archive.SetStoring();
    EXPECT_TRUE(renderer.Serialize(archive));
    return archive.GetBufferCopy();
}

// The bytes are attached before the archive is set to loading, and a buffer that cannot be
// attached counts as a failed load. The archive holds its own copy, so `bytes` is not changed by
// reading.
bool Load(CPseudo3dRenderer& renderer, const std::vector<std::uint8_t>& bytes) {
    CPropertyArchive archive;
    if (!archive.AttachCopy(bytes.data(), bytes.size()))
        return false;
    archive.SetLoading();
    return renderer.Serialize(archive);
}

// Comparing the bytes of a second store finds a setting that is written but not read back, as it
// would return with its default. That works only for settings moved off their defaults, which is
// why so many are changed first; a new stored setting should be changed here as well.
TEST(Pseudo3dRenderer, StoredSettingsReadBackToTheSameBytes) {
    CPseudo3dRenderer renderer;
    (void)renderer.SetRotation(true, -61);
    (void)renderer.SetTilt(true, 44);
    renderer.SetAspectRatio(2.5);
    renderer.SetHeightPercent(35);
    renderer.SetPaletteSixStep();
    renderer.SetPaletteOffset(0.3);
    renderer.SetModeGrid();
    renderer.SetAxisMarker(1, true, 17);
    ASSERT_TRUE(renderer.SetUnitX(2e-7));
    renderer.HorizontalDistance = 4;
    const std::vector<std::uint8_t> bytes = Stored(renderer);
    CPseudo3dRenderer read;
    ASSERT_TRUE(Load(read, bytes));
    EXPECT_EQ(Stored(read), bytes);
    EXPECT_DOUBLE_EQ(read.Rotation(), -61);
    EXPECT_EQ(read.Mode(), ReliefMode::kHorizontalGrid);
    EXPECT_EQ(read.PaletteKind(), ReliefPaletteKind::kSixStep);
    EXPECT_TRUE(read.MarkerEnabled(1));
    EXPECT_EQ(read.MarkerPosition(1), 17);
    EXPECT_EQ(read.HorizontalDistance, 4);
    EXPECT_DOUBLE_EQ(read.UnitX(), 2e-7);
    // A cut block fails, and so does an empty one.
    CPseudo3dRenderer cut;
    EXPECT_FALSE(Load(cut, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100)));
    EXPECT_FALSE(Load(cut, {}));

    // A user palette read back still turns the user's colours, not a grey ramp.
    CPseudo3dRenderer user;
    std::vector<std::uint32_t> table(256, 0x00FF00);
    // One blue entry among green ones makes the turn visible. With half a turn entry 72 shows 72 +
    // 128 = 200, the blue one; with the offset back at 0 the blue is at 200 again. This needs the
    // table as the user gave it, not the turned one, to come through the record.
    table[200] = 0x0000FF;
    ASSERT_TRUE(user.SetColourTable(table));
    user.SetPaletteOffset(0.5);
    CPseudo3dRenderer userRead;
    ASSERT_TRUE(Load(userRead, Stored(user)));
    EXPECT_EQ(userRead.PaletteColour(72), 0x0000FFu);
    userRead.SetPaletteOffset(0.0);
    EXPECT_EQ(userRead.PaletteColour(200), 0x0000FFu);
    EXPECT_EQ(userRead.PaletteColour(72), 0x00FF00u);
}

TEST(Pseudo3dRenderer, TheOlderBlockOfPolylineReliefsStillReads) {
    // The block as the renderer that drew polylines only wrote it.
    CPropertyArchive old;
    old.SetStoring();
    std::uint32_t id = 0x25001;
    ASSERT_TRUE(old.BeginBlock("Relief renderer", id));
    // The doubles come in a fixed order: rotation, tilt, height, aspect ratio and palette offset.
    // The checks below read each of them back under its own name, so two swapped records would
    // show.
    for (double v : {-45.0, 35.0, 0.3, 2.0, 0.25})
        ASSERT_TRUE(old.ExchangeDoubleBinary(v));
    // The first four are the two grid distances, 7 and 9, the mode, where 2 reads as the
    // horizontal grid, and the palette, where 1 reads as the rainbow.
    for (std::int32_t v : {7, 9, 2, 1, 0xFFFFFF, 0})
        ASSERT_TRUE(old.ExchangeLongBinary(v));
    for (const auto& [value, shown] :
         {std::pair{12.0, 0}, std::pair{0.0, -1}, std::pair{3.0, -1}}) {
        double v = value;
        // In this block a flag of 0 reads back as a marker that is on and -1 as one that is off:
        // the first pair gives an enabled marker at 12, the second a disabled one.
        std::int32_t s = shown;
        ASSERT_TRUE(old.ExchangeDoubleBinary(v));
        ASSERT_TRUE(old.ExchangeLongBinary(s));
    }
    // The three axes end the block, the X axis first; the other two have a different title, so an
    // axis read into the wrong place does not pass for it.
    for (int i = 0; i < 3; ++i) {
        CDiagramAxis axis;
        ASSERT_TRUE(axis.SetTitle(i == 0 ? "x" : "other"));
        ASSERT_TRUE(axis.Exchange(old));
    }
    ASSERT_TRUE(old.EndBlock());
    CPseudo3dRenderer renderer;
    ASSERT_TRUE(Load(renderer, old.GetBufferCopy()));
    EXPECT_DOUBLE_EQ(renderer.Rotation(), -45);
    EXPECT_DOUBLE_EQ(renderer.Tilt(), 35);
    EXPECT_DOUBLE_EQ(renderer.Height(), 0.3);
    EXPECT_NEAR(renderer.AspectRatio(), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(renderer.PaletteOffset(), 0.25);
    EXPECT_EQ(renderer.HorizontalDistance, 7);
    EXPECT_EQ(renderer.VerticalDistance, 9);
    EXPECT_EQ(renderer.Mode(), ReliefMode::kHorizontalGrid);
    EXPECT_EQ(renderer.PaletteKind(), ReliefPaletteKind::kRainbow);
    EXPECT_TRUE(renderer.MarkerEnabled(0));
    EXPECT_EQ(renderer.MarkerPosition(0), 12);
    EXPECT_FALSE(renderer.MarkerEnabled(1));
    EXPECT_STREQ(renderer.XAxis()->Title.GetString(), "x");
    // What it writes now is the current layout, which reads back as itself.
    const std::vector<std::uint8_t> bytes = Stored(renderer);
    CPseudo3dRenderer again;
    ASSERT_TRUE(Load(again, bytes));
    EXPECT_EQ(Stored(again), bytes);
}

// ---- surfaces, measuring, print style ----

TEST(Pseudo3dRenderer, ANullPainterMeasuresFromTheOrigin) {
    // The largest sample is 63 x 3 = 189, so no value wraps.
    const Plane plane(64, 48, [](std::int32_t x, std::int32_t) { return std::uint8_t(x * 3); });
    CPseudo3dRenderer renderer;
    // The target starts away from the origin so that the move to (0, 0) can be seen. The measured
    // rectangle is written back into this variable, so after the successful call it no longer
    // holds what was asked for.
    QRect target(30, 40, 500, 400);
    // Axes shown need axes: none yet.
    EXPECT_FALSE(renderer.Draw(nullptr, target, plane.Whole(), plane.samples.data(), 64, 48, 64, -1,
                               -1, -1, true));
    // Each setter takes over its axis, so the renderer owns all three from here on and the tests
    // reach them through its accessors.
    renderer.SetXAxis(std::make_unique<CDiagramAxis>());
    renderer.SetYAxis(std::make_unique<CDiagramAxis>());
    renderer.SetIntensityAxis(std::make_unique<CDiagramAxis>());
    ASSERT_TRUE(renderer.Draw(nullptr, target, plane.Whole(), plane.samples.data(), 64, 48, 64, -1,
                              -1, -1, true));
    EXPECT_EQ(target.topLeft(), QPoint(0, 0));
    EXPECT_GT(target.width(), 300);
    EXPECT_LE(target.width(), 500 + 2);
    EXPECT_GT(target.height(), 100);
    // The screen style: font size 10 in "MS Sans Serif"; print scales at least 0.11.
    EXPECT_EQ(renderer.XAxis()->LabelFontSize, 10);
    EXPECT_STREQ(renderer.XAxis()->ScreenFontName.GetString(), "MS Sans Serif");
    // Each measurement starts from a rectangle of its own, because Draw writes its result into the
    // one it is given.
    const auto measured = [&](double scale) {
        QRect r(0, 0, 500, 400);
        EXPECT_TRUE(renderer.Draw(nullptr, r, plane.Whole(), plane.samples.data(), 64, 48, 64,
                                  scale, scale, -1, true));
        return r;
    };
    // The scale 0.05 is raised to 0.11, so both measure the same. The two checks that follow read
    // the style these calls left on the axis and have to stay ahead of the call with 2.0, which
    // sets another.
    EXPECT_EQ(measured(0.05), measured(0.11));
    EXPECT_EQ(renderer.IntensityAxis()->TitleFontSize, 1);
    EXPECT_STREQ(renderer.IntensityAxis()->ScreenFontName.GetString(), "ARIAL");
    EXPECT_NE(measured(0.05), measured(2.0));
}

TEST(Pseudo3dRenderer, BadPlanesAndRectanglesDrawNothing) {
    const Plane plane(16, 16, [](std::int32_t, std::int32_t) { return std::uint8_t(9); });
    CPseudo3dRenderer renderer;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect target(0, 0, 100, 100);
    for (const QRect& data : {QRect(0, 0, 17, 16), QRect(-1, 0, 4, 4), QRect(3, 3, 0, 5)})
        EXPECT_FALSE(renderer.Draw(&painter, target, data, plane.samples.data(), 16, 16, 16, -1, -1,
                                   -1, true))
            << data.x() << "," << data.width();
    EXPECT_FALSE(
        renderer.Draw(&painter, target, plane.Whole(), nullptr, 16, 16, 16, -1, -1, -1, true));
    EXPECT_FALSE(renderer.Draw(&painter, target, plane.Whole(), plane.samples.data(), 16, 16, 15,
                               -1, -1, -1, true));
    painter.end();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_TRUE(IsWhite(image.pixel(x, y)));
    // A painter that is not drawing is no device.
    QPainter idle;
    EXPECT_FALSE(renderer.Draw(&idle, target, plane.Whole(), plane.samples.data(), 16, 16, 16, -1,
                               -1, -1, true));
}

TEST(Pseudo3dRenderer, AnIntensityRangeOfNoWidthIsRefusedWithItsMessage) {
    // The host has to be registered before the drawing, as the refusal's message is collected in
    // it.
    testing::RegisteredFakeHost app;
    CPseudo3dRenderer stored;
    std::vector<std::uint8_t> bytes = Stored(stored);
    // The fifth and sixth long records: the intensity range's minimum and maximum.
    const std::int32_t level = 100;
    // Each long record takes 12 bytes, with its 4-byte value after the first 8, so the values lie
    // at bytes 56 and 68. A record added ahead of them, or another record size, moves these
    // places.
    std::memcpy(bytes.data() + 4 * 12 + 8, &level, 4);
    std::memcpy(bytes.data() + 5 * 12 + 8, &level, 4);
    CPseudo3dRenderer renderer;
    // The equal limits are accepted when read; it is the drawing that refuses them.
    ASSERT_TRUE(Load(renderer, bytes));
    EXPECT_EQ(renderer.IntensityMinimum(), renderer.IntensityMaximum());
    const Plane plane(16, 16, [](std::int32_t x, std::int32_t) { return std::uint8_t(x); });
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The last argument is false here and true in the other draws of these tests. The refusal must
    // then hand its text to the host, exactly once, and leave the image untouched.
    EXPECT_FALSE(renderer.Draw(&painter, QRect(0, 0, 100, 100), plane.Whole(), plane.samples.data(),
                               16, 16, 16, -1, -1, -1, false));
    painter.end();
    EXPECT_EQ(app.host.texts(),
              std::vector<std::string>{"Invalid parameter for 3D diagram drawing."});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_TRUE(IsWhite(image.pixel(x, y)));
}

// The shapes of the drawing become elements of the returned text, so the tests can count them by
// their tags. Callers add up polygon and path elements, so it does not matter which of the two a
// shape was written as.
QByteArray Svg(CPseudo3dRenderer& renderer, const Plane& plane) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(400, 300));
    QPainter painter(&svg);
    EXPECT_TRUE(renderer.Draw(&painter, QRect(0, 0, 400, 300), plane.Whole(), plane.samples.data(),
                              plane.width, plane.height, plane.width, 1, 1, 1, true));
    // The generator writes the end of the document when the painter is ended, so the buffer is
    // read only after that.
    painter.end();
    return buffer.data();
}

TEST(Pseudo3dRenderer, AMetafileGetsPolygonsForTheGridAndOnePictureForTheFilledRelief) {
    const Plane plane(40, 30, [](std::int32_t x, std::int32_t y) { return std::uint8_t(x + y); });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetModeGrid();
    // Cell corners then lie at columns 0, 10, 20 and 30 and at rows 0, 10 and 20. A cell starting
    // at column 30 would need column 40, but the last one is 39, so the part left over gets no
    // cell.
    renderer.HorizontalDistance = renderer.VerticalDistance = 10;
    const QByteArray grid = Svg(renderer, plane);
    EXPECT_EQ(grid.count("<image"), 0);
    // Whole cells of 10: three columns of cells (0, 10, 20) by two rows.
    EXPECT_EQ(grid.count("<polygon") + grid.count("<path"), 3 * 2);
    renderer.SetModeFilled();
    const QByteArray filled = Svg(renderer, plane);
    EXPECT_EQ(filled.count("<image"), 1);
    EXPECT_EQ(filled.count("<polygon"), 0);
    // A recorded picture is a metafile too.
    QPicture picture;
    QPainter recording(&picture);
    EXPECT_TRUE(renderer.Draw(&recording, QRect(0, 0, 100, 80), plane.Whole(), plane.samples.data(),
                              40, 30, 40, -1, -1, -1, true));
}

// With 1000 columns the corners run from 0 to 990, which makes 99 cells. With 5000 columns a step
// of 10 would make 499, so it is widened to 50 and the corners run from 0 to 4950, 99 cells again.
// The row step stays 10 in both, as the two rows of cells show.
TEST(Pseudo3dRenderer, TheGridTakesAtMostAHundredCellsAcross) {
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetModeGrid();
    renderer.HorizontalDistance = renderer.VerticalDistance = 10;
    // 21 rows: two rows of cells; across, a step of 10 on 1000 columns and 50 on 5000.
    for (const auto& [columns, cells] : {std::pair{1000, 99}, std::pair{5000, 99}}) {
        // The samples wrap at 256 columns, which does not matter here, as the shapes are counted
        // and their heights are not looked at.
        const Plane plane(columns, 21,
                          [](std::int32_t x, std::int32_t) { return std::uint8_t(x); });
        const QByteArray svg = Svg(renderer, plane);
        EXPECT_EQ(svg.count("<polygon") + svg.count("<path"), cells * 2) << columns;
    }
}

// A distance of 1 makes every row or column a profile and each profile one shape, so the count
// gives the direction: 20 for rows, 40 for columns. The range for columns includes 45 and leaves
// out 135.
TEST(Pseudo3dRenderer, TheProfilesTurnFromRowsToColumnsAtFortyFiveDegrees) {
    const Plane plane(40, 20, [](std::int32_t x, std::int32_t) { return std::uint8_t(x * 5); });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetModeProfiles();
    renderer.HorizontalDistance = renderer.VerticalDistance = 1;
    for (const auto& [rotation, profiles] :
         {std::pair{44.9, 20}, std::pair{45.0, 40}, std::pair{134.9, 40}, std::pair{135.0, 20}}) {
        ASSERT_TRUE(renderer.SetRotation(true, rotation));
        const QByteArray svg = Svg(renderer, plane);
        EXPECT_EQ(svg.count("<polygon") + svg.count("<path"), profiles) << rotation;
    }
    // Without the automatic direction the field decides.
    renderer.AutoProfileDirection = 0;
    // A rotation of 0 is below 45, so the 40 shapes can come only from the field and not from the
    // automatic choice.
    renderer.ProfileDirection = 1;
    ASSERT_TRUE(renderer.SetRotation(true, 0));
    const QByteArray columns = Svg(renderer, plane);
    EXPECT_EQ(columns.count("<polygon") + columns.count("<path"), 40);
}

// ---- the pixel loops ----

TEST(Pseudo3dRenderer, OutlineSegmentsLeaveTheirEndPixelToTheNext) {
    std::vector<std::uint8_t> bytes(20 * 12 * 3, 0xFF);
    // The pixel view points into `bytes`, 60 bytes to a row. Refilling the vector for the next
    // case leaves its memory where it is; resizing it would leave the view pointing at freed
    // memory.
    const ReliefPixels pixels{bytes.data(), 20 * 3, 20, 12};
    // One channel is enough, because the pen 0x111111 has the same byte in all three and the
    // ground is 0xFF.
    const auto set = [&](int x, int y) { return pixels.At(x, y)[0] == 0x11; };
    const auto count = [&] {
        int n = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                n += set(x, y);
        return n;
    };
    struct Case {
        int x0, y0, x1, y1;
        std::vector<QPoint> expected;
    };
    // Leaving out the end pixel means that joined segments draw their common point once. A segment
    // of no length still sets its one pixel. In the tie case the line is at y = 0.5 for x = 1 and
    // at 1.5 for x = 3; both go to the next row, which gives (1,1) and (3,2).
    const std::vector<Case> cases{
        {10, 5, 3, 5, {{10, 5}, {9, 5}, {8, 5}, {7, 5}, {6, 5}, {5, 5}, {4, 5}}},
        {3, 5, 10, 5, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}},
        {4, 4, 4, 4, {{4, 4}}},
        {2, 1, 2, 4, {{2, 1}, {2, 2}, {2, 3}}},
        // A tie moves along the minor axis (the error term is not negative).
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        // Off the surface: only the pixels inside.
        {-3, 11, 2, 11, {{0, 11}, {1, 11}}},
    };
    for (const Case& c : cases) {
        std::fill(bytes.begin(), bytes.end(), 0xFF);
        relief_internal::DrawOutlineSegment(pixels, c.x0, c.y0, c.x1, c.y1, 0x111111);
        for (const QPoint& p : c.expected)
            EXPECT_TRUE(set(p.x(), p.y())) << c.x0 << "," << c.y0 << " " << p.x() << "," << p.y();
        // The total catches pixels that were set but not expected, which the loop above does not
        // look for.
        EXPECT_EQ(count(), int(c.expected.size())) << c.x0 << "," << c.y0;
    }
}

// Every sample is 0, so only entry 0 of the rainbow may appear; a face or its hatching would bring
// in another colour and stop the test at that pixel.
TEST(Pseudo3dRenderer, AFlatPlaneShowsOneTopPixelAStepAndNoFace) {
    const Plane plane(60, 60, [](std::int32_t, std::int32_t) { return std::uint8_t(0); });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetPaletteRainbow();
    renderer.SetModeFilled();
    const QImage image = Drawn(renderer, plane);
    int relief = 0;
    for (int x = 0; x < image.width(); ++x) {
        int runs = 0;
        bool inside = false;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            if (!IsWhite(p)) {
                ASSERT_EQ(p, Rgb(0x0000AF)) << x << "," << y;
                ++relief;
            }
            // Counts the changes from white to relief going down the column. More than one would
            // mean a white gap inside the relief.
            runs += !IsWhite(p) && !inside;
            inside = !IsWhite(p);
        }
        EXPECT_LE(runs, 1) << "column " << x;
    }
    // An empty picture would pass the checks above, so a good part of the 120000 pixels has to be
    // covered.
    EXPECT_GT(relief, 10000);
}

TEST(Pseudo3dRenderer, TheOpenGlModesSoftwarePictureIsTheFilledRelief) {
    // The products go up to 49 x 39 = 1911 and wrap to a byte, which makes a jagged relief with
    // many steps for the two pictures to agree on.
    const Plane plane(50, 40, [](std::int32_t x, std::int32_t y) { return std::uint8_t(x * y); });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetPaletteSixStep();
    renderer.SetModeFilled();
    const QImage filled = Drawn(renderer, plane);
    renderer.SetModeOpenGl();
    EXPECT_EQ(Drawn(renderer, plane), filled);
}

// The pixels of a column from its lowest relief pixel upwards.
std::vector<QRgb> ColumnUpwards(const QImage& image, int x) {
    // White below the relief is skipped, then pixels are taken up to the next white one. Index 0
    // is therefore the lowest relief pixel, anything above a gap is left out, and a column with no
    // relief gives an empty vector.
    std::vector<QRgb> column;
    int y = image.height() - 1;
    while (y >= 0 && IsWhite(image.pixel(x, y)))
        --y;
    for (; y >= 0 && !IsWhite(image.pixel(x, y)); --y)
        column.push_back(image.pixel(x, y) | 0xFF000000u);
    return column;
}

TEST(Pseudo3dRenderer, AHighFrontShowsItsHatchedWallThenItsTop) {
    // The front row high, the rest flat; rotation 0 walks every column in from the front.
    const Plane plane(50, 50,
                      [](std::int32_t, std::int32_t y) { return std::uint8_t(y == 0 ? 255 : 0); });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetPaletteRainbow();
    ASSERT_TRUE(renderer.SetRotation(true, 0));
    const QImage image = Drawn(renderer, plane);
    const std::vector<QRgb> column = ColumnUpwards(image, image.width() / 2);
    const auto top = std::find(column.begin(), column.end(), Rgb(0xB10000));
    ASSERT_NE(top, column.end());
    // The number of pixels below the first one in the top's colour. The hatching is counted from
    // the foot of the wall: index 0 is coloured, index 1 black, and so on in turn.
    const auto wall = std::size_t(top - column.begin());
    ASSERT_GT(wall, 20u);
    for (std::size_t i = 0; i < wall; ++i)
        EXPECT_EQ(column[i] == Rgb(0), i % 2 == 1) << i;
    // Behind the wall the flat plane shows its tops.
    EXPECT_EQ(column.back(), Rgb(0x0000AF));
}

TEST(Pseudo3dRenderer, AReliefTallerThanTwoThousandPixelsGetsAColourForEveryHeight) {
    // A print-sized picture: the rise of the front wall alone spans thousands of pixels.
    const Plane plane(8, 8,
                      [](std::int32_t, std::int32_t y) { return std::uint8_t(y == 0 ? 255 : 0); });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetPaletteRainbow();
    // The height is given in percent, far above the usual, so that the wall rises past 3000 pixels
    // in the 4000 of the image.
    renderer.SetHeightPercent(20000);
    ASSERT_TRUE(renderer.SetRotation(true, 0));
    ASSERT_TRUE(renderer.SetTilt(true, 60));
    const QImage image = Drawn(renderer, plane, QSize(40, 4000));
    const std::vector<QRgb> column = ColumnUpwards(image, 20);
    ASSERT_GT(column.size(), 3000u);
    // The hatched wall goes on past height 2048 in the rainbow's colours, up to its dark red top.
    const auto top =
        std::size_t(std::find(column.begin(), column.end(), Rgb(0xB10000)) - column.begin());
    EXPECT_GT(top, 3000u);
    EXPECT_LT(top, column.size());
    // The hatching has black at odd indexes, so 2501 must be black and 2500 coloured. Both lie
    // well above 2048.
    EXPECT_EQ(column[2501], Rgb(0));
    EXPECT_NE(column[2500], Rgb(0));
    EXPECT_NE(column[2500], Rgb(0xFFFFFF));
}

// The same field is drawn twice, once with the ridge rows level with the front at 0 and once at
// 220. The first picture is the measure for how much of the rows behind can be seen at all.
TEST(Pseudo3dRenderer, ARidgeHidesTheLowerSamplesBehindIt) {
    const auto field = [](std::uint8_t ridge) {
        return Plane(50, 60, [ridge](std::int32_t, std::int32_t y) {
            return std::uint8_t(y < 10 ? 0 : y < 13 ? ridge : 60);
        });
    };
    const auto column = [&](std::uint8_t ridge, std::uint32_t& behind, std::uint32_t& top) {
        CPseudo3dRenderer renderer;
        ReliefOnly(renderer);
        renderer.SetPaletteRainbow();
        EXPECT_TRUE(renderer.SetRotation(true, 0));
        EXPECT_TRUE(renderer.SetTilt(true, 25));
        const QImage image = Drawn(renderer, field(ridge));
        behind = renderer.PaletteColour(60);
        top = renderer.PaletteColour(ridge);
        return ColumnUpwards(image, image.width() / 2);
    };
    std::uint32_t behind = 0, ridgeTop = 0;
    const std::vector<QRgb> open = column(0, behind, ridgeTop);
    // The ridge's colour is written anew by each call, so this one has to come last: the search
    // for the ridge's top below needs the colour of 220, not that of 0.
    const std::vector<QRgb> hidden = column(220, behind, ridgeTop);
    const auto shownOpen = std::count(open.begin(), open.end(), Rgb(behind));
    const auto shownHidden = std::count(hidden.begin(), hidden.end(), Rgb(behind));
    EXPECT_LT(shownHidden, shownOpen - 10) << "the ridge hides the nearer of the lower samples";
    // Some of the plane behind must still be in view, or the search for it above the ridge would
    // show nothing.
    EXPECT_GT(shownHidden, 5);
    // What shows of them lies above the ridge's top.
    const auto top = std::find(hidden.begin(), hidden.end(), Rgb(ridgeTop));
    ASSERT_NE(top, hidden.end());
    EXPECT_EQ(std::find(hidden.begin(), top, Rgb(behind)), top);
}

TEST(Pseudo3dRenderer, ProfilesCloserThanAPixelMergeIntoTheirMaximum) {
    // Row y has its peak at x = 2y + 5; from the side every column's peak is one row's.
    const Plane plane(80, 30, [](std::int32_t x, std::int32_t y) {
        // Row 10 has its peak at column 25 and row 29 at column 63, so no two rows have their
        // peaks in the same column. With a tilt of 0 all rows stand on the same line of the screen
        // and their profiles lie on top of one another.
        return std::uint8_t(x == 2 * y + 5 ? 240 : 20);
    });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetModeProfiles();
    renderer.HorizontalDistance = renderer.VerticalDistance = 1;
    ASSERT_TRUE(renderer.SetRotation(true, 0));
    ASSERT_TRUE(renderer.SetTilt(true, 0));
    const QImage image = Drawn(renderer, plane);
    // The projection is the one the picture was just drawn with, so it is read after the drawing;
    // it turns sample positions into the pixels checked below.
    const CReliefProjection& p = *renderer.Projection();
    const int base = int(std::lround(p.ScreenY(0, 0, 0)));
    const int low = int(std::lround(p.ScreenY(0, 0, 20)));
    // The column of the peak of row 10: filled up to the peak, no outline at the low level,
    // which an unmerged front profile would have drawn over it.
    const int x = int(std::lround(p.ScreenX(25, 0, 0)));
    int black = 0;
    for (int y = low - 2; y <= low + 2; ++y)
        black += image.pixel(x, y) == Rgb(0);
    EXPECT_EQ(black, 0);
    EXPECT_EQ(image.pixel(x, (base + low) / 2), Rgb(0xCFCFCF));
    // In this column only row 10 reaches a height of 200, the others being at 20, so the fill here
    // shows that its peak survived the merging.
    EXPECT_EQ(image.pixel(x, int(std::lround(p.ScreenY(0, 0, 200)))), Rgb(0xCFCFCF));
}

TEST(Pseudo3dRenderer, ColouredProfilesTakeTheirColourByHeightAboveTheirBase) {
    // Profiles at rows 39 and 19, the front one high.
    const Plane plane(60, 40,
                      [](std::int32_t, std::int32_t y) { return std::uint8_t(y == 19 ? 250 : 0); });
    CPseudo3dRenderer renderer;
    ReliefOnly(renderer);
    renderer.SetPaletteRainbow();
    renderer.SetModeColouredProfiles();
    ASSERT_TRUE(renderer.SetRotation(true, 0));
    // Profiles are 20 rows apart counting from the last row: 39, then 19. The high samples are put
    // in row 19 so that one profile has them.
    renderer.HorizontalDistance = renderer.VerticalDistance = 20;
    const QImage image = Drawn(renderer, plane);
    std::map<QRgb, int> rainbow; // colour to its first entry
    // Walking down from 255 lets the lowest entry overwrite the others wherever several have the
    // same colour, so each colour maps to its first entry.
    for (int v = 255; v >= 0; --v)
        rainbow[Rgb(renderer.PaletteColour(std::uint8_t(v)))] = v;
    // Up the column (above the outline at its base) the colours climb the rainbow from its foot.
    const std::vector<QRgb> column = ColumnUpwards(image, 200);
    std::vector<int> entries;
    // Colours outside the rainbow, such as the outline's, are passed over, and a run of one colour
    // gives one entry. Asking count first keeps the subscript from adding new colours to the map.
    for (const QRgb p : column)
        if (rainbow.count(p) && (entries.empty() || entries.back() != rainbow[p]))
            entries.push_back(rainbow[p]);
    ASSERT_GT(entries.size(), 20u);
    EXPECT_LT(entries.front(), 8);
    EXPECT_GT(entries.back(), 200);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
}

// The pixels a z-buffered rendering of the relief's blocks covers: every sample a block from the
// ground to its height over its rounding cell, as the filled relief stands it, each face two
// triangles; a pixel is covered when its centre lies in a triangle.
std::vector<bool> ReferenceCover(const CReliefProjection& p, const Plane& plane, QSize size) {
    // Larger depths are nearer. The start value lies behind everything, so the first triangle over
    // a pixel passes the test.
    std::vector<float> depth(std::size_t(size.width()) * std::size_t(size.height()), -1e30f);
    std::vector<bool> cover(depth.size(), false);
    const auto triangle = [&](const std::array<std::array<double, 3>, 3>& v) {
        std::array<QPointF, 3> s;
        std::array<double, 3> d{};
        for (std::size_t i = 0; i < 3; ++i) {
            s[i] =
                QPointF(p.ScreenX(v[i][0], v[i][1], v[i][2]), p.ScreenY(v[i][0], v[i][1], v[i][2]));
            d[i] = p.Depth(v[i][0], v[i][1], v[i][2]);
        }
        // Twice the signed area on the screen. Its sign depends on which way round the corners go,
        // but the weights below are divided by it, so both ways round work.
        const double area = (s[1].x() - s[0].x()) * (s[2].y() - s[0].y()) -
                            (s[2].x() - s[0].x()) * (s[1].y() - s[0].y());
        // A face seen edge-on shrinks to a line: it covers no pixel centre worth counting, and
        // dividing by its area would blow the weights up.
        if (std::fabs(area) < 1e-12)
            return;
        // The search box is cut to the image, so a triangle wholly outside gives an empty loop and
        // no index leaves the buffers.
        const int x0 = std::max(0, int(std::floor(std::min({s[0].x(), s[1].x(), s[2].x()}))));
        const int x1 =
            std::min(size.width() - 1, int(std::ceil(std::max({s[0].x(), s[1].x(), s[2].x()}))));
        const int y0 = std::max(0, int(std::floor(std::min({s[0].y(), s[1].y(), s[2].y()}))));
        const int y1 =
            std::min(size.height() - 1, int(std::ceil(std::max({s[0].y(), s[1].y(), s[2].y()}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // w0, w1 and w2 say how near the pixel's centre is to each corner and add up to 1.
                // One below zero puts the centre outside; zero, right on an edge, counts as
                // inside, so two triangles with a common edge leave no gap.
                const double w0 =
                    ((s[1].x() - px) * (s[2].y() - py) - (s[2].x() - px) * (s[1].y() - py)) / area;
                const double w1 =
                    ((s[2].x() - px) * (s[0].y() - py) - (s[0].x() - px) * (s[2].y() - py)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const auto z = float(w0 * d[0] + w1 * d[1] + w2 * d[2]);
                const std::size_t i = std::size_t(y) * std::size_t(size.width()) + std::size_t(x);
                if (z > depth[i]) {
                    depth[i] = z;
                    cover[i] = true;
                }
            }
    };
    const auto quad = [&](std::array<double, 3> a, std::array<double, 3> b, std::array<double, 3> c,
                          std::array<double, 3> d) {
        // The quad is split along the line from a to c, so its corners have to be given in order
        // round the edge.
        triangle({a, b, c});
        triangle({a, c, d});
    };
    const auto value = [&](int x, int y) {
        return double(plane.samples[std::size_t(y) * std::size_t(plane.width) + std::size_t(x)]);
    };
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) {
            const double v = value(x, y);
            // A sample stands in the middle of its cell: column 3 reaches from 2.5 to 3.5.
            // Neighbouring blocks therefore meet exactly, and the outermost ones stand out half a
            // sample beyond the plane.
            const double l = x - 0.5, r = x + 0.5, t = y - 0.5, b = y + 0.5;
            // The top comes first, then the four sides down to the ground at 0. Sides hidden by a
            // neighbour are drawn as well, which costs time but does not change the cover.
            quad({l, t, v}, {r, t, v}, {r, b, v}, {l, b, v});
            quad({l, t, 0}, {r, t, 0}, {r, t, v}, {l, t, v});
            quad({l, b, 0}, {r, b, 0}, {r, b, v}, {l, b, v});
            quad({l, t, 0}, {l, b, 0}, {l, b, v}, {l, t, v});
            quad({r, t, 0}, {r, b, 0}, {r, b, v}, {r, t, v});
        }
    return cover;
}

TEST(Pseudo3dRenderer, TheFilledReliefCoversWhatAZBufferedRenderingOfItsBlocksCovers) {
    // A seeded field of smooth bumps.
    std::mt19937 random(2024);
    // The fixed seed repeats the same numbers from the engine, but the standard leaves it to each
    // library how the distributions use them, so the bumps can differ between standard libraries.
    // The check must not rest on one certain field.
    std::uniform_real_distribution<double> where(0, 128), how(20, 120), wide(8, 30);
    std::vector<std::array<double, 4>> bumps(12);
    for (auto& b : bumps)
        b = {where(random), where(random), how(random), wide(random)};
    const Plane plane(128, 128, [&](std::int32_t x, std::int32_t y) {
        double v = 10;
        for (const auto& b : bumps)
            v += b[2] *
                 std::exp(-((x - b[0]) * (x - b[0]) + (y - b[1]) * (y - b[1])) / (b[3] * b[3]));
        // Overlapping bumps can add up to more than a byte holds, so the sum is cut at 255;
        // wrapping would tear holes into the smooth field.
        return std::uint8_t(std::min(v, 255.0));
    });
    for (const auto& [tilt, rotation] : {std::pair{20.0, 30.0}, std::pair{50.0, -110.0}}) {
        CPseudo3dRenderer renderer;
        ReliefOnly(renderer);
        renderer.SetHeightPercent(40);
        ASSERT_TRUE(renderer.SetTilt(true, tilt));
        ASSERT_TRUE(renderer.SetRotation(true, rotation));
        const QSize size(600, 450);
        const QImage image = Drawn(renderer, plane, size);
        KeepShot(image, tilt == 20.0 ? "relief-filled-20.png" : "relief-filled-50.png");
        // Taken from the renderer after it has drawn, so that the reference uses the projection of
        // this very picture, at the same size.
        const std::vector<bool> reference = ReferenceCover(*renderer.Projection(), plane, size);
        std::int64_t both = 0, either = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const bool drawn = !IsWhite(image.pixel(x, y));
                const bool expected =
                    reference[std::size_t(y) * std::size_t(size.width()) + std::size_t(x)];
                // `both` counts the pixels on which the two agree that there is relief, `either`
                // those where at least one has it. Their ratio falls for missing and for surplus
                // pixels alike: with 100000 in `either`, at most 2000 may differ, which leaves
                // room for rounding along the edges.
                both += drawn && expected;
                either += drawn || expected;
            }
        // This keeps two nearly empty pictures from agreeing, and the division below from having a
        // zero divisor.
        ASSERT_GT(either, 50000);
        EXPECT_GE(double(both) / double(either), 0.98) << tilt << " " << rotation;
    }
}

} // namespace
} // namespace ostra
