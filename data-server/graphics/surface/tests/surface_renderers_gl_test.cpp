// The two triangle engines under an X server with Mesa, into the render job's 400 x 300 target:
// a recording of a sphere (channel 0, red) beside a torus (channel 1, green) shows red where the
// camera projects the sphere and green where it projects the torus, the white background
// elsewhere and the black near edges of the frame when it is asked for, the same in both render
// modes; through the Direct3D facade the same regions.
#include <data-server/graphics/surface/precise_surface_renderer.h>
#include <data-server/graphics/surface/surface_triangle_renderer.h>

#include <data-server/graphics/surface/surface_camera.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/test_volumes.h>
#include <data-server/graphics/volume/render_target_window.h>

#include <platform/gl/rendering_context.h>

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace ostra::renderers_gl {
namespace {

using testing::VolumeHolder;

// Size of the render target, of the viewport given to Projection and of the masks. Each mask is a
// flat row-major array, so pixel (x, y) sits at y * kWidth + x.
constexpr int kWidth = 400, kHeight = 300;
constexpr int kSide = 64;
// The 64 samples along an axis lie at 0 to 63, so the box is 63 long, not 64. Projection and
// DarkNearEdges both measure the box with this value.
constexpr double kExtent = kSide - 1;
// The sphere in the left half, the torus (its axis along z) in the right half of the box.
constexpr double kSphereX = 18, kSphereRadius = 12;
// Along x the torus spans 45 - 14 = 31 to 45 + 14 = 59 and the sphere 18 - 12 = 6 to 18 + 12 = 30,
// so the shapes stay apart and each pixel colour can be traced to one channel.
constexpr double kTorusX = 45, kRing = 10, kTube = 4;
constexpr double kMiddle = kExtent / 2;

// Positive inside the sphere, zero on its surface and negative outside; SphereAndTorus relies on
// that sign to make the inside brighter.
double SphereDistance(double x, double y, double z) {
    return kSphereRadius - std::sqrt((x - kSphereX) * (x - kSphereX) +
                                     (y - kMiddle) * (y - kMiddle) + (z - kMiddle) * (z - kMiddle));
}
double TorusDistance(double x, double y, double z) {
    // Distance in the xy plane from the circle in the middle of the tube. At (57, 31.5, 31.5) this
    // is 12 - 10 = 2, so the function returns 4 - 2 = 2, which is two units inside the tube.
    const double ring =
        std::sqrt((x - kTorusX) * (x - kTorusX) + (y - kMiddle) * (y - kMiddle)) - kRing;
    return kTube - std::sqrt(ring * ring + (z - kMiddle) * (z - kMiddle));
}

CImageContainer* SphereAndTorus() {
    return testing::MakeChannels(
        kSide, kSide, kSide, {SampleType::k8Bit, SampleType::k8Bit},
        [](int c, int x, int y, int z) {
            const double d = c == 0 ? SphereDistance(x, y, z) : TorusDistance(x, y, z);
            // The surface falls on 128, near the middle of the 8-bit range, and the value changes
            // by 50 per unit of distance: d = 1 gives 178 and d = -1 gives 78. Beyond about 2.5
            // units on either side the clamp holds the value at 255 or 0.
            return static_cast<int>(std::clamp(std::floor(128.0 + 50.0 * d), 0.0, 255.0));
        });
}

// The scene of both engines: white background, a bright ambient light, channel 0 red and
// channel 1 green, both at the half threshold, seen with an aperture of 45 degrees.
template <class Engine>
void SetUpScene(Engine& engine, int frame) {
    engine.SetBackgroundColor(1, 1, 1);
    engine.SetLightAmbientColor(1, 1, 1);
    engine.SetLightAmbient(1.0f);
    // A quarter of pi. Projection uses the same angle, and the two must stay equal or the expected
    // regions no longer match the pictures.
    engine.SetProjectionAngle(static_cast<float>(std::acos(-1.0) / 4));
    engine.SetDrawFrame(frame);
    for (int c = 0; c < 2; ++c) {
        // A refused setting is reported here but does not stop the set-up, so one run can show
        // several of them.
        EXPECT_TRUE(engine.SetSurfaceThreshold(c, 0.5));
        EXPECT_TRUE(engine.SetMaterialAmbient(c, 0.8f));
        EXPECT_TRUE(
            engine.SetMaterialAmbientColor(c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, 0.0f));
        // The highlight takes the channel's own colour with zero in the other components, so that
        // a shiny spot still counts as red or green in the masks.
        EXPECT_TRUE(engine.SetMaterialSpecular(c, 0.3f));
        EXPECT_TRUE(
            engine.SetMaterialSpecularColor(c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, 0.0f));
    }
}

bool IsRed(QRgb p) {
    // Measures how far red stands above the stronger of the other two, not how bright it is. (200,
    // 30, 30) gives 170 and passes; white gives 0 and (200, 150, 0) gives 50, and both fail.
    return qRed(p) - std::max(qGreen(p), qBlue(p)) > 60;
}
bool IsGreen(QRgb p) {
    return qGreen(p) - std::max(qRed(p), qBlue(p)) > 60;
}
bool IsWhite(QRgb p) {
    return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250;
}
// Finds the black frame lines. A middle grey is neither dark nor white, so a blended pixel at an
// edge falls into no class.
bool IsDark(QRgb p) {
    return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60;
}

using Mask = std::vector<bool>;

// The picture must be at least kWidth x kHeight, since every position up to that size is read.
Mask MaskOf(const QImage& picture, bool (*test)(QRgb)) {
    Mask mask(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            mask[std::size_t(y) * kWidth + x] = test(picture.pixel(x, y));
    return mask;
}

// Shared pixels over pixels in either mask. Two masks of 100 pixels sharing 99 give 99 / 101 =
// 0.98, which passes the 0.97 used below. Two empty masks give 0 and not 1, so pictures that both
// lack a colour cannot pass as equal.
double IoU(const Mask& a, const Mask& b) {
    double both = 0, either = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        both += a[i] && b[i] ? 1 : 0;
        either += a[i] || b[i] ? 1 : 0;
    }
    return either > 0 ? both / either : 0;
}

// The camera both drawers place for the box, as a map from a point of the volume to its pixel
// (top row 0).
class Projection {
public:
    // Repeats by hand what the drawers are given: the aperture of SetUpScene, the whole target as
    // viewport and the box of kExtent on each side. A change to one of these in the scene has to
    // be made here too.
    Projection() {
        ViewProjection projection;
        projection.SetProjectionAngle(static_cast<float>(std::acos(-1.0) / 4));
        SurfaceViewParameters view;
        view.projection = &projection;
        view.viewport = ViewRect{0, 0, kWidth, kHeight};
        view.extentX = view.extentY = view.extentZ = kExtent;
        const SurfaceCamera camera = PlaceSurfaceCamera(view);
        m_t =
            PerspectiveMatrix(camera.fieldOfView, camera.aspect, camera.nearPlane, camera.farPlane);
        m_t.Multiply(camera.modelView);
    }
    // Multiplies the matrix by the column (x, y, z, 1) and divides by the fourth component. A
    // false result means that the point has no pixel; px and py may have been written all the
    // same, so callers must test the result before using them.
    bool Pixel(double x, double y, double z, int& px, int& py) const {
        double clip[4];
        for (int row = 0; row < 4; ++row)
            clip[row] = m_t.GetElement(row, 0) * x + m_t.GetElement(row, 1) * y +
                        m_t.GetElement(row, 2) * z + m_t.GetElement(row, 3);
        // A point at or behind the eye has no place in the picture, and dividing by a zero or
        // negative value would give none or a mirrored one.
        if (clip[3] <= 0)
            return false;
        // Maps -1..1 to 0..400: the centre 0 lands in column 200, and exactly 1 gives 400, which
        // the range test below rejects.
        px = static_cast<int>(std::floor((clip[0] / clip[3] + 1) / 2 * kWidth));
        // The projected y points up while picture rows count down, hence the flip: the centre
        // gives 299 - 150 = 149.
        py = kHeight - 1 - static_cast<int>(std::floor((clip[1] / clip[3] + 1) / 2 * kHeight));
        return px >= 0 && px < kWidth && py >= 0 && py < kHeight;
    }
    // The pixels a surface covers: its points, sampled densely by (u, v) in [0, 1)^2, projected.
    Mask Region(const std::function<Point3D(double, double)>& surface) const {
        Mask mask(std::size_t(kWidth) * kHeight);
        // 1200 x 1200 samples make 1.44 million points for a picture of 120000 pixels, dense
        // enough to leave no holes inside the region. Fewer samples could leave gaps, which Shrunk
        // would then widen.
        constexpr int kSamples = 1200;
        for (int i = 0; i < kSamples; ++i)
            for (int j = 0; j < kSamples; ++j) {
                // The half step puts each sample in the middle of its cell, so u and v never reach
                // 0 or 1. No depth is compared: points on the far side of the shape mark pixels
                // too, which does not change its outline.
                const Point3D p = surface((i + 0.5) / kSamples, (j + 0.5) / kSamples);
                int px = 0, py = 0;
                if (Pixel(p.x, p.y, p.z, px, py))
                    mask[std::size_t(py) * kWidth + px] = true;
            }
        return mask;
    }

private:
    CMatrix3D m_t;
};

// Sets every pixel within `by` rows and columns of a set one, so a single pixel grown by 2 becomes
// a 5 x 5 square. It reads `mask` and writes `grown`; working in place would let new pixels grow
// again.
Mask Grown(const Mask& mask, int by) {
    Mask grown(mask.size());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (!mask[std::size_t(y) * kWidth + x])
                continue;
            for (int dy = -by; dy <= by; ++dy)
                for (int dx = -by; dx <= by; ++dx) {
                    const int u = x + dx, v = y + dy;
                    if (u >= 0 && u < kWidth && v >= 0 && v < kHeight)
                        grown[std::size_t(v) * kWidth + u] = true;
                }
        }
    return grown;
}

// The pixels of the mask whose eight neighbours are in it too.
Mask Shrunk(const Mask& mask) {
    Mask inner(mask.size());
    // The outermost rows and columns are skipped because they lack some neighbours, and so they
    // are never in the result.
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    all = all && mask[std::size_t(y + dy) * kWidth + (x + dx)];
            inner[std::size_t(y) * kWidth + x] = all;
        }
    return inner;
}

