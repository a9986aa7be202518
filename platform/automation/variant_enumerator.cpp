// VariantEnumerator: stepping through a shared, unchanging copy of a collection's items.
#include <platform/automation/variant_enumerator.h>

#include <algorithm>

namespace platform {

// Hands out the items of a fixed list in order, from a position that each enumerator keeps for
// itself. The list is const once built and shared by clones without a lock, while the mutex guards
// the position, so a clone and its source advance independently. References are replaced by their
// values before the list is frozen; otherwise a later change to a variable would show through.
ComPtr<IEnumVARIANT> VariantEnumerator::over(std::vector<Variant> items) {
    for (Variant& item : items) {
        if (item.isByRef()) {
            item = Variant(item.deref());
        }
    }
    return ComPtr<IEnumVARIANT>(
        new VariantEnumerator(std::make_shared<const std::vector<Variant>>(std::move(items)), 0));
}

VariantEnumerator::VariantEnumerator(std::shared_ptr<const std::vector<Variant>> items,
                                     std::size_t position)
    : m_items(std::move(items)), m_position(position) {}

HResult VariantEnumerator::Next(std::span<Variant> items, std::uint32_t* fetched) {
    const std::lock_guard lock(m_mutex);
    const std::size_t count = std::min(items.size(), m_items->size() - m_position);
    // Copied and not moved, since clones and a later Reset read the same items again.
    std::copy_n(m_items->begin() + static_cast<std::ptrdiff_t>(m_position), count, items.begin());
    m_position += count;
    if (fetched) {
        *fetched = static_cast<std::uint32_t>(count);
    }
    // S_FALSE means fewer items than asked for: with 3 left and 5 asked for, 3 are delivered.
    return count == items.size() ? S_OK : S_FALSE;
}

HResult VariantEnumerator::Skip(std::uint32_t count) {
    const std::lock_guard lock(m_mutex);
    // Cannot wrap, as the position never passes the size.
    const std::size_t left = m_items->size() - m_position;
    m_position += std::min<std::size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HResult VariantEnumerator::Reset() {
    const std::lock_guard lock(m_mutex);
    m_position = 0;
    return S_OK;
}

Expected<ComPtr<IEnumVARIANT>> VariantEnumerator::Clone() {
    const std::lock_guard lock(m_mutex);
    return ComPtr<IEnumVARIANT>(new VariantEnumerator(m_items, m_position));
}

} // namespace platform
