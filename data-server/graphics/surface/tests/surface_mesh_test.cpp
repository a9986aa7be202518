// The surface mesh: what a new one reports, moves of empty and filled meshes without copying,
// the counting of references, and a mesh released on a drawing thread while its owner publishes
// the next one, freed exactly once.
#include <data-server/graphics/surface/surface_mesh.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace ostra {
namespace {

// Mesh contents and lifetimes are checked with meshes whose vertices encode a seed and whose
// destruction is counted. The counter is shared by the tests and is not reset, so each test that
// uses it compares with the value read at its start. The last test puts the pieces together: one
// thread borrows meshes from a slot while another fills and publishes replacements, and the
// counter is read after the thread has joined and the slot is gone.
std::atomic<int> g_meshesGone{0};

// Deleting through a CSurfaceMesh pointer still reaches this destructor, because the base
// destructor is virtual. The count is atomic since the last release may come from either thread.
class CountedMesh final : public CSurfaceMesh {
public:
    ~CountedMesh() override { g_meshesGone.fetch_add(1); }
};

// Vertex x is seed + g, so a value names both mesh and group: seed 2 in group 1 gives 3. A failed
// ASSERT returns from this helper only; the calling test goes on.
void fill(CSurfaceMesh& mesh, float seed) {
    for (int g = 0; g < kMeshGroupCount; ++g) {
        MeshVertex* v = mesh.Vertices(static_cast<MeshGroup>(g)).Append(6);
        ASSERT_NE(v, nullptr);
        for (int i = 0; i < 6; ++i)
            v[i] = {seed + g, seed + i, seed, 0, 0, 1};
        // Null for groups without run lengths. Where there is an array, two runs of 3 account for
        // the six vertices.
        if (CPageArray<std::int32_t>* lengths = mesh.Lengths(static_cast<MeshGroup>(g))) {
            ASSERT_TRUE(lengths->PushValue(3));
            ASSERT_TRUE(lengths->PushValue(3));
        }
    }
    // Marker values to recognise after a move; they are not counted from the vertices above.
    mesh.SetTriangleCount(12);
    mesh.SetStripVertexCount(30);
}

TEST(SurfaceMesh, ANewMeshHasUnitExtentsNoCountsAndNothingToDraw) {
    CSurfaceMesh mesh;
    EXPECT_EQ(mesh.GetExtentX(), 1.0f);
    EXPECT_EQ(mesh.GetExtentY(), 1.0f);
    EXPECT_EQ(mesh.GetExtentZ(), 1.0f);
    EXPECT_EQ(mesh.GetTriangleCount(), 0);
    EXPECT_EQ(mesh.GetStripVertexCount(), 0);
    // The creator holds the first reference and has to give it up.
    EXPECT_EQ(mesh.GetReferenceCount(), 1);
    for (int g = 0; g < kMeshGroupCount; ++g) {
        EXPECT_EQ(mesh.Vertices(static_cast<MeshGroup>(g)).GetCount(), 0);
        EXPECT_EQ(mesh.Vertices(static_cast<MeshGroup>(g)).GetInitialCapacity(), 0x4000);
    }
    EXPECT_EQ(mesh.Lengths(MeshGroup::kSurfaceTriangles), nullptr);
    EXPECT_EQ(mesh.Lengths(MeshGroup::kCapTriangles), nullptr);
}

TEST(SurfaceMesh, MovingTakesEveryArrayWithoutCopyingAndLeavesTheSourceEmptyAndUsable) {
    CSurfaceMesh empty, target;
    target.MoveFrom(empty);
    EXPECT_EQ(target.Vertices(MeshGroup::kCapFans).GetCount(), 0);
    fill(empty, 1.0f); // the source still takes elements
    EXPECT_EQ(empty.Vertices(MeshGroup::kCapFans).GetCount(), 6);

    CSurfaceMesh source;
    fill(source, 2.0f);
    source.SetExtents(4, 5, 6);
    // Differs from the source's extents, so reading 7 after the move shows that MoveFrom left the
    // target's own values alone.
    target.SetExtents(7, 8, 9);
    // Addresses have to be noted before the move, since the source reports null afterwards.
    // Finding the same address in the target proves the storage was handed over.
    std::vector<const MeshVertex*> before;
    for (int g = 0; g < kMeshGroupCount; ++g)
        before.push_back(source.Vertices(static_cast<MeshGroup>(g)).Data());
    target.MoveFrom(source);
    for (int g = 0; g < kMeshGroupCount; ++g) {
        const auto group = static_cast<MeshGroup>(g);
        EXPECT_EQ(target.Vertices(group).Data(), before[static_cast<std::size_t>(g)]);
        EXPECT_EQ(target.Vertices(group)[5].x, 2.0f + g);
        EXPECT_EQ(source.Vertices(group).GetCount(), 0);
        EXPECT_EQ(source.Vertices(group).Data(), nullptr);
        if (target.Lengths(group) != nullptr) {
            EXPECT_EQ(target.Lengths(group)->GetCount(), 2);
            EXPECT_EQ(source.Lengths(group)->GetCount(), 0);
        }
    }
    EXPECT_EQ(target.GetTriangleCount(), 12);
    EXPECT_EQ(target.GetStripVertexCount(), 30);
    EXPECT_EQ(source.GetTriangleCount(), 0);
    EXPECT_EQ(source.GetStripVertexCount(), 0);
    EXPECT_EQ(target.GetExtentX(), 7.0f); // extents are the owner's to set
    fill(source, 3.0f);
    // x is seed + g, so this expects kSurfaceStrips to be group 0.
    EXPECT_EQ(source.Vertices(MeshGroup::kSurfaceStrips)[0].x, 3.0f);
}

TEST(SurfaceMesh, ReferencesCountUpAndDownAndOnlyTheLastReleaseDeletes) {
    const int gone = g_meshesGone.load();
    auto* mesh = new CountedMesh;
    EXPECT_EQ(mesh->AddRef(), 2);
    // Takes the count from 2 back to 1, so the Release below drops the last reference and the
    // pointer is dead after it.
    EXPECT_EQ(mesh->DecrementRef(), 1);
    mesh->Release();
    EXPECT_EQ(g_meshesGone.load(), gone + 1);
    CSurfaceMesh::Release(nullptr); // nothing

    // A mesh on the stack must not reach its last Release, which would delete it; DecrementRef
    // only lowers the count, and the destructor runs at the end of the scope.
    CountedMesh onStack;
    EXPECT_EQ(onStack.DecrementRef(), 0); // never deletes
}

// An owner's slot as the extractors keep it: the current mesh under a lock, handed out with a
// reference added, replaced by publishing a new one.
class MeshSlot {
public:
    // Takes over the creator's reference without adding one.
    explicit MeshSlot(CSurfaceMesh* first) : m_current(first) {}
    // Takes no lock, so no other thread may still be using the slot.
    ~MeshSlot() { CSurfaceMesh::Release(m_current); }
    CSurfaceMesh* Get() {
        std::lock_guard<std::mutex> lock(m_lock);
        // Must happen under the lock: otherwise Publish could drop the last reference between
        // reading the pointer and counting it. The caller owes one Release.
        m_current->AddRef();
        return m_current;
    }
    void Publish(CSurfaceMesh* mesh) {
        std::lock_guard<std::mutex> lock(m_lock);
        // Gives up only the slot's reference. If a drawer still holds the old mesh, it lives on
        // until that drawer's Release.
        CSurfaceMesh::Release(m_current);
        m_current = mesh;
    }

private:
    std::mutex m_lock;
    CSurfaceMesh* m_current;
};

TEST(SurfaceMesh, AMeshReleasedOnADrawingThreadWhileItsOwnerPublishesIsFreedExactlyOnce) {
    constexpr int kRounds = 2000;
    const int gone = g_meshesGone.load();
    auto* first = new CountedMesh;
    // Filled before it goes into the slot, as the drawer reads element 0 of every group without
    // checking counts.
    fill(*first, 0.0f);
    {
        // The block ends the slot's life, and with it the last mesh, before the final count is
        // read.
        MeshSlot slot(first);
        std::atomic<bool> done{false};
        std::thread drawer([&] {
            while (!done.load()) {
                CSurfaceMesh* mesh = slot.Get();
                float sum = 0; // reads while the owner may publish another
                for (int g = 0; g < kMeshGroupCount; ++g)
                    sum += mesh->Vertices(static_cast<MeshGroup>(g))[0].x;
                EXPECT_GE(sum, 0.0f);
                mesh->Release();
            }
        });
        for (int round = 1; round <= kRounds; ++round) {
            auto* next = new CountedMesh;
            fill(*next, static_cast<float>(round));
            slot.Publish(next);
        }
        done.store(true);
        // The join has to come before the slot's destructor.
        drawer.join();
    }
    // 2000 published meshes and the first make 2001; fewer means a leak, more a double delete.
    EXPECT_EQ(g_meshesGone.load(), gone + kRounds + 1);
}

} // namespace
} // namespace ostra
