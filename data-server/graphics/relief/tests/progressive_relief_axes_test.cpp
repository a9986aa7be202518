// The OpenGL relief's axes on recorded calls, under a projection the test sets: an axis of no
// range draws nothing, labels meeting those of an earlier axis are skipped, a title that would
// leave the viewport goes beside the higher end, a singular window matrix ends the axis after
// its line; the text bitmaps' width and cleared padding; the inversion against NumPy.
#include <data-server/graphics/relief/pseudo3d_progressive_renderer_p.h>
#include <data-server/graphics/relief/tests/recording_renderer.h>

#include <data-server/printing/chart/diagram_axis.h>

#include <platform/testing/python_reference.h>

#include <gtest/gtest.h>

#include <QFont>
#include <QRegion>

#include <random>

namespace ostra {
namespace {

using testing::CountCalls;
using testing::FakeGlCall;
using testing::FakeGlLog;
using testing::Renderer;

constexpr const char* kInvertScript =
    KYR_TEST_SOURCE_DIR "/data-server/graphics/relief/tests/reference/invert_matrices.py";

// A viewport of w x h and the identity projection: a data point (x, y) lies at (x w/2, y h/2)
// pixels from the viewport's centre.
void SetWindow(const CGlLibrary& gl, int w, int h) {
    gl.glViewport(0, 0, w, h);
    gl.glMatrixMode(GL_PROJECTION);
    gl.glLoadIdentity();
}

std::unique_ptr<CDiagramAxis> Axis(double to, const char* title = "Intensity") {
    auto axis = std::make_unique<CDiagramAxis>();
    (void)axis->SetAutoTicks();
    (void)axis->SetRange(0, to);
    (void)axis->SetTitle(title);
    axis->LabelFontSize = axis->TitleFontSize = 10;
    return axis;
}

std::vector<FakeGlCall> Named(const std::vector<FakeGlCall>& calls, const char* name) {
    std::vector<FakeGlCall> out;
    for (const FakeGlCall& c : calls)
        if (c.Is(name))
            out.push_back(c);
    return out;
}

TEST(ProgressiveReliefAxes, AnAxisOfNoRangeDrawsNothingNotEvenItsLine) {
    FakeGlLog log;
    Renderer renderer;
    SetWindow(renderer->GetLibrary(), 200, 100);
    const auto axis = Axis(1e-11);
    ASSERT_LT(axis->DisplayMax - axis->DisplayMin, 1e-10);
    log.Reset();
    const float from[3] = {-0.8f, 0, 0}, to[3] = {0.8f, 0, 0}, tick[3] = {0, -0.05f, 0};
    QRegion region;
    EXPECT_EQ(renderer->DrawAxisGl(*axis, from, to, tick, 0, true, region), 0);
    EXPECT_TRUE(log.Calls().empty());
}

TEST(ProgressiveReliefAxes, LabelsMeetingThoseOfAnEarlierAxisAreSkipped) {
    FakeGlLog log;
    Renderer renderer;
    SetWindow(renderer->GetLibrary(), 400, 300);
    const auto first = Axis(10), second = Axis(10);
    const float from[3] = {-0.8f, 0, 0}, to[3] = {0.8f, 0, 0}, tick[3] = {0, -0.05f, 0};
    QRegion region;
    log.Reset();
    ASSERT_EQ(renderer->DrawAxisGl(*first, from, to, tick, 0, false, region), 1);
    const auto firstCalls = log.Calls();
    EXPECT_GE(CountCalls(firstCalls, "glBitmap"), 3) << "labels and the title";
    log.Reset();
    ASSERT_EQ(renderer->DrawAxisGl(*second, from, to, tick, 0, false, region), 1);
    const auto calls = log.Calls();
    EXPECT_EQ(CountCalls(calls, "glBitmap"), 1) << "the title alone";
    EXPECT_EQ(CountCalls(calls, "glBegin"), CountCalls(firstCalls, "glBegin"))
        << "the line and every tick drawn";
}

struct TitleCase {
    const char* name;
    float tickX;
    int side; // where the title lies from the higher end: -1 left, +1 right
};

TEST(ProgressiveReliefAxes, ATitleThatWouldLeaveTheViewportGoesBesideTheHigherEnd) {
    constexpr int kW = 200, kH = 100;
    for (const TitleCase& c : {TitleCase{"tick up", 0.0f, -1}, TitleCase{"tick right", 0.04f, 1}}) {
        SCOPED_TRACE(c.name);
        FakeGlLog log;
        Renderer renderer;
        SetWindow(renderer->GetLibrary(), kW, kH);
        const auto axis = Axis(10);
        // Along the top of the viewport, its end the higher: the title would go above it.
        const float from[3] = {-0.9f, 0.85f, 0}, to[3] = {0.7f, 0.95f, 0};
        const float tick[3] = {c.tickX, 0.04f, 0};
        QRegion region;
        log.Reset();
        ASSERT_EQ(renderer->DrawAxisGl(*axis, from, to, tick, 0, false, region), 1);
        const auto calls = log.Calls();
        const auto rasters = Named(calls, "glRasterPos3f");
        const auto bitmaps = Named(calls, "glBitmap");
        ASSERT_FALSE(rasters.empty());
        ASSERT_EQ(rasters.size(), bitmaps.size());
        const FakeGlCall& title = rasters.back();
        const FakeGlCall& titleBitmap = bitmaps.back();
        const double halfWidth = titleBitmap.values[2], halfHeight = titleBitmap.values[3];
        const double endX = 0.7 * kW / 2, endY = 0.95 * kH / 2;
        EXPECT_NEAR(title.values[0] * kW / 2, endX + c.side * halfWidth, 0.01);
        EXPECT_NEAR(title.values[1] * kH / 2, endY + halfHeight, 0.01);
    }
}

TEST(ProgressiveReliefAxes, ASingularWindowMatrixEndsTheAxisAfterItsLine) {
    FakeGlLog log;
    Renderer renderer;
    SetWindow(renderer->GetLibrary(), 0, 0);
    const auto axis = Axis(10);
    const float from[3] = {-0.8f, 0, 0}, to[3] = {0.8f, 0, 0}, tick[3] = {0, -0.05f, 0};
    QRegion region;
    log.Reset();
    EXPECT_EQ(renderer->DrawAxisGl(*axis, from, to, tick, 0.5, true, region), 0);
    const auto calls = log.Calls();
    EXPECT_EQ(CountCalls(calls, "glBegin"), 1);
    EXPECT_EQ(CountCalls(calls, "glVertex3f"), 2);
    EXPECT_EQ(CountCalls(calls, "glRasterPos3f"), 0);
    EXPECT_EQ(CountCalls(calls, "glBitmap"), 0);
    EXPECT_TRUE(region.isEmpty());
}

// Bit x of a row, most significant bit leftmost.
bool BitAt(const std::vector<std::uint8_t>& bits, int rowBytes, int row, int x) {
    return (bits[std::size_t(row * rowBytes + x / 8)] & (0x80 >> (x % 8))) != 0;
}

TEST(ProgressiveReliefAxes, TextBitsAreOnesOfTheTextAndZeroBeyondItsWidth) {
    constexpr int kWidth = 64, kRows = 5, kText = 45, kRowBytes = kWidth / 8;
    // Both polarities of the drawn bits: text as 1 or as 0 over a background of 1.
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        std::vector<std::uint8_t> bits(std::size_t(kRowBytes) * kRows, inverted ? 0x00 : 0xFF);
        // The blank row below the text.
        std::fill_n(bits.begin(), kRowBytes, inverted ? 0xFF : 0x00);
        relief_internal::NormaliseTextBits(bits, kWidth, kRows, kText);
        for (int x = 0; x < kWidth; ++x)
            EXPECT_FALSE(BitAt(bits, kRowBytes, 0, x));
        for (int row = 1; row < kRows; ++row)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(BitAt(bits, kRowBytes, row, x), x < kText) << row << " " << x;
    }
    // A real label: its width rounded up to 32 bits, ink in it, nothing beyond it.
    const relief_internal::ReliefTextBitmap text =
        relief_internal::ReliefTextBitmapOf(QFont("DejaVu Sans", 12), "12345");
    ASSERT_GT(text.textWidth, 0);
    EXPECT_EQ(text.width % 32, 0);
    EXPECT_LT(text.width - text.textWidth, 32);
    int ink = 0;
    for (int row = 0; row <= text.height; ++row)
        for (int x = 0; x < text.width; ++x) {
            const bool bit = BitAt(text.bits, text.RowBytes(), row, x);
            ink += bit ? 1 : 0;
            if (x >= text.textWidth || row == 0) {
                ASSERT_FALSE(bit) << row << " " << x;
            }
        }
    EXPECT_GT(ink, 20);
}

TEST(ProgressiveReliefAxes, TheInversionAgreesWithNumPyAndRefusesASingularMatrix) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-10, 10);
    constexpr std::size_t kCount = 25;
    std::vector<double> matrices(kCount * 16);
    for (double& v : matrices)
        v = value(random);
    // Column-major in C order is the transpose, whose inverse is the transposed inverse: the
    // reference reads back in our order.
    const auto reference = platform::testing::RunPythonReference(
        kInvertScript, {{"m", platform::testing::NpyArray::Of<double>(matrices, {kCount, 4, 4})}},
        {"inverse"});
    ASSERT_TRUE(reference.ok) << reference.error;
    const std::vector<double> expected = reference.outputs.at("inverse").As<double>();
    ASSERT_EQ(expected.size(), matrices.size());
    for (std::size_t m = 0; m < kCount; ++m) {
        double out[16];
        ASSERT_EQ(CPseudo3dProgressiveRenderer::InvertMatrix(out, &matrices[m * 16]), 1);
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_NEAR(out[i], expected[m * 16 + i], 1e-9 * (1 + std::fabs(expected[m * 16 + i])))
                << m << " " << i;
    }
    const double singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 1, 5, 5, 5, 5};
    double untouched[16] = {};
    EXPECT_EQ(CPseudo3dProgressiveRenderer::InvertMatrix(untouched, singular), 0);
    // A point at infinity: w of 0.
    const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const double p[3] = {1, 2, 3};
    double w[3];
    CPseudo3dProgressiveRenderer::TransformPoint(w, flat, p);
    EXPECT_EQ(w[0], 1e20);
    EXPECT_EQ(w[2], 1e20);
}

} // namespace
} // namespace ostra
