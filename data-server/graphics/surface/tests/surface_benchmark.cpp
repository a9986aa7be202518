// surface_benchmark: the surface engine's figures, each beside a baseline measured in the same
// run, so that the ratio holds on a loaded machine. Run by hand; ctest never runs it.
//   records   50 M 36-byte records appended one at a time to a page array, against a std::vector
//             with its capacity reserved, filled the same way
//   queue     10 M vertex-queue insertions, then as many removals at the top, against a
//             std::priority_queue of the same pairs
//   strips    BuildFromPools of a linked 500,000-triangle icosphere, against one pass copying
//             each live triangle's vertices into a MeshVertex array
//   extract   the capped iso-surface of a 256^3 sphere (radius 100) of 8 and of 12 bits into a
//             sink that counts the triangles, against one pass reading every line through
//             CPlaneLineAccess and summing it
//   streamed  the same sphere's surface of 8 bits streamed into the recording OpenGL stand-in with
//             its recording off, against its extraction into the counting sink
//   linked    the same sphere's surface of 8 bits built as a linked mesh and published in strips,
//             budgets off, against its extraction into the counting sink; and the evaluation
//             of every vertex of that mesh for removal, against the build
//   decimated the same sphere's surface thinned to 50000/25000 triangles as it is extracted,
//             against its extraction into the counting sink; the pools' peak bytes beside those
//             of the build without thinning, and the fastest build's seconds of thinning apart
//             from those of extracting and linking
//   (streamed, linked and decimated: the best of 3 runs of each side)
//   hash      a hash of the thinned meshes of that sphere (50000/25000), of a sphere cut by every
//             face of the box (2000/1000) and of a torus (10000/5000; and with small features
//             collapsed 2 planes deep), in both builds: every live
//             triangle's corners, links and corner positions in pool order, so that a change meant
//             to make the thinning faster shows whether it removes anything differently
//   drawing   DrawMesh of a 200,000-triangle mesh into an off-screen OpenGL context, against
//             glDrawArrays of the same interleaved vertices in that context, each with glFinish
//             (needs an X server with OpenGL: scripts/tests/run_under_xvfb.sh)
//   redraw, build  the triangle engines' rows (surface_renderers_benchmark.cpp)
// Usage: surface_benchmark [row...]   (no row: all)
#include <data-server/graphics/surface/gl_surface_drawer.h>
#include <data-server/graphics/surface/page_array.h>
#include <data-server/graphics/surface/streamed_iso_surface.h>
#include <data-server/graphics/surface/streaming_surface_extractor.h>
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/surface/tests/benchmark_report.h>
#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/recorded_gl_call.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/surface/tests/test_volumes.h>
#include <data-server/graphics/surface/vertex_queue.h>

#include <platform/base/shared_library.h>
#include <platform/gl/rendering_context.h>
#include <platform/ui/application.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ostra;

using testing::report;
using testing::seconds;

struct Record {
    float x, y, z;
    std::uint32_t triangle;
    std::int32_t position;
    std::uint32_t flags;
    float nx, ny, nz;
};
static_assert(sizeof(Record) == 36);

Record recordOf(std::uint32_t i) {
    const float f = static_cast<float>(i);
    return {f, f, f, i, -1, i & 0x3F0u, 0, 0, 1};
}

void recordsRow() {
    constexpr std::uint32_t kRecords = 50'000'000;
    std::uint64_t check = 0;
    const double base = seconds([&] {
        std::vector<Record> v;
        v.reserve(kRecords);
        for (std::uint32_t i = 0; i < kRecords; ++i)
            v.push_back(recordOf(i));
        check += v.back().triangle;
    });
    const double measured = seconds([&] {
        CPageArray<Record> a;
        for (std::uint32_t i = 0; i < kRecords; ++i) {
            Record* r = a.Append(1);
            if (r == nullptr)
                return;
            *r = recordOf(i);
        }
        check += a[a.GetCount() - 1].triangle;
    });
    if (check != 2ull * (kRecords - 1))
        std::printf("records: wrong contents\n");
    report("records", "50 M 36-byte records appended to a page array", measured,
           "std::vector with reserved capacity", base, 1.5);
}

