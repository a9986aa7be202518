// The system's pages through mmap, mprotect and munmap, and the switch tests turn.
#include <data-server/graphics/surface/page_system.h>

#include <atomic>

#include <sys/mman.h> // mremap: _GNU_SOURCE, which g++ defines
#include <unistd.h>

namespace ostra {

namespace {

class MappedPages final : public IPageSystem {
public:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;

    std::size_t PageSize() override {
        const long size = ::sysconf(_SC_PAGESIZE);
        return size > 0 ? static_cast<std::size_t>(size) : 0;
    }
    std::byte* Reserve(std::size_t bytes) override {
        if (bytes == 0)
            return nullptr;
        void* base =
            ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (base == MAP_FAILED)
            return nullptr;
        // Large pools are read and written all over (the decimation's queue writes a word into
        // a vertex anywhere in the pool): huge pages where the system gives them spare the
        // address translations. A refusal changes nothing.
        if (bytes >= kHugePage)
            (void)::madvise(base, bytes, MADV_HUGEPAGE);
        return static_cast<std::byte*>(base);
    }
    std::byte* Commit(std::byte* at, std::size_t bytes) override {
        if (at == nullptr)
            return nullptr;
        if (bytes == 0)
            return at;
        return ::mprotect(at, bytes, PROT_READ | PROT_WRITE) == 0 ? at : nullptr;
    }
    void Release(std::byte* base, std::size_t bytes) override {
        if (base != nullptr && bytes != 0)
            ::munmap(base, bytes);
    }
    bool MovePages(std::byte* from, std::byte* to, std::size_t bytes) override {
        if (from == nullptr || to == nullptr || bytes == 0)
            return false;
        void* moved = ::mremap(from, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, to);
        return moved == static_cast<void*>(to);
    }
};

std::atomic<IPageSystem*> g_testSystem{nullptr};

} // namespace

IPageSystem& SystemPageSystem() {
    static MappedPages pages;
    return pages;
}

IPageSystem& CurrentPageSystem() {
    IPageSystem* system = g_testSystem.load(std::memory_order_acquire);
    return system != nullptr ? *system : SystemPageSystem();
}

void SetPageSystem(IPageSystem* system) {
    g_testSystem.store(system, std::memory_order_release);
}

} // namespace ostra
