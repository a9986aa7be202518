// The two triangle engines without a screen: the thinned meshes' build (the meshes of each
// channel, their budgets, sampling, collapse distance and the progress step; a failing channel
// keeping those before it), their save and restore with references, the order of the calls a
// draw makes on recording meshes, the precise engine's stream on the recording OpenGL and on
// the facade's recording devices (each channel's batch closed, also after a failed extraction,
// which the drawing then reports), the render orders' object lists, the registered factories,
// and a draw on one thread while another saves and restores the meshes.
#include <data-server/graphics/surface/precise_surface_renderer.h>
#include <data-server/graphics/surface/surface_triangle_renderer.h>

#include <data-server/graphics/device/processor_features.h>
#include <data-server/graphics/device/tests/fake_direct_draw.h>
#include <data-server/graphics/surface/streaming_surface_extractor.h>
#include <data-server/graphics/surface/surface_data_array.h>
#include <data-server/graphics/surface/surface_engines.h>
#include <data-server/graphics/surface/surface_mesh.h>
#include <data-server/graphics/surface/tests/drawn_triangles.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/recording_gl.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/surface/tests/test_volumes.h>
#include <data-server/graphics/volume/render_job_parameters.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ostra {
namespace {

using testing::GlCall;
using testing::ProgressHolder;
using testing::RecordingGl;
using testing::VolumeHolder;

// Channel c of an n^3 volume: a sphere (c even) or a torus (c odd) about the centre, 8 bits
// falling off linearly across the surface; any other type for the channels in `types` past
// the first two leaves them zero.
CImageContainer* Shapes(int n, std::vector<std::int32_t> types, double vx = 1, double vy = 1,
                        double vz = 1) {
    // Everything scales with n: for n = 12 the centre is 5.5, the sphere's radius and the torus's
    // ring are 3 and the tube is 1.5. All channels share the centre, so the shapes overlap in
    // space but lie in separate channels.
    const double c = (n - 1) / 2.0, r = n / 4.0;
    return testing::MakeChannels(
        n, n, n, types,
        [&](int channel, int x, int y, int z) {
            const double dx = x - c, dy = y - c, dz = z - c;
            double d = 0;
            if (channel % 2 == 0) {
                // Positive inside. With n = 12 the sample (5, 5, 5) is 0.87 from the centre, so d
                // is 2.13 and the stored value 128 + 106.7, cut to 234.
                d = r - std::sqrt(dx * dx + dy * dy + dz * dz);
            } else {
                const double ring = std::sqrt(dx * dx + dy * dy) - r;
                d = r / 2 - std::sqrt(ring * ring + dz * dz);
            }
            return static_cast<int>(std::clamp(std::floor(128.0 + 50.0 * d), 0.0, 255.0));
        },
        vx, vy, vz);
}

CImageContainer* TwoShapes(int n) {
    return Shapes(n, {SampleType::k8Bit, SampleType::k8Bit});
}

// What a progress job's step is: the progress one unit of work adds (to what the work left, so
// within rounding).
double StepOf(CProgressThread* job) {
    const double before = job->GetProgress();
    // The measurement really advances the job, so its progress is one step further after each
    // call. The step itself is read as the difference and does not depend on where the job stood.
    job->Advance(1.0);
    return job->GetProgress() - before;
}

// Null when the mesh is of another class, so callers check the result before using it.
CStreamingSurfaceExtractor* Decimated(CIsoSurfaceBase* mesh) {
    return dynamic_cast<CStreamingSurfaceExtractor*>(mesh);
}

// ---- the build ---------------------------------------------------------------------------

TEST(SurfaceTriangleRendererBuild, NoVolumeFailsAndAVolumeWithoutChannelsLeavesNoMeshToDraw) {
    CSurfaceTriangleRenderer renderer;
    EXPECT_FALSE(renderer.BuildMeshes(nullptr, 0, nullptr));
    // Two meshes exist before the build, so the count of 0 afterwards shows that the build itself
    // fitted the number of meshes to the volume.
    ASSERT_TRUE(renderer.SetChannelCount(2));
    VolumeHolder empty(new CImageContainer);
    EXPECT_TRUE(renderer.BuildMeshes(empty.volume, 0, nullptr));
    EXPECT_EQ(renderer.GetMeshCount(), 0);
    RecordingGl recording;
    // Drawing without meshes is reported as false, although the build before it succeeded.
    EXPECT_FALSE(renderer.RenderOpenGl(&recording.gl, QRect(0, 0, 40, 30), CMatrix3D(), nullptr));
    EXPECT_EQ(renderer.GetTotalStripVertexCount(), 0);
}

TEST(SurfaceTriangleRendererBuild, EachChannelGetsAMeshOfTheBuildTheProcessorChooses) {
    VolumeHolder volume(TwoShapes(16));
    CSurfaceTriangleRenderer renderer;
    ASSERT_TRUE(renderer.SetSurfaceThreshold(0, 0.5));
    ASSERT_TRUE(renderer.SetSurfaceThreshold(1, 0.5));
    ASSERT_TRUE(renderer.BuildMeshes(volume.volume, 0, nullptr));
    ASSERT_EQ(renderer.GetMeshCount(), 2);
    std::int64_t strips = 0;
    for (int i = 0; i < 2; ++i) {
        CStreamingSurfaceExtractor* mesh = Decimated(renderer.GetMesh(i));
        ASSERT_NE(mesh, nullptr);
        // Compared with the processor the test runs on, not with a fixed value, so the expectation
        // holds whichever build is chosen.
        EXPECT_EQ(mesh->CollapsesSmallFeatures(), IsProcessorFamily6() != 0);
        EXPECT_GT(mesh->GetTriangleCount(), 100) << i;
        // 16 samples along x span 15 units: the extent counts the intervals, not the samples.
        EXPECT_FLOAT_EQ(mesh->GetExtentX(), 15.0f);
        strips += mesh->GetStripVertexCount();
    }
    EXPECT_EQ(renderer.GetTotalStripVertexCount(), strips);
    // The sphere and the torus: different surfaces.
    EXPECT_NE(renderer.GetMesh(0)->GetTriangleCount(), renderer.GetMesh(1)->GetTriangleCount());
    // An index one past the last mesh gives null rather than a neighbouring mesh.
    EXPECT_EQ(renderer.GetMesh(2), nullptr);
}

TEST(SurfaceTriangleRendererBuild, TheBudgetsStepsAndCollapseDistanceReachEveryMesh) {
    // The first five values go into the renderer's setters and the last five are what each mesh
    // must hold after the build.
    struct Row {
        int maximum, target;
        int stepXY, stepZ;
        double collapse;
        int meshMaximum, meshTarget, meshStepXY, meshStepZ;
        double meshCollapse;
    };
    // The limit passed on is never below the target, and negative values are raised to 0 first. So
    // (10, 100) gives 100 and 100, (-5, 100) gives 100 and 100, while (200, -1) keeps 200 with a
    // target of 0.
    const Row rows[] = {
        {10, 100, 1, 1, 0.0, 100, 100, 1, 1, 0.0}, // the target wins
        {50000, 25000, 2, 3, 1.5, 50000, 25000, 2, 3, 1.5},
        {-5, -3, 0, 0, -2.0, 0, 0, 1, 1, 0.0}, // negatives act as 0, steps of 0 as 1
        {-5, 100, 0, 2, 0.5, 100, 100, 1, 2, 0.5},
        {200, -1, 4, 0, 0.0, 200, 0, 4, 1, 0.0},
    };
    VolumeHolder volume(TwoShapes(12));
    for (const Row& row : rows) {
        // A new renderer for each row, so no setting of an earlier row can make a later one pass.
        CSurfaceTriangleRenderer renderer;
        renderer.SetMaxTriangles(row.maximum);
        renderer.SetTargetTriangles(row.target);
        renderer.SetSampleStepXY(row.stepXY);
        renderer.SetSampleStepZ(row.stepZ);
        renderer.SetCollapseDistance(row.collapse);
        ASSERT_TRUE(renderer.BuildMeshes(volume.volume, 0, nullptr)) << row.maximum;
        // Both meshes are checked, since settings that reached the first channel alone would
        // otherwise go unnoticed.
        for (int i = 0; i < 2; ++i) {
            const CIsoSurfaceBase& mesh = *renderer.GetMesh(i);
            EXPECT_EQ(mesh.MaxTriangles, row.meshMaximum) << row.maximum << " " << row.target;
            EXPECT_EQ(mesh.TargetTriangles, row.meshTarget) << row.maximum << " " << row.target;
            EXPECT_EQ(mesh.SampleStepXY, row.meshStepXY);
            EXPECT_EQ(mesh.SampleStepZ, row.meshStepZ);
            EXPECT_DOUBLE_EQ(mesh.CollapseDistance, row.meshCollapse);
        }
    }
}

TEST(SurfaceTriangleRendererBuild, TheProgressStepIsOneOverTheSampledCellsOfAllChannels) {
    // Each quotient is a whole-number division. Steps 2 and 3 give 10 / 2 = 5, 9 / 3 = 3 and 12 /
    // 2 = 6, so 5 * 3 * 6 * 2 = 180 cells and a step of 1 / 180. Steps of 1 give 2160 cells. Where
    // a step is 0, or 12 / 20 gives 0, there are no cells to divide by and the step is 1.
    struct Row {
        int stepXY, stepZ;
        double step;
    };
    // 12 x 10 x 9 samples, two channels: (10 / e) (9 / o) (12 / e) 2 cells.
    const Row rows[] = {
        {1, 1, 1.0 / (10 * 9 * 12 * 2)},
        {2, 3, 1.0 / (5 * 3 * 6 * 2)},
        {0, 1, 1.0},
        {1, 0, 1.0},
        {20, 1, 1.0}, // no whole cell
    };
    // Three different side lengths, so that swapping two axes in the formula would change the
    // result in the row with unequal steps.
    VolumeHolder volume(testing::MakeChannels(
        12, 10, 9, {SampleType::k8Bit, SampleType::k8Bit},
        [](int, int x, int y, int z) { return (x > 3 && y > 3 && z > 3) ? 200 : 10; }));
    for (const Row& row : rows) {
        CSurfaceTriangleRenderer renderer;
        renderer.SetSampleStepXY(row.stepXY);
        renderer.SetSampleStepZ(row.stepZ);
        // A new job for each row, so the step that is measured was set by this build.
        ProgressHolder progress;
        ASSERT_TRUE(renderer.BuildMeshes(volume.volume, 0, progress.job));
        // The tolerance is relative to the step, as the steps range from 1 / 2160 to 1.
        EXPECT_NEAR(StepOf(progress.job), row.step, row.step * 1e-9)
            << row.stepXY << " " << row.stepZ;
    }
}

TEST(SurfaceTriangleRendererBuild, TheSameChannelCountKeepsTheMeshesAndAnotherMakesNewOnes) {
    VolumeHolder volume(TwoShapes(12));
    CSurfaceTriangleRenderer renderer;
    ASSERT_TRUE(renderer.BuildMeshes(volume.volume, 0, nullptr));
    // Kept to compare addresses: the same count must leave the very same mesh object in place,
    // with its triangles.
    CIsoSurfaceBase* first = renderer.GetMesh(0);
    const std::int32_t triangles = first->GetTriangleCount();
    ASSERT_GT(triangles, 0);
    EXPECT_TRUE(renderer.SetChannelCount(2));
    EXPECT_EQ(renderer.GetMesh(0), first);
    EXPECT_EQ(first->GetTriangleCount(), triangles);
    // Another count makes new meshes, so `first` must not be used from here on.
    EXPECT_TRUE(renderer.SetChannelCount(3));
    EXPECT_EQ(renderer.GetMeshCount(), 3);
    // Channel 0 existed before, yet its mesh is empty now: a change of the count carries no
    // surface over.
    EXPECT_EQ(renderer.GetMesh(0)->GetTriangleCount(), 0);
    // A negative count acts as 0 and is accepted, not refused.
    EXPECT_TRUE(renderer.SetChannelCount(-1));
    EXPECT_EQ(renderer.GetMeshCount(), 0);
}

TEST(SurfaceTriangleRendererBuild, AFailingChannelStopsTheBuildAndKeepsTheMeshesBeforeIt) {
    // Channel 1 has 32-bit samples, which no extraction reads.
    VolumeHolder volume(Shapes(12, {SampleType::k8Bit, SampleType::k32Bit, SampleType::k8Bit}));
    CSurfaceTriangleRenderer renderer;
    EXPECT_FALSE(renderer.BuildMeshes(volume.volume, 0, nullptr));
    // All three meshes exist although the build failed, so the count alone does not tell which
    // channels have a surface; the triangle counts below do.
    ASSERT_EQ(renderer.GetMeshCount(), 3);
    EXPECT_GT(renderer.GetMesh(0)->GetTriangleCount(), 0);
    EXPECT_EQ(renderer.GetMesh(1)->GetTriangleCount(), 0);
    EXPECT_EQ(renderer.GetMesh(2)->GetTriangleCount(), 0) << "the loop stopped at channel 1";
}

// ---- save and restore --------------------------------------------------------------------

struct BuiltScene {
    // The members are initialised before this body runs, so the volume and the renderer are ready
    // here. Failures are reported but do not stop the test that owns the scene.
    BuiltScene() {
        EXPECT_TRUE(renderer->SetSurfaceThreshold(0, 0.5));
        EXPECT_TRUE(renderer->SetSurfaceThreshold(1, 0.5));
        EXPECT_TRUE(renderer->BuildMeshes(volume.volume, 0, nullptr));
    }
    std::vector<GlCall> draw(CSurfaceTriangleRenderer& r) {
        // Clears the recorder first, so the returned calls belong to this one draw. Any renderer
        // can be drawn through the same recorder, which lets a test compare two of them.
        gl.Reset();
        EXPECT_TRUE(r.RenderOpenGl(&gl.gl, QRect(0, 0, 40, 30), CMatrix3D(), nullptr));
        return gl.Calls();
    }
    VolumeHolder volume{TwoShapes(12)};
    // Held by pointer so that a test can destroy the renderer early and go on using the recorder
    // and the volume.
    std::unique_ptr<CSurfaceTriangleRenderer> renderer =
        std::make_unique<CSurfaceTriangleRenderer>();
    RecordingGl gl;
};

// The same calls in the same order with exactly equal arguments. No tolerance is needed, since
// both recordings are meant to come from the same vertices, view and materials.
bool SameCalls(const std::vector<GlCall>& a, const std::vector<GlCall>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].args != b[i].args)
            return false;
    return true;
}

