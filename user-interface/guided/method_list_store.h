// The method list that step 0 shows, as the registry keeps it under the per-user settings key
// "GM": "Standard1" to "Standard5" (the method on each standard button, 0 for none) and "Free1",
// "Free2", ... (the user-method pool in list order; the first missing or 0 value ends it). Every
// ID is a 32-bit value.
//
// The list is written whole: the new key is made in memory and put in the old one's place in one
// change of the registry file, so a failure keeps the old list, and a reader in this or another
// process sees the old or the new list, never a mix. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RegistryStore;
}

namespace kyr710 {

inline constexpr int kStandardMethodCount = 5;

struct MethodSelection {
    // gStandardMethodIds(0) to (4); 0: the slot is free.
    std::array<std::int32_t, kStandardMethodCount> standard{};
    // gFreeMethodIds, in list order.
    std::vector<std::int32_t> pool;
    bool operator==(const MethodSelection&) const = default;
};

// The value names: "Standard1".."Standard5", "Free1", ...
std::string StandardValueName(int slot); // slot 0-4
std::string FreeValueName(int position); // position 1, 2, ...

class IMethodListStore {
public:
    virtual ~IMethodListStore() = default;
    // The list as stored, the pool ending at its first missing or 0 value.
    virtual MethodSelection Read() = 0;
    // Puts the whole list in place of the stored one; false, the stored one kept, on failure.
    virtual bool Replace(const MethodSelection& selection) = 0;
};

// The per-user settings key of the automation server's programs, below HKEY_CURRENT_USER.
inline constexpr std::string_view kMethodListKeyPath = "Software\\Vebo Halmo Moru GmbH\\GM";

class RegistryMethodListStore final : public IMethodListStore {
public:
    // Null `store`: the user's registry store.
    explicit RegistryMethodListStore(std::shared_ptr<platform::RegistryStore> store = nullptr,
                                     std::string keyPath = std::string(kMethodListKeyPath));

    MethodSelection Read() override;
    bool Replace(const MethodSelection& selection) override;

private:
    std::shared_ptr<platform::RegistryStore> m_store;
    std::string m_keyPath;
};

} // namespace kyr710
