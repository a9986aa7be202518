// The OpenGL surface drawer on the recording stand-in: the groups in mesh order with normal
// before vertex, the progress per strip and per 1000 triangle vertices, culling, list mode and
// its stale lists, the view's call sequence with its camera, light and matrix layout, the
// material, and the frame's hidden edges and colours.
#include <data-server/graphics/surface/gl_surface_drawer.h>

#include <data-server/graphics/surface/surface_camera.h>
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/surface/tests/recording_gl.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/volume/frame_box.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

using testing::GlCall;
using testing::ProgressHolder;
using testing::RecordingGl;

// The probe takes no arguments, so the job it reads has to be reached through this global. A test
// sets it before SetProbe and TearDown clears it.
CProgressThread* g_probed = nullptr;
// The recorder stamps each call with this value in GlCall::progress, which shows how far the job
// had come when that call was made. Without a job it is 0.
double probeProgress() {
    return g_probed != nullptr ? g_probed->GetProgress() : 0.0;
}

// Group g of the mesh: `runs` strips or fans of `n` vertices (or n triangle vertices), x = the
// group, y = the vertex's place, z = its run.
void fillGroup(CSurfaceMesh& mesh, MeshGroup group, int runs, int n) {
    for (int run = 0; run < runs; ++run) {
        // Each run is appended behind the one before, so the vertices of a group lie one after
        // another and the lengths alone say where a strip or fan ends. The normal's y is the
        // vertex's place plus 0.25, which lets a test tell that a normal and a vertex belong
        // together.
        MeshVertex* v = mesh.Vertices(group).Append(n);
        ASSERT_NE(v, nullptr);
        for (int i = 0; i < n; ++i)
            v[i] = {static_cast<float>(group),     static_cast<float>(i),
                    static_cast<float>(run),       0.5f,
                    static_cast<float>(i) + 0.25f, -1.0f};
        // Groups of independent triangles have no lengths array. For strips and fans one length is
        // pushed per run, and the lengths must add up to the vertices appended.
        if (mesh.Lengths(group) != nullptr) {
            ASSERT_TRUE(mesh.Lengths(group)->PushValue(n));
        }
    }
}

// The drawer runs against function pointers that record their calls. A test draws and then checks
// the names, order and arguments of what was recorded. The drawer keeps its lists from one draw to
// the next, so Reset() on the recorder clears the calls seen but not what the drawer remembers.
class GlSurfaceDrawerTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The job belongs to a holder local to the test body and is gone by now. Probe and pointer
        // are both cleared so that nothing can read it afterwards.
        recording.SetProbe(nullptr);
        g_probed = nullptr;
    }
    // Returns copies in calling order, so the result stays valid after a later Reset() of the
    // recorder.
    std::vector<GlCall> named(const std::string& name) const {
        std::vector<GlCall> out;
        for (const GlCall& c : recording.Calls())
            if (c.name == name)
                out.push_back(c);
        return out;
    }

    RecordingGl recording;
    CGlSurfaceDrawer drawer;
};