TEST(SurfaceTriangleRendererSave, SavedSurfacesHoldAReferenceEachAndOutliveTheRenderer) {
    BuiltScene scene;
    // Recorded before the renderer is destroyed, as the reference for the restored one at the end.
    const std::vector<GlCall> original = scene.draw(*scene.renderer);
    std::unique_ptr<CSurfaceDataArray> saved(scene.renderer->SaveMeshes());
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetSize(), 2);
    std::int32_t triangles[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(saved->GetAt(i), nullptr);
        EXPECT_EQ(saved->GetAt(i)->GetReferenceCount(), 2) << "the mesh's and the array's";
        triangles[i] = saved->GetAt(i)->GetTriangleCount();
    }
    // Takes away the meshes' references, so the counts drop from 2 to 1 and the array alone keeps
    // the surfaces alive.
    scene.renderer.reset();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(saved->GetAt(i)->GetReferenceCount(), 1);
        EXPECT_EQ(saved->GetAt(i)->GetTriangleCount(), triangles[i]);
    }

    CSurfaceTriangleRenderer restored;
    ASSERT_TRUE(restored.SetSurfaceThreshold(0, 0.5)); // the same materials
    ASSERT_TRUE(restored.SetSurfaceThreshold(1, 0.5));
    ASSERT_TRUE(restored.RestoreMeshes(saved.get()));
    EXPECT_EQ(restored.GetMeshCount(), 2);
    // The array keeps its reference and the restored mesh adds one: restoring shares the surface
    // and does not take it out of the array.
    EXPECT_EQ(saved->GetAt(0)->GetReferenceCount(), 2);
    EXPECT_TRUE(SameCalls(scene.draw(restored), original));
}

