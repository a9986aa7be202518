// CRefCounted: the base of objects shared by reference count between threads (image containers
// and the like); the object deletes itself when the last reference goes.
#pragma once

#include <data-server/core/ostra_export.h>

#include <atomic>
#include <cstdint>

namespace ostra {

class OSTRA_EXPORT CRefCounted {
public:
    // Starts with one reference, the creator's.
    CRefCounted() = default;
    CRefCounted(const CRefCounted&) = delete;
    CRefCounted& operator=(const CRefCounted&) = delete;

    std::int32_t AddRef() { return m_references.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Returns the new count; at 0 the object has been deleted.
    std::int32_t Release() {
        const std::int32_t left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }
    std::int32_t GetReferenceCount() const { return m_references.load(std::memory_order_acquire); }

protected:
    virtual ~CRefCounted() = default;

private:
    std::atomic<std::int32_t> m_references{1};
};

} // namespace ostra