// 2500 vertices make two full thousands and a rest of 500. Vertex 999 is still sent at progress 0,
// vertex 1000 at 1000 and vertex 2000 at 2000.
TEST_F(GlSurfaceDrawerTest, IndependentTrianglesGoInOneBeginEndAndTheProgressMovesBy1000s) {
    CSurfaceMesh mesh;
    fillGroup(mesh, MeshGroup::kSurfaceTriangles, 1, 2500);
    ProgressHolder progress;
    g_probed = progress.job;
    recording.SetProbe(probeProgress);
    ASSERT_EQ(drawer.DrawMesh(&recording.gl, &mesh, 1, progress.job), 1);
    const std::vector<GlCall> calls = recording.Calls();
    // Three state calls, glBegin and glEnd, a normal and a vertex for each of the 2500, and
    // glFinish: 5006 in all. This must hold before the fixed indices below are used.
    ASSERT_EQ(calls.size(), 3u + 2u + 2 * 2500u + 1u);
    EXPECT_EQ(calls[0].name, "glEnable");
    EXPECT_EQ(calls[0].args[0], GL_CULL_FACE);
    EXPECT_EQ(calls[1].args[0], GL_LIGHTING);
    EXPECT_EQ(calls[2].args[0], GL_NORMALIZE);
    EXPECT_EQ(calls[3].name, "glBegin");
    EXPECT_EQ(calls[3].args[0], GL_TRIANGLES);
    for (int i = 0; i < 2500; ++i) {
        // The vertex calls start at index 4, after the three glEnable and the glBegin. The normal
        // comes first because OpenGL gives a vertex the normal in effect when glVertex is called.
        // Sent the other way round, each vertex would take its predecessor's normal.
        const GlCall& normal = calls[4 + 2 * static_cast<std::size_t>(i)];
        const GlCall& vertex = calls[5 + 2 * static_cast<std::size_t>(i)];
        ASSERT_EQ(normal.name, "glNormal3f");
        ASSERT_EQ(vertex.name, "glVertex3f");
        ASSERT_EQ(normal.args[1], i + 0.25);
        ASSERT_EQ(vertex.args[1], i);
        // The progress moved after each full thousand, not per vertex.
        ASSERT_EQ(vertex.progress, 1000.0 * (i / 1000)) << i;
    }
    EXPECT_EQ(calls[calls.size() - 2].name, "glEnd");
    EXPECT_EQ(calls.back().name, "glFinish");
    // The last 500 vertices are added at the end, so the job reaches the full count and not just
    // the last whole thousand.
    EXPECT_EQ(progress.job->GetProgress(), 2500.0);
}

// Each group holds one run of three vertices with the group's number as x. The recorded x values
// therefore give the drawing order whatever the order of filling.
TEST_F(GlSurfaceDrawerTest, TheSixGroupsComeInMeshOrderEachStripAndFanInABeginEndOfItsOwn) {
    CSurfaceMesh mesh;
    // Filled out of order: the drawing order is the mesh's.
    for (const MeshGroup g :
         {MeshGroup::kCapTriangles, MeshGroup::kSurfaceFans, MeshGroup::kCapStrips,
          MeshGroup::kSurfaceTriangles, MeshGroup::kCapFans, MeshGroup::kSurfaceStrips})
        fillGroup(mesh, g, 1, 3);
    ProgressHolder progress;
    g_probed = progress.job;
    recording.SetProbe(probeProgress);
    ASSERT_EQ(drawer.DrawMesh(&recording.gl, &mesh, 0, progress.job), 1);
    const std::vector<GlCall> begins = named("glBegin");
    // Strips come first, then fans, then independent triangles, with two groups of each kind.
    const double modes[] = {GL_TRIANGLE_STRIP, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN,
                            GL_TRIANGLE_FAN,   GL_TRIANGLES,      GL_TRIANGLES};
    ASSERT_EQ(begins.size(), 6u);
    ASSERT_EQ(named("glEnd").size(), 6u);
    // Strips and fans report their progress after each run. At the start of group g, the g groups
    // before it have added 3 each, for example 12 at the fifth glBegin.
    for (std::size_t g = 0; g < 6; ++g) {
        EXPECT_EQ(begins[g].args[0], modes[g]) << g;
        EXPECT_EQ(begins[g].progress, 3.0 * static_cast<double>(g)) << g; // 3 after each
    }
    // Six groups of three vertices make 18. The integer division i / 3 turns the place in the
    // stream into the group: vertices 0 to 2 belong to group 0 and 15 to 17 to group 5.
    const std::vector<GlCall> vertices = named("glVertex3f");
    ASSERT_EQ(vertices.size(), 18u);
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(vertices[i].args[0], static_cast<double>(i / 3)) << i;
    // Not culled: the back faces are drawn.
    EXPECT_EQ(recording.Calls().front().name, "glDisable");
    EXPECT_EQ(recording.Calls().front().args[0], GL_CULL_FACE);
}

