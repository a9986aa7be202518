// PopFreeIndices: the released records handed out again.
#include <data-server/graphics/surface/record_pool.h>

#include <algorithm>

namespace ostra {

std::int32_t PopFreeIndices(CPageArray<std::int32_t>& list, PoolIndex* destination,
                            std::int32_t n) {
    if (n <= 0)
        return 0;
    const std::int32_t taken = std::min(n, list.GetCount());
    // With 5 entries and n = 3, from is 2: entries 2, 3 and 4 are copied and 2 remain. With n = 8
    // all 5 go and 3 is returned.
    const std::int32_t from = list.GetCount() - taken;
    for (std::int32_t i = 0; i < taken; ++i)
        destination[i] = static_cast<PoolIndex>(list[from + i]);
    list.Truncate(from);
    return n - taken;
}

} // namespace ostra
