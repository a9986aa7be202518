// IPageSystem: the virtual memory the surface engine's page buffers stand on: address space
// reserved without memory behind it, committed part by part, released whole. The system's pages
// come from mmap (reserved as PROT_NONE), mprotect (committed read-write) and munmap, and move
// to another range by mremap, which hands the pages over instead of copying them; tests put a
// system of their own in its place to reach every failure of the buffers and their owners.
#pragma once

#include <cstddef>

namespace ostra {

class IPageSystem {
public:
    virtual ~IPageSystem() = default;
    // The granularity of reservations and commitments in bytes (0: none, sizes stay as given).
    virtual std::size_t PageSize() = 0;
    // `bytes` of address space, not yet usable; null when none can be had.
    virtual std::byte* Reserve(std::size_t bytes) = 0;
    // Makes [at, at + bytes) of a reserved range readable and writable; where the committed part
    // starts (a system that answers anything but `at` has failed), null on failure.
    virtual std::byte* Commit(std::byte* at, std::size_t bytes) = 0;
    // Gives back a whole range that Reserve made.
    virtual void Release(std::byte* base, std::size_t bytes) = 0;
    // Moves the committed pages [from, from + bytes) with their contents to the start `to` of
    // another reserved range, where they replace what was reserved; the old place is then
    // neither committed nor usable. False when the system cannot (the caller copies instead).
    virtual bool MovePages(std::byte* from, std::byte* to, std::size_t bytes) {
        (void)from;
        (void)to;
        (void)bytes;
        return false;
    }
};

// The system's pages.
IPageSystem& SystemPageSystem();
// What new page buffers reserve from: the system's pages unless a test set others. A buffer keeps
// the system it reserved from until it is released.
IPageSystem& CurrentPageSystem();
// Tests: `system` for the buffers that reserve from now on (null: the system's again). The
// system must outlive every buffer that reserved from it.
void SetPageSystem(IPageSystem* system);

} // namespace ostra