// The result 0 can mean that there was no context, no mesh or an empty group, or that the lengths
// did not fit. It does not promise that no call was made.
TEST_F(GlSurfaceDrawerTest, NothingToDrawIsFalseAndANullMeshStillFinishes) {
    EXPECT_EQ(drawer.DrawMesh(nullptr, nullptr, 1, nullptr), 0);
    EXPECT_EQ(drawer.DrawMesh(&recording.gl, nullptr, 1, nullptr), 0);
    // These four calls come from the second DrawMesh, since the first had no context to call. The
    // states are set and the stream is finished although there is no mesh.
    EXPECT_EQ(recording.Names(), "glEnable glEnable glEnable glFinish");
    const CSurfaceMesh empty;
    EXPECT_EQ(drawer.DrawStrips(&recording.gl, &empty.Vertices(MeshGroup::kSurfaceStrips),
                                empty.Lengths(MeshGroup::kSurfaceStrips), nullptr),
              0);
    EXPECT_EQ(
        drawer.DrawTriangles(&recording.gl, &empty.Vertices(MeshGroup::kCapTriangles), nullptr), 0);
    EXPECT_EQ(drawer.DrawGroups(&recording.gl, nullptr, nullptr), 0);
    // Lengths that ask for more vertices than there are: nothing beyond is read.
    CSurfaceMesh broken;
    fillGroup(broken, MeshGroup::kSurfaceStrips, 1, 3);
    // The lengths now say 3 and 1000, while the group has 3 vertices in all.
    ASSERT_TRUE(broken.Lengths(MeshGroup::kSurfaceStrips)->PushValue(1000));
    recording.Reset();
    EXPECT_EQ(drawer.DrawStrips(&recording.gl, &broken.Vertices(MeshGroup::kSurfaceStrips),
                                broken.Lengths(MeshGroup::kSurfaceStrips), nullptr),
              0);
    // The first strip fits and is drawn. The second would run past the end, so it sends no vertex
    // and turns the result to 0.
    EXPECT_EQ(named("glVertex3f").size(), 3u);
}

TEST_F(GlSurfaceDrawerTest, ListModeCompilesSixListsOnceAndStaleListsAreMadeAnewBeforeTheCall) {
    CSurfaceMesh mesh;
    // Two strips of 4 and 6 triangle vertices make 14, the number sent whenever the mesh really
    // goes through glVertex3f. The other four groups stay empty.
    fillGroup(mesh, MeshGroup::kSurfaceStrips, 2, 4);
    fillGroup(mesh, MeshGroup::kCapTriangles, 1, 6);
    drawer.SetListMode(1);
    // Sets the first name that glGenLists will hand out. The later part of the test uses 200, so a
    // list name shows which block it came from.
    recording.SetLists(100);
    ASSERT_EQ(drawer.DrawMesh(&recording.gl, &mesh, 1, nullptr), 1);
    ASSERT_EQ(drawer.DrawMesh(&recording.gl, &mesh, 1, nullptr), 1);
    EXPECT_EQ(named("glGenLists").size(), 1u);
    // The names are reserved as one block of 21, of which the first six are compiled, one per
    // group: 100 to 105.
    EXPECT_EQ(named("glGenLists")[0].args[0], 21);
    const std::vector<GlCall> lists = named("glNewList");
    // Six lists are made although four groups are empty, so a group's list is found by adding its
    // number to the first name.
    ASSERT_EQ(lists.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lists[i].args[0], 100.0 + static_cast<double>(i));
        EXPECT_EQ(lists[i].args[1], GL_COMPILE);
    }
    EXPECT_EQ(named("glCallList").size(), 12u); // six per draw
    // The second draw calls the lists and sends no vertices of its own: 14 after two draws, where
    // drawing directly would give 28.
    EXPECT_EQ(named("glVertex3f").size(), 14u); // compiled once
    EXPECT_EQ(drawer.GetListCount(), 6);

    // Without a context the lists are only marked; the next draw deletes the block and compiles
    // a new one before it calls them.
    EXPECT_EQ(drawer.ReleaseLists(nullptr), 0);
    EXPECT_EQ(drawer.AreListsStale(), 1);
    recording.Reset();
    recording.SetLists(200);
    ASSERT_EQ(drawer.DrawMesh(&recording.gl, &mesh, 1, nullptr), 1);
    const std::vector<GlCall> calls = recording.Calls();
    std::vector<std::string> order;
    for (const GlCall& c : calls)
        if (c.name == "glDeleteLists" || c.name == "glGenLists" || c.name == "glCallList")
            order.push_back(c.name);
    // At least three entries must be there before the first three are read. Deleting comes before
    // generating, and both before the first call, so no outdated list is ever drawn.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "glDeleteLists");
    EXPECT_EQ(order[1], "glGenLists");
    EXPECT_EQ(order[2], "glCallList");
    // The old block is given back whole, with the first name and the count it was reserved with.
    // Deleting just the six lists in use would leave 15 names taken.
    EXPECT_EQ(named("glDeleteLists")[0].args, (std::vector<double>{100, 21}));
    EXPECT_EQ(named("glCallList")[0].args[0], 200);
    EXPECT_EQ(calls.back().name, "glFinish");

    // No names to be had: drawn at once.
    EXPECT_EQ(drawer.ReleaseLists(&recording.gl), 1);
    recording.Reset();
    // glGenLists returns 0 when it has no names to give. The drawer is still in list mode but
    // falls back to sending the 14 vertices directly, and the draw still succeeds.
    recording.SetLists(0);
    ASSERT_EQ(drawer.DrawMesh(&recording.gl, &mesh, 1, nullptr), 1);
    EXPECT_EQ(named("glCallList").size(), 0u);
    EXPECT_EQ(named("glNewList").size(), 0u);
    EXPECT_EQ(named("glVertex3f").size(), 14u);
}

