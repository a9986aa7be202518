// The stored method list, read and replaced as a whole.
#include <user-interface/guided/method_list_store.h>

#include <platform/registry/registry.h>
#include <platform/registry/registry_draft.h>

namespace kyr710 {

// Converts between a MethodSelection and the 32-bit values of one registry key. Read and Replace
// take their value names from the same two functions, so both address the same values. Slots count
// from 0 but their names from 1 (slot 0 is "Standard1"), while pool positions start at 1 already.
std::string StandardValueName(int slot) {
    return "Standard" + std::to_string(slot + 1);
}

std::string FreeValueName(int position) {
    return "Free" + std::to_string(position);
}

RegistryMethodListStore::RegistryMethodListStore(std::shared_ptr<platform::RegistryStore> store,
                                                 std::string keyPath)
    : m_store(store ? std::move(store) : platform::RegistryStore::defaultStore()),
      m_keyPath(std::move(keyPath)) {}

MethodSelection RegistryMethodListStore::Read() {
    MethodSelection selection;
    // The whole key from one state of the registry: another program's Replace is seen whole.
    const auto key = platform::readKeyTree(*m_store, platform::Hive::CurrentUser, m_keyPath);
    // Without the key the result is the default selection: free slots and an empty pool.
    if (!key)
        return selection;
    auto read = [&](const std::string& name) {
        const auto value = key->queryDword("", name);
        return value ? static_cast<std::int32_t>(*value) : std::int32_t{0};
    };
    for (int slot = 0; slot < kStandardMethodCount; ++slot)
        selection.standard[slot] = read(StandardValueName(slot));
    // With Free1 = 7, Free2 missing and Free3 = 9 the pool is {7}.
    for (int position = 1;; ++position) {
        const std::int32_t id = read(FreeValueName(position));
        if (id == 0)
            break;
        selection.pool.push_back(id);
    }
    return selection;
}

bool RegistryMethodListStore::Replace(const MethodSelection& selection) {
    // The draft starts empty and replaces the whole key, so a pool that has become shorter leaves
    // no old "Free" values behind.
    platform::RegistryDraft draft;
    for (int slot = 0; slot < kStandardMethodCount; ++slot)
        if (!draft.setDword("", StandardValueName(slot),
                            static_cast<std::uint32_t>(selection.standard[slot])))
            return false;
    int position = 0;
    for (const std::int32_t id : selection.pool)
        if (!draft.setDword("", FreeValueName(++position), static_cast<std::uint32_t>(id)))
            return false;
    return platform::replaceKeyTree(*m_store, platform::Hive::CurrentUser, m_keyPath, draft).ok();
}

} // namespace kyr710
