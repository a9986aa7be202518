// The Direct3D surface drawer on the facade's recording devices: the cuts at the limit of one
// call (triangles, strips sharing two vertices, fans restarting at their centre), the mesh left
// as it was, the cull mode on every device, the view and material it sets, and the frame between
// a saved and a restored device state.
#include <data-server/graphics/surface/d3d_surface_drawer.h>

#include <data-server/graphics/device/tests/fake_direct_draw.h>
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>

#include <gtest/gtest.h>

#include <QWidget>

namespace ostra {
namespace {

using testing::FakeDeviceConfig;
using testing::FakeDirectDrawSystem;

// The limit on vertices in one draw call. The fan rows below are written in terms of it, so their
// expected pieces follow the limit if it changes.
constexpr int kM = D3d::kMaxVerticesPerCall;

// Each test draws through a target that spans two fake devices. log() and counts() read the first
// device, the one set to record lit vertices. The cull mode test goes through system->logs to
// reach both.
class D3dSurfaceDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(400, 300);
        window = platform::gl::Window::create(&parent, 1342, &events);
        window.move(QRect(0, 0, 400, 300), false);
        FakeDeviceConfig first, second;
        first.recordLitVertices = true;
        second.name = "second";
        second.monitor = QRect(0, 0, 1280, 1024);
        system =
            std::make_shared<FakeDirectDrawSystem>(std::vector<FakeDeviceConfig>{first, second});
        target.SetSystem(system);
        ASSERT_EQ(target.Initialize(0, 0, 1, 1, window), 1);
    }
    testing::FakeDeviceLog& log() { return *system->logs[0]; }
    // A group of the mesh: `n` vertices numbered in x (one strip or fan when it has lengths).
    static void fill(CSurfaceMesh& mesh, MeshGroup group, int n) {
        // The mesh hands back room for n vertices. With x as the running number, a recorded piece
        // shows by its first and last x which part of the mesh it came from. Floats hold whole
        // numbers exactly up to 2^24, far above the counts used here.
        MeshVertex* v = mesh.Vertices(group).Append(n);
        ASSERT_NE(v, nullptr);
        for (int i = 0; i < n; ++i)
            v[i] = {static_cast<float>(i), 1, 2, 0, 0, 1};
        if (mesh.Lengths(group) != nullptr) {
            ASSERT_TRUE(mesh.Lengths(group)->PushValue(n));
        }
    }
    // Vertices per recorded call, in drawing order. It covers the whole log, so a test that draws
    // several meshes clears litPrimitives before each of them.
    std::vector<int> counts() {
        std::vector<int> n;
        for (const auto& [type, vertices] : log().litPrimitives)
            n.push_back(static_cast<int>(vertices.size()));
        return n;
    }

    // Members are destroyed in reverse order. The target therefore goes before the window it was
    // initialised on, and the window before the parent widget and the event object whose addresses
    // it was given. Keep this order when adding members.
    testing::QuietWindowEvents events;
    QWidget parent;
    platform::gl::Window window;
    std::shared_ptr<FakeDirectDrawSystem> system;
    CDirect3dContext target;
    CD3dSurfaceDrawer drawer;
};

// 65535 is 3 x 21845, so a cut there never splits a triangle. 70000 is 23333 triangles and one
// vertex over. The odd vertex stays in the last piece: 70000 - 65535 = 4465 = 3 x 1488 + 1.
TEST_F(D3dSurfaceDrawerTest, IndependentTrianglesGoInPiecesOf65535Vertices) {
    CSurfaceMesh mesh;
    fill(mesh, MeshGroup::kSurfaceTriangles, 70000);
    ASSERT_EQ(drawer.DrawMesh(&target, &mesh, 1), 1);
    EXPECT_EQ(counts(), (std::vector<int>{65535, 4465}));
    EXPECT_EQ(log().litPrimitives[0].first, D3d::kTriangleList);
    // The second piece begins with vertex 65535, straight after the first piece's last, 65534.
    // Independent triangles share nothing across a cut.
    EXPECT_EQ(log().litPrimitives[1].second[0].x, 65535.0f);
}

