// The bytes a macro value holds.
#include <platform/macro/memory_budget.h>

#include <platform/automation/safe_array.h>

#include <vector>

namespace platform::macro {

std::size_t heldBytes(const Variant& value) {
    // Arrays nest in Variant arrays to any depth: walked with a list, not by recursion.
    std::size_t total = 0;
    std::vector<const Variant*> pending{&value.deref()};
    while (!pending.empty()) {
        const Variant& v = *pending.back();
        pending.pop_back();
        if (v.type() == VarType::Bstr) {
            total += v.stringValue().size();
            continue;
        }
        const SafeArray* array = v.array();
        if (array == nullptr) {
            continue;
        }
        total += array->storageBytes();
        for (const Variant& element : array->variants()) {
            const VarType type = element.type();
            if (type == VarType::Bstr || type == VarType::Array) {
                pending.push_back(&element);
            }
        }
    }
    return total;
}

} // namespace platform::macro
