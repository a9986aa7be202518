// The surface drawers under an X server with Mesa, as the surface renderers call them: a lit
// sphere on white covers the disc the camera predicts, is brighter towards the light and stands
// in a black frame whose hidden edges are grey; the same scene through the Direct3D facade
// covers the same pixels in the same colours; the mesh an iso-surface publishes from its pools
// covers what the pools' triangles cover; a sphere volume streamed into the context while it is
// extracted covers the disc too, and a stop halfway leaves only the half extracted so far.
#include <data-server/graphics/surface/d3d_surface_drawer.h>
#include <data-server/graphics/surface/gl_surface_drawer.h>
#include <data-server/graphics/surface/streamed_iso_surface.h>

#include <data-server/core/worker_thread.h>

#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>
#include <data-server/graphics/surface/tests/test_volumes.h>

#include <platform/gl/rendering_context.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace ostra {
namespace {

using testing::BuildSphereMesh;
using testing::Direct3dWindowTarget;
using testing::GlWindowTarget;

constexpr int kWidth = 400, kHeight = 300;
constexpr double kRadius = 1.0;

// The scene: a sphere of radius 1 filling the box 2 x 2 x 2 seen straight along z, on white,
// lit from the right; reddish, so that it stands apart from the white and the grey frame.
struct Scene {
    Scene() {
        light.SetBackgroundColor(1, 1, 1);
        light.SetAmbientColor(1, 1, 1);
        light.SetAmbient(1.0f);
        material.SetAmbient(0.4f);
        material.SetAmbientColor(1.0f, 0.3f, 0.1f);
        material.SetSpecularColor(0.6f, 0.4f, 0.1f);
        material.SetShininess(5.0f);
        projection.SetProjectionAngle(static_cast<float>(std::acos(-1.0) / 4));
        EXPECT_TRUE(BuildSphereMesh(mesh, kRadius, 1, 1, 1, 64, 128));
    }
    SurfaceViewParameters view() const {
        SurfaceViewParameters v;
        v.light = &light;
        v.projection = &projection;
        v.viewport = ViewRect{0, 0, kWidth, kHeight};
        v.extentX = v.extentY = v.extentZ = 2 * kRadius;
        return v;
    }
    CSurfaceLight light;
    CSurfaceMaterial material;
    ViewProjection projection;
    CSurfaceMesh mesh;
};

// The camera: the box's centre 2.2 x its diagonal x 0.6 away, 45 degrees high in the picture; a
// sphere about the centre shows as the disc of the cone of half-angle asin(r / distance).
struct Camera {
    explicit Camera(double boxSide) : distance(2.2 * boxSide * std::sqrt(3.0) * 0.6) {}
    double discArea(double r) const {
        const double radius = pixelsPerTan * r / std::sqrt(distance * distance - r * r);
        return std::acos(-1.0) * radius * radius;
    }
    double distance;
    double pixelsPerTan = kHeight / 2.0 / std::tan(std::acos(-1.0) / 8);
};

bool covered(QRgb p) {
    return qRed(p) - qBlue(p) > 30; // the sphere is reddish; white and the frame are grey
}

// The covered pixels of a picture: how many, their centre, and their mean brightness in the left
// and the right half.
struct Coverage {
    explicit Coverage(const QImage& picture) {
        double sumX = 0, sumY = 0, left = 0, right = 0, leftN = 0, rightN = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                if (!covered(p))
                    continue;
                ++count;
                sumX += x + 0.5;
                sumY += y + 0.5;
                const double brightness = qRed(p) + qGreen(p) + qBlue(p);
                (x < picture.width() / 2 ? left : right) += brightness;
                (x < picture.width() / 2 ? leftN : rightN) += 1;
            }
        centreX = count > 0 ? sumX / count : 0;
        centreY = count > 0 ? sumY / count : 0;
        leftBrightness = leftN > 0 ? left / leftN : 0;
        rightBrightness = rightN > 0 ? right / rightN : 0;
    }
    double count = 0, centreX = 0, centreY = 0, leftBrightness = 0, rightBrightness = 0;
};