// The share of the pixels of `part` that `whole` holds too.
double Within(const Mask& part, const Mask& whole) {
    double n = 0, in = 0;
    for (std::size_t i = 0; i < part.size(); ++i)
        if (part[i]) {
            ++n;
            in += whole[i] ? 1 : 0;
        }
    // An empty `part` gives 0, so a colour that is absent from the picture fails the comparison
    // instead of passing with nothing to check.
    return n > 0 ? in / n : 0;
}

// The projected regions depend on constants alone, so they are computed once for the suite and
// shared through static pointers. The volume is an ordinary member, so googletest makes a new one
// with each test's fixture.
class SurfaceRenderersGl : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const double pi = std::acos(-1.0);
        const Projection camera;
        // u runs from pole to pole along z and v once around the axis, so the unit square covers
        // the whole sphere.
        sphereRegion = new Mask(camera.Region([&](double u, double v) {
            const double theta = pi * u, phi = 2 * pi * v;
            return Point3D{kSphereX + kSphereRadius * std::sin(theta) * std::cos(phi),
                           kMiddle + kSphereRadius * std::sin(theta) * std::sin(phi),
                           kMiddle + kSphereRadius * std::cos(theta)};
        }));
        // u runs around the ring and v around the tube. The distance from the axis varies between
        // 10 - 4 = 6 and 10 + 4 = 14, so the hole is never marked by the surface itself.
        torusRegion = new Mask(camera.Region([&](double u, double v) {
            const double around = 2 * pi * u, tube = 2 * pi * v;
            const double r = kRing + kTube * std::cos(tube);
            return Point3D{kTorusX + r * std::cos(around), kMiddle + r * std::sin(around),
                           kMiddle + kTube * std::sin(tube)};
        }));
    }
    static void TearDownTestSuite() {
        delete sphereRegion;
        delete torusRegion;
    }
    // Without a context the test fails rather than being skipped, and a fatal failure here keeps
    // googletest from running the test body.
    void SetUp() override { ASSERT_TRUE(platform::gl::ContextsAvailable()); }

    // One drawing into the render job's target, read back as the job reads it.
    QImage intoRenderTarget(const std::function<bool(CGlLibrary*, const QRect&)>& draw) {
        // The steps must keep this order: prepare the target, begin, draw, read back, end. The
        // drawing needs the library of the target that was begun, and the pixels are read before
        // the rendering ends.
        CRenderTargetWindow target;
        EXPECT_EQ(target.PrepareForResult(CRenderTargetWindow::kAcceleratedFlag, kWidth, kHeight),
                  1);
        // The result starts as a uniform grey of 77, which is not red, green, white or dark by the
        // tests above. Pixels that the read-back left alone would therefore match no mask.
        VolumeHolder result(testing::MakeChannels(
            kWidth, kHeight, 1, {SampleType::k8Bit, SampleType::k8Bit, SampleType::k8Bit},
            [](int, int, int, int) { return 77; }));
        EXPECT_EQ(target.BeginRender(), 1);
        EXPECT_TRUE(draw(&target.GetLibrary(), QRect(0, 0, kWidth, kHeight)));
        EXPECT_EQ(target.ReadBack(result.volume, 0, 0), 1);
        EXPECT_EQ(target.EndRender(), 1);
        QImage picture(kWidth, kHeight, QImage::Format_RGB32);
        CPlaneLineAccess access(result.volume);
        // Channels 0, 1 and 2 become red, green and blue. Row y is copied to row y, so the picture
        // keeps the row order that ReadBack delivers, which Projection expects to start at the
        // top.
        for (int y = 0; y < kHeight; ++y) {
            const auto* r =
                reinterpret_cast<const std::uint8_t*>(access.GetLinePointer(0, 0, 0, y, false));
            const auto* g =
                reinterpret_cast<const std::uint8_t*>(access.GetLinePointer(1, 0, 0, y, false));
            const auto* b =
                reinterpret_cast<const std::uint8_t*>(access.GetLinePointer(2, 0, 0, y, false));
            for (int x = 0; x < kWidth; ++x)
                picture.setPixel(x, y, qRgb(r[x], g[x], b[x]));
        }
        access.Release();
        return picture;
    }
    QImage thinned(int frame) {
        CSurfaceTriangleRenderer renderer;
        SetUpScene(renderer, frame);
        // The meshes have to exist before the draw, because RenderOpenGl shows what BuildMeshes
        // left in the renderer and is not given the volume.
        EXPECT_TRUE(renderer.BuildMeshes(volume.volume, 0, nullptr));
        return intoRenderTarget([&](CGlLibrary* gl, const QRect& rect) {
            return renderer.RenderOpenGl(gl, rect, CMatrix3D(), nullptr);
        });
    }
    QImage streamed(int frame) {
        CPreciseSurfaceRenderer renderer;
        SetUpScene(renderer, frame);
        return intoRenderTarget([&](CGlLibrary* gl, const QRect& rect) {
            // This engine has no build step: the volume travels with the target and is extracted
            // while it is being drawn.
            PreciseSurfaceTarget target;
            target.gl = gl;
            target.rect = rect;
            target.volume = volume.volume;
            return renderer.DrawSurfacesOpenGl(target) == 1;
        });
    }

    // The colours lie where the camera projects the shapes (within a pixel of the projected
    // outline: the projection marks every pixel a surface point falls into, the rasteriser those
    // whose centre is covered), white elsewhere.
    static void ExpectTheShapesWhereTheyProject(const QImage& picture, const char* mode) {
        const Mask red = MaskOf(picture, IsRed), green = MaskOf(picture, IsGreen);
        // Each shape is checked both ways. The shrunk region must be coloured, which finds missing
        // parts, and the coloured pixels must lie in the grown region, which finds spill or a
        // shifted picture. At 0.99, 10 pixels of 1000 may differ.
        EXPECT_GE(Within(Shrunk(*sphereRegion), red), 0.99) << mode;
        EXPECT_GE(Within(red, Grown(*sphereRegion, 1)), 0.99) << mode;
        EXPECT_GE(Within(Shrunk(*torusRegion), green), 0.99) << mode;
        EXPECT_GE(Within(green, Grown(*torusRegion, 1)), 0.99) << mode;
        // A margin of two pixels around both shapes is left out of the background check, so
        // blended outline pixels do not count as a wrong background.
        const Mask near = Grown(*sphereRegion, 2), nearTorus = Grown(*torusRegion, 2);
        double outside = 0, white = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = std::size_t(y) * kWidth + x;
                if (near[i] || nearTorus[i])
                    continue;
                ++outside;
                white += IsWhite(picture.pixel(x, y)) ? 1 : 0;
            }
        EXPECT_GE(white / outside, 0.999) << mode;
    }

    // How many points along the near face's edges (z = extent, nearest the camera) have a
    // dark pixel within one pixel, of how many were looked at.
    static std::pair<int, int> DarkNearEdges(const QImage& picture) {
        const Projection camera;
        int dark = 0, looked = 0;
        // Edges 0 and 1 run along x at y = 0 and y = 63; edges 2 and 3 run along y at x = 0 and x
        // = 63. k takes 5, 11, ... 59, which gives 10 points per edge and 40 in all, from 4.9 to
        // 58.1, clear of the corners.
        for (int edge = 0; edge < 4; ++edge)
            for (int k = 5; k < 60; k += 6) {
                const double t = kExtent * k / 64;
                const double x = edge < 2 ? t : (edge == 2 ? 0 : kExtent);
                const double y = edge < 2 ? (edge == 0 ? 0 : kExtent) : t;
                int px = 0, py = 0;
                // Points on the outermost pixels are dropped as well, because the search below
                // reads the 3 x 3 square around the point and must stay inside the picture.
                if (!camera.Pixel(x, y, kExtent, px, py) || px < 1 || py < 1 || px >= kWidth - 1 ||
                    py >= kHeight - 1)
                    continue;
                ++looked;
                bool found = false;
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx)
                        found = IsDark(picture.pixel(px + dx, py + dy));
                dark += found ? 1 : 0;
            }
        return {dark, looked};
    }

    VolumeHolder volume{SphereAndTorus()};
    static Mask* sphereRegion;
    static Mask* torusRegion;
};

