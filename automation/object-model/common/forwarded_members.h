// The forwarding steps that the data-server objects share: a write that reaches the server only
// when the value changes, and a collection item by index that makes no server call for an index
// out of range.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>

#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace kyr7vba {

// Reads the property and writes `value` only when it differs: strings by exact comparison,
// numbers by equality or, with a tolerance, only when they differ by more than it. Returns
// whether it wrote, which is when a notifying property announces the change. An unbound wrapper
// writes nothing.
template <const platform::MemberInfo& Row, class Face, class T>
bool WriteIfChanged(const CDispatchDriver<Face>& driver, const T& value, double tolerance = 0.0) {
    if (!driver.IsBound())
        return false;
    const auto current = driver.template Call<Row>();
    bool differs = false;
    if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(current)>>)
        differs = tolerance > 0.0 ? std::fabs(current - value) > tolerance : current != value;
    else
        differs = !(current == value);
    if (!differs)
        return false;
    driver.template Put<Row>(value);
    return true;
}

// The item at a 0-based index, asked for with a VT_I4 index; null without a server call when the
// index lies outside 0 .. count - 1 or the wrapper is unbound.
template <const platform::MemberInfo& CountRow, const platform::MemberInfo& ItemRow, class Face>
platform::ComPtr<platform::IDispatch> ItemByIndex(const CDispatchDriver<Face>& collection,
                                                  std::int32_t index) {
    if (!collection.IsBound() || index < 0)
        return {};
    if (index > collection.template Call<CountRow>() - 1)
        return {};
    return collection.template Call<ItemRow>(platform::Variant(index));
}

} // namespace kyr7vba