void queueRow() {
    constexpr std::uint32_t kEntries = 10'000'000;
    std::mt19937 random(151);
    std::uniform_real_distribution<float> key(0.0f, 1000.0f);
    std::vector<std::pair<float, std::uint32_t>> pairs(kEntries);
    for (std::uint32_t i = 0; i < kEntries; ++i)
        pairs[i] = {key(random), i};
    double sumBase = 0, sumMeasured = 0;
    const double base = seconds([&] {
        std::priority_queue<std::pair<float, std::uint32_t>,
                            std::vector<std::pair<float, std::uint32_t>>, std::greater<>>
            q;
        for (const auto& p : pairs)
            q.push(p);
        while (!q.empty()) {
            sumBase += q.top().first;
            q.pop();
        }
    });
    CPageArray<Record> vertices;
    vertices.Append(static_cast<std::int32_t>(kEntries));
    const double measured = seconds([&] {
        CVertexQueue q;
        q.SetPositionWords(&vertices, offsetof(Record, position));
        for (const auto& p : pairs)
            q.Insert(p.second, p.first);
        while (q.GetCount() > 0) {
            sumMeasured += q.GetEntries()[0].key;
            q.RemoveAt(0);
        }
    });
    if (sumBase != sumMeasured)
        std::printf("queue: different pop order\n");
    report("queue", "10 M vertex-queue insertions and removals at 0", measured,
           "std::priority_queue of the same pairs", base, 1.5);
}

void stripsRow() {
    // 20 x 158^2 = 499,280 triangles.
    const testing::MeshSpec sphere = testing::Icosphere(158, 100.0, 100.0);
    RecordPool<SurfaceTriangle> triangles;
    RecordPool<SurfaceVertex> vertices;
    if (!testing::FillPools(sphere, triangles, vertices)) {
        std::printf("strips   the pools could not be filled\n");
        return;
    }
    std::vector<MeshVertex> copied;
    const double base = seconds([&] {
        copied.reserve(static_cast<std::size_t>(triangles.live) * 3);
        for (PoolIndex t = 0; t < static_cast<PoolIndex>(triangles.records.GetCount()); ++t) {
            if (!triangles.IsInUse(t))
                continue;
            for (const PoolIndex corner : triangles[t].v) {
                const SurfaceVertex& v = vertices[corner];
                copied.push_back({v.x, v.y, v.z, v.nx, v.ny, v.nz});
            }
        }
    });
    CSurfaceMesh mesh;
    bool built = false;
    const double measured = seconds([&] { built = mesh.BuildFromPools(&triangles, &vertices); });
    if (!built || mesh.GetTriangleCount() != static_cast<std::int32_t>(copied.size() / 3))
        std::printf("strips   the mesh was not built\n");
    std::printf("strips   %d triangles: %d vertices sent in strips, fans and triangles\n",
                mesh.GetTriangleCount(), mesh.GetStripVertexCount());
    report("strips", "BuildFromPools of a 500,000-triangle icosphere", measured,
           "copying each live triangle's vertices", base, 4.0);
}

// Counts what the cases emit, the triangles they would be cut into.
class CountingSurface final : public CStreamingSurfaceExtractor {
public:
    void AddTriangleDirect(PoolIndex, PoolIndex, PoolIndex) override { triangles += 1; }
    void AddQuadDirect(PoolIndex, PoolIndex, PoolIndex, PoolIndex) override { triangles += 2; }
    void AddPentagonDirect(const PoolIndex*) override { triangles += 3; }
    void AddTriangle(PoolIndex, PoolIndex, PoolIndex) override { triangles += 1; }
    void AddQuad(PoolIndex, PoolIndex, PoolIndex, PoolIndex) override { triangles += 2; }
    void AddPolygon(int n, const PoolIndex*) override { triangles += n - 2; }
    bool FinishSlab(std::int32_t, CProgressThread*) override { return true; }
    bool FinishExtraction(CProgressThread*) override { return true; }
    std::int64_t triangles = 0;
};

