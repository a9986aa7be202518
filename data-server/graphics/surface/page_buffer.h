// CPageBuffer: one address range that is reserved once and committed from its start as it is
// needed, so that an array of several hundred megabytes grows without heap allocations. When the
// range is too small, a larger one is reserved, the committed bytes move over in one block (the
// system hands the pages over, else they are copied) and the old range is released: the base may
// then change, and every pointer into the old range is stale.
//
// Invariants: committed <= reserved; both are multiples of the page size (unless the system has
// none); base is null exactly when reserved is 0; the system is the one base was reserved from.
// States: empty --Reserve/Commit--> reserved (committed 0 or more) --Release--> empty. A range
// only grows; committed memory is never given back piecemeal.
// Not locked: the owner serialises every use.
#pragma once

#include <data-server/graphics/surface/page_system.h>

#include <cstddef>

namespace ostra {

class CPageBuffer {
public:
    CPageBuffer() = default;
    ~CPageBuffer() { Release(); }
    CPageBuffer(const CPageBuffer&) = delete;
    CPageBuffer& operator=(const CPageBuffer&) = delete;

    // `size` rounded up to whole pages of the buffer's system.
    std::size_t RoundToPage(std::size_t size) const;
    // At least `size` bytes (rounded) of address space: a new range when there is none, a larger
    // one (with the committed bytes copied over) when the range is smaller. False, with the old
    // range untouched, when a system call fails.
    bool Reserve(std::size_t size);
    // At least `size` bytes (rounded) committed from the base; the base, or null with the old
    // range untouched when a system call fails. What is committed already costs no system call.
    // A range that must move for it is reserved twice as large as before (at least the rounded
    // size), so that the growths after it stay in place.
    std::byte* Commit(std::size_t size);
    // Gives the range back: reserved, committed 0, base null.
    void Release();
    // Releases this range, then takes the other's; the other is left empty.
    void TakeOver(CPageBuffer& other);

    std::size_t GetReserved() const { return m_reserved; }
    std::size_t GetCommitted() const { return m_committed; }
    std::byte* GetBase() const { return m_base; }

private:
    IPageSystem& system() const { return m_system != nullptr ? *m_system : CurrentPageSystem(); }
    // A new range of `reserve` bytes, its first `commit` bytes (at least those committed now)
    // committed and holding the committed bytes of the old range.
    bool moveTo(std::size_t reserve, std::size_t commit);

    std::size_t m_reserved = 0;
    std::size_t m_committed = 0;
    std::byte* m_base = nullptr;
    IPageSystem* m_system = nullptr; // while reserved
};

} // namespace ostra