// After the first piece, each one repeats two vertices, so a full piece adds 65532 new ones. 65535
// vertices give 65534 + 3, because the one left over needs the two before it to form a triangle. 3
// x 65532 + 2 fills three pieces exactly, with no stub after them.
TEST_F(D3dSurfaceDrawerTest, AStripLongerThan65534VerticesGoesInPiecesSharingTwoVertices) {
    struct Row {
        int n;
        std::vector<int> pieces;
    };
    const Row rows[] = {
        {65534, {65534}}, {65535, {65534, 3}}, {3 * 65532 + 2, {65534, 65534, 65534}}, {5, {5}}};
    for (const Row& row : rows) {
        CSurfaceMesh mesh;
        fill(mesh, MeshGroup::kCapStrips, row.n);
        log().litPrimitives.clear();
        ASSERT_EQ(drawer.DrawGroups(&target, &mesh), 1);
        ASSERT_EQ(counts(), row.pieces) << row.n;
        // Each piece starts at the second-last vertex of the one before; all end at the last.
        float next = 0;
        for (const auto& [type, v] : log().litPrimitives) {
            EXPECT_EQ(type, D3d::kTriangleStrip);
            EXPECT_EQ(v.front().x, next) << row.n;
            // A first piece of 65534 ends at x = 65533, so the next must start at 65532. That
            // start is even, which matters because the triangles of a strip alternate in winding:
            // an odd start would turn the later pieces inside out for culling.
            next = v.back().x - 1;
        }
        EXPECT_EQ(log().litPrimitives.back().second.back().x, static_cast<float>(row.n - 1));
    }
}

// A later piece holds the centre, the last rim vertex already drawn and up to kM - 2 new ones.
// With kM + 1 vertices, the first piece ends at rim vertex kM - 1 and the second is centre, kM -
// 1, kM. With 2 x kM - 1, the second piece ends at 2 x kM - 3 and leaves a third of three
// vertices.
TEST_F(D3dSurfaceDrawerTest, ALongFanGoesInPiecesEachWithTheCentreFirstAndTheMeshStaysAsItWas) {
    struct Row {
        int n;
        std::vector<int> pieces;
    };
    const Row rows[] = {{kM, {kM}}, {kM + 1, {kM, 3}}, {2 * kM - 1, {kM, kM, 3}}};
    for (const Row& row : rows) {
        CSurfaceMesh mesh;
        fill(mesh, MeshGroup::kSurfaceFans, row.n);
        const CPageArray<MeshVertex>& v = mesh.Vertices(MeshGroup::kSurfaceFans);
        // A real copy taken before drawing, while v goes on referring to the mesh itself. The loop
        // at the end compares the two. A centre left in a rim vertex's place would show as x = 0
        // there.
        const std::vector<MeshVertex> before(v.Data(), v.Data() + v.GetCount());
        log().litPrimitives.clear();
        ASSERT_EQ(drawer.DrawGroups(&target, &mesh), 1);
        ASSERT_EQ(counts(), row.pieces) << row.n;
        // The rim goes on where the piece before ended, and every rim vertex is drawn.
        float rim = 1;
        for (const auto& [type, piece] : log().litPrimitives) {
            EXPECT_EQ(type, D3d::kTriangleFan);
            EXPECT_EQ(piece.front().x, 0.0f); // the centre
            EXPECT_EQ(piece[1].x, rim);
            for (std::size_t i = 1; i < piece.size(); ++i)
                ASSERT_EQ(piece[i].x, rim + static_cast<float>(i - 1));
            rim = piece.back().x;
        }
        EXPECT_EQ(rim, static_cast<float>(row.n - 1));
        for (std::size_t i = 0; i < before.size(); ++i)
            ASSERT_TRUE(before[i].x == v[static_cast<std::int64_t>(i)].x &&
                        before[i].nz == v[static_cast<std::int64_t>(i)].nz)
                << i;
    }
}