TEST(SurfaceTriangleRendererSave, EmptySlotsLeaveTheirChannelsWithoutSurfaceAndNoArrayFails) {
    BuiltScene scene;
    std::unique_ptr<CSurfaceDataArray> saved(scene.renderer->SaveMeshes());
    ASSERT_NE(saved, nullptr);
    // The array gives up the sphere while the renderer still shows it, so the restore below really
    // has to clear channel 0.
    ASSERT_TRUE(saved->SetAt(0, nullptr));
    // The argument is the last index, not the number of slots: 2 leaves slots 0 to 2, which is why
    // three meshes are expected after the restore.
    ASSERT_TRUE(saved->SetSize(2)); // a third channel, empty
    // Without an array the call fails before it touches the meshes, which the next line confirms.
    EXPECT_FALSE(scene.renderer->RestoreMeshes(nullptr));
    EXPECT_EQ(scene.renderer->GetMeshCount(), 2) << "nothing changed";
    ASSERT_TRUE(scene.renderer->RestoreMeshes(saved.get()));
    ASSERT_EQ(scene.renderer->GetMeshCount(), 3);
    EXPECT_EQ(scene.renderer->GetMesh(0)->GetTriangleCount(), 0);
    EXPECT_EQ(scene.renderer->GetMesh(1)->GetTriangleCount(), saved->GetAt(1)->GetTriangleCount());
    EXPECT_EQ(scene.renderer->GetMesh(2)->GetTriangleCount(), 0);
    // The total counts the torus alone, so the strips of the replaced sphere must be gone from it.
    EXPECT_EQ(scene.renderer->GetTotalStripVertexCount(), saved->GetAt(1)->GetStripVertexCount());
}

