// IEnumVARIANT: the enumerator a collection hands out through its DISPID_NEWENUM member, so that
// clients (a macro's For Each) can step through the items.
//
// Usage (caller side):
//   Variant answer;
//   Status s = collection->Invoke(DISPID_NEWENUM, InvokeKind::Method | InvokeKind::PropertyGet,
//                                 {}, &answer);
//   ComPtr<IEnumVARIANT> items = comCast<IEnumVARIANT>(answer.object());  // null: no collection
//   Variant item;
//   while (items->Next(std::span<Variant>(&item, 1), nullptr) == S_OK) { ... }
//
// The enumerator lives only in the process that made it: the remote layer carries IDispatch
// calls and nothing else, so a collection served by another process cannot be stepped through
// this interface (its answer arrives as a plain proxy, which callers treat as no enumerator).
#pragma once

#include <platform/automation/unknown.h>
#include <platform/automation/variant.h>

#include <cstdint>
#include <span>

namespace platform {

class IEnumVARIANT : public IUnknown {
public:
    // Copies the next items into `items` (as many as it holds, fewer at the end) and moves past
    // them; `fetched`, when not null, receives how many were copied. S_OK when `items` was
    // filled, S_FALSE when the end came first.
    virtual HResult Next(std::span<Variant> items, std::uint32_t* fetched) = 0;
    // Moves past `count` items: S_OK, or S_FALSE when fewer than `count` were left.
    virtual HResult Skip(std::uint32_t count) = 0;
    // Goes back to the first item.
    virtual HResult Reset() = 0;
    // A second enumerator over the same items, at the same position, moving on its own.
    virtual Expected<ComPtr<IEnumVARIANT>> Clone() = 0;
};

} // namespace platform