// The states are read with at(), which throws for a key that was not set, so a device the drawer
// passed over fails the test too. The second draw uses the same mesh with the flag at 0, which
// proves that the mode is set anew per draw and does not linger.
TEST_F(D3dSurfaceDrawerTest, TheCullModeIsClockwiseForAClosedMeshAndNoneOtherwiseOnEveryDevice) {
    CSurfaceMesh mesh;
    fill(mesh, MeshGroup::kSurfaceTriangles, 3);
    ASSERT_EQ(drawer.DrawMesh(&target, &mesh, 1), 1);
    for (const auto& device : system->logs)
        EXPECT_EQ(device->renderStates.at(D3d::kRsCullMode), D3d::kCullCw);
    ASSERT_EQ(drawer.DrawMesh(&target, &mesh, 0), 1);
    for (const auto& device : system->logs)
        EXPECT_EQ(device->renderStates.at(D3d::kRsCullMode), D3d::kCullNone);
    // A missing target or mesh gives 0, and so does a strip group that has no strips.
    EXPECT_EQ(drawer.DrawMesh(nullptr, &mesh, 1), 0);
    EXPECT_EQ(drawer.DrawMesh(&target, nullptr, 1), 0);
    EXPECT_EQ(drawer.DrawStrips(&target, &mesh.Vertices(MeshGroup::kSurfaceStrips),
                                mesh.Lengths(MeshGroup::kSurfaceStrips)),
              0); // no strip
}

// The box 3 x 4 x 12 has the diagonal 13, since 9 + 16 + 144 = 169. The light distance of 2 is
// counted in diagonals, so the light stands at x = 26.
TEST_F(D3dSurfaceDrawerTest, TheViewAndMaterialAreWhatOpenGlIsGiven) {
    CSurfaceLight light;
    light.SetDistance(2.0f);
    light.SetAmbientColor(1, 1, 1);
    light.SetAmbient(0.25f);
    light.SetDiffuseColor(0.5f, 0.5f, 1);
    SurfaceViewParameters view;
    view.target = &target;
    view.light = &light;
    view.viewport = ViewRect{0, 0, 400, 300};
    view.extentX = 3;
    view.extentY = 4;
    view.extentZ = 12;
    // Nothing is assigned here, yet the answer is 1, while a real area without a light gives 0
    // below. The empty area is thus decided before the missing pieces.
    EXPECT_EQ(drawer.SetupView(SurfaceViewParameters{}), 1); // an empty area
    view.light = nullptr;
    EXPECT_EQ(drawer.SetupView(view), 0);
    view.light = &light;
    ASSERT_EQ(drawer.SetupView(view), 1);
    const D3dLight& l = log().lights.at(0);
    EXPECT_EQ(l.type, D3d::kLightPoint);
    EXPECT_FLOAT_EQ(l.position[0], 26.0f);
    EXPECT_EQ(l.position[2], 0.0f);
    EXPECT_EQ(l.ambient.r, 0.25f);
    // The light's diffuse colour has 0.5 in green but arrives as the specular colour. The diffuse
    // part sent to the device stays black.
    EXPECT_EQ(l.diffuse.g, 0.0f);
    EXPECT_EQ(l.specular.b, 1.0f);
    EXPECT_EQ(log().lightsOn.count(0), 1u);
    EXPECT_EQ(log().renderStates.at(D3d::kRsLighting), 1u);
    EXPECT_EQ(log().renderStates.at(D3d::kRsSpecularEnable), 1u);
    EXPECT_EQ(log().renderStates.at(D3d::kRsZFunc), D3d::kCmpLessEqual);
    // The camera's depth runs 0 ... 1 from the near to the far plane.
    CMatrix3D projection;
    ASSERT_EQ(target.GetProjectionMatrix(projection), 1);
    // acos(0) / 4 is pi / 8, half of a 45 degree opening. No projection is assigned to the view,
    // so f comes to about 49.7. The near plane then lies about 64.6 in front of the eye and the
    // far plane about 19385, on the negative z axis.
    const double f = 0.6 * std::tan(std::acos(0.0) / 4) / std::tan(0.005);
    const Point3D nearPoint = projection.TransformPoint(Point3D{0, 0, -f * 13 * 0.1});
    const Point3D farPoint = projection.TransformPoint(Point3D{0, 0, -f * 13 * 30});
    EXPECT_NEAR(nearPoint.z, 0.0, 1e-5);
    EXPECT_NEAR(farPoint.z, 1.0, 1e-5);

    CSurfaceMaterial material;
    material.SetShininess(1.0f);
    material.SetSpecularColor(0.5f, 0.25f, 1);
    EXPECT_EQ(drawer.SetMaterial(&target, nullptr), 0);
    ASSERT_EQ(drawer.SetMaterial(&target, &material), 1);
    const D3dMaterial& m = log().materials.back();
    // The shininess of 1 arrives as a power of 4, the same factor as in the OpenGL material.
    EXPECT_EQ(m.power, 4.0f);
    EXPECT_EQ(m.specular.g, 0.25f);
    EXPECT_EQ(m.diffuse.r + m.diffuse.g + m.diffuse.b, 0.0f);
    EXPECT_EQ(log().renderStates.at(D3d::kRsAmbient), 0u);
}