TEST(SurfaceTriangleRendererSave, ARenderOrderHoldsItsOwnReferencesToTheSavedSurfaces) {
    BuiltScene scene;
    CSurfaceDataArray* saved = scene.renderer->SaveMeshes();
    ASSERT_NE(saved, nullptr);
    // A borrowed pointer used to follow the count through the test: 2 now for the mesh and the
    // saved array, 3 with the order, 4 with its copy, then back down to 1. It stays valid to the
    // end because the renderer's mesh still holds a reference.
    CSurfaceMesh* sphere = saved->GetAt(0);
    {
        // Removes the registration, which is shared by the whole program, so that the refusal can
        // be seen. RegisterSurfaceEngines below puts it back and must run before lists are used
        // again.
        RegisterSurfaceObjectLists(nullptr);
        CRender3dJobParameters order;
        EXPECT_FALSE(order.SetObjectList(saved)) << "without the surface engines";
        RegisterSurfaceEngines();
        ASSERT_TRUE(order.SetObjectList(saved));
        ASSERT_NE(order.GetObjectList(), nullptr);
        // The order builds a list of its own, so the caller still owns `saved` and has to delete
        // it.
        EXPECT_NE(order.GetObjectList(), saved);
        EXPECT_EQ(order.GetObjectList()->GetSize(), 2);
        EXPECT_EQ(sphere->GetReferenceCount(), 3);
        CRender3dJobParameters copy;
        ASSERT_TRUE(copy.CopyFrom(order));
        // The copy has the same surface in its list, not a duplicate of the triangles; the count
        // of 4 shows its own reference.
        EXPECT_EQ(copy.GetObjectList()->GetAt(0), sphere);
        EXPECT_EQ(sphere->GetReferenceCount(), 4);
        // Giving an order its own list must neither release the surfaces before they are taken
        // again nor count them twice.
        EXPECT_TRUE(copy.SetObjectList(copy.GetObjectList()));
        EXPECT_EQ(sphere->GetReferenceCount(), 4);
        EXPECT_TRUE(copy.SetObjectList(nullptr));
        EXPECT_EQ(copy.GetObjectList(), nullptr);
        EXPECT_EQ(sphere->GetReferenceCount(), 3);
    }
    EXPECT_EQ(sphere->GetReferenceCount(), 2) << "the orders gave theirs back";
    // Ends the saved array's reference, so the renderer's mesh holds the last one.
    DeleteSurfaceObjectList(saved);
    EXPECT_EQ(scene.renderer->GetMesh(0)->GetTriangleCount(), sphere->GetTriangleCount());
    EXPECT_EQ(sphere->GetReferenceCount(), 1);
}

TEST(SurfaceEngines, TheRegisteredFactoriesMakeTheTriangleEngines) {
    // The factories have to be registered before CreateVolumeEngine can make an engine for either
    // interface.
    RegisterSurfaceEngines();
    std::unique_ptr<ISurfaceTriangleEngine> triangles =
        CreateVolumeEngine<ISurfaceTriangleEngine>();
    std::unique_ptr<IPreciseSurfaceEngine> precise = CreateVolumeEngine<IPreciseSurfaceEngine>();
    EXPECT_NE(dynamic_cast<CSurfaceTriangleRenderer*>(triangles.get()), nullptr);
    EXPECT_NE(dynamic_cast<CPreciseSurfaceRenderer*>(precise.get()), nullptr);
}