Mask* SurfaceRenderersGl::sphereRegion = nullptr;
Mask* SurfaceRenderersGl::torusRegion = nullptr;

TEST_F(SurfaceRenderersGl, BothModesShowEachChannelInItsColourWhereTheCameraProjectsIt) {
    // One picture from each engine, without the frame. A frame would put dark pixels on the
    // background and disturb the white check.
    const QImage mode0 = thinned(0), mode1 = streamed(0);
    ExpectTheShapesWhereTheyProject(mode0, "mode 0");
    ExpectTheShapesWhereTheyProject(mode1, "mode 1");
    EXPECT_GE(IoU(MaskOf(mode0, IsRed), MaskOf(mode1, IsRed)), 0.97);
    EXPECT_GE(IoU(MaskOf(mode0, IsGreen), MaskOf(mode1, IsGreen)), 0.97);
    // No dark pixel near the edges when the frame is off. This shows that the dark pixels counted
    // in the next test come from the frame and not from the scene.
    EXPECT_EQ(DarkNearEdges(mode0).first, 0);
}

TEST_F(SurfaceRenderersGl, TheFrameAddsTheBoxsBlackNearEdgesInBothModes) {
    for (const QImage& picture : {thinned(1), streamed(1)}) {
        const auto [dark, looked] = DarkNearEdges(picture);
        // Guards the next check: with few or no points looked at, `looked - 2` would be easy to
        // reach. Up to 40 points can count, and then at least 38 must be dark.
        ASSERT_GT(looked, 30);
        EXPECT_GE(dark, looked - 2);
        // The sphere must still show in full, so the frame is added to the picture and does not
        // replace or cover the surfaces.
        EXPECT_GE(Within(Shrunk(*sphereRegion), MaskOf(picture, IsRed)), 0.99);
    }
}