// The 256^3 sphere of radius 100, inside at the sample type's full value.
CImageContainer* sphereVolume(std::int32_t type) {
    const int full = type == SampleType::k8Bit ? 255 : 4095;
    return ostra::testing::MakeVolume(256, 256, 256, type, [full](int x, int y, int z) {
        const double r = std::sqrt((x - 127.5) * (x - 127.5) + (y - 127.5) * (y - 127.5) +
                                   (z - 127.5) * (z - 127.5));
        return r <= 100 ? full : 0;
    });
}

void extractRow(std::int32_t type, const char* what) {
    ostra::testing::VolumeHolder volume(sphereVolume(type));
    if (volume.volume == nullptr)
        return;
    std::uint64_t sum = 0;
    const double base = seconds([&] {
        CPlaneLineAccess access(volume.volume);
        const std::size_t bytes = type == SampleType::k8Bit ? 256 : 512;
        for (int z = 0; z < 256; ++z)
            for (int y = 0; y < 256; ++y) {
                const std::byte* line = access.GetLinePointer(0, 0, z, y, false);
                for (std::size_t i = 0; i < bytes; ++i)
                    sum += static_cast<std::uint8_t>(line[i]);
            }
    });
    CountingSurface surface;
    std::int32_t result = 0;
    const double measured =
        seconds([&] { result = surface.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr); });
    if (result != 1 || surface.triangles == 0 || sum == 0)
        std::printf("extract  the extraction failed\n");
    std::printf("extract  %s: %lld triangles\n", what, static_cast<long long>(surface.triangles));
    report("extract", what, measured, "reading and summing every line", base, 12.0);
}

void extractRows() {
    extractRow(SampleType::k8Bit, "capped 256^3 sphere, 8 bits");
    extractRow(SampleType::k12Bit, "capped 256^3 sphere, 12 bits");
}

// The rows that compare with the extraction into the counting sink take the best of this many
// runs of either, so that a first run's cold caches weigh on neither side.
constexpr int kBestOf = 3;

// The fastest of kBestOf extractions of `volume` into a new counting sink; its triangles.
double countingExtraction(CImageContainer* volume, std::int64_t& triangles) {
    double best = 1e30;
    for (int run = 0; run < kBestOf; ++run) {
        CountingSurface counting;
        best = std::min(
            best, seconds([&] { (void)counting.ExtractSurface(volume, 0, 0, 0.5, nullptr); }));
        triangles = counting.triangles;
    }
    return best;
}

void streamedRow() {
    ostra::testing::VolumeHolder volume(sphereVolume(SampleType::k8Bit));
    if (volume.volume == nullptr)
        return;
    std::int64_t triangles = 0;
    const double base = countingExtraction(volume.volume, triangles);
    const std::string path = std::string(KYR_TEST_FAKES_DIR) + "/fake_surface_gl.so";
    CGlLibrary gl;
    gl.SetLibraryFiles(path, path);
    platform::SharedLibrary fake;
    if (gl.Load() != 1 || !fake.open(path).ok()) {
        std::printf("streamed the recording stand-in %s could not be loaded\n", path.c_str());
        return;
    }
    reinterpret_cast<ostra::testing::RecordedGlSetRecordingFunction>(
        fake.resolve("recordedGlSetRecording"))(0);
    double measured = 1e30;
    for (int run = 0; run < kBestOf; ++run) {
        CStreamedIsoSurface surface;
        surface.SetOpenGlOutput(&gl);
        std::int32_t result = 0;
        measured = std::min(measured, seconds([&] {
                                gl.glBegin(GL_TRIANGLES);
                                result = surface.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr);
                                gl.glEnd();
                            }));
        if (result != 1 || surface.GetDrawnTriangleCount() != triangles)
            std::printf("streamed the streamed surface drew %lld triangles of %lld\n",
                        static_cast<long long>(surface.GetDrawnTriangleCount()),
                        static_cast<long long>(triangles));
    }
    report("streamed", "streaming the capped 256^3 sphere into the stand-in", measured,
           "its extraction into the counting sink", base, 1.5);
}