// ---- the calls of a draw -------------------------------------------------------------------

// A mesh that writes each call the renderer makes into a shared log ("Begin 0", "Material 1",
// ...) and answers 0 to the one named in `failing`.
class RecordingMesh final : public CIsoSurfaceBase {
public:
    // The log is held by reference, so all meshes of a renderer write into one sequence and the
    // order of calls across meshes can be checked.
    RecordingMesh(int id, std::vector<std::string>& log, std::string failing)
        : m_id(id), m_log(log), m_failing(std::move(failing)) {}
    std::int32_t ExtractSurface(CImageContainer*, std::int32_t, std::int32_t, double,
                                CProgressThread*) override {
        return call("Extract");
    }
    std::int32_t DrawDirect3d(CDirect3dContext*, CProgressThread*) override { return call("Draw"); }
    std::int32_t DrawOpenGl(const CGlLibrary*, CProgressThread*) override { return call("Draw"); }
    // The extent along x depends on the mesh: mesh 0 has 2, 3, 4 and mesh 1 has 3, 3, 4. The "234"
    // in the expected Begin entry therefore shows that the view was set with the extents of mesh
    // 0.
    float GetExtentX() override { return 2.0f + static_cast<float>(m_id); }
    float GetExtentY() override { return 3.0f; }
    float GetExtentZ() override { return 4.0f; }
    std::int32_t ReleaseDisplayLists(const CGlLibrary*) override { return call("Release"); }
    std::int32_t BeginDirect3d(CDirect3dContext*, const CSurfaceLight*, const ViewProjection*,
                               const ViewRect& r, double ex, double ey, double ez,
                               const CMatrix3D&) override {
        // The Direct3D and OpenGL variants write the same text, so one expected string serves both
        // ways of drawing.
        return begin(r, ex, ey, ez);
    }
    std::int32_t BeginOpenGl(const CGlLibrary*, const CSurfaceLight*, const ViewProjection*,
                             const ViewRect& r, double ex, double ey, double ez,
                             const CMatrix3D&) override {
        return begin(r, ex, ey, ez);
    }
    std::int32_t DrawFrameDirect3d(CDirect3dContext*, const CSurfaceLight*, double, double, double,
                                   float blend) override {
        // std::to_string prints six decimals, so a blend of one half appears as "0.500000" in the
        // expected calls.
        return call("Frame " + std::to_string(blend));
    }
    std::int32_t DrawFrameOpenGl(const CGlLibrary*, const CSurfaceLight*, double, double, double,
                                 float blend) override {
        return call("Frame " + std::to_string(blend));
    }
    std::int32_t SetMaterialDirect3d(CDirect3dContext*, const CSurfaceMaterial* m) override {
        return call(m != nullptr ? "Material" : "NoMaterial");
    }
    std::int32_t SetMaterialOpenGl(const CGlLibrary*, const CSurfaceMaterial* m) override {
        return call(m != nullptr ? "Material" : "NoMaterial");
    }
    CSurfaceMesh* GetSurfaceData() override { return new CSurfaceMesh; }
    std::int32_t SetSurfaceData(CSurfaceMesh*) override { return 1; }
    std::int32_t GetTriangleCount() override { return 0; }
    // Gives 10, 20 and 30 for the first three meshes: all different, so a mesh left out of the sum
    // or added twice changes the total.
    std::int32_t GetStripVertexCount() override { return 10 * (m_id + 1); }

private:
    std::int32_t begin(const ViewRect& r, double ex, double ey, double ez) {
        return call("Begin " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                    std::to_string(r.Width()) + "x" + std::to_string(r.Height()) + " " +
                    std::to_string(int(ex)) + std::to_string(int(ey)) + std::to_string(int(ez)));
    }
    std::int32_t call(const std::string& what) {
        // Puts the mesh number after the first word. For mesh 0, "Begin 5,6,40x30 234" gives the
        // entry "Begin 0" and is logged as "Begin 0 5,6,40x30 234"; "Draw" without details is
        // logged as "Draw 0".
        const std::string entry = what.substr(0, what.find(' ')) + " " + std::to_string(m_id);
        m_log.push_back(what.find(' ') == std::string::npos ? entry
                                                            : entry + what.substr(what.find(' ')));
        // Compares without the details, so a test names "Frame 0" whatever the blend is. The call
        // is logged before it fails, so the failing one is the last entry of the log.
        return entry == m_failing ? 0 : 1;
    }
    int m_id;
    std::vector<std::string>& m_log;
    std::string m_failing;
};

class RecordingMeshRenderer final : public CSurfaceTriangleRenderer {
public:
    std::vector<std::string> log;
    std::string failing;

protected:
    std::unique_ptr<CIsoSurfaceBase> NewMesh() override {
        // The renderer makes its meshes through this method, which is how the recording ones get
        // in. They are numbered in the order they are made, so the number equals the channel as
        // long as the count is set once.
        return std::make_unique<RecordingMesh>(m_made++, log, failing);
    }

private:
    int m_made = 0;
};

std::string Joined(const std::vector<std::string>& log) {
    std::string text;
    for (const std::string& entry : log)
        text += (text.empty() ? "" : "; ") + entry;
    return text;
}