TEST_F(SurfaceRenderersGl, ThroughTheDirect3dFacadeBothModesCoverTheSameRegions) {
    // The OpenGL picture of the kept meshes is the reference for both Direct3D pictures.
    const QImage opengl = thinned(0);
    const auto viaDirect3d = [&](const std::function<bool(CDirect3dContext*, const QRect&)>& draw) {
        testing::Direct3dWindowTarget target(kWidth, kHeight);
        EXPECT_TRUE(target.IsReady());
        EXPECT_TRUE(draw(&target.d3d, QRect(0, 0, kWidth, kHeight)));
        // Brings the presented picture to the format of the reference, so the colour tests read
        // both in the same way.
        return target.Present().convertToFormat(QImage::Format_RGB32);
    };
    CSurfaceTriangleRenderer thinnedRenderer;
    SetUpScene(thinnedRenderer, 0);
    ASSERT_TRUE(thinnedRenderer.BuildMeshes(volume.volume, 0, nullptr));
    const QImage mode0 = viaDirect3d([&](CDirect3dContext* d3d, const QRect& rect) {
        return thinnedRenderer.RenderDirect3d(d3d, rect, CMatrix3D(), nullptr);
    });
    CPreciseSurfaceRenderer streamedRenderer;
    SetUpScene(streamedRenderer, 0);
    const QImage mode1 = viaDirect3d([&](CDirect3dContext* d3d, const QRect& rect) {
        PreciseSurfaceTarget target;
        target.d3d = d3d;
        target.rect = rect;
        target.volume = volume.volume;
        return streamedRenderer.DrawSurfacesDirect3d(target) == 1;
    });
    for (const QImage* picture : {&mode0, &mode1}) {
        // The masks are compared index by index, so pictures of another size must stop the test
        // before any pixel is read.
        ASSERT_EQ(picture->size(), opengl.size());
        EXPECT_GE(IoU(MaskOf(*picture, IsRed), MaskOf(opengl, IsRed)), 0.97);
        EXPECT_GE(IoU(MaskOf(*picture, IsGreen), MaskOf(opengl, IsGreen)), 0.97);
    }
}

} // namespace
} // namespace ostra::renderers_gl
