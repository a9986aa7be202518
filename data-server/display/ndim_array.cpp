// The N-dimensional array.
#include <data-server/display/ndim_array.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace ostra {

namespace {

// Builds a multi-dimensional array from one element block and one pointer block, checking size
// products for overflow before they are used. CreateFromArray releases the old array, records the
// sizes and calls build, which may stop half way; its caller then cleans up through Free. The
// element steps are virtual, but build reads the private m_elements after AllocElements, so an
// override has to go through the base version to set it.
bool multiply(std::size_t& value, std::uint64_t by) {
    std::size_t out = 0;
    if (__builtin_mul_overflow(value, by, &out) || out > PTRDIFF_MAX)
        return false;
    value = out;
    return true;
}

} // namespace

CNDimArray::~CNDimArray() {
    // Virtual calls made during a base destructor reach only the base versions, so a derived class
    // with its own FreeElements has to call Free in its own destructor.
    CNDimArray::Free();
}

void* CNDimArray::AllocElements(std::size_t bytes) {
    // A dimension of 0 asks for zero bytes, which still yields a non-null block, so an empty array
    // counts as created.
    void* elements = ::operator new(bytes, std::nothrow);
    if (elements != nullptr) {
        m_elements = elements;
        m_elementBytes = bytes;
    }
    return elements;
}

bool CNDimArray::ZeroElements() {
    if (m_elementBytes > 0)
        std::memset(m_elements, 0, m_elementBytes);
    return true;
}

void CNDimArray::FreeElements(void* elements) {
    ::operator delete(elements);
}

void CNDimArray::Free() {
    // m_elementBytes is cleared only afterwards, so an override of FreeElements can still work out
    // how many elements to destroy.
    if (m_elements != nullptr)
        FreeElements(m_elements);
    ::operator delete(m_pointers);
    m_top = nullptr;
    m_pointers = nullptr;
    m_pointerCount = 0;
    m_elements = nullptr;
    m_elementBytes = 0;
    m_count = 0;
    m_dims = {};
}

void* CNDimArray::CreateFromArray(std::int32_t elementSize, std::int32_t count,
                                  const std::int32_t dims[]) {
    Free();
    if (count < 0 || (count > 0 && dims == nullptr))
        return nullptr;
    try {
        m_dims.assign(dims, dims + count);
    } catch (const std::bad_alloc&) {
        OnAllocFailed();
        return nullptr;
    }
    // Sizes 2, 3, 4 are kept as 4, 3, 2, so GetDimension(0) gives 4; build still receives the
    // caller's order.
    std::reverse(m_dims.begin(), m_dims.end());
    bool allocationFailed = false;
    void* top = build(elementSize, count, dims, allocationFailed);
    if (top != nullptr)
        return top;
    // Unusable sizes fail without this call, which runs before Free, while any partly built blocks
    // still exist.
    if (allocationFailed)
        OnAllocFailed();
    Free();
    return nullptr;
}

void* CNDimArray::build(std::int32_t elementSize, std::int32_t count, const std::int32_t dims[],
                        bool& allocationFailed) {
    if (count == 0 || elementSize <= 0)
        return nullptr;
    std::size_t elements = 1;
    for (std::int32_t i = 0; i < count; ++i)
        if (dims[i] < 0 || !multiply(elements, static_cast<std::uint64_t>(dims[i])))
            return nullptr;
    std::size_t bytes = elements;
    if (!multiply(bytes, static_cast<std::uint64_t>(elementSize)))
        return nullptr;
    if (AllocElements(bytes) == nullptr) {
        allocationFailed = true;
        return nullptr;
    }
    if (!ZeroElements())
        return nullptr;
    if (count == 1) {
        m_top = m_elements;
        m_count = count;
        return m_top;
    }

    // d0 + d0 d1 + ... + d0 ... dk-2, as e = (e + 1) x size from dk-2 out to d0.
    std::size_t pointers = 0;
    // For sizes 2, 3, 4 this gives (0 + 1) x 3 = 3, then (3 + 1) x 2 = 8, which is 2 + 2 x 3.
    for (std::int32_t i = count - 2; i >= 0; --i) {
        ++pointers;
        if (!multiply(pointers, static_cast<std::uint64_t>(dims[i])))
            return nullptr;
    }
    std::size_t pointerBytes = pointers;
    if (!multiply(pointerBytes, sizeof(void*)))
        return nullptr;
    m_pointers = static_cast<void**>(::operator new(pointerBytes, std::nothrow));
    if (m_pointers == nullptr) {
        allocationFailed = true;
        return nullptr;
    }
    m_pointerCount = pointers;

    // Level by level from the outermost: each pointer starts its run in the next level.
    std::size_t levelStart = 0;
    std::size_t levelSize = static_cast<std::size_t>(dims[0]);
    for (std::int32_t level = 0; level <= count - 2; ++level) {
        const auto next = static_cast<std::size_t>(dims[level + 1]);
        const bool last = level == count - 2;
        // With 2 x 3 x 4 elements of 2 bytes, slots 0 and 1 point to slots 2 and 5, and slots 2 to
        // 7 point to bytes 0, 8, ... 40 of the element block.
        for (std::size_t i = 0; i < levelSize; ++i) {
            if (last)
                m_pointers[levelStart + i] = static_cast<std::uint8_t*>(m_elements) +
                                             i * next * static_cast<std::size_t>(elementSize);
            else
                m_pointers[levelStart + i] = m_pointers + levelStart + levelSize + i * next;
        }
        levelStart += levelSize;
        levelSize *= next;
    }
    m_top = m_pointers;
    m_count = count;
    return m_top;
}

std::int32_t CNDimArray::GetDimension(std::int32_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_dims.size())
        return 0;
    return m_dims[static_cast<std::size_t>(i)];
}

} // namespace ostra