TEST(SurfaceTriangleRendererCalls, MeshZeroSetsTheViewThenEachChannelIsDrawnInOrderUntilOneFails) {
    struct Row {
        int meshes;
        int frame;
        std::string failing;
        bool drawn;
        std::string calls;
    };
    // The rectangle (5, 6, 40, 30) as left, top and size, followed by the three extents of mesh 0.
    const std::string begin = "Begin 0 5,6,40x30 234";
    // The view is set once, then comes the frame if it is asked for, then a material and a drawing
    // per channel. Any step that answers 0 ends the draw and makes it false, and what was called
    // before it stays in the log. Without meshes nothing is called at all, not even for the frame.
    const Row rows[] = {
        {3, 0, "", true, begin + "; Material 0; Draw 0; Material 1; Draw 1; Material 2; Draw 2"},
        {2, 1, "", true, begin + "; Frame 0 0.500000; Material 0; Draw 0; Material 1; Draw 1"},
        {3, 0, "Draw 1", false, begin + "; Material 0; Draw 0; Material 1; Draw 1"},
        {3, 0, "Material 2", false, begin + "; Material 0; Draw 0; Material 1; Draw 1; Material 2"},
        {2, 1, "Frame 0", false, begin + "; Frame 0 0.500000"},
        {2, 1, "Begin 0", false, begin},
        {0, 1, "", false, ""},
    };
    for (const Row& row : rows) {
        for (const bool direct3d : {false, true}) {
            RecordingMeshRenderer renderer;
            // Has to be set before SetChannelCount, because each mesh takes its own copy of the
            // name when it is made.
            renderer.failing = row.failing;
            renderer.SetDrawFrame(row.frame);
            ASSERT_TRUE(renderer.SetChannelCount(row.meshes));
            const QRect rect(5, 6, 40, 30);
            const bool drawn = direct3d
                                   ? renderer.RenderDirect3d(nullptr, rect, CMatrix3D(), nullptr)
                                   : renderer.RenderOpenGl(nullptr, rect, CMatrix3D(), nullptr);
            EXPECT_EQ(drawn, row.drawn) << row.failing << " " << direct3d;
            EXPECT_EQ(Joined(renderer.log), row.calls) << row.failing << " " << direct3d;
        }
    }
}

TEST(SurfaceTriangleRendererCalls, ReleasingGivesEveryMeshsListsBackAndTheStripCountsAdd) {
    RecordingMeshRenderer renderer;
    ASSERT_TRUE(renderer.SetChannelCount(3));
    renderer.ReleaseGlResources(nullptr);
    EXPECT_EQ(Joined(renderer.log), "Release 0; Release 1; Release 2");
    EXPECT_EQ(renderer.GetTotalStripVertexCount(), 10 + 20 + 30);
}

// ---- the precise engine's stream --------------------------------------------------------------

// The calls that open, close and finish the triangle batches, and how many triangles each
// batch held.
struct BatchCalls {
    // Walks through the recorded calls once. Calls before the view set-up ends are skipped, so the
    // states and lines that the set-up itself sends do not show up in the names.
    explicit BatchCalls(const std::vector<GlCall>& calls) {
        bool open = false;
        for (const GlCall& c : calls) {
            if (c.name == "glPolygonMode")
                afterSetup = true; // the view set-up's last call
            if (!afterSetup)
                continue;
            // Gives 0 for a call without arguments, so comparing the first argument never reads
            // past the list.
            const auto arg = [&] { return c.args.empty() ? 0 : static_cast<int>(c.args[0]); };
            if (c.name == "glDisable" && arg() == GL_CULL_FACE)
                names += "disable-cull ";
            else if (c.name == "glEnable" && arg() == GL_LIGHTING)
                names += "enable-lighting ";
            else if (c.name == "glBegin" && arg() == GL_TRIANGLES) {
                // Each batch opens a new counter, and vertices count while a triangle batch is
                // open. A batch without vertices therefore stays in the list as 0, which the test
                // of the failed extraction relies on.
                names += "begin ";
                open = true;
                vertices.push_back(0);
            } else if (c.name == "glEnd") {
                names += "end ";
                open = false;
            } else if (c.name == "glFinish")
                names += "finish ";
            else if (c.name == "glVertex3f" && open)
                ++vertices.back();
        }
    }
    bool afterSetup = false;
    std::string names;
    std::vector<int> vertices;
};

class PreciseSurfaceStream : public ::testing::Test {
protected:
    void SetUp() override {
        gl.SetDrawBuffer(GL_FRONT); // no presentation between the slabs
        target.gl = &gl.gl;
        target.rect = QRect(0, 0, 40, 30);
    }
    RecordingGl gl;
    PreciseSurfaceTarget target;
    CPreciseSurfaceRenderer renderer;
};

TEST_F(PreciseSurfaceStream, AnEmptyRectangleDrawsNothingAndNoVolumeFails) {
    VolumeHolder volume(TwoShapes(8));
    target.volume = volume.volume;
    // A null rectangle, one without width and one without height. There is nothing to show in any
    // of them, which counts as success and must leave the recorder untouched.
    for (const QRect& empty : {QRect(), QRect(3, 4, 0, 10), QRect(3, 4, 10, 0)}) {
        target.rect = empty;
        EXPECT_EQ(renderer.DrawSurfacesOpenGl(target), 1);
        EXPECT_EQ(renderer.DrawSurfacesDirect3d(target), 1);
    }
    EXPECT_EQ(gl.Calls().size(), 0u);
    target.rect = QRect(0, 0, 40, 30);
    // With a real rectangle, a missing volume is a failure, and it has to be noticed before the
    // first OpenGL call.
    target.volume = nullptr;
    EXPECT_EQ(renderer.DrawSurfacesOpenGl(target), 0);
    EXPECT_EQ(gl.Calls().size(), 0u);
}

