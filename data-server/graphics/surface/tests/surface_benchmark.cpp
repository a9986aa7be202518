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
//   drawing   DrawMesh of a 200,000-triangle mesh into an off-screen OpenGL context, against
//             glDrawArrays of the same interleaved vertices in that context, each with glFinish
//             (needs an X server with OpenGL: scripts/tests/run_under_xvfb.sh)
// Usage: surface_benchmark [row...]   (no row: all)
#include <data-server/graphics/surface/gl_surface_drawer.h>
#include <data-server/graphics/surface/page_array.h>
#include <data-server/graphics/surface/streaming_surface_extractor.h>
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_material.h>
#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/offscreen_targets.h>
#include <data-server/graphics/surface/tests/surface_test_support.h>
#include <data-server/graphics/surface/tests/test_volumes.h>
#include <data-server/graphics/surface/vertex_queue.h>

#include <platform/gl/rendering_context.h>
#include <platform/ui/application.h>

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

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* row, const char* what, double measured, const char* baseline, double base,
            double goal) {
    const double ratio = measured / base;
    std::printf("%-8s %-52s %8.3f s  %-44s %8.3f s  ratio %5.2f (goal <= %.1f)%s\n", row, what,
                measured, baseline, base, ratio, goal, ratio <= goal ? "" : "  ABOVE GOAL");
}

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

void extractRow(std::int32_t type, const char* what) {
    const int full = type == SampleType::k8Bit ? 255 : 4095;
    testing::VolumeHolder volume(
        testing::MakeVolume(256, 256, 256, type, [full](int x, int y, int z) {
            const double r = std::sqrt((x - 127.5) * (x - 127.5) + (y - 127.5) * (y - 127.5) +
                                       (z - 127.5) * (z - 127.5));
            return r <= 100 ? full : 0;
        }));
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
        {"records", recordsRow},  {"queue", queueRow},     {"strips", stripsRow},
        {"extract", extractRows}, {"drawing", drawingRow},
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
