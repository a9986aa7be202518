// VariantEnumerator: the ready IEnumVARIANT over a list of values that a collection returns from
// its DISPID_NEWENUM member.
//
//   ComPtr<IUnknown> newEnum() { return VariantEnumerator::over(itemsAsVariants()); }
//
// It walks a copy of the list taken when it was made, so a collection that changes later does
// not disturb a loop already running; clones share that copy. Calls may come from any thread.
#pragma once

#include <platform/automation/enum_variant.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class VariantEnumerator final : public IEnumVARIANT {
public:
    // By-reference items are stored as the values they refer to.
    static ComPtr<IEnumVARIANT> over(std::vector<Variant> items);

    HResult Next(std::span<Variant> items, std::uint32_t* fetched) override;
    HResult Skip(std::uint32_t count) override;
    HResult Reset() override;
    Expected<ComPtr<IEnumVARIANT>> Clone() override;

private:
    VariantEnumerator(std::shared_ptr<const std::vector<Variant>> items, std::size_t position);

    const std::shared_ptr<const std::vector<Variant>> m_items;
    std::mutex m_mutex;
    std::size_t m_position; // guarded by m_mutex; at most m_items->size()
};

} // namespace platform
