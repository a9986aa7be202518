// CSurfaceDataArray: the surfaces of all channels of a scene, saved by the triangle renderer and
// restored into another one or handed to a render job: slot i holds channel i's surface mesh
// (or nothing), each stored mesh with one reference of the array's own, released when the slot
// is overwritten, the array emptied or deleted.
//
// Invariants: every non-null slot holds one reference; count is the number of slots. Not locked:
// an array belongs to one holder at a time (the meshes themselves are shared safely).
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CSurfaceMesh;

class CSurfaceDataArray {
public:
    CSurfaceDataArray() = default;
    ~CSurfaceDataArray() { RemoveAll(); }
    CSurfaceDataArray(const CSurfaceDataArray&) = delete;
    CSurfaceDataArray& operator=(const CSurfaceDataArray&) = delete;

    // Every item released, no slots left.
    void RemoveAll();
    // Grown so that `index` is a slot (new slots empty); false for a negative index or no memory.
    bool SetSize(std::int32_t index);
    // Slot `index` (grown to it) holds `item` with a reference of its own; the old item released.
    bool SetAt(std::int32_t index, CSurfaceMesh* item);
    // The item at `index`, null outside the slots (no reference added).
    CSurfaceMesh* GetAt(std::int32_t index) const;
    // The other array's items, each with a reference of this array's own (empty slots stay
    // empty); false, this array then empty, when it cannot grow.
    bool Copy(const CSurfaceDataArray& other);
    std::int32_t GetSize() const { return static_cast<std::int32_t>(m_items.size()); }

private:
    std::vector<CSurfaceMesh*> m_items;
};

} // namespace ostra
