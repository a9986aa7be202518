// The OpenGL relief under Mesa: a flat plane takes the colour of the lighting model for the
// render properties, computed here; it covers the middle of the picture and leaves the corners
// white as the software relief does; a paint that misses its budget shows the coarse grid and
// the worker swaps in the picture a print renders at full resolution; the axes' labels are
// drawn.
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/tests/relief_lighting.h>
#include <data-server/graphics/relief/tests/relief_test_axes.h>

#include <data-server/graphics/device/render_mode.h>
#include <data-server/panels/dialogs/render_properties.h>

#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

// QRect's centre is (159, 119) here, as its right and bottom edges are 319 and 239.
constexpr QRect kWindow(0, 0, 320, 240);

// Owns the renderer for a test. It is given up by Destroy and then Release, in this order, instead
// of a delete.
struct GlRenderer {
    CPseudo3dProgressiveRenderer* r = new CPseudo3dProgressiveRenderer;
    ~GlRenderer() {
        r->Destroy();
        r->Release();
    }
    CPseudo3dProgressiveRenderer* operator->() const { return r; }
};

class ReliefPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on a
        // working context.
        ASSERT_TRUE(platform::gl::ContextsAvailable());
        owner.setWindowFlag(Qt::FramelessWindowHint);
        owner.resize(kWindow.size());
        // The mode is set before the window is created in `owner`, and the context is checked once
        // the window has its place and is shown.
        ASSERT_EQ(gl->SetRenderMode(RenderMode::kOpenGlGeneric), 1);
        ASSERT_EQ(gl->Create(&owner, kOpenGlWindowChildId), 1);
        ASSERT_EQ(gl->SetPlacement(kWindow, 1), 1);
        owner.show();
        ASSERT_EQ(gl->CheckContext(), 1);
        // Straight down, unturned and without axes: the simplest view, in which the picture holds
        // the plane alone. Tests that need another view set it after this.
        ASSERT_TRUE(relief.SetTilt(true, 90));
        ASSERT_TRUE(relief.SetRotation(true, 0));
        relief.ShowXYAxes = relief.ShowIntensityAxis = 0;
        relief.HorizontalDistance = relief.VerticalDistance = 1;
    }
    QImage Shown() const { return gl->GetHwnd().surface()->picture(); }
    // Counts the pictures put on the surface, which lets a test tell a swapped picture from the
    // one it saw before.
    std::uint64_t Presents() const { return gl->GetHwnd().surface()->presentCount(); }
    // The plane is square and without row padding: `side` serves as width, height and row length,
    // so it must hold side * side bytes.
    bool DrawOnScreen(const std::vector<std::uint8_t>& plane, int side) {
        return relief.DrawOpenGl(*gl.r, kWindow, QRect(0, 0, side, side), plane.data(), side, side,
                                 side, -1, -1, 1, false);
    }

    // Members are destroyed in reverse order, so the renderer goes while the widget that its
    // window was created in still exists. Keep `owner` before `gl`.
    QWidget owner;
    GlRenderer gl;
    CPseudo3dRenderer relief;
};

// The mean colour of a square of `half` pixels around a point.
std::array<double, 3> MeanAround(const QImage& image, QPoint at, int half) {
    // The square has 2 * half + 1 pixels a side, 25 in all for a half of 2. The point must lie at
    // least `half` pixels inside the image, as nothing is clipped here.
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = at.y() - half; y <= at.y() + half; ++y)
        for (int x = at.x() - half; x <= at.x() + half; ++x) {
            const QRgb p = image.pixel(x, y);
            sum[0] += qRed(p);
            sum[1] += qGreen(p);
            sum[2] += qBlue(p);
            ++n;
        }
    for (double& v : sum)
        v /= n;
    return sum;
}