// The linked build without simplification that evaluates every vertex of its mesh for removal
// before publishing it, timing the evaluations.
class EvaluatedBuild final : public CStreamingSurfaceExtractor {
public:
    bool FinishSlab(std::int32_t, CProgressThread*) override { return AdvanceRing(); }
    bool FinishExtraction(CProgressThread*) override {
        evaluation = seconds([this] {
            VertexPool& vertices = Vertices();
            for (PoolIndex v = 0; v < static_cast<PoolIndex>(vertices.records.GetCount()); ++v) {
                if (!vertices.IsInUse(v) || vertices[v].tri == kNoRecord)
                    continue;
                float error = 0;
                const std::uint32_t kind = vertices[v].flags & SurfaceFlags::kKindMask;
                const std::int32_t result = kind == 1   ? EvaluateInteriorVertex(error, v)
                                            : kind == 2 ? EvaluateFaceVertex(error, v)
                                                        : -1;
                evaluated += result == kEvaluated ? 1 : 0;
            }
        });
        return PublishMesh();
    }
    double evaluation = 0;
    std::int64_t evaluated = 0;
};

void linkedRow() {
    ostra::testing::VolumeHolder volume(sphereVolume(SampleType::k8Bit));
    if (volume.volume == nullptr)
        return;
    std::int64_t triangles = 0;
    const double base = countingExtraction(volume.volume, triangles);
    double measured = 1e30, evaluation = 1e30;
    for (int run = 0; run < kBestOf; ++run) {
        EvaluatedBuild linked;
        linked.MaxTriangles = linked.TargetTriangles = 0x7FFFFFFF;
        std::int32_t result = 0;
        const double whole =
            seconds([&] { result = linked.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr); });
        measured = std::min(measured, whole - linked.evaluation);
        evaluation = std::min(evaluation, linked.evaluation);
        if (result != 1 || linked.GetTriangleCount() != triangles)
            std::printf("linked   the linked mesh holds %d triangles of %lld\n",
                        linked.GetTriangleCount(), static_cast<long long>(triangles));
        if (run == 0)
            std::printf("linked   %d triangles: %d vertices sent in strips, fans and triangles, "
                        "%lld vertices evaluated\n",
                        linked.GetTriangleCount(), linked.GetStripVertexCount(),
                        static_cast<long long>(linked.evaluated));
    }
    report("linked", "the linked build of the capped 256^3 sphere", measured,
           "its extraction into the counting sink", base, 2.5);
    report("linked", "evaluating every vertex of that mesh", evaluation, "its linked build",
           measured, 0.5);
}

// The pools' records at the end of the extraction, when they are the most there ever were; and
// the seconds spent thinning (the slabs' simplification and the last drain).
template <bool Thin>
class MeasuredBuild final : public CStreamingSurfaceExtractor {
public:
    bool FinishSlab(std::int32_t z, CProgressThread* progress) override {
        if (!Thin)
            return AdvanceRing();
        bool ok = false;
        thinning += seconds([&] { ok = CStreamingSurfaceExtractor::FinishSlab(z, progress); });
        return ok;
    }
    bool FinishExtraction(CProgressThread* progress) override {
        bool ok = true;
        if (Thin)
            thinning += seconds([&] { ok = SimplifyAll(progress); });
        peakBytes = static_cast<double>(Vertices().records.GetCount()) * sizeof(SurfaceVertex) +
                    static_cast<double>(Triangles().records.GetCount()) * sizeof(SurfaceTriangle);
        return ok && PublishMesh();
    }
    double peakBytes = 0;
    double thinning = 0;
};