// The parameters hold plain pointers, so the light, the projection and the library must outlive
// the SetupView call. Tests pass null on purpose: a null library or light makes SetupView fail,
// while a null projection is accepted.
SurfaceViewParameters viewOf(const CGlLibrary* gl, const CSurfaceLight* light,
                             const ViewProjection* projection, ViewRect rect) {
    SurfaceViewParameters view;
    view.binding = gl;
    view.light = light;
    view.projection = projection;
    view.viewport = rect;
    view.extentX = 3;
    view.extentY = 4;
    view.extentZ = 12; // diagonal 13
    return view;
}

TEST_F(GlSurfaceDrawerTest, TheViewIsSetUpInItsThirteenSteps) {
    CSurfaceLight light;
    light.SetBackgroundColor(0.1f, 0.2f, 0.3f);
    light.SetAmbientColor(1, 0.5f, 0.25f);
    light.SetAmbient(0.5f);
    light.SetDiffuseColor(0.25f, 0.5f, 1.0f);
    light.SetDistance(2.0f);
    ViewProjection projection;
    // The angle is kept as a float, so 45 degrees come back slightly off. This is why the
    // perspective values are compared with a tolerance.
    const float quarterPi = static_cast<float>(std::acos(-1.0) / 4);
    projection.SetProjectionAngle(quarterPi);
    projection.SetProjectionDistance(1.5f);
    SurfaceViewParameters view =
        viewOf(&recording.gl, &light, &projection, ViewRect{10, 20, 310, 320});
    view.view.SetElement(0, 3, 7.0); // a translation: element (0, 3) goes to place 12
    ASSERT_EQ(drawer.SetupView(view), 1);
    const std::vector<GlCall> c = recording.Calls();
    const std::string expected =
        "glMatrixMode glLoadIdentity glViewport glClearDepth glClearColor glClear glEnable "
        "glDepthFunc glEnable glEnable glShadeModel glEnable glLightfv glLightfv glLightfv "
        "glLightfv glMatrixMode glLoadIdentity gluPerspective glMatrixMode glLoadMatrixd "
        "glPolygonMode";
    // The names alone do not tell the glEnable calls apart, so the checks below look at their
    // arguments by position. The whole sequence must match first, otherwise those indices would
    // point at other calls.
    ASSERT_EQ(recording.Names(), expected);
    EXPECT_EQ(c[0].args[0], GL_MODELVIEW);
    // The area is given by its edges, but glViewport wants a corner and a size: 310 - 10 = 300
    // wide and 320 - 20 = 300 high.
    EXPECT_EQ(c[2].args, (std::vector<double>{10, 20, 300, 300}));
    EXPECT_EQ(c[3].args[0], 1.0);
    // The expected colours are float literals widened to double, as the recorded arguments are. A
    // plain 0.1 is a different double from 0.1f and would not compare equal.
    EXPECT_EQ(c[4].args, (std::vector<double>{0.1f, 0.2f, 0.3f, 1.0}));
    EXPECT_EQ(c[5].args[0], GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(c[6].args[0], GL_DEPTH_TEST);
    EXPECT_EQ(c[7].args[0], GL_LEQUAL);
    EXPECT_EQ(c[8].args[0], GL_NORMALIZE);
    EXPECT_EQ(c[9].args[0], GL_LIGHT0);
    EXPECT_EQ(c[10].args[0], GL_SMOOTH);
    EXPECT_EQ(c[11].args[0], GL_LIGHTING);
    // Light 0: at distance x diagonal straight ahead of the axis (azimuth and elongation 0),
    // ambient scaled, no diffuse, the directional colour as its specular.
    EXPECT_EQ(c[12].args, (std::vector<double>{GL_LIGHT0, GL_POSITION, 26, 0, 0, 1}));
    EXPECT_EQ(c[13].args, (std::vector<double>{GL_LIGHT0, GL_AMBIENT, 0.5, 0.25, 0.125, 1}));
    EXPECT_EQ(c[14].args, (std::vector<double>{GL_LIGHT0, GL_DIFFUSE, 0, 0, 0, 1}));
    EXPECT_EQ(c[15].args, (std::vector<double>{GL_LIGHT0, GL_SPECULAR, 0.25, 0.5, 1, 1}));
    EXPECT_EQ(c[16].args[0], GL_PROJECTION);
    // A square area at pi / 4: 45 degrees, f = 0.6 x distance.
    const double f = 0.6 * 1.5;
    ASSERT_EQ(c[18].args.size(), 4u);
    EXPECT_NEAR(c[18].args[0], 45.0, 1e-5);
    EXPECT_EQ(c[18].args[1], 1.0);
    // With f = 0.9 and the diagonal 13, the near plane lies at 1.17 and the far plane at 351. Both
    // grow with the box, so a large volume is not cut off.
    EXPECT_NEAR(c[18].args[2], f * 13 * 0.1, 1e-6);
    EXPECT_NEAR(c[18].args[3], f * 13 * 30, 1e-4);
    EXPECT_EQ(c[19].args[0], GL_MODELVIEW);
    // Column by column; backed off by -2.2 x diagonal x f, the centre at the pivot.
    const std::vector<double>& m = c[20].args;
    // Half the extents, 1.5, 2 and 6, are taken off to bring the centre of the box to the pivot,
    // which leaves 7 - 1.5 = 5.5 here. The depth below is -2.2 x 13 x 0.9 - 6 = -31.74.
    EXPECT_EQ(m[12], 7.0 - 1.5);
    EXPECT_EQ(m[13], -2.0);
    EXPECT_NEAR(m[14], static_cast<double>(-2.2f * 13.0f) * f - 6.0, 1e-5);
    EXPECT_EQ(m[15], 1.0);
    // In column order place 3 belongs to the bottom row and is 0. A matrix loaded row by row would
    // have its x translation here.
    EXPECT_EQ(m[3], 0.0);
    EXPECT_EQ(c[21].args, (std::vector<double>{GL_FRONT_AND_BACK, GL_FILL}));
}

TEST_F(GlSurfaceDrawerTest, TheLightStandsByItsAzimuthAndElongationAndATallAreaBacksOffFurther) {
    struct Row {
        float azimuth, elongation;
    };
    // The rows turn the two angles singly and together, with negative angles and an elongation
    // beyond a quarter turn, so a wrong sign or swapped angles would show.
    const Row rows[] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 1.2f}, {-0.7f, 2.5f}, {1.5f, -0.4f}};
    CSurfaceLight light;
    light.SetDistance(0.5f);
    for (const Row& row : rows) {
        light.SetAzimuth(row.azimuth);
        light.SetElongation(row.elongation);
        recording.Reset();
        ASSERT_EQ(drawer.SetupView(viewOf(&recording.gl, &light, nullptr, ViewRect{0, 0, 50, 50})),
                  1);
        // The position is the first of the four glLightfv calls. Its first two arguments are the
        // light and the parameter name, so x, y and z are at 2, 3 and 4.
        const std::vector<double> p = named("glLightfv")[0].args;
        // The distance is 0.5 x 13 = 6.5. An azimuth of 0.5 with no elongation puts the light at
        // about x = 5.70, y = 0 and z = 3.12: azimuth lifts it towards z, elongation turns it
        // about the z axis.
        const double d = 0.5 * 13, a = row.azimuth, e = row.elongation;
        EXPECT_NEAR(p[2], d * std::cos(a) * std::cos(e), 1e-5);
        EXPECT_NEAR(p[3], d * std::cos(a) * std::sin(e), 1e-5);
        EXPECT_NEAR(p[4], d * std::sin(a), 1e-5);
        EXPECT_EQ(p[5], 1.0);
    }
    // 200 wide and 400 high: twice the back-off of a square area.
    const auto backOff = [&](ViewRect rect) {
        recording.Reset();
        // This lambda returns a value, and the ASSERT macros work only in functions that return
        // void, so EXPECT is used here.
        EXPECT_EQ(drawer.SetupView(viewOf(&recording.gl, &light, nullptr, rect)), 1);
        // Place 14 holds the back-off and the -6 that centres the box in z. Adding 6 leaves the
        // back-off alone, which can then be compared as a ratio.
        return named("glLoadMatrixd")[0].args[14] + 6.0;
    };
    // The opening angle is vertical, so an area half as wide as it is high sees half as much
    // sideways and the eye must stand twice as far off. A wide area sees enough already and keeps
    // the distance of the square.
    EXPECT_NEAR(backOff(ViewRect{0, 0, 200, 400}), 2 * backOff(ViewRect{0, 0, 400, 400}), 1e-4);
    EXPECT_NEAR(backOff(ViewRect{0, 0, 400, 200}), backOff(ViewRect{0, 0, 400, 400}), 1e-4);
}

