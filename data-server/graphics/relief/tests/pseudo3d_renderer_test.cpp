// The relief renderer holds its setters' ranges, carries its whole state through an archive,
// draws the relief's profiles in the palette's colours inside its rectangle, raises them with the
// height and turns them with the rotation, and writes the first lines of its value texts.
#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <data-server/core/property_archive.h>
#include <data-server/printing/chart/diagram_axis.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <set>
#include <vector>

namespace ostra {
namespace {

constexpr std::int32_t kSide = 64;

// A ramp along x with a tall spike in the middle.
std::vector<std::uint8_t> RampWithSpike() {
    std::vector<std::uint8_t> data(kSide * kSide);
    for (std::int32_t y = 0; y < kSide; ++y)
        for (std::int32_t x = 0; x < kSide; ++x)
            data[static_cast<std::size_t>(y * kSide + x)] = static_cast<std::uint8_t>(x * 2);
    data[static_cast<std::size_t>(32 * kSide + 32)] = 255;
    return data;
}

QImage DrawInto(CPseudo3dRenderer& renderer, const std::vector<std::uint8_t>& data,
                const QRect& rect, QSize size = {300, 300}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(renderer.Draw(&painter, rect, QRect(0, 0, kSide, kSide), data.data(), kSide, kSide,
                              kSide, -1, -1, -1, true));
    return image;
}

// The bounding rectangle of the pixels that are not white.
QRect DrawnArea(const QImage& image) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                area |= QRect(x, y, 1, 1);
    return area;
}

std::set<QRgb> Colours(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

TEST(Pseudo3dRenderer, SettersHoldTheirRanges) {
    CPseudo3dRenderer renderer;
    struct Case {
        double asked;
        double aspect;
        double fill;
    };
    for (const Case c : {Case{0.0001, 0.001, 0.0001}, Case{5000, 1000, 1.0}, Case{0.5, 0.5, 0.5},
                         Case{-3, 0.001, 0.0}}) {
        renderer.SetAspectRatio(c.asked);
        renderer.SetFillLevel(c.asked);
        EXPECT_DOUBLE_EQ(renderer.AspectRatio(), c.aspect) << c.asked;
        EXPECT_DOUBLE_EQ(renderer.FillLevel(), c.fill) << c.asked;
    }
    EXPECT_TRUE(renderer.SetTilt(true, 80));
    EXPECT_FALSE(renderer.SetTilt(true, 91));
    EXPECT_FALSE(renderer.SetRotation(true, 400));
    EXPECT_TRUE(renderer.SetRotation(true, -179));
    EXPECT_DOUBLE_EQ(renderer.Tilt(), 80);
    EXPECT_DOUBLE_EQ(renderer.Rotation(), -179);
    renderer.SetHeight(20);
    EXPECT_DOUBLE_EQ(renderer.Height(), 0.2);
    renderer.SetAxisMarker(3, 1.0, 5);
    renderer.SetAxisMarker(2, 7.5, 9);
    EXPECT_EQ(renderer.Marker(2).position, 9);
}

TEST(Pseudo3dRenderer, TheArchiveCarriesTheWholeStateAndRefusesACutOne) {
    CPseudo3dRenderer written;
    written.SetRotation(true, -45);
    written.SetTilt(true, 60);
    written.SetHeight(55);
    written.SetAspectRatio(3.5);
    written.SetFillLevel(0.25);
    written.SetModeHorizontalGrid();
    written.SetPaletteSixStep();
    written.HorizontalDistance = 7;
    written.VerticalDistance = 9;
    written.SetAxisMarker(1, 12.5, 4);
    auto intensity = std::make_unique<CDiagramAxis>();
    ASSERT_TRUE(intensity->SetRange(0, 256));
    intensity->SetUnitScale(0, 16.0);
    written.SetIntensityAxis(std::move(intensity));

    CPropertyArchive archive;
    archive.SetStoring();
    ASSERT_TRUE(written.SetupAxes(archive));
    const std::vector<std::uint8_t> bytes = archive.GetBufferCopy();

    CPropertyArchive reading;
    ASSERT_TRUE(reading.AttachCopy(bytes.data(), bytes.size()));
    reading.SetLoading();
    CPseudo3dRenderer read;
    ASSERT_TRUE(read.SetupAxes(reading)) << reading.GetLastError();
    EXPECT_DOUBLE_EQ(read.Rotation(), -45);
    EXPECT_DOUBLE_EQ(read.Tilt(), 60);
    EXPECT_DOUBLE_EQ(read.Height(), 0.55);
    EXPECT_DOUBLE_EQ(read.AspectRatio(), 3.5);
    EXPECT_DOUBLE_EQ(read.FillLevel(), 0.25);
    EXPECT_EQ(read.Mode(), ReliefMode::kHorizontalGrid);
    EXPECT_EQ(read.Palette(), ReliefPalette::kSixStep);
    EXPECT_EQ(read.HorizontalDistance, 7);
    EXPECT_EQ(read.VerticalDistance, 9);
    EXPECT_DOUBLE_EQ(read.Marker(1).value, 12.5);
    ASSERT_TRUE(read.IntensityAxis() && read.XAxis() && read.YAxis());
    EXPECT_DOUBLE_EQ(read.IntensityAxis()->FullMax, 256);
    EXPECT_DOUBLE_EQ(read.IntensityAxis()->UnitScales[0], 16.0);

    CPropertyArchive cut;
    ASSERT_TRUE(cut.AttachCopy(bytes.data(), bytes.size() / 2));
    cut.SetLoading();
    CPseudo3dRenderer refused;
    EXPECT_FALSE(refused.SetupAxes(cut));
}

TEST(Pseudo3dRenderer, DrawsInsideItsRectangleInThePalettesColours) {
    const std::vector<std::uint8_t> data = RampWithSpike();
    // Mono, rainbow, and a colour table of the view's own (green rising with the value).
    std::vector<std::uint32_t> own(256);
    for (std::uint32_t v = 0; v < own.size(); ++v)
        own[v] = v << 8;
    for (const int kind : {0, 1, 2}) {
        const char* name = kind == 0 ? "mono" : kind == 1 ? "rainbow" : "own table";
        CPseudo3dRenderer renderer;
        if (kind == 1)
            renderer.SetPaletteRainbow();
        if (kind == 2) {
            ASSERT_TRUE(renderer.SetColourTable(own));
        }
        const QRect rect(20, 30, 200, 180);
        const QImage image = DrawInto(renderer, data, rect);
        const QRect area = DrawnArea(image);
        ASSERT_FALSE(area.isEmpty());
        EXPECT_TRUE(rect.contains(area))
            << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        // The relief fills most of the rectangle's width.
        EXPECT_GT(area.width(), rect.width() / 2);
        // Every line is in the palette's colour of its values, and many of them are seen.
        std::set<QRgb> palette;
        for (int v = 0; v < 256; ++v)
            palette.insert(renderer.PaletteColour(static_cast<std::uint8_t>(v)));
        std::set<QRgb> drawn = Colours(image);
        drawn.erase(0xFFFFFF);
        std::size_t fromPalette = 0;
        for (const QRgb c : drawn)
            fromPalette += palette.count(c);
        EXPECT_EQ(fromPalette, drawn.size()) << name;
        EXPECT_GE(fromPalette, 20u) << name;
    }
    CPseudo3dRenderer renderer;
    EXPECT_FALSE(renderer.SetColourTable(std::vector<std::uint32_t>(255))) << "256 entries or none";
    ASSERT_TRUE(renderer.SetColourTable(own));
    EXPECT_EQ(renderer.PaletteColour(200), 200u << 8);
    ASSERT_TRUE(renderer.SetColourTable({}));
    EXPECT_EQ(renderer.PaletteColour(200), 0xC8C8C8u) << "the mono palette back";
}

// Red pixels: the slice lines' colour, which the mono palette never gives.
int RedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
    return n;
}

TEST(Pseudo3dRenderer, ShownMarkersOnXAndYDrawTheirSliceLinesInsideTheDrawnPart) {
    const std::vector<std::uint8_t> data = RampWithSpike();
    const QRect rect(0, 0, 300, 300);
    struct Case {
        std::int32_t axis;
        double value;
        std::int32_t position;
        bool drawn;
    };
    for (const Case& c : {Case{0, 20, 0, true}, Case{1, 40, 0, true}, Case{0, 20, -1, false},
                          Case{1, kSide + 5.0, 0, false}, Case{2, 100, 0, false}}) {
        CPseudo3dRenderer renderer;
        renderer.SetAxisMarker(c.axis, c.value, c.position);
        const int red = RedPixels(DrawInto(renderer, data, rect));
        if (c.drawn) {
            EXPECT_GT(red, 3 * 60) << "axis " << c.axis << " at " << c.value; // 3 wide, 64 long
        } else {
            EXPECT_EQ(red, 0) << "axis " << c.axis << " at " << c.value;
        }
    }
    // The two lines cross: both shown give more than either alone.
    CPseudo3dRenderer both;
    both.SetAxisMarker(0, 20, 0);
    both.SetAxisMarker(1, 40, 0);
    CPseudo3dRenderer one;
    one.SetAxisMarker(0, 20, 0);
    EXPECT_GT(RedPixels(DrawInto(both, data, rect)), RedPixels(DrawInto(one, data, rect)));
}

TEST(Pseudo3dRenderer, HeightRaisesAndRotationTurnsTheDrawing) {
    const std::vector<std::uint8_t> data = RampWithSpike();
    const QRect rect(0, 0, 300, 300);
    CPseudo3dRenderer renderer;
    renderer.VerticalDistance = 1;
    renderer.SetHeight(10);
    const QImage low = DrawInto(renderer, data, rect);
    renderer.SetHeight(100);
    const QImage high = DrawInto(renderer, data, rect);
    // Taller heights shrink the fit, so the drawing's own proportions tell: height over width.
    const QRect lowArea = DrawnArea(low);
    const QRect highArea = DrawnArea(high);
    EXPECT_GT(double(highArea.height()) / highArea.width(),
              double(lowArea.height()) / lowArea.width());

    renderer.SetHeight(20);
    const QImage turned0 = DrawInto(renderer, data, rect);
    ASSERT_TRUE(renderer.SetRotation(true, 120));
    const QImage turned120 = DrawInto(renderer, data, rect);
    EXPECT_NE(turned0, turned120);
}

TEST(Pseudo3dRenderer, WithoutAPainterItOnlyLaysOutAndSetsTheAxes) {
    const std::vector<std::uint8_t> data = RampWithSpike();
    CPseudo3dRenderer renderer;
    renderer.SetXAxis(std::make_unique<CDiagramAxis>());
    renderer.SetYAxis(std::make_unique<CDiagramAxis>());
    ASSERT_TRUE(renderer.Draw(nullptr, QRect(0, 0, 400, 200), QRect(8, 4, 40, 20), data.data(),
                              kSide, kSide, kSide, -1, -1, -1, true));
    EXPECT_TRUE(renderer.Layout().valid);
    EXPECT_DOUBLE_EQ(renderer.XAxis()->FullMin, 8);
    EXPECT_DOUBLE_EQ(renderer.XAxis()->FullMax, 48);
    EXPECT_DOUBLE_EQ(renderer.YAxis()->FullMax, 24);
    // A data rectangle beyond the data, a short stride and no data are refused.
    EXPECT_FALSE(renderer.Draw(nullptr, QRect(0, 0, 400, 200), QRect(40, 0, 40, 20), data.data(),
                               kSide, kSide, kSide, -1, -1, -1, true));
    EXPECT_FALSE(renderer.Draw(nullptr, QRect(0, 0, 400, 200), QRect(0, 0, 4, 4), data.data(),
                               kSide, kSide, kSide - 1, -1, -1, -1, true));
    EXPECT_FALSE(renderer.Draw(nullptr, QRect(0, 0, 400, 200), QRect(0, 0, 4, 4), nullptr, kSide,
                               kSide, kSide, -1, -1, -1, true));
}

TEST(Pseudo3dRenderer, TheValueTextsStartWithTheirHeaderLines) {
    CPseudo3dRenderer renderer;
    renderer.HorizontalDistance = 10;
    std::string text;
    ASSERT_TRUE(renderer.GetProfileText(text, QRect(0, 0, 25, 5), 0.2e-6));
    EXPECT_EQ(text, "\tX: 0.00\tX: 2.00\tX: 4.00\r\n") << "every 10th column in profile mode";
    renderer.SetModeFilled();
    ASSERT_TRUE(renderer.GetProfileText(text, QRect(0, 0, 3, 5), 1e-6));
    EXPECT_EQ(text, "\tX: 0.00\tX: 1.00\tX: 2.00\r\n") << "every column otherwise";
    ASSERT_TRUE(renderer.GetGridText(text, QRect(0, 0, 3, 5)));
    EXPECT_EQ(text, "X\tY\tZ\r\n");
    EXPECT_FALSE(renderer.GetGridText(text, QRect()));
}

} // namespace
} // namespace ostra
