// The memory block.
#include <support-library/windows/memory.h>

#include <support-library/windows/handle_table.h>

namespace calivox {

cMemory::~cMemory() {
    FreeMemory();
}

void cMemory::SetHandle(std::int32_t hMem) {
    if (hMem != 0 && hMem == m_handle)
        return; // taking its own handle again would free the block it then holds
    FreeMemory();
    m_handle = handleTable().isLive(hMem) ? hMem : 0;
}

std::int32_t cMemory::Pointer() {
    if (m_handle != 0 && m_token == 0)
        (void)LockMemory();
    return m_token;
}

std::int32_t cMemory::Size() const {
    return m_handle != 0 ? handleTable().size(m_handle) : 0;
}

bool cMemory::AllocateMemory(std::int32_t lSize, std::int32_t dwFlags) {
    FreeMemory();
    m_handle = handleTable().allocate(lSize, (dwFlags & GMEM_ZEROINIT) != 0);
    return m_handle != 0;
}

bool cMemory::LockMemory() {
    if (m_handle == 0 || m_token != 0)
        return false;
    m_token = handleTable().lock(m_handle);
    return m_token != 0;
}

void cMemory::UnlockMemory() {
    if (m_handle == 0 || m_token == 0)
        return;
    (void)handleTable().unlock(m_handle);
    m_token = 0;
}

void cMemory::FreeMemory() {
    if (m_handle != 0) {
        UnlockMemory();
        (void)handleTable().free(m_handle);
    }
    m_handle = 0;
}

void cMemory::ReleaseDontFreeMemory() {
    UnlockMemory();
    m_handle = 0;
}

const platform::DispatchMap& cMemory::dispatchMap() {
    using M = cMemory;
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        IcMemory::kName, IcMemory::kRows,
        {bindProperty<IcMemory::Handle>([](M& m) { return m.Handle(); },
                                        [](M& m, std::int32_t h) { m.SetHandle(h); }),
         bindProperty<IcMemory::Pointer>([](M& m) { return m.Pointer(); }, nullptr),
         bindProperty<IcMemory::Size>([](M& m) { return m.Size(); }, nullptr),
         bind<IcMemory::AllocateMemory>([](M& m, std::int32_t size, std::int32_t flags) {
             return m.AllocateMemory(size, flags);
         }),
         bind<IcMemory::LockMemory>([](M& m) { return m.LockMemory(); }),
         bind<IcMemory::UnlockMemory>([](M& m) { m.UnlockMemory(); }),
         bind<IcMemory::FreeMemory>([](M& m) { m.FreeMemory(); }),
         bind<IcMemory::ReleaseDontFreeMemory>([](M& m) { m.ReleaseDontFreeMemory(); })});
    return map;
}

} // namespace calivox
