// The iso-surface objects: what a new one reports, the surface data handed out and kept, the
// reciprocal table and the row blocks; the pools' allocator, records used again, pools that move
// with every reference intact, the spare triangles and the slice bins given back, the address
// space prepared for the budget, failures that leave nothing half-made; and a mesh drawn on a
// second thread while a build swaps in the next one.
#include <data-server/graphics/surface/iso_surface_helpers.h>
#include <data-server/graphics/surface/surface_light.h>
#include <data-server/graphics/surface/surface_mesh.h>
#include <data-server/graphics/surface/tests/linked_meshes.h>
#include <data-server/graphics/surface/tests/recording_gl.h>
#include <data-server/graphics/surface/tests/test_page_system.h>
#include <data-server/graphics/surface/tests/test_surfaces.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace ostra {
namespace {

using testing::CountingPageSystem;
using testing::PoolSurface;
using testing::ScopedPageSystem;

TEST(IsoSurface, ANewSurfaceHasUnitExtentsNoCountsAndHandsOutNewEmptyData) {
    PoolSurface surface;
    CIsoSurfaceExtractor& extractor = surface;
    EXPECT_EQ(extractor.GetExtentX(), 1.0f);
    EXPECT_EQ(extractor.GetExtentY(), 1.0f);
    EXPECT_EQ(extractor.GetExtentZ(), 1.0f);
    EXPECT_EQ(extractor.GetTriangleCount(), 0);
    EXPECT_EQ(extractor.GetStripVertexCount(), 0);
    EXPECT_EQ(surface.MaxTriangles, 50000);
    EXPECT_EQ(surface.TargetTriangles, 25000);
    EXPECT_EQ(surface.Closed, 1);
    CSurfaceMesh* a = extractor.GetSurfaceData();
    CSurfaceMesh* b = extractor.GetSurfaceData();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b); // a new one each time, kept by nobody else
    // The single reference belongs to the caller, so each GetSurfaceData call has to be paired
    // with a Release, as both meshes are below.
    EXPECT_EQ(a->GetReferenceCount(), 1);
    a->Release();
    b->Release();
    // Without a drawer there is no frame to draw and no list to release.
    CSurfaceLight light;
    testing::RecordingGl recording;
    EXPECT_EQ(extractor.DrawFrameOpenGl(&recording.gl, &light, 1, 1, 1, 0.5f), 0);
    EXPECT_EQ(extractor.DrawFrameDirect3d(nullptr, &light, 1, 1, 1, 0.5f), 0);
    EXPECT_EQ(extractor.ReleaseDisplayLists(nullptr), 1);
    // The recorder stays empty, so the draw returned 0 before it made a GL call, not after drawing
    // an empty list.
    EXPECT_EQ(recording.Calls().size(), 0u);
}

TEST(IsoSurface, SettingItsOwnSurfaceDataKeepsItAndOtherDataIsHeldWithAReference) {
    PoolSurface surface;
    auto* mesh = new CSurfaceMesh;
    mesh->SetExtents(2, 3, 4);
    mesh->SetTriangleCount(7);
    ASSERT_EQ(surface.SetSurfaceData(mesh), 1);
    // One reference comes from new and one is the surface's own.
    EXPECT_EQ(mesh->GetReferenceCount(), 2);
    ASSERT_EQ(surface.SetSurfaceData(mesh), 1); // its own: kept alive
    EXPECT_EQ(mesh->GetReferenceCount(), 2);
    // This drops the test's reference, so from here the surface alone keeps the mesh alive.
    // GetSurfaceData then hands out a further reference, which the Release after the checks gives
    // back.
    mesh->Release();
    CSurfaceMesh* held = surface.GetSurfaceData();
    EXPECT_EQ(held, mesh);
    EXPECT_EQ(held->GetExtentY(), 3.0f);
    EXPECT_EQ(surface.GetTriangleCount(), 7);
    EXPECT_EQ(surface.GetExtentZ(), 4.0f);
    held->Release();
    // Null is accepted and takes the surface back to the unit extents of a new one.
    ASSERT_EQ(surface.SetSurfaceData(nullptr), 1);
    EXPECT_EQ(surface.GetExtentX(), 1.0f);
}

