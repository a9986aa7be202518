// CNDimArray: an array of any number of dimensions, stored as one zeroed element block plus
// nested pointer tables, so that callers index it like a built-in multi-dimensional array:
// top[i0][i1]...[ik-1] is the element.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

// For dimensions d0 (outermost) ... dk-1 the pointer block holds d0 pointers into the second
// level, d0 x d1 into the third, and so on; the last level points into the element block at
// steps of element size x dk-1. With one dimension the top pointer is the element block.
// Derived arrays replace the element operations for elements that need construction.
class CNDimArray {
public:
    CNDimArray() = default;
    CNDimArray(const CNDimArray&) = delete;
    CNDimArray& operator=(const CNDimArray&) = delete;
    virtual ~CNDimArray();

    // dims lists `count` sizes, outermost first. Null for no dimensions, negative sizes, sizes
    // whose product does not fit in memory sizes, or a failed allocation.
    virtual void* CreateFromArray(std::int32_t elementSize, std::int32_t count,
                                  const std::int32_t dims[]);
    virtual void* AllocElements(std::size_t bytes);
    virtual bool ZeroElements();
    virtual void FreeElements(void* elements);
    virtual void OnAllocFailed() {}
    virtual void Free();

    // Create(elementSize, count, d0, d1, ...): the top pointer, or null.
    template <std::convertible_to<std::int32_t>... Dims>
    void* Create(std::int32_t elementSize, std::int32_t count, Dims... dims) {
        const std::int32_t sizes[] = {0, static_cast<std::int32_t>(dims)...};
        if (count != static_cast<std::int32_t>(sizeof...(Dims)))
            return nullptr;
        return CreateFromArray(elementSize, count, sizes + 1);
    }

    // Entry i of the sizes innermost first; 0 outside them.
    std::int32_t GetDimension(std::int32_t i) const;
    std::int32_t GetDimensionCount() const { return m_count; }
    void* GetTop() const { return m_top; }
    void* GetElements() const { return m_elements; }
    std::size_t GetElementBytes() const { return m_elementBytes; }
    std::size_t GetPointerCount() const { return m_pointerCount; }

private:
    void* build(std::int32_t elementSize, std::int32_t count, const std::int32_t dims[],
                bool& allocationFailed);

    void* m_top = nullptr;
    void** m_pointers = nullptr;
    std::size_t m_pointerCount = 0;
    void* m_elements = nullptr;
    std::size_t m_elementBytes = 0;
    std::int32_t m_count = 0;
    std::vector<std::int32_t> m_dims; // innermost first
};

} // namespace ostra
