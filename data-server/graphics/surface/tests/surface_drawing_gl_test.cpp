// The surface drawers under an X server with Mesa, as the surface renderers call them: a lit
// sphere on white covers the disc the camera predicts, is brighter towards the light and stands
// in a black frame whose hidden edges are grey; the same scene through the Direct3D facade
// covers the same pixels in the same colours; the mesh an iso-surface publishes from its pools
// covers what the pools' triangles cover.
#include <data-server/graphics/surface/d3d_surface_drawer.h>
#include <data-server/graphics/surface/gl_surface_drawer.h>

#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>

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

bool covered(QRgb p) {
    return qRed(p) - qBlue(p) > 30; // the sphere is reddish; white and the frame are grey
}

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

    // The camera: the centre 2.2 x diagonal x 0.6 away at 45 degrees; the sphere's outline is
    // the cone of half-angle asin(r / d).
    const double diag = 2 * kRadius * std::sqrt(3.0);
    const double d = 2.2 * diag * 0.6;
    const double pixelsPerTan = kHeight / 2.0 / std::tan(std::acos(-1.0) / 8);
    const double discRadius = pixelsPerTan * kRadius / std::sqrt(d * d - kRadius * kRadius);
    const double discArea = std::acos(-1.0) * discRadius * discRadius;

    double count = 0, sumX = 0, sumY = 0, left = 0, right = 0, leftN = 0, rightN = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = picture.pixel(x, y);
            if (!covered(p))
                continue;
            ++count;
            sumX += x + 0.5;
            sumY += y + 0.5;
            const double brightness = qRed(p) + qGreen(p) + qBlue(p);
            (x < kWidth / 2 ? left : right) += brightness;
            (x < kWidth / 2 ? leftN : rightN) += 1;
        }
    EXPECT_NEAR(count, discArea, 0.02 * discArea);
    EXPECT_NEAR(sumX / count, kWidth / 2.0, 2.0);
    EXPECT_NEAR(sumY / count, kHeight / 2.0, 2.0);
    EXPECT_GT(right / rightN, 1.2 * (left / leftN)); // the light stands to the right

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
    const double diag = 2 * kRadius * std::sqrt(3.0);
    const double d = 2.2 * diag * 0.6;
    const int n = static_cast<int>(
        std::lround(kHeight / 2.0 / std::tan(std::acos(-1.0) / 8) * kRadius / (d - kRadius)));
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
    const double diag = 2 * kRadius * std::sqrt(3.0);
    const double d = 2.2 * diag * 0.6;
    const double r = kHeight / 2.0 / std::tan(std::acos(-1.0) / 8) * kRadius /
                     std::sqrt(d * d - kRadius * kRadius);
    EXPECT_NEAR(count, std::acos(-1.0) * r * r, 0.03 * std::acos(-1.0) * r * r);
}

} // namespace
} // namespace ostra