TEST(IsoSurface, TheReciprocalTableAndTheRowBlocks) {
    const float* r = ReciprocalTable();
    // The pointer stands at the entry for zero inside a larger table, so negative indexes are
    // legal. The checks touch both ends, -4096 and 4095, and the zero entry, which holds 0 instead
    // of an infinity.
    EXPECT_EQ(r[-4096], -1.0f / 4096);
    EXPECT_EQ(r[-1], -1.0f);
    EXPECT_EQ(r[0], 0.0f);
    EXPECT_EQ(r[1], 1.0f);
    EXPECT_EQ(r[4095], 1.0f / 4095);
    EXPECT_EQ(ReciprocalTable(), r); // one table

    std::uint8_t** rows = AllocByteRows(4, 256);
    ASSERT_NE(rows, nullptr);
    const auto* block = reinterpret_cast<std::uint8_t*>(rows);
    for (int i = 0; i < 4; ++i) {
        // Row pointers and bytes share one block, with the pointers first. With eight-byte
        // pointers row 2 starts at byte 4 * 8 + 256 * 2 = 544. This is why a single FreeRows on
        // the pointer array releases everything.
        EXPECT_EQ(rows[i], block + 4 * sizeof(std::uint8_t*) + 256 * i);
        rows[i][255] = static_cast<std::uint8_t>(i); // every byte of every row is there
    }
    FreeRows(rows);
    PoolIndex** pointers = AllocPointerRows(3, 10);
    ASSERT_NE(pointers, nullptr);
    // The distance is in elements, not bytes: two rows of ten indices.
    EXPECT_EQ(pointers[2], pointers[0] + 20);
    FreeRows(pointers);
    EXPECT_EQ(AllocByteRows(0, 8), nullptr);

    const SurfaceVertex a = testing::SpecVertex(1, 2, 3), b = testing::SpecVertex(4, 6, 3);
    // The differences are 3, 4 and 0, so the square is 25 and the root 5. Both are exact in
    // floating point, which allows a plain equality check.
    EXPECT_EQ(VectorDistance(a, b), 5.0);
    EXPECT_EQ(VectorDistanceSquared(a, b), 25.0);
}

TEST(RecordPools, PoppingMoreThanTheListHoldsTakesAllAndReleasedRecordsComeBackLastFirst) {
    CPageArray<std::int32_t> list;
    for (const std::int32_t i : {7, 8, 9})
        ASSERT_TRUE(list.PushValue(i));
    PoolIndex got[5] = {};
    // Five are asked for and three are there. The returned 2 matches the number still missing, 5 -
    // 3, and must not be read as the number taken. The values arrive in list order, with 7 in slot
    // 0 and 9 in slot 2.
    EXPECT_EQ(PopFreeIndices(list, got, 5), 2);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(got[0], 7u);
    EXPECT_EQ(got[2], 9u);

    PoolSurface surface;
    PoolIndex v[5];
    ASSERT_TRUE(surface.AllocVertices(v, 5));
    EXPECT_EQ(v[4], 4u);
    surface.Vertices().Free(1);
    surface.Vertices().Free(3);
    EXPECT_EQ(surface.Vertices().live, 3);
    PoolIndex one;
    ASSERT_TRUE(surface.AllocVertices(&one, 1));
    // Record 1 was freed before record 3, so 3 is at the end of the free list, where a single
    // request takes from.
    EXPECT_EQ(one, 3u); // the last released first
    PoolIndex more[3];
    ASSERT_TRUE(surface.AllocateVertices(more, 3));
    // Only record 1 is left to reuse. The other two have to be new records behind 0 to 4, which
    // makes them 5 and 6.
    EXPECT_EQ(more[0], 1u);
    EXPECT_EQ(more[1], 5u);
    EXPECT_EQ(more[2], 6u);
    EXPECT_EQ(surface.Vertices().live, 7);
    // This count adds up what was requested, 5 + 1 + 3, and a Free made directly on the pool does
    // not lower it. The live count does follow the frees: 5 - 2 + 1 + 3 = 7.
    EXPECT_EQ(surface.GetAllocatedVertexCount(), 9);
}