TEST_F(GlSurfaceDrawerTest, AnEmptyAreaIsTrueWithoutACallAndMissingPiecesAreFalseBeforeAny) {
    CSurfaceLight light;
    // An area counts as empty when it has no width, as here, or when its edges are the wrong way
    // round, as in the next call with 9 above 2. There is nothing to show, so this is a success
    // and not an error.
    EXPECT_EQ(drawer.SetupView(viewOf(&recording.gl, &light, nullptr, ViewRect{5, 5, 5, 90})), 1);
    EXPECT_EQ(drawer.SetupView(viewOf(&recording.gl, &light, nullptr, ViewRect{5, 9, 90, 2})), 1);
    EXPECT_EQ(drawer.SetupView(viewOf(&recording.gl, nullptr, nullptr, ViewRect{0, 0, 9, 9})), 0);
    EXPECT_EQ(drawer.SetupView(viewOf(nullptr, &light, nullptr, ViewRect{0, 0, 9, 9})), 0);
    EXPECT_EQ(drawer.DrawFrame(&recording.gl, nullptr, 1, 1, 1, 0.5f), 0);
    EXPECT_EQ(drawer.DrawFrame(nullptr, &light, 1, 1, 1, 0.5f), 0);
    EXPECT_EQ(drawer.SetMaterial(&recording.gl, nullptr), 0);
    // This covers all the calls above: the pieces are checked before the first OpenGL call, so a
    // failure leaves the context's state as it was.
    EXPECT_EQ(recording.Calls().size(), 0u);
}

