// A plot series drawn through the QPainter canvas into an image: the curve's pixels sit at the
// rows the scaling gives, nothing strays outside the band between neighbouring vertices, and the
// whole picture matches the stored one (KYR_WRITE_GOLDENS=1 writes it anew: look before keeping).
#include <automation/macro-host/numerics/plot_series.h>
#include <automation/macro-host/numerics/ui/qt_plot_canvas.h>

#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kyr7vba {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 100;
constexpr PlotColor kBlue = 0xFF0000; // 0x00BBGGRR
const QRgb kCurve = qRgb(0, 0, 255);
const QRgb kPaper = qRgb(255, 255, 255);

double Sample(int i) {
    return std::sin(2.0 * std::numbers::pi * i / 2400.0);
}

// The device row of pixel column c: eight samples per column averaged, scaled 100 / 2.2.
int ExpectedRow(int column) {
    double mean = 0.0;
    for (int i = 8 * column; i < 8 * column + 8; ++i)
        mean += Sample(i) / 8.0;
    return kHeight - static_cast<int>(kHeight / 2.2 * (mean + 1.1));
}

QImage DrawSine() {
    CPlotSeries series;
    EXPECT_EQ(series.Allocate(2400), 1);
    for (int i = 0; i < 2400; ++i)
        EXPECT_EQ(series.Add(i, Sample(i)), 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    QtPlotCanvas canvas(painter);
    EXPECT_EQ(series.Draw(canvas, {0, 0, kWidth, kHeight}, {0.0, 2400.0, -1.1, 1.1}, kBlue), 1);
    painter.end();
    return image;
}

TEST(QtPlotCanvas, CurvePixelsLieOnTheScaledRows) {
    const QImage image = DrawSine();
    for (int y = 0; y < kHeight; ++y)
        EXPECT_EQ(image.pixel(0, y), kPaper)
            << "the vertex on the left edge is not drawn, row " << y;
    for (int c = 1; c < kWidth; ++c) {
        const int row = ExpectedRow(c);
        EXPECT_EQ(image.pixel(c, row), kCurve) << "column " << c << ", row " << row;
        // Between the neighbouring vertices' rows and nowhere else.
        const int low = std::min(
            {row, ExpectedRow(std::max(c - 1, 1)), ExpectedRow(std::min(c + 1, kWidth - 1))});
        const int high = std::max(
            {row, ExpectedRow(std::max(c - 1, 1)), ExpectedRow(std::min(c + 1, kWidth - 1))});
        for (int y = 0; y < kHeight; ++y) {
            if (y < low || y > high) {
                EXPECT_EQ(image.pixel(c, y), kPaper) << "column " << c << ", row " << y;
            }
        }
    }
}

TEST(QtPlotCanvas, SineMatchesTheStoredPicture) {
    const QImage image = DrawSine();
    const QString golden =
        QString::fromUtf8(KYR_TEST_SOURCE_DIR) +
        QStringLiteral("/automation/macro-host/numerics/ui/tests/goldens/plot_sine_300x100.png");
    if (std::getenv("KYR_WRITE_GOLDENS") != nullptr) {
        ASSERT_TRUE(image.save(golden));
    }
    QImage stored(golden);
    ASSERT_FALSE(stored.isNull()) << golden.toStdString();
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), image);
}

TEST(QtPlotCanvas, ColourIsReadAsBlueGreenRed) {
    EXPECT_EQ(QtPlotCanvas::ToQColor(0x00332211).rgb(), qRgb(0x11, 0x22, 0x33));
}

} // namespace
} // namespace kyr7vba