class SurfaceDrawingGl : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::gl::ContextsAvailable()); }

    QImage drawWithOpenGl() {
        GlWindowTarget target(kWidth, kHeight);
        EXPECT_TRUE(target.IsReady());
        CGlSurfaceDrawer drawer;
        SurfaceViewParameters view = scene.view();
        view.binding = &target.gl;
        EXPECT_EQ(drawer.SetupView(view), 1);
        EXPECT_EQ(drawer.DrawFrame(&target.gl, &scene.light, 2, 2, 2, 0.5f), 1);
        EXPECT_EQ(drawer.SetMaterial(&target.gl, &scene.material), 1);
        EXPECT_EQ(drawer.DrawMesh(&target.gl, &scene.mesh, 1, nullptr), 1);
        return target.Present();
    }
    QImage drawWithDirect3d() {
        Direct3dWindowTarget target(kWidth, kHeight);
        EXPECT_TRUE(target.IsReady());
        CD3dSurfaceDrawer drawer;
        SurfaceViewParameters view = scene.view();
        view.target = &target.d3d;
        EXPECT_EQ(target.d3d.BeginScene(), 1);
        EXPECT_EQ(drawer.SetupView(view), 1);
        EXPECT_EQ(drawer.DrawFrame(&target.d3d, &scene.light, 2, 2, 2, 0.5f), 1);
        EXPECT_EQ(drawer.SetMaterial(&target.d3d, &scene.material), 1);
        EXPECT_EQ(drawer.DrawMesh(&target.d3d, &scene.mesh, 1), 1);
        EXPECT_EQ(target.d3d.EndScene(), 1);
        return target.Present();
    }

    Scene scene;
};

// Whether a pixel within one of (x, y) has each channel within 4 of `grey`.
bool greyNear(const QImage& image, int x, int y, int grey) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb p = image.pixel(x + dx, y + dy);
            if (std::abs(qRed(p) - grey) <= 4 && std::abs(qGreen(p) - grey) <= 4 &&
                std::abs(qBlue(p) - grey) <= 4)
                return true;
        }
    return false;
}

TEST_F(SurfaceDrawingGl, ALitSphereCoversThePredictedDiscBrighterTowardsTheLightInAGreyedFrame) {
    const QImage picture = drawWithOpenGl();
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));

    const Camera camera(2 * kRadius);
    const double d = camera.distance, pixelsPerTan = camera.pixelsPerTan;
    const double discArea = camera.discArea(kRadius);

    const Coverage disc(picture);
    EXPECT_NEAR(disc.count, discArea, 0.02 * discArea);
    EXPECT_NEAR(disc.centreX, kWidth / 2.0, 2.0);
    EXPECT_NEAR(disc.centreY, kHeight / 2.0, 2.0);
    EXPECT_GT(disc.rightBrightness, 1.2 * disc.leftBrightness); // the light stands to the right

    // The box's near face (z = 2) in black, outside the disc; the edges along z run to the
    // hidden far corners, so they are grey (half of white), also outside the disc.
    const double nearOffset = pixelsPerTan * kRadius / (d - kRadius);
    const double farOffset = pixelsPerTan * kRadius / (d + kRadius);
    const int cx = kWidth / 2, cy = kHeight / 2;
    const int n = static_cast<int>(std::lround(nearOffset));
    EXPECT_TRUE(greyNear(picture, cx, cy - n, 0));
    EXPECT_TRUE(greyNear(picture, cx, cy + n, 0));
    EXPECT_TRUE(greyNear(picture, cx - n, cy, 0));
    EXPECT_TRUE(greyNear(picture, cx + n, cy, 0));
    const int m = static_cast<int>(std::lround((nearOffset + farOffset) / 2));
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1})
            EXPECT_TRUE(greyNear(picture, cx + sx * m, cy + sy * m, 128)) << sx << " " << sy;
    EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(SurfaceDrawingGl, TheSameSceneThroughTheDirect3dFacadeCoversTheSamePixelsInTheSameColours) {
    const QImage opengl = drawWithOpenGl();
    const QImage direct3d = drawWithDirect3d();
    ASSERT_EQ(direct3d.size(), opengl.size());
    double both = 0, either = 0, differing = 0, worst = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb a = opengl.pixel(x, y), b = direct3d.pixel(x, y);
            both += covered(a) && covered(b) ? 1 : 0;
            either += covered(a) || covered(b) ? 1 : 0;
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            if (covered(a) && covered(b)) {
                worst = std::max<double>(worst, diff);
                differing += diff > 3 ? 1 : 0;
            }
        }
    ASSERT_GT(either, 0);
    EXPECT_GE(both / either, 0.99);
    EXPECT_EQ(differing, 0) << "largest difference " << worst;
    // The frame too.
    const Camera camera(2 * kRadius);
    const int n =
        static_cast<int>(std::lround(camera.pixelsPerTan * kRadius / (camera.distance - kRadius)));
    EXPECT_TRUE(greyNear(direct3d, kWidth / 2, kHeight / 2 - n, 0));
}