TEST_F(D3dSurfaceDrawerTest, TheFrameIsDrawnBetweenASavedAndARestoredStateAndFailsWithoutOne) {
    CSurfaceLight light;
    light.SetBackgroundColor(1, 1, 1);
    SurfaceViewParameters view;
    view.target = &target;
    view.light = &light;
    view.viewport = ViewRect{0, 0, 300, 300};
    // The view has to be set before the frame is drawn, because the camera decides which corners
    // are hidden.
    ASSERT_EQ(drawer.SetupView(view), 1);
    ASSERT_EQ(drawer.DrawFrame(&target, &light, 1, 1, 1, 0.5f), 1);
    EXPECT_TRUE(log().liveBlocks.empty()); // saved and given back
    ASSERT_EQ(log().lines.size(), 12u);
    // The view from the front: the corners of the far face z = 0 are hidden.
    for (std::size_t edge = 0; edge < 12; ++edge) {
        const auto& line = log().lines[edge];
        // Eight edges touch the far face: its own four and the four that join it to the near face.
        // On a white background the frame is black, and a hidden edge lies halfway to the
        // background: 0.5 x 255 = 127.5, cut to 127, which is 0x7F.
        const bool far = line[0].z == 0.0f || line[1].z == 0.0f;
        EXPECT_EQ(line[0].colour, far ? 0xFF7F7F7Fu : 0xFF000000u) << edge;
    }

    FakeDeviceConfig failing;
    // This device refuses state blocks. Without a saved state the frame gives 0 and sends no line,
    // so the device is not left with changed states.
    failing.failStateBlocks = true;
    auto refusing = std::make_shared<FakeDirectDrawSystem>(std::vector<FakeDeviceConfig>{failing});
    CDirect3dContext other;
    other.SetSystem(refusing);
    ASSERT_EQ(other.Initialize(0, 0, 1, 1, window), 1);
    EXPECT_EQ(drawer.DrawFrame(&other, &light, 1, 1, 1, 0.5f), 0);
    EXPECT_TRUE(refusing->logs[0]->lines.empty());
    EXPECT_EQ(drawer.DrawFrame(&target, nullptr, 1, 1, 1, 0.5f), 0);
}

} // namespace
} // namespace ostra