TEST(RecordPools, PoolsThatMoveKeepEveryLinkStackEntryBinSlotAndQueueEntryOnItsRecord) {
    PoolSurface surface;
    surface.SetPoolInitialCapacity(4);
    surface.SetVolumeGeometry(8, 8, 8, 1, 1, 1);
    ASSERT_TRUE(surface.PreparePools());
    // A small linked mesh: vertex x and triangle class say which record is which.
    const testing::MeshSpec cube = testing::CappedCube(1);
    ASSERT_TRUE(testing::FillPools(cube, surface.Triangles(), surface.Vertices()));
    // Each cube triangle carries its own index as a label, so a record that ended up in the wrong
    // place after the move would show.
    for (PoolIndex t = 0; t < 12; ++t)
        surface.Triangles()[t].faceClass = static_cast<std::int32_t>(t);
    ASSERT_TRUE(surface.EnsureTriangleStack(3));
    const std::vector<PoolIndex> stack(surface.GetStack(),
                                       surface.GetStack() + surface.GetStackCount());
    // Spare triangles get 1000 plus their index, for example 1020 for record 20, which keeps them
    // apart from the cube's labels 0 to 11.
    for (PoolIndex s : stack)
        surface.Triangles()[s].faceClass = 1000 + static_cast<std::int32_t>(s);
    const PoolIndex slice = surface.NewVertex(42, 43, 44, SurfaceFlags::kEdgeVertex);
    ASSERT_NE(slice, kNoRecord);
    ASSERT_TRUE(surface.SurfaceQueue()->Insert(slice, 0.5f));
    ASSERT_TRUE(surface.SurfaceQueue()->Insert(2, 0.25f));
    // The links are copied by value, because a pointer or reference into the pool would dangle
    // once the pool moves.
    const std::vector<SurfaceTriangle> links(surface.Triangles().records.Data(),
                                             surface.Triangles().records.Data() + 12);
    const std::byte* triangleBase = surface.Triangles().records.Buffer().GetBase();
    const std::byte* vertexBase = surface.Vertices().records.Buffer().GetBase();
    // Many more records: both pools move to larger ranges.
    std::vector<PoolIndex> filler(200000);
    // 200000 records go past even the 50000 vertices and 100000 triangles that the default budget
    // reserves room for, so growing in place is not enough. The indices written to filler are not
    // needed.
    ASSERT_TRUE(surface.AllocTriangles(filler.data(), 200000));
    ASSERT_TRUE(surface.AllocVertices(filler.data(), 200000));
    EXPECT_NE(surface.Triangles().records.Buffer().GetBase(), triangleBase);
    EXPECT_NE(surface.Vertices().records.Buffer().GetBase(), vertexBase);
    for (PoolIndex t = 0; t < 12; ++t) {
        const SurfaceTriangle& r = surface.Triangles()[t];
        EXPECT_EQ(r.faceClass, static_cast<std::int32_t>(t));
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(r.n[k], links[t].n[k]);
            EXPECT_EQ(r.v[k], links[t].v[k]);
            // Indexing links by a neighbour relies on the cube having no open side: each n must be
            // one of the twelve records, and kNoRecord would reach outside the vector.
            EXPECT_EQ(surface.Triangles()[r.n[k]].faceClass, links[r.n[k]].faceClass);
        }
    }
    for (PoolIndex v = 0; v < 8; ++v) {
        const SurfaceTriangle& r = surface.Triangles()[surface.Vertices()[v].tri];
        EXPECT_TRUE(r.v[0] == v || r.v[1] == v || r.v[2] == v) << v;
    }
    for (std::int32_t i = 0; i < surface.GetStackCount(); ++i)
        EXPECT_EQ(surface.Triangles()[surface.GetStack()[i]].faceClass,
                  1000 + static_cast<std::int32_t>(surface.GetStack()[i]));
    EXPECT_EQ(surface.Bin(0)[0], slice);
    EXPECT_EQ(surface.Vertices()[slice].x, 42.0f);
    const VertexQueueEntry* queue = surface.SurfaceQueue()->GetEntries();
    // The lowest value comes first. Vertex 2 was inserted second but with 0.25, so it sits ahead
    // of the slice vertex with 0.5. The slice vertex's state of 1 matches its new position in the
    // entries.
    EXPECT_EQ(surface.Vertices()[queue[0].vertex].x, cube.vertices[2].x);
    EXPECT_EQ(surface.Vertices()[queue[1].vertex].x, 42.0f);
    EXPECT_EQ(surface.Vertices()[slice].state, 1); // the queue's word, written through the move
}