TEST_F(SurfaceDrawingGl, TheMeshPublishedFromLinkedPoolsCoversWhatTheirTrianglesCoverOneByOne) {
    testing::PoolSurface surface;
    const testing::MeshSpec sphere = testing::Icosphere(32, kRadius, 1.0);
    ASSERT_TRUE(testing::FillPools(sphere, surface.Triangles(), surface.Vertices()));
    // The pools' triangles as they stand, each vertex with its normal from the centre.
    CSurfaceMesh oneByOne;
    for (const auto& triangle : sphere.triangles) {
        MeshVertex* v = oneByOne.Vertices(MeshGroup::kSurfaceTriangles).Append(3);
        ASSERT_NE(v, nullptr);
        for (std::size_t k = 0; k < 3; ++k) {
            const SurfaceVertex& p = sphere.vertices[triangle[k]];
            v[k] = {p.x, p.y, p.z, p.x - 1.0f, p.y - 1.0f, p.z - 1.0f};
        }
    }
    ASSERT_TRUE(surface.BuildSurfaceData(2, 2, 2));

    GlWindowTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsReady());
    const ViewRect rect{0, 0, kWidth, kHeight};
    ASSERT_EQ(surface.BeginOpenGl(&target.gl, &scene.light, &scene.projection, rect,
                                  surface.GetExtentX(), surface.GetExtentY(), surface.GetExtentZ(),
                                  CMatrix3D()),
              1);
    ASSERT_EQ(surface.SetMaterialOpenGl(&target.gl, &scene.material), 1);
    ASSERT_EQ(surface.DrawOpenGl(&target.gl, nullptr), 1);
    const QImage published = target.Present();

    CGlSurfaceDrawer drawer;
    SurfaceViewParameters view = scene.view();
    view.binding = &target.gl;
    ASSERT_EQ(drawer.SetupView(view), 1);
    ASSERT_EQ(drawer.SetMaterial(&target.gl, &scene.material), 1);
    ASSERT_EQ(drawer.DrawMesh(&target.gl, &oneByOne, 1, nullptr), 1);
    const QImage reference = target.Present();

    double both = 0, either = 0, count = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool a = covered(published.pixel(x, y)), b = covered(reference.pixel(x, y));
            both += a && b ? 1 : 0;
            either += a || b ? 1 : 0;
            count += a ? 1 : 0;
        }
    ASSERT_GT(either, 0);
    EXPECT_GE(both / either, 0.99);
    // Front faces out: the disc of the first test, not the inside of the sphere.
    const double disc = Camera(2 * kRadius).discArea(kRadius);
    EXPECT_NEAR(count, disc, 0.03 * disc);
}