// Ties the picture to the lighting formula instead of a stored image: one point's colour is worked
// out and compared with the pixels at the middle of the window.
TEST_F(ReliefPictures, AFlatPlaneHasTheColourOfTheLightingModel) {
    constexpr int kSide = 64;
    constexpr std::uint8_t kValue = 128;
    const CRenderProperties properties = test_support::SideLight(1.0);
    ASSERT_EQ(gl->SetRenderProperties(&properties), 1);
    const std::vector<std::uint8_t> plane(std::size_t(kSide) * kSide, kValue);
    ASSERT_TRUE(DrawOnScreen(plane, kSide));
    const QImage shown = Shown();
    ASSERT_EQ(shown.size(), kWindow.size());
    // Straight down onto the middle of the plane, (32, 32) at the height of the value.
    const double f = kSide, c0 = (f + 1) / 2 - 1;
    // The height of one grey level: (64 + 64) / 2 = 64 times Height() / 256, a quarter of
    // Height().
    const double zs = double((kSide + kSide) / 2) * relief.Height() / 256.0;
    const double el = test_support::kLitElevation;
    // The lit point subtracted from a position at distance f from the centre c0, raised by the
    // elevation. With f = 64, c0 is 31.5, so the second part is -0.5; the third takes off the
    // height of value 128.
    const std::array<double, 3> expected = test_support::FlatLitColour(
        properties, {c0 + f * std::cos(el) - 32, c0 - 32, f * std::sin(el) - kValue * zs});
    const std::array<double, 3> seen = MeanAround(shown, kWindow.center(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(seen[std::size_t(i)], expected[std::size_t(i)], 4) << "channel " << i;
}

TEST_F(ReliefPictures, TheReliefCoversTheMiddleAndLeavesTheCornersWhiteAsTheSoftwareOneDoes) {
    constexpr int kSide = 96;
    ASSERT_TRUE(relief.SetTilt(true, 30));
    ASSERT_TRUE(relief.SetRotation(true, 30));
    // A slope from 60 at one corner to 60 + 190 / 2 = 155 at the opposite one, so the sample
    // values stay well off both ends of the range.
    std::vector<std::uint8_t> plane(std::size_t(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            plane[std::size_t(y * kSide + x)] = std::uint8_t(60 + (x + y) / 2);
    ASSERT_TRUE(DrawOnScreen(plane, kSide));
    const QImage opengl = Shown();
    QImage software(kWindow.size(), QImage::Format_RGB32);
    // The software relief paints onto this image, so the corners can be white afterwards only if
    // they start white.
    software.fill(Qt::white);
    {
        // The braces end the painter before the image is read below.
        QPainter painter(&software);
        relief.SetModeFilled();
        ASSERT_TRUE(relief.Draw(&painter, kWindow, QRect(0, 0, kSide, kSide), plane.data(), kSide,
                                kSide, kSide, -1, -1, 1, true));
    }
    const auto white = [](const std::array<double, 3>& c) {
        return c[0] > 250 && c[1] > 250 && c[2] > 250;
    };
    for (const QImage* picture : std::array<const QImage*, 2>{&opengl, &software}) {
        SCOPED_TRACE(picture == &opengl ? "OpenGL" : "software");
        EXPECT_FALSE(white(MeanAround(*picture, kWindow.center(), 8))) << "the relief";
        // Six pixels in from the edges (319 - 6 = 313, 239 - 6 = 233), so a square of half 4 stays
        // inside the picture.
        for (const QPoint corner : {QPoint(6, 6), QPoint(313, 6), QPoint(6, 233), QPoint(313, 233)})
            EXPECT_TRUE(white(MeanAround(*picture, corner, 4))) << corner.x() << "," << corner.y();
    }
}

// The share of pixels of two pictures that differ by more than `tolerance` in a channel.
double DifferingShare(const QImage& a, const QImage& b, int tolerance) {
    // A pixel counts once however many channels differ. `b` is read at the coordinates of `a`, so
    // it must be at least as large.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            differing += std::abs(qRed(p) - qRed(q)) > tolerance ||
                         std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                         std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return double(differing) / (a.width() * a.height());
}

TEST_F(ReliefPictures, AMissedBudgetShowsTheCoarseGridUntilTheWorkerSwapsInTheFullOne) {
    constexpr int kSide = 64;
    ASSERT_TRUE(relief.SetTilt(true, 40));
    const CRenderProperties properties = test_support::SideLight(1.0);
    ASSERT_EQ(gl->SetRenderProperties(&properties), 1);
    // Ridges one column wide, lit from the side: the coarse grid sees few of them.
    std::vector<std::uint8_t> plane(std::size_t(kSide) * kSide);
    // Even columns are 40 and odd ones 250: a grid stepping by an even number of columns meets one
    // of the two values and misses the ridges.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            plane[std::size_t(y * kSide + x)] = x % 2 ? 250 : 40;
    // The first two readings of the clock give 0 and later ones 61, so the paint runs out of time
    // whatever the machine's speed. The counter is shared with the lambda because the renderer
    // belongs to the fixture and outlives this body's locals; it is atomic so that readings from
    // two threads count correctly.
    auto calls = std::make_shared<std::atomic<int>>(0);
    gl->SetClock([calls] { return calls->fetch_add(1) >= 2 ? std::int64_t{61} : 0; });
    // Taken before the paint, so that pictures shown during the set-up do not matter.
    const std::uint64_t before = Presents();
    ASSERT_TRUE(DrawOnScreen(plane, kSide));
    const QImage coarse = Shown();
    EXPECT_EQ(Presents(), before + 1);
    // How far the worker has got is open at this moment: its job may be waiting or running, or its
    // picture may already be out.
    EXPECT_TRUE(gl->HasJob() || gl->IsBusy() || Presents() > before + 1);
    // Waits for both the second picture and the end of the work, while events are processed.
    // Exactly two presents are expected: the coarse picture and one swap.
    ASSERT_TRUE(WaitProcessingEvents([&] { return Presents() == before + 2 && !gl->IsBusy(); }));
    const QImage full = Shown();
    // The same relief rendered once for a print.
    QImage printed(kWindow.size(), QImage::Format_RGB32);
    {
        // The print is given the same light properties as the screen renderer, so a difference
        // between the pictures comes from the grid and not from the light.
        QPainter painter(&printed);
        ASSERT_TRUE(relief.DrawOpenGlOffscreen(painter, nullptr, &properties, kWindow,
                                               QRect(0, 0, kSide, kSide), plane.data(), kSide,
                                               kSide, kSide, -1, -1, 1));
    }
    // Saves the three pictures for a look when KYR_SHOT_DIR is set; a failed save does not fail
    // the test.
    if (const char* shots = std::getenv("KYR_SHOT_DIR")) {
        (void)coarse.save(QString::fromUtf8(shots) + "/relief-coarse.png");
        (void)full.save(QString::fromUtf8(shots) + "/relief-full.png");
        (void)printed.save(QString::fromUtf8(shots) + "/relief-printed.png");
    }
    // Of 320 * 240 = 76800 pixels, fewer than 768 may differ for the full picture, and more than
    // 3840 must for the coarse one. The second check shows that the first can tell the two grids
    // apart.
    EXPECT_LT(DifferingShare(full, printed, 8), 0.01) << "the worker's picture is the full one";
    EXPECT_GT(DifferingShare(coarse, printed, 8), 0.05) << "the coarse one is not";
}

TEST_F(ReliefPictures, TheAxesLabelsAreDrawnBesideTheRelief) {
    constexpr int kSide = 64;
    test_support::AddTitledAxes(relief);
    // Turns on what SetUp turned off; the titled axes are added first so that there is something
    // to draw.
    relief.ShowXYAxes = relief.ShowIntensityAxis = 1;
    ASSERT_TRUE(relief.SetTilt(true, 30));
    ASSERT_TRUE(relief.SetRotation(true, 30));
    const std::vector<std::uint8_t> flat(std::size_t(kSide) * kSide, 100);
    ASSERT_TRUE(DrawOnScreen(flat, kSide));
    const QImage shown = Shown();
    int black = 0;
    // Counts pure black alone, with the alpha byte masked off; softened edges of the text do not
    // count.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            black += (shown.pixel(x, y) & 0xFFFFFF) == 0;
    EXPECT_GT(black, 200) << "axis lines, ticks and the labels' text";
}

} // namespace
} // namespace ostra