TEST_F(GlSurfaceDrawerTest, TheMaterialHasNoDiffuseOrEmissionAndFourTimesItsShininess) {
    CSurfaceMaterial material;
    material.SetAmbient(0.5f);
    material.SetAmbientColor(1, 0.5f, 0);
    // Just the ambient part is set, and it is scaled: 0.5 x (1, 0.5, 0) = (0.5, 0.25, 0). The
    // white specular colour and the shininess of 4 come from the material's defaults.
    ASSERT_EQ(drawer.SetMaterial(&recording.gl, &material), 1);
    const std::vector<GlCall> c = recording.Calls();
    ASSERT_EQ(recording.Names(), "glLightModeliv glLightModeliv glLightModelfv glMaterialfv "
                                 "glMaterialfv glMaterialfv glMaterialfv glMaterialfv");
    EXPECT_EQ(c[0].args, (std::vector<double>{GL_LIGHT_MODEL_TWO_SIDE, 0}));
    EXPECT_EQ(c[1].args, (std::vector<double>{GL_LIGHT_MODEL_LOCAL_VIEWER, 1}));
    // OpenGL has a global ambient light of 0.2 by default. It is set to black so that the ambient
    // part comes from light 0 alone.
    EXPECT_EQ(c[2].args, (std::vector<double>{GL_LIGHT_MODEL_AMBIENT, 0, 0, 0, 1}));
    EXPECT_EQ(c[3].args, (std::vector<double>{GL_FRONT_AND_BACK, GL_AMBIENT, 0.5, 0.25, 0, 1}));
    EXPECT_EQ(c[4].args, (std::vector<double>{GL_FRONT_AND_BACK, GL_DIFFUSE, 0, 0, 0, 1}));
    EXPECT_EQ(c[5].args, (std::vector<double>{GL_FRONT_AND_BACK, GL_SPECULAR, 1, 1, 1, 1}));
    EXPECT_EQ(c[6].args, (std::vector<double>{GL_FRONT_AND_BACK, GL_EMISSION, 0, 0, 0, 1}));
    EXPECT_EQ(c[7].args, (std::vector<double>{GL_FRONT_AND_BACK, GL_SHININESS, 4.0}));
}