// A job that asks to stop once the surface has drawn `after` triangles.
class StopAfterDrawing : public CProgressThread {
public:
    StopAfterDrawing(const CStreamedIsoSurface& s, std::int64_t after) : m_s(s), m_after(after) {}
    bool WaitForStopRequest(std::int64_t) override {
        return m_s.GetDrawnTriangleCount() >= m_after;
    }

private:
    const CStreamedIsoSurface& m_s;
    std::int64_t m_after;
};

class StreamedSurfaceGl : public SurfaceDrawingGl {
protected:
    static constexpr int kSide = 128;
    static constexpr double kSphere = 50;
    static constexpr double kExtent = kSide - 1;

    // The sphere volume's surface streamed into a new context as the precise renderer draws it,
    // the box turned by `view`; the picture and the triangles drawn.
    QImage stream(const CMatrix3D& view, std::int64_t stopAfter, std::int64_t& drawn) {
        GlWindowTarget target(kWidth, kHeight);
        EXPECT_TRUE(target.IsReady());
        CStreamedIsoSurface surface;
        const ViewRect rect{0, 0, kWidth, kHeight};
        EXPECT_EQ(surface.BeginOpenGl(&target.gl, &scene.light, &scene.projection, rect, kExtent,
                                      kExtent, kExtent, view),
                  1);
        EXPECT_EQ(surface.SetMaterialOpenGl(&target.gl, &scene.material), 1);
        surface.SetOpenGlOutput(&target.gl);
        StopAfterDrawing* job = stopAfter > 0 ? new StopAfterDrawing(surface, stopAfter) : nullptr;
        if (job != nullptr)
            job->SetStep(1.0);
        target.gl.glBegin(GL_TRIANGLES);
        EXPECT_EQ(surface.ExtractSurface(volume.volume, 0, 0, 0.5, job), 1);
        target.gl.glEnd();
        if (job != nullptr)
            job->Release();
        drawn = surface.GetDrawnTriangleCount();
        return target.Present();
    }

    testing::VolumeHolder volume{testing::SphereVolume(kSide, kSphere)};
};

TEST_F(StreamedSurfaceGl, AStreamedSphereVolumeCoversThePredictedDiscAndAStopLeavesTheHalfDrawn) {
    std::int64_t all = 0;
    const QImage picture = stream(CMatrix3D(), 0, all);
    ASSERT_GT(all, 10000);
    const double discArea = Camera(kExtent).discArea(kSphere);
    const Coverage disc(picture);
    EXPECT_NEAR(disc.count, discArea, 0.02 * discArea);
    ASSERT_GT(disc.leftBrightness, 0);
    EXPECT_GT(disc.rightBrightness, 1.2 * disc.leftBrightness); // the light stands to the right

    // Seen along y, the planes run across the picture: the middle plane is its middle row (the
    // camera lies in it), and the slabs drawn before the stop lie on one side of it.
    CMatrix3D alongY;
    alongY.SetRotation(90, 1, 0, 0);
    std::int64_t whole = 0, half = 0;
    const QImage turned = stream(alongY, 0, whole);
    const QImage stopped = stream(alongY, all / 2, half);
    EXPECT_LE(half - all / 2, 256);
    int above[2] = {0, 0}, below[2] = {0, 0};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool row = y<kHeight / 2 - 1, beyond = y> kHeight / 2;
            for (const int k : {0, 1}) {
                if (!covered((k == 0 ? turned : stopped).pixel(x, y)))
                    continue;
                above[k] += row ? 1 : 0;
                below[k] += beyond ? 1 : 0;
            }
        }
    EXPECT_GT(above[0], 1000);
    EXPECT_GT(below[0], 1000);
    EXPECT_GT(above[1] + below[1], 1000) << "the first half is drawn";
    EXPECT_EQ(std::min(above[1], below[1]), 0) << above[1] << " above, " << below[1] << " below";
}

} // namespace
} // namespace ostra