void decimatedRow() {
    ostra::testing::VolumeHolder volume(sphereVolume(SampleType::k8Bit));
    if (volume.volume == nullptr)
        return;
    std::int64_t triangles = 0;
    const double base = countingExtraction(volume.volume, triangles);
    double measured = 1e30, thinning = 0, thinBytes = 0, fullBytes = 0;
    std::int32_t left = 0;
    for (int run = 0; run < kBestOf; ++run) {
        MeasuredBuild<true> thin;
        thin.MaxTriangles = 50000;
        thin.TargetTriangles = 25000;
        std::int32_t result = 0;
        const double whole =
            seconds([&] { result = thin.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr); });
        if (whole < measured) {
            measured = whole;
            thinning = thin.thinning;
        }
        if (result != 1)
            std::printf("decimated the thinned build failed\n");
        left = thin.GetTriangleCount();
        thinBytes = thin.peakBytes;
    }
    MeasuredBuild<false> full;
    full.MaxTriangles = full.TargetTriangles = 0x7FFFFFFF;
    (void)full.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr);
    fullBytes = full.peakBytes;
    std::printf("decimated %lld triangles thinned to %d; pools at most %.1f MB, without thinning "
                "%.1f MB\n",
                static_cast<long long>(triangles), left, thinBytes / 1048576.0,
                fullBytes / 1048576.0);
    // Where the time goes, for whoever makes it shorter: the thinning, and the rest of the
    // build (the extraction and the linked mesh) beside the extraction alone.
    std::printf("decimated of the fastest build, %.3f s thinning and %.3f s extracting and "
                "linking (%.2f x the counting sink)\n",
                thinning, measured - thinning, (measured - thinning) / base);
    report("decimated", "the 256^3 sphere thinned to 50000/25000", measured,
           "its extraction into the counting sink", base, 5.0);
}

// The thinned mesh before it is published, hashed (64-bit FNV-1a) over every live triangle in
// pool order: its index, corners, neighbours and its corners' positions.
class HashedBuild final : public CStreamingSurfaceExtractor {
public:
    explicit HashedBuild(bool family6) : CStreamingSurfaceExtractor(family6) {}
    bool FinishExtraction(CProgressThread* progress) override {
        const bool ok = SimplifyAll(progress);
        const TrianglePool& triangles = Triangles();
        const VertexPool& vertices = Vertices();
        const auto mix = [this](std::uint32_t word) {
            for (int b = 0; b < 4; ++b) {
                hash ^= (word >> (8 * b)) & 0xFFu;
                hash *= 0x100000001B3ull;
            }
        };
        for (PoolIndex t = 0; t < static_cast<PoolIndex>(triangles.records.GetCount()); ++t) {
            if (!triangles.IsInUse(t))
                continue;
            const SurfaceTriangle& r = triangles[t];
            mix(t);
            for (int k = 0; k < 3; ++k) {
                mix(r.v[k]);
                mix(r.n[k]);
                const SurfaceVertex& v = vertices[r.v[k]];
                for (const float c : {v.x, v.y, v.z}) {
                    std::uint32_t bits = 0;
                    std::memcpy(&bits, &c, sizeof bits);
                    mix(bits);
                }
            }
        }
        triangleCount = GetMeshTriangleCount();
        return ok && PublishMesh();
    }
    std::uint64_t hash = 0xCBF29CE484222325ull;
    std::int32_t triangleCount = 0;
};

void hashRow() {
    struct Case {
        const char* name;
        CImageContainer* (*volume)();
        std::int32_t budget, target;
        double collapse;
    };
    const Case cases[] = {
        {"256^3 sphere", [] { return sphereVolume(SampleType::k8Bit); }, 50000, 25000, 0},
        {"capped sphere", [] { return testing::SphereVolume(40, 22); }, 2000, 1000, 0},
        {"torus", [] { return testing::TorusVolume(128, 40, 15); }, 10000, 5000, 0},
        {"torus, depth 2", [] { return testing::TorusVolume(128, 40, 15); }, 10000, 5000, 2},
    };
    for (const Case& c : cases) {
        ostra::testing::VolumeHolder volume(c.volume());
        if (volume.volume == nullptr)
            continue;
        for (const bool family6 : {true, false}) {
            HashedBuild thin(family6);
            thin.MaxTriangles = c.budget;
            thin.TargetTriangles = c.target;
            thin.CollapseDistance = c.collapse;
            const std::int32_t result = thin.ExtractSurface(volume.volume, 0, 0, 0.5, nullptr);
            std::printf("hash     %-14s %-8s %6d triangles  %016llx%s\n", c.name,
                        family6 ? "family 6" : "ordinary", thin.triangleCount,
                        static_cast<unsigned long long>(thin.hash),
                        result == 1 ? "" : "  (the build failed)");
        }
    }
}