// Column-major matrices of a camera on the z axis looking at the unit box from z = 4.
void lookAlongZ(RecordingGl& recording) {
    // The same perspective function as the drawer's helpers offer, with a square picture, a 45
    // degree opening and depths from 0.5 to 50, which holds the whole box.
    const CMatrix3D p = PerspectiveMatrix(45.0, 1.0, 0.5, 50.0);
    CMatrix3D m;
    // This centres the unit box on the line of sight. Its face z = 1 comes to lie 3 in front of
    // the eye and its face z = 0 lies 4 away, so the latter is the far one.
    m.Translate(-0.5, -0.5, -4.0);
    double pc[16], mc[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // OpenGL hands matrices out column by column, so element (r, c) goes to place 4 x c +
            // r. The x translation, element (0, 3), lands at place 12.
            pc[4 * c + r] = p.GetElement(r, c);
            mc[4 * c + r] = m.GetElement(r, c);
        }
    // The matrices are stored under the names that the drawer asks for, so its queries during
    // DrawFrame find this camera without a SetupView before.
    recording.SetMatrix(GL_PROJECTION_MATRIX, pc);
    recording.SetMatrix(GL_MODELVIEW_MATRIX, mc);
}

TEST_F(GlSurfaceDrawerTest, SeenAlongZTheFourFarCornersAreHiddenAndTheirEightEdgesDimmed) {
    lookAlongZ(recording);
    CSurfaceLight light;
    light.SetBackgroundColor(1, 1, 1);
    ASSERT_EQ(drawer.DrawFrame(&recording.gl, &light, 1, 1, 1, 0.5f), 1);
    const std::vector<GlCall> c = recording.Calls();
    // Three state calls, two matrix queries, glBegin, twelve edges of a colour and two vertices
    // each, then glEnd and glPopAttrib: 44 in all. The queries come before glBegin because OpenGL
    // does not allow them between glBegin and glEnd.
    ASSERT_EQ(c.size(), 3u + 2u + 1u + 12u * 3u + 2u);
    EXPECT_EQ(c[0].name, "glPushAttrib");
    EXPECT_EQ(c[0].args[0], GL_ENABLE_BIT);
    EXPECT_EQ(c[1].args[0], GL_DEPTH_TEST);
    EXPECT_EQ(c[2].name, "glDisable");
    EXPECT_EQ(c[2].args[0], GL_LIGHTING);
    EXPECT_EQ(c[3].args[0], GL_PROJECTION_MATRIX);
    EXPECT_EQ(c[4].args[0], GL_MODELVIEW_MATRIX);
    EXPECT_EQ(c[5].args[0], GL_LINES);
    for (int edge = 0; edge < 12; ++edge) {
        const GlCall& colour = c[6 + 3 * static_cast<std::size_t>(edge)];
        const GlCall& a = c[7 + 3 * static_cast<std::size_t>(edge)];
        const GlCall& b = c[8 + 3 * static_cast<std::size_t>(edge)];
        ASSERT_EQ(colour.name, "glColor3f");
        // The far face is z = 0 (away from the eye): an edge with a corner there is dimmed.
        const bool far = a.args[2] == 0.0 || b.args[2] == 0.0;
        // The background is white, so visible edges are black and hidden ones lie halfway to
        // white. The far face's four edges and the four leading to it are dimmed; the four of the
        // near face stay black.
        const double grey = far ? 0.5 : 0.0;
        EXPECT_EQ(colour.args, (std::vector<double>{grey, grey, grey})) << edge;
        // A corner's number is its position in bits: bit 0 is x, bit 1 is y and bit 2 is z. Corner
        // 5 is 101 in binary and so stands at (1, 0, 1). The extents are 1, so the bits are the
        // coordinates themselves.
        const auto& [ia, ib] = kFrameEdges[static_cast<std::size_t>(edge)];
        EXPECT_EQ(a.args,
                  (std::vector<double>{double(ia & 1), double(ia >> 1 & 1), double(ia >> 2)}));
        EXPECT_EQ(b.args,
                  (std::vector<double>{double(ib & 1), double(ib >> 1 & 1), double(ib >> 2)}));
    }
    EXPECT_EQ(c[c.size() - 2].name, "glEnd");
    // The attributes pushed at the start are popped as the very last call, so lighting and depth
    // test return to what the caller had.
    EXPECT_EQ(c.back().name, "glPopAttrib");
}