TEST(RecordPools, TheRingHasABinPerSliceOfTheDepthAndAnExhaustedBinIsToppedUpBy1001) {
    struct Row {
        float spacing;
        double depth;
        std::int32_t bins;
    };
    // The expected sizes fit one bin more than the distance rounded up: 3.0 and 2.5 both give 4.
    // Without a spacing or a positive distance the ring still has two bins.
    const Row rows[] = {{0.0f, 3.0, 2}, {0.5f, 3.0, 4},  {0.1f, 3.0, 4},
                        {1.0f, 0.0, 2}, {2.0f, -1.0, 2}, {0.3f, 2.5, 4}};
    for (const Row& row : rows) {
        PoolSurface surface;
        surface.SetVolumeGeometry(4, 4, 4, 1, 1, row.spacing);
        // The distance is set before PreparePools, which makes the ring. A negative one counts as
        // zero, so -1 with spacing 2 gives a depth of 0.
        surface.CollapseDistance = row.depth;
        ASSERT_TRUE(surface.PreparePools());
        EXPECT_EQ(surface.GetRingSize(), row.bins) << row.spacing << " " << row.depth;
        EXPECT_FLOAT_EQ(surface.GetSimplificationDepth(),
                        static_cast<float>(row.spacing * std::max(row.depth, 0.0)));
    }

    PoolSurface surface;
    surface.SetVolumeGeometry(4, 4, 4, 1, 1, 1);
    ASSERT_TRUE(surface.PreparePools());
    const PoolIndex first = surface.NewVertex(1, 2, 3, 0x101);
    ASSERT_NE(first, kNoRecord);
    EXPECT_EQ(surface.Bin(0).GetCount(), 1001);
    // GetSpare is the position of the next slot to hand out, not the number of slots left: it is 1
    // here while 1000 are still unused.
    EXPECT_EQ(surface.Bin(0).GetSpare(), 1);
    const SurfaceVertex& v = surface.Vertices()[first];
    EXPECT_EQ(v.tri, kNoRecord);
    EXPECT_EQ(v.state, -1);
    EXPECT_EQ(v.flags, 0x101u);
    // The first vertex took slot 0 and these take slots 1 to 1000, which uses up the stock without
    // a top-up. Only the next request adds another 1001.
    for (int i = 0; i < 1000; ++i)
        ASSERT_NE(surface.NewVertex(0, 0, static_cast<float>(i), 1), kNoRecord);
    EXPECT_EQ(surface.Bin(0).GetCount(), 1001);
    ASSERT_NE(surface.NewVertex(0, 0, 0, 1), kNoRecord);
    EXPECT_EQ(surface.Bin(0).GetCount(), 2002);
    EXPECT_EQ(surface.GetAllocatedVertexCount(), 2002);
    // Recycling: the handed-out vertices stay with the surface, fresh stock takes their slots.
    ASSERT_TRUE(surface.RecycleBin(0));
    EXPECT_EQ(surface.Bin(0).GetSpare(), 0);
    // 1 + 1000 + 1 = 1002 vertices were handed out. That many new records refill their slots,
    // while the 1000 unused ones stay in the bin.
    EXPECT_EQ(surface.Vertices().live, 2002 + 1002);
}

