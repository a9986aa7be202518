// The root of an acquisition-parameter tree.
#include <data-server/acquisition/parameter_tree_root.h>

namespace ostra {

namespace {
// Creates the four collections of a parameter tree on first use, holds the driver that binds the
// tree to the scan controller, and takes both down again. A getter returns the same object until
// DisconnectCollections empties its slot; the next call then builds a new one. The two teardowns
// are independent: DisconnectCollections leaves m_binding set, and Unbind leaves the collections
// in place.
template <class C>
C* CreateOnce(platform::ComPtr<C>& slot, COleAndDatabaseCommandTarget* owner) {
    if (!slot) {
        try {
            slot = platform::makeCom<C>(owner);
        } catch (const std::bad_alloc&) {
            // The slot stays empty when memory runs out, so callers must check for null and a
            // later call tries again.
            return nullptr;
        }
    }
    return slot.get();
}
} // namespace

// Slots not yet created come back as null, so teardown never creates a collection just to dismiss
// it.
std::array<COleCollectionCommandTarget*, 4> CParameterTreeRoot::CollectionsIfAny() const {
    return {m_tracks.get(), m_lasers.get(), m_timers.get(), m_markers.get()};
}

CParameterTreeRoot::~CParameterTreeRoot() {
    // Collections are reference counted and may outlive this root, their owner, so each is
    // detached first.
    for (COleCollectionCommandTarget* collection : CollectionsIfAny())
        if (collection)
            collection->DetachFromOwner();
}

void CParameterTreeRoot::DisconnectCollections() {
    CTreeLock lock(GetTreeLockTarget());
    for (COleCollectionCommandTarget* collection : CollectionsIfAny())
        if (collection)
            collection->Disconnect();
    m_tracks.reset();
    m_lasers.reset();
    m_timers.reset();
    m_markers.reset();
}

void CParameterTreeRoot::BindToScanController(CMavikScanControllerDriver driver) {
    CTreeLock lock(GetTreeLockTarget());
    m_binding = std::move(driver);
}

void CParameterTreeRoot::Unbind() {
    CTreeLock lock(GetTreeLockTarget());
    m_binding.Release();
}

// Returns a copy taken under the lock and leaves the address argument untouched.
CMavikScanControllerDriver CParameterTreeRoot::GetScanController(ScanObjectAddress&) {
    CTreeLock lock(GetTreeLockTarget());
    return m_binding;
}

COleTracks* CParameterTreeRoot::GetTracks() {
    return CreateOnce(m_tracks, this);
}
COleLasers* CParameterTreeRoot::GetLasers() {
    return CreateOnce(m_lasers, this);
}
COleTimers* CParameterTreeRoot::GetTimers() {
    return CreateOnce(m_timers, this);
}
COleMarkers* CParameterTreeRoot::GetMarkers() {
    return CreateOnce(m_markers, this);
}

const platform::DispatchMap& CParameterTreeRoot::MemberTable() const {
    // The root serves no members of its own: the recording object that builds on it does.
    static const platform::DispatchMap map("IParameterTreeRoot",
                                           std::initializer_list<platform::DispatchEntry>{});
    return map;
}

} // namespace ostra