void drawingRow() {
    if (!platform::gl::ContextsAvailable()) {
        std::printf("drawing  no OpenGL context here: run under scripts/tests/run_under_xvfb.sh\n");
        return;
    }
    testing::GlWindowTarget target(400, 300);
    if (!target.IsReady()) {
        std::printf("drawing  the off-screen context could not be made\n");
        return;
    }
    // 200,000 triangles of a sphere, as independent triangles.
    CSurfaceMesh strips;
    testing::BuildSphereMesh(strips, 1.0, 1, 1, 1, 317, 317);
    CSurfaceMesh mesh;
    CPageArray<MeshVertex>& triangles = mesh.Vertices(MeshGroup::kSurfaceTriangles);
    const CPageArray<MeshVertex>& v = strips.Vertices(MeshGroup::kSurfaceStrips);
    const CPageArray<std::int32_t>& lengths = *strips.Lengths(MeshGroup::kSurfaceStrips);
    std::int64_t at = 0;
    for (std::int32_t s = 0; s < lengths.GetCount() && triangles.GetCount() < 600000; ++s) {
        for (std::int32_t k = 2; k < lengths[s] && triangles.GetCount() < 600000; ++k) {
            MeshVertex* t = triangles.Append(3);
            t[0] = v[at + k - 2];
            t[1] = v[at + k - 1];
            t[2] = v[at + k];
        }
        at += lengths[s];
    }
    const CGlLibrary& gl = target.gl;
    CSurfaceLight light;
    ViewProjection projection;
    projection.SetProjectionAngle(0.78f);
    SurfaceViewParameters view;
    view.binding = &gl;
    view.light = &light;
    view.projection = &projection;
    view.viewport = ViewRect{0, 0, 400, 300};
    view.extentX = view.extentY = view.extentZ = 2;
    CGlSurfaceDrawer drawer;
    CSurfaceMaterial material;
    drawer.SetupView(view);
    drawer.SetMaterial(&gl, &material);
    // Once before both: the same state (lit, normalised, nothing culled) and warm caches.
    drawer.DrawMesh(&gl, &mesh, 0, nullptr);
    const GlEntryPoints& e = gl.Entries();
    const auto client = e.Gl<void (*)(GLenum)>(GlEntryPoints::k_glEnableClientState);
    const auto vertexPointer =
        e.Gl<void (*)(GLint, GLenum, GLsizei, const void*)>(GlEntryPoints::k_glVertexPointer);
    const auto normalPointer =
        e.Gl<void (*)(GLenum, GLsizei, const void*)>(GlEntryPoints::k_glNormalPointer);
    const auto drawArrays = e.Gl<void (*)(GLenum, GLint, GLsizei)>(GlEntryPoints::k_glDrawArrays);
    const auto disable = e.Gl<void (*)(GLenum)>(GlEntryPoints::k_glDisableClientState);
    constexpr int kRounds = 10;
    const double base = seconds([&] {
        client(GL_VERTEX_ARRAY);
        client(GL_NORMAL_ARRAY);
        vertexPointer(3, GL_FLOAT, sizeof(MeshVertex), &triangles[0].x);
        normalPointer(GL_FLOAT, sizeof(MeshVertex), &triangles[0].nx);
        for (int i = 0; i < kRounds; ++i) {
            drawArrays(GL_TRIANGLES, 0, triangles.GetCount());
            gl.glFinish();
        }
        disable(GL_VERTEX_ARRAY);
        disable(GL_NORMAL_ARRAY);
    });
    const double measured = seconds([&] {
        for (int i = 0; i < kRounds; ++i)
            drawer.DrawMesh(&gl, &mesh, 0, nullptr);
    });
    report("drawing", "DrawMesh of 200,000 triangles, 10 times", measured,
           "glDrawArrays of the same vertices", base, 3.0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv); // windows for the drawing rows
    const std::vector<std::pair<std::string, std::function<void()>>> rows = {
        {"records", recordsRow},
        {"queue", queueRow},
        {"strips", stripsRow},
        {"extract", extractRows},
        {"streamed", streamedRow},
        {"linked", linkedRow},
        {"decimated", decimatedRow},
        {"hash", hashRow},
        {"drawing", drawingRow},
        {"redraw", testing::RendererRedrawRow},
        {"build", testing::RendererBuildRow},
    };
    for (const auto& [name, run] : rows) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || name == argv[i];
        if (wanted)
            run();
    }
    return 0;
}