TEST(RecordPools, ReleasingTheRingAndTheStackGivesBackWhatWasNotHandedOut) {
    PoolSurface surface;
    surface.SetVolumeGeometry(4, 4, 4, 1, 1, 1);
    ASSERT_TRUE(surface.PreparePools());
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(surface.NewVertex(0, 0, 0, 1), kNoRecord);
    ASSERT_TRUE(surface.EnsureTriangleStack(10));
    // An empty stack asked for 10 is filled with 1000 more than that. A request it can already
    // meet, even for exactly 1010, adds nothing.
    EXPECT_EQ(surface.GetStackCount(), 1010);
    EXPECT_EQ(surface.GetSpareTriangleCount(), 1010);
    EXPECT_TRUE(surface.EnsureTriangleStack(1010)); // enough already
    EXPECT_EQ(surface.GetStackCapacity(), 1010);
    PoolIndex used[3];
    for (PoolIndex& t : used)
        t = surface.PopSpareTriangle();
    EXPECT_EQ(used[0], 1009u); // the top
    surface.ReleaseWorkBuffers();
    // The bin had stocked 1001 vertices. The 996 not handed out go back to the pool, and unlike a
    // direct Free this also lowers the allocated count.
    EXPECT_EQ(surface.Vertices().live, 5);
    EXPECT_EQ(surface.GetAllocatedVertexCount(), 5);
    EXPECT_EQ(surface.Triangles().live, 3);
    EXPECT_EQ(surface.GetSpareTriangleCount(), 3); // the three taken
    EXPECT_EQ(surface.GetStackCount(), 0);
    EXPECT_EQ(surface.GetRingSize(), 0);
    for (const PoolIndex t : used)
        EXPECT_TRUE(surface.Triangles().IsInUse(t));
}

TEST(RecordPools, PreparingForABudgetOf50000ReservesTheRecordsAndCommitsNone) {
    PoolSurface surface;
    ASSERT_EQ(surface.MaxTriangles, 50000);
    ASSERT_TRUE(surface.PreparePools());
    const VertexPool& v = surface.Vertices();
    const TrianglePool& t = surface.Triangles();
    // A vertex record takes 36 bytes and a triangle record 32, with room for two triangles per
    // vertex. On 4096-byte pages the vertices' 1800000 bytes round up to 440 pages.
    EXPECT_EQ(v.records.Buffer().GetReserved(), v.records.Buffer().RoundToPage(50000 * 36));
    EXPECT_EQ(t.records.Buffer().GetReserved(), t.records.Buffer().RoundToPage(100000 * 32));
    EXPECT_EQ(v.inUse.Buffer().GetReserved(), v.inUse.Buffer().RoundToPage(50000));
    // The 100000 here is bytes, not entries: with four-byte indices it holds 25000 released
    // triangles.
    EXPECT_EQ(t.freeList.Buffer().GetReserved(), t.freeList.Buffer().RoundToPage(100000));
    for (const CPageArrayBase* a : {static_cast<const CPageArrayBase*>(&v.records),
                                    static_cast<const CPageArrayBase*>(&v.inUse),
                                    static_cast<const CPageArrayBase*>(&v.freeList),
                                    static_cast<const CPageArrayBase*>(&t.records),
                                    static_cast<const CPageArrayBase*>(&t.inUse),
                                    static_cast<const CPageArrayBase*>(&t.freeList)})
        EXPECT_EQ(a->Buffer().GetCommitted(), 0u);
    ASSERT_NE(surface.SurfaceQueue(), nullptr);
    ASSERT_NE(surface.CapQueue(), nullptr);
}