TEST_F(PreciseSurfaceStream, EachChannelIsOneBatchWithoutCullingAndTheDrawingEndsWithAFinish) {
    VolumeHolder volume(TwoShapes(12));
    target.volume = volume.volume;
    ProgressHolder progress;
    target.progress = progress.job;
    ASSERT_TRUE(renderer.SetSurfaceThreshold(0, 0.5));
    ASSERT_TRUE(renderer.SetSurfaceThreshold(1, 0.5));
    ASSERT_EQ(renderer.DrawSurfacesOpenGl(target), 1);
    const BatchCalls batches(gl.Calls());
    ASSERT_TRUE(batches.afterSetup);
    // Culling is switched off and lighting on again for each channel, not once for the drawing,
    // and a single finish comes after the last batch.
    EXPECT_EQ(batches.names, "disable-cull enable-lighting begin end "
                             "disable-cull enable-lighting begin end finish ");
    ASSERT_EQ(batches.vertices.size(), 2u);
    // More than 300 vertices are more than 100 triangles, and the remainder of 0 below shows that
    // no triangle was left incomplete.
    EXPECT_GT(batches.vertices[0], 300);
    EXPECT_GT(batches.vertices[1], 300);
    EXPECT_EQ(batches.vertices[0] % 3, 0);
    // The step was the job's: one over every sample of every channel.
    EXPECT_NEAR(StepOf(progress.job), 1.0 / (2 * 12 * 12 * 12), 1e-12);

    // An owner that chose its step keeps it; a frame comes before the batches.
    progress.job->SetStep(0.25);
    // With this mark set the drawing must leave the step of 0.25 alone; without it the drawing
    // chose 1 / 3456 above.
    progress.job->m_stepChosenByOwner = 1;
    renderer.SetDrawFrame(1);
    gl.Reset();
    ASSERT_EQ(renderer.DrawSurfacesOpenGl(target), 1);
    EXPECT_DOUBLE_EQ(StepOf(progress.job), 0.25);
    std::vector<int> begun;
    for (const GlCall& c : gl.Calls())
        if (c.name == "glBegin")
            begun.push_back(static_cast<int>(c.args[0]));
    // The lines of the frame come first, then one triangle batch for each of the two channels.
    EXPECT_EQ(begun, (std::vector<int>{GL_LINES, GL_TRIANGLES, GL_TRIANGLES}));
}

TEST_F(PreciseSurfaceStream, AFailedExtractionClosesItsBatchEndsTheDrawingAndIsReported) {
    // Channel 1 cannot be read; channel 2 is never reached.
    VolumeHolder volume(Shapes(12, {SampleType::k8Bit, SampleType::k32Bit, SampleType::k8Bit}));
    target.volume = volume.volume;
    ASSERT_EQ(renderer.DrawSurfacesOpenGl(target), 0);
    const BatchCalls batches(gl.Calls());
    // Two batches for three channels: the failed one is opened and closed properly and the finish
    // still follows, but channel 2 never starts. Without the closing call the context would be
    // left inside an open batch.
    EXPECT_EQ(batches.names, "disable-cull enable-lighting begin end "
                             "disable-cull enable-lighting begin end finish ");
    ASSERT_EQ(batches.vertices.size(), 2u);
    EXPECT_GT(batches.vertices[0], 0) << "channel 0 stays drawn";
    EXPECT_EQ(batches.vertices[1], 0);
}

TEST_F(PreciseSurfaceStream, AStopBeforeTheFirstChannelDrawsNoTriangleAndIsNoFailure) {
    VolumeHolder volume(TwoShapes(12));
    target.volume = volume.volume;
    ProgressHolder progress;
    // The job asks to stop from the very start, so the drawing ends before it opens a batch.
    progress.job->stopAfter = 0;
    target.progress = progress.job;
    // A stop that was asked for counts as success, unlike the failed extraction in the test
    // before, which returns 0.
    ASSERT_EQ(renderer.DrawSurfacesOpenGl(target), 1);
    EXPECT_EQ(BatchCalls(gl.Calls()).names, "");
    EXPECT_EQ(gl.Names().find("glVertex3f"), std::string::npos);
}

