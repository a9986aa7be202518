// The reciprocal table, the row blocks and the vertex distances.
#include <data-server/graphics/surface/iso_surface_helpers.h>

#include <data-server/graphics/surface/surface_records.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ostra {

// Serves the iso-surface extraction with a lookup that replaces division, two-dimensional working
// rows held in one allocation, and vertex distances. The two allocators are typed fronts of one
// template, and a block from either goes back whole through FreeRows. The functions share no state
// but the table, which stays unchanged once filled.
const float* ReciprocalTable() {
    // A function-local static: made once, safely on any thread.
    static const std::array<float, kReciprocalHigh - kReciprocalLow + 1> table = [] {
        std::array<float, kReciprocalHigh - kReciprocalLow + 1> t{};
        for (int d = kReciprocalLow; d <= kReciprocalHigh; ++d)
            t[static_cast<std::size_t>(d - kReciprocalLow)] = d == 0 ? 0.0f : 1.0f / d;
        return t;
    }();
    // Moves the start up by 4096 entries so that callers index by the signed difference: -4096
    // reaches the first entry and 4095 the last.
    return table.data() - kReciprocalLow;
}

namespace {
template <class Entry>
Entry** allocRows(std::int32_t n, std::int32_t perRow) {
    if (n < 1 || perRow < 0)
        return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(perRow) * sizeof(Entry);
    // With 8-byte pointers, 2 rows of 3 bytes take 2 * (8 + 3) = 22 bytes and begin at offsets 16
    // and 19. malloc leaves the entries unset, so the caller has to fill them.
    const std::size_t total = static_cast<std::size_t>(n) * (sizeof(Entry*) + rowBytes);
    void* block = std::malloc(total == 0 ? 1 : total);
    if (block == nullptr)
        return nullptr;
    auto** rows = static_cast<Entry**>(block);
    auto* first = reinterpret_cast<Entry*>(rows + n);
    for (std::int32_t i = 0; i < n; ++i)
        rows[i] = first + static_cast<std::size_t>(i) * static_cast<std::size_t>(perRow);
    return rows;
}
} // namespace

std::uint8_t** AllocByteRows(std::int32_t n, std::int32_t bytesPerRow) {
    return allocRows<std::uint8_t>(n, bytesPerRow);
}

PoolIndex** AllocPointerRows(std::int32_t n, std::int32_t entriesPerRow) {
    return allocRows<PoolIndex>(n, entriesPerRow);
}

void FreeRows(void* rows) {
    std::free(rows);
}

double VectorDistanceSquared(const SurfaceVertex& a, const SurfaceVertex& b) {
    // Widening one operand before the subtraction makes the difference itself a long double, not
    // just the sum of squares.
    const long double dx = static_cast<long double>(a.x) - b.x;
    const long double dy = static_cast<long double>(a.y) - b.y;
    const long double dz = static_cast<long double>(a.z) - b.z;
    return static_cast<double>(dx * dx + dy * dy + dz * dz);
}

double VectorDistance(const SurfaceVertex& a, const SurfaceVertex& b) {
    const long double dx = static_cast<long double>(a.x) - b.x;
    const long double dy = static_cast<long double>(a.y) - b.y;
    const long double dz = static_cast<long double>(a.z) - b.z;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

} // namespace ostra
