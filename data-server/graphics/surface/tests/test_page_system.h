// Pages for the surface engine's tests: the system's pages, counted, with reservations and
// commitments that fail when a test arms them. Installed for a test's scope (ScopedPageSystem).
#pragma once

#include <data-server/graphics/surface/page_system.h>

#include <cstddef>

namespace ostra::testing {

class CountingPageSystem final : public IPageSystem {
public:
    std::size_t PageSize() override { return SystemPageSystem().PageSize(); }
    std::byte* Reserve(std::size_t bytes) override {
        ++reserves;
        if (failReserves)
            return nullptr;
        reservedBytes += bytes;
        return SystemPageSystem().Reserve(bytes);
    }
    std::byte* Commit(std::byte* at, std::size_t bytes) override {
        ++commits;
        if (failCommitsAfter == 0)
            return nullptr;
        if (failCommitsAfter > 0)
            --failCommitsAfter;
        if (commitElsewhere)
            return at + PageSize(); // not where it was asked
        committedBytes += bytes;
        return SystemPageSystem().Commit(at, bytes);
    }
    void Release(std::byte* base, std::size_t bytes) override {
        ++releases;
        SystemPageSystem().Release(base, bytes);
    }
    int Calls() const { return reserves + commits + releases; }

    int reserves = 0, commits = 0, releases = 0;
    std::size_t reservedBytes = 0, committedBytes = 0;
    bool failReserves = false;
    bool commitElsewhere = false;
    // Commitments that still succeed before every further one fails; negative: never fail.
    int failCommitsAfter = -1;
};

// `system` for the buffers that reserve during the scope.
class ScopedPageSystem {
public:
    explicit ScopedPageSystem(IPageSystem& system) { SetPageSystem(&system); }
    ~ScopedPageSystem() { SetPageSystem(nullptr); }
    ScopedPageSystem(const ScopedPageSystem&) = delete;
    ScopedPageSystem& operator=(const ScopedPageSystem&) = delete;
};

} // namespace ostra::testing