TEST_F(GlSurfaceDrawerTest, ABackgroundBrighterThanHalfDrawsABlackFrameADarkerOneAWhiteFrame) {
    lookAlongZ(recording);
    struct Row {
        float background;
        double visible, hidden;
    };
    // A background of exactly 0.5 still gets a white frame. Hidden edges lie halfway between the
    // frame colour and the background: (0 + 0.6) / 2 = 0.3, (1 + 0.5) / 2 = 0.75 and (1 + 0) / 2 =
    // 0.5.
    const Row rows[] = {{0.6f, 0.0, 0.3f}, {0.5f, 1.0, 0.75}, {0.0f, 1.0, 0.5}};
    for (const Row& row : rows) {
        CSurfaceLight light;
        light.SetBackgroundColor(row.background, row.background, row.background);
        recording.Reset();
        ASSERT_EQ(drawer.DrawFrame(&recording.gl, &light, 1, 1, 1, 0.5f), 1);
        const std::vector<GlCall> colours = named("glColor3f");
        ASSERT_EQ(colours.size(), 12u);
        // There is one colour call per edge, so the index is the edge's place in the edge table.
        // One near and one far edge are enough to tell the two colours.
        EXPECT_NEAR(colours[11].args[0], row.visible, 1e-6) << row.background; // edge 6-7: near
        EXPECT_NEAR(colours[0].args[0], row.hidden, 1e-6) << row.background;   // edge 0-1: far
    }
}

} // namespace
} // namespace ostra
