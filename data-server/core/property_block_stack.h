// CPropertyBlockStack: the open blocks of a property archive, one entry per block, the block
// entered last on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ostra {

class CPropertyBlockStack {
public:
    // What the archive keeps per block is `value` (an offset, see the archive); `extra` is free.
    struct Entry {
        std::size_t value = 0;
        std::size_t extra = 0;
    };

    // Grows by kGrowth entries whenever it is full.
    void Push(std::size_t value, std::size_t extra = 0);
    // Removes the top entry into `entry`; false when the stack is empty.
    bool Pop(Entry& entry);
    // n entries (0, 0); false for n < 0.
    bool PushEmpty(std::int32_t n);
    // Empties the stack and frees its entries.
    void Clear();

    std::size_t Count() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }

    static constexpr std::size_t kGrowth = 100;

private:
    void makeRoom(std::size_t more);

    std::vector<Entry> m_entries;
};

} // namespace ostra