TEST(RecordPools, AFailingAllocationIsFalseWithNoHalfMadeRecord) {
    CountingPageSystem pages;
    // Declared before the surface, so it is destroyed after it and the surface still gives its
    // pages back through the counting system.
    ScopedPageSystem scope(pages);
    PoolSurface surface;
    // Records and in-use bytes exactly fill their pages: the next record needs both to grow.
    constexpr std::int32_t kFull = 4096;
    surface.SetPoolInitialCapacity(kFull);
    surface.SetVolumeGeometry(4, 4, 4, 1, 1, 1);
    std::vector<PoolIndex> v(kFull);
    ASSERT_TRUE(surface.AllocVertices(v.data(), kFull));
    // The records grow (two commitments), their in-use bytes cannot.
    pages.failCommitsAfter = 2;
    PoolIndex one = kNoRecord;
    EXPECT_FALSE(surface.AllocVertices(&one, 1));
    // The record array had already grown when the in-use bytes failed, so its count must be back
    // at 4096. Otherwise the two arrays would differ in length.
    EXPECT_EQ(surface.Vertices().records.GetCount(), kFull);
    EXPECT_EQ(surface.Vertices().inUse.GetCount(), kFull);
    EXPECT_EQ(surface.Vertices().live, kFull);
    EXPECT_EQ(surface.GetAllocatedVertexCount(), kFull);
    // Nothing can grow: no spare triangles, no address space, no bin stock, no vertex.
    pages.failCommitsAfter = 0;
    pages.failReserves = true;
    EXPECT_FALSE(surface.EnsureTriangleStack(5));
    EXPECT_EQ(surface.GetStackCount(), 0);
    EXPECT_EQ(surface.Triangles().live, 0);
    EXPECT_FALSE(surface.PreparePools());
    pages.failReserves = false;
    // PreparePools has just failed, so the ring is made directly to have a bin to test. Address
    // space can be reserved again, but commits are still refused, and stocking the bin fails on
    // that.
    ASSERT_TRUE(surface.CreateRing(2));
    EXPECT_EQ(surface.NewVertex(0, 0, 0, 1), kNoRecord);
    EXPECT_EQ(surface.Bin(0).GetCount(), 0);
    EXPECT_EQ(surface.Vertices().live, kFull);
    // With memory again, the records go on where they left off.
    pages.failCommitsAfter = -1;
    ASSERT_TRUE(surface.AllocVertices(&one, 1));
    // The next index follows the last good one, so the failed attempts used up no record.
    EXPECT_EQ(one, static_cast<PoolIndex>(kFull));
}

TEST(IsoSurface, ADrawOnASecondThreadWhileABuildSwapsDrawsTheOldOrTheNewMeshWhole) {
    testing::RecordingGl recording;
    PoolSurface surface;
    constexpr int kRounds = 60;
    std::atomic<int> published{0};
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread drawer([&] {
        while (!done.load()) {
            // Reading the counter before and after the draw brackets the rounds the drawn mesh may
            // come from.
            const int before = published.load();
            recording.Reset();
            surface.DrawOpenGl(&recording.gl, nullptr);
            int vertices = 0;
            for (const testing::GlCall& c : recording.Calls())
                vertices += c.name == "glVertex3f" ? 1 : 0;
            // Round r publishes r + 1 lone triangles: a whole mesh of one of the rounds.
            const int after = published.load();
            // (A mesh is swapped in just before its round is counted.)
            const bool whole = vertices % 3 == 0 && vertices / 3 >= before &&
                               vertices / 3 <= after + 1 && (vertices > 0 || before == 0);
            torn += whole ? 0 : 1;
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        testing::MeshSpec spec;
        for (int t = 0; t <= round; ++t) {
            // Every triangle gets three vertices of its own, so the triangles share no side, and a
            // whole mesh of r + 1 triangles is drawn with 3 * (r + 1) vertex calls.
            const auto base = static_cast<std::uint32_t>(spec.vertices.size());
            for (int k = 0; k < 3; ++k)
                spec.vertices.push_back(testing::SpecVertex(t, k, 0));
            spec.triangles.push_back({base, base + 1, base + 2});
        }
        ASSERT_TRUE(testing::FillPools(spec, surface.Triangles(), surface.Vertices()));
        ASSERT_TRUE(surface.BuildSurfaceData(1, 1, 1));
        // Counting after the build is what makes the drawer's first reading a lower bound. Counted
        // earlier, a draw of the previous mesh would look torn.
        published.store(round + 1);
    }
    done.store(true);
    // The join comes before the result is read and before the surface and recorder that the thread
    // uses go out of scope.
    drawer.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(surface.GetTriangleCount(), kRounds);
}

} // namespace
} // namespace ostra