TEST(PreciseSurfaceDirect3d, EveryDeviceDrawsWithoutCullingAndAFailedChannelIsReported) {
    QWidget parent;
    parent.resize(400, 300);
    testing::QuietWindowEvents events;
    platform::gl::Window window = platform::gl::Window::create(&parent, 1342, &events);
    window.move(QRect(0, 0, 400, 300), false);
    testing::FakeDeviceConfig first, second;
    // Lit vertices are recorded for the first device alone, which is why the triangles are counted
    // in logs[0] further down.
    first.recordLitVertices = true;
    second.name = "second";
    // Two devices are set up so that the culling state can be checked on each of them; a state set
    // on the current device alone would be found on one and missing on the other.
    second.monitor = QRect(0, 0, 1280, 1024);
    auto system = std::make_shared<testing::FakeDirectDrawSystem>(
        std::vector<testing::FakeDeviceConfig>{first, second});
    CDirect3dContext d3d;
    d3d.SetSystem(system);
    ASSERT_EQ(d3d.Initialize(0, 0, 1, 1, window), 1);

    VolumeHolder good(TwoShapes(12));
    VolumeHolder bad(Shapes(12, {SampleType::k8Bit, SampleType::k32Bit}));
    CPreciseSurfaceRenderer renderer;
    PreciseSurfaceTarget target;
    target.d3d = &d3d;
    target.rect = QRect(0, 0, 400, 300);
    target.volume = good.volume;
    ASSERT_EQ(renderer.DrawSurfacesDirect3d(target), 1);
    // Checks the last value of the state on each device, after a drawing with the channels that
    // can be read.
    for (const auto& log : system->logs)
        EXPECT_EQ(log->renderStates.at(D3d::kRsCullMode), D3d::kCullNone);
    std::size_t drawn = 0;
    // Adds up the vertices over all recorded primitives, whatever their type. More than 600 are
    // expected for the sphere and the torus together.
    for (const auto& [type, vertices] : system->logs[0]->litPrimitives)
        drawn += vertices.size();
    EXPECT_GT(drawn, 600u);
    // The same renderer and device draw again with a channel that cannot be read, so the failure
    // must come from this volume and not from the set-up.
    target.volume = bad.volume;
    EXPECT_EQ(renderer.DrawSurfacesDirect3d(target), 0);
    // The context was initialised with this window, so its devices are released before the window
    // is destroyed.
    d3d.ReleaseAll();
    window.destroy();
}

// ---- a draw while another thread saves and restores --------------------------------------------

TEST(SurfaceTriangleRendererThreads, RestoresAndSavesDuringDrawsLeaveEveryDrawnPictureWhole) {
    // Two scenes of different surfaces and channel counts; their saved meshes are restored in
    // turn (so that the meshes are made anew each time) while the other thread draws, and each
    // draw sends all the vertices of one of them.
    VolumeHolder small(TwoShapes(10));
    // Three channels against the two of `small`, so each restore changes the number of meshes and
    // has to replace them all.
    VolumeHolder large(Shapes(14, {SampleType::k8Bit, SampleType::k8Bit, SampleType::k8Bit}));
    CSurfaceTriangleRenderer a, b;
    ASSERT_TRUE(a.BuildMeshes(small.volume, 0, nullptr));
    ASSERT_TRUE(b.BuildMeshes(large.volume, 0, nullptr));
    // Both arrays keep their references for the whole test, so the surfaces survive while the
    // shared renderer drops and takes them over and over.
    std::unique_ptr<CSurfaceDataArray> savedA(a.SaveMeshes()), savedB(b.SaveMeshes());
    ASSERT_TRUE(savedA && savedB);

    RecordingGl gl;
    // The recorder is used by the drawing thread alone; the other thread calls nothing but
    // RestoreMeshes and SaveMeshes, so the shared renderer is what the two threads really contend
    // for.
    const auto verticesOfOneDraw = [&](CSurfaceTriangleRenderer& r) {
        gl.Reset();
        EXPECT_TRUE(r.RenderOpenGl(&gl.gl, QRect(0, 0, 40, 30), CMatrix3D(), nullptr));
        const std::vector<GlCall> calls = gl.Calls();
        return std::count_if(calls.begin(), calls.end(),
                             [](const GlCall& c) { return c.name == "glVertex3f"; });
    };
    const auto expectedA = verticesOfOneDraw(a), expectedB = verticesOfOneDraw(b);
    // The check in the loop tells the scenes apart by their vertex counts, so it would mean
    // nothing if they were equal.
    ASSERT_NE(expectedA, expectedB);

    CSurfaceTriangleRenderer shared;
    // The shared renderer needs meshes before the first draw, since a draw without any returns
    // false and would fail the test.
    ASSERT_TRUE(shared.RestoreMeshes(savedA.get()));
    std::atomic<bool> done{false};
    std::atomic<int> swaps{0};
    std::thread view([&] {
        // Runs until the draws are over but at least 20 times, so there are enough swaps even if
        // the drawing thread finishes first. Even rounds restore scene B and odd ones scene A.
        for (int i = 0; !done.load() || i < 20; ++i) {
            // A fatal failure inside this lambda ends the thread's function, not the test; the
            // final check on the number of swaps can then still show that the loop stopped early.
            ASSERT_TRUE(shared.RestoreMeshes(i % 2 == 0 ? savedB.get() : savedA.get()));
            // Every eighth round saves as well. Those rounds are even, so scene B with its three
            // surfaces has just been restored, and the array is deleted at once, giving its
            // references back while a draw may be running.
            if (i % 8 == 0) {
                std::unique_ptr<CSurfaceDataArray> copy(shared.SaveMeshes());
                ASSERT_NE(copy, nullptr);
                EXPECT_GE(copy->GetSize(), 2);
            }
            ++swaps;
        }
    });
    for (int draw = 0; draw < 40; ++draw) {
        const auto n = verticesOfOneDraw(shared);
        // A draw has to send all the vertices of one scene. If the meshes were swapped in the
        // middle of it, the sum would mix parts of both and normally match neither count.
        EXPECT_TRUE(n == expectedA || n == expectedB) << n << " vertices in draw " << draw;
    }
    // The flag is set before joining, because the loop in the other thread would not end without
    // it.
    done = true;
    view.join();
    EXPECT_GE(swaps.load(), 20);
}

} // namespace
} // namespace ostra
